// Conversions between Julian Day Numbers and dates of the proleptic
// Gregorian, proleptic Julian and arithmetic Islamic calendars.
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
#ifndef CALENDAR_CALENDAR_H
#define CALENDAR_CALENDAR_H

#include <cstdint>

// The library exports what this header declares and nothing else.
#if defined(__GNUC__) || defined(__clang__)
#define CALENDAR_API __attribute__((visibility("default")))
#else
#define CALENDAR_API
#endif

namespace calendar {

// A Julian Day Number: a count of days in which each day has the number
// after the day before it. Day 0 is 1 January -4712 of the Julian calendar
// (24 November -4713 of the Gregorian calendar); 2451545 is 1 January 2000.
using jday = std::int32_t;

// Day number of a date of the Gregorian calendar (julian == 0) or of the
// Julian calendar (any other value of julian).
//
// Exact for every date whose day number lies in the 32-bit range: in whole
// years, -5884322 to 5874897 (Gregorian) and -5884201 to 5874776 (Julian).
// Outside it the day number wraps modulo 2^32.
//
// The day enters linearly: day 0 is the last day of the month before, and
// days past the end of a month run on into the next ones (29 February 1900
// is 1 March 1900). Month 13 is January of the next year. Months outside
// 1 to 13 are carried into the year: month m of year y is month
// ((m - 1) mod 12) + 1 of year y + floor((m - 1) / 12), so month 0 is
// December of the year before.
CALENDAR_API jday date_to_jday(std::int16_t day, std::int16_t month, std::int32_t year,
                               std::int16_t julian) noexcept;

// Writes the date of day number jd in the Gregorian calendar (julian == 0)
// or the Julian calendar (any other value) to *day, *month and *year, which
// must be valid addresses; what they held before is never read.
//
// For every 32-bit day number the result is a valid date (month 1 to 12,
// day 1 to the length of that month) whose date_to_jday is jd. Day numbers
// -2145762588 to 2146060289 (Gregorian) or 2146016124 (Julian), the dates
// 22 June -5879611 to 27 May 5871001 (Gregorian) and 18 March -5879490 to
// 8 December 5870759 (Julian), are found by the classic search from the
// estimate (jd - 1721060) / 365 - 3; the day numbers beyond, up to the
// 32-bit ends, by the same search carried out in 64 bits.
//
// Cost: one date_to_jday evaluation per step of the search, 4 at least and
// growing by about one for every 1500 years from year 0: 6 for 2000,
// 665 for 1000000, and no more than about 4040 at the 32-bit ends.
CALENDAR_API void jday_to_date(jday jd, std::int16_t* day, std::int16_t* month, std::int32_t* year,
                               std::int16_t julian) noexcept;

// Day number of a date of the arithmetic Islamic calendar: years of 354 or
// 355 days in a 30-year cycle of 10631 days, whose 11 leap years are the
// years 2, 5, 7, 10, 13, 16, 18, 21, 24, 26 and 29 of the cycle; months of
// 30 days (odd months) and 29 days (even months, but month 12 of a leap
// year has 30). Year 0 begins on day number 1948086 (27 July 621, Julian),
// year 1 on 1948440 (16 July 622, Julian).
//
// Exact for every date whose day number lies in the 32-bit range, from
// 15 7 -6065559 (day -2^31) to 18 9 6054563 (day 2^31 - 1), negative years
// included; beyond it the day number wraps modulo 2^32.
//
// Day and month are not validated: day 0 is the last day of the month
// before, month 13 lies 354 days after month 1 of the same year, and for
// months below 1 the month index m = month - 1 counts
// (m mod 2) * 30 + trunc(m / 2) * 59 days, so month 0 lies 30 days after
// month 1 and month -1 59 days before it.
CALENDAR_API jday islamic_to_jday(std::int16_t day, std::int16_t month, std::int32_t year) noexcept;

// Writes the date of day number jd in the arithmetic Islamic calendar to
// *day, *month and *year, which must be valid addresses.
//
// For every 32-bit day number the result is a valid date (month 1 to 12,
// day 1 to the length of that month), years before year 0 included, and
// islamic_to_jday of it is jd. -2147483648 is 15 7 -6065559, 2147483647 is
// 18 9 6054563.
CALENDAR_API void jday_to_islamic(jday jd, std::int16_t* day, std::int16_t* month,
                                  std::int32_t* year) noexcept;

// Upper-case three-letter abbreviations of the Gregorian and Julian months,
// "JAN" to "DEC"; entry 0 is month 1.
CALENDAR_API extern const char* const month_abbrevs[12];

// Names of the Islamic months, "Muharram" to "Zu'lhijah"; entry 0 is
// month 1.
CALENDAR_API extern const char* const islamic_month_names[12];

}  // namespace calendar

#endif  // CALENDAR_CALENDAR_H
