// The inner loops of calconv's ufuncs: each element is checked against its
// argument's C type and converted by the library's own rules (western.h,
// islamic.h), inlined here rather than called through the library's
// functions, with the day-number range test of the library's exact day
// numbers; date_to_jday a block at a time (western_day_numbers), and
// jday_to_date by western.h's grouped search, which gives the search's date
// without its mispredicted exits. Called
// by NumPy without the GIL; a value that does not fit stops the loop and
// is reported (calconv_loop_failed).
#include "loops.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#include "integer.h"
#include "islamic.h"
#include "western.h"

namespace {

using calconv::jday;
using calconv::integer::fits;
using calconv::western::rule;
using count = std::intptr_t;

// NumPy hands over aligned operands; memcpy says so without a cast that
// breaks aliasing rules, and compiles to one load or store.
template <class T>
T load(const char* p) noexcept {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <class T>
void store(char* p, T v) noexcept {
  std::memcpy(p, &v, sizeof v);
}

// The step between elements of an operand; on the contiguous path the size
// of its type, which the compiler then knows.
template <bool contiguous, class T>
constexpr count step(count given) noexcept {
  return contiguous ? count{sizeof(T)} : given;
}

template <bool contiguous, class T>
T load_at(char* const* args, const count* steps, int operand, count i) noexcept {
  return load<T>(args[operand] + i * step<contiguous, T>(steps[operand]));
}

template <bool contiguous, class T>
void store_at(char* const* args, const count* steps, int operand, count i, T v) noexcept {
  store<T>(args[operand] + i * step<contiguous, T>(steps[operand]), v);
}

// v, read as In (int64 or uint64), as a value of the argument's C type;
// false when it lies outside that type.
template <class Narrow, class In>
constexpr bool narrow(In v, Narrow& out) noexcept {
  if constexpr (std::is_signed_v<In>) {
    if (!fits<Narrow>(v)) return false;
  } else if (v > static_cast<In>(std::numeric_limits<Narrow>::max())) {
    return false;
  }
  out = static_cast<Narrow>(v);
  return true;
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

void date_failed(int function, std::int16_t day, std::int16_t month, std::int32_t year, int julian,
                 std::int64_t day_number) noexcept {
  calconv_failure f{};
  f.function = function;
  f.argument = -1;
  f.date[0] = day;
  f.date[1] = month;
  f.date[2] = year;
  f.date[3] = julian;
  f.day_number = day_number;
  calconv_loop_failed(&f);
}

// Whether every operand lies at its type's size from the next.
bool contiguous(const count* steps, const count* sizes, int operands) noexcept {
  for (int k = 0; k < operands; ++k) {
    if (steps[k] != sizes[k]) return false;
  }
  return true;
}

// The calendar of date_to_jday and jday_to_date for element i: one for all
// when julian is one value (a step of 0, as for a scalar), so that the loop
// is compiled for that calendar; otherwise read element by element.
template <class In, bool contiguous>
struct julian_column {
  char* const* args;
  const count* steps;
  int function, operand;
  bool operator()(count i, rule& r) const noexcept {
    const In v = load_at<contiguous, In>(args, steps, operand, i);
    std::int16_t julian = 0;
    if (!narrow(v, julian)) {
      argument_failed(function, operand, v);
      return false;
    }
    r = calconv::western::rule_of(julian);
    return true;
  }
};

template <rule fixed>
struct one_calendar {
  bool operator()(count, rule& r) const noexcept {
    r = fixed;
    return true;
  }
};

// The day numbers of dates, day, month and year in operands 0 to 2, the
// day number out in operand `out`: the library's int32 one, or the exact
// int64 one of any date (exact), which an error reports. calendar(i, r)
// gives the rule for a Western date; Islamic dates pass none. Day is the
// type of day and month as they lie in memory, Year that of the year.
// Element by element, stopping at the first value that does not fit.
template <class Day, class Year, bool contiguous, bool exact, bool islamic, class Calendar>
bool day_numbers_checked(char* const* args, count first, count n, const count* steps, int function,
                         int out, Calendar calendar) noexcept {
  using Out = std::conditional_t<exact, std::int64_t, std::int32_t>;
  for (count i = first; i < first + n; ++i) {
    const Day vd = load_at<contiguous, Day>(args, steps, 0, i);
    const Day vm = load_at<contiguous, Day>(args, steps, 1, i);
    const Year vy = load_at<contiguous, Year>(args, steps, 2, i);
    std::int16_t day = 0, month = 0;
    std::int32_t year = 0;
    rule r = rule::gregorian;
    if (!narrow(vd, day)) [[unlikely]] {
      argument_failed(function, 0, vd);
      return false;
    }
    if (!narrow(vm, month)) [[unlikely]] {
      argument_failed(function, 1, vm);
      return false;
    }
    if (!narrow(vy, year)) [[unlikely]] {
      argument_failed(function, 2, vy);
      return false;
    }
    if (!calendar(i, r)) [[unlikely]] {
      return false;
    }
    std::int64_t e = 0;
    if constexpr (islamic) {
      e = calconv::islamic::exact_day_number(day, month, year);
    } else {
      e = calconv::western::exact_day_number(day, month, year, r);
    }
    if (!exact && !fits<jday>(e)) [[unlikely]] {
      date_failed(function, day, month, year, r == rule::julian ? 1 : 0, e);
      return false;
    }
    store_at<contiguous, Out>(args, steps, out, i, static_cast<Out>(e));
  }
  return true;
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

// The dates as blocks: each block's values are narrowed and checked, and
// their years tested against the band, in passes without an early exit,
// which the compiler vectorizes; a block that passes is converted by the
// band's formula, and any other is walked again element by element, which
// converts years outside the band and reports the first value that does
// not fit. Rule is the calendar of every date, or void for a julian
// column (operand 3) read element by element.
constexpr count block = 256;

template <class Day, class Year, class Rule, bool contiguous, class Calendar>
void western_day_numbers(char* const* args, count n, const count* steps,
                         Calendar calendar) noexcept {
  constexpr int f = CALCONV_DATE_TO_JDAY;
  constexpr bool per_element = std::is_void_v<Rule>;
  for (count first = 0; first < n; first += block) {
    const count size = n - first < block ? n - first : block;
    std::int16_t day[block], month[block], julian[block];
    std::int32_t year[block];
    std::uint64_t refused = 0;
    for (count k = 0; k < size; ++k) {
      const Day vd = load_at<contiguous, Day>(args, steps, 0, first + k);
      const Day vm = load_at<contiguous, Day>(args, steps, 1, first + k);
      const Year vy = load_at<contiguous, Year>(args, steps, 2, first + k);
      refused |= outside<std::int16_t>(vd) | outside<std::int16_t>(vm) | outside<std::int32_t>(vy);
      day[k] = static_cast<std::int16_t>(vd);
      month[k] = static_cast<std::int16_t>(vm);
      year[k] = static_cast<std::int32_t>(vy);
      if constexpr (per_element) {
        const Day vj = load_at<false, Day>(args, steps, 3, first + k);
        refused |= outside<std::int16_t>(vj);
        julian[k] = static_cast<std::int16_t>(vj);
      }
    }
    int beyond = 0;
    for (count k = 0; k < size; ++k) {
      beyond |= calconv::western::in_band(year[k]) ? 0 : 1;
    }
    if (refused != 0 || beyond != 0) {
      if (!day_numbers_checked<Day, Year, contiguous, false, false>(args, first, size, steps, f, 4,
                                                                    calendar)) {
        return;
      }
      continue;
    }
    // The output's address read once: a store through char* could
    // otherwise change args, and the loop would not vectorize.
    char* const out = args[4] + first * step<contiguous, std::int32_t>(steps[4]);
    const count out_step = step<contiguous, std::int32_t>(steps[4]);
    for (count k = 0; k < size; ++k) {
      rule r = rule::gregorian;
      if constexpr (per_element) {
        r = calconv::western::rule_of(julian[k]);
      } else {
        r = Rule::value;
      }
      store<std::int32_t>(out + k * out_step,
                          calconv::western::banded_day_number(day[k], month[k], year[k], r));
    }
  }
}

template <class Day, class Year, bool contiguous, bool exact, bool islamic, class Calendar>
void day_numbers(char* const* args, count n, const count* steps, int function, int out,
                 Calendar calendar) noexcept {
  static_cast<void>(day_numbers_checked<Day, Year, contiguous, exact, islamic>(
      args, 0, n, steps, function, out, calendar));
}

// run(rule), with the rule as a type, so that the loop is compiled for
// each calendar.
template <class Run>
void for_rule(rule r, const Run& run) noexcept {
  if (r == rule::gregorian) {
    run(std::integral_constant<rule, rule::gregorian>{});
  } else {
    run(std::integral_constant<rule, rule::julian>{});
  }
}

// Day and Year as for day_numbers; julian is of type Day.
template <class Day, class Year, bool exact>
void date_to_jday_loop(char** args, const count* dimensions, const count* steps, void*) noexcept {
  constexpr int f = CALCONV_DATE_TO_JDAY;
  using Out = std::conditional_t<exact, std::int64_t, std::int32_t>;
  const count n = dimensions[0];
  if (n == 0) return;
  if (steps[3] == 0) {
    const count sizes[5] = {sizeof(Day), sizeof(Day), sizeof(Year), 0, sizeof(Out)};
    const bool packed = contiguous(steps, sizes, 5);
    rule r = rule::gregorian;
    if (!julian_column<Day, false>{args, steps, f, 3}(0, r)) return;
    const auto run = [&](auto fixed) {
      const one_calendar<decltype(fixed)::value> calendar{};
      if constexpr (exact) {
        day_numbers<Day, Year, false, true, false>(args, n, steps, f, 4, calendar);
      } else if (packed) {
        western_day_numbers<Day, Year, decltype(fixed), true>(args, n, steps, calendar);
      } else {
        western_day_numbers<Day, Year, decltype(fixed), false>(args, n, steps, calendar);
      }
    };
    for_rule(r, run);
    return;
  }
  const julian_column<Day, false> julian{args, steps, f, 3};
  if constexpr (exact) {
    day_numbers<Day, Year, false, true, false>(args, n, steps, f, 4, julian);
  } else {
    western_day_numbers<Day, Year, void, false>(args, n, steps, julian);
  }
}

template <class Day, class Year, bool exact>
void islamic_to_jday_loop(char** args, const count* dimensions, const count* steps,
                          void*) noexcept {
  constexpr int f = CALCONV_ISLAMIC_TO_JDAY;
  using Out = std::conditional_t<exact, std::int64_t, std::int32_t>;
  const count sizes[4] = {sizeof(Day), sizeof(Day), sizeof(Year), sizeof(Out)};
  const one_calendar<rule::gregorian> none{};
  if (contiguous(steps, sizes, 4)) {
    day_numbers<Day, Year, true, exact, true>(args, dimensions[0], steps, f, 3, none);
  } else {
    day_numbers<Day, Year, false, exact, true>(args, dimensions[0], steps, f, 3, none);
  }
}

// The dates of day numbers (operand 0) into operands first to first + 2:
// int16 days, int16 months, int32 years. to_date(jd, i) gives the date of
// element i, or false after reporting what did not fit.
template <class In, bool contiguous, class ToDate>
void dates(char* const* args, count n, const count* steps, int function, int first,
           ToDate to_date) noexcept {
  for (count i = 0; i < n; ++i) {
    const In v = load_at<contiguous, In>(args, steps, 0, i);
    jday jd = 0;
    if (!narrow(v, jd)) [[unlikely]] {
      return argument_failed(function, 0, v);
    }
    calconv::western::date d{};
    if (!to_date(jd, i, d)) [[unlikely]] {
      return;
    }
    store_at<contiguous, std::int16_t>(args, steps, first, i, d.day);
    store_at<contiguous, std::int16_t>(args, steps, first + 1, i, d.month);
    store_at<contiguous, std::int32_t>(args, steps, first + 2, i, d.year);
  }
}

template <class In>
void jday_to_date_loop(char** args, const count* dimensions, const count* steps, void*) noexcept {
  constexpr int f = CALCONV_JDAY_TO_DATE;
  const count n = dimensions[0];
  if (n == 0) return;
  if (steps[1] == 0) {
    const count sizes[5] = {sizeof(In), 0, 2, 2, 4};
    const bool packed = contiguous(steps, sizes, 5);
    rule r = rule::gregorian;
    if (!julian_column<In, false>{args, steps, f, 1}(0, r)) return;
    const auto run = [&](auto fixed) {
      const auto search = [](jday jd, count, calconv::western::date& d) {
        d = calconv::western::grouped_search<decltype(fixed)::value>(jd);
        return true;
      };
      if (packed) {
        dates<In, true>(args, n, steps, f, 2, search);
      } else {
        dates<In, false>(args, n, steps, f, 2, search);
      }
    };
    for_rule(r, run);
    return;
  }
  const julian_column<In, false> julian{args, steps, f, 1};
  dates<In, false>(args, n, steps, f, 2, [&julian](jday jd, count i, calconv::western::date& d) {
    rule r = rule::gregorian;
    if (!julian(i, r)) return false;
    d = r == rule::gregorian ? calconv::western::grouped_search<rule::gregorian>(jd)
                             : calconv::western::grouped_search<rule::julian>(jd);
    return true;
  });
}

template <class In>
void jday_to_islamic_loop(char** args, const count* dimensions, const count* steps,
                          void*) noexcept {
  const count sizes[4] = {sizeof(In), 2, 2, 4};
  const auto to_date = [](jday jd, count, calconv::western::date& d) {
    const auto islamic = calconv::islamic::to_date(jd);
    d = {islamic.day, islamic.month, islamic.year};
    return true;
  };
  if (contiguous(steps, sizes, 4)) {
    dates<In, true>(args, dimensions[0], steps, CALCONV_JDAY_TO_ISLAMIC, 1, to_date);
  } else {
    dates<In, false>(args, dimensions[0], steps, CALCONV_JDAY_TO_ISLAMIC, 1, to_date);
  }
}

}  // namespace

extern "C" {

using std::int16_t;
using std::int32_t;
using std::int64_t;
using std::uint64_t;

calconv_loop* const calconv_loops[CALCONV_FUNCTIONS][2] = {
    {date_to_jday_loop<int64_t, int64_t, false>, date_to_jday_loop<uint64_t, uint64_t, false>},
    {jday_to_date_loop<int64_t>, jday_to_date_loop<uint64_t>},
    {islamic_to_jday_loop<int64_t, int64_t, false>,
     islamic_to_jday_loop<uint64_t, uint64_t, false>},
    {jday_to_islamic_loop<int64_t>, jday_to_islamic_loop<uint64_t>},
};

calconv_loop* const calconv_exact_loops[2][2] = {
    {date_to_jday_loop<int64_t, int64_t, true>, date_to_jday_loop<uint64_t, uint64_t, true>},
    {islamic_to_jday_loop<int64_t, int64_t, true>, islamic_to_jday_loop<uint64_t, uint64_t, true>},
};

calconv_loop* const calconv_c_type_loops[2] = {
    date_to_jday_loop<int16_t, int32_t, false>,
    islamic_to_jday_loop<int16_t, int32_t, false>,
};
}
