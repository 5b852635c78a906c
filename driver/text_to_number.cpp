// Reading an argument text as a number, by the program's own rule: no library
// parser skips only blanks and tabs and wraps instead of clamping.
#include <cstdint>

#include "driver.h"

namespace calconv {

std::int32_t text_to_number(const char* text) noexcept {
  const char* s = text;
  while (*s == ' ' || *s == '\t') {
    ++s;
  }
  const bool negative = *s == '-';
  if (*s == '-' || *s == '+') {
    ++s;
  }
  // Unsigned, because the value wraps modulo 2^32 by design.
  std::uint32_t value = 0;
  for (; *s >= '0' && *s <= '9'; ++s) {
    value = value * 10U + static_cast<std::uint32_t>(*s - '0');
  }
  if (negative) {
    value = 0U - value;
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace calconv
