/*
 * Checks calconv::text_to_number against the readings recorded in the report table, then against
 * fixed texts at and beyond the 32-bit limits.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "driver.h"
#include "report_table.h"

namespace {

// Every argument text of the table reads as the number its record names.
TEST(TextToNumber, ReadsTheTableAsItSays) {
  for (const auto& r : report_table::records()) {
    // Only the first three arguments have readings, so five arguments need three. A mismatch ends
    // the test before the loop can index past the end of args.
    ASSERT_EQ(r.reads.size(), std::min<std::size_t>(r.args.size(), 3)) << report_table::where(r);
    for (std::size_t i = 0; i < r.reads.size(); ++i) {
      EXPECT_EQ(calconv::text_to_number(r.args[i].c_str()), r.reads[i])
          << report_table::where(r) << ", argument " << i + 1;
    }
  }
}

// Out-of-range values wrap rather than saturate: -2147483649 + 2^32 gives 2147483647. The 10000
// leading zeros must not change the result.
TEST(TextToNumber, WrapsModulo2To32) {
  struct reading {
    std::string text;
    std::int32_t value;
  };
  const reading cases[] = {
      {"2147483647", std::numeric_limits<std::int32_t>::max()},
      {"2147483648", std::numeric_limits<std::int32_t>::min()},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"-2147483649", std::numeric_limits<std::int32_t>::max()},
      {"4294967296", 0},
      {"-4294967297", -1},
      {"99999999999999999999", 1661992959},  // 10^20 - 1 modulo 2^32
      {std::string(10000, '0') + "17", 17},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(calconv::text_to_number(c.text.c_str()), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
