// A program of the parent project, built twice, with calconv's library and
// without it: calconv must leave its link alone, so both import the same
// DLLs on Windows (MinGW's C++ runtime among them).
#include <iostream>

#ifdef PARENT_USES_CALCONV
#include <calconv/calendar.h>
#endif

int main() {
#ifdef PARENT_USES_CALCONV
  std::cout << calconv::date_to_jday(28, 11, 1929, 0) << '\n';
#else
  std::cout << 2425944 << '\n';
#endif
  return 0;
}
