// Conversions between Julian Day Numbers and dates of the proleptic
// Gregorian, proleptic Julian and arithmetic Islamic calendars.
//
// The C++ interface: it needs C++11 or later. C programs include
// <calconv/calconv.h>, whose functions are these, prefixed calconv_.
//
// Conventions shared by every function here:
//  - Years are numbered astronomically: year 0 is the year before year 1
//    (1 BC), year -1 the year before that (2 BC), and so on.
//  - Both Western calendars are proleptic: their leap-year rules apply to
//    every year, also before the Gregorian reform of October 1582.
//  - Months are numbered from 1. Dates are day, month, year.
//  - Nothing is validated. Every input is computed through; each function
//    states below what it gives for values outside a calendar's ranges.
//  - The functions keep no state and may be called from any thread.
#ifndef CALCONV_CALENDAR_H
#define CALCONV_CALENDAR_H

// Outside C++11 the header holds only the #error, so that it is the one
// message the compiler gives.
#if !defined(__cplusplus)
#error "calconv/calendar.h is the C++ interface (C++11 or later); C includes <calconv/calconv.h>"
#elif __cplusplus < 201103L && !(defined(_MSVC_LANG) && _MSVC_LANG >= 201103L)
#error "calconv/calendar.h needs C++11 or later; C and older C++ include <calconv/calconv.h>"
#else

#include <cstdint>

// The export macro, CALCONV_API, and the range limits come from the C
// interface, whose functions are these under other names.
#include "calconv.h"

namespace calconv {

// A Julian Day Number, the library's count of days, as calconv.h defines
// it: 2451545 is 1 January 2000.
using jday = calconv_jday;

// Every 32-bit value is a day number, and every one has a date in each
// calendar; the years are those all of whose days lie in the range. Their
// dates are stated with the macros of calconv.h.
constexpr jday jday_min = CALCONV_JDAY_MIN;
constexpr jday jday_max = CALCONV_JDAY_MAX;
constexpr std::int32_t gregorian_year_min = CALCONV_GREGORIAN_YEAR_MIN;
constexpr std::int32_t gregorian_year_max = CALCONV_GREGORIAN_YEAR_MAX;
constexpr std::int32_t julian_year_min = CALCONV_JULIAN_YEAR_MIN;
constexpr std::int32_t julian_year_max = CALCONV_JULIAN_YEAR_MAX;
constexpr std::int32_t islamic_year_min = CALCONV_ISLAMIC_YEAR_MIN;
constexpr std::int32_t islamic_year_max = CALCONV_ISLAMIC_YEAR_MAX;

// Day number of a date of the Gregorian calendar (julian == 0) or of the
// Julian calendar (any other value of julian, negative ones included).
//
// The day enters linearly: day 0 is the last day of the month before, and
// days past the end of a month run on into the next ones (29 February 1900
// is 1 March 1900). Month 13 is January of the next year. Months outside
// 1 to 13 are carried into the year: month m of year y is month
// ((m - 1) mod 12) + 1 of year y + floor((m - 1) / 12), that year wrapping
// modulo 2^32, so month 0 is December of the year before.
//
// Range, for the year y that the carry leaves: the exact day number
// wherever it lies from jday_min to jday_max, every day of the years
// gregorian_year_min to gregorian_year_max (or julian_year_min to
// julian_year_max) among them. Beyond, from y = -2147483249 (Gregorian) or
// -2147483645 (Julian) on, the day number reduced modulo 2^32 into the
// signed range; below those years, where the formula's divisions see years
// that have wrapped, the formula's own 32-bit value.
CALCONV_API jday date_to_jday(std::int16_t day, std::int16_t month, std::int32_t year,
                              std::int16_t julian) noexcept;

// Writes the date of day number jd in the Gregorian calendar (julian == 0)
// or the Julian calendar (any other value) to *day, *month and *year, which
// must be valid addresses; what they held before is never read.
//
// For every day number, jday_min to jday_max, the result is a valid date
// (month 1 to 12, day 1 to the length of that month) whose date_to_jday is
// jd.
//
// It searches with date_to_jday's formula, so that the two agree by
// construction, in 64-bit arithmetic, so that nothing wraps up to the
// 32-bit ends: a few evaluations of the formula near year 0, and one more
// for about every 1500 years from it.
CALCONV_API void jday_to_date(jday jd, std::int16_t* day, std::int16_t* month, std::int32_t* year,
                              std::int16_t julian) noexcept;

// Day number of a date of the arithmetic Islamic calendar: years of 354 or
// 355 days in a 30-year cycle of 10631 days, whose 11 leap years are the
// years 2, 5, 7, 10, 13, 16, 18, 21, 24, 26 and 29 of the cycle; months of
// 30 days (odd months) and 29 days (even months, but month 12 of a leap
// year has 30). Year 0 begins on day number 1948086 (27 July 621, Julian),
// year 1 on 1948440 (16 July 622, Julian).
//
// Exact for every date whose day number lies from jday_min to jday_max,
// every day of the years islamic_year_min to islamic_year_max among them,
// negative years included; beyond, the day number wraps modulo 2^32.
//
// Day and month are not validated: day 0 is the last day of the month
// before, month 13 lies 354 days after month 1 of the same year, and for
// months below 1 the month index m = month - 1 counts
// (m mod 2) * 30 + trunc(m / 2) * 59 days, so month 0 lies 30 days after
// month 1 and month -1 59 days before it.
CALCONV_API jday islamic_to_jday(std::int16_t day, std::int16_t month, std::int32_t year) noexcept;

// Writes the date of day number jd in the arithmetic Islamic calendar to
// *day, *month and *year, which must be valid addresses.
//
// For every day number, jday_min to jday_max, the result is a valid date
// (month 1 to 12, day 1 to the length of that month), years before year 0
// included, and islamic_to_jday of it is jd.
CALCONV_API void jday_to_islamic(jday jd, std::int16_t* day, std::int16_t* month,
                                 std::int32_t* year) noexcept;

// The day of the week of day number jd, as ISO 8601 numbers them: 1 for
// Monday to 7 for Sunday. Every day number; day number 0 was a Monday.
CALCONV_API std::int16_t weekday(jday jd) noexcept;

// Whether year is a leap year of the Gregorian calendar (julian == 0:
// every 4th year, but of the century years only every 400th) or of the
// Julian calendar (any other value: every 4th year). Every year, the
// negative ones included: year 0 is a leap year in both.
CALCONV_API bool is_leap_year(std::int32_t year, std::int16_t julian) noexcept;

// The days of month 1 to 12 of year in the Gregorian (julian == 0) or
// Julian calendar: 28 to 31. Every year; 0 for any other month, which no
// month of a year is (months are not carried here).
CALCONV_API std::int16_t days_in_month(std::int16_t month, std::int32_t year,
                                       std::int16_t julian) noexcept;

// Whether day, month and year name a day of the Gregorian (julian == 0)
// or Julian calendar as they stand, without carrying: month 1 to 12, day
// 1 to the month's length, and its day number from jday_min to jday_max
// (so for each day of the years gregorian_year_min to gregorian_year_max,
// or julian_year_min to julian_year_max, and for some days of the years
// next to them). Every input.
CALCONV_API bool is_valid_date(std::int16_t day, std::int16_t month, std::int32_t year,
                               std::int16_t julian) noexcept;

// Whether year is a leap year of the Islamic calendar (355 days), a year
// at one of the 11 places of the 30-year cycle given at islamic_to_jday.
// Every year: the cycle runs on before year 0, so year -1 is a leap year.
CALCONV_API bool islamic_is_leap_year(std::int32_t year) noexcept;

// The days of Islamic month 1 to 12 of year: 30 (odd months, and month 12
// of a leap year) or 29. Every year; 0 for any other month.
CALCONV_API std::int16_t islamic_days_in_month(std::int16_t month, std::int32_t year) noexcept;

// Whether day, month and year name a day of the Islamic calendar as they
// stand: month 1 to 12, day 1 to the month's length, and its day number
// from jday_min to jday_max (every day of islamic_year_min to
// islamic_year_max). Every input.
CALCONV_API bool is_valid_islamic_date(std::int16_t day, std::int16_t month,
                                       std::int32_t year) noexcept;

// Day number of Easter Sunday of year: by the Gregorian computus, a
// Gregorian date (julian == 0), or by the Julian computus, the date of
// the Julian calendar's tables, which the Orthodox churches keep (any
// other value). Both computus are applied to every year, before their
// time too, as the calendars are: the same rules, run back, not always
// the date that was kept. 22 March to 25 April of the calendar. Exact for
// every year of gregorian_year_min to gregorian_year_max (or
// julian_year_min to julian_year_max); for the other years, the exact day
// number reduced modulo 2^32 into the signed range.
CALCONV_API jday easter(std::int32_t year, std::int16_t julian) noexcept;

// Upper-case three-letter abbreviations of the Gregorian and Julian months,
// "JAN" to "DEC"; entry 0 is month 1.
CALCONV_API extern const char* const month_abbrevs[12];

// Names of the Islamic months, "Muharram" to "Zu'lhijah"; entry 0 is
// month 1.
CALCONV_API extern const char* const islamic_month_names[12];

}  // namespace calconv

#endif  // C++11 or later
#endif  // CALCONV_CALENDAR_H
