// The native library's answers, for comparing the WebAssembly module with:
// reads one request a line on standard input and writes one answer a line.
//   d2j DAY MONTH YEAR JULIAN   ->  day number
//   j2d JD JULIAN               ->  DAY MONTH YEAR
//   i2j DAY MONTH YEAR          ->  day number
//   j2i JD                      ->  DAY MONTH YEAR
//   names                       ->  the 12 month abbreviations, then the 12
//                                   Islamic month names, one a line
//   limits                      ->  jday_min jday_max
// The numbers are read as 64-bit integers and converted to the arguments'
// types as C++ converts integers: modulo 2^16 or 2^32.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "calconv/calendar.h"

namespace {

std::int16_t i16(long long v) { return static_cast<std::int16_t>(v); }
std::int32_t i32(long long v) { return static_cast<std::int32_t>(v); }

void print_date(std::int16_t d, std::int16_t m, std::int32_t y) {
  std::printf("%d %d %ld\n", d, m, static_cast<long>(y));
}

}  // namespace

int main() {
  char op[16];
  while (std::scanf("%15s", op) == 1) {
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
    } else if (std::strcmp(op, "names") == 0) {
      for (const char* name : calconv::month_abbrevs) {
        std::printf("%s\n", name);
      }
      for (const char* name : calconv::islamic_month_names) {
        std::printf("%s\n", name);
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
