// calconv run as a process: what a user sees on the terminal.
#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "child_process.h"
#include "report_table.h"

namespace {

using args = std::vector<std::string>;

// Every argument list of the table, as the program run as a process prints
// it: the usage text for fewer than three arguments, the report otherwise.
TEST(Program, PrintsWhatTheTableSays) {
  for (const auto& r : report_table::records()) {
    const auto got = process::run(r.args);
    EXPECT_EQ(got.status, 0) << report_table::where(r);
    EXPECT_EQ(got.out, r.out) << report_table::where(r);
    EXPECT_EQ(got.err, "") << report_table::where(r);
  }
}

// A failed write ends calconv with status 1 and one line on standard
// error that gives the reason: `reason`, or, where it is empty, any.
void expect_write_error(const process::result& r, const std::string& reason) {
  EXPECT_EQ(r.status, 1) << r.err;
  const std::string start = "calconv: write error: ";
  if (!reason.empty()) {
    EXPECT_EQ(r.err, start + reason + "\n");
  } else {
    EXPECT_EQ(r.err.substr(0, start.size()), start) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
}

TEST(Program, WriteErrorsAreReported) {
  struct failing {
    process::output to;
    std::string reason;
  };
#ifdef _WIN32
  // Windows' C runtime gives EBADF, or no errno at all for some writes.
  std::vector<failing> cases = {{process::output::unwritable, ""}};
#else
  std::vector<failing> cases = {{process::output::unwritable, "Bad file descriptor"}};
#endif
  if (process::can_fill()) {
    cases.push_back({process::output::full, process::full_reason()});
  }
  for (const auto& c : cases) {
    for (const args& a : {args{"28", "11", "1929"}, args{}}) {
      process::options opts;
      opts.stdout_to = c.to;
      expect_write_error(process::run(a, opts), c.reason);
    }
  }
}

#ifndef _WIN32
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
#else
// Windows has no SIGPIPE: the write to a pipe without a reader fails, and
// calconv says so in one line.
TEST(Program, ReaderThatGoesAway) {
  process::options opts;
  opts.stdout_to = process::output::reader_gone;
  expect_write_error(process::run({"28", "11", "1929"}, opts), "");
}
#endif

// A locale whose number formatting differs from C's: it groups thousands
// ("2.425.944") for output that honours the locale. calconv's report must
// not change under it. Where the locale is not installed the test is
// skipped, unless CALCONV_TEST_LOCALES=required (as in CI) makes that a
// failure.
TEST(Program, SameReportUnderAGermanLocaleAndWithoutStandardInput) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows' C runtime takes no locale from the environment, so that calconv, "
                  "which sets none, runs in the C locale whatever the environment says";
#endif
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
  EXPECT_EQ(r.out, report_table::find({"28", "11", "1929"}).out);
  EXPECT_EQ(r.err, "");
}

}  // namespace
