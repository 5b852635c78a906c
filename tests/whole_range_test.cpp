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
#include "calconv/kernel.h"
#include "conversions.h"
#include "oracle.h"

namespace {

using calconv::jday;
using oracle::date;

constexpr std::int64_t jday_min = calconv::jday_min;
constexpr std::int64_t jday_max = calconv::jday_max;

// Runs check(lo, hi) over the `stride`th day numbers of [first, last] in
// 256 slices [lo, hi] spread over all cores. Returns the number of day
// numbers that passed; a failure is reported with its message.
template <class Check>
std::int64_t in_slices(std::int64_t first, std::int64_t last, std::int64_t stride, Check check) {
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
      const conversions::day_check r = check(first + lo * stride, first + hi * stride);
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

// conversions::check_days, in slices.
template <class ToDate, class ToJday>
std::int64_t check_days(std::int64_t first, std::int64_t last, std::int64_t stride, oracle::kind k,
                        ToDate to_date, ToJday to_jday) {
  return in_slices(first, last, stride, [&](std::int64_t lo, std::int64_t hi) {
    return conversions::check_days(lo, hi, stride, k, to_date, to_jday);
  });
}

using conversions::islamic_date;
using conversions::islamic_jday;
using conversions::western_date;
using conversions::western_jday;

namespace kernel = calconv::kernel;

// The kernel's dates, where they are the library's; otherwise no date, which
// the check reports with the day number.
date kernel_western_date(jday jd, std::int16_t selector) {
  const kernel::date k = selector == 0 ? kernel::western_date<kernel::rule::gregorian>(jd)
                                       : kernel::western_date<kernel::rule::julian>(jd);
  const date d{k.day, k.month, k.year};
  return d == western_date(jd, selector) ? d : date{0, 0, 0};
}

// The library's day number of a date, where the kernel's day numbers of a
// block give it too; otherwise another, which the check reports.
jday kernel_western_jday(const date& d, std::int16_t selector) {
  const auto day = static_cast<std::int16_t>(d.day);
  const auto month = static_cast<std::int16_t>(d.month);
  const auto year = static_cast<std::int32_t>(d.year);
  std::int32_t k = 0;
  static_cast<void>(
      kernel::western_day_numbers(&day, &month, &year, kernel::calendar_column{&selector}, &k, 1));
  const jday library = western_jday(d, selector);
  return k == library ? library : ~library;
}

TEST(WholeRange, EveryDayNumberThroughTheIslamicCalendar) {
  const auto checked =
      check_days(jday_min, jday_max, 1, oracle::kind::islamic, islamic_date, islamic_jday);
  EXPECT_EQ(checked, std::int64_t{1} << 32);
}

// Every day number through the kernel's dates, against the oracle's walk,
// from dates that the library's conversions to day numbers take back.
TEST(WholeRange, EveryDayNumberThroughTheKernel) {
  const auto walk = [](oracle::kind k, auto to_date, auto to_jday) {
    return in_slices(jday_min, jday_max, 1, [&](std::int64_t lo, std::int64_t hi) {
      return conversions::walk_days(lo, hi, k, to_date, to_jday);
    });
  };
  const auto dated = [](kernel::date d) { return date{d.day, d.month, d.year}; };
  EXPECT_EQ(walk(
                oracle::kind::gregorian,
                [&](jday jd) { return dated(kernel::western_date<kernel::rule::gregorian>(jd)); },
                [](const date& d) { return western_jday(d, 0); }),
            std::int64_t{1} << 32);
  EXPECT_EQ(walk(
                oracle::kind::julian,
                [&](jday jd) { return dated(kernel::western_date<kernel::rule::julian>(jd)); },
                [](const date& d) { return western_jday(d, 1); }),
            std::int64_t{1} << 32);
  EXPECT_EQ(walk(
                oracle::kind::islamic, [&](jday jd) { return dated(kernel::islamic_date(jd)); },
                islamic_jday),
            std::int64_t{1} << 32);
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

// The library's search and date_to_jday, and the kernel's beside them.
TEST(WholeRange, EveryDayOfYearsMinus100000To100000) {
  for (const auto& c : western) {
    const auto to_date = [&](jday jd) { return kernel_western_date(jd, c.selector); };
    const auto to_jday = [&](const date& d) { return kernel_western_jday(d, c.selector); };
    ASSERT_EQ(to_date(c.first_day_of_minus_100000), (date{1, 1, -100000}));
    ASSERT_EQ(to_date(c.last_day_of_100000), (date{31, 12, 100000}));
    EXPECT_EQ(
        check_days(c.first_day_of_minus_100000, c.last_day_of_100000, 1, c.kind, to_date, to_jday),
        std::int64_t{c.last_day_of_100000} - c.first_day_of_minus_100000 + 1);
  }
}

// The same, every 997th day number of the 32-bit range.
TEST(WholeRange, Every997thDayNumberThroughTheWesternCalendars) {
  constexpr std::int64_t stride = 997;
  for (const auto& c : western) {
    const auto to_date = [&](jday jd) { return kernel_western_date(jd, c.selector); };
    const auto to_jday = [&](const date& d) { return kernel_western_jday(d, c.selector); };
    EXPECT_EQ(check_days(jday_min, jday_max, stride, c.kind, to_date, to_jday),
              (jday_max - jday_min) / stride + 1);
  }
}

}  // namespace
