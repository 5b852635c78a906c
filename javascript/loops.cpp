// The array loops of calconv.js: the library's functions over n elements
// that calconv.js has copied into the module's memory, one call from
// JavaScript for a block of elements, since a call from JavaScript into the
// module costs more than a conversion itself. calconv_js_<name> takes n and
// then its columns, those of its arguments and then those of its results,
// in calendar.h's order, and returns the index of the first element whose
// day number lies beyond 32 bits (and so wraps), or n. The four conversions
// run on the array kernel (calconv/kernel.h): the same results as the
// library's functions, at the same cost for every day number; the calendar
// facts call the library's functions element by element.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "calconv/calendar.h"
#include "calconv/kernel.h"
#include "easter.h"

namespace {

namespace kernel = calconv::kernel;
using calconv::jday;
using columns = void* const*;

template <class T>
T* column(columns c, std::size_t k) noexcept {
  return static_cast<T*>(c[k]);
}

std::size_t date_to_jday(columns c, std::size_t n) noexcept {
  return kernel::western_day_numbers(
      column<const std::int16_t>(c, 0), column<const std::int16_t>(c, 1),
      column<const std::int32_t>(c, 2), kernel::calendar_column{column<const std::int16_t>(c, 3)},
      column<std::int32_t>(c, 4), n);
}

std::size_t jday_to_date(columns c, std::size_t n) noexcept {
  kernel::western_dates(
      column<const std::int32_t>(c, 0), kernel::calendar_column{column<const std::int16_t>(c, 1)},
      column<std::int16_t>(c, 2), column<std::int16_t>(c, 3), column<std::int32_t>(c, 4), n);
  return n;
}

std::size_t islamic_to_jday(columns c, std::size_t n) noexcept {
  return kernel::islamic_day_numbers(
      column<const std::int16_t>(c, 0), column<const std::int16_t>(c, 1),
      column<const std::int32_t>(c, 2), column<std::int32_t>(c, 3), n);
}

std::size_t jday_to_islamic(columns c, std::size_t n) noexcept {
  kernel::islamic_dates(column<const std::int32_t>(c, 0), column<std::int16_t>(c, 1),
                        column<std::int16_t>(c, 2), column<std::int32_t>(c, 3), n);
  return n;
}

// A function of the library, f(a, b, ...) -> r, over columns a, b, ... and r.
template <class R, class... A, std::size_t... k>
void apply(R (*f)(A...) noexcept, std::index_sequence<k...>, columns c, std::size_t n) noexcept {
  R* const r = column<R>(c, sizeof...(A));
  for (std::size_t i = 0; i < n; ++i) {
    r[i] = f(column<const A>(c, k)[i]...);
  }
}

template <class R, class... A>
constexpr std::index_sequence_for<A...> arguments(R (*)(A...) noexcept) noexcept {
  return {};
}

template <auto f>
std::size_t each(columns c, std::size_t n) noexcept {
  apply(f, arguments(f), c, n);
  return n;
}

// Easter's day numbers, and the first year whose exact one leaves 32 bits.
std::size_t easter(columns c, std::size_t n) noexcept {
  each<&calconv::easter>(c, n);
  const std::int32_t* year = column<const std::int32_t>(c, 0);
  const std::int16_t* julian = column<const std::int16_t>(c, 1);
  for (std::size_t i = 0; i < n; ++i) {
    if (!calconv::integer::fits<jday>(
            calconv::computus::exact_day_number(year[i], calconv::western::rule_of(julian[i])))) {
      return i;
    }
  }
  return n;
}

}  // namespace

// Each loop exports itself under its name, calconv_js_<name>.
#define CALCONV_JS_LOOP(name, loop)                                                            \
  extern "C" __attribute__((export_name("calconv_js_" #name))) std::int32_t calconv_js_##name( \
      std::int32_t n, void* c0, void* c1, void* c2, void* c3, void* c4) noexcept {             \
    void* const c[] = {c0, c1, c2, c3, c4};                                                    \
    return static_cast<std::int32_t>(loop(c, static_cast<std::size_t>(n)));                    \
  }

CALCONV_JS_LOOP(date_to_jday, date_to_jday)
CALCONV_JS_LOOP(jday_to_date, jday_to_date)
CALCONV_JS_LOOP(islamic_to_jday, islamic_to_jday)
CALCONV_JS_LOOP(jday_to_islamic, jday_to_islamic)
CALCONV_JS_LOOP(weekday, each<&calconv::weekday>)
CALCONV_JS_LOOP(is_leap_year, each<&calconv::is_leap_year>)
CALCONV_JS_LOOP(islamic_is_leap_year, each<&calconv::islamic_is_leap_year>)
CALCONV_JS_LOOP(days_in_month, each<&calconv::days_in_month>)
CALCONV_JS_LOOP(islamic_days_in_month, each<&calconv::islamic_days_in_month>)
CALCONV_JS_LOOP(is_valid_date, each<&calconv::is_valid_date>)
CALCONV_JS_LOOP(is_valid_islamic_date, each<&calconv::is_valid_islamic_date>)
CALCONV_JS_LOOP(easter, easter)
