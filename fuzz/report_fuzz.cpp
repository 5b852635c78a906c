// Fuzzes the whole program on three arbitrary argument texts, running the
// code of main() in this process and checking every report invariant, and
// that its two Western conversions cost a bounded number of evaluations
// (this target compiles the Western calendars with the counter).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "evaluation_count.h"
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
  evaluation_count::evaluations = 0;
  std::string problem = report_check::run_and_check(args);
  if (evaluation_count::evaluations > 2 * evaluation_count::most_per_conversion) {
    problem += "\n" + std::to_string(evaluation_count::evaluations) + " evaluations";
  }
  if (!problem.empty()) {
    static_cast<void>(std::fprintf(stderr, "%s\n", problem.c_str()));
    std::abort();
  }
  return 0;
}
