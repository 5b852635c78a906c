/* calconv's C interface: conversions between Julian Day Numbers and dates
 * of the proleptic Gregorian, proleptic Julian and arithmetic Islamic
 * calendars. C99 or later; C++ may include it too.
 *
 * Each function is its C++ namesake of <calconv/calendar.h> without the
 * calconv_ prefix (calconv_date_to_jday is calconv::date_to_jday), with the
 * same types and the same result for every input: the conventions, the
 * ranges and what each function gives outside them are stated there, once.
 * In short: years are astronomical (year 0 is 1 BC), both Western calendars
 * are proleptic, months count from 1, nothing is validated (a day past the
 * end of a month runs on into the next, months outside 1 to 12 carry into
 * the year), and the functions keep no state and may be called from any
 * thread. */
#ifndef CALCONV_CALCONV_H
#define CALCONV_CALCONV_H

#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

/* The library exports what its two headers declare and nothing else. A
 * Windows DLL exports it while it is built (CALCONV_CALENDAR_BUILDING) and
 * its users import it (CALCONV_CALENDAR_SHARED, which the CMake package and
 * the pkg-config file of a shared build define); a static library needs
 * neither. Elsewhere the library is built with hidden visibility. */
#if defined(_WIN32) || defined(__CYGWIN__)
#if defined(CALCONV_CALENDAR_BUILDING)
#define CALCONV_API __declspec(dllexport)
#elif defined(CALCONV_CALENDAR_SHARED)
#define CALCONV_API __declspec(dllimport)
#else
#define CALCONV_API
#endif
#elif defined(__GNUC__) || defined(__clang__)
#define CALCONV_API __attribute__((visibility("default")))
#else
#define CALCONV_API
#endif

#if defined(__cplusplus) && \
    (__cplusplus >= 201103L || (defined(_MSVC_LANG) && _MSVC_LANG >= 201103L))
#define CALCONV_NOEXCEPT noexcept
#elif defined(__cplusplus)
#define CALCONV_NOEXCEPT throw()
#else
#define CALCONV_NOEXCEPT
#endif

/* Every 32-bit value is a day number, and every one has a date in each
 * calendar: CALCONV_JDAY_MIN is 15 May -5884323 (Gregorian), 16 March
 * -5884202 (Julian) and 15 Rajab -6065559 (Islamic); CALCONV_JDAY_MAX is
 * 3 June 5874898, 17 October 5874777 and 18 Ramadan 6054563. */
#define CALCONV_JDAY_MIN (-INT32_C(2147483647) - 1)
#define CALCONV_JDAY_MAX INT32_C(2147483647)

/* The whole years of each calendar all of whose days have day numbers from
 * CALCONV_JDAY_MIN to CALCONV_JDAY_MAX: the years for which the conversions
 * to day numbers are exact on every day. (The years just outside them are
 * exact on the days that lie within the range.) */
#define CALCONV_GREGORIAN_YEAR_MIN (-INT32_C(5884322))
#define CALCONV_GREGORIAN_YEAR_MAX INT32_C(5874897)
#define CALCONV_JULIAN_YEAR_MIN (-INT32_C(5884201))
#define CALCONV_JULIAN_YEAR_MAX INT32_C(5874776)
#define CALCONV_ISLAMIC_YEAR_MIN (-INT32_C(6065558))
#define CALCONV_ISLAMIC_YEAR_MAX INT32_C(6054562)

#ifdef __cplusplus
extern "C" {
#endif

/* A Julian Day Number: a count of days in which each day has the number
 * after the day before it. Day 0 is 1 January -4712 of the Julian calendar
 * (24 November -4713 of the Gregorian calendar); 2451545 is 1 January 2000. */
typedef int32_t calconv_jday;

/* Day number of a date of the Gregorian calendar (julian == 0) or of the
 * Julian calendar (any other value). Exact whenever the day number lies
 * from CALCONV_JDAY_MIN to CALCONV_JDAY_MAX. */
CALCONV_API calconv_jday calconv_date_to_jday(int16_t day, int16_t month, int32_t year,
                                              int16_t julian) CALCONV_NOEXCEPT;

/* Writes the Gregorian (julian == 0) or Julian date of day number jd to
 * *day, *month and *year, which must be valid addresses: a valid date for
 * every jd, whose calconv_date_to_jday is jd. */
CALCONV_API void calconv_jday_to_date(calconv_jday jd, int16_t* day, int16_t* month, int32_t* year,
                                      int16_t julian) CALCONV_NOEXCEPT;

/* Day number of a date of the arithmetic Islamic calendar; exact whenever
 * it lies from CALCONV_JDAY_MIN to CALCONV_JDAY_MAX. */
CALCONV_API calconv_jday calconv_islamic_to_jday(int16_t day, int16_t month,
                                                 int32_t year) CALCONV_NOEXCEPT;

/* Writes the Islamic date of day number jd to *day, *month and *year: a
 * valid date for every jd, whose calconv_islamic_to_jday is jd. */
CALCONV_API void calconv_jday_to_islamic(calconv_jday jd, int16_t* day, int16_t* month,
                                         int32_t* year) CALCONV_NOEXCEPT;

/* The weekday of day number jd, 1 (Monday) to 7 (Sunday) as ISO 8601
 * numbers them; whether a year is a leap year; the days of month 1 to 12
 * (0 for another month); whether a date exists as it stands, with a 32-bit
 * day number; and the day number of Easter Sunday by the Gregorian
 * (julian == 0) or the Julian computus. */
CALCONV_API int16_t calconv_weekday(calconv_jday jd) CALCONV_NOEXCEPT;
CALCONV_API bool calconv_is_leap_year(int32_t year, int16_t julian) CALCONV_NOEXCEPT;
CALCONV_API int16_t calconv_days_in_month(int16_t month, int32_t year,
                                          int16_t julian) CALCONV_NOEXCEPT;
CALCONV_API bool calconv_is_valid_date(int16_t day, int16_t month, int32_t year,
                                       int16_t julian) CALCONV_NOEXCEPT;
CALCONV_API bool calconv_islamic_is_leap_year(int32_t year) CALCONV_NOEXCEPT;
CALCONV_API int16_t calconv_islamic_days_in_month(int16_t month, int32_t year) CALCONV_NOEXCEPT;
CALCONV_API bool calconv_is_valid_islamic_date(int16_t day, int16_t month,
                                               int32_t year) CALCONV_NOEXCEPT;
CALCONV_API calconv_jday calconv_easter(int32_t year, int16_t julian) CALCONV_NOEXCEPT;

/* "JAN" to "DEC", and the Islamic months "Muharram" to "Zu'lhijah"; entry 0
 * is month 1. */
CALCONV_API extern const char* const calconv_month_abbrevs[12];
CALCONV_API extern const char* const calconv_islamic_month_names[12];

#ifdef __cplusplus
}
#endif

#endif /* CALCONV_CALCONV_H */
