#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "driver/driver.h"

namespace {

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
      {"4294969225", 1929},
      {"-4294967297", -1},
      {"99999999999999999999", 1661992959},  // 10^20 - 1 modulo 2^32
      {std::string(10000, '0') + "17", 17},
      {" \t -17 ", -17},
      {"+-1", 0},
      {"1 2", 1},
      // Blanks and tabs are skipped, one sign is taken, digits are read to
      // the first other character, and a text without digits there is 0.
      {"28th", 28},
      {"0028", 28},
      {" 28", 28},
      {"\t\t28", 28},
      {"+28", 28},
      {"-5", -5},
      {"65564", 65564},  // the driver keeps the low 16 bits; the reading does not
      {"4294967324", 28},
      {"1929xyz", 1929},
      {"Nov", 0},
      {"x5", 0},
      {"--5", 0},
      {"- 5", 0},
      {"-", 0},
      {"+", 0},
      {"", 0},
      // No other white space is skipped.
      {"\n28", 0},
      {"\r28", 0},
      {"\v28", 0},
      {"\f28", 0},
      // The characters next to the digits, '/' and ':', end a number.
      {"28/11/1929", 28},
      {"28:", 28},
      {"/28", 0},
      {":28", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(calconv::text_to_number(c.text.c_str()), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
