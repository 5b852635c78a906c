// The same conversions through the C++ functions and through their C
// names, one loop each over the same days, for callgrind to count the
// instructions of each loop (bench/interface_cost.sh).
#include <calconv/calconv.h>
#include <calconv/calendar.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int days = 4096;

struct results {
  std::int64_t sum = 0;
};

[[gnu::noinline]] void cxx_calls(const std::int32_t* jd, results& r) {
  for (int i = 0; i < days; ++i) {
    std::int16_t d = 0;
    std::int16_t m = 0;
    std::int32_t y = 0;
    calconv::jday_to_date(jd[i], &d, &m, &y, static_cast<std::int16_t>(i & 1));
    r.sum += calconv::date_to_jday(d, m, y, static_cast<std::int16_t>(i & 1));
    calconv::jday_to_islamic(jd[i], &d, &m, &y);
    r.sum += calconv::islamic_to_jday(d, m, y);
  }
}

[[gnu::noinline]] void c_calls(const std::int32_t* jd, results& r) {
  for (int i = 0; i < days; ++i) {
    std::int16_t d = 0;
    std::int16_t m = 0;
    std::int32_t y = 0;
    calconv_jday_to_date(jd[i], &d, &m, &y, static_cast<std::int16_t>(i & 1));
    r.sum += calconv_date_to_jday(d, m, y, static_cast<std::int16_t>(i & 1));
    calconv_jday_to_islamic(jd[i], &d, &m, &y);
    r.sum += calconv_islamic_to_jday(d, m, y);
  }
}

}  // namespace

int main(int argc, char** argv) {
  static std::int32_t jd[days];
  std::uint32_t x = 2463;
  for (std::int32_t& n : jd) {  // days of 1600 to 2400
    x = x * 1664525u + 1013904223u;
    n = 2305448 + static_cast<std::int32_t>(x % 292194u);
  }
  results r;
  if (argc > 1 && std::strcmp(argv[1], "c") == 0) {
    c_calls(jd, r);
  } else {
    cxx_calls(jd, r);
  }
  std::printf("%lld\n", static_cast<long long>(r.sum));
  return 0;
}
