// Included before calendar/gregorian_julian.cpp where the tests compile it
// themselves, to count the evaluations of the day-number formula that
// jday_to_date makes.
#ifndef CALCONV_TESTS_EVALUATION_COUNT_H
#define CALCONV_TESTS_EVALUATION_COUNT_H

#include <cstdint>

namespace evaluation_count {
inline thread_local std::int64_t evaluations = 0;
// The most that any 32-bit day number costs, in either calendar: the
// search's first estimate is off by up to about 3900 years there.
inline constexpr std::int64_t most_per_conversion = 4100;
}  // namespace evaluation_count

#define CALENDAR_COUNT_EVALUATION() (++evaluation_count::evaluations)

#endif  // CALCONV_TESTS_EVALUATION_COUNT_H
