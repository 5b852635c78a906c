// Checks over whole ranges of day numbers, split across threads. Slow, so
// they are registered only with CALCONV_BUILD_WHOLE_RANGE_TESTS and labelled
// "whole-range".
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "calendar/calendar.h"
#include "conversions.h"
#include "oracle.h"

namespace {

using calendar::jday;
using oracle::date;

constexpr std::int64_t jday_min = calendar::jday_min;
constexpr std::int64_t jday_max = calendar::jday_max;

// Runs check(first, last) on `chunks` consecutive slices of [first, last]
// on all cores. check returns the number of day numbers it verified, or
// leaves a message in `failure` and stops early.
std::int64_t in_parallel(
    std::int64_t first, std::int64_t last, int chunks,
    const std::function<std::int64_t(std::int64_t, std::int64_t, std::string&)>& check,
    std::string& failure) {
  std::atomic<int> next{0};
  std::atomic<std::int64_t> total{0};
  std::mutex failure_lock;
  const std::int64_t size = (last - first + 1 + chunks - 1) / chunks;
  const auto worker = [&] {
    for (int c = next++; c < chunks; c = next++) {
      const std::int64_t lo = first + c * size;
      const std::int64_t hi = std::min(last, lo + size - 1);
      if (lo > hi) {
        continue;
      }
      std::string message;
      total += check(lo, hi, message);
      if (!message.empty()) {
        const std::lock_guard<std::mutex> hold(failure_lock);
        if (failure.empty()) {
          failure = message;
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
  return total;
}

template <class... T>
std::string text(const T&... parts) {
  std::ostringstream os;
  (os << ... << parts);
  return os.str();
}

using conversions::islamic_date;
using conversions::islamic_jday;
using conversions::western_date;
using conversions::western_jday;

// Checks every `stride`th day number n of [first, last]: its date is valid,
// converts back to n, and is the day after the date of n - 1. Returns the
// number of day numbers checked.
template <class ToDate, class ToJday>
std::int64_t check_days(std::int64_t first, std::int64_t last, std::int64_t stride, oracle::kind k,
                        ToDate to_date, ToJday to_jday) {
  std::string failure;
  const std::int64_t samples = (last - first) / stride + 1;
  const auto checked = in_parallel(
      0, samples - 1, 256,
      [&](std::int64_t lo, std::int64_t hi, std::string& message) -> std::int64_t {
        const auto date_before = [&](std::int64_t n) {
          return to_date(static_cast<jday>(n == jday_min ? n : n - 1));
        };
        date before = date_before(first + lo * stride);
        for (std::int64_t i = lo; i <= hi; ++i) {
          const std::int64_t n = first + i * stride;
          const auto jd = static_cast<jday>(n);
          if (stride != 1) {
            before = date_before(n);
          }
          const date d = to_date(jd);
          const bool successor = n == jday_min || oracle::next_day(before, k) == d;
          if (!oracle::is_valid(d, k) || to_jday(d) != jd || !successor) {
            message = text("day number ", n, " gives ", d, ", the day before ", before);
            return i - lo;
          }
          before = d;
        }
        return hi - lo + 1;
      },
      failure);
  EXPECT_EQ(failure, "");
  return checked;
}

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

TEST(WholeRange, Every997thDayNumberThroughTheWesternCalendars) {
  constexpr std::int64_t stride = 997;
  for (const auto& c : western) {
    const auto to_date = [&](jday jd) { return western_date(jd, c.selector); };
    const auto to_jday = [&](const date& d) { return western_jday(d, c.selector); };
    EXPECT_EQ(check_days(jday_min, jday_max, stride, c.kind, to_date, to_jday),
              (jday_max - jday_min) / stride + 1);
  }
}

}  // namespace
