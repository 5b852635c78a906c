// The report's invariants on argument texts that people type and on random
// ones, running the program's code in this process.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "report_check.h"
#include "report_table.h"

namespace {

TEST(ReportCheck, RejectsReportsThatContradictThemselves) {
  const std::string& good = report_table::find({"28", "11", "1929"}).out;
  EXPECT_EQ(report_check::check(good), "");
  struct broken {
    std::string from, to;
  };
  const broken cases[] = {
      {"= 2425944\nconverted back: 28", "= 2425945\nconverted back: 28"},
      {"28 11 1929 (greg", "29 2 1929 (greg"},       // no such day
      {"15 11 1929 (julian", "31 11 1929 (julian"},  // no such day
      {"25 6 1348", "30 2 1348"},
      {"= 2425944\n25", "= 02425944\n25"},      // not plain decimal
      {"converted back: day = 2425944\n", ""},  // five lines
  };
  for (const auto& c : cases) {
    std::string bad = good;
    bad.replace(bad.find(c.from), c.from.size(), c.to);
    EXPECT_NE(report_check::check(bad), "") << bad;
  }
  EXPECT_NE(report_check::check(good + "\n"), "");
}

// The program's code, run in this process, prints what the table says, and
// each report of it agrees with itself.
TEST(Report, AsTheTableSays) {
  for (const auto& r : report_table::records()) {
    EXPECT_EQ(report_check::run(r.args), r.out) << report_table::where(r);
    if (r.args.size() >= 3) {
      EXPECT_EQ(report_check::check(r.out), "") << report_table::where(r);
    }
  }
}

TEST(Report, HoldsForRandomArguments) {
  std::mt19937_64 random(20261222);
  std::uniform_int_distribution<std::int64_t> any(-5000000000, 5000000000);
  std::uniform_int_distribution<std::int64_t> small(-40, 40);
  std::bernoulli_distribution coin;
  for (int i = 0; i < 20000; ++i) {
    std::vector<std::string> args;
    args.reserve(3);
    for (int a = 0; a < 3; ++a) {
      args.push_back(std::to_string(coin(random) ? any(random) : small(random)));
    }
    const std::string problem = report_check::run_and_check(args);
    ASSERT_EQ(problem, "") << args[0] << ' ' << args[1] << ' ' << args[2];
  }
}

}  // namespace
