// The array kernel of calconv's Python and JavaScript packages: the four
// conversions over many elements, exact on every value of the library's
// types and equally fast on all of them. Header-only and internal, on the
// library's rules (western.h, islamic.h): every epoch, cycle length and
// month start here is computed from them, and every other form of a rule
// is checked against them by the compiler.
//
// The library's jday_to_date searches with date_to_jday's formula, so that
// the two agree by construction, at a cost that grows with the distance
// from year 0. Here the date of a day number is a closed form, the same
// date for every 32-bit day number (the whole-range tests walk them all).
#ifndef CALCONV_KERNEL_H
#define CALCONV_KERNEL_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "integer.h"
#include "islamic.h"
#include "western.h"

namespace calconv::kernel {

using western::rule;

struct date {
  std::int16_t day, month;
  std::int32_t year;
};

// ---- The Gregorian or Julian date of a day number ---------------------------
//
// Days are counted from 1 March, so that the leap day ends its year, in
// cycles of western::years_per_cycle years, which all have the same number
// of days. A span of T = 4 L + e days (e = 0 or 1) split into four parts of
// L days, the last one taking the e day more, has day d (0 to T - 1) in
// part floor((4 d + 3) / T), as day floor(((4 d + 3) mod T) / 4) of it:
// part k (0 to 3) starts at day k L, where 4 d + 3 = k T + 3 - k e is at
// least k T, and ends where 4 d + 3 is still below (k + 1) T.
// A cycle is four such centuries (146097 = 4 * 36524 + 1 days Gregorian,
// the last century holding the leap day of its 400th year; 146100 = 4 *
// 36525 Julian); a century, 4-year groups of 1461 = 4 * 365 + 1 days (the
// Gregorian centuries but the last lacking the leap day of the last group,
// whose days the formula still counts right); and a group, four years.

template <rule r>
struct western_cycle {
  static constexpr std::int64_t march_1(std::int64_t year) noexcept {
    return western::day_number<std::int64_t>(1, 3, year, r);
  }
  static constexpr std::uint32_t days =
      static_cast<std::uint32_t>(march_1(western::years_per_cycle) - march_1(0));
  static constexpr std::uint32_t group_days =
      static_cast<std::uint32_t>(western::day_number<std::int64_t>(1, 3, 4, rule::julian) -
                                 western::day_number<std::int64_t>(1, 3, 0, rule::julian));
  // The count starts on 1 March of the last year of whole cycles whose
  // 1 March is not after jday_min, `offset` days before jday_min: found
  // upward from a year of whole cycles below the year of jday_min (the
  // estimate divides by 365, less than any mean year).
  static constexpr std::int32_t first_year = [] {
    const std::int64_t below =
        (std::int64_t{jday_min} - western::gregorian_jan1_year0) / western::days_per_common_year;
    std::int64_t year =
        integer::floor_divide(below, std::int64_t{western::years_per_cycle}).quotient *
        western::years_per_cycle;
    while (march_1(year + western::years_per_cycle) <= jday_min) {
      year += western::years_per_cycle;
    }
    return static_cast<std::int32_t>(year);
  }();
  static constexpr std::uint32_t offset =
      static_cast<std::uint32_t>(jday_min - march_1(first_year));
  static_assert(days % 4 <= 1 && group_days % 4 == 1 && offset < days);
};

// The year of its 4-year group, and the day of that year, of day d of a
// century, from n = 4 d + 3: floor(n / 1461) and floor((n mod 1461) / 4),
// both through one product with ceil(2^32 / 1461), whose high half is the
// first and whose low half, divided by 4 times it, the second, for every d
// of a century (checked below).
inline constexpr std::uint64_t group_multiplier =
    ((std::uint64_t{1} << 32) + western_cycle<rule::julian>::group_days - 1) /
    western_cycle<rule::julian>::group_days;

struct year_and_day {
  std::uint32_t year, day;
};

constexpr year_and_day year_of_group(std::uint32_t n) noexcept {
  const std::uint64_t p = group_multiplier * n;
  return {static_cast<std::uint32_t>(p >> 32),
          static_cast<std::uint32_t>(p) / static_cast<std::uint32_t>(4 * group_multiplier)};
}

constexpr bool year_of_group_is_the_division() noexcept {
  constexpr std::uint32_t group = western_cycle<rule::julian>::group_days;
  for (std::uint32_t d = 0; d < western_cycle<rule::julian>::days / 4; ++d) {
    const std::uint32_t n = 4 * d + 3;
    const year_and_day y = year_of_group(n);
    if (y.year != n / group || y.day != n % group / 4) {
      return false;
    }
  }
  return true;
}
static_assert(year_of_group_is_the_division());

// The month and day of each day of a year from 1 March (0 to 365), from
// month_start: months 3 to 14, 13 and 14 being January and February of the
// next year, whose leap day ends the year.
struct month_and_day {
  std::uint8_t month, day;
};
struct march_days_table {
  month_and_day of[western::days_per_common_year + 1];
};

constexpr march_days_table make_march_days() noexcept {
  march_days_table t{};
  std::size_t d = 0;
  for (std::uint8_t m = 3; m <= 14; ++m) {
    const int month = m > 12 ? m - 12 : m;
    const int length =
        western::month_start[month] - western::month_start[month - 1] + (m == 14 ? 1 : 0);
    for (int day = 1; day <= length; ++day) {
      t.of[d++] = {m, static_cast<std::uint8_t>(day)};
    }
  }
  return t;
}
inline constexpr march_days_table march_days = make_march_days();
static_assert(march_days.of[western::days_per_common_year].month == 14 &&
              march_days.of[western::days_per_common_year].day == 29);

// For every 32-bit day number (the tests walk them all); no step wraps.
template <rule r>
constexpr date western_date(jday jd) noexcept {
  using cycle = western_cycle<r>;
  // jd - jday_min, 0 to 2^32 - 1, as whole cycles and a day of a cycle,
  // moved by the offset with a carry, since their sum may pass 2^32.
  const std::uint32_t since_min =
      static_cast<std::uint32_t>(jd) - static_cast<std::uint32_t>(jday_min);
  std::uint32_t cycles = since_min / cycle::days;
  std::uint32_t d = since_min % cycle::days + cycle::offset;
  const std::uint32_t carry = d >= cycle::days ? 1 : 0;
  cycles += carry;
  d -= carry * cycle::days;
  const std::uint32_t n = 4 * d + 3;
  const std::uint32_t century = n / cycle::days;
  const year_and_day y = year_of_group(n % cycle::days / 4 * 4 + 3);
  const month_and_day md = march_days.of[y.day];
  const std::uint32_t january = md.month > 12 ? 1 : 0;
  const std::uint32_t years = cycles * western::years_per_cycle +
                              century * (western::years_per_cycle / 4) + y.year + january;
  return {static_cast<std::int16_t>(md.day), static_cast<std::int16_t>(md.month - 12 * january),
          cycle::first_year + static_cast<std::int32_t>(years)};
}

// ---- The Islamic date of a day number ---------------------------------------

// The library's own, which is a closed form already.
constexpr date islamic_date(jday jd) noexcept {
  const islamic::date d = islamic::to_date(jd);
  return {d.day, d.month, d.year};
}

// The dates of n day numbers, in the calendar that julian(i) names (one of
// the calendar types below), or in the Islamic calendar.
template <class Julian>
void western_dates(const std::int32_t* jd, Julian julian, std::int16_t* day, std::int16_t* month,
                   std::int32_t* year, std::size_t n) noexcept {
  for (std::size_t i = 0; i < n; ++i) {
    const date d = julian(i) == rule::gregorian ? western_date<rule::gregorian>(jd[i])
                                                : western_date<rule::julian>(jd[i]);
    day[i] = d.day;
    month[i] = d.month;
    year[i] = d.year;
  }
}

inline void islamic_dates(const std::int32_t* jd, std::int16_t* day, std::int16_t* month,
                          std::int32_t* year, std::size_t n) noexcept {
  for (std::size_t i = 0; i < n; ++i) {
    const date d = islamic_date(jd[i]);
    day[i] = d.day;
    month[i] = d.month;
    year[i] = d.year;
  }
}

// ---- Day numbers of dates ---------------------------------------------------

using integer::fits;
using western::rule_of;

// The day number of any date of the library's types, in 64 bits, where
// neither the carry of the month into the year nor the formula wraps: the
// 32-bit years moved by the carry of a 16-bit month give day numbers within
// 2^40. Where it fits in 32 bits date_to_jday gives it; elsewhere
// date_to_jday wraps.
constexpr std::int64_t western_exact_day_number(std::int16_t day, std::int16_t month,
                                                std::int32_t year, rule r) noexcept {
  const auto carried = integer::floor_divide(month - 1, int{western::months_per_year});
  return western::day_number<std::int64_t>(day, static_cast<std::int16_t>(carried.remainder + 1),
                                           std::int64_t{year} + carried.quotient, r);
}

constexpr std::int64_t islamic_exact_day_number(std::int16_t day, std::int16_t month,
                                                std::int32_t year) noexcept {
  return islamic::exact_day_number(day, month, year);
}

// The band: the years in which every date of the library's types has a
// 32-bit day number, whatever its day and month. A 16-bit month carries at
// most 2731 years (floor((-32768 - 1) / 12) = -2731) and a 16-bit day moves
// at most 32768 days, under 90 years: the band's years lie that far inside
// the Julian calendar's 32-bit years, the narrower of the two calendars'.
inline constexpr std::int32_t most_carried_years = 2731;
inline constexpr std::int32_t most_day_years = 90;
inline constexpr std::int32_t band_year_min = julian_year_min + most_carried_years + most_day_years;
inline constexpr std::int32_t band_year_max = julian_year_max - most_carried_years - most_day_years;

constexpr bool in_band(std::int32_t year) noexcept {
  return year >= band_year_min && year <= band_year_max;
}

static_assert(western_exact_day_number(-32768, -32768, band_year_min, rule::julian) >= jday_min &&
              western_exact_day_number(32767, 32767, band_year_max, rule::julian) <= jday_max &&
              western_exact_day_number(-32768, -32768, band_year_min, rule::gregorian) >=
                  jday_min &&
              western_exact_day_number(32767, 32767, band_year_max, rule::gregorian) <= jday_max);

// The day-number formula again, for the years of the band, in unsigned
// 32-bit arithmetic and without a branch, which compilers vectorize. The
// year is counted from March, so that the leap day ends it, and moved by
// whole cycles, `band_shift` years, so that every year that a carried month
// reaches is positive and each division floors; the days before each month
// of that year are (979 * months since March + 18) / 32 (checked against
// month_start below). Products and sums wrap modulo 2^32, which the 32-bit
// day number then undoes; the divisions see the true year.
inline constexpr std::uint32_t band_shift = [] {
  const auto lowest = static_cast<std::uint32_t>(most_carried_years - band_year_min);  // negated
  constexpr auto cycle = static_cast<std::uint32_t>(western::years_per_cycle);
  return (lowest + cycle - 1) / cycle * cycle;
}();

// The days from 1 March of year 0 to 1 March of year y, for y from 0: the
// years before it and the leap days of their Februaries.
constexpr std::uint32_t march_year_days(std::uint32_t march_year, rule r) noexcept {
  std::uint32_t d = western::days_per_common_year * march_year + march_year / 4;
  if (r == rule::gregorian) {
    const std::uint32_t centuries = march_year / 100;
    d = d - centuries + centuries / 4;
  }
  return d;
}

// The days from 1 March to day 1 of the month m months later, m 0 to 11.
constexpr std::uint32_t days_before_march_month(std::uint32_t months_since_march) noexcept {
  return (979 * months_since_march + 18) / 32;
}

constexpr bool band_formula_is_the_rule() noexcept {
  for (const rule r : {rule::gregorian, rule::julian}) {
    for (std::uint32_t y = 0; y <= 2 * western::years_per_cycle; ++y) {
      const std::int64_t days = western::day_number<std::int64_t>(1, 3, y, r) -
                                western::day_number<std::int64_t>(1, 3, 0, r);
      if (march_year_days(y, r) != days) {
        return false;
      }
    }
  }
  for (std::uint32_t m = 0; m < 12; ++m) {
    const std::uint32_t year_on = m >= 10 ? western::days_per_common_year : 0;
    if (days_before_march_month(m) !=
        static_cast<std::uint32_t>(western::month_start[(m + 2) % 12] - western::month_start[2]) +
            year_on) {
      return false;
    }
  }
  return true;
}
static_assert(band_formula_is_the_rule());

constexpr jday banded_day_number(std::int16_t day, std::int16_t month, std::int32_t year,
                                 rule r) noexcept {
  // Months since March of year -most_carried_years, 1 to 65536.
  const auto months = static_cast<std::uint32_t>(month + (12 * most_carried_years - 3));
  const std::uint32_t march_year =
      static_cast<std::uint32_t>(year) + months / 12 + (band_shift - most_carried_years);
  // 0 March of year 0 is day 0 of month 0 of march year band_shift.
  const std::uint32_t march_0 = static_cast<std::uint32_t>(western_exact_day_number(0, 3, 0, r)) -
                                march_year_days(band_shift, r);
  return static_cast<jday>(march_year_days(march_year, r) + days_before_march_month(months % 12) +
                           static_cast<std::uint32_t>(day) + march_0);
}

// The day numbers of n dates (day[i], month[i], year[i], in the calendar
// that julian(i) names), written to jd[i] as date_to_jday gives them.
// Returns the index of the first date whose day number lies outside 32
// bits (and so wraps), or n. A block whose years all lie in the band takes
// the band's formula, which the compiler vectorizes; any other is taken
// element by element.
template <class Julian>
std::size_t western_day_numbers(const std::int16_t* day, const std::int16_t* month,
                                const std::int32_t* year, Julian julian, std::int32_t* jd,
                                std::size_t n) noexcept {
  constexpr std::size_t block = 256;
  std::size_t beyond = n;
  for (std::size_t first = 0; first < n; first += block) {
    const std::size_t size = n - first < block ? n - first : block;
    int outside = 0;
    for (std::size_t k = first; k < first + size; ++k) {
      outside |= in_band(year[k]) ? 0 : 1;
    }
    if (outside == 0) {
      for (std::size_t k = first; k < first + size; ++k) {
        jd[k] = banded_day_number(day[k], month[k], year[k], julian(k));
      }
      continue;
    }
    for (std::size_t k = first; k < first + size; ++k) {
      const rule r = julian(k);
      jd[k] = western::to_jday(day[k], month[k], year[k], r);
      if (beyond == n && !fits<jday>(western_exact_day_number(day[k], month[k], year[k], r))) {
        beyond = k;
      }
    }
  }
  return beyond;
}

// The same for Islamic dates.
inline std::size_t islamic_day_numbers(const std::int16_t* day, const std::int16_t* month,
                                       const std::int32_t* year, std::int32_t* jd,
                                       std::size_t n) noexcept {
  std::size_t beyond = n;
  for (std::size_t k = 0; k < n; ++k) {
    const std::int64_t e = islamic_exact_day_number(day[k], month[k], year[k]);
    jd[k] = static_cast<jday>(static_cast<std::uint32_t>(e));
    if (beyond == n && !fits<jday>(e)) {
      beyond = k;
    }
  }
  return beyond;
}

// The calendar of every element, for western_day_numbers.
template <rule r>
struct one_calendar {
  constexpr rule operator()(std::size_t) const noexcept { return r; }
};

// The calendar of element i of an array of julian values.
struct calendar_column {
  const std::int16_t* julian;
  constexpr rule operator()(std::size_t i) const noexcept { return rule_of(julian[i]); }
};

}  // namespace calconv::kernel

#endif  // CALCONV_KERNEL_H
