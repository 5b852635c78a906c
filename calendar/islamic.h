// The rules of the arithmetic Islamic calendar: a 30-year cycle of 10631
// days, with years of 354 days and 11 leap years of 355, and months that
// alternate between 30 and 29 days. Internal, never installed: islamic.cpp
// builds the library's two functions on it, and the tests evaluate it at
// compile time, where a signed overflow stops the build.
//
// Whole cycles are counted with floored division, so that the years before
// year 0 are the proleptic years of the same cycle: year -1 is position 29
// of cycle -1, a leap year, and every day number has a real date.
#ifndef CALCONV_ISLAMIC_H
#define CALCONV_ISLAMIC_H

#include <cstdint>

#include "calconv/calendar.h"
#include "integer.h"

namespace calconv::islamic {

// The functions are static: each file that includes this has its own copy,
// which the compiler inlines whole into the library's functions, as it did
// when they were islamic.cpp's own (clang calls a shared copy of
// position_of_day once per conversion).

// Day number of 1 Muharram of year 0: 27 July 621 of the Julian calendar.
inline constexpr jday epoch = 1948086;

inline constexpr std::int32_t years_per_cycle = 30;
inline constexpr std::int32_t days_per_cycle = 10631;  // 30 * 354 + 11 leap days
inline constexpr std::int32_t days_per_common_year = 354;
inline constexpr std::int16_t months_per_year = 12;
inline constexpr std::int32_t days_per_month_pair = 59;  // an odd month and the next
inline constexpr std::int32_t days_per_odd_month = 30;

// Entry k, less 'a', counts the leap years at positions 0 to k - 1 of a
// cycle: the leap years are the positions 2, 5, 7, 10, 13, 16, 18, 21, 24,
// 26 and 29, and entry 30 ("l", 11) closes the cycle.
inline constexpr const char* leaps = "aaabbbccdddeeefffgghhhiiijjkkkl";

// Days from the start of a cycle to the start of the year at `position`,
// 0 to 30 (30 being the start of the next cycle). The letter is read as a
// signed 8-bit character.
static constexpr std::int32_t year_start_in_cycle(std::int32_t position) noexcept {
  const auto letter = static_cast<signed char>(leaps[position]);
  return position * days_per_common_year + (letter - 'a');
}

static_assert(year_start_in_cycle(30) == days_per_cycle);

// The starts of the years 1 to 29 of a cycle as 16-bit values, padded to 32
// entries with starts that no day of a cycle reaches. Aligned for the vector
// loads of position_of_day, as the compiler aligns a table of one file only.
struct alignas(16) year_starts_table {
  std::int16_t start[32];
};
static constexpr year_starts_table make_year_starts() noexcept {
  year_starts_table t{};
  for (std::int32_t k = 0; k < 32; ++k) {
    const bool in_cycle = k >= 1 && k < years_per_cycle;
    t.start[k] = static_cast<std::int16_t>(in_cycle ? year_start_in_cycle(k) : days_per_cycle);
  }
  return t;
}
inline constexpr year_starts_table year_starts = make_year_starts();

// The search for the year of day r (0 to 10630) of a cycle. The year starts
// increase with the position, so the first position whose successor starts
// after day r is the number of positions 1 to 29 that start on or before r.
// The count runs over all entries, with no early exit for the processor to
// mispredict, and compiles to a few 16-bit vector compares.
static constexpr std::int32_t position_of_day(std::int32_t r) noexcept {
  const auto day = static_cast<std::int16_t>(r);
  std::int16_t position = 0;
  for (const std::int16_t start : year_starts.start) {
    position = static_cast<std::int16_t>(position + (start <= day ? 1 : 0));
  }
  return position;
}

static_assert(position_of_day(0) == 0 && position_of_day(353) == 0 && position_of_day(354) == 1);
static_assert(position_of_day(days_per_cycle - 1) == 29);

// The day number of any date of the interface's types, in 64 bits, where
// nothing wraps: the cycle of a 32-bit year is within 2^27, and the offset
// of a 16-bit day and month within 2^21.
static constexpr std::int64_t exact_day_number(std::int16_t day, std::int16_t month,
                                               std::int32_t year) noexcept {
  const auto [cycle, position] = integer::floor_divide(year, years_per_cycle);
  // Month index m counts (m mod 2) * 30 + trunc(m / 2) * 59 days.
  const std::int32_t m = month - 1;
  const std::int32_t offset =
      (m & 1) * days_per_odd_month + (m / 2) * days_per_month_pair + day - 1;
  return std::int64_t{cycle} * days_per_cycle + year_start_in_cycle(position) + offset + epoch;
}

// A leap year has one more leap year before its successor in the cycle.
static constexpr bool is_leap_year(std::int32_t year) noexcept {
  const std::int32_t position = integer::floor_divide(year, years_per_cycle).remainder;
  return leaps[position + 1] != leaps[position];
}

// The length of month 1 to 12: 30 days for odd months, 29 for even ones,
// and the leap day at the end of month 12.
static constexpr std::int16_t days_in_month(std::int16_t month, std::int32_t year) noexcept {
  const std::int32_t odd_or_even =
      month % 2 == 1 ? days_per_odd_month : days_per_month_pair - days_per_odd_month;
  const bool leap_day = month == months_per_year && is_leap_year(year);
  return static_cast<std::int16_t>(odd_or_even + (leap_day ? 1 : 0));
}

static constexpr bool is_valid_date(std::int16_t day, std::int16_t month,
                                    std::int32_t year) noexcept {
  return month >= 1 && month <= months_per_year && day >= 1 && day <= days_in_month(month, year) &&
         integer::fits<std::int32_t>(exact_day_number(day, month, year));
}

// Beyond the 32-bit day numbers the day number wraps modulo 2^32: the
// conversion to unsigned reduces it, and the one back to signed is
// modular too (C++20).
static constexpr jday to_jday(std::int16_t day, std::int16_t month, std::int32_t year) noexcept {
  return static_cast<jday>(static_cast<std::uint32_t>(exact_day_number(day, month, year)));
}

struct date {
  std::int16_t day, month;
  std::int32_t year;
};

static constexpr date to_date(jday jd) noexcept {
  // Days since the epoch, in 64 bits so that the lowest day numbers do not
  // wrap; the cycle then fits in 32 bits (-202186 to 201818).
  const std::int64_t since_epoch = std::int64_t{jd} - epoch;
  const auto [cycle, day_of_cycle] =
      integer::floor_divide(since_epoch, std::int64_t{days_per_cycle});
  // r is 0 to 10630, and the start of position 30 is 10631.
  auto r = static_cast<std::int32_t>(day_of_cycle);
  const std::int32_t position = position_of_day(r);
  r -= year_start_in_cycle(position);  // 0 to 353, or 354 in a leap year
  // Month index of the pair; the leap day, 30 Zu'lhijah, would start a 7th
  // pair and belongs to the 6th. Then the second month of the pair, when r
  // is past the first: written as sums, not branches, since which month of
  // the pair a day falls in is a coin toss for the processor.
  std::int32_t index = (r / days_per_month_pair) * 2;
  index -= index == 12 ? 2 : 0;
  r -= index / 2 * days_per_month_pair;
  const std::int32_t second_month = r >= days_per_odd_month ? 1 : 0;
  r -= second_month * days_per_odd_month;
  index += second_month;
  return {static_cast<std::int16_t>(r + 1), static_cast<std::int16_t>(index + 1),
          static_cast<std::int32_t>(cycle * years_per_cycle + position)};
}

}  // namespace calconv::islamic

#endif  // CALCONV_ISLAMIC_H
