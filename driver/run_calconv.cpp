// The calconv program: the usage text, the chain of conversions of the
// report, and the detection of output that could not be written.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "calconv/calendar.h"
#include "driver.h"

namespace calconv {

namespace {

// Keeps the first output failure: `result` is what a stdio call returned,
// negative (or EOF) when it failed and set errno.
void note_failure(int result, int* failure) noexcept {
  if (result < 0 && *failure == 0) {
    *failure = errno != 0 ? errno : EIO;
  }
}

void print_usage(std::FILE* out, int* failure) noexcept {
  note_failure(std::fputs("CALCONV expects a day,  month,  and year as command line\n", out),
               failure);
  note_failure(std::fputs("arguments.  For example,  28 Nov 1929 would be run as:\n\n", out),
               failure);
  note_failure(std::fputs("calconv 28 11 1929\n", out), failure);
}

// The fixed chain of conversions: each step works on the result of the
// step before, through the one date triple and the one day number.
void print_report(const char* const* args, std::FILE* out, int* failure) noexcept {
  using calconv::jday;
  auto day = static_cast<std::int16_t>(text_to_number(args[0]));
  auto month = static_cast<std::int16_t>(text_to_number(args[1]));
  std::int32_t year = text_to_number(args[2]);

  jday jd = calconv::date_to_jday(day, month, year, 0);
  note_failure(std::fprintf(out, "julian day = %ld\n", long{jd}), failure);

  calconv::jday_to_date(jd, &day, &month, &year, 0);
  note_failure(
      std::fprintf(out, "converted back: %d %d %ld (greg calendar)\n", day, month, long{year}),
      failure);

  calconv::jday_to_date(jd, &day, &month, &year, 1);
  note_failure(std::fprintf(out, "%d %d %ld (julian calendar)\n", day, month, long{year}), failure);

  jd = calconv::date_to_jday(day, month, year, 1);
  note_failure(std::fprintf(out, "converted back: day = %ld\n", long{jd}), failure);

  calconv::jday_to_islamic(jd, &day, &month, &year);
  note_failure(std::fprintf(out, "%d %d %ld (Islamic calendar)\n", day, month, long{year}),
               failure);

  jd = calconv::islamic_to_jday(day, month, year);
  note_failure(std::fprintf(out, "converted back: day = %ld\n", long{jd}), failure);
}

}  // namespace

int run_calconv(int argc, const char* const* argv, std::FILE* out, std::FILE* err) noexcept {
  int failure = 0;
  errno = 0;
  if (argc < 4) {
    print_usage(out, &failure);
  } else {
    print_report(argv + 1, out, &failure);
  }
  note_failure(std::fflush(out), &failure);
  if (failure == 0 && std::ferror(out) != 0) {
    failure = EIO;
  }
  if (failure == 0) {
    return 0;
  }
  // If standard error fails as well, nothing is left to tell; the exit
  // status still says it.
  static_cast<void>(std::fprintf(err, "calconv: write error: %s\n", std::strerror(failure)));
  return 1;
}

}  // namespace calconv
