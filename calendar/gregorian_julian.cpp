// The proleptic Gregorian and Julian calendars: the library's functions on
// the rules of western.h, in C++ and in C. date_to_jday is the closed
// formula; jday_to_date has no calendar rules of its own: it searches with
// the same formula, so the two agree by construction.
#include <cstdint>

#include "calconv/calconv.h"
#include "calconv/calendar.h"
#include "easter.h"
#include "western.h"

// The one list of the month abbreviations, for the C++ table and the C one.
#define CALCONV_MONTH_ABBREVS \
  "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"

namespace calconv {
namespace {

// The bodies, shared by the C++ functions and their C names, so that each
// name is the whole function and neither calls the other.
inline jday date_to_jday_here(std::int16_t day, std::int16_t month, std::int32_t year,
                              std::int16_t julian) noexcept {
  return western::to_jday(day, month, year, western::rule_of(julian));
}

inline void jday_to_date_here(jday jd, std::int16_t* day, std::int16_t* month, std::int32_t* year,
                              std::int16_t julian) noexcept {
  const western::date d = western::search(jd, julian, [] {});
  *year = d.year;
  *month = d.month;
  *day = d.day;
}

// 0 for a month that has no length.
inline std::int16_t days_in_month_here(std::int16_t month, std::int32_t year,
                                       std::int16_t julian) noexcept {
  const bool in_year = month >= 1 && month <= western::months_per_year;
  return in_year ? western::days_in_month(month, year, western::rule_of(julian)) : std::int16_t{0};
}

// Beyond the years of 32-bit day numbers, modulo 2^32 (C++20).
inline jday easter_here(std::int32_t year, std::int16_t julian) noexcept {
  const std::int64_t exact = computus::exact_day_number(year, western::rule_of(julian));
  return static_cast<jday>(static_cast<std::uint32_t>(exact));
}

}  // namespace

const char* const month_abbrevs[12] = {CALCONV_MONTH_ABBREVS};

jday date_to_jday(std::int16_t day, std::int16_t month, std::int32_t year,
                  std::int16_t julian) noexcept {
  return date_to_jday_here(day, month, year, julian);
}

void jday_to_date(jday jd, std::int16_t* day, std::int16_t* month, std::int32_t* year,
                  std::int16_t julian) noexcept {
  jday_to_date_here(jd, day, month, year, julian);
}

bool is_leap_year(std::int32_t year, std::int16_t julian) noexcept {
  return western::is_leap_year(year, western::rule_of(julian));
}

std::int16_t days_in_month(std::int16_t month, std::int32_t year, std::int16_t julian) noexcept {
  return days_in_month_here(month, year, julian);
}

bool is_valid_date(std::int16_t day, std::int16_t month, std::int32_t year,
                   std::int16_t julian) noexcept {
  return western::is_valid_date(day, month, year, western::rule_of(julian));
}

jday easter(std::int32_t year, std::int16_t julian) noexcept { return easter_here(year, julian); }

}  // namespace calconv

extern "C" {

const char* const calconv_month_abbrevs[12] = {CALCONV_MONTH_ABBREVS};

calconv_jday calconv_date_to_jday(std::int16_t day, std::int16_t month, std::int32_t year,
                                  std::int16_t julian) noexcept {
  return calconv::date_to_jday_here(day, month, year, julian);
}

void calconv_jday_to_date(calconv_jday jd, std::int16_t* day, std::int16_t* month,
                          std::int32_t* year, std::int16_t julian) noexcept {
  calconv::jday_to_date_here(jd, day, month, year, julian);
}

bool calconv_is_leap_year(std::int32_t year, std::int16_t julian) noexcept {
  return calconv::western::is_leap_year(year, calconv::western::rule_of(julian));
}

std::int16_t calconv_days_in_month(std::int16_t month, std::int32_t year,
                                   std::int16_t julian) noexcept {
  return calconv::days_in_month_here(month, year, julian);
}

bool calconv_is_valid_date(std::int16_t day, std::int16_t month, std::int32_t year,
                           std::int16_t julian) noexcept {
  return calconv::western::is_valid_date(day, month, year, calconv::western::rule_of(julian));
}

calconv_jday calconv_easter(std::int32_t year, std::int16_t julian) noexcept {
  return calconv::easter_here(year, julian);
}

}  // extern "C"
