// Fuzzes the reading of an argument text on arbitrary bytes, against a
// reference that reads the digit run with std::from_chars.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver.h"

namespace {

// The value of an argument text whose digit run has at most 19 digits,
// which std::from_chars reads exactly; `known` is cleared for longer runs,
// whose value this reference does not know.
std::int64_t reference(const std::string& text, bool& known) {
  std::size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos) {
    i = text.size();
  }
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    ++i;
  }
  std::size_t end = i;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
    ++end;
  }
  known = end - i <= 19;
  std::uint64_t digits = 0;
  if (end > i) {
    std::from_chars(text.data() + i, text.data() + end, digits);
  }
  auto value = static_cast<std::uint32_t>(digits);
  if (negative) {
    value = 0U - value;
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A command-line argument ends at its first NUL byte.
  std::string text(reinterpret_cast<const char*>(data), size);
  text.erase(std::min(text.find('\0'), text.size()));
  const std::int32_t value = calconv::text_to_number(text.c_str());
  bool known = false;
  const std::int64_t expected = reference(text, known);
  if (known && value != expected) {
    static_cast<void>(std::fprintf(stderr, "\"%s\" read as %ld, expected %ld\n", text.c_str(),
                                   static_cast<long>(value), static_cast<long>(expected)));
    std::abort();
  }
  return 0;
}
