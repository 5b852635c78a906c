// The report's invariants on argument texts that people type and on random
// ones, running the program's code in this process.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "report_check.h"

namespace {

TEST(ReportCheck, RejectsReportsThatContradictThemselves) {
  const std::string& good = report_check::report_28_11_1929;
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

TEST(Report, HoldsForTypedArguments) {
  const std::vector<std::vector<std::string>> typed = {
      {"28", "11", "1929"},
      {"31", "12", "1999"},
      {"29", "2", "2024"},
      {"29", "2", "1900"},
      {"0", "0", "0"},
      {"-1", "-1", "-1"},
      {"32767", "32767", "2147483647"},
      {"-32768", "-32768", "-2147483648"},
      {"1", "13", "2000"},
      {"31", "2", "2023"},
      {"1", "1", "-4712"},
      {"15", "10", "1582"},
      {"28 Nov", "Nov", "1929 AD"},
      {"", "", ""},
      {"99999999999", "99999999999", "99999999999"},
      {"1", "1", "5874898"},
      {"1", "1", "-5884323"},
  };
  for (const auto& args : typed) {
    EXPECT_EQ(report_check::run_and_check(args), "") << args[0] << ' ' << args[1] << ' ' << args[2];
  }
}

TEST(Report, HoldsForRandomArguments) {
  std::mt19937_64 random(20261222);
  std::uniform_int_distribution<std::int64_t> any(-5000000000, 5000000000);
  std::uniform_int_distribution<std::int64_t> small(-40, 40);
  std::bernoulli_distribution coin;
  const int runs = 20000;
  int checked = 0;
  for (int i = 0; i < runs; ++i) {
    std::vector<std::string> args;
    args.reserve(3);
    for (int a = 0; a < 3; ++a) {
      args.push_back(std::to_string(coin(random) ? any(random) : small(random)));
    }
    const std::string problem = report_check::run_and_check(args);
    ASSERT_EQ(problem, "") << args[0] << ' ' << args[1] << ' ' << args[2];
    ++checked;
  }
  EXPECT_EQ(checked, runs);
}

}  // namespace
