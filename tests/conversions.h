// The library's four conversions on the oracle's dates. The caller's
// variables are filled with garbage before each conversion to a date: what
// they hold on entry must not matter.
#ifndef CALCONV_TESTS_CONVERSIONS_H
#define CALCONV_TESTS_CONVERSIONS_H

#include <cstdint>

#include "calendar/calendar.h"
#include "oracle.h"

namespace conversions {

inline oracle::date western_date(calendar::jday jd, std::int16_t selector) {
  std::int16_t d = -32768;
  std::int16_t m = 32767;
  std::int32_t y = 123456789;
  calendar::jday_to_date(jd, &d, &m, &y, selector);
  return {d, m, y};
}

inline calendar::jday western_jday(const oracle::date& d, std::int16_t selector) {
  return calendar::date_to_jday(static_cast<std::int16_t>(d.day),
                                static_cast<std::int16_t>(d.month),
                                static_cast<std::int32_t>(d.year), selector);
}

inline oracle::date islamic_date(calendar::jday jd) {
  std::int16_t d = 99;
  std::int16_t m = -99;
  std::int32_t y = -999999;
  calendar::jday_to_islamic(jd, &d, &m, &y);
  return {d, m, y};
}

inline calendar::jday islamic_jday(const oracle::date& d) {
  return calendar::islamic_to_jday(static_cast<std::int16_t>(d.day),
                                   static_cast<std::int16_t>(d.month),
                                   static_cast<std::int32_t>(d.year));
}

}  // namespace conversions

#endif  // CALCONV_TESTS_CONVERSIONS_H
