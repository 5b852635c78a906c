// The cost of jday_to_date, counted in evaluations of the day-number
// formula by the library's own search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "calconv/calendar.h"
#include "evaluations.h"

namespace {

using calconv::jday;
constexpr auto evaluations_of_jday_to_date = evaluations::of_jday_to_date;

// The search's cost for 1 January of these years.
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
    EXPECT_EQ(evaluations_of_jday_to_date(calconv::date_to_jday(1, 1, c.year, 0), 0), c.gregorian)
        << c.year;
    EXPECT_EQ(evaluations_of_jday_to_date(calconv::date_to_jday(1, 1, c.year, 1), 1), c.julian)
        << c.year;
  }
  // 31 December 2000: the years 1999 to 2001 up and 2001 to 2000 down (5),
  // the month probes to day 0 of month 13 (12), the day (1).
  EXPECT_EQ(evaluations_of_jday_to_date(calconv::date_to_jday(31, 12, 2000, 0), 0), 18);
}

// The cost is highest at the 32-bit ends; there, every day number of the
// first and last 44 years is counted, and the most is the stated maximum.
TEST(Evaluations, AreBoundedByTheMeasuredMaximum) {
  constexpr std::int64_t band = std::int64_t{1} << 14;
  std::int64_t most = 0;
  for (const std::int16_t selector : {std::int16_t{0}, std::int16_t{1}}) {
    for (std::int64_t i = 0; i < band; ++i) {
      for (const std::int64_t n : {calconv::jday_min + i, calconv::jday_max - i}) {
        most = std::max(most, evaluations_of_jday_to_date(static_cast<jday>(n), selector));
      }
    }
  }
  EXPECT_EQ(most, evaluations::most);
}

}  // namespace
