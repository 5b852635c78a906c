// The inner loops of calconv's ufuncs, on the array kernel
// (calconv/kernel.h): a block of elements at a time, each checked against
// its argument's C type and converted with the library's results, at the
// same cost for every value. Called by NumPy without the GIL; a value that
// does not fit stops the loop and is reported (calconv_loop_failed).
#include "loops.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "calconv/kernel.h"

namespace {

namespace kernel = calconv::kernel;
using kernel::rule;
using count = std::intptr_t;

// NumPy hands over aligned operands; memcpy says so without a cast that
// breaks aliasing rules, and compiles to one load or store.
template <class T>
T load(const char* p) noexcept {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The address of element i of an operand of T: on the contiguous path at
// T's size from the one before, which the compiler then knows.
template <class T, bool contiguous>
char* at(char* const* args, const count* steps, int operand, count i) noexcept {
  return args[operand] + i * (contiguous ? count{sizeof(T)} : steps[operand]);
}

template <class T, bool contiguous>
void store(char* const* args, const count* steps, int operand, count i, T v) noexcept {
  std::memcpy(at<T, contiguous>(args, steps, operand, i), &v, sizeof v);
}

// Nonzero when v lies outside Narrow; in shifts and sums of In's width
// only, which vectorize where 64-bit compares do not (SSE2).
template <class Narrow, class In>
constexpr std::uint64_t outside(In v) noexcept {
  if constexpr (sizeof(In) <= sizeof(Narrow) && std::is_signed_v<In>) {
    return 0;
  } else if constexpr (std::is_signed_v<In>) {
    constexpr auto half = std::uint64_t{1} << (8 * sizeof(Narrow) - 1);
    return (static_cast<std::uint64_t>(v) + half) >> (8 * sizeof(Narrow));
  } else {
    return static_cast<std::uint64_t>(v) >> (8 * sizeof(Narrow) - 1);
  }
}

template <class In>
void argument_failed(int function, int argument, In v) noexcept {
  calconv_failure f{};
  f.function = function;
  f.argument = argument;
  f.is_unsigned = std::is_unsigned_v<In> ? 1 : 0;
  f.value = static_cast<std::uint64_t>(v);
  calconv_loop_failed(&f);
}

void date_failed(int function, std::int16_t day, std::int16_t month, std::int32_t year,
                 rule r) noexcept {
  calconv_failure f{};
  f.function = function;
  f.argument = -1;
  f.date[0] = day;
  f.date[1] = month;
  f.date[2] = year;
  f.date[3] = r == rule::julian ? 1 : 0;
  f.day_number = function == CALCONV_ISLAMIC_TO_JDAY
                     ? kernel::islamic_exact_day_number(day, month, year)
                     : kernel::western_exact_day_number(day, month, year, r);
  calconv_loop_failed(&f);
}

// The elements first to first + size - 1 of an operand of In into a block
// of Narrow, the argument's C type; nonzero when one lies outside it.
constexpr count block = 256;

template <class Narrow, class In, bool contiguous>
std::uint64_t read(char* const* args, const count* steps, int operand, count first, count size,
                   Narrow* into) noexcept {
  std::uint64_t refused = 0;
  for (count k = 0; k < size; ++k) {
    const In v = load<In>(at<In, contiguous>(args, steps, operand, first + k));
    refused |= outside<Narrow>(v);
    into[k] = static_cast<Narrow>(v);
  }
  return refused;
}

// After a block that held a value outside its type: reports the first
// element's first such value, of the arguments 0 to inputs - 1, of which
// those in `wide` (bit a for argument a) are int32 and the others int16.
template <class In>
void report_outside(char* const* args, const count* steps, count first, count size, int function,
                    int inputs, unsigned wide) noexcept {
  for (count k = first; k < first + size; ++k) {
    for (int a = 0; a < inputs; ++a) {
      const In v = load<In>(at<In, false>(args, steps, a, k));
      if (((wide >> a) & 1U) != 0 ? outside<std::int32_t>(v) != 0 : outside<std::int16_t>(v) != 0) {
        argument_failed(function, a, v);
        return;
      }
    }
  }
}

constexpr unsigned wide_year = 1U << 2;  // date_to_jday's and islamic_to_jday's
constexpr unsigned wide_jd = 1U;         // jday_to_date's and jday_to_islamic's

// Day numbers of date_to_jday (western) or islamic_to_jday: day, month and
// year in operands 0 to 2 (as Day, Day and Year), julian in operand 3 when
// it is a column (as Day), the int32 day numbers out after them. Otherwise
// every date is of `calendar`.
template <class Day, class Year, bool contiguous, bool islamic, bool column, class Calendar>
void day_numbers(char* const* args, count n, const count* steps, Calendar calendar) noexcept {
  constexpr int f = islamic ? CALCONV_ISLAMIC_TO_JDAY : CALCONV_DATE_TO_JDAY;
  constexpr int out = islamic ? 3 : 4;
  std::int16_t day[block], month[block], julian[block];
  std::int32_t year[block], jd[block];
  for (count first = 0; first < n; first += block) {
    const count size = n - first < block ? n - first : block;
    const auto s = static_cast<std::size_t>(size);
    std::uint64_t refused =
        read<std::int16_t, Day, contiguous>(args, steps, 0, first, size, day) |
        read<std::int16_t, Day, contiguous>(args, steps, 1, first, size, month) |
        read<std::int32_t, Year, contiguous>(args, steps, 2, first, size, year);
    if constexpr (column) {
      refused |= read<std::int16_t, Day, false>(args, steps, 3, first, size, julian);
    }
    if (refused != 0) {
      // Day and Year differ only on the C types, which no value leaves.
      return report_outside<Year>(args, steps, first, size, f, column ? 4 : 3, wide_year);
    }
    // Contiguous int32 day numbers are written in place: NumPy's operands
    // are aligned.
    std::int32_t* const into =
        contiguous
            ? reinterpret_cast<std::int32_t*>(at<std::int32_t, true>(args, steps, out, first))
            : jd;
    std::size_t beyond = 0;
    if constexpr (islamic) {
      beyond = kernel::islamic_day_numbers(day, month, year, into, s);
    } else if constexpr (column) {
      beyond =
          kernel::western_day_numbers(day, month, year, kernel::calendar_column{julian}, into, s);
    } else {
      beyond = kernel::western_day_numbers(day, month, year, calendar, into, s);
    }
    if (beyond < s) {
      const rule r = column ? kernel::rule_of(julian[beyond]) : calendar(beyond);
      return date_failed(f, day[beyond], month[beyond], year[beyond], r);
    }
    for (std::size_t k = 0; k < s && !contiguous; ++k) {
      store<std::int32_t, contiguous>(args, steps, out, first + count(k), jd[k]);
    }
  }
}

// Dates of jday_to_date (western) or jday_to_islamic: day numbers in
// operand 0 and, when it is a column, julian in operand 1; int16 days,
// int16 months and int32 years out after them.
template <class In, bool contiguous, bool islamic, bool column, class Calendar>
void dates(char* const* args, count n, const count* steps, Calendar calendar) noexcept {
  constexpr int f = islamic ? CALCONV_JDAY_TO_ISLAMIC : CALCONV_JDAY_TO_DATE;
  constexpr int out = islamic ? 1 : 2;
  std::int32_t jd[block], year[block];
  std::int16_t julian[block], day[block], month[block];
  for (count first = 0; first < n; first += block) {
    const count size = n - first < block ? n - first : block;
    std::uint64_t refused = read<std::int32_t, In, contiguous>(args, steps, 0, first, size, jd);
    if constexpr (column) {
      refused |= read<std::int16_t, In, false>(args, steps, 1, first, size, julian);
    }
    if (refused != 0) {
      return report_outside<In>(args, steps, first, size, f, column ? 2 : 1, wide_jd);
    }
    for (count k = 0; k < size; ++k) {
      kernel::date d{};
      if constexpr (islamic) {
        d = kernel::islamic_date(jd[k]);
      } else {
        const rule r = column ? kernel::rule_of(julian[k]) : calendar(std::size_t(k));
        d = r == rule::gregorian ? kernel::western_date<rule::gregorian>(jd[k])
                                 : kernel::western_date<rule::julian>(jd[k]);
      }
      day[k] = d.day;
      month[k] = d.month;
      year[k] = d.year;
    }
    for (count k = 0; k < size; ++k) {
      store<std::int16_t, contiguous>(args, steps, out, first + k, day[k]);
      store<std::int16_t, contiguous>(args, steps, out + 1, first + k, month[k]);
      store<std::int32_t, contiguous>(args, steps, out + 2, first + k, year[k]);
    }
  }
}

// Runs run(contiguous, column, calendar) on operands of the given sizes,
// with julian, of type In, in operand j (of size 0), or with none (j < 0):
// julian is a column unless it is one value for all (a step of 0, as for a
// scalar), for which the loop is compiled for that value's calendar,
// contiguous (every operand at its size from the next) or not.
template <class In, int j, int operands, class Run>
void dispatch(char* const* args, const count* steps, const count* sizes, int f,
              const Run& run) noexcept {
  const auto by_layout = [&](auto calendar) {
    for (int k = 0; k < operands; ++k) {
      if (steps[k] != sizes[k]) return run(std::false_type{}, std::false_type{}, calendar);
    }
    run(std::true_type{}, std::false_type{}, calendar);
  };
  if constexpr (j < 0) {
    by_layout(kernel::one_calendar<rule::gregorian>{});
  } else if (steps[j] != 0) {
    run(std::false_type{}, std::true_type{}, kernel::one_calendar<rule::gregorian>{});
  } else {
    const In v = load<In>(args[j]);
    if (outside<std::int16_t>(v) != 0) return argument_failed(f, j, v);
    if (kernel::rule_of(static_cast<std::int16_t>(v)) == rule::gregorian) {
      by_layout(kernel::one_calendar<rule::gregorian>{});
    } else {
      by_layout(kernel::one_calendar<rule::julian>{});
    }
  }
}

// date_to_jday's loops (julian, of type Day, in operand 3) and
// islamic_to_jday's (its day numbers in operand 3); Day and Year as for
// day_numbers.
template <class Day, class Year, bool islamic>
void day_number_loop(char** args, const count* dimensions, const count* steps, void*) noexcept {
  constexpr int f = islamic ? CALCONV_ISLAMIC_TO_JDAY : CALCONV_DATE_TO_JDAY;
  const count sizes[5] = {sizeof(Day), sizeof(Day), sizeof(Year), islamic ? 4 : 0, 4};
  dispatch<Day, islamic ? -1 : 3, islamic ? 4 : 5>(
      args, steps, sizes, f, [&](auto packed, auto column, auto calendar) {
        day_numbers<Day, Year, decltype(packed)::value, islamic, decltype(column)::value>(
            args, dimensions[0], steps, calendar);
      });
}

// jday_to_date's loops (julian in operand 1) and jday_to_islamic's.
template <class In, bool islamic>
void date_loop(char** args, const count* dimensions, const count* steps, void*) noexcept {
  constexpr int f = islamic ? CALCONV_JDAY_TO_ISLAMIC : CALCONV_JDAY_TO_DATE;
  const count western_sizes[5] = {sizeof(In), 0, 2, 2, 4};
  const count islamic_sizes[4] = {sizeof(In), 2, 2, 4};
  dispatch<In, islamic ? -1 : 1, islamic ? 4 : 5>(
      args, steps, islamic ? islamic_sizes : western_sizes, f,
      [&](auto packed, auto column, auto calendar) {
        dates<In, decltype(packed)::value, islamic, decltype(column)::value>(args, dimensions[0],
                                                                             steps, calendar);
      });
}

}  // namespace

extern "C" {

using std::int16_t;
using std::int32_t;
using std::int64_t;
using std::uint64_t;

calconv_loop* const calconv_loops[CALCONV_FUNCTIONS][3] = {
    {day_number_loop<int16_t, int32_t, false>, day_number_loop<int64_t, int64_t, false>,
     day_number_loop<uint64_t, uint64_t, false>},
    {nullptr, date_loop<int64_t, false>, date_loop<uint64_t, false>},
    {day_number_loop<int16_t, int32_t, true>, day_number_loop<int64_t, int64_t, true>,
     day_number_loop<uint64_t, uint64_t, true>},
    {nullptr, date_loop<int64_t, true>, date_loop<uint64_t, true>},
};
}
