// calconv run as a process: what a user sees on the terminal.
#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "process.h"
#include "report_check.h"

namespace {

using args = std::vector<std::string>;

const std::string usage =
    "CALCONV expects a day,  month,  and year as command line\n"
    "arguments.  For example,  28 Nov 1929 would be run as:\n"
    "\n"
    "calconv 28 11 1929\n";

using report_check::report_28_11_1929;

TEST(Program, TooFewArgumentsPrintTheUsage) {
  for (const args& a : {args{}, args{"28"}, args{"28", "11"}}) {
    const auto r = process::run(a);
    EXPECT_EQ(r.status, 0) << a.size() << " arguments";
    EXPECT_EQ(r.out, usage);
    EXPECT_EQ(r.err, "");
  }
}

TEST(Program, Reports) {
  struct report {
    args a;
    std::string out;
  };
  const report cases[] = {
      {{"28", "11", "1929"}, report_28_11_1929},
      {{"28", "11", "1929", "anything", "more"}, report_28_11_1929},
      {{"1", "1", "2000"},
       "julian day = 2451545\n"
       "converted back: 1 1 2000 (greg calendar)\n"
       "19 12 1999 (julian calendar)\n"
       "converted back: day = 2451545\n"
       "24 9 1420 (Islamic calendar)\n"
       "converted back: day = 2451545\n"},
      {{"19", "7", "622"},
       "julian day = 1948440\n"
       "converted back: 19 7 622 (greg calendar)\n"
       "16 7 622 (julian calendar)\n"
       "converted back: day = 1948440\n"
       "1 1 1 (Islamic calendar)\n"
       "converted back: day = 1948440\n"},
      {{"1", "1", "1"},
       "julian day = 1721426\n"
       "converted back: 1 1 1 (greg calendar)\n"
       "3 1 1 (julian calendar)\n"
       "converted back: day = 1721426\n"
       "18 5 -640 (Islamic calendar)\n"
       "converted back: day = 1721426\n"},
      {{"29", "2", "1900"},  // no such day: the report shows 1 March
       "julian day = 2415080\n"
       "converted back: 1 3 1900 (greg calendar)\n"
       "17 2 1900 (julian calendar)\n"
       "converted back: day = 2415080\n"
       "28 10 1317 (Islamic calendar)\n"
       "converted back: day = 2415080\n"},
      {{"40000", "1", "2000"},  // the day's low 16 bits: -25536
       "julian day = 2426008\n"
       "converted back: 31 1 1930 (greg calendar)\n"
       "18 1 1930 (julian calendar)\n"
       "converted back: day = 2426008\n"
       "1 9 1348 (Islamic calendar)\n"
       "converted back: day = 2426008\n"},
      {{"1", "13", "2147483647"},  // month 13 of the last 32-bit year
       "julian day = -1624997803\n"
       "converted back: 10 1 -4453805 (greg calendar)\n"
       "27 6 -4453714 (julian calendar)\n"
       "converted back: day = -1624997803\n"
       "27 1 -4591137 (Islamic calendar)\n"
       "converted back: day = -1624997803\n"},
      {{"28", "11", "2147483648"},  // the year wraps to -2147483648
       "julian day = -1624997472\n"
       "converted back: 7 12 -4453805 (greg calendar)\n"
       "24 5 -4453713 (julian calendar)\n"
       "converted back: day = -1624997472\n"
       "4 1 -4591136 (Islamic calendar)\n"
       "converted back: day = -1624997472\n"},
  };
  for (const auto& c : cases) {
    const auto r = process::run(c.a);
    EXPECT_EQ(r.status, 0) << c.a[0] << ' ' << c.a[1] << ' ' << c.a[2];
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
  }
}

// Each argument text reads as the number that another text gives, so the
// two print the same report.
TEST(Program, ArgumentTexts) {
  struct same {
    std::string text, as;
  };
  const same days[] = {
      {"28th", "28"}, {"0028", "28"},  {" 28", "28"},        {"\t\t28", "28"},
      {"+28", "28"},  {"65564", "28"}, {"-5", "-5"},         {"Nov", "0"},
      {"x5", "0"},    {"--5", "0"},    {"- 5", "0"},         {"-", "0"},
      {"+", "0"},     {"", "0"},       {"\n28", "0"},        {"\r28", "0"},
      {"\v28", "0"},  {"\f28", "0"},   {"4294967324", "28"}, {"28/11/1929", "28"},
  };
  for (const auto& c : days) {
    const auto text = process::run({c.text, "11", "1929"});
    const auto number = process::run({c.as, "11", "1929"});
    EXPECT_EQ(text.out, number.out) << '"' << c.text << '"';
    EXPECT_EQ(text.status, 0);
  }
  EXPECT_EQ(process::run({"28", "11", "4294969225"}).out, report_28_11_1929);
  EXPECT_EQ(process::run({"28", "11", "1929xyz"}).out, report_28_11_1929);
  EXPECT_NE(process::run({"-5", "11", "1929"}).out, process::run({"5", "11", "1929"}).out);
}

TEST(Program, WriteErrorsAreReported) {
  struct failing {
    process::output to;
    std::string reason;
  };
  const failing cases[] = {
      {process::output::dev_full, "No space left on device"},
      {process::output::closed, "Bad file descriptor"},
  };
  for (const auto& c : cases) {
    for (const args& a : {args{"28", "11", "1929"}, args{}}) {
      process::options opts;
      opts.stdout_to = c.to;
      const auto r = process::run(a, opts);
      EXPECT_EQ(r.status, 1) << c.reason;
      EXPECT_EQ(r.err, "calconv: write error: " + c.reason + "\n");
    }
  }
}

// A reader that goes away ends calconv by SIGPIPE, quietly, as it ends any
// filter; where the signal is ignored, the write fails and says so.
TEST(Program, ReaderThatGoesAway) {
  for (const bool ignored : {false, true}) {
    process::options opts;
    opts.stdout_to = process::output::reader_gone;
    opts.ignore_sigpipe = ignored;
    const auto r = process::run({"28", "11", "1929"}, opts);
    EXPECT_EQ(r.signal, ignored ? 0 : SIGPIPE) << "ignored " << ignored;
    EXPECT_EQ(r.status, ignored ? 1 : -1);
    EXPECT_EQ(r.err, ignored ? "calconv: write error: Broken pipe\n" : "");
  }
}

// A locale whose number formatting differs from C's: it groups thousands
// ("2.425.944") for output that honours the locale. calconv's report must
// not change under it. Where the locale is not installed the test is
// skipped, unless CALCONV_TEST_LOCALES=required (as in CI) makes that a
// failure.
TEST(Program, SameReportUnderAGermanLocaleAndWithoutStandardInput) {
  const char* const name = "de_DE.UTF-8";
  const bool installed = std::setlocale(LC_ALL, name) != nullptr;
  std::string thousands_separator;
  if (installed) {
    thousands_separator = std::localeconv()->thousands_sep;
  }
  static_cast<void>(std::setlocale(LC_ALL, "C"));
  if (!installed) {
    const char* const required = std::getenv("CALCONV_TEST_LOCALES");
    const std::string why = std::string(name) +
                            " is not installed (Debian: install locales, then "
                            "localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
    if (required != nullptr && std::string(required) == "required") {
      FAIL() << why;
    }
    GTEST_SKIP() << why;
  }
  ASSERT_EQ(thousands_separator, ".") << "the locale does not group thousands";

  process::options opts;
  opts.environment = {std::string("LC_ALL=") + name, std::string("LANG=") + name};
  opts.close_stdin = true;
  const auto r = process::run({"28", "11", "1929"}, opts);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, report_28_11_1929);
  EXPECT_EQ(r.err, "");
}

}  // namespace
