// Fuzzes the whole program on three arbitrary argument texts, running the
// code of main() in this process and checking every report invariant, and
// that its two Western conversions cost no more than the measured maximum
// of evaluations of the day-number formula.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calconv/calendar.h"
#include "driver.h"
#include "evaluations.h"
#include "report_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The input is the three texts separated by NUL bytes; missing ones are
  // empty, and bytes after a third NUL are a fourth, ignored, argument.
  std::vector<std::string> args(3);
  std::size_t a = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      if (++a == args.size()) {
        args.emplace_back();
      }
      if (a == 4) {
        break;
      }
      continue;
    }
    args[a].push_back(static_cast<char>(data[i]));
  }
  std::string problem = report_check::run_and_check(args);
  // The day number that the program converts, read as it reads it.
  const calconv::jday jd =
      calconv::date_to_jday(static_cast<std::int16_t>(calconv::text_to_number(args[0].c_str())),
                            static_cast<std::int16_t>(calconv::text_to_number(args[1].c_str())),
                            calconv::text_to_number(args[2].c_str()), 0);
  for (const std::int16_t selector : {std::int16_t{0}, std::int16_t{1}}) {
    const std::int64_t evaluations = evaluations::of_jday_to_date(jd, selector);
    if (evaluations > evaluations::most) {
      problem += "\n" + std::to_string(evaluations) + " evaluations";
    }
  }
  if (!problem.empty()) {
    static_cast<void>(std::fprintf(stderr, "%s\n", problem.c_str()));
    std::abort();
  }
  return 0;
}
