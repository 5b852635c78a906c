// The array kernel of the Python and JavaScript packages against the
// library: the same dates, the same day numbers, and the exact day numbers
// that tell where the library's wrap.
#include "calconv/kernel.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "calconv/calendar.h"
#include "conversions.h"
#include "oracle.h"
#include "western.h"

namespace {

namespace kernel = calconv::kernel;
namespace western = calconv::western;
using calconv::date_to_jday;
using calconv::jday;
using calconv::jday_max;
using calconv::jday_min;
using oracle::date;

constexpr std::int16_t gregorian = 0;
constexpr std::int16_t julian = 1;

// The kernel's dates, evaluated by the compiler against the library's
// search on the days that its compile-time checks take (31 December -1,
// 1 January 0, 29 February 2000, 31 December 2000, day 0), and at the
// 32-bit ends, where the search is beyond the compiler's budget: a signed
// overflow or a read outside a table stops the build.
template <kernel::rule r>
constexpr bool is_search(jday jd) {
  const kernel::date k = kernel::western_date<r>(jd);
  const western::date s = western::search<r>(jd, [] {});
  return k.day == s.day && k.month == s.month && k.year == s.year;
}
template <kernel::rule r>
constexpr bool is_search_on_those_days() {
  return is_search<r>(1721059) && is_search<r>(1721060) && is_search<r>(2451604) &&
         is_search<r>(2451910) && is_search<r>(0);
}
static_assert(is_search_on_those_days<kernel::rule::gregorian>() &&
              is_search_on_those_days<kernel::rule::julian>());

constexpr bool is_date(kernel::date d, std::int16_t day, std::int16_t month, std::int32_t year) {
  return d.day == day && d.month == month && d.year == year;
}
static_assert(is_date(kernel::western_date<kernel::rule::gregorian>(jday_min), 15, 5, -5884323) &&
              is_date(kernel::western_date<kernel::rule::gregorian>(jday_max), 3, 6, 5874898) &&
              is_date(kernel::western_date<kernel::rule::julian>(jday_min), 16, 3, -5884202) &&
              is_date(kernel::western_date<kernel::rule::julian>(jday_max), 17, 10, 5874777));
static_assert(kernel::banded_day_number(-32768, -32768, kernel::band_year_min,
                                        kernel::rule::julian) ==
                  kernel::western_exact_day_number(-32768, -32768, kernel::band_year_min,
                                                   kernel::rule::julian) &&
              kernel::banded_day_number(32767, 32767, kernel::band_year_max,
                                        kernel::rule::gregorian) ==
                  kernel::western_exact_day_number(32767, 32767, kernel::band_year_max,
                                                   kernel::rule::gregorian));

date kernel_date(jday jd, std::int16_t selector) {
  const kernel::date d = selector == 0 ? kernel::western_date<kernel::rule::gregorian>(jd)
                                       : kernel::western_date<kernel::rule::julian>(jd);
  return {d.day, d.month, d.year};
}

// The kernel's dates are the library's: every day of the years 1900 to
// 2100; the first and last day of every year, and every 37th day (37 is
// prime to 365 and 366, so the days sampled move through every day of the
// year), of the years -20000 to 20000; the days next to the 32-bit ends and
// to the ends of the kernel's cycles there; and samples across the 32-bit
// range. (The whole-range suite walks every day number.)
TEST(KernelDates, AreTheLibrarysDates) {
  const auto expect_same = [](std::int64_t n, std::int16_t selector) {
    const auto jd = static_cast<jday>(n);
    const date k = kernel_date(jd, selector);
    const date library = conversions::western_date(jd, selector);
    if (k != library) {
      ADD_FAILURE() << "day number " << n << " selector " << selector << ": " << k << ", not "
                    << library;
      return false;
    }
    return true;
  };
  for (const std::int16_t selector : {gregorian, julian}) {
    for (std::int64_t n = date_to_jday(1, 1, 1900, selector);
         n <= date_to_jday(31, 12, 2100, selector); ++n) {
      ASSERT_TRUE(expect_same(n, selector));
    }
    for (std::int32_t year = -20000; year <= 20000; ++year) {
      ASSERT_TRUE(expect_same(date_to_jday(1, 1, year, selector), selector));
      ASSERT_TRUE(expect_same(date_to_jday(31, 12, year, selector), selector));
    }
    for (std::int64_t n = date_to_jday(1, 1, -20000, selector);
         n <= date_to_jday(31, 12, 20000, selector); n += 37) {
      ASSERT_TRUE(expect_same(n, selector));
    }
    for (const std::int64_t end : {std::int64_t{jday_min} + 2, std::int64_t{jday_max} - 2}) {
      for (std::int64_t n = end - 2; n <= end + 2; ++n) {
        ASSERT_TRUE(expect_same(n, selector));
      }
    }
    for (std::int64_t n = jday_min; n <= jday_max; n += 1048573) {
      ASSERT_TRUE(expect_same(n, selector));
    }
  }
  for (std::int64_t n = jday_min; n <= jday_max; n += 1048573) {
    const kernel::date k = kernel::islamic_date(static_cast<jday>(n));
    ASSERT_EQ((date{k.day, k.month, k.year}), conversions::islamic_date(static_cast<jday>(n))) << n;
  }
}

// The dates of a block of day numbers, with a julian value per element:
// each the library's, the block's last element included.
TEST(KernelDates, OfABlockAreTheLibrarysDates) {
  constexpr std::int16_t selectors[] = {0, 1, -5};
  std::vector<std::int32_t> jd;
  std::vector<std::int16_t> julian;
  for (std::int64_t n = jday_min; n <= jday_max; n += 16777259) {
    julian.push_back(selectors[jd.size() % 3]);
    jd.push_back(static_cast<std::int32_t>(n));
  }
  struct dates_out {
    std::vector<std::int16_t> day, month;
    std::vector<std::int32_t> year;
    explicit dates_out(std::size_t n) : day(n), month(n), year(n) {}
    date operator[](std::size_t i) const { return {day[i], month[i], year[i]}; }
  };
  const std::size_t n = jd.size();
  dates_out western(n);
  dates_out islamic(n);
  kernel::western_dates(jd.data(), kernel::calendar_column{julian.data()}, western.day.data(),
                        western.month.data(), western.year.data(), n);
  kernel::islamic_dates(jd.data(), islamic.day.data(), islamic.month.data(), islamic.year.data(),
                        n);
  for (std::size_t i = 0; i < n; ++i) {
    ASSERT_EQ(western[i], conversions::western_date(jd[i], julian[i])) << i;
    ASSERT_EQ(islamic[i], conversions::islamic_date(jd[i])) << i;
  }
}

// The cycles of the kernel's count start where they must: on 1 March of a
// year of whole cycles, before jday_min and less than a cycle before it.
TEST(KernelDates, CountFromAMarchBeforeTheLowestDayNumber) {
  for (const std::int16_t selector : {gregorian, julian}) {
    const auto r = kernel::rule_of(selector);
    const std::int32_t first = r == kernel::rule::gregorian
                                   ? kernel::western_cycle<kernel::rule::gregorian>::first_year
                                   : kernel::western_cycle<kernel::rule::julian>::first_year;
    const std::int64_t march_1 = kernel::western_exact_day_number(1, 3, first, r);
    const std::int64_t next = kernel::western_exact_day_number(1, 3, first + 400, r);
    EXPECT_EQ(first % 400, 0) << selector;
    EXPECT_LE(march_1, jday_min) << selector;
    EXPECT_GT(next, jday_min) << selector;
  }
}

// The 64-bit day number, which callers that must not wrap compare with the
// 32-bit range: the first days beyond both ends, and whole 400-year cycles
// (146097 days Gregorian, 146100 Julian) carried past the 32-bit years by
// the month, where a 32-bit count would have wrapped.
TEST(ExactDayNumber, IsTheDayNumberBeyondThe32BitEnds) {
  struct edge {
    std::int16_t selector, day, month;
    std::int32_t year;
    std::int64_t jd;
  };
  const edge cases[] = {
      {gregorian, 3, 6, 5874898, jday_max},   {gregorian, 4, 6, 5874898, jday_max + 1LL},
      {gregorian, 15, 5, -5884323, jday_min}, {gregorian, 14, 5, -5884323, jday_min - 1LL},
      {julian, 17, 10, 5874777, jday_max},    {julian, 18, 10, 5874777, jday_max + 1LL},
      {julian, 16, 3, -5884202, jday_min},    {julian, 15, 3, -5884202, jday_min - 1LL},
      {gregorian, 28, 11, 1929, 2425944},     {julian, 15, 11, 1929, 2425944},
  };
  for (const auto& c : cases) {
    const auto r = kernel::rule_of(c.selector);
    EXPECT_EQ(kernel::western_exact_day_number(c.day, c.month, c.year, r), c.jd)
        << c.day << ' ' << c.month << ' ' << c.year << ' ' << c.selector;
    EXPECT_EQ(kernel::fits<jday>(c.jd), c.jd >= jday_min && c.jd <= jday_max);
  }
  constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t bottom = std::numeric_limits<std::int32_t>::min();
  for (const auto& [selector, cycle] : {std::pair{gregorian, 146097}, std::pair{julian, 146100}}) {
    const auto r = kernel::rule_of(selector);
    EXPECT_EQ(kernel::western_exact_day_number(1, 1 + 12 * 400, top, r) -
                  kernel::western_exact_day_number(1, 1, top, r),
              cycle);
    EXPECT_EQ(kernel::western_exact_day_number(1, 1, bottom, r) -
                  kernel::western_exact_day_number(1, 1 - 12 * 400, bottom, r),
              cycle);
  }
}

// Wherever the 64-bit day number fits in 32 bits, date_to_jday gives it:
// every 97th day and 7th month of the years next to both ends.
TEST(ExactDayNumber, IsDateToJdayWhereItFits) {
  for (const std::int16_t selector : {gregorian, julian}) {
    for (const std::int32_t around :
         {calconv::gregorian_year_min, calconv::gregorian_year_max, std::int32_t{0}}) {
      for (std::int32_t year = around - 3; year <= around + 3; ++year) {
        for (int month = -40; month <= 40; month += 7) {
          for (int day = -400; day <= 400; day += 97) {
            const auto d = static_cast<std::int16_t>(day);
            const auto m = static_cast<std::int16_t>(month);
            const std::int64_t exact =
                kernel::western_exact_day_number(d, m, year, kernel::rule_of(selector));
            if (kernel::fits<jday>(exact)) {
              ASSERT_EQ(date_to_jday(d, m, year, selector), exact)
                  << day << ' ' << month << ' ' << year << ' ' << selector;
            }
          }
        }
      }
    }
  }
}

// The band's formula, which the kernel takes for the years of the band, is the exact day number
// there: at both edges of the band and around year 0 and 2000, for the extreme 16-bit days and
// months and a spread between them; and the band ends where it says.
TEST(BandedDayNumber, IsTheExactDayNumberInTheBand) {
  const std::int32_t years[] = {kernel::band_year_min,
                                kernel::band_year_min + 1,
                                kernel::band_year_min + 399,
                                -401,
                                -1,
                                0,
                                1,
                                1900,
                                2000,
                                2100,
                                kernel::band_year_max - 399,
                                kernel::band_year_max - 1,
                                kernel::band_year_max};
  for (const std::int16_t selector : {gregorian, julian}) {
    const auto r = kernel::rule_of(selector);
    for (const std::int32_t year : years) {
      ASSERT_TRUE(kernel::in_band(year)) << year;
      for (int month = -32768; month <= 32767; month += month > -40 && month < 40 ? 1 : 601) {
        for (const int day : {-32768, -400, 0, 1, 28, 29, 30, 31, 400, 32767}) {
          const auto d = static_cast<std::int16_t>(day);
          const auto m = static_cast<std::int16_t>(month);
          ASSERT_EQ(kernel::banded_day_number(d, m, year, r),
                    kernel::western_exact_day_number(d, m, year, r))
              << day << ' ' << month << ' ' << year << ' ' << selector;
        }
      }
      const auto top = static_cast<std::int16_t>(32767);
      ASSERT_EQ(kernel::banded_day_number(top, top, year, r),
                kernel::western_exact_day_number(top, top, year, r));
    }
  }
  EXPECT_FALSE(kernel::in_band(kernel::band_year_min - 1));
  EXPECT_FALSE(kernel::in_band(kernel::band_year_max + 1));
}

// The day numbers of a block: the library's date_to_jday for each date, in
// either calendar and with a julian value per element, and the index of the
// first whose day number leaves 32 bits. The dates are the extremes of
// every argument's type and the edges of the band, placed so that they fall
// in the band's blocks and outside them, at the first and the last element
// of a block and of the whole.
struct dates {
  std::vector<std::int16_t> day, month, julian;
  std::vector<std::int32_t> year;
  void add(std::int16_t d, std::int16_t m, std::int32_t y, std::int16_t j) {
    day.push_back(d);
    month.push_back(m);
    year.push_back(y);
    julian.push_back(j);
  }
  std::size_t size() const { return day.size(); }
};

dates edge_dates(std::size_t count) {
  constexpr std::int16_t days[] = {-32768, -1, 0, 1, 29, 31, 32767};
  constexpr std::int16_t months[] = {-32768, -1, 0, 1, 2, 3, 12, 13, 14, 32767};
  constexpr std::int32_t years[] = {std::numeric_limits<std::int32_t>::min(),
                                    -2147483249,
                                    calconv::julian_year_min,
                                    kernel::band_year_min - 1,
                                    kernel::band_year_min,
                                    -1,
                                    0,
                                    2000,
                                    kernel::band_year_max,
                                    kernel::band_year_max + 1,
                                    calconv::gregorian_year_max,
                                    std::numeric_limits<std::int32_t>::max()};
  constexpr std::int16_t selectors[] = {-1, 0, 1};
  dates v;
  std::size_t i = 0;
  while (v.size() < count) {
    v.add(days[i % 7], months[i / 7 % 10], years[i / 70 % 12], selectors[i % 3]);
    ++i;
  }
  return v;
}

std::size_t first_beyond(const dates& v, bool islamic) {
  for (std::size_t i = 0; i < v.size(); ++i) {
    const std::int64_t e = islamic
                               ? kernel::islamic_exact_day_number(v.day[i], v.month[i], v.year[i])
                               : kernel::western_exact_day_number(v.day[i], v.month[i], v.year[i],
                                                                  kernel::rule_of(v.julian[i]));
    if (!kernel::fits<jday>(e)) {
      return i;
    }
  }
  return v.size();
}

TEST(KernelDayNumbers, AreTheLibrarysAndFindTheFirstBeyond32Bits) {
  const dates all = edge_dates(840);
  // A block of dates in the band alone, but for one at a block's last
  // element, or at the whole's, or at the first of the next block.
  for (const std::size_t at : {std::size_t{255}, std::size_t{256}, std::size_t{599}}) {
    dates v;
    for (std::size_t i = 0; i < 600; ++i) {
      // edge_dates' element 0 is of year -2^31, and its 420th to 489th of year 0.
      const std::size_t from = i == at ? 0 : 420 + i % 70;
      v.add(all.day[from], all.month[from], all.year[from], all.julian[i % 3]);
    }
    std::vector<std::int32_t> jd(v.size());
    ASSERT_EQ(
        kernel::western_day_numbers(v.day.data(), v.month.data(), v.year.data(),
                                    kernel::calendar_column{v.julian.data()}, jd.data(), v.size()),
        at);
    for (std::size_t i = 0; i < v.size(); ++i) {
      ASSERT_EQ(jd[i], date_to_jday(v.day[i], v.month[i], v.year[i], v.julian[i]))
          << at << ' ' << i;
    }
  }
  for (const std::size_t n : {std::size_t{1}, std::size_t{255}, std::size_t{256}, all.size()}) {
    dates v = edge_dates(n);
    std::vector<std::int32_t> jd(n);
    EXPECT_EQ(kernel::western_day_numbers(v.day.data(), v.month.data(), v.year.data(),
                                          kernel::calendar_column{v.julian.data()}, jd.data(), n),
              first_beyond(v, false));
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_EQ(jd[i], date_to_jday(v.day[i], v.month[i], v.year[i], v.julian[i]))
          << v.day[i] << ' ' << v.month[i] << ' ' << v.year[i] << ' ' << v.julian[i];
    }
    v.julian.assign(n, 1);
    std::vector<std::int32_t> fixed(n);
    EXPECT_EQ(
        kernel::western_day_numbers(v.day.data(), v.month.data(), v.year.data(),
                                    kernel::one_calendar<kernel::rule::julian>{}, fixed.data(), n),
        first_beyond(v, false));
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_EQ(fixed[i], date_to_jday(v.day[i], v.month[i], v.year[i], 1)) << i;
    }
    EXPECT_EQ(
        kernel::islamic_day_numbers(v.day.data(), v.month.data(), v.year.data(), fixed.data(), n),
        first_beyond(v, true));
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_EQ(fixed[i], calconv::islamic_to_jday(v.day[i], v.month[i], v.year[i])) << i;
    }
  }
}

}  // namespace
