// The arithmetic Islamic calendar: the library's functions on the rules of
// islamic.h, in C++ and in C.
#include "islamic.h"

#include <cstdint>

#include "calconv/calconv.h"
#include "calconv/calendar.h"

// The one list of the month names, for the C++ table and the C one.
#define CALCONV_ISLAMIC_MONTH_NAMES                                                       \
  "Muharram", "Safar", "Rabia I", "Rabia II", "Jumada I", "Jumada II", "Rajab", "Shaban", \
      "Ramadan", "Shawwal", "Zu'lkadah", "Zu'lhijah"

namespace calconv {

const char* const islamic_month_names[12] = {CALCONV_ISLAMIC_MONTH_NAMES};

namespace {

// The body of jday_to_islamic, shared with its C name, so that each name is
// the whole function and neither calls the other.
inline void jday_to_islamic_here(jday jd, std::int16_t* day, std::int16_t* month,
                                 std::int32_t* year) noexcept {
  const islamic::date d = islamic::to_date(jd);
  *year = d.year;
  *month = d.month;
  *day = d.day;
}

inline std::int16_t islamic_days_in_month_here(std::int16_t month, std::int32_t year) noexcept {
  const bool in_year = month >= 1 && month <= islamic::months_per_year;
  return in_year ? islamic::days_in_month(month, year) : std::int16_t{0};
}

}  // namespace

jday islamic_to_jday(std::int16_t day, std::int16_t month, std::int32_t year) noexcept {
  return islamic::to_jday(day, month, year);
}

void jday_to_islamic(jday jd, std::int16_t* day, std::int16_t* month, std::int32_t* year) noexcept {
  jday_to_islamic_here(jd, day, month, year);
}

bool islamic_is_leap_year(std::int32_t year) noexcept { return islamic::is_leap_year(year); }

std::int16_t islamic_days_in_month(std::int16_t month, std::int32_t year) noexcept {
  return islamic_days_in_month_here(month, year);
}

bool is_valid_islamic_date(std::int16_t day, std::int16_t month, std::int32_t year) noexcept {
  return islamic::is_valid_date(day, month, year);
}

}  // namespace calconv

extern "C" {

const char* const calconv_islamic_month_names[12] = {CALCONV_ISLAMIC_MONTH_NAMES};

calconv_jday calconv_islamic_to_jday(std::int16_t day, std::int16_t month,
                                     std::int32_t year) noexcept {
  return calconv::islamic::to_jday(day, month, year);
}

void calconv_jday_to_islamic(calconv_jday jd, std::int16_t* day, std::int16_t* month,
                             std::int32_t* year) noexcept {
  calconv::jday_to_islamic_here(jd, day, month, year);
}

bool calconv_islamic_is_leap_year(std::int32_t year) noexcept {
  return calconv::islamic::is_leap_year(year);
}

std::int16_t calconv_islamic_days_in_month(std::int16_t month, std::int32_t year) noexcept {
  return calconv::islamic_days_in_month_here(month, year);
}

bool calconv_is_valid_islamic_date(std::int16_t day, std::int16_t month,
                                   std::int32_t year) noexcept {
  return calconv::islamic::is_valid_date(day, month, year);
}

}  // extern "C"
