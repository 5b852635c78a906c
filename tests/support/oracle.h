// An independent test oracle: dates found by walking day by day through
// months of known lengths, with no day-number formula at all.
#ifndef CALCONV_TESTS_ORACLE_H
#define CALCONV_TESTS_ORACLE_H

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ostream>

namespace oracle {

enum class kind : std::uint8_t { gregorian, julian, islamic };

struct date {
  int day;
  int month;
  std::int64_t year;
  friend bool operator==(const date&, const date&) = default;
  friend std::ostream& operator<<(std::ostream& os, const date& d) {
    return os << d.day << ' ' << d.month << ' ' << d.year;
  }
};

// Remainder in 0 to n - 1, also for negative years.
constexpr std::int64_t mod(std::int64_t a, std::int64_t n) { return ((a % n) + n) % n; }

// Years are counted with a year 0, and `mod` keeps the rules working below it: Gregorian 1900
// leaves 300 by 400 and is common, Islamic -1 falls on place 29 of the cycle and is leap.
constexpr bool is_leap(std::int64_t year, kind k) {
  switch (k) {
    case kind::gregorian:
      return mod(year, 4) == 0 && (mod(year, 100) != 0 || mod(year, 400) == 0);
    case kind::julian:
      return mod(year, 4) == 0;
    case kind::islamic: {
      constexpr int leap_years_of_the_cycle[] = {2, 5, 7, 10, 13, 16, 18, 21, 24, 26, 29};
      return std::find(std::begin(leap_years_of_the_cycle), std::end(leap_years_of_the_cycle),
                       mod(year, 30)) != std::end(leap_years_of_the_cycle);
    }
  }
  return false;
}

// The month must be 1 to 12, since it indexes `lengths` unchecked for the two Western calendars.
// Islamic months alternate 30 and 29 days, and a leap year lengthens month 12 alone.
constexpr int month_length(std::int64_t year, int month, kind k) {
  if (k == kind::islamic) {
    if (month == 12 && is_leap(year, k)) {
      return 30;
    }
    return month % 2 == 1 ? 30 : 29;
  }
  constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && is_leap(year, k)) {
    return 29;
  }
  return lengths[month - 1];
}

constexpr bool is_valid(const date& d, kind k) {
  // The month is tested first so that `month_length` never gets one outside its table.
  return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= month_length(d.year, d.month, k);
}

// Expects a valid date. 31 12 -1 is followed by 1 1 0, so year 0 is not skipped.
constexpr date next_day(date d, kind k) {
  if (d.day < month_length(d.year, d.month, k)) {
    return {d.day + 1, d.month, d.year};
  }
  if (d.month < 12) {
    return {1, d.month + 1, d.year};
  }
  return {1, 1, d.year + 1};
}

}  // namespace oracle

#endif  // CALCONV_TESTS_ORACLE_H
