// The weekday, the leap years, the month lengths, the valid dates and
// Easter: against known days, the test oracle's month lengths, the
// conversions, and the cycles of the week and of the computus, up to the
// 32-bit ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "calconv/calendar.h"
#include "conversions.h"
#include "oracle.h"
#include "western.h"

namespace {

using calconv::jday;
using calconv::jday_max;
using calconv::jday_min;

constexpr std::int16_t gregorian = 0;
constexpr std::int16_t julian = 1;
constexpr std::int32_t int32_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();

oracle::kind kind_of(std::int16_t selector) {
  return selector == gregorian ? oracle::kind::gregorian : oracle::kind::julian;
}

// Spans of years: around year 0 and every 32-bit end of the calendars'
// years and of the year's type.
struct span {
  std::int32_t first, last;
};

std::vector<span> year_spans(std::int32_t year_min, std::int32_t year_max) {
  return {{-2100, 2100},
          {year_min - 3, year_min + 3},
          {year_max - 3, year_max + 3},
          {int32_min, int32_min + 3},
          {int32_max - 3, int32_max}};
}

TEST(Weekday, KnownDaysAndThe32BitEnds) {
  struct day {
    jday jd;
    std::int16_t weekday;
  };
  const day cases[] = {
      {0, 1},         // 1 January -4712 (Julian), a Monday
      {-1, 7},        // the Sunday before
      {-7, 1},        // and the Monday before that
      {-6, 2},        // a Tuesday
      {2299160, 4},   // 4 October 1582 (Julian), a Thursday,
      {2299161, 5},   // and the next day, 15 October 1582 (Gregorian), a Friday
      {2451545, 6},   // 1 January 2000, a Saturday
      {2425944, 4},   // 28 November 1929, a Thursday
      {jday_min, 6},  // -2^31 = -306783379 weeks and 5 days
      {jday_min + 1, 7},
      {jday_max, 2},  // 2^31 - 1 = 306783378 weeks and 1 day
  };
  for (const auto& c : cases) {
    EXPECT_EQ(calconv::weekday(c.jd), c.weekday) << c.jd;
  }
}

TEST(Weekday, StepsThroughTheWeekAcrossDayNumberZeroAndThe32BitEnds) {
  const std::int64_t spans[][2] = {
      {-30000, 30000}, {jday_min, jday_min + 30}, {jday_max - 30, jday_max}};
  for (const auto& s : spans) {
    for (std::int64_t n = s[0]; n < s[1]; ++n) {
      const auto today = calconv::weekday(static_cast<jday>(n));
      ASSERT_EQ(calconv::weekday(static_cast<jday>(n + 1)), today % 7 + 1) << n;
    }
  }
}

TEST(LeapYears, KnownYears) {
  struct year {
    std::int32_t year;
    bool gregorian, julian;
  };
  const year cases[] = {
      {2000, true, true}, {1900, false, true},  {2024, true, true},      {2023, false, false},
      {0, true, true},    {-1, false, false},   {-4, true, true},        {-100, false, true},
      {-400, true, true}, {1582, false, false}, {int32_min, true, true}, {int32_max, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(calconv::is_leap_year(c.year, gregorian), c.gregorian) << c.year;
    EXPECT_EQ(calconv::is_leap_year(c.year, julian), c.julian) << c.year;
    EXPECT_EQ(calconv::is_leap_year(c.year, -1), c.julian) << c.year;
  }
  // The 11 leap years of the Islamic cycle, which runs on before year 0.
  const std::int32_t islamic_leap[] = {2, 5, 7, 10, 13, 16, 18, 21, 24, 26, 29, -1, 1445, 1447};
  const std::int32_t islamic_common[] = {0, 1, 3, 30, -2, -30, 1446, 1448};
  for (const auto y : islamic_leap) {
    EXPECT_TRUE(calconv::islamic_is_leap_year(y)) << y;
  }
  for (const auto y : islamic_common) {
    EXPECT_FALSE(calconv::islamic_is_leap_year(y)) << y;
  }
}

// A month's length is the oracle's, and the days between its first day and
// the next month's, as the conversions count them; a year is a leap year
// when February (or Zu'lhijah) has its leap day. Differences of day numbers
// are taken modulo 2^32, where the years at the ends wrap.
std::int32_t days_between(jday from, jday to) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(to) -
                                   static_cast<std::uint32_t>(from));
}

TEST(DaysInMonth, AreTheOraclesAndTheDaysBetweenMonths) {
  for (const std::int16_t selector : {gregorian, julian}) {
    // Below -2147483249 (Gregorian) the conversion is the formula's own
    // value; the oracle still holds there.
    for (const auto& s : year_spans(calconv::gregorian_year_min, calconv::gregorian_year_max)) {
      for (std::int64_t y = s.first; y <= s.last; ++y) {
        const auto year = static_cast<std::int32_t>(y);
        for (std::int16_t m = 1; m <= 12; ++m) {
          const auto length = calconv::days_in_month(m, year, selector);
          ASSERT_EQ(length, oracle::month_length(year, m, kind_of(selector))) << m << ' ' << year;
          if (year >= -2147483249) {
            ASSERT_EQ(length,
                      days_between(calconv::date_to_jday(1, m, year, selector),
                                   calconv::date_to_jday(1, static_cast<std::int16_t>(m + 1), year,
                                                         selector)))
                << m << ' ' << year;
          }
        }
        ASSERT_EQ(calconv::is_leap_year(year, selector),
                  calconv::days_in_month(2, year, selector) == 29)
            << year;
      }
    }
  }
  for (const auto& s : year_spans(calconv::islamic_year_min, calconv::islamic_year_max)) {
    for (std::int64_t y = s.first; y <= s.last; ++y) {
      const auto year = static_cast<std::int32_t>(y);
      for (std::int16_t m = 1; m <= 12; ++m) {
        const auto length = calconv::islamic_days_in_month(m, year);
        ASSERT_EQ(length, oracle::month_length(year, m, oracle::kind::islamic)) << m << ' ' << year;
        const jday next = m < 12
                              ? calconv::islamic_to_jday(1, static_cast<std::int16_t>(m + 1), year)
                              : calconv::islamic_to_jday(1, 1, static_cast<std::int32_t>(y + 1));
        if (y < int32_max || m < 12) {
          ASSERT_EQ(length, days_between(calconv::islamic_to_jday(1, m, year), next))
              << m << ' ' << year;
        }
      }
      ASSERT_EQ(calconv::islamic_is_leap_year(year), calconv::islamic_days_in_month(12, year) == 30)
          << year;
    }
  }
}

TEST(DaysInMonth, KnownMonthsAndNoOthers) {
  EXPECT_EQ(calconv::days_in_month(2, 1900, gregorian), 28);
  EXPECT_EQ(calconv::days_in_month(2, 1900, julian), 29);
  EXPECT_EQ(calconv::days_in_month(2, 2000, gregorian), 29);
  EXPECT_EQ(calconv::islamic_days_in_month(9, 1446), 30);  // Ramadan 1446
  EXPECT_EQ(calconv::islamic_days_in_month(12, 1446), 29);
  EXPECT_EQ(calconv::islamic_days_in_month(12, 1445), 30);
  const std::int16_t no_months[] = {0, 13, -1, 14, -32768, 32767};
  for (const std::int16_t month : no_months) {
    EXPECT_EQ(calconv::days_in_month(month, 2000, gregorian), 0) << month;
    EXPECT_EQ(calconv::days_in_month(month, 2000, julian), 0) << month;
    EXPECT_EQ(calconv::islamic_days_in_month(month, 1446), 0) << month;
  }
}

struct dated {
  std::int16_t day, month;
  std::int32_t year;
  bool gregorian, julian;
};

TEST(IsValidDate, KnownDatesAndThe32BitEnds) {
  const dated cases[] = {
      {29, 2, 1900, false, true},      {29, 2, 2000, true, true},
      {28, 2, 1900, true, true},       {0, 1, 2000, false, false},
      {-1, 1, 2000, false, false},     {32, 1, 2000, false, false},
      {31, 4, 2000, false, false},     {1, 0, 2000, false, false},
      {1, 13, 2000, false, false},     {1, -1, 2000, false, false},
      {31, 12, -1, true, true},        {29, 2, 0, true, true},
      {3, 6, 5874898, true, false},     // jday_max in the Gregorian calendar,
      {4, 6, 5874898, false, false},    // the day after it,
      {15, 5, -5884323, true, false},   // jday_min,
      {14, 5, -5884323, false, false},  // the day before it,
      {17, 10, 5874777, true, true},    // and the Julian ones, Gregorian days of
      {18, 10, 5874777, true, false},   // the years within the range
      {16, 3, -5884202, true, true},   {15, 3, -5884202, true, false},
      {1, 1, int32_max, false, false}, {1, 1, int32_min, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(calconv::is_valid_date(c.day, c.month, c.year, gregorian), c.gregorian)
        << c.day << ' ' << c.month << ' ' << c.year;
    EXPECT_EQ(calconv::is_valid_date(c.day, c.month, c.year, julian), c.julian)
        << c.day << ' ' << c.month << ' ' << c.year;
  }
  struct islamic_dated {
    std::int16_t day, month;
    std::int32_t year;
    bool valid;
  };
  const islamic_dated islamic_cases[] = {
      {30, 12, 1445, true},    {30, 12, 1446, false},    {30, 9, 1446, true},
      {30, 2, 1446, false},    {0, 1, 1446, false},      {1, 13, 1446, false},
      {15, 7, -6065559, true}, {14, 7, -6065559, false}, {18, 9, 6054563, true},
      {19, 9, 6054563, false}, {1, 1, int32_max, false}, {1, 1, 0, true},
  };
  for (const auto& c : islamic_cases) {
    EXPECT_EQ(calconv::is_valid_islamic_date(c.day, c.month, c.year), c.valid)
        << c.day << ' ' << c.month << ' ' << c.year;
  }
}

// A date exists when it converts to a day number and back to itself, and
// the day number is its exact one: checked for the days -1 to 32 of the
// months -1 to 14 of years around year 0 and at the 32-bit ends.
TEST(IsValidDate, IsTheDateThatConvertsBackToItself) {
  const auto western_exact = [](std::int16_t d, std::int16_t m, std::int32_t y, std::int16_t s) {
    return calconv::western::day_number<std::int64_t>(d, m, y, calconv::western::rule_of(s));
  };
  struct calendar {
    std::int16_t selector;
    std::int32_t year_min, year_max;
  };
  const calendar calendars[] = {
      {gregorian, calconv::gregorian_year_min, calconv::gregorian_year_max},
      {julian, calconv::julian_year_min, calconv::julian_year_max},
  };
  for (const auto& c : calendars) {
    const std::int32_t ends[][2] = {
        {-3, 3}, {c.year_min - 1, c.year_min}, {c.year_max, c.year_max + 1}};
    for (const auto& e : ends) {
      for (std::int32_t y = e[0]; y <= e[1]; ++y) {
        for (std::int16_t m = -1; m <= 14; ++m) {
          for (std::int16_t d = -1; d <= 32; ++d) {
            const jday jd = calconv::date_to_jday(d, m, y, c.selector);
            const oracle::date back = conversions::western_date(jd, c.selector);
            const bool in_range = m >= 1 && m <= 12 && western_exact(d, m, y, c.selector) == jd;
            ASSERT_EQ(calconv::is_valid_date(d, m, y, c.selector),
                      in_range && back == (oracle::date{d, m, y}))
                << d << ' ' << m << ' ' << y << " selector " << c.selector;
          }
        }
      }
    }
  }
  const std::int32_t islamic_ends[][2] = {
      {-3, 3},
      {calconv::islamic_year_min - 1, calconv::islamic_year_min},
      {calconv::islamic_year_max, calconv::islamic_year_max + 1}};
  for (const auto& e : islamic_ends) {
    for (std::int32_t y = e[0]; y <= e[1]; ++y) {
      for (std::int16_t m = 1; m <= 12; ++m) {
        for (std::int16_t d = -1; d <= 32; ++d) {
          const jday jd = calconv::islamic_to_jday(d, m, y);
          const bool valid = conversions::islamic_date(jd) == (oracle::date{d, m, y});
          ASSERT_EQ(calconv::is_valid_islamic_date(d, m, y), valid) << d << ' ' << m << ' ' << y;
        }
      }
    }
  }
}

TEST(Easter, KnownDates) {
  struct easter_day {
    std::int32_t year;
    std::int16_t selector;
    std::int16_t day, month;
  };
  const easter_day cases[] = {
      {1818, gregorian, 22, 3},                            // the earliest date,
      {2285, gregorian, 22, 3}, {1886, gregorian, 25, 4},  // the latest,
      {1943, gregorian, 25, 4}, {2038, gregorian, 25, 4},
      {1583, gregorian, 10, 4},  // the first year of the Gregorian tables
      {2024, gregorian, 31, 3}, {2025, gregorian, 20, 4},
      {1066, julian, 16, 4},    {2024, julian, 22, 4},  // 5 May 2024 (Gregorian)
      {2025, julian, 7, 4},                             // 20 April 2025, as the Gregorian Easter
      {1, julian, 27, 3},
  };
  for (const auto& c : cases) {
    const jday jd = calconv::easter(c.year, c.selector);
    EXPECT_EQ(conversions::western_date(jd, c.selector), (oracle::date{c.day, c.month, c.year}))
        << c.year << " selector " << c.selector;
  }
  EXPECT_EQ(calconv::easter(2025, gregorian), calconv::easter(2025, julian));
  EXPECT_EQ(calconv::easter(1066, -7), calconv::easter(1066, julian));
}

// In every year of the range, Easter is a Sunday from 22 March to 25 April,
// and falls on the same date as in the year one cycle later: 5,700,000
// years for the Gregorian computus, 532 for the Julian.
TEST(Easter, IsASundayInItsSeasonAndRepeatsWithTheComputusCycleThroughTheRange) {
  struct computus {
    std::int16_t selector;
    std::int32_t cycle, first, last;
  };
  const computus cases[] = {
      {gregorian, 5700000, calconv::gregorian_year_min, calconv::gregorian_year_max},
      {julian, 532, calconv::julian_year_min, calconv::julian_year_max},
  };
  for (const auto& c : cases) {
    const auto day_of_march = [&c](std::int32_t year) {
      return calconv::easter(year, c.selector) - calconv::date_to_jday(0, 3, year, c.selector);
    };
    for (std::int32_t year = c.first; year <= c.last; ++year) {
      const jday easter = calconv::easter(year, c.selector);
      const jday march = easter - calconv::date_to_jday(0, 3, year, c.selector);
      ASSERT_TRUE(march >= 22 && march <= 56) << year << ": " << march;
      ASSERT_EQ(calconv::weekday(easter), 7) << year;
      if (year <= c.last - c.cycle) {
        ASSERT_EQ(march, day_of_march(year + c.cycle)) << year;
      }
    }
  }
}

// Beyond the range, the exact day number modulo 2^32: the date of the year
// a cycle away, where the conversion is exact modulo 2^32 too.
TEST(Easter, BeyondTheRangeIsTheExactDayNumberModulo2To32) {
  const std::int32_t years[] = {calconv::gregorian_year_max + 1, calconv::gregorian_year_min - 1,
                                int32_max, -2147483249};
  for (const std::int32_t year : years) {
    const std::int32_t inside = calconv::integer::floor_divide(year, 5700000).remainder;
    const oracle::date d = conversions::western_date(calconv::easter(inside, gregorian), gregorian);
    EXPECT_EQ(calconv::easter(year, gregorian),
              calconv::date_to_jday(static_cast<std::int16_t>(d.day),
                                    static_cast<std::int16_t>(d.month), year, gregorian))
        << year;
  }
}

}  // namespace
