// The rules of the proleptic Gregorian and Julian calendars: the day-number
// formula and the search that inverts it. Internal, never installed:
// gregorian_julian.cpp builds the library's two functions on it, and the
// tests, the report fuzz target and the benchmark instantiate the search
// with a counter of its evaluations.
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
      d = plus(d, Count(Count(-year / 100) + Count(year / 400)));
    }
    return d;
  }
  Count d = plus(whole_years, Count(minus(year, Count{3}) / 4));
  if (gregorian) {
    d = plus(d, plus(Count(minus(Count{99}, year) / 100), Count(minus(year, Count{399}) / 400)));
  }
  return d;
}

// A remainder of 0 means a multiple of the divisor, whatever the sign.
template <class Count>
constexpr bool is_leap_year(Count year, rule r) noexcept {
  return year % 4 == 0 && (r == rule::julian || year % 100 != 0 || year % 400 == 0);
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

// The day number of any date of the interface's types, in 64 bits, where
// neither the carry of the month into the year nor the formula wraps: the
// 32-bit years moved by the carry of a 16-bit month (at most 2731 years)
// give day numbers within 2^40. Where it fits in 32 bits, date_to_jday
// gives it; elsewhere date_to_jday wraps, which is how a caller that must
// not wrap tells the two apart.
constexpr std::int64_t exact_day_number(std::int16_t day, std::int16_t month, std::int32_t year,
                                        rule r) noexcept {
  const auto carried = integer::floor_divide(month - 1, int{months_per_year});
  return day_number<std::int64_t>(day, static_cast<std::int16_t>(carried.remainder + 1),
                                  std::int64_t{year} + carried.quotient, r);
}

// The years in which every date of the interface's types has a 32-bit day
// number, whatever its day and month. A 16-bit month carries at most 2731
// years (floor((-32768 - 3) / 12) = -2731, floor((32767 - 3) / 12) = 2730)
// and a 16-bit day moves at most 32768 days, under 90 years: the band's
// years lie 2731 + 90 years inside the Julian calendar's 32-bit years, the
// narrower of the two calendars'. Its corners are checked below.
inline constexpr std::int32_t most_carried_years = 2731;
inline constexpr std::int32_t band_year_min = julian_year_min + most_carried_years + 90;
inline constexpr std::int32_t band_year_max = julian_year_max - most_carried_years - 90;

constexpr bool in_band(std::int32_t year) noexcept {
  return year >= band_year_min && year <= band_year_max;
}

// The day-number formula again, for the years of the band, in unsigned
// 32-bit arithmetic, without a branch, which compilers vectorize: the
// year counted from March, so that the leap day ends it, and moved by a
// whole number of 400-year cycles, `band_shift`, so that every year that
// a carried month reaches is positive and each division floors; the days
// before each month of that year are (979 * months since March + 18) / 32.
// Products and sums wrap modulo 2^32, which the 32-bit day number then
// undoes; the divisions see the true year. Outside the band it is not the
// day number: exact_day_number is.
inline constexpr std::uint32_t band_shift = 14711 * 400;  // -band_year_min + 2731, rounded up

constexpr std::uint32_t march_year_days(std::uint32_t march_year, rule r) noexcept {
  std::uint32_t d = 365 * march_year + march_year / 4;
  if (r == rule::gregorian) {
    const std::uint32_t centuries = march_year / 100;
    d = d - centuries + centuries / 4;
  }
  return d;
}

constexpr jday banded_day_number(std::int16_t day, std::int16_t month, std::int32_t year,
                                 rule r) noexcept {
  // Months since March of year -2731, 1 to 65536.
  const auto months = static_cast<std::uint32_t>(month + (12 * most_carried_years - 3));
  const std::uint32_t march_year =
      static_cast<std::uint32_t>(year) + months / 12 + (band_shift - most_carried_years);
  // 0 March of year 0 is day 0 of month 0 of march year band_shift.
  const std::uint32_t march_0 =
      static_cast<std::uint32_t>(exact_day_number(0, 3, 0, r)) - march_year_days(band_shift, r);
  const std::uint32_t month_days = (979 * (months % 12) + 18) / 32;
  return static_cast<jday>(march_year_days(march_year, r) + month_days +
                           static_cast<std::uint32_t>(day) + march_0);
}

static_assert(band_shift >= static_cast<std::uint32_t>(most_carried_years - band_year_min));
static_assert(exact_day_number(-32768, -32768, band_year_min, rule::julian) >= jday_min &&
              exact_day_number(32767, 32767, band_year_max, rule::julian) <= jday_max &&
              exact_day_number(-32768, -32768, band_year_min, rule::gregorian) >= jday_min &&
              exact_day_number(32767, 32767, band_year_max, rule::gregorian) <= jday_max);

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

// The search again, for the ufunc loops of the Python module: the same
// steps, and so the same date, but the upward search and the month search
// probe in groups, compared without a branch between them, and the probes
// that a group makes beyond a loop's exit are discarded. When day numbers
// come in no order, as in an array, the exit of each probing loop is
// mispredicted about once per loop, which costs more than those probes.
// The probes grow with the year and with the month, so the number of a
// group's probes below jd is the number of steps that the loop takes
// within the group.
//
// The upward search probes four years at a time: one group for the days of
// the years 1497 to 6019 (Gregorian) or 1461 to 5847 (Julian), at most two
// back to the year -6023 (Gregorian) or -5835 (Julian), and one more for
// about each 6000 years further back. After it the downward search takes
// one step at most, except after those years, where the estimate is high
// and the downward search, stepping alone, does all of the correction. The
// month search probes the ends of all twelve months.
//
// The probes take the band's formula, whose years must hold every probe:
// so only the day numbers of the years -5000000 to 5000000, where the
// estimate errs by about 3300 years at most (every probe in the band is
// checked below); any other day number is searched as above.
inline constexpr int years_per_probe_group = 4;
inline constexpr std::int32_t grouped_year_min = -5000000;
inline constexpr std::int32_t grouped_year_max = 5000000;

constexpr jday grouped_jday_min(rule r) noexcept {
  return static_cast<jday>(exact_day_number(1, 1, grouped_year_min, r));
}

constexpr jday grouped_jday_max(rule r) noexcept {
  return static_cast<jday>(exact_day_number(31, 12, grouped_year_max, r));
}

// The lowest probe is the estimate's year; the highest, a group's last
// probe after the estimate's year or after the year that follows jd's.
constexpr bool grouped_probes_in_band(rule r) noexcept {
  return in_band(static_cast<std::int32_t>(estimated_year(grouped_jday_min(r)))) &&
         in_band(static_cast<std::int32_t>(estimated_year(grouped_jday_max(r))) +
                 years_per_probe_group - 1) &&
         in_band(grouped_year_max + years_per_probe_group);
}
static_assert(grouped_probes_in_band(rule::gregorian) && grouped_probes_in_band(rule::julian));

template <rule r>
constexpr date grouped_search(jday jd) noexcept {
  if (jd < grouped_jday_min(r) || jd > grouped_jday_max(r)) {
    return search<r>(jd, [] {});
  }
  const auto jan1 = [](std::int32_t y) { return banded_day_number(1, 1, y, r); };
  const auto last_of_month_before = [](std::int16_t m, std::int32_t y) {
    return banded_day_number(0, m, y, r);
  };
  auto y = static_cast<std::int32_t>(estimated_year(jd));
  for (;;) {
    int below = 0;
    for (int k = 0; k < years_per_probe_group; ++k) {
      below += jan1(y + k) < jd ? 1 : 0;
    }
    y += below;
    if (below < years_per_probe_group) {
      break;
    }
  }
  while (jan1(y) > jd) {
    --y;
  }
  std::int16_t m = 1;
  for (std::int16_t next = 2; next <= months_per_year; ++next) {
    m = static_cast<std::int16_t>(m + (last_of_month_before(next, y) < jd ? 1 : 0));
  }
  const auto day = static_cast<std::int16_t>(jd - last_of_month_before(m, y));
  return {day, m, y};
}

// The search of the calendar that `selector` names, each compiled for its
// own calendar.
template <class Evaluated>
constexpr date search(jday jd, std::int16_t selector, Evaluated evaluated) noexcept {
  return rule_of(selector) == rule::gregorian ? search<rule::gregorian>(jd, evaluated)
                                              : search<rule::julian>(jd, evaluated);
}

// The most evaluations that the search makes for any day number, in either
// calendar. The estimate of the year errs most at the 32-bit ends, and most
// at the lower end, where the year is furthest from year 0. For
// 1 December -5884202 (Julian, day number -2147483388) the estimate is
// -5888234, and the upward search walks 4033 years to -5884201 (4034
// evaluations), the downward search back one (2), the month search probes
// 12 months and the day takes 1: 4049. Counted over the lowest and highest
// 2^20 day numbers of both calendars, no day number costs more; the
// Gregorian most is 3928, for -2147483448 (1 December -5884323).
inline constexpr std::int64_t most_search_evaluations = 4049;

// The evaluations that the search makes for jd in the calendar that
// `selector` names: the cost that the tests bound and the benchmark shows.
constexpr std::int64_t search_evaluations(jday jd, std::int16_t selector) noexcept {
  std::int64_t evaluations = 0;
  static_cast<void>(search(jd, selector, [&evaluations] { ++evaluations; }));
  return evaluations;
}

}  // namespace calconv::western

#endif  // CALCONV_WESTERN_H
