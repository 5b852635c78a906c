// The rules of the proleptic Gregorian and Julian calendars: the day-number
// formula and the search that inverts it. Internal, never installed:
// gregorian_julian.cpp builds the library's two functions on it.
#ifndef CALCONV_WESTERN_H
#define CALCONV_WESTERN_H

#include <cstdint>

#include "calconv/calendar.h"
#include "integer.h"

namespace calconv::western {

// Day number of 1 January of year 0 in the Gregorian calendar.
inline constexpr jday gregorian_jan1_year0 = 1721060;

// Around year 0 a date of the Julian calendar has a day number two lower
// than the same date of the Gregorian calendar (the two agree from
// 1 March 200 to 28 February 300). With it, 1 January -4712 Julian is day 0.
inline constexpr std::int16_t julian_lag = 2;

inline constexpr std::int16_t days_per_common_year = 365;
inline constexpr std::int16_t months_per_year = 12;

// The leap-year rules repeat every 400 years in the Gregorian calendar
// (and every 4 in the Julian), and so the days: 146097 and 146100 of them.
inline constexpr std::int32_t years_per_cycle = 400;

// Days before day 1 of month m (entry m - 1) in a common year. The 13th
// entry, the length of the year, serves month 13: January of the next
// year, and 31 December as its day 0.
inline constexpr std::int16_t month_start[13] = {0,   31,  59,  90,  120, 151, 181,
                                                 212, 243, 273, 304, 334, 365};

// The two calendars differ in their leap-year rule (and, from it, in the
// lag). The selector of the interface is 0 for the Gregorian calendar and
// anything else for the Julian.
enum class rule : std::uint8_t { gregorian, julian };

constexpr rule rule_of(std::int16_t selector) noexcept {
  return selector == 0 ? rule::gregorian : rule::julian;
}

// The day-number formula runs on one of two integer types, Count:
//  - std::int32_t for date_to_jday, where sums, differences and products
//    wrap modulo 2^32, as a day count of 32 bits does;
//  - std::int64_t for the search of jday_to_date, where, for the years of
//    32-bit day numbers, nothing wraps.
// For every year from -2147483249 on the 32-bit result is the 64-bit result
// reduced modulo 2^32: only sums and products wrap, and what is divided is
// the year moved by at most 399, which does not wrap there.

// 365 * year + floor(year / 4) in the Julian calendar, and
// - floor(year / 100) + floor(year / 400) more in the Gregorian: the days
// from 1 January of year 0 to 1 January of `year`, less one, and one more
// when `year` is a leap year, whose leap day is so counted in advance
// (day_number takes it back for January and February).
//
// Division truncates toward zero, so a negative year is first moved down:
// (year - 3) / 4 == floor(year / 4) while year - 3 does not wrap, and
// likewise for 100 and 400, so the count runs on across year 0 without a
// seam. For 32-bit years below -2147483249 the moved values wrap, and the
// count is no longer floor-based: the header states what results.
template <class Count>
constexpr Count days_before_year(Count year, rule r) noexcept {
  using integer::minus;
  using integer::plus;
  const bool gregorian = r == rule::gregorian;
  const Count whole_years = integer::times(Count{days_per_common_year}, year);
  if (year >= 0) {
    Count d = plus(whole_years, Count(year / 4));
    if (gregorian) {
      d = plus(d, Count(Count(-year / 100) + Count(year / years_per_cycle)));
    }
    return d;
  }
  Count d = plus(whole_years, Count(minus(year, Count{3}) / 4));
  if (gregorian) {
    d = plus(d, plus(Count(minus(Count{99}, year) / 100),
                     Count(minus(year, Count{years_per_cycle - 1}) / years_per_cycle)));
  }
  return d;
}

// A remainder of 0 means a multiple of the divisor, whatever the sign.
template <class Count>
constexpr bool is_leap_year(Count year, rule r) noexcept {
  return year % 4 == 0 && (r == rule::julian || year % 100 != 0 || year % years_per_cycle == 0);
}

// The day-number formula for a month from 1 to 13. The day and the table
// entry are summed after widening, so their sum never wraps at 16 bits.
template <class Count>
constexpr Count day_number(std::int16_t day, std::int16_t month, Count year, rule r) noexcept {
  using integer::minus;
  using integer::plus;
  Count d = days_before_year(year, r);
  if (r == rule::julian) {
    d = minus(d, Count{julian_lag});
  }
  if (month < 3 && is_leap_year(year, r)) {
    d = minus(d, Count{1});  // the leap day is still to come
  }
  d = plus(d, Count(Count{month_start[month - 1]} + Count{day}));
  return plus(d, Count{gregorian_jan1_year0});
}

// The length of month 1 to 12: the table's, and the leap day in February.
constexpr std::int16_t days_in_month(std::int16_t month, std::int32_t year, rule r) noexcept {
  const bool leap_day = month == 2 && is_leap_year(year, r);
  const int length = month_start[month] - month_start[month - 1];
  return static_cast<std::int16_t>(length + (leap_day ? 1 : 0));
}

// Whether the date names a day of the calendar as it stands, with a day
// number of 32 bits: computed in 64 bits, where no year's count wraps.
constexpr bool is_valid_date(std::int16_t day, std::int16_t month, std::int32_t year,
                             rule r) noexcept {
  return month >= 1 && month <= months_per_year && day >= 1 &&
         day <= days_in_month(month, year, r) &&
         integer::fits<std::int32_t>(day_number<std::int64_t>(day, month, year, r));
}

// Months 1 to 13 have an entry in month_start; any other month names
// month 1 to 12 of a year before or after.
constexpr bool has_month_start(std::int16_t month) noexcept { return month >= 1 && month <= 13; }

// A month without an entry as the month 1 to 12 that it names, with the
// whole years carried out of it added to the year (wrapping at 32 bits),
// so that the table is read only within its 13 entries.
struct month_of_year {
  std::int16_t month;
  std::int32_t year;
};

constexpr month_of_year carry_month(std::int16_t month, std::int32_t year) noexcept {
  const auto carried = integer::floor_divide(month - 1, int{months_per_year});
  return {static_cast<std::int16_t>(carried.remainder + 1),
          integer::plus(year, std::int32_t{carried.quotient})};
}

// date_to_jday: the formula in 32 bits, on the month 1 to 13 that a month
// carries to. Inlined whole into each of the library's two names for it,
// which GCC would otherwise fold into one jumping to the other, and clang
// would have call a shared copy.
[[gnu::always_inline]] constexpr jday to_jday(std::int16_t day, std::int16_t month,
                                              std::int32_t year, rule r) noexcept {
  if (!has_month_start(month)) {
    const month_of_year carried = carry_month(month, year);
    month = carried.month;
    year = carried.year;
  }
  return day_number<std::int32_t>(day, month, year, r);
}

struct date {
  std::int16_t day, month;
  std::int32_t year;
};

// The year where the search starts. 365 is below the mean year, so the
// estimate is too high after year 0 and too low before it, by one year for
// about every 1500 years. In 64 bits, where jd - 1721060 cannot wrap.
constexpr std::int64_t estimated_year(jday jd) noexcept {
  return (std::int64_t{jd} - gregorian_jan1_year0) / days_per_common_year - 3;
}

// The search of jday_to_date, calling `evaluated()` once for each
// evaluation of the formula (the library passes one that does nothing).
//
// It runs in 64 bits. For day numbers beyond -2145762588 to 2146060289
// (Gregorian) or 2146016124 (Julian), some day number that it compares
// with jd (of a year or month next to jd's) lies outside 32 bits, where a
// 32-bit count would wrap and end the search on a wrong date.
template <rule r, class Evaluated>
constexpr date search(jday jd, Evaluated evaluated) noexcept {
  const std::int64_t target = jd;
  const auto jan1 = [&evaluated](std::int64_t y) {
    evaluated();
    return day_number<std::int64_t>(1, 1, y, r);
  };
  const auto last_of_month_before = [&evaluated](std::int16_t m, std::int64_t y) {
    evaluated();
    return day_number<std::int64_t>(0, m, y, r);
  };

  std::int64_t y = estimated_year(jd);
  while (jan1(y) < target) {
    ++y;
  }
  while (jan1(y) > target) {
    --y;
  }
  // Day 0 of month m + 1 is the last day of month m; for December it is
  // day 0 of month 13, 31 December. The year holds the day number, so the
  // search stops at month 12 at the latest.
  std::int16_t m = 1;
  while (last_of_month_before(static_cast<std::int16_t>(m + 1), y) < target) {
    ++m;
  }
  const auto day = static_cast<std::int16_t>(target - last_of_month_before(m, y));
  return {day, m, static_cast<std::int32_t>(y)};
}

// The search of the calendar that `selector` names, each compiled for its
// own calendar.
template <class Evaluated>
constexpr date search(jday jd, std::int16_t selector, Evaluated evaluated) noexcept {
  return rule_of(selector) == rule::gregorian ? search<rule::gregorian>(jd, evaluated)
                                              : search<rule::julian>(jd, evaluated);
}

}  // namespace calconv::western

#endif  // CALCONV_WESTERN_H
