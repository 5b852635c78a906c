// The cost of the library's jday_to_date, counted in evaluations of the
// day-number formula by its own search, for the tests, the report fuzz
// target and the benchmark.
#ifndef CALCONV_TESTS_EVALUATIONS_H
#define CALCONV_TESTS_EVALUATIONS_H

#include <cstdint>

#include "calconv/calendar.h"
#include "western.h"

namespace evaluations {

// The most evaluations that the search makes for any day number, in either
// calendar. The estimate of the year errs most at the 32-bit ends, and most
// at the lower end, where the year is furthest from year 0. For
// 1 December -5884202 (Julian, day number -2147483388) the estimate is
// -5888234, and the upward search walks 4033 years to -5884201 (4034
// evaluations), the downward search back one (2), the month search probes
// 12 months and the day takes 1: 4049. Counted over the lowest and highest
// 2^20 day numbers of both calendars, no day number costs more; the
// Gregorian most is 3928, for -2147483448 (1 December -5884323).
inline constexpr std::int64_t most = 4049;

// The evaluations that the search makes for jd in the calendar that
// `selector` names.
constexpr std::int64_t of_jday_to_date(calconv::jday jd, std::int16_t selector) noexcept {
  std::int64_t count = 0;
  static_cast<void>(calconv::western::search(jd, selector, [&count] { ++count; }));
  return count;
}

}  // namespace evaluations

#endif  // CALCONV_TESTS_EVALUATIONS_H
