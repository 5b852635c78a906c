// The cost of jday_to_date, for the tests, fuzz targets and benchmark that
// link the counted build of the calendars (calconv_calendar_counted, built
// with CALENDAR_COUNT_EVALUATIONS). That build is the library's own code
// with one function more, which runs jday_to_date's search and counts its
// evaluations of the day-number formula.
#ifndef CALENDAR_EVALUATION_COUNT_H
#define CALENDAR_EVALUATION_COUNT_H

#include <cstdint>

#include "calendar/calendar.h"

namespace calendar::evaluation_count {

// The evaluations that jday_to_date(jd, ..., julian) makes.
std::int64_t evaluations_of_jday_to_date(jday jd, std::int16_t julian) noexcept;

// The most that any day number costs, in either calendar. The estimate of
// the year errs most at the 32-bit ends, and most at the lower end, where
// the year is furthest from year 0. For 1 December -5884202 (Julian) the
// estimate is -5888234, and the upward search walks 4033 years to
// -5884201 (4034 evaluations), the downward search back one (2), the month
// search probes 12 months and the day takes 1: 4049. Measured over the lowest and highest 2^20 day
// numbers of both calendars: 4049, for -2147483388 (1 December -5884202, Julian); the Gregorian
// most is 3928, for -2147483448 (1 December -5884323).
constexpr std::int64_t most_evaluations = 4049;

}  // namespace calendar::evaluation_count

#endif  // CALENDAR_EVALUATION_COUNT_H
