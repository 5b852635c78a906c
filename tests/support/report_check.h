// The invariants of every calconv report, stated once for the tests and the
// fuzz targets.
#ifndef CALCONV_TESTS_REPORT_CHECK_H
#define CALCONV_TESTS_REPORT_CHECK_H

#include <string>
#include <string_view>
#include <vector>

namespace report_check {

// The report of calconv 28 11 1929, as the program prints it.
inline const std::string report_28_11_1929 =
    "julian day = 2425944\n"
    "converted back: 28 11 1929 (greg calendar)\n"
    "15 11 1929 (julian calendar)\n"
    "converted back: day = 2425944\n"
    "25 6 1348 (Islamic calendar)\n"
    "converted back: day = 2425944\n";

// Returns "" when `report` is a report of calconv that agrees with itself,
// otherwise what is wrong with it. Such a report has exactly six lines in
// the formats of the program; lines 1, 4 and 6 show the same day number;
// line 2 is a valid Gregorian date, line 3 a valid Julian date and line 5 a
// valid Islamic date (month 1 to 12, day within that month); every value is
// printed in plain decimal and fits the type it is printed from.
std::string check(std::string_view report);

// Runs the program's code in this process on three or more argument texts
// and returns "" when it exits with status 0, writes nothing for standard
// error and prints a report that passes check(); otherwise what went wrong.
std::string run_and_check(const std::vector<std::string>& args);

}  // namespace report_check

#endif  // CALCONV_TESTS_REPORT_CHECK_H
