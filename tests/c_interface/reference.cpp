// The C++ interface, offered to the C test. Compiled as C++, it also
// includes the C header from C++ beside the C++ one.
#include "reference.h"

#include <calconv/calconv.h>
#include <calconv/calendar.h>

#include <cstdint>

// Passes each call straight to the calconv function or table behind it, with no check or change of
// its own, so that a mismatch in the C test points at the C interface and not at this layer. The
// definitions get C linkage from their declarations in reference.h, so a function added here must
// be declared there too, or the C test cannot link to it.
std::int32_t reference_date_to_jday(std::int16_t day, std::int16_t month, std::int32_t year,
                                    std::int16_t julian) {
  return calconv::date_to_jday(day, month, year, julian);
}

void reference_jday_to_date(std::int32_t jd, std::int16_t* day, std::int16_t* month,
                            std::int32_t* year, std::int16_t julian) {
  calconv::jday_to_date(jd, day, month, year, julian);
}

std::int32_t reference_islamic_to_jday(std::int16_t day, std::int16_t month, std::int32_t year) {
  return calconv::islamic_to_jday(day, month, year);
}

void reference_jday_to_islamic(std::int32_t jd, std::int16_t* day, std::int16_t* month,
                               std::int32_t* year) {
  calconv::jday_to_islamic(jd, day, month, year);
}

std::int16_t reference_weekday(std::int32_t jd) { return calconv::weekday(jd); }

bool reference_is_leap_year(std::int32_t year, std::int16_t julian) {
  return calconv::is_leap_year(year, julian);
}

// A month outside 1 to 12 is passed on as it is; the C test counts on 0 for month 13.
std::int16_t reference_days_in_month(std::int16_t month, std::int32_t year, std::int16_t julian) {
  return calconv::days_in_month(month, year, julian);
}

bool reference_is_valid_date(std::int16_t day, std::int16_t month, std::int32_t year,
                             std::int16_t julian) {
  return calconv::is_valid_date(day, month, year, julian);
}

bool reference_islamic_is_leap_year(std::int32_t year) {
  return calconv::islamic_is_leap_year(year);
}

std::int16_t reference_islamic_days_in_month(std::int16_t month, std::int32_t year) {
  return calconv::islamic_days_in_month(month, year);
}

bool reference_is_valid_islamic_date(std::int16_t day, std::int16_t month, std::int32_t year) {
  return calconv::is_valid_islamic_date(day, month, year);
}

// The result is a day number, not a date in March or April.
std::int32_t reference_easter(std::int32_t year, std::int16_t julian) {
  return calconv::easter(year, julian);
}

// The index starts at 0, so 10 gives "NOV". It is not checked: the caller must stay within 0 to
// 11.
const char* reference_month_abbrev(int index) { return calconv::month_abbrevs[index]; }

const char* reference_islamic_month_name(int index) { return calconv::islamic_month_names[index]; }

// which is a position in the array below and must be 0 to 7; 2, for example, gives
// gregorian_year_min. A new limit needs the same place in the C test's own array, and a higher
// bound in its loop.
std::int32_t reference_limit(int which) {
  const std::int32_t limits[] = {calconv::jday_min,           calconv::jday_max,
                                 calconv::gregorian_year_min, calconv::gregorian_year_max,
                                 calconv::julian_year_min,    calconv::julian_year_max,
                                 calconv::islamic_year_min,   calconv::islamic_year_max};
  return limits[which];
}

// The C header's types are the C++ header's.
static_assert(sizeof(calconv_jday) == sizeof(calconv::jday), "one day-number type");
