// Integer arithmetic that the calendars share; no calendar rule.
#ifndef CALCONV_INTEGER_H
#define CALCONV_INTEGER_H

#include <limits>
#include <type_traits>

namespace calconv::integer {

// Sums, differences and products that wrap modulo 2^N, as an N-bit count
// of days does. Done in the unsigned type of the same width, since signed
// overflow is undefined.
template <class Int>
constexpr Int plus(Int a, Int b) noexcept {
  using U = std::make_unsigned_t<Int>;
  return static_cast<Int>(static_cast<U>(a) + static_cast<U>(b));
}

template <class Int>
constexpr Int minus(Int a, Int b) noexcept {
  using U = std::make_unsigned_t<Int>;
  return static_cast<Int>(static_cast<U>(a) - static_cast<U>(b));
}

template <class Int>
constexpr Int times(Int a, Int b) noexcept {
  using U = std::make_unsigned_t<Int>;
  return static_cast<Int>(static_cast<U>(a) * static_cast<U>(b));
}

// Division rounded toward minus infinity, for a divisor above 0: the
// remainder is 0 to divisor - 1 whatever the sign of the dividend, so that
// whole cycles (years of months, cycles of years) count on across 0.
template <class Int>
struct floored {
  Int quotient;
  Int remainder;
};

template <class Int>
constexpr floored<Int> floor_divide(Int dividend, Int divisor) noexcept {
  floored<Int> f{static_cast<Int>(dividend / divisor), static_cast<Int>(dividend % divisor)};
  if (f.remainder < 0) {
    f.remainder = static_cast<Int>(f.remainder + divisor);
    f.quotient = static_cast<Int>(f.quotient - 1);
  }
  return f;
}

// Whether v is a value of Narrow: for a count done wide, whether it is
// the same count done in Narrow's width without wrapping.
template <class Narrow, class Wide>
constexpr bool fits(Wide v) noexcept {
  static_assert(sizeof(Narrow) <= sizeof(Wide));
  return v >= Wide{std::numeric_limits<Narrow>::min()} &&
         v <= Wide{std::numeric_limits<Narrow>::max()};
}

}  // namespace calconv::integer

#endif  // CALCONV_INTEGER_H
