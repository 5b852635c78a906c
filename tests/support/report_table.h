// The table of calconv's argument lists and what it prints for each,
// tests/reports.txt, which the build puts into the tests.
#ifndef CALCONV_TESTS_REPORT_TABLE_H
#define CALCONV_TESTS_REPORT_TABLE_H

#include <cstdint>
#include <string>
#include <vector>

namespace report_table {

struct record {
  int line = 0;                     // of its command line in reports.txt
  std::vector<std::string> args;    // the arguments after `calconv`
  std::vector<std::int32_t> reads;  // what the first three of them read as
  std::string out;                  // standard output, every line ended
};

// The records in the order of the file; throws std::runtime_error, naming
// the line, on a line that is not in the table's format.
const std::vector<record>& records();

// The record of exactly these arguments; throws std::runtime_error when
// the table has none.
const record& find(const std::vector<std::string>& args);

// "reports.txt:15: calconv 28 11 1929", for failure messages.
std::string where(const record& r);

}  // namespace report_table

#endif  // CALCONV_TESTS_REPORT_TABLE_H
