// The cost of jday_to_date, counted in evaluations of the day-number
// formula (this test compiles the calendar with a counter).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "calendar/calendar.h"
#include "evaluation_count.h"

namespace {

using calendar::jday;

std::int64_t evaluations_for(jday jd, std::int16_t selector) {
  std::int16_t d = 0;
  std::int16_t m = 0;
  std::int32_t y = 0;
  evaluation_count::evaluations = 0;
  calendar::jday_to_date(jd, &d, &m, &y, selector);
  return evaluation_count::evaluations;
}

// The classic search's cost for 1 January of these years.
TEST(Evaluations, GrowWithTheDistanceFromYear0) {
  struct cost {
    std::int32_t year;
    std::int64_t gregorian, julian;
  };
  const cost cases[] = {
      {2000, 6, 6},          {100000, 67, 69},     {1000000, 665, 685},
      {5000000, 3322, 3425}, {-1000000, 671, 691}, {-5000000, 3328, 3431},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(evaluations_for(calendar::date_to_jday(1, 1, c.year, 0), 0), c.gregorian) << c.year;
    EXPECT_EQ(evaluations_for(calendar::date_to_jday(1, 1, c.year, 1), 1), c.julian) << c.year;
  }
  // 31 December 2000: the years 1999 to 2001 up and 2001 to 2000 down (5),
  // the month probes to day 0 of month 13 (12), the day (1).
  EXPECT_EQ(evaluations_for(calendar::date_to_jday(31, 12, 2000, 0), 0), 18);
}

TEST(Evaluations, AreBoundedOverThe32BitRange) {
  constexpr std::int64_t stride = 65537;
  std::int64_t most = 0;
  std::int64_t checked = 0;
  for (const auto selector : {std::int16_t{0}, std::int16_t{1}}) {
    for (std::int64_t n = std::numeric_limits<jday>::min(); n <= std::numeric_limits<jday>::max();
         n += stride) {
      most = std::max(most, evaluations_for(static_cast<jday>(n), selector));
      ++checked;
    }
    for (const jday end : {std::numeric_limits<jday>::min(), std::numeric_limits<jday>::max()}) {
      most = std::max(most, evaluations_for(end, selector));
    }
  }
  EXPECT_LE(most, evaluation_count::most_per_conversion);
  EXPECT_GT(most, 3900);  // the ends were reached
  EXPECT_EQ(checked, 2 * ((std::int64_t{1} << 32) / stride + 1));
}

}  // namespace
