#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "calconv/calendar.h"
#include "conversions.h"
#include "oracle.h"
#include "western.h"

namespace {

using calconv::date_to_jday;
using calconv::jday;
using oracle::date;

constexpr std::int16_t gregorian = 0;
constexpr std::int16_t julian = 1;
using calconv::jday_max;
using calconv::jday_min;

constexpr auto to_date = conversions::western_date;

// The rules, evaluated by the compiler: a read outside month_start or a
// signed overflow anywhere in the formula or the search is not a constant
// expression, so it stops the build here rather than passing unseen.
namespace western = calconv::western;

constexpr bool search_round_trips(jday jd, std::int16_t selector) {
  const western::date d = western::search(jd, selector, [] {});
  const western::rule r = western::rule_of(selector);
  return d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         western::day_number<std::int64_t>(d.day, d.month, d.year, r) == jd &&
         western::day_number<std::int64_t>(d.day, d.month, d.year, r) ==
             western::day_number<std::int32_t>(d.day, d.month, d.year, r);
}

// Days around year 0 and 2000, whose searches are short enough for every
// compiler's budget of constant evaluation (the 32-bit ends take 4000
// evaluations of the formula; the sanitizer build covers them):
// 31 December -1, 1 January 0, 29 February 2000, 31 December 2000, day 0.
static_assert(search_round_trips(1721059, gregorian) && search_round_trips(1721059, julian));
static_assert(search_round_trips(1721060, gregorian) && search_round_trips(1721060, julian));
static_assert(search_round_trips(2451604, gregorian) && search_round_trips(2451604, julian));
static_assert(search_round_trips(2451910, gregorian) && search_round_trips(2451910, julian));
static_assert(search_round_trips(0, gregorian) && search_round_trips(0, julian));

static_assert(western::day_number<std::int32_t>(28, 11, 1929, western::rule::gregorian) == 2425944);
static_assert(western::day_number<std::int32_t>(15, 11, 1929, western::rule::julian) == 2425944);
static_assert(western::day_number<std::int32_t>(28, 11, std::numeric_limits<std::int32_t>::min(),
                                                western::rule::gregorian) == -1624997472);
static_assert(western::carry_month(0, 2000).month == 12 &&
              western::carry_month(0, 2000).year == 1999);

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
      {-1, 1, 2000, gregorian, 2451543},      // 30 December 1999
      {40, 1, 2001, gregorian, 2451950},      // 9 February 2001
      {1, 13, 1999, gregorian, 2451545},      // month 13: January of 2000
      {32767, 12, 2000, gregorian, 2484646},  // day and month summed unwrapped
      {-32768, 1, 2000, gregorian, 2451545 - 32769},
      // The ends of the 32-bit range, where 365 * year alone wraps.
      {31, 12, 5874897, gregorian, 2147483493},
      {1, 1, -5884322, gregorian, -2147483417},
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

// The day number of a date, month 1 to 12, from the textbook count of leap
// days with floored division, in 64 bits: no wrap, no truncation.
std::int64_t textbook_day_number(int day, int month, std::int64_t year, std::int16_t selector) {
  const auto floor_div = [](std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && a < 0 ? 1 : 0);
  };
  constexpr int before_month[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  // Leap days before 1 March of `year`, counted to year 0's included.
  const std::int64_t y = month < 3 ? year - 1 : year;
  std::int64_t leap_days = floor_div(y, 4) + 1;
  std::int64_t lag = 2;  // the Julian calendar's, around year 0
  if (selector == 0) {
    leap_days += floor_div(y, 400) - floor_div(y, 100);
    lag = 0;
  }
  return 1721060 + 365 * year + leap_days + before_month[month - 1] + day - 1 - lag;
}

std::int32_t modulo_2_to_32(std::int64_t n) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
}

// From year -2147483249 (Gregorian) or -2147483645 (Julian) on, the result
// is the day number reduced modulo 2^32, beyond the 32-bit range as well.
TEST(DateToJday, FromTheLowestYearsOnIsTheDayNumberModulo2To32) {
  struct from {
    std::int16_t selector;
    std::int64_t year;
  };
  for (const from f : {from{gregorian, -2147483249}, from{julian, -2147483645}}) {
    std::int64_t checked = 0;
    for (std::int64_t year = f.year; year <= std::numeric_limits<std::int32_t>::max();
         year += year < f.year + 1000 || year > 2147482000 ? 1 : 99991) {
      for (std::int16_t month = 1; month <= 12; ++month) {
        for (const std::int16_t day : {std::int16_t{1}, std::int16_t{29}}) {
          const auto y = static_cast<std::int32_t>(year);
          ASSERT_EQ(date_to_jday(day, month, y, f.selector),
                    modulo_2_to_32(textbook_day_number(day, month, year, f.selector)))
              << day << ' ' << month << ' ' << year << " selector " << f.selector;
          ++checked;
        }
      }
    }
    EXPECT_GT(checked, 1000000);
  }
  // 2193176060 - 2^32; month 13 of the last 32-bit year is January of the
  // year after it, which the carry does not wrap.
  EXPECT_EQ(date_to_jday(1, 1, 6000000, gregorian), -2101791236);
  EXPECT_EQ(date_to_jday(1, 13, std::numeric_limits<std::int32_t>::max(), gregorian),
            modulo_2_to_32(textbook_day_number(1, 1, std::int64_t{1} << 31, gregorian)));
  EXPECT_EQ(date_to_jday(1, 13, std::numeric_limits<std::int32_t>::max(), gregorian), -1624997803);
}

// Below those years, year - 3, 99 - year or year - 399 wrap, and the result
// is the formula's own 32-bit value, which is not the day number modulo
// 2^32. A carried month that moves the year across a 32-bit end lands
// there too.
TEST(DateToJday, BelowTheLowestYearsIsTheFormulasOwnValue) {
  constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
  const dated_day cases[] = {
      {28, 11, lowest, gregorian, -1624997472},
      {28, 11, lowest, julian, -1608891347},
      {1, 1, -2147483250, gregorian, 1639322708},
      {1, 1, -2147483646, julian, -1608890948},
      // Month 25 of 2147483646 and month -11 of -2147483647 are both January
      // of -2^31, after the carry wraps the year.
      {1, 25, std::numeric_limits<std::int32_t>::max() - 1, gregorian, -1624997804},
      {1, -11, lowest + 1, gregorian, -1624997804},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(date_to_jday(c.day, c.month, c.year, c.selector), c.jd)
        << c.day << ' ' << c.month << ' ' << c.year << " selector " << c.selector;
    std::int64_t carried_year = c.year;
    if (c.month == 25) {
      carried_year += 2;
    } else if (c.month == -11) {
      carried_year -= 1;
    }
    EXPECT_NE(c.jd, modulo_2_to_32(textbook_day_number(c.day, 1, carried_year, c.selector)))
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

using conversions::check_western_days;

// Every day number of [first, last] (or every stride-th) passes
// check_western_days.
void expect_days_pass(std::int64_t first, std::int64_t last, std::int64_t stride,
                      std::int16_t selector) {
  const auto r = check_western_days(first, last, stride, selector);
  EXPECT_EQ(r.failure, "") << "selector " << selector;
  EXPECT_EQ(r.checked, (last - first) / stride + 1) << "selector " << selector;
}

TEST(JdayToDate, EveryDayOfYearsMinus10000To10000) {
  // Gregorian: from 1 January -10000 to 31 December 10000.
  const jday first_gregorian = 2451545 - 4382910;
  const jday last_gregorian = 2451545 + 2922305;
  EXPECT_EQ(to_date(first_gregorian, gregorian), (date{1, 1, -10000}));
  EXPECT_EQ(to_date(2451545, gregorian), (date{1, 1, 2000}));
  EXPECT_EQ(to_date(last_gregorian, gregorian), (date{31, 12, 10000}));
  expect_days_pass(first_gregorian, last_gregorian, 1, gregorian);

  // Julian: the same years, around day 0, 1 January -4712.
  const jday first_julian = -1931442;
  const jday last_julian = 5373923;
  EXPECT_EQ(to_date(first_julian, julian), (date{1, 1, -10000}));
  EXPECT_EQ(to_date(0, julian), (date{1, 1, -4712}));
  EXPECT_EQ(to_date(last_julian, julian), (date{31, 12, 10000}));
  expect_days_pass(first_julian, last_julian, 1, julian);
}

TEST(JdayToDate, DaysNearThe32BitEnds) {
  // The days beyond the last 1 January whose day number fits, and the
  // days before the first, up to the 32-bit ends.
  EXPECT_EQ(to_date(2147483493, gregorian), (date{31, 12, 5874897}));
  expect_days_pass(2147483493, jday_max, 1, gregorian);
  EXPECT_EQ(to_date(-2147483417, gregorian), (date{1, 1, -5884322}));
  expect_days_pass(jday_min, -2147483417, 1, gregorian);
  expect_days_pass(std::int64_t{jday_max} - 400, jday_max, 1, julian);
  expect_days_pass(jday_min, std::int64_t{jday_min} + 400, 1, julian);
}

TEST(JdayToDate, SampledAcrossThe32BitRange) {
  constexpr std::int64_t stride = 262139;  // a prime: samples fall on every weekday
  for (const std::int16_t selector : {gregorian, julian}) {
    expect_days_pass(std::int64_t{jday_min} + 1, jday_max, stride, selector);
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
      {gregorian, calconv::gregorian_year_min, calconv::gregorian_year_max},
      {julian, calconv::julian_year_min, calconv::julian_year_max},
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
    EXPECT_STREQ(calconv::month_abbrevs[m], expected[m]) << "month " << m + 1;
  }
}

}  // namespace
