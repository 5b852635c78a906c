// calconv for Python: the library's four conversions and its functions of
// the calendars' rules (the weekday, leap years, month lengths, whether a
// date exists, Easter), each a function that takes Python ints on a fast
// path of its own and hands anything else to a NumPy ufunc. The
// conversions' loops run on the array kernel (calconv/kernel.h); the
// others call the library's function element by element, which is as
// cheap as the loop around it.
//
// Written on CPython's own C API rather than a binding library, since a
// scalar call is the whole cost here: it is parsed with METH_FASTCALL, its
// ints are read as 64-bit values and run through the ufunc's own int64 loop
// for one element (the same checks and rules as an array's), and answered
// with small ints and one tuple. The ufuncs are calconv.ufunc's, by their
// names, for pickle and for libraries that call ufuncs themselves.
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include <calconv/calconv.h>
#include <numpy/arrayobject.h>
#include <numpy/ufuncobject.h>

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "calconv/kernel.h"
#include "easter.h"

namespace {

namespace kernel = calconv::kernel;
namespace computus = calconv::computus;
using kernel::rule;
using count = npy_intp;

enum function {
  CALCONV_DATE_TO_JDAY,
  CALCONV_JDAY_TO_DATE,
  CALCONV_ISLAMIC_TO_JDAY,
  CALCONV_JDAY_TO_ISLAMIC,
  CALCONV_GREGORIAN_TO_JDAY,  // date_to_jday and jday_to_date without julian
  CALCONV_JDAY_TO_GREGORIAN,
  CALCONV_WEEKDAY,  // the calendars' rules, from here on
  CALCONV_IS_LEAP_YEAR,
  CALCONV_ISLAMIC_IS_LEAP_YEAR,
  CALCONV_DAYS_IN_MONTH,
  CALCONV_ISLAMIC_DAYS_IN_MONTH,
  CALCONV_IS_VALID_DATE,
  CALCONV_IS_VALID_ISLAMIC_DATE,
  CALCONV_EASTER,
  CALCONV_IS_GREGORIAN_LEAP_YEAR,  // the four with julian, without it
  CALCONV_GREGORIAN_DAYS_IN_MONTH,
  CALCONV_IS_VALID_GREGORIAN_DATE,
  CALCONV_GREGORIAN_EASTER,
  CALCONV_FUNCTIONS
};

// The C type of each argument and result: its bits and NumPy's type.
enum kind { DAY16, JDAY32, TRUTH };
constexpr int kind_bits[] = {16, 32, 8};
constexpr int kind_type[] = {NPY_INT16, NPY_INT32, NPY_BOOL};

// The functions, by the name that their errors give (the module's function
// that calls them), with their arguments' names and kinds and the number of
// their results (1, or a date's 3). The module's date_to_jday and
// jday_to_date take julian as an option (0, the Gregorian calendar), and
// without it call the ufunc that has none, so that NumPy's choice of a loop
// sees the arguments given alone.
constexpr struct {
  const char* name;
  int required, count, results;
  const char* args[4];
  kind kinds[4];
} functions[CALCONV_FUNCTIONS] = {
    {"date_to_jday", 3, 4, 1, {"day", "month", "year", "julian"}, {DAY16, DAY16, JDAY32, DAY16}},
    {"jday_to_date", 1, 2, 3, {"jd", "julian"}, {JDAY32, DAY16}},
    {"islamic_to_jday", 3, 3, 1, {"day", "month", "year"}, {DAY16, DAY16, JDAY32}},
    {"jday_to_islamic", 1, 1, 3, {"jd"}, {JDAY32}},
    {"date_to_jday", 3, 3, 1, {"day", "month", "year"}, {DAY16, DAY16, JDAY32}},
    {"jday_to_date", 1, 1, 3, {"jd"}, {JDAY32}},
    {"weekday", 1, 1, 1, {"jd"}, {JDAY32}},
    {"is_leap_year", 1, 2, 1, {"year", "julian"}, {JDAY32, DAY16}},
    {"islamic_is_leap_year", 1, 1, 1, {"year"}, {JDAY32}},
    {"days_in_month", 2, 3, 1, {"month", "year", "julian"}, {DAY16, JDAY32, DAY16}},
    {"islamic_days_in_month", 2, 2, 1, {"month", "year"}, {DAY16, JDAY32}},
    {"is_valid_date", 3, 4, 1, {"day", "month", "year", "julian"}, {DAY16, DAY16, JDAY32, DAY16}},
    {"is_valid_islamic_date", 3, 3, 1, {"day", "month", "year"}, {DAY16, DAY16, JDAY32}},
    {"easter", 1, 2, 1, {"year", "julian"}, {JDAY32, DAY16}},
    {"is_leap_year", 1, 1, 1, {"year"}, {JDAY32}},
    {"days_in_month", 2, 2, 1, {"month", "year"}, {DAY16, JDAY32}},
    {"is_valid_date", 3, 3, 1, {"day", "month", "year"}, {DAY16, DAY16, JDAY32}},
    {"easter", 1, 1, 1, {"year"}, {JDAY32}},
};

// Each function that takes julian, its Gregorian function, which has none
// (what a call that leaves julian out takes), and that one's ufunc's name
// in calconv.ufunc; every other ufunc has its function's name.
constexpr struct {
  function with, without;
  const char* ufunc;
} gregorian_of[] = {
    {CALCONV_DATE_TO_JDAY, CALCONV_GREGORIAN_TO_JDAY, "gregorian_to_jday"},
    {CALCONV_JDAY_TO_DATE, CALCONV_JDAY_TO_GREGORIAN, "jday_to_gregorian"},
    {CALCONV_IS_LEAP_YEAR, CALCONV_IS_GREGORIAN_LEAP_YEAR, "is_gregorian_leap_year"},
    {CALCONV_DAYS_IN_MONTH, CALCONV_GREGORIAN_DAYS_IN_MONTH, "gregorian_days_in_month"},
    {CALCONV_IS_VALID_DATE, CALCONV_IS_VALID_GREGORIAN_DATE, "is_valid_gregorian_date"},
    {CALCONV_EASTER, CALCONV_GREGORIAN_EASTER, "gregorian_easter"},
};

// The function that f's julian, when left out, leaves (f's Gregorian one);
// else f.
constexpr function without_julian(function f) noexcept {
  for (const auto& g : gregorian_of) {
    if (g.with == f) return g.without;
  }
  return f;
}

// The function of which f is the Gregorian one; else f.
constexpr function with_julian(function f) noexcept {
  for (const auto& g : gregorian_of) {
    if (g.without == f) return g.with;
  }
  return f;
}

const char* ufunc_name(function f) noexcept {
  for (const auto& g : gregorian_of) {
    if (g.without == f) return g.ufunc;
  }
  return functions[f].name;
}

// The type of f's last result (the others are a date's int16 day and
// month): an int16 weekday or length of a month, a bool, or else an int32
// day number or year.
constexpr kind result_kind(function f) noexcept {
  switch (with_julian(f)) {
    case CALCONV_WEEKDAY:
    case CALCONV_DAYS_IN_MONTH:
    case CALCONV_ISLAMIC_DAYS_IN_MONTH:
      return DAY16;
    case CALCONV_IS_LEAP_YEAR:
    case CALCONV_ISLAMIC_IS_LEAP_YEAR:
    case CALCONV_IS_VALID_DATE:
    case CALCONV_IS_VALID_ISLAMIC_DATE:
      return TRUTH;
    default:
      return JDAY32;
  }
}

PyObject* argument_outside(function f, int arg, PyObject* value) {
  const int bits = kind_bits[functions[f].kinds[arg]];
  const long long half = 1LL << (bits - 1);
  return PyErr_Format(PyExc_OverflowError,
                      "%s(): %s must be from %lld to %lld (a %d-bit integer), not %R",
                      functions[f].name, functions[f].args[arg], -half, half - 1, bits, value);
}

// --- The loops ---------------------------------------------------------
//
// A block of elements at a time, each checked against its argument's C type
// and converted with the library's results, at the same cost for every
// value. Called by NumPy without the GIL; a value that does not fit stops
// the loop and is raised as OverflowError, with the GIL, unless an error is
// set already: the first one stands. Nothing that calls CPython is noexcept:
// the compiler cannot know that CPython never throws, and would link C++'s
// runtime to stop an exception there.

template <class In>
void argument_failed(function f, int argument, In v) {
  const PyGILState_STATE gil = PyGILState_Ensure();
  if (!PyErr_Occurred()) {
    PyObject* value = nullptr;
    if constexpr (std::is_unsigned_v<In>) {
      value = PyLong_FromUnsignedLongLong(v);
    } else {
      value = PyLong_FromLongLong(v);
    }
    if (value != nullptr) {
      argument_outside(f, argument, value);
      Py_DECREF(value);
    }
  }
  PyGILState_Release(gil);
}

// A date (day, month, year, of the calendar of r for date_to_jday) whose
// day number lies outside 32 bits.
void date_failed(function f, std::int16_t day, std::int16_t month, std::int32_t year, rule r) {
  const PyGILState_STATE gil = PyGILState_Ensure();
  const bool islamic = f == CALCONV_ISLAMIC_TO_JDAY;
  if (!PyErr_Occurred()) {
    PyErr_Format(
        PyExc_OverflowError,
        "%s(): the date %d %d %d (day, month, year) of the %s calendar has the "
        "day number %lld, outside the 32-bit day numbers from %ld to %ld",
        functions[f].name, day, month, year,
        islamic             ? "Islamic"
        : r == rule::julian ? "Julian"
                            : "Gregorian",
        static_cast<long long>(islamic ? kernel::islamic_exact_day_number(day, month, year)
                                       : kernel::western_exact_day_number(day, month, year, r)),
        static_cast<long>(CALCONV_JDAY_MIN), static_cast<long>(CALCONV_JDAY_MAX));
  }
  PyGILState_Release(gil);
}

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
// element's first such value (a julian that is one value for all is checked
// before, and read here again).
template <class In>
void report_outside(char* const* args, const count* steps, count first, count size, function f) {
  for (count k = first; k < first + size; ++k) {
    for (int a = 0; a < functions[f].count; ++a) {
      const In v = load<In>(at<In, false>(args, steps, a, k));
      if (functions[f].kinds[a] == JDAY32 ? outside<std::int32_t>(v) != 0
                                          : outside<std::int16_t>(v) != 0) {
        argument_failed(f, a, v);
        return;
      }
    }
  }
}

// Day numbers of f, date_to_jday, gregorian_to_jday or islamic_to_jday:
// day, month and year in operands 0 to 2 (as Day, Day and Year), julian in
// operand 3 when it is a column (as Day), the int32 day numbers out after
// the inputs. Otherwise every date is of `calendar`.
template <class Day, class Year, bool contiguous, function f, bool column, class Calendar>
void day_numbers(char* const* args, count n, const count* steps, Calendar calendar) {
  constexpr bool islamic = f == CALCONV_ISLAMIC_TO_JDAY;
  constexpr int out = functions[f].count;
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
      return report_outside<Year>(args, steps, first, size, f);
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

// Dates of f, jday_to_date, jday_to_gregorian or jday_to_islamic: day
// numbers in operand 0 and, when it is a column, julian in operand 1; int16
// days, int16 months and int32 years out after the inputs.
template <class In, bool contiguous, function f, bool column, class Calendar>
void dates(char* const* args, count n, const count* steps, Calendar calendar) {
  constexpr bool islamic = f == CALCONV_JDAY_TO_ISLAMIC;
  constexpr int out = functions[f].count;
  std::int32_t jd[block], year[block];
  std::int16_t julian[block], day[block], month[block];
  for (count first = 0; first < n; first += block) {
    const count size = n - first < block ? n - first : block;
    std::uint64_t refused = read<std::int32_t, In, contiguous>(args, steps, 0, first, size, jd);
    if constexpr (column) {
      refused |= read<std::int16_t, In, false>(args, steps, 1, first, size, julian);
    }
    if (refused != 0) {
      return report_outside<In>(args, steps, first, size, f);
    }
    const auto s = static_cast<std::size_t>(size);
    if constexpr (islamic) {
      kernel::islamic_dates(jd, day, month, year, s);
    } else if constexpr (column) {
      kernel::western_dates(jd, kernel::calendar_column{julian}, day, month, year, s);
    } else {
      kernel::western_dates(jd, calendar, day, month, year, s);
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
void dispatch(char* const* args, const count* steps, const count* sizes, function f,
              const Run& run) {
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

// The loops of f's day numbers (date_to_jday's julian, of type Day, in
// operand 3), Day and Year as for day_numbers.
template <class Day, class Year, function f>
void day_number_loop(char** args, const count* dimensions, const count* steps, void*) {
  constexpr int inputs = functions[f].count;
  const count sizes[5] = {sizeof(Day), sizeof(Day), sizeof(Year), inputs == 4 ? 0 : 4, 4};
  dispatch<Day, inputs == 4 ? 3 : -1, inputs + 1>(
      args, steps, sizes, f, [&](auto packed, auto column, auto calendar) {
        day_numbers<Day, Year, decltype(packed)::value, f, decltype(column)::value>(
            args, dimensions[0], steps, calendar);
      });
}

// The loops of f's dates (jday_to_date's julian in operand 1).
template <class In, function f>
void date_loop(char** args, const count* dimensions, const count* steps, void*) {
  constexpr int inputs = functions[f].count;
  const count sizes[5] = {sizeof(In), inputs == 2 ? 0 : 2, 2, inputs == 2 ? 2 : 4, 4};
  dispatch<In, inputs == 2 ? 1 : -1, inputs + 3>(
      args, steps, sizes, f, [&](auto packed, auto column, auto calendar) {
        dates<In, decltype(packed)::value, f, decltype(column)::value>(args, dimensions[0], steps,
                                                                       calendar);
      });
}

// --- The calendars' rules, element by element -------------------------

// The first (step -1) or the last (step 1) year whose Easter Sunday, by
// the computus of r, has a 32-bit day number: the calendar's first or last
// whole year, or a year beyond it where Easter still falls in the range.
constexpr std::int32_t easter_end(rule r, std::int32_t step) noexcept {
  const bool gregorian = r == rule::gregorian;
  std::int32_t year = gregorian ? CALCONV_GREGORIAN_YEAR_MIN : CALCONV_JULIAN_YEAR_MIN;
  if (step > 0) year = gregorian ? CALCONV_GREGORIAN_YEAR_MAX : CALCONV_JULIAN_YEAR_MAX;
  while (calconv::integer::fits<std::int32_t>(computus::exact_day_number(year + step, r))) {
    year += step;
  }
  return year;
}
// By rule: the first and the last such year.
constexpr std::int32_t easter_years[2][2] = {
    {easter_end(rule::gregorian, -1), easter_end(rule::gregorian, 1)},
    {easter_end(rule::julian, -1), easter_end(rule::julian, 1)},
};

// A year whose Easter Sunday lies outside the 32-bit day numbers.
void easter_failed(function f, std::int32_t year, rule r) {
  const PyGILState_STATE gil = PyGILState_Ensure();
  if (!PyErr_Occurred()) {
    PyErr_Format(PyExc_OverflowError,
                 "%s(): Easter Sunday of the year %ld by the %s computus has the day number "
                 "%lld, outside the 32-bit day numbers from %ld to %ld",
                 functions[f].name, static_cast<long>(year),
                 r == rule::julian ? "Julian" : "Gregorian",
                 static_cast<long long>(computus::exact_day_number(year, r)),
                 static_cast<long>(CALCONV_JDAY_MIN), static_cast<long>(CALCONV_JDAY_MAX));
  }
  PyGILState_Release(gil);
}

template <class T>
void put(char* p, T v) noexcept {
  std::memcpy(p, &v, sizeof v);
}

// The library's function of f (weekday to easter, or one of their
// Gregorian functions, for which julian is 0) on one element's arguments,
// each within its C type, into *out; false, with the error raised, where
// Easter's day number leaves 32 bits.
template <function f>
bool rule_value(const std::int64_t* v, char* out) {
  constexpr function g = with_julian(f);
  const auto i16 = [v](int k) { return static_cast<std::int16_t>(v[k]); };
  const auto i32 = [v](int k) { return static_cast<std::int32_t>(v[k]); };
  const auto julian = [&](int k) { return f == g ? i16(k) : std::int16_t{0}; };
  const auto truth = [out](bool b) { put<npy_bool>(out, b ? NPY_TRUE : NPY_FALSE); };
  if constexpr (g == CALCONV_WEEKDAY) {
    put(out, calconv_weekday(i32(0)));
  } else if constexpr (g == CALCONV_IS_LEAP_YEAR) {
    truth(calconv_is_leap_year(i32(0), julian(1)));
  } else if constexpr (g == CALCONV_ISLAMIC_IS_LEAP_YEAR) {
    truth(calconv_islamic_is_leap_year(i32(0)));
  } else if constexpr (g == CALCONV_DAYS_IN_MONTH) {
    put(out, calconv_days_in_month(i16(0), i32(1), julian(2)));
  } else if constexpr (g == CALCONV_ISLAMIC_DAYS_IN_MONTH) {
    put(out, calconv_islamic_days_in_month(i16(0), i32(1)));
  } else if constexpr (g == CALCONV_IS_VALID_DATE) {
    truth(calconv_is_valid_date(i16(0), i16(1), i32(2), julian(3)));
  } else if constexpr (g == CALCONV_IS_VALID_ISLAMIC_DATE) {
    truth(calconv_is_valid_islamic_date(i16(0), i16(1), i32(2)));
  } else {
    static_assert(g == CALCONV_EASTER);
    const std::int32_t year = i32(0);
    const rule r = kernel::rule_of(julian(1));
    const std::int32_t* years = easter_years[static_cast<int>(r)];
    if (year < years[0] || year > years[1]) {
      easter_failed(f, year, r);
      return false;
    }
    put(out, calconv_easter(year, julian(1)));
  }
  return true;
}

// The loops of f, one of the calendars' rules: each element's arguments,
// of type In, checked against their C types, the first that does not fit
// raised as OverflowError (as by report_outside), and f's value written.
template <class In, function f>
void rule_loop(char** args, const count* dimensions, const count* steps, void*) {
  constexpr int inputs = functions[f].count;
  for (count i = 0; i < dimensions[0]; ++i) {
    std::int64_t v[4] = {};
    for (int a = 0; a < inputs; ++a) {
      const In x = load<In>(args[a] + i * steps[a]);
      if (functions[f].kinds[a] == JDAY32 ? outside<std::int32_t>(x) != 0
                                          : outside<std::int16_t>(x) != 0) {
        return argument_failed(f, a, x);
      }
      v[a] = static_cast<std::int64_t>(x);
    }
    if (!rule_value<f>(v, args[inputs] + i * steps[inputs])) return;
  }
}

template <function f>
void object_loop(char** args, const count* dimensions, const count* steps, void*);

// Each function's loops, in the order NumPy tries them: on its C types
// (int16 days, months and julian, int32 years), which need no check and no
// cast, for date_to_jday and islamic_to_jday; on int64 inputs, which every
// other integer type but uint64 casts to safely; on uint64 inputs; and on
// objects. The outputs are the library's types (int32 day numbers; int16
// days and months and int32 years; int16 weekdays and lengths of months;
// bools).
constexpr int LOOPS = 4;
template <function f>
PyUFuncGenericFunction day_number_loops[LOOPS] = {
    day_number_loop<std::int16_t, std::int32_t, f>, day_number_loop<std::int64_t, std::int64_t, f>,
    day_number_loop<std::uint64_t, std::uint64_t, f>, object_loop<f>};
template <function f>
PyUFuncGenericFunction date_loops[LOOPS] = {nullptr, date_loop<std::int64_t, f>,
                                            date_loop<std::uint64_t, f>, object_loop<f>};
template <function f>
PyUFuncGenericFunction rule_loops[LOOPS] = {nullptr, rule_loop<std::int64_t, f>,
                                            rule_loop<std::uint64_t, f>, object_loop<f>};
// The loops of f, by the kind of function it is.
template <function f>
constexpr PyUFuncGenericFunction* loops_of() noexcept {
  if constexpr (f >= CALCONV_WEEKDAY) {
    return rule_loops<f>;
  } else if constexpr (functions[f].results == 3) {
    return date_loops<f>;
  } else {
    return day_number_loops<f>;
  }
}
template <std::size_t... f>
PyUFuncGenericFunction* const loops_by[] = {loops_of<static_cast<function>(f)>()...};
template <std::size_t... f>
constexpr auto& loops_of(std::index_sequence<f...>) noexcept {
  return loops_by<f...>;
}
constexpr auto& loops = loops_of(std::make_index_sequence<CALCONV_FUNCTIONS>{});

// --- One element: the scalar path and the object loop ----------------

// The result of f's last type held at p, as a Python int or bool.
PyObject* last_result(function f, const char* p) {
  switch (result_kind(f)) {
    case TRUTH:
      return PyBool_FromLong(load<npy_bool>(p));
    case DAY16:
      return PyLong_FromLong(load<std::int16_t>(p));
    default:
      return PyLong_FromLong(load<std::int32_t>(p));
  }
}

// Converts one element of Python integers (anything with __index__) with
// f's int64 loop to new ints (or bools) in results; returns -1 with an
// error set.
int convert_one(function f, PyObject* const* inputs, PyObject** results) {
  const int count = functions[f].count, last = functions[f].results - 1;
  const npy_intp one = 1, steps[7] = {0};
  std::int64_t in[4];
  std::int16_t day_month[2];
  std::int32_t number;  // the last result: the day number, the year, or another
  char* operands[7];
  for (int k = 0; k < count; ++k) {
    int overflowed = 0;
    PyObject* const given = inputs[k] != nullptr ? inputs[k] : Py_None;
    // The scalar path's ints as they are, anything else by its __index__.
    PyObject* const v = PyLong_Check(given) ? given : PyNumber_Index(given);
    if (v == nullptr) {
      if (PyErr_ExceptionMatches(PyExc_TypeError)) {
        PyErr_Format(PyExc_TypeError, "%s(): %s must be an integer, not %s", functions[f].name,
                     functions[f].args[k], Py_TYPE(given)->tp_name);
      }
      return -1;
    }
    in[k] = PyLong_AsLongLongAndOverflow(v, &overflowed);
    if (overflowed) argument_outside(f, k, v);
    if (v != given) Py_DECREF(v);
    if (PyErr_Occurred()) return -1;
    operands[k] = reinterpret_cast<char*>(&in[k]);
  }
  for (int k = 0; k < last; ++k) operands[count + k] = reinterpret_cast<char*>(&day_month[k]);
  operands[count + last] = reinterpret_cast<char*>(&number);
  loops[f][1](operands, &one, steps, nullptr);
  if (PyErr_Occurred()) return -1;
  for (int k = 0; k <= last; ++k) {
    results[k] = k < last ? PyLong_FromLong(day_month[k])
                          : last_result(f, reinterpret_cast<const char*>(&number));
    if (results[k] == nullptr) {
      while (k > 0) Py_CLEAR(results[--k]);
      return -1;
    }
  }
  return 0;
}

// The ufuncs' loop on object arrays (Python ints, as pandas holds them):
// element by element, with the GIL, which NumPy holds for it.
template <function f>
void object_loop(char** args, const count* dimensions, const count* steps, void*) {
  const int inputs = functions[f].count;
  for (count i = 0; i < dimensions[0]; ++i) {
    PyObject* values[4];
    PyObject* results[3];
    for (int k = 0; k < inputs; ++k)
      values[k] = *reinterpret_cast<PyObject**>(args[k] + i * steps[k]);
    if (convert_one(f, values, results) < 0) return;
    for (int k = 0; k < functions[f].results; ++k) {
      PyObject** slot = reinterpret_cast<PyObject**>(args[inputs + k] + i * steps[inputs + k]);
      PyObject* old = *slot;
      *slot = results[k];
      Py_XDECREF(old);
    }
  }
}

// --- The ufuncs --------------------------------------------------------

PyObject* ufuncs[CALCONV_FUNCTIONS];
constexpr const char* ufunc_docs[CALCONV_FUNCTIONS] = {
    "calconv.date_to_jday's ufunc: day, month, year and julian (16, 16, 32 and 16-bit).",
    "calconv.jday_to_date's ufunc: jd and julian (32 and 16-bit).",
    "calconv.islamic_to_jday's ufunc: day, month and year (16, 16 and 32-bit).",
    "calconv.jday_to_islamic's ufunc: jd (32-bit).",
    "calconv.date_to_jday's ufunc for the Gregorian calendar: day, month and year.",
    "calconv.jday_to_date's ufunc for the Gregorian calendar: jd.",
    "calconv.weekday's ufunc: jd (32-bit).",
    "calconv.is_leap_year's ufunc: year and julian (32 and 16-bit).",
    "calconv.islamic_is_leap_year's ufunc: year (32-bit).",
    "calconv.days_in_month's ufunc: month, year and julian (16, 32 and 16-bit).",
    "calconv.islamic_days_in_month's ufunc: month and year (16 and 32-bit).",
    "calconv.is_valid_date's ufunc: day, month, year and julian (16, 16, 32 and 16-bit).",
    "calconv.is_valid_islamic_date's ufunc: day, month and year (16, 16 and 32-bit).",
    "calconv.easter's ufunc: year and julian (32 and 16-bit).",
    "calconv.is_leap_year's ufunc for the Gregorian calendar: year.",
    "calconv.days_in_month's ufunc for the Gregorian calendar: month and year.",
    "calconv.is_valid_date's ufunc for the Gregorian calendar: day, month and year.",
    "calconv.easter's ufunc for the Gregorian computus: year.",
};
char ufunc_types[CALCONV_FUNCTIONS][LOOPS * 5];

// The functions' ufuncs on their loops, but the first where there is no
// loop on the C types.
int make_ufuncs() {
  for (int f = 0; f < CALCONV_FUNCTIONS; ++f) {
    const int inputs = functions[f].count, operands = inputs + functions[f].results;
    const int first = loops[f][0] == nullptr ? 1 : 0;
    for (int loop = 0; loop < LOOPS; ++loop) {  // the C types, int64, uint64, objects
      for (int k = 0; k < operands; ++k) {
        // The results: the last of its kind, a date's day and month int16.
        const int c_type = k < inputs          ? kind_type[functions[f].kinds[k]]
                           : k == operands - 1 ? kind_type[result_kind(static_cast<function>(f))]
                                               : NPY_INT16;
        ufunc_types[f][loop * operands + k] = static_cast<char>(loop == 3 ? NPY_OBJECT
                                                                : loop == 0 || k >= inputs ? c_type
                                                                : loop == 1 ? NPY_INT64
                                                                            : NPY_UINT64);
      }
    }
    ufuncs[f] = PyUFunc_FromFuncAndData(
        loops[f] + first, nullptr, ufunc_types[f] + first * operands, LOOPS - first, inputs,
        functions[f].results, PyUFunc_None, ufunc_name(static_cast<function>(f)), ufunc_docs[f], 0);
    if (ufuncs[f] == nullptr) return -1;
  }
  return 0;
}

// --- The functions -----------------------------------------------------

PyObject* casting;  // "casting"
PyObject* safe;     // "safe": no output cast may wrap

// calconv.<module>.<name>, imported at its first use into *cached.
PyObject* imported(const char* module, const char* name, PyObject** cached) {
  if (*cached == nullptr) {
    PyObject* m = PyImport_ImportModule(module);
    *cached = m != nullptr ? PyObject_GetAttrString(m, name) : nullptr;
    Py_XDECREF(m);
  }
  return *cached;
}
PyObject* refusals = nullptr;   // calconv._refusals.explain
PyObject* hand_over = nullptr;  // calconv._handover.call
PyObject* unsigned_ = nullptr;  // calconv._handover.unsigned

// The arguments in order, keywords included (nullptr for julian not given),
// and in *ufunc_keywords a new dict of the keywords that are not arguments (for
// the ufunc), or nullptr when there are none.
int gather(function f, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames, PyObject** out,
           PyObject** ufunc_keywords) {
  const int count = functions[f].count;
  int i = 0;
  *ufunc_keywords = nullptr;
  if (nargs > count) {
    PyErr_Format(PyExc_TypeError, "%s() takes at most %d arguments (%zd given)", functions[f].name,
                 count, nargs);
    return -1;
  }
  for (i = 0; i < count; ++i) out[i] = i < nargs ? args[i] : nullptr;
  if (kwnames != nullptr) {
    const Py_ssize_t nkw = PyTuple_GET_SIZE(kwnames);
    for (Py_ssize_t k = 0; k < nkw; ++k) {
      PyObject* key = PyTuple_GET_ITEM(kwnames, k);
      for (i = 0; i < count; ++i) {
        if (PyUnicode_CompareWithASCIIString(key, functions[f].args[i]) == 0) break;
      }
      if (i == count) {
        if (*ufunc_keywords == nullptr && (*ufunc_keywords = PyDict_New()) == nullptr) return -1;
        if (PyDict_SetItem(*ufunc_keywords, key, args[nargs + k]) < 0) goto fail;
        continue;
      }
      if (out[i] != nullptr) {
        PyErr_Format(PyExc_TypeError, "%s() got multiple values for argument '%s'",
                     functions[f].name, functions[f].args[i]);
        goto fail;
      }
      out[i] = args[nargs + k];
    }
  }
  for (i = 0; i < functions[f].required; ++i) {
    if (out[i] == nullptr) {
      PyErr_Format(PyExc_TypeError, "%s() missing required argument '%s'", functions[f].name,
                   functions[f].args[i]);
      goto fail;
    }
  }
  return 0;
fail:
  Py_CLEAR(*ufunc_keywords);
  return -1;
}

// After the ufunc failed: the error that calconv._refusals finds clearer
// (the argument and the index of the first value in C order that does not
// fit, or a non-integer argument named), or the ufunc's own.
PyObject* refused(function f, PyObject** values, PyObject* keywords) {
  PyObject *type = nullptr, *value = nullptr, *traceback = nullptr, *better = nullptr;
  PyObject* where = keywords != nullptr ? PyDict_GetItemString(keywords, "where") : nullptr;
  const int count = functions[f].count;
  if (!PyErr_ExceptionMatches(PyExc_OverflowError) && !PyErr_ExceptionMatches(PyExc_TypeError))
    return nullptr;
  PyErr_Fetch(&type, &value, &traceback);
  PyErr_NormalizeException(&type, &value, &traceback);
  imported("calconv._refusals", "explain", &refusals);
  PyObject* arguments = PyTuple_New(count);  // each argument's name, bits and value
  for (int i = 0; arguments != nullptr && i < count; ++i) {
    PyObject* argument =
        Py_BuildValue("(siO)", functions[f].args[i], kind_bits[functions[f].kinds[i]], values[i]);
    if (argument == nullptr)
      Py_CLEAR(arguments);
    else
      PyTuple_SET_ITEM(arguments, i, argument);
  }
  if (refusals != nullptr && arguments != nullptr) {
    better = PyObject_CallFunction(refusals, "OsOOO", value, functions[f].name, arguments,
                                   where != nullptr ? where : Py_True, ufuncs[f]);
  }
  Py_XDECREF(arguments);
  if (better == Py_None) {
    PyErr_Restore(type, value, traceback);
  } else {  // the clearer error, or the explanation's own where it failed
    if (better != nullptr) PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(better)), better);
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(traceback);
  }
  Py_XDECREF(better);
  return nullptr;
}

// Whether v may be held by a library whose __array_ufunc__ takes no ufunc
// of three results (dask's, xarray's on dask): anything but ints, NumPy's
// arrays and scalars and Python's sequences, which NumPy reads itself.
bool foreign(PyObject* v) {
  return !(PyLong_Check(v) || PyArray_Check(v) || PyArray_IsScalar(v, Generic) || PyList_Check(v) ||
           PyTuple_Check(v));
}

bool is_uint64(PyObject* v) {
  PyArray_Descr* d = nullptr;
  if (PyArray_Check(v)) {
    d = PyArray_DESCR(reinterpret_cast<PyArrayObject*>(v));
    Py_INCREF(d);
  } else if (PyArray_IsScalar(v, Generic)) {
    d = PyArray_DescrFromScalar(v);
  }
  const bool uint64 = d != nullptr && PyArray_EquivTypenums(d->type_num, NPY_UINT64);
  Py_XDECREF(d);
  return uint64;
}

// Whether a Python int stands beside a uint64, for which NumPy has no loop
// (calconv._handover.unsigned).
bool int_beside_uint64(PyObject* const* values, int count) {
  bool ints = false, uint64 = false;
  for (int k = 0; k < count; ++k) {
    ints = ints || PyLong_Check(values[k]);
    uint64 = uint64 || is_uint64(values[k]);
  }
  return ints && uint64;
}

// The tuple of the count values.
PyObject* tuple_of(PyObject* const* values, int count) {
  PyObject* t = PyTuple_New(count);
  for (int k = 0; t != nullptr && k < count; ++k) {
    Py_INCREF(values[k]);
    PyTuple_SET_ITEM(t, k, values[k]);
  }
  return t;
}

// The ufunc on the arguments, or the call in the form that their library
// takes (calconv._handover), with casting="safe" where out= is given and
// casting is not, so that no result is narrowed into a smaller out=.
PyObject* call_ufunc(function f, PyObject** given, PyObject* keywords) {
  const int count = functions[f].count;
  if (keywords != nullptr && PyDict_GetItemString(keywords, "out") != nullptr &&
      PyDict_SetDefault(keywords, casting, safe) == nullptr) {
    return nullptr;
  }
  if (functions[f].results == 3 && (foreign(given[0]) || (count == 2 && foreign(given[1])))) {
    PyObject* arguments = tuple_of(given, count);
    PyObject* result =
        arguments != nullptr && imported("calconv._handover", "call", &hand_over) != nullptr
            ? PyObject_CallFunctionObjArgs(hand_over, ufuncs[f], arguments,
                                           keywords != nullptr ? keywords : Py_None, nullptr)
            : nullptr;
    Py_XDECREF(arguments);
    if (result != Py_NotImplemented) return result;
    Py_DECREF(result);
  }
  PyObject* made = nullptr;  // a list of the values made NumPy's, where a uint64 needs it
  PyObject** values = given;
  if (int_beside_uint64(given, count)) {
    PyObject* arguments = tuple_of(given, count);
    made = arguments != nullptr && imported("calconv._handover", "unsigned", &unsigned_) != nullptr
               ? PyObject_CallOneArg(unsigned_, arguments)
               : nullptr;
    Py_XDECREF(arguments);
    if (made == nullptr) return nullptr;
    values = PySequence_Fast_ITEMS(made);
  }
  const auto n = static_cast<std::size_t>(count);
  PyObject* result = keywords == nullptr ? PyObject_Vectorcall(ufuncs[f], values, n, nullptr)
                                         : PyObject_VectorcallDict(ufuncs[f], values, n, keywords);
  if (result == nullptr) refused(f, given, keywords);  // explained by what was given
  Py_XDECREF(made);
  return result;
}

// The module's function of f.
template <function f>
PyObject* convert(PyObject* /*module*/, PyObject* const* args, Py_ssize_t nargs,
                  PyObject* kwnames) {
  PyObject* values[4];
  PyObject* keywords = nullptr;
  if (gather(f, args, nargs, kwnames, values, &keywords) < 0) return nullptr;
  // julian left out: the function of the Gregorian calendar, which has none.
  const function g = values[functions[f].count - 1] == nullptr ? without_julian(f) : f;
  const int count = functions[g].count;
  int i = 0;
  for (i = 0; i < count && keywords == nullptr; ++i) {
    if (!PyLong_Check(values[i])) break;
  }
  if (keywords != nullptr || i < count) {  // arrays, NumPy scalars, keywords
    PyObject* result = call_ufunc(g, values, keywords);
    Py_XDECREF(keywords);
    return result;
  }
  if (functions[g].results == 1) {
    PyObject* jd = nullptr;
    return convert_one(g, values, &jd) < 0 ? nullptr : jd;
  }
  PyObject* date = PyTuple_New(3);
  if (date != nullptr && convert_one(g, values, PySequence_Fast_ITEMS(date)) < 0) Py_CLEAR(date);
  return date;
}

// --- The module --------------------------------------------------------

#define CALCONV_FASTCALL(f)                                                \
  reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(convert<f>)), \
      METH_FASTCALL | METH_KEYWORDS

PyMethodDef methods[] = {
    {"date_to_jday", CALCONV_FASTCALL(CALCONV_DATE_TO_JDAY),
     "date_to_jday(day, month, year, julian=0, **ufunc_keywords)\n--\n\n"
     "The day number of a date of the Gregorian calendar (julian 0) or of the\n"
     "Julian calendar (any other julian). Nothing is validated: day 0 is the\n"
     "last day of the month before, days past a month's end run on into the\n"
     "next months, and months outside 1 to 12 carry into the year (month 13\n"
     "is January of the next year, month 0 December of the one before).\n\n"
     "day, month and julian are 16-bit integers, year a 32-bit one; a value\n"
     "outside its type raises OverflowError, and so does a date whose day\n"
     "number lies outside jday_min to jday_max; one that is not an integer\n"
     "raises TypeError. Python ints give an int; anything else (NumPy scalars\n"
     "and arrays of integers, sequences) goes to a NumPy ufunc of calconv.ufunc,\n"
     "broadcast, with NumPy's ufunc keywords (out=, where=, casting=, which is\n"
     "\"safe\" with out= unless given), and gives int32 day numbers."},
    {"jday_to_date", CALCONV_FASTCALL(CALCONV_JDAY_TO_DATE),
     "jday_to_date(jd, julian=0, **ufunc_keywords)\n--\n\n"
     "The Gregorian (julian 0) or Julian date of day number jd, a 32-bit\n"
     "integer, as a tuple (day, month, year): a valid date for every jd, whose\n"
     "date_to_jday is jd. Anything but Python ints goes to a ufunc, as for\n"
     "date_to_jday, and gives int16 days, int16 months and int32 years."},
    {"islamic_to_jday", CALCONV_FASTCALL(CALCONV_ISLAMIC_TO_JDAY),
     "islamic_to_jday(day, month, year, **ufunc_keywords)\n--\n\n"
     "The day number of a date of the arithmetic Islamic calendar (years of\n"
     "354 or 355 days in a 30-year cycle; 1 Muharram of year 1 is day\n"
     "1948440). Day and month are not validated: day 0 is the last day of\n"
     "the month before, month 13 lies 354 days after month 1 of the same\n"
     "year. Types, errors and arrays as for date_to_jday."},
    {"jday_to_islamic", CALCONV_FASTCALL(CALCONV_JDAY_TO_ISLAMIC),
     "jday_to_islamic(jd, **ufunc_keywords)\n--\n\n"
     "The date of day number jd in the arithmetic Islamic calendar, as a tuple\n"
     "(day, month, year): a valid date for every 32-bit jd, whose\n"
     "islamic_to_jday is jd. Arrays as for jday_to_date."},
    {"weekday", CALCONV_FASTCALL(CALCONV_WEEKDAY),
     "weekday(jd, **ufunc_keywords)\n--\n\n"
     "The day of the week of day number jd, as ISO 8601 numbers them: 1 for\n"
     "Monday to 7 for Sunday. Types, errors and arrays as for date_to_jday;\n"
     "arrays give int16 weekdays."},
    {"is_leap_year", CALCONV_FASTCALL(CALCONV_IS_LEAP_YEAR),
     "is_leap_year(year, julian=0, **ufunc_keywords)\n--\n\n"
     "Whether year is a leap year of the Gregorian calendar (julian 0: every\n"
     "4th year, of the century years only every 400th) or of the Julian\n"
     "calendar (any other julian: every 4th year). Every 32-bit year; arrays\n"
     "give bools."},
    {"islamic_is_leap_year", CALCONV_FASTCALL(CALCONV_ISLAMIC_IS_LEAP_YEAR),
     "islamic_is_leap_year(year, **ufunc_keywords)\n--\n\n"
     "Whether year is a leap year (355 days) of the arithmetic Islamic\n"
     "calendar: years 2, 5, 7, 10, 13, 16, 18, 21, 24, 26 and 29 of each\n"
     "30-year cycle. Every 32-bit year; arrays give bools."},
    {"days_in_month", CALCONV_FASTCALL(CALCONV_DAYS_IN_MONTH),
     "days_in_month(month, year, julian=0, **ufunc_keywords)\n--\n\n"
     "The days of month 1 to 12 of year in the Gregorian (julian 0) or Julian\n"
     "calendar, 28 to 31; 0 for any other month (months are not carried\n"
     "here). Arrays give int16 lengths."},
    {"islamic_days_in_month", CALCONV_FASTCALL(CALCONV_ISLAMIC_DAYS_IN_MONTH),
     "islamic_days_in_month(month, year, **ufunc_keywords)\n--\n\n"
     "The days of Islamic month 1 to 12 of year, 30 (odd months, and month 12\n"
     "of a leap year) or 29; 0 for any other month."},
    {"is_valid_date", CALCONV_FASTCALL(CALCONV_IS_VALID_DATE),
     "is_valid_date(day, month, year, julian=0, **ufunc_keywords)\n--\n\n"
     "Whether day, month and year name a day of the Gregorian (julian 0) or\n"
     "Julian calendar as they stand, without carrying: month 1 to 12, day 1\n"
     "to the month's length, and a day number from jday_min to jday_max. A\n"
     "value outside its C type raises OverflowError, as for date_to_jday;\n"
     "arrays give bools."},
    {"is_valid_islamic_date", CALCONV_FASTCALL(CALCONV_IS_VALID_ISLAMIC_DATE),
     "is_valid_islamic_date(day, month, year, **ufunc_keywords)\n--\n\n"
     "Whether day, month and year name a day of the Islamic calendar as they\n"
     "stand, with a day number from jday_min to jday_max; as is_valid_date."},
    {"easter", CALCONV_FASTCALL(CALCONV_EASTER),
     "easter(year, julian=0, **ufunc_keywords)\n--\n\n"
     "The day number of Easter Sunday of year: by the Gregorian computus, a\n"
     "Gregorian date (julian 0), or by the Julian computus, a date of the\n"
     "Julian calendar, as the Orthodox churches keep it (any other julian);\n"
     "22 March to 25 April. A year whose Easter lies outside jday_min to\n"
     "jday_max raises OverflowError. Arrays give int32 day numbers."},
    {nullptr, nullptr, 0, nullptr},
};
#undef CALCONV_FASTCALL

PyModuleDef module = {PyModuleDef_HEAD_INIT,
                      "calconv._calconv",
                      "calconv's functions, on the C library (see the package calconv).",
                      -1,
                      methods,
                      nullptr,
                      nullptr,
                      nullptr,
                      nullptr};

// The ufuncs by their names, for calconv.ufunc.
PyObject* ufunc_table() {
  PyObject* table = PyDict_New();
  for (int f = 0; table != nullptr && f < CALCONV_FUNCTIONS; ++f) {
    if (PyDict_SetItemString(table, ufunc_name(static_cast<function>(f)), ufuncs[f]) < 0)
      Py_CLEAR(table);
  }
  return table;
}

// One of the library's tables of the twelve months' names, as a tuple.
PyObject* names(const char* const* t) {
  return Py_BuildValue("(ssssssssssss)", t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9],
                       t[10], t[11]);
}

}  // namespace

PyMODINIT_FUNC PyInit__calconv() {
  import_array();
  import_umath();
  PyObject* m = PyModule_Create(&module);
  if (m == nullptr) return nullptr;
  safe = PyUnicode_InternFromString("safe");
  casting = PyUnicode_InternFromString("casting");
  if (safe == nullptr || casting == nullptr || make_ufuncs() < 0 ||
      PyModule_AddIntConstant(m, "jday_min", CALCONV_JDAY_MIN) < 0 ||
      PyModule_AddIntConstant(m, "jday_max", CALCONV_JDAY_MAX) < 0 ||
      PyModule_AddIntConstant(m, "gregorian_year_min", CALCONV_GREGORIAN_YEAR_MIN) < 0 ||
      PyModule_AddIntConstant(m, "gregorian_year_max", CALCONV_GREGORIAN_YEAR_MAX) < 0 ||
      PyModule_AddIntConstant(m, "julian_year_min", CALCONV_JULIAN_YEAR_MIN) < 0 ||
      PyModule_AddIntConstant(m, "julian_year_max", CALCONV_JULIAN_YEAR_MAX) < 0 ||
      PyModule_AddIntConstant(m, "islamic_year_min", CALCONV_ISLAMIC_YEAR_MIN) < 0 ||
      PyModule_AddIntConstant(m, "islamic_year_max", CALCONV_ISLAMIC_YEAR_MAX) < 0 ||
      PyModule_AddStringConstant(m, "__version__", CALCONV_VERSION) < 0 ||
      PyModule_AddObject(m, "month_abbrevs", names(calconv_month_abbrevs)) < 0 ||
      PyModule_AddObject(m, "islamic_month_names", names(calconv_islamic_month_names)) < 0 ||
      PyModule_AddObject(m, "_ufuncs", ufunc_table()) < 0) {
    Py_DECREF(m);
    return nullptr;
  }
  return m;
}
