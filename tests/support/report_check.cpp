/*
 * Runs the program's code in this process with its output captured, and parses the resulting
 * report strictly from left to right. The small parsers work alike: each takes a view of the text
 * still unread, cuts off what it accepts and returns false at the first mismatch, so a line's
 * format is a chain of them joined by `&&`. Whether a date exists is left to the oracle. Failures
 * travel as non-empty texts, and an empty one means success.
 */
#include "report_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "captured_stream.h"
#include "driver.h"
#include "oracle.h"

namespace report_check {

namespace {

// Takes a number printed as "%d" or "%ld" prints it: an optional minus sign
// and digits, no leading zeros, no "-0", within [lo, hi].
bool take_number(std::string_view& s, std::int64_t lo, std::int64_t hi, std::int64_t& value) {
  std::size_t i = 0;
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) {
    ++i;
  }
  const std::size_t digits_from = i;
  std::int64_t v = 0;
  // At most twelve digits are read, which keeps `v` far from overflow. The longest number in the
  // 32-bit range has ten, and twelve digits without a leading zero always fall outside it.
  while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - digits_from < 12) {
    v = v * 10 + (s[i] - '0');
    ++i;
  }
  const std::size_t digits = i - digits_from;
  // Refuses an empty number, "02425944" and "-0"; a lone "0" passes because the leading-zero test
  // needs a second digit.
  if (digits == 0 || (digits > 1 && s[digits_from] == '0') || (negative && v == 0)) {
    return false;
  }
  value = negative ? -v : v;
  if (value < lo || value > hi) {
    return false;
  }
  s.remove_prefix(i);
  return true;
}

bool take_text(std::string_view& s, std::string_view text) {
  if (s.substr(0, text.size()) != text) {
    return false;
  }
  s.remove_prefix(text.size());
  return true;
}

constexpr std::int64_t int16_min = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t int16_max = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t int32_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t int32_max = std::numeric_limits<std::int32_t>::max();

bool take_day_number(std::string_view& line, std::string_view prefix, std::int64_t& n) {
  // The closing `empty()` refuses anything after the number, even a single space.
  return take_text(line, prefix) && take_number(line, int32_min, int32_max, n) && line.empty();
}

bool take_date(std::string_view& line, std::string_view prefix, std::string_view suffix,
               oracle::kind k) {
  std::int64_t day = 0;
  std::int64_t month = 0;
  std::int64_t year = 0;
  // The limits checked on the way make the casts to `int` lossless, and `&&` lets the oracle see
  // the three values only after all of them were parsed.
  return take_text(line, prefix) && take_number(line, int16_min, int16_max, day) &&
         take_text(line, " ") && take_number(line, int16_min, int16_max, month) &&
         take_text(line, " ") && take_number(line, int32_min, int32_max, year) &&
         take_text(line, suffix) && line.empty() &&
         oracle::is_valid({static_cast<int>(day), static_cast<int>(month), year}, k);
}

}  // namespace

std::string check(std::string_view report) {
  std::string_view lines[6];
  std::string_view rest = report;
  for (auto& line : lines) {
    // Each line must be closed by a newline, the sixth included; one newline more leaves `rest`
    // non-empty and is refused after the loop.
    const auto end = rest.find('\n');
    if (end == std::string_view::npos) {
      return "fewer than six lines";
    }
    line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
  }
  if (!rest.empty()) {
    return "more than six lines";
  }

  std::int64_t first = 0;
  std::int64_t julian_back = 0;
  std::int64_t islamic_back = 0;
  if (!take_day_number(lines[0], "julian day = ", first)) {
    return "line 1 malformed";
  }
  if (!take_date(lines[1], "converted back: ", " (greg calendar)", oracle::kind::gregorian)) {
    return "line 2 is not a valid Gregorian date";
  }
  if (!take_date(lines[2], "", " (julian calendar)", oracle::kind::julian)) {
    return "line 3 is not a valid Julian date";
  }
  if (!take_day_number(lines[3], "converted back: day = ", julian_back)) {
    return "line 4 malformed";
  }
  if (!take_date(lines[4], "", " (Islamic calendar)", oracle::kind::islamic)) {
    return "line 5 is not a valid Islamic date";
  }
  if (!take_day_number(lines[5], "converted back: day = ", islamic_back)) {
    return "line 6 malformed";
  }
  if (julian_back != first) {
    return "line 4 differs from line 1";
  }
  if (islamic_back != first) {
    return "line 6 differs from line 1";
  }
  return "";
}

std::string run(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"calconv"};
  for (const auto& a : args) {
    argv.push_back(a.c_str());
  }
  // The null pointer ends the array as it does for `main` but is left out of the count: three
  // arguments are passed as four.
  argv.push_back(nullptr);
  const captured_stream out;
  const captured_stream err;
  if (out.file() == nullptr || err.file() == nullptr) {
    return "(no stream to capture the output)";
  }
  const int status =
      calconv::run_calconv(static_cast<int>(args.size() + 1), argv.data(), out.file(), err.file());
  if (status != 0 || !err.text().empty()) {
    return "(exit status " + std::to_string(status) + ", standard error: " + err.text() + ")";
  }
  return out.text();
}

std::string run_and_check(const std::vector<std::string>& args) {
  std::string out = run(args);
  // A text in parentheses is a failure told by `run`, so it is passed on as it stands instead of
  // being parsed.
  if (out.substr(0, 1) == "(") {
    return out;
  }
  const std::string problem = check(out);
  return problem.empty() ? "" : problem + " in:\n" + out;
}

}  // namespace report_check
