// Benchmarks of the calendar library against closed-form conversions,
// written here from their published descriptions, on the same machine and
// in the same run. Prints, after the usual table, the ratios that matter.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "calconv/calendar.h"
#include "calconv/kernel.h"
#include "evaluations.h"

namespace {

using calconv::jday;

// The field widths match the library's out parameters, two std::int16_t and one std::int32_t, so
// the addresses of a date's members can be passed straight to jday_to_date and jday_to_islamic.
struct date {
  std::int16_t day, month;
  std::int32_t year;
};

// ---- Closed-form baselines -------------------------------------------------
//
// Kept out of line, as the library's functions are to the benchmark, so that
// both sides pay one call per conversion.

// Day number of 1 March of year 0, Gregorian: the start of the year that the
// closed forms count from, so that the leap day is the last day of a year.
constexpr jday march1_year0 = 1721120;
// 400 years of 365 days plus 97 leap days: 100 multiples of 4, less 4 centuries, plus the one
// divisible by 400.
constexpr std::int32_t days_per_400_years = 146097;

// Days from 1 March of year 0 (the Hinnant and Neri-Schneider description):
// whole 400-year eras, years of the era, and a linear map of the month.
[[gnu::noinline]] jday closed_date_to_jday(date d) {
  // January and February count as the last months of the year before. For 1 January 2000, y is
  // 1999, era 4, year_of_era 399 and march_month 10; day_of_year is then 306, day_of_era 146037,
  // and the result 2451545.
  const std::int32_t y = d.year - (d.month <= 2 ? 1 : 0);
  // Division truncates toward zero, so negative years are first shifted down by 399 to round
  // toward the lower era: y = -1 gives era -1 and year_of_era 399. Without the shift year_of_era
  // would be negative and wrap in the unsigned cast.
  const std::int32_t era = (y >= 0 ? y : y - 399) / 400;
  const auto year_of_era = static_cast<std::uint32_t>(y - era * 400);  // 0 to 399
  const auto march_month = static_cast<std::uint32_t>(d.month > 2 ? d.month - 3 : d.month + 9);
  // From March on, month lengths repeat as 31, 30, 31, 30, 31, which is 153 days in five months.
  // The formula gives the days before each month: 0, 31, 61, 92 for March to June. February's
  // length never enters, as it comes last.
  const std::uint32_t day_of_year =
      (153 * march_month + 2) / 5 + static_cast<std::uint32_t>(d.day) - 1;
  // A leap day ends its year, so the quotients count only the leap days of completed years. The
  // one that closes the era is reached through day_of_year = 365: 145635 + 99 - 3 + 365 = 146096.
  const std::uint32_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;  // 0 to 146096
  // The cast back to signed comes before the sum, because era is negative for dates before March
  // of year 0.
  return era * days_per_400_years + static_cast<jday>(day_of_era) + march1_year0;
}

// Inverse of closed_date_to_jday, undoing its steps in reverse: era, year of the era, day of the
// year, month, day.
[[gnu::noinline]] date closed_jday_to_date(jday jd) {
  const std::int32_t z = jd - march1_year0;
  // Rounds down for negative z, as above: z = -1 gives era -1 and day_of_era 146096, the last day
  // of that era.
  const std::int32_t era = (z >= 0 ? z : z - days_per_400_years + 1) / days_per_400_years;
  const auto day_of_era = static_cast<std::uint32_t>(z - era * days_per_400_years);
  // Takes out the leap days so that what is left divides by 365. Each term matters on a boundary:
  // day 1460, the first leap day, gives 1459 / 365 = 3 and not 4; day 146096 gives (146096 - 100 +
  // 4 - 1) / 365 = 399, where leaving out the last term would give 400.
  const std::uint32_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::uint32_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  // Inverts the month map of closed_date_to_jday: day_of_year 305 gives 1527 / 153 = 9, December,
  // and 306 gives 1532 / 153 = 10, January.
  const std::uint32_t march_month = (5 * day_of_year + 2) / 153;
  const auto day = static_cast<std::int16_t>(day_of_year - (153 * march_month + 2) / 5 + 1);
  const auto month =
      static_cast<std::int16_t>(march_month < 10 ? march_month + 3 : march_month - 9);
  // January and February go back to the calendar year that follows their March-based one.
  const std::int32_t year =
      static_cast<std::int32_t>(year_of_era) + era * 400 + (month <= 2 ? 1 : 0);
  return {day, month, year};
}

// The arithmetic Islamic calendar in closed form: year y starts
// 354 y + floor((11 y + 3) / 30) days after the epoch, month m (from 0)
// (59 m + 1) / 2 days after the start of its year.
constexpr jday islamic_epoch = 1948086;

// Quotient rounded toward minus infinity, for b > 0. Plain division would give 0 for -1 / 30; here
// it is -((30 - 1 + 1) / 30) = -1, while -30 still gives -1 and -31 gives -2.
std::int32_t floor_div(std::int32_t a, std::int32_t b) {
  return a >= 0 ? a / b : -((b - 1 - a) / b);
}

// Month starts fall at 0, 30, 59, 89 and so on, alternating 30 and 29 days. The leap day needs no
// term of its own, as it is the last day of month 12. Day 1 of month 1 of year 1 gives 1948086 +
// 354 + 0 + 0 = 1948440.
[[gnu::noinline]] jday closed_islamic_to_jday(date d) {
  return islamic_epoch + 354 * d.year + floor_div(11 * d.year + 3, 30) +
         (59 * (d.month - 1) + 1) / 2 + d.day - 1;
}

[[gnu::noinline]] date closed_jday_to_islamic(jday jd) {
  const std::int32_t e = jd - islamic_epoch;
  // The mean year is 10631 / 30 days. The offset 26 places the year boundaries: e = 353 gives
  // 10616 / 10631 = 0 and e = 354 gives 10646 / 10631 = 1. Subtracting 10630 for negative e turns
  // truncation into rounding down. The product is formed in 64 bits because 30 * e can exceed 32.
  const std::int32_t year =
      static_cast<std::int32_t>((std::int64_t{30} * e + 26 - (e < 0 ? 10630 : 0)) / 10631);
  const std::int32_t day_of_year = e - (354 * year + floor_div(11 * year + 3, 30));
  // The cap serves the last day of a leap year: day_of_year 354 gives 708 / 59 = 12, a month too
  // far. With month 11 the day becomes 354 - 325 + 1 = 30.
  const std::int32_t month = std::min(11, 2 * day_of_year / 59);
  return {static_cast<std::int16_t>(day_of_year - (59 * month + 1) / 2 + 1),
          static_cast<std::int16_t>(month + 1), year};
}

// ---- Inputs ----------------------------------------------------------------

constexpr std::size_t input_count = 16384;

// Day numbers drawn uniformly from the days of the years 1570 to 2370.
const std::vector<jday>& day_numbers() {
  // Built on the first call, then shared by reference. The fixed seed gives every benchmark the
  // same days, so their times can be compared. The first call comes from baselines_agree, before
  // anything is timed.
  static const std::vector<jday> numbers = [] {
    std::mt19937 random(1570);
    std::uniform_int_distribution<jday> any_day(2294491, 2587049);  // 1 1 1570 to 31 12 2370
    std::vector<jday> v(input_count);
    for (auto& n : v) {
      n = any_day(random);
    }
    return v;
  }();
  return numbers;
}

// Day numbers of the days around 1 January of `year`.
std::vector<jday> day_numbers_near(std::int32_t year, std::int16_t selector, std::size_t count) {
  // The year is the seed, so repetitions of a benchmark convert the same days; the cast gives
  // negative years a defined seed.
  std::mt19937 random(static_cast<std::uint32_t>(year));
  const jday start = calconv::date_to_jday(1, 1, year, selector);
  std::uniform_int_distribution<jday> near(start - 180, start + 180);
  std::vector<jday> v(count);
  for (auto& n : v) {
    n = near(random);
  }
  return v;
}

// Prepares inputs with the library itself, so the date-to-day benchmarks cover the same days as
// the reverse ones.
std::vector<date> dates_of(const std::vector<jday>& numbers, std::int16_t selector) {
  std::vector<date> v;
  v.reserve(numbers.size());
  for (const jday n : numbers) {
    date d{};
    calconv::jday_to_date(n, &d.day, &d.month, &d.year, selector);
    v.push_back(d);
  }
  return v;
}

std::vector<date> islamic_dates_of(const std::vector<jday>& numbers) {
  std::vector<date> v;
  v.reserve(numbers.size());
  for (const jday n : numbers) {
    date d{};
    calconv::jday_to_islamic(n, &d.day, &d.month, &d.year);
    v.push_back(d);
  }
  return v;
}

// Runs the counting function outside the timed loop, so counting adds nothing to the measured
// times. numbers must not be empty, or the mean is 0 / 0.
double mean_evaluations(const std::vector<jday>& numbers, std::int16_t selector) {
  std::int64_t total = 0;
  for (const jday n : numbers) {
    total += evaluations::of_jday_to_date(n, selector);
  }
  return static_cast<double>(total) / static_cast<double>(numbers.size());
}

// ---- Benchmarks -------------------------------------------------------------

template <class Input, class Convert>
void run(benchmark::State& state, const std::vector<Input>& inputs, Convert convert) {
  // Timing starts when this loop is entered, so vectors built for the call to run are not
  // measured.
  for (auto _ : state) {
    for (const Input& x : inputs) {
      // Makes the result count as used; otherwise the compiler could drop the conversion and time
      // an empty loop.
      benchmark::DoNotOptimize(convert(x));
    }
  }
  // The library turns this into the items_per_second counter, which ratio_reporter inverts to
  // nanoseconds per conversion.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(inputs.size()));
}

// The identity conversion measures the loop itself. Its time is printed beside the ratios but not
// subtracted from them.
void walk_inputs(benchmark::State& state) {
  run(state, day_numbers(), [](jday n) { return n; });
}

void closed_days_from_civil(benchmark::State& state) {
  run(state, dates_of(day_numbers(), 0), closed_date_to_jday);
}

void closed_civil_from_days(benchmark::State& state) {
  run(state, day_numbers(), closed_jday_to_date);
}

void closed_islamic_days(benchmark::State& state) {
  run(state, islamic_dates_of(day_numbers()), closed_islamic_to_jday);
}

void closed_days_islamic(benchmark::State& state) {
  run(state, day_numbers(), closed_jday_to_islamic);
}

void date_to_jday(benchmark::State& state, std::int16_t selector) {
  run(state, dates_of(day_numbers(), selector),
      [selector](date d) { return calconv::date_to_jday(d.day, d.month, d.year, selector); });
}

void jday_to_date(benchmark::State& state, std::int16_t selector, std::int32_t near_year) {
  // A near_year of 0 selects the common 1570 to 2370 inputs. The far years use 1024 days, as each
  // search there takes many more steps.
  const auto inputs = near_year == 0 ? day_numbers() : day_numbers_near(near_year, selector, 1024);
  // ReportRuns looks this counter up by name, and print_ratios uses it as the goal for the search.
  state.counters["evaluations"] = mean_evaluations(inputs, selector);
  run(state, inputs, [selector](jday n) {
    date d{};
    calconv::jday_to_date(n, &d.day, &d.month, &d.year, selector);
    return d;
  });
}

void islamic_to_jday(benchmark::State& state) {
  run(state, islamic_dates_of(day_numbers()),
      [](date d) { return calconv::islamic_to_jday(d.day, d.month, d.year); });
}

void jday_to_islamic(benchmark::State& state) {
  run(state, day_numbers(), [](jday n) {
    date d{};
    calconv::jday_to_islamic(n, &d.day, &d.month, &d.year);
    return d;
  });
}

// Day numbers drawn uniformly from the whole 32-bit range.
const std::vector<jday>& any_day_numbers() {
  // Used for the kernel alone: the closed forms subtract their epoch in 32 bits, which would
  // overflow near jday_min.
  static const std::vector<jday> numbers = [] {
    std::mt19937 random(32);
    std::uniform_int_distribution<jday> any(calconv::jday_min, calconv::jday_max);
    std::vector<jday> v(input_count);
    for (auto& n : v) {
      n = any(random);
    }
    return v;
  }();
  return numbers;
}

// The array kernel's dates, called out of line as the library's are.
template <calconv::kernel::rule r>
[[gnu::noinline]] date kernel_date(jday jd) {
  // The rule is a template argument, so each instance handles one calendar and no selector is
  // tested at run time.
  const calconv::kernel::date d = calconv::kernel::western_date<r>(jd);
  return {d.day, d.month, d.year};
}

void kernel_jday_to_date(benchmark::State& state, bool any_day) {
  run(state, any_day ? any_day_numbers() : day_numbers(),
      kernel_date<calconv::kernel::rule::gregorian>);
}

void kernel_jday_to_date_julian(benchmark::State& state) {
  run(state, day_numbers(), kernel_date<calconv::kernel::rule::julian>);
}

// The conversions of one report, without the printing.
void report_chain(benchmark::State& state) {
  // One item here is a chain of six library calls, so its time per item is that of a whole report
  // and not of one conversion.
  run(state, dates_of(day_numbers(), 0), [](date in) {
    date d = in;
    jday n = calconv::date_to_jday(d.day, d.month, d.year, 0);
    calconv::jday_to_date(n, &d.day, &d.month, &d.year, 0);
    calconv::jday_to_date(n, &d.day, &d.month, &d.year, 1);
    n = calconv::date_to_jday(d.day, d.month, d.year, 1);
    calconv::jday_to_islamic(n, &d.day, &d.month, &d.year);
    return calconv::islamic_to_jday(d.day, d.month, d.year);
  });
}

// The baselines must give the library's results, or the comparison means
// nothing.
bool baselines_agree() {
  for (const jday n : day_numbers()) {
    date g{};
    date i{};
    calconv::jday_to_date(n, &g.day, &g.month, &g.year, 0);
    calconv::jday_to_islamic(n, &i.day, &i.month, &i.year);
    const date cg = closed_jday_to_date(n);
    const date ci = closed_jday_to_islamic(n);
    // Checks both directions: the closed form must turn the library's date back into n, and must
    // itself produce that same date from n.
    if (closed_date_to_jday(g) != n || cg.day != g.day || cg.month != g.month ||
        cg.year != g.year || closed_islamic_to_jday(i) != n || ci.day != i.day ||
        ci.month != i.month || ci.year != i.year ||
        kernel_date<calconv::kernel::rule::gregorian>(n).year != g.year) {
      static_cast<void>(
          std::fprintf(stderr, "baseline disagrees at day number %ld\n", static_cast<long>(n)));
      return false;
    }
  }
  return true;
}

// Keeps the time per conversion of every repetition, for the ratios, and
// shows the medians of the repetitions (every run when there is one).
class ratio_reporter : public benchmark::ConsoleReporter {
 public:
  // Colour is used only when standard output is a terminal, which keeps escape codes out of
  // redirected output.
  ratio_reporter() : ConsoleReporter(isatty(1) != 0 ? OO_ColorTabular : OO_Tabular) {}

  // Keyed by the full benchmark name, with one entry per repetition in order. print_ratios relies
  // on that order to pair entry i of two benchmarks.
  std::map<std::string, std::vector<double>> ns_per_item;
  std::map<std::string, double> evaluations;

  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& r : runs) {
      const bool repeated = r.repetitions > 1;
      // Aggregates such as mean and median arrive as runs too; storing them would count them as
      // extra repetitions.
      if (r.run_type == Run::RT_Iteration) {
        const auto items = r.counters.find("items_per_second");
        if (items != r.counters.end()) {
          // Items per second to nanoseconds per item: 250 million a second is 4 ns.
          ns_per_item[r.run_name.str()].push_back(1e9 / items->second.value);
        }
        const auto e = r.counters.find("evaluations");
        if (e != r.counters.end()) {
          evaluations[r.run_name.str()] = e->second.value;
        }
      }
      if (!repeated || (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")) {
        shown.push_back(r);
      }
    }
    if (!shown.empty()) {
      ConsoleReporter::ReportRuns(shown);
    }
  }
};

// Takes a copy, so sorting leaves the caller's repetition order intact. An even count gives the
// upper of the two middle values, 3 for {1, 2, 3, 4}, and an empty vector gives 0.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

void print_ratios(const ratio_reporter& r) {
  const auto times = [&](const std::string& name) {
    const auto it = r.ns_per_item.find(name);
    // A benchmark that did not run yields an empty list, which ends up as zeros in the ratios.
    return it == r.ns_per_item.end() ? std::vector<double>{} : it->second;
  };
  const auto t = [&](const std::string& name) { return median(times(name)); };
  // The ratio of a's time to b's in each repetition, which interleaving
  // puts near in time: their median, lowest and highest.
  struct ratio {
    double median, low, high;
  };
  const auto of = [&](const std::string& a, const std::string& b) {
    const std::vector<double> x = times(a);
    const std::vector<double> y = times(b);
    std::vector<double> ratios;
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
      ratios.push_back(x[i] / y[i]);
    }
    // For an empty vector both iterators are the end, so they are dereferenced only after the
    // check on the next line.
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    return ratios.empty() ? ratio{0, 0, 0} : ratio{median(ratios), *low, *high};
  };
  std::printf(
      "\nratios in this run (time per conversion, the input walk of %.2f ns included;"
      " the median of %zu repetitions, and the lowest and highest)\n",
      t("walk_inputs"), times("walk_inputs").size());
  // A goal is an upper bound on the ratio; 0 means none. A missed goal is
  // marked, so that it stands out from the ones met.
  const auto line = [](const std::string& what, ratio x, double goal, const char* why) {
    std::printf("  %-66s %6.2f  (%.2f to %.2f)", what.c_str(), x.median, x.low, x.high);
    if (goal <= 0) {
      std::printf("   (no goal)\n");
    } else {
      // The median alone decides a miss; the lowest and highest are shown but not tested. A miss
      // does not change the exit status.
      std::printf("   goal <= %.2f%s%s\n", goal, why, x.median > goal ? "   ** MISSED **" : "");
    }
  };
  line("date_to_jday gregorian / closed days-from-civil",
       of("date_to_jday/gregorian", "closed_days_from_civil"), 1.2, "");
  line("date_to_jday julian / closed days-from-civil",
       of("date_to_jday/julian", "closed_days_from_civil"), 1.2, "");
  // jday_to_date searches with the formula of date_to_jday, so the mean number of evaluations is
  // its natural bound: at a mean of 6, it may take up to 6 times as long as one date_to_jday.
  for (const char* c : {"gregorian", "julian"}) {
    const std::string name = std::string("jday_to_date/") + c + "/1570-2370";
    line(name + " / date_to_jday", of(name, std::string("date_to_jday/") + c),
         r.evaluations.at(name), " (mean evaluations)");
  }
  line("jday_to_date gregorian 1570-2370 / closed civil-from-days",
       of("jday_to_date/gregorian/1570-2370", "closed_civil_from_days"), 0, "");
  line("kernel jday_to_date gregorian 1570-2370 / closed civil-from-days",
       of("kernel_jday_to_date/1570-2370", "closed_civil_from_days"), 1.2, "");
  line("kernel jday_to_date julian 1570-2370 / closed civil-from-days",
       of("kernel_jday_to_date_julian", "closed_civil_from_days"), 1.2, "");
  line("kernel jday_to_date gregorian, any 32-bit day number / 1570-2370",
       of("kernel_jday_to_date/any", "kernel_jday_to_date/1570-2370"), 1.5, "");
  line("islamic_to_jday / closed Islamic to day number",
       of("islamic_to_jday", "closed_islamic_days"), 1.5, "");
  line("jday_to_islamic / closed day number to Islamic",
       of("jday_to_islamic", "closed_days_islamic"), 1.5, "");
  std::printf("\ngrowth of jday_to_date with distance from year 0 (Gregorian)\n");
  // Each string is the tail of a name registered below; a change to one must be made in the other,
  // since evaluations.at throws on an unknown name.
  for (const char* y : {"-5000000", "-1000000", "1570-2370", "1000000", "5000000"}) {
    const std::string name = std::string("jday_to_date/gregorian/") + y;
    std::printf("  near %-10s %8.0f evaluations  %10.1f ns  %7.1f x date_to_jday\n", y,
                r.evaluations.at(name), t(name), t(name) / t("date_to_jday/gregorian"));
  }
}

BENCHMARK(walk_inputs);
BENCHMARK(closed_days_from_civil);
BENCHMARK(closed_civil_from_days);
BENCHMARK(closed_islamic_days);
BENCHMARK(closed_days_islamic);
// The second argument becomes part of the name, here date_to_jday/gregorian, which print_ratios
// looks up; the value after it is the selector.
BENCHMARK_CAPTURE(date_to_jday, gregorian, 0);
BENCHMARK_CAPTURE(date_to_jday, julian, 1);
// The captured values are the selector and near_year. Name replaces the default name, so that the
// year range can be part of it.
BENCHMARK_CAPTURE(jday_to_date, gregorian, 0, 0)->Name("jday_to_date/gregorian/1570-2370");
BENCHMARK_CAPTURE(jday_to_date, julian, 1, 0)->Name("jday_to_date/julian/1570-2370");
BENCHMARK_CAPTURE(jday_to_date, gregorian, 0, -5000000)->Name("jday_to_date/gregorian/-5000000");
BENCHMARK_CAPTURE(jday_to_date, gregorian, 0, -1000000)->Name("jday_to_date/gregorian/-1000000");
BENCHMARK_CAPTURE(jday_to_date, gregorian, 0, 1000000)->Name("jday_to_date/gregorian/1000000");
BENCHMARK_CAPTURE(jday_to_date, gregorian, 0, 5000000)->Name("jday_to_date/gregorian/5000000");
BENCHMARK_CAPTURE(jday_to_date, julian, 1, -5000000)->Name("jday_to_date/julian/-5000000");
BENCHMARK_CAPTURE(jday_to_date, julian, 1, -1000000)->Name("jday_to_date/julian/-1000000");
BENCHMARK_CAPTURE(jday_to_date, julian, 1, 1000000)->Name("jday_to_date/julian/1000000");
BENCHMARK_CAPTURE(jday_to_date, julian, 1, 5000000)->Name("jday_to_date/julian/5000000");
BENCHMARK_CAPTURE(kernel_jday_to_date, near, false)->Name("kernel_jday_to_date/1570-2370");
BENCHMARK_CAPTURE(kernel_jday_to_date, any, true)->Name("kernel_jday_to_date/any");
BENCHMARK(kernel_jday_to_date_julian);
BENCHMARK(islamic_to_jday);
BENCHMARK(jday_to_islamic);
BENCHMARK(report_chain);

}  // namespace

int main(int argc, char** argv) {
  // Must come first: it takes the library's own flags, the filter among them, out of argv.
  benchmark::Initialize(&argc, argv);
  // Stops with status 1 before any timing when a baseline differs from the library.
  if (!baselines_agree()) {
    return 1;
  }
  ratio_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const std::string filter = benchmark::GetBenchmarkFilter();
  // The ratios need the full set of benchmarks. Under a narrower filter some names would be
  // absent, and evaluations.at in print_ratios would throw.
  if (filter.empty() || filter == "all" || filter == ".") {
    print_ratios(reporter);
  }
  benchmark::Shutdown();
  return 0;
}
