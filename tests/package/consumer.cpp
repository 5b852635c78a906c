// A program of a project that uses the installed calendar library.
#include <calconv/calendar.h>

// The include path gives a consumer the public header and nothing else.
#if defined(__has_include)
#if __has_include(<driver.h>) || __has_include(<western.h>) || __has_include(<calendar/western.h>)
#error "calconv's include path shows more than its public header"
#endif
#endif

#include <cstdint>
#include <cstdio>

int main() {
  const calconv::jday jd = calconv::date_to_jday(28, 11, 1929, 0);
  std::int16_t day = 0;
  std::int16_t month = 0;
  std::int32_t year = 0;
  calconv::jday_to_islamic(jd, &day, &month, &year);
  if (jd != 2425944 || day != 25 || month != 6 || year != 1348) {
    std::puts("wrong: 28 11 1929 is day 2425944, 25 6 1348 of the Islamic calendar");
    return 1;
  }
  std::puts("28 11 1929 is day 2425944, 25 Jumada II 1348");
  return 0;
}
