// The library's four conversions on the oracle's dates, and the check that
// every test walking a range of day numbers makes. The caller's variables
// are filled with garbage before each conversion to a date: what they hold
// on entry must not matter.
#ifndef CALCONV_TESTS_CONVERSIONS_H
#define CALCONV_TESTS_CONVERSIONS_H

#include <cstdint>
#include <sstream>
#include <string>

#include "calconv/calendar.h"
#include "oracle.h"

namespace conversions {

inline oracle::date western_date(calconv::jday jd, std::int16_t selector) {
  std::int16_t d = -32768;
  std::int16_t m = 32767;
  std::int32_t y = 123456789;
  calconv::jday_to_date(jd, &d, &m, &y, selector);
  return {d, m, y};
}

inline calconv::jday western_jday(const oracle::date& d, std::int16_t selector) {
  return calconv::date_to_jday(static_cast<std::int16_t>(d.day), static_cast<std::int16_t>(d.month),
                               static_cast<std::int32_t>(d.year), selector);
}

inline oracle::date islamic_date(calconv::jday jd) {
  std::int16_t d = 99;
  std::int16_t m = -99;
  std::int32_t y = -999999;
  calconv::jday_to_islamic(jd, &d, &m, &y);
  return {d, m, y};
}

inline calconv::jday islamic_jday(const oracle::date& d) {
  return calconv::islamic_to_jday(static_cast<std::int16_t>(d.day),
                                  static_cast<std::int16_t>(d.month),
                                  static_cast<std::int32_t>(d.year));
}

// What check_days found: how many day numbers passed, and the first
// failure, empty when there was none.
struct day_check {
  std::int64_t checked = 0;
  std::string failure;
};

// Checks every `stride`th day number n from `first` up to `last` through one
// calendar of kind `k`: the date to_date(n) is valid, to_jday of it is n,
// and it is the day after the date of n - 1 (for every n but jday_min,
// which has no day before). Stops at the first failure.
template <class ToDate, class ToJday>
day_check check_days(std::int64_t first, std::int64_t last, std::int64_t stride, oracle::kind k,
                     ToDate to_date, ToJday to_jday) {
  const auto date_before = [&](std::int64_t n) {
    return to_date(static_cast<calconv::jday>(n == calconv::jday_min ? n : n - 1));
  };
  day_check result;
  oracle::date before = date_before(first);
  for (std::int64_t n = first; n <= last; n += stride) {
    const auto jd = static_cast<calconv::jday>(n);
    if (stride != 1) {
      before = date_before(n);
    }
    const oracle::date d = to_date(jd);
    const bool successor = n == calconv::jday_min || oracle::next_day(before, k) == d;
    if (!oracle::is_valid(d, k) || to_jday(d) != jd || !successor) {
      std::ostringstream message;
      message << "day number " << n << " gives " << d << " (back: " << to_jday(d)
              << "), the day before " << before;
      result.failure = message.str();
      return result;
    }
    before = d;
    ++result.checked;
  }
  return result;
}

// Checks every day number n from `first` to `last` through to_date against
// the oracle's own walk, more cheaply than check_days: the date of `first`
// is valid and to_jday takes it back to `first`, and the date of each later
// n is the oracle's day after the date that the walk reached at n - 1.
template <class ToDate, class ToJday>
day_check walk_days(std::int64_t first, std::int64_t last, oracle::kind k, ToDate to_date,
                    ToJday to_jday) {
  day_check result;
  oracle::date expected = to_date(static_cast<calconv::jday>(first));
  if (!oracle::is_valid(expected, k) || to_jday(expected) != first) {
    std::ostringstream message;
    message << "day number " << first << " gives " << expected << " (back: " << to_jday(expected)
            << ")";
    result.failure = message.str();
    return result;
  }
  for (std::int64_t n = first + 1; n <= last; ++n) {
    expected = oracle::next_day(expected, k);
    const oracle::date d = to_date(static_cast<calconv::jday>(n));
    if (d != expected) {
      std::ostringstream message;
      message << "day number " << n << " gives " << d << ", not " << expected;
      result.failure = message.str();
      return result;
    }
  }
  result.checked = last - first + 1;
  return result;
}

// check_days through the Gregorian (selector 0) or Julian calendar.
inline day_check check_western_days(std::int64_t first, std::int64_t last, std::int64_t stride,
                                    std::int16_t selector) {
  return check_days(
      first, last, stride, selector == 0 ? oracle::kind::gregorian : oracle::kind::julian,
      [selector](calconv::jday jd) { return western_date(jd, selector); },
      [selector](const oracle::date& d) { return western_jday(d, selector); });
}

inline day_check check_islamic_days(std::int64_t first, std::int64_t last, std::int64_t stride) {
  return check_days(first, last, stride, oracle::kind::islamic, islamic_date, islamic_jday);
}

}  // namespace conversions

#endif  // CALCONV_TESTS_CONVERSIONS_H
