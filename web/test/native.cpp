// The native library's answers, for comparing the WebAssembly module with:
// reads one request a line on standard input and writes one answer a line.
//   d2j DAY MONTH YEAR JULIAN   ->  day number, as date_to_jday gives it
//   j2d JD JULIAN               ->  DAY MONTH YEAR
//   i2j DAY MONTH YEAR          ->  day number
//   j2i JD                      ->  DAY MONTH YEAR
//   date_to_jday DAY MONTH YEAR JULIAN, islamic_to_jday DAY MONTH YEAR
//                               ->  day number, or "beyond" where the exact
//                                   one lies beyond 32 bits (and the
//                                   library's wraps)
//   NAME ARGUMENT...            ->  the calendar fact NAME of calendar.h
//                                   (weekday, is_leap_year, ...; booleans
//                                   as 1 and 0); easter's day number, or
//                                   "beyond"
//   names                       ->  the 12 month abbreviations, then the 12
//                                   Islamic month names, one a line
//   limits                      ->  jday_min jday_max
//   time FILE                   ->  the nanoseconds per element of the array
//                                   kernel's jday_to_date (Gregorian) over the
//                                   day numbers of FILE (32-bit, in the
//                                   machine's order) and of its date_to_jday
//                                   back, each into new arrays, after one pass
//                                   untimed; then the sum of the day numbers back
//                                   (bench/javascript_bench.mjs)
// The numbers are read as 64-bit integers and converted to the arguments'
// types as C++ converts integers: modulo 2^16 or 2^32.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "calconv/calconv.h"
#include "calconv/calendar.h"
#include "calconv/kernel.h"
#include "easter.h"

namespace {

std::int16_t i16(long long v) { return static_cast<std::int16_t>(v); }
std::int32_t i32(long long v) { return static_cast<std::int32_t>(v); }

namespace kernel = calconv::kernel;

void print_day_number(long long exact, calconv::jday jd) {
  if (calconv::integer::fits<calconv::jday>(exact)) {
    std::printf("%ld\n", static_cast<long>(jd));
  } else {
    std::printf("beyond\n");
  }
}

// The answer of a calendar fact f to its arguments a, read and reduced to
// its parameters' types.
template <class R, class... A, std::size_t... k>
void print_fact(R (*f)(A...) noexcept, const long long* a, std::index_sequence<k...>) {
  std::printf("%ld\n", static_cast<long>(f(static_cast<A>(a[k])...)));
}

template <class R, class... A>
bool fact(R (*f)(A...) noexcept) {
  long long a[sizeof...(A)];
  for (long long& v : a) {
    if (std::scanf("%lld", &v) != 1) {
      return false;
    }
  }
  print_fact(f, a, std::index_sequence_for<A...>{});
  return true;
}

struct named_fact {
  const char* name;
  bool (*answer)();
};
const named_fact facts[] = {
    {"weekday", [] { return fact(&calconv::weekday); }},
    {"is_leap_year", [] { return fact(&calconv::is_leap_year); }},
    {"islamic_is_leap_year", [] { return fact(&calconv::islamic_is_leap_year); }},
    {"days_in_month", [] { return fact(&calconv::days_in_month); }},
    {"islamic_days_in_month", [] { return fact(&calconv::islamic_days_in_month); }},
    {"is_valid_date", [] { return fact(&calconv::is_valid_date); }},
    {"is_valid_islamic_date", [] { return fact(&calconv::is_valid_islamic_date); }},
};

const named_fact* fact_named(const char* name) {
  for (const named_fact& f : facts) {
    if (std::strcmp(f.name, name) == 0) {
      return &f;
    }
  }
  return nullptr;
}

void print_date(std::int16_t d, std::int16_t m, std::int32_t y) {
  std::printf("%d %d %ld\n", d, m, static_cast<long>(y));
}

// The two conversions over the day numbers of `path`, as `time` describes.
bool time_conversions(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) {
    return false;
  }
  std::vector<std::int32_t> jds;
  std::int32_t chunk[16384];
  for (std::size_t got = 0; (got = std::fread(chunk, sizeof chunk[0], 16384, f)) > 0;) {
    jds.insert(jds.end(), chunk, chunk + got);
  }
  std::fclose(f);
  using clock = std::chrono::steady_clock;
  const std::size_t n = jds.size();
  double j2d = 0, d2j = 0;
  long long sum = 0;
  for (int pass = 0; pass < 2; ++pass) {
    const auto start = clock::now();
    std::vector<std::int16_t> d(n), m(n);
    std::vector<std::int32_t> y(n);
    for (std::size_t i = 0; i < n; ++i) {
      const calconv::kernel::date k =
          calconv::kernel::western_date<calconv::kernel::rule::gregorian>(jds[i]);
      d[i] = k.day;
      m[i] = k.month;
      y[i] = k.year;
    }
    const auto dated = clock::now();
    std::vector<std::int32_t> back(n);
    static_cast<void>(calconv::kernel::western_day_numbers(
        d.data(), m.data(), y.data(),
        calconv::kernel::one_calendar<calconv::kernel::rule::gregorian>{}, back.data(), n));
    const auto end = clock::now();
    sum = 0;
    for (const std::int32_t jd : back) {
      sum += jd;
    }
    j2d = std::chrono::duration<double, std::nano>(dated - start).count() / static_cast<double>(n);
    d2j = std::chrono::duration<double, std::nano>(end - dated).count() / static_cast<double>(n);
  }
  std::printf("%.3f %.3f %lld\n", j2d, d2j, sum);
  return true;
}

}  // namespace

int main() {
  char op[32];
  while (std::scanf("%31s", op) == 1) {
    long long a = 0, b = 0, c = 0, s = 0;
    std::int16_t d = 0, m = 0;
    std::int32_t y = 0;
    if (std::strcmp(op, "d2j") == 0 && std::scanf("%lld %lld %lld %lld", &a, &b, &c, &s) == 4) {
      std::printf("%ld\n",
                  static_cast<long>(calconv::date_to_jday(i16(a), i16(b), i32(c), i16(s))));
    } else if (std::strcmp(op, "j2d") == 0 && std::scanf("%lld %lld", &a, &s) == 2) {
      calconv::jday_to_date(i32(a), &d, &m, &y, i16(s));
      print_date(d, m, y);
    } else if (std::strcmp(op, "i2j") == 0 && std::scanf("%lld %lld %lld", &a, &b, &c) == 3) {
      std::printf("%ld\n", static_cast<long>(calconv::islamic_to_jday(i16(a), i16(b), i32(c))));
    } else if (std::strcmp(op, "j2i") == 0 && std::scanf("%lld", &a) == 1) {
      calconv::jday_to_islamic(i32(a), &d, &m, &y);
      print_date(d, m, y);
    } else if (std::strcmp(op, "date_to_jday") == 0 &&
               std::scanf("%lld %lld %lld %lld", &a, &b, &c, &s) == 4) {
      print_day_number(kernel::western_exact_day_number(i16(a), i16(b), i32(c),
                                                        calconv::western::rule_of(i16(s))),
                       calconv::date_to_jday(i16(a), i16(b), i32(c), i16(s)));
    } else if (std::strcmp(op, "islamic_to_jday") == 0 &&
               std::scanf("%lld %lld %lld", &a, &b, &c) == 3) {
      print_day_number(kernel::islamic_exact_day_number(i16(a), i16(b), i32(c)),
                       calconv::islamic_to_jday(i16(a), i16(b), i32(c)));
    } else if (std::strcmp(op, "easter") == 0 && std::scanf("%lld %lld", &a, &s) == 2) {
      print_day_number(
          calconv::computus::exact_day_number(i32(a), calconv::western::rule_of(i16(s))),
          calconv::easter(i32(a), i16(s)));
    } else if (const named_fact* f = fact_named(op); f != nullptr && f->answer()) {
    } else if (std::strcmp(op, "names") == 0) {
      for (const char* name : calconv::month_abbrevs) {
        std::printf("%s\n", name);
      }
      for (const char* name : calconv::islamic_month_names) {
        std::printf("%s\n", name);
      }
    } else if (char path[4096]; std::strcmp(op, "time") == 0 && std::scanf("%4095s", path) == 1) {
      if (!time_conversions(path)) {
        std::fprintf(stderr, "native: cannot read %s\n", path);
        return 2;
      }
    } else if (std::strcmp(op, "limits") == 0) {
      std::printf("%ld %ld\n", static_cast<long>(calconv::jday_min),
                  static_cast<long>(calconv::jday_max));
    } else {
      std::fprintf(stderr, "native: cannot read the request '%s'\n", op);
      return 2;
    }
  }
  return 0;
}
