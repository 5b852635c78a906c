"""The speed of calconv for Python, as ratios against other libraries
measured in the same run, their rounds interleaved so that a slower moment
of the machine falls on both sides; each figure is the median of the
rounds' ratios, with their spread (the lowest and the highest round):

- scalar calls with Python ints against convertdate's gregorian, julian and
  islamic from_jd and to_jd (Debian: python3-convertdate), goal 3 times;
- arrays of 10^6 int64 elements against ERFA (Debian: python3-erfa):
  date_to_jday against erfa.cal2jd, goal 3 times, and jday_to_date over
  days of 1900 to 2100 against erfa.jd2cal, goal 3 times; a call on 10
  elements against erfa.cal2jd's, goal 1 time; the Islamic arrays in ns
  per element;
- jday_to_date over 10^6 day numbers drawn from all 32-bit ones against
  the same over days of 1900 to 2100: the cost of far dates, goal at most
  1.5 times;
- the weekday, month lengths, valid dates and Easter over the same 10^6
  days, in ns per element (the fastest round).

Prints one line per comparison, marking a missed goal with "MISSED"; it
never fails.
    python3 bench/python_bench.py   (with calconv installed, or PYTHONPATH=<build>/python)
"""
import statistics
import timeit

import calconv
import erfa
import numpy as np
from convertdate import gregorian, islamic, julian

ROUNDS = 7


def interleaved(a, b, number, names=None):
    """Each round times both; returns the median ns per call of each and the
    ratios b / a of every round."""
    timers = [timeit.Timer(s, globals=names) for s in (a, b)]
    times = [[], []]
    for _ in range(ROUNDS):
        for i, t in enumerate(timers):
            times[i].append(t.timeit(number) / number * 1e9)
    ratios = [theirs / ours for ours, theirs in zip(*times)]
    return statistics.median(times[0]), statistics.median(times[1]), ratios


def report(what, measured, goal, per=1, unit="ns", at_most=False):
    """The median ratio against its goal: at least `goal`, or at most it."""
    ours, theirs, ratios = measured
    ratio = statistics.median(ratios)
    mark = "" if (ratio <= goal if at_most else ratio >= goal) else "  MISSED"
    print(f"{what:62s} {ours / per:8.1f} {unit} against {theirs / per:8.1f} {unit}: "
          f"{ratio:5.2f} times (goal {'at most ' if at_most else ''}{goal}; "
          f"rounds {min(ratios):.2f} to {max(ratios):.2f}){mark}")


def scalars():
    names = dict(calconv=calconv, gregorian=gregorian, julian=julian, islamic=islamic,
                 jd=2425944, jd_half=2425943.5)
    cases = [
        ("calconv.jday_to_date(jd)", "gregorian.from_jd(jd_half)"),
        ("calconv.jday_to_date(jd, 1)", "julian.from_jd(jd_half)"),
        ("calconv.jday_to_islamic(jd)", "islamic.from_jd(jd_half)"),
        ("calconv.date_to_jday(28, 11, 1929)", "gregorian.to_jd(1929, 11, 28)"),
        ("calconv.date_to_jday(15, 11, 1929, 1)", "julian.to_jd(1929, 11, 15)"),
        ("calconv.islamic_to_jday(25, 6, 1348)", "islamic.to_jd(1348, 6, 25)"),
    ]
    for ours, theirs in cases:
        # The same day both ways (convertdate counts from noon, hence .5).
        assert eval(ours, names) in (2425944, (28, 11, 1929), (15, 11, 1929), (25, 6, 1348))
        report(f"{ours} / {theirs}", interleaved(ours, theirs, 100_000, names=names), 3)


def arrays():
    rng = np.random.default_rng(1929)
    n = 1_000_000
    # Days of 1900 to 2100, as int64 arrays (NumPy's own integers).
    jd = rng.integers(2415021, 2488070, size=n)
    day, month, year = (a.astype(np.int64) for a in calconv.jday_to_date(jd))
    jd_float = jd.astype(np.float64)
    names = dict(calconv=calconv, erfa=erfa, np=np, jd=jd, day=day, month=month, year=year,
                 jd_float=jd_float, half=np.full(n, -0.5))
    got = calconv.date_to_jday(day, month, year)
    mjd0, mjd = erfa.cal2jd(year, month, day)
    assert np.array_equal(got, (mjd0 + mjd + 0.5).astype(np.int64))
    report("date_to_jday(int64 arrays) / erfa.cal2jd, per element",
           interleaved("calconv.date_to_jday(day, month, year)",
                       "erfa.cal2jd(year, month, day)", 3, names=names), 3, per=n)
    report("jday_to_date(int64 array) / erfa.jd2cal, per element",
           interleaved("calconv.jday_to_date(jd)", "erfa.jd2cal(jd_float, half)", 3,
                       names=names), 3, per=n)
    names.update(any_jd=rng.integers(calconv.jday_min, calconv.jday_max, size=n, endpoint=True))
    report("jday_to_date(any 32-bit day numbers) / (days of 1900-2100)",
           interleaved("calconv.jday_to_date(jd)", "calconv.jday_to_date(any_jd)", 3,
                       names=names), 1.5, per=n, at_most=True)
    names.update(d10=day[:10], m10=month[:10], y10=year[:10])
    report("date_to_jday(10 elements) / erfa.cal2jd(10 elements), per call",
           interleaved("calconv.date_to_jday(d10, m10, y10)", "erfa.cal2jd(y10, m10, d10)",
                       2000, names=names), 1)
    islamic_date = calconv.jday_to_islamic(jd)
    names.update(d=islamic_date[0], m=islamic_date[1], y=islamic_date[2])
    a, b, _ = interleaved("calconv.jday_to_islamic(jd)", "calconv.islamic_to_jday(d, m, y)", 3,
                          names=names)
    print(f"{'jday_to_islamic(array), islamic_to_jday(arrays), per element':62s} "
          f"{a / n:8.1f} ns, {b / n:8.1f} ns")
    # The calendars' rules, on the same days: ns per element, for the record.
    for call in ("calconv.weekday(jd)", "calconv.days_in_month(month, year)",
                 "calconv.is_valid_date(day, month, year)", "calconv.easter(year)"):
        per = min(timeit.repeat(call, globals=names, number=3, repeat=ROUNDS)) / 3 / n * 1e9
        print(f"{call + ', per element':62s} {per:8.1f} ns")


if __name__ == "__main__":
    scalars()
    arrays()
