// The invariants of every calconv report, stated once for the tests and the
// fuzz targets.
#ifndef CALCONV_TESTS_REPORT_CHECK_H
#define CALCONV_TESTS_REPORT_CHECK_H

#include <string>
#include <string_view>
#include <vector>

namespace report_check {

// Returns "" when `report` is a report of calconv that agrees with itself,
// otherwise what is wrong with it. Such a report has exactly six lines in
// the formats of the program; lines 1, 4 and 6 show the same day number;
// line 2 is a valid Gregorian date, line 3 a valid Julian date and line 5 a
// valid Islamic date (month 1 to 12, day within that month); every value is
// printed in plain decimal and fits the type it is printed from.
std::string check(std::string_view report);

// Runs the program's code in this process on `args`, the arguments after
// the program's name, and returns what it printed on standard output; when
// it exits with a status other than 0 or writes on standard error, a text
// in parentheses that says so (a report never begins with one).
std::string run(const std::vector<std::string>& args);

// Runs the program's code in this process on three or more argument texts
// and returns "" when it exits with status 0, writes nothing for standard
// error and prints a report that passes check(); otherwise what went wrong.
std::string run_and_check(const std::vector<std::string>& args);

}  // namespace report_check

#endif  // CALCONV_TESTS_REPORT_CHECK_H
