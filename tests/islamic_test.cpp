#include "islamic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "calconv/calendar.h"
#include "conversions.h"
#include "oracle.h"

namespace {

using calconv::islamic_to_jday;
using calconv::jday;
using oracle::date;

using calconv::jday_max;
using calconv::jday_min;
constexpr jday year1_start = 1948440;  // 1 Muharram 1 = 19 July 622, Gregorian

constexpr auto to_date = conversions::islamic_date;

// The rules, evaluated by the compiler where their sums and products are
// widest: a signed overflow there is not a constant expression, so it stops
// the build here rather than passing unseen. The 32-bit ends and days of
// negative years, both ways; the lowest and highest years, whose day numbers
// wrap modulo 2^32 (the values are the exact day numbers so reduced).
namespace islamic = calconv::islamic;

constexpr bool round_trips(jday jd, islamic::date expected) {
  const islamic::date d = islamic::to_date(jd);
  return d.day == expected.day && d.month == expected.month && d.year == expected.year &&
         islamic::to_jday(d.day, d.month, d.year) == jd;
}

static_assert(round_trips(jday_min, {15, 7, -6065559}) && round_trips(jday_max, {18, 9, 6054563}));
static_assert(round_trips(1948085, {30, 12, -1}) && round_trips(1937455, {1, 1, -30}));
static_assert(islamic::to_jday(1, 1, calconv::islamic_year_min) == -2147483484 &&
              islamic::to_jday(29, 12, calconv::islamic_year_max) == 2147483393);
static_assert(islamic::to_jday(1, 1, std::numeric_limits<std::int32_t>::min()) == -785462585 &&
              islamic::to_jday(30, 12, std::numeric_limits<std::int32_t>::max()) == 789358756);

TEST(JdayToIslamic, KnownDays) {
  struct known {
    jday jd;
    date expected;
  };
  const known cases[] = {
      {2425944, {25, 6, 1348}},
      {2451545, {24, 9, 1420}},
      {1948086, {1, 1, 0}},
      {1948439, {29, 12, 0}},  // year 0 is common
      {1948440, {1, 1, 1}},
      {1949148, {30, 12, 2}},  // year 2 is a leap year
      {1949149, {1, 1, 3}},
      {1958716, {30, 12, 29}},  // the last day of the first cycle
      {1958717, {1, 1, 30}},
      // Before year 0: the proleptic years of the same cycle.
      {1948085, {30, 12, -1}},  // year -1 is position 29, a leap year
      {1948027, {2, 11, -1}},
      {1937455, {1, 1, -30}},
      {1721426, {18, 5, -640}},
      // The 32-bit ends.
      {jday_max, {18, 9, 6054563}},
      {jday_min, {15, 7, -6065559}},
      {-2145535563, {28, 11, -6060062}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_date(c.jd), c.expected) << c.jd;
  }
}

TEST(IslamicToJday, KnownDatesAndOddInputs) {
  struct known {
    std::int16_t day, month;
    std::int32_t year;
    jday jd;
  };
  const jday start_1348 = 2425772;
  const known cases[] = {
      {25, 6, 1348, 2425944},
      {1, 1, 0, 1948086},
      {1, 1, 1, year1_start},
      {30, 12, 1, 1948794},  // year 1 is common: the same day as 1 1 2
      {1, 1, 2, 1948794},
      {1, 1, -1, 1947731},
      {30, 12, -1, 1948085},
      {1, 1, -30, 1937455},
      {1, 13, 1348, start_1348 + 354},
      {1, 0, 1348, start_1348 + 30},  // like month 2
      {1, 2, 1348, start_1348 + 30},
      {1, -1, 1348, start_1348 - 59},
      {0, 1, 1348, start_1348 - 1},
      {30, 2, 1348, start_1348 + 59},  // day 30 of a 29-day month
      {32767, 12, 1348, 2458863},      // the offset is not wrapped at 16 bits
      {1, -32768, 1348, 1459146},      // month index -32769
      {18, 9, 6054563, jday_max},
      {15, 7, -6065559, jday_min},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(islamic_to_jday(c.day, c.month, c.year), c.jd)
        << c.day << ' ' << c.month << ' ' << c.year;
  }
}

TEST(IslamicToJday, BeyondThe32BitRangeWraps) {
  // One cycle, 10631 days, past the last day that fits.
  EXPECT_EQ(islamic_to_jday(18, 9, 6054563 + 30),
            static_cast<jday>(static_cast<std::uint32_t>(jday_max) + 10631U));
  EXPECT_EQ(islamic_to_jday(1, 1, std::numeric_limits<std::int32_t>::min()),
            islamic_to_jday(1, 1, std::numeric_limits<std::int32_t>::min() + 30) - 10631);
}

// The 64-bit day number, which callers that must not wrap compare with the
// 32-bit range: the first days beyond both ends, and a whole cycle past the
// 32-bit years; islamic_to_jday is its low 32 bits.
TEST(IslamicExactDayNumber, IsTheDayNumberBeyondThe32BitEnds) {
  struct edge {
    std::int16_t day, month;
    std::int32_t year;
    std::int64_t jd;
  };
  const edge cases[] = {
      {18, 9, 6054563, jday_max},  {19, 9, 6054563, jday_max + 1LL},
      {15, 7, -6065559, jday_min}, {14, 7, -6065559, jday_min - 1LL},
      {1, 1, 1, year1_start},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(islamic::exact_day_number(c.day, c.month, c.year), c.jd)
        << c.day << ' ' << c.month << ' ' << c.year;
    EXPECT_EQ(calconv::integer::fits<jday>(c.jd), c.jd >= jday_min && c.jd <= jday_max);
  }
  constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(islamic::exact_day_number(1, 1, top) - islamic::exact_day_number(1, 1, top - 30),
            10631);
  EXPECT_EQ(static_cast<std::uint32_t>(islamic::exact_day_number(30, 12, top)),
            static_cast<std::uint32_t>(islamic_to_jday(30, 12, top)));
}

using conversions::check_islamic_days;

// Every day of forty cycles each way from 1 Muharram of year 1.
TEST(Islamic, EveryDayOfFortyCyclesAroundTheEpoch) {
  constexpr std::int64_t days = std::int64_t{40} * 10631;
  EXPECT_EQ(to_date(year1_start), (date{1, 1, 1}));
  EXPECT_EQ(to_date(static_cast<jday>(year1_start + days)), (date{1, 1, 1201}));
  EXPECT_EQ(to_date(static_cast<jday>(year1_start - days)), (date{1, 1, -1199}));
  const auto r = check_islamic_days(year1_start - days, year1_start + days, 1);
  EXPECT_EQ(r.failure, "");
  EXPECT_EQ(r.checked, 2 * days + 1);
}

TEST(Islamic, SampledAcrossThe32BitRange) {
  constexpr std::int64_t stride = 65521;
  const auto r = check_islamic_days(std::int64_t{jday_min} + 1, jday_max, stride);
  EXPECT_EQ(r.failure, "");
  EXPECT_EQ(r.checked, (std::int64_t{1} << 32) / stride + 1);
}

TEST(IslamicToJday, YearLimitsAreTheWholeYearsInRange) {
  const auto first_day = [](std::int32_t year) { return islamic_to_jday(1, 1, year); };
  const auto last_day = [](std::int32_t year) { return islamic_to_jday(0, 1, year + 1); };
  const std::int32_t first = calconv::islamic_year_min;
  const std::int32_t last = calconv::islamic_year_max;
  EXPECT_LT(std::int64_t{first_day(first)} - jday_min, 356);
  EXPECT_LT(jday_max - std::int64_t{last_day(last)}, 356);
  EXPECT_GT(first_day(first - 1), first_day(first));  // the year before wraps
  EXPECT_LT(last_day(last + 1), last_day(last));      // the year after wraps
}

TEST(Islamic, MonthNames) {
  const char* const expected[12] = {"Muharram", "Safar",     "Rabia I",   "Rabia II",
                                    "Jumada I", "Jumada II", "Rajab",     "Shaban",
                                    "Ramadan",  "Shawwal",   "Zu'lkadah", "Zu'lhijah"};
  for (int m = 0; m < 12; ++m) {
    EXPECT_STREQ(calconv::islamic_month_names[m], expected[m]) << "month " << m + 1;
  }
}

}  // namespace
