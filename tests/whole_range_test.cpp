// Checks over whole ranges of day numbers, split across threads. Slow, so
// they are registered only with CALCONV_BUILD_WHOLE_RANGE_TESTS and labelled
// "whole-range".
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "calconv/calendar.h"
#include "conversions.h"
#include "oracle.h"
#include "western.h"

namespace {

using calconv::jday;
using oracle::date;

constexpr std::int64_t jday_min = calconv::jday_min;
constexpr std::int64_t jday_max = calconv::jday_max;

// Runs conversions::check_days over every `stride`th day number of
// [first, last], in 256 slices spread over all cores. Returns the number of
// day numbers that passed; a failure is reported with its message.
template <class ToDate, class ToJday>
std::int64_t check_days(std::int64_t first, std::int64_t last, std::int64_t stride, oracle::kind k,
                        ToDate to_date, ToJday to_jday) {
  constexpr std::int64_t slices = 256;
  const std::int64_t samples = (last - first) / stride + 1;
  const std::int64_t per_slice = (samples + slices - 1) / slices;
  std::atomic<std::int64_t> next{0};
  std::atomic<std::int64_t> total{0};
  std::mutex failure_lock;
  std::string failure;
  const auto worker = [&] {
    for (std::int64_t s = next++; s < slices; s = next++) {
      const std::int64_t lo = s * per_slice;
      const std::int64_t hi = std::min(samples - 1, lo + per_slice - 1);
      if (lo > hi) {
        continue;
      }
      const auto r = conversions::check_days(first + lo * stride, first + hi * stride, stride, k,
                                             to_date, to_jday);
      total += r.checked;
      if (!r.failure.empty()) {
        const std::lock_guard<std::mutex> hold(failure_lock);
        if (failure.empty()) {
          failure = r.failure;
        }
      }
    }
  };
  std::vector<std::thread> threads(std::max(1U, std::thread::hardware_concurrency()));
  for (auto& t : threads) {
    t = std::thread(worker);
  }
  for (auto& t : threads) {
    t.join();
  }
  EXPECT_EQ(failure, "");
  return total;
}

using conversions::islamic_date;
using conversions::islamic_jday;
using conversions::western_date;
using conversions::western_jday;

TEST(WholeRange, EveryDayNumberThroughTheIslamicCalendar) {
  const auto checked =
      check_days(jday_min, jday_max, 1, oracle::kind::islamic, islamic_date, islamic_jday);
  EXPECT_EQ(checked, std::int64_t{1} << 32);
}

struct western_range {
  std::int16_t selector;
  oracle::kind kind;
  jday first_day_of_minus_100000;
  jday last_day_of_100000;
};

const western_range western[] = {
    {0, oracle::kind::gregorian, -34803190, 38245675},
    {1, oracle::kind::julian, -34803942, 38246423},
};

TEST(WholeRange, EveryDayOfYearsMinus100000To100000) {
  for (const auto& c : western) {
    const auto to_date = [&](jday jd) { return western_date(jd, c.selector); };
    const auto to_jday = [&](const date& d) { return western_jday(d, c.selector); };
    ASSERT_EQ(to_date(c.first_day_of_minus_100000), (date{1, 1, -100000}));
    ASSERT_EQ(to_date(c.last_day_of_100000), (date{31, 12, 100000}));
    EXPECT_EQ(
        check_days(c.first_day_of_minus_100000, c.last_day_of_100000, 1, c.kind, to_date, to_jday),
        std::int64_t{c.last_day_of_100000} - c.first_day_of_minus_100000 + 1);
  }
}

// The grouped search of the array loops (calendar/western.h), over the
// same days, through the oracle as the library's search.
oracle::date grouped_date(jday jd, std::int16_t selector) {
  namespace western = calconv::western;
  const western::date d = selector == 0 ? western::grouped_search<western::rule::gregorian>(jd)
                                        : western::grouped_search<western::rule::julian>(jd);
  return {d.day, d.month, d.year};
}

TEST(WholeRange, GroupedSearchOverEveryDayOfYearsMinus100000To100000) {
  for (const auto& c : western) {
    const auto to_date = [&](jday jd) { return grouped_date(jd, c.selector); };
    const auto to_jday = [&](const date& d) { return western_jday(d, c.selector); };
    EXPECT_EQ(
        check_days(c.first_day_of_minus_100000, c.last_day_of_100000, 1, c.kind, to_date, to_jday),
        std::int64_t{c.last_day_of_100000} - c.first_day_of_minus_100000 + 1);
  }
}

TEST(WholeRange, Every997thDayNumberThroughTheWesternCalendars) {
  constexpr std::int64_t stride = 997;
  for (const auto& c : western) {
    const auto to_date = [&](jday jd) { return western_date(jd, c.selector); };
    const auto grouped = [&](jday jd) { return grouped_date(jd, c.selector); };
    const auto to_jday = [&](const date& d) { return western_jday(d, c.selector); };
    EXPECT_EQ(check_days(jday_min, jday_max, stride, c.kind, to_date, to_jday),
              (jday_max - jday_min) / stride + 1);
    // Far from year 0 both searches take thousands of probes, so the
    // grouped one, whose far path is the search's, is sampled sparsely.
    constexpr std::int64_t grouped_stride = 9973;
    EXPECT_EQ(check_days(jday_min, jday_max, grouped_stride, c.kind, grouped, to_jday),
              (jday_max - jday_min) / grouped_stride + 1);
  }
}

}  // namespace
