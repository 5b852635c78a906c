#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "calendar/calendar.h"
#include "conversions.h"
#include "oracle.h"

namespace {

using calendar::date_to_jday;
using calendar::jday;
using oracle::date;

constexpr std::int16_t gregorian = 0;
constexpr std::int16_t julian = 1;
using calendar::jday_max;
using calendar::jday_min;

oracle::kind kind_of(std::int16_t selector) {
  return selector == 0 ? oracle::kind::gregorian : oracle::kind::julian;
}

constexpr auto to_date = conversions::western_date;
constexpr auto to_jday = conversions::western_jday;

struct dated_day {
  std::int16_t day, month;
  std::int32_t year;
  std::int16_t selector;
  jday jd;
};

TEST(DateToJday, KnownDaysAndOddInputs) {
  const dated_day cases[] = {
      {1, 1, 2000, gregorian, 2451545},
      {28, 11, 1929, gregorian, 2425944},
      {15, 10, 1582, gregorian, 2299161},  // the Gregorian reform
      {4, 10, 1582, julian, 2299160},      // the day before it
      {1, 1, 1, gregorian, 1721426},
      {1, 1, 1, julian, 1721424},
      {1, 1, 0, gregorian, 1721060},
      {31, 12, -1, gregorian, 1721059},
      {1, 1, -4712, julian, 0},
      // Any nonzero selector is the Julian calendar, negative ones too.
      {1, 1, -4712, 7, 0},
      {28, 11, 1929, -1, 2425957},
      {28, 11, 1929, -32768, 2425957},
      {29, 2, 1900, gregorian, 2415080},  // no such day: 1 March 1900
      {0, 3, 2000, gregorian, 2451604},   // day 0: 29 February 2000
      {0, 3, 2001, gregorian, 2451969},
      {-1, 1, 2000, gregorian, 2451543},  // 30 December 1999
      {40, 1, 2001, gregorian, 2451950},  // 9 February 2001
      {1, 13, 1999, gregorian, 2451545},  // month 13: January of 2000
      // Month 13 of the last 32-bit year is January of a year that does not
      // wrap; a carried month wraps the year to -2^31 first, and lands on
      // the day before.
      {1, 13, std::numeric_limits<std::int32_t>::max(), gregorian, -1624997803},
      {1, 25, std::numeric_limits<std::int32_t>::max() - 1, gregorian, -1624997804},
      {1, -11, std::numeric_limits<std::int32_t>::min() + 1, gregorian, -1624997804},
      {32767, 12, 2000, gregorian, 2484646},  // day and month summed unwrapped
      {-32768, 1, 2000, gregorian, 2451545 - 32769},
      // The ends of the 32-bit range, where 365 * year alone wraps.
      {31, 12, 5874897, gregorian, 2147483493},
      {1, 1, -5884322, gregorian, -2147483417},
      // Beyond them the day number wraps: 2193176060 - 2^32.
      {1, 1, 6000000, gregorian, -2101791236},
      // Years that make year - 3, 99 - year and year - 399 wrap as well.
      {28, 11, std::numeric_limits<std::int32_t>::min(), gregorian, -1624997472},
      {28, 11, std::numeric_limits<std::int32_t>::min(), julian, -1608891347},
      {1, 1, std::numeric_limits<std::int32_t>::max(), gregorian, -1624998168},
      {1, 1, std::numeric_limits<std::int32_t>::max(), julian, -1608892043},
      // Months outside 1 to 13 carry into the year.
      {1, 0, 2001, gregorian, 2451880},       // December 2000
      {1, 14, 2000, gregorian, 2451942},      // February 2001
      {1, -10, 2001, gregorian, 2451576},     // February 2000
      {1, -32768, 2000, gregorian, 1454159},  // April of year -731
      {1, 32767, 2000, gregorian, 3448838},   // July of year 4730
  };
  for (const auto& c : cases) {
    EXPECT_EQ(date_to_jday(c.day, c.month, c.year, c.selector), c.jd)
        << c.day << ' ' << c.month << ' ' << c.year << " selector " << c.selector;
  }
}

TEST(DateToJday, LeapYearRules) {
  struct february {
    std::int32_t year;
    std::int16_t selector;
    int days;
  };
  const february cases[] = {
      {1900, gregorian, 28}, {1900, julian, 29}, {2000, gregorian, 29}, {2000, julian, 29},
      {-100, gregorian, 28}, {-100, julian, 29}, {-400, gregorian, 29}, {-400, julian, 29},
      {0, gregorian, 29},    {0, julian, 29},    {-1, gregorian, 28},   {-4, julian, 29},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(date_to_jday(1, 3, c.year, c.selector) - date_to_jday(1, 2, c.year, c.selector),
              c.days)
        << c.year << " selector " << c.selector;
  }
}

TEST(DateToJday, OutOfRangeMonthIsTheCarriedMonth) {
  for (int month = -40; month <= 40; ++month) {
    const int index = month - 1;
    const int carry = index >= 0 ? index / 12 : -((11 - index) / 12);
    const auto normal = static_cast<std::int16_t>(index - 12 * carry + 1);
    for (const std::int16_t selector : {gregorian, julian}) {
      for (const std::int32_t year : {-401, 0, 1999, 2000}) {
        EXPECT_EQ(date_to_jday(5, static_cast<std::int16_t>(month), year, selector),
                  date_to_jday(5, normal, year + carry, selector))
            << month << ' ' << year;
      }
    }
  }
}

struct date_of_day {
  jday jd;
  std::int16_t selector;
  date expected;
};

TEST(JdayToDate, KnownDays) {
  const date_of_day cases[] = {
      {2451545, gregorian, {1, 1, 2000}},
      {2451545, julian, {19, 12, 1999}},
      {2425944, gregorian, {28, 11, 1929}},
      {2425944, julian, {15, 11, 1929}},
      {2299160, gregorian, {14, 10, 1582}},
      {2299160, julian, {4, 10, 1582}},
      {2299161, gregorian, {15, 10, 1582}},
      {2299161, julian, {5, 10, 1582}},
      {1721060, gregorian, {1, 1, 0}},
      {1721059, gregorian, {31, 12, -1}},
      {0, gregorian, {24, 11, -4713}},
      {0, julian, {1, 1, -4712}},
      {-1, gregorian, {23, 11, -4713}},
      {-1, julian, {31, 12, -4713}},
      {2451910, gregorian, {31, 12, 2000}},
      {2451604, gregorian, {29, 2, 2000}},
      {2415092, julian, {29, 2, 1900}},
      {2415092, gregorian, {13, 3, 1900}},
      {2415080, gregorian, {1, 3, 1900}},
      {2425944, -1, {15, 11, 1929}},  // a negative selector: the Julian calendar
      // The ends of the classic search's range, and one day beyond.
      {-2145762588, gregorian, {22, 6, -5879611}},
      {-2145762588, julian, {18, 3, -5879490}},
      {-2145762589, gregorian, {21, 6, -5879611}},
      {-2145762589, julian, {17, 3, -5879490}},
      {2146060289, gregorian, {27, 5, 5871001}},
      {2146060290, gregorian, {28, 5, 5871001}},
      {2146016124, julian, {8, 12, 5870759}},
      {2146016125, julian, {9, 12, 5870759}},
      // The 32-bit ends.
      {jday_max, gregorian, {3, 6, 5874898}},
      {jday_max, julian, {17, 10, 5874777}},
      {jday_min, gregorian, {15, 5, -5884323}},
      {jday_min, julian, {16, 3, -5884202}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_date(c.jd, c.selector), c.expected) << c.jd << " selector " << c.selector;
  }
}

// Walks day by day from `start`, day number `start_jd`, through `days` days
// in the direction `step` (+1 or -1), checking each day number against the
// walked date in both directions of conversion. Returns the days checked.
std::int64_t walk(date start, jday start_jd, std::int64_t days, int step, std::int16_t selector) {
  const oracle::kind k = kind_of(selector);
  date d = start;
  std::int64_t jd = start_jd;
  std::int64_t checked = 0;
  for (std::int64_t i = 0; i < days; ++i) {
    const auto n = static_cast<jday>(jd);
    if (to_date(n, selector) != d || to_jday(d, selector) != n) {
      ADD_FAILURE() << "day number " << n << " walked to " << d << ", converts to "
                    << to_date(n, selector) << " and back from it to " << to_jday(d, selector);
      return checked;
    }
    ++checked;
    d = step > 0 ? oracle::next_day(d, k) : oracle::previous_day(d, k);
    jd += step;
  }
  return checked;
}

TEST(JdayToDate, EveryDayOfYearsMinus10000To10000) {
  // From 1 January 2000 (Gregorian) and 1 January -4712 (Julian), day 0.
  const std::int64_t days_2000_to_10000 = 2922306;  // to 31 December 10000
  const std::int64_t days_10000_to_2000 = 4382910;  // to 1 January -10000
  EXPECT_EQ(walk({1, 1, 2000}, 2451545, days_2000_to_10000, +1, gregorian), days_2000_to_10000);
  EXPECT_EQ(walk({1, 1, 2000}, 2451545, days_10000_to_2000 + 1, -1, gregorian),
            days_10000_to_2000 + 1);
  EXPECT_EQ(to_date(2451545 + days_2000_to_10000 - 1, gregorian), (date{31, 12, 10000}));
  EXPECT_EQ(to_date(2451545 - days_10000_to_2000, gregorian), (date{1, 1, -10000}));

  const std::int64_t julian_up = 5373923 + 1;    // day 0 to 31 December 10000
  const std::int64_t julian_down = 1931442 + 1;  // day 0 to 1 January -10000
  EXPECT_EQ(walk({1, 1, -4712}, 0, julian_up, +1, julian), julian_up);
  EXPECT_EQ(walk({1, 1, -4712}, 0, julian_down, -1, julian), julian_down);
  EXPECT_EQ(to_date(julian_up - 1, julian), (date{31, 12, 10000}));
  EXPECT_EQ(to_date(-(julian_down - 1), julian), (date{1, 1, -10000}));
}

TEST(JdayToDate, DaysNearThe32BitEnds) {
  // Walk the days beyond the last 1 January whose day number fits, and the
  // days before the first, up to the 32-bit ends.
  EXPECT_EQ(walk({31, 12, 5874897}, 2147483493, 155, +1, gregorian), 155);
  EXPECT_EQ(walk({1, 1, -5884322}, -2147483417, 232, -1, gregorian), 232);
  const date jul_top = to_date(jday_max - 400, julian);
  EXPECT_EQ(walk(jul_top, jday_max - 400, 401, +1, julian), 401);
  const date jul_bottom = to_date(jday_min + 400, julian);
  EXPECT_EQ(walk(jul_bottom, jday_min + 400, 401, -1, julian), 401);
}

TEST(JdayToDate, SampledAcrossThe32BitRange) {
  // Every sample gives a valid date that converts back, and lies one day
  // after the date of the day number before it.
  constexpr std::int64_t stride = 262139;  // a prime: samples fall on every weekday
  for (const std::int16_t selector : {gregorian, julian}) {
    const oracle::kind k = kind_of(selector);
    std::int64_t checked = 0;
    for (std::int64_t n = std::int64_t{jday_min} + 1; n <= jday_max; n += stride) {
      const auto jd = static_cast<jday>(n);
      const date d = to_date(jd, selector);
      ASSERT_TRUE(oracle::is_valid(d, k)) << jd << ": " << d;
      ASSERT_EQ(to_jday(d, selector), jd) << d;
      ASSERT_EQ(oracle::next_day(to_date(jd - 1, selector), k), d) << jd;
      ++checked;
    }
    EXPECT_EQ(checked, (std::int64_t{1} << 32) / stride + 1);
  }
}

// The named year limits are the whole years in the 32-bit range: the first
// day of the first year lies less than a year above jday_min, the last day
// of the last year less than a year below jday_max, and the years just
// outside them reach beyond, so that their ends wrap around.
TEST(DateToJday, YearLimitsAreTheWholeYearsInRange) {
  struct limits {
    std::int16_t selector;
    std::int32_t first, last;
  };
  const limits cases[] = {
      {gregorian, calendar::gregorian_year_min, calendar::gregorian_year_max},
      {julian, calendar::julian_year_min, calendar::julian_year_max},
  };
  for (const auto& c : cases) {
    const auto first_day = [&c](std::int32_t year) { return date_to_jday(1, 1, year, c.selector); };
    const auto last_day = [&c](std::int32_t year) {
      return date_to_jday(31, 12, year, c.selector);
    };
    EXPECT_LT(std::int64_t{first_day(c.first)} - jday_min, 366) << c.selector;
    EXPECT_LT(jday_max - std::int64_t{last_day(c.last)}, 366) << c.selector;
    EXPECT_GT(first_day(c.first - 1), first_day(c.first)) << "year before wraps, " << c.selector;
    EXPECT_LT(last_day(c.last + 1), last_day(c.last)) << "year after wraps, " << c.selector;
  }
}

TEST(MonthAbbrevs, AreTheTwelveMonths) {
  const char* const expected[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  for (int m = 0; m < 12; ++m) {
    EXPECT_STREQ(calendar::month_abbrevs[m], expected[m]) << "month " << m + 1;
  }
}

}  // namespace
