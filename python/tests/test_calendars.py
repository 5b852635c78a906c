"""calconv's calendars against code that shares none of theirs: Python's
datetime (the proleptic Gregorian calendar of years 1 to 9999) and calendar
module (its leap years and months, for every year) always, and where they
are installed ERFA (the Gregorian calendar from year -4799), convertdate
(all three calendars) and dateutil (Easter by both computus, years 1 to
9999). The library's C interface, called
through ctypes (CALCONV_REFERENCE_LIBRARY, or the libcalconv that the
dynamic loader finds), is the judge only of the carried Julian and Islamic
dates, which no other code here computes. Every date converted has a day
number from jday_min to jday_max."""
import ctypes
import ctypes.util
import os
from calendar import isleap, monthrange
from datetime import date, timedelta
from operator import attrgetter

import numpy as np
import pytest
from hypothesis import example, given, settings
from hypothesis import strategies as st

import calconv

INT16 = st.integers(-(2**15), 2**15 - 1)
INT32 = st.integers(calconv.jday_min, calconv.jday_max)
ORDINAL_TO_JDAY = 1721425  # date.toordinal() + ORDINAL_TO_JDAY is the day number


def _optional(module, package, unchecked):
    return pytest.importorskip(module, reason=f"{module} is not installed (Debian: {package}): "
                                              f"{unchecked}")


@pytest.fixture(scope="module")
def erfa():
    return _optional("erfa", "python3-erfa",
                     "the Gregorian calendar from year -4799 is not checked against ERFA")


@pytest.fixture(scope="module")
def convertdate():
    return _optional("convertdate", "python3-convertdate",
                     "the three calendars are not checked against convertdate")


@pytest.fixture(scope="module")
def dateutil_easter():
    return _optional("dateutil.easter", "python3-dateutil",
                     "Easter is not checked against dateutil")


def test_every_day_of_years_1_to_9999_is_the_datetime_day():
    ordinal = np.arange(1, date(9999, 12, 31).toordinal() + 1)
    days = list(map(date.fromordinal, ordinal.tolist()))
    day, month, year = (np.fromiter(map(attrgetter(part), days), np.int64, len(days))
                        for part in ("day", "month", "year"))
    jd = ordinal + ORDINAL_TO_JDAY
    got = calconv.jday_to_date(jd)
    for ours, theirs in zip(got, (day, month, year)):
        np.testing.assert_array_equal(ours, theirs)
    np.testing.assert_array_equal(calconv.date_to_jday(day, month, year), jd)
    np.testing.assert_array_equal(calconv.weekday(jd),
                                  np.fromiter(map(date.isoweekday, days), np.int64, len(days)))


def _valid_dates(lengths):
    """Whether each day -1 to 33 of each month -1 to 14 (axes 0 and 1) of
    each year (axis 2) exists, given the lengths of months 1 to 12 of the
    years (years by months)."""
    day, month = np.arange(-1, 34)[:, None, None], np.arange(-1, 15)[None, :, None]
    every_month = np.zeros((16, len(lengths)), np.int64)
    every_month[2:14] = lengths.T
    return day, month, (day >= 1) & (day <= every_month[None])


def test_years_1_to_9999_have_the_datetime_months():
    years = np.arange(1, 10000)
    firsts = np.array([date(y, m, 1).toordinal() for y in years.tolist() for m in range(1, 13)]
                      + [date(9999, 12, 31).toordinal() + 1])
    lengths = np.diff(firsts).reshape(len(years), 12)
    np.testing.assert_array_equal(calconv.days_in_month(np.arange(1, 13), years[:, None]), lengths)
    np.testing.assert_array_equal(calconv.is_leap_year(years), lengths[:, 1] == 29)
    day, month, valid = _valid_dates(lengths)
    np.testing.assert_array_equal(calconv.is_valid_date(day, month, years), valid)


def _wide_years():
    """Every year of -3000 to 3000, and years drawn from the whole 32-bit
    range, its ends among them."""
    rng = np.random.default_rng(1582)
    return np.r_[np.arange(-3000, 3001), calconv.jday_min, calconv.jday_max,
                 rng.integers(calconv.jday_min, calconv.jday_max, 3000, endpoint=True)]


def _months_against(is_leap, month_length, julian, years):
    """calconv's leap years, month lengths and valid dates in one calendar
    (julian 0 or 1, or "islamic") against another library's for `years`:
    every date of the years that lie wholly in the 32-bit day numbers
    exists, and none of those beyond them."""
    lengths = np.array([[month_length(y, m) for m in range(1, 13)] for y in years.tolist()])
    leap = np.array([bool(is_leap(y)) for y in years.tolist()])
    if julian == "islamic":
        first, last = calconv.islamic_year_min, calconv.islamic_year_max
        ours = (calconv.islamic_is_leap_year(years),
                calconv.islamic_days_in_month(np.arange(1, 13), years[:, None]))
        valid = calconv.is_valid_islamic_date
    else:
        first, last = ((calconv.gregorian_year_min, calconv.gregorian_year_max) if julian == 0
                       else (calconv.julian_year_min, calconv.julian_year_max))
        ours = (calconv.is_leap_year(years, julian),
                calconv.days_in_month(np.arange(1, 13), years[:, None], julian))
        valid = lambda *date: calconv.is_valid_date(*date, julian)  # noqa: E731
    np.testing.assert_array_equal(ours[0], leap, err_msg=str(julian))
    np.testing.assert_array_equal(ours[1], lengths, err_msg=str(julian))
    whole = (years >= first) & (years <= last)
    beyond = (years < first - 1) | (years > last + 1)
    day, month, exists = _valid_dates(lengths)
    got = valid(day, month, years)
    np.testing.assert_array_equal(got[..., whole], exists[..., whole], err_msg=str(julian))
    assert not got[..., beyond].any(), julian


def test_months_of_every_kind_of_year_against_python_calendar():
    _months_against(isleap, lambda y, m: monthrange(y, m)[1], 0, _wide_years())


def test_julian_and_islamic_months_against_convertdate(convertdate):
    for module, julian in [(convertdate.julian, 1), (convertdate.islamic, "islamic")]:
        _months_against(module.leap, module.month_length, julian, _wide_years())


def test_easter_of_years_1_to_9999_against_dateutil(dateutil_easter):
    years = np.arange(1, 10000)
    western = [dateutil_easter.easter(y, dateutil_easter.EASTER_WESTERN).toordinal()
               for y in years.tolist()]
    np.testing.assert_array_equal(calconv.easter(years), np.array(western) + ORDINAL_TO_JDAY)
    # The Julian computus gives a date of the Julian calendar.
    julian = [dateutil_easter.easter(y, dateutil_easter.EASTER_JULIAN) for y in years.tolist()]
    for ours, part in zip(calconv.jday_to_date(calconv.easter(years, 1), 1),
                          ("day", "month", "year")):
        np.testing.assert_array_equal(ours, [getattr(d, part) for d in julian])


def test_easter_dates_repeat_by_their_cycles_across_the_whole_range():
    """The date of Easter within its year repeats every 5,700,000 years by
    the Gregorian computus and every 532 by the Julian: from the first year
    whose Easter has a 32-bit day number to the last, against the year a
    cycle on, every year of the first and last 2^18 and years drawn between."""
    rng = np.random.default_rng(532)
    for julian, cycle, first, last in [
            (0, 5_700_000, calconv.gregorian_year_min, calconv.gregorian_year_max + 1),
            (1, 532, calconv.julian_year_min - 1, calconv.julian_year_max + 1)]:
        for beyond in (first - 1, last + 1):
            with pytest.raises(OverflowError, match="outside the 32-bit day numbers"):
                calconv.easter(beyond, julian)
        end = last - cycle
        for years in (np.arange(first, first + 2**18), np.arange(end - 2**18, end + 1),
                      rng.integers(first, end, 2**18, endpoint=True)):
            day, month, year = calconv.jday_to_date(calconv.easter(years, julian), julian)
            later = calconv.jday_to_date(calconv.easter(years + cycle, julian), julian)
            np.testing.assert_array_equal(year, years)
            np.testing.assert_array_equal(later[2], years + cycle)
            np.testing.assert_array_equal(later[0], day)
            np.testing.assert_array_equal(later[1], month)
            march_day = np.where(month == 3, day, day + 31)
            assert march_day.min() >= 22 and march_day.max() <= 31 + 25, julian


@settings(max_examples=2000, deadline=None)
@given(st.dates())
def test_random_dates_are_the_datetime_days(when):
    jd = when.toordinal() + ORDINAL_TO_JDAY
    assert calconv.date_to_jday(when.day, when.month, when.year) == jd
    assert calconv.jday_to_date(jd) == (when.day, when.month, when.year)


# Any 16-bit day and month carry at most 2731 years and 90 years away: the
# carried dates of these years stay within datetime's.
@settings(max_examples=2000, deadline=None)
@given(INT16, INT16, st.integers(2900, 7000))
@example(0, 3, 2000)  # 29 February
@example(0, 3, 1900)  # 28 February: no leap day
@example(29, 2, 1900)  # 1 March
@example(32, 12, 1999)
@example(366, 1, 2000)  # 31 December
@example(1, 13, 1999)
@example(1, 0, 2000)
@example(31, -1, 2000)  # 31 November: 1 December 1999
@example(1, -12, 2000)
@example(-31, 3, 2100)
def test_carried_dates_are_datetime_arithmetic(day, month, year):
    carried_years, month_index = divmod(month - 1, 12)
    when = date(year + carried_years, month_index + 1, 1) + timedelta(days=day - 1)
    assert calconv.date_to_jday(day, month, year) == when.toordinal() + ORDINAL_TO_JDAY


def _erfa_day(*two_part_jd):
    """The day number of the midnight that ERFA's two-part Julian Date names."""
    return (two_part_jd[0] + two_part_jd[1] + 0.5).astype(np.int64)


ERFA_FIRST = -31738  # 1 January -4799: erfa.cal2jd takes no earlier date
JD2CAL_LAST = 10**9  # erfa.jd2cal takes no later day


@pytest.mark.filterwarnings("error")  # ERFA warns of a date that is no date, such as 30 February
def test_gregorian_arrays_against_erfa(erfa):
    rng = np.random.default_rng(4799)
    jd = np.r_[np.arange(ERFA_FIRST, ERFA_FIRST + 2 * 146097),  # two 400-year cycles, day by day
               rng.integers(ERFA_FIRST, calconv.jday_max, 200_000, endpoint=True)]
    day, month, year = calconv.jday_to_date(jd)
    np.testing.assert_array_equal(_erfa_day(*erfa.cal2jd(year, month, day)), jd)
    np.testing.assert_array_equal(calconv.date_to_jday(day, month, year), jd)
    within = jd <= JD2CAL_LAST
    for ours, theirs in zip((year, month, day), erfa.jd2cal(jd[within], -0.5)):
        np.testing.assert_array_equal(ours[within], theirs)


@settings(max_examples=1000, deadline=None)
@given(st.integers(ERFA_FIRST, JD2CAL_LAST))
def test_gregorian_scalars_against_erfa(erfa, jd):
    year, month, day, _ = (int(part) for part in erfa.jd2cal(jd, -0.5))
    assert calconv.jday_to_date(jd) == (day, month, year)
    assert calconv.date_to_jday(day, month, year) == jd


CONVERTDATE = [  # convertdate's calendar, and calconv's two functions for it
    ("gregorian", calconv.jday_to_date, calconv.date_to_jday),
    ("julian", lambda jd: calconv.jday_to_date(jd, 1),
     lambda day, month, year: calconv.date_to_jday(day, month, year, 1)),
    ("islamic", calconv.jday_to_islamic, calconv.islamic_to_jday),
]


def _convertdate_date(convertdate, calendar, jd):
    """(day, month, year): convertdate counts astronomical years, and days from noon."""
    year, month, day = getattr(convertdate, calendar).from_jd(jd - 0.5)
    return day, month, year


@settings(max_examples=1000, deadline=None)
@given(INT32)
@example(calconv.jday_min)
@example(calconv.jday_max)
@example(1948439)  # the day before 1 Muharram 1
def test_three_calendars_against_convertdate(convertdate, jd):
    for calendar, to_date, to_jday in CONVERTDATE:
        theirs = _convertdate_date(convertdate, calendar, jd)
        assert to_date(jd) == theirs, calendar
        assert to_jday(*theirs) == jd, calendar


def test_three_calendars_as_arrays_against_convertdate(convertdate):
    year0 = [calconv.date_to_jday(1, 1, 0), calconv.islamic_to_jday(1, 1, 0)]
    rng = np.random.default_rng(622)
    jd = np.concatenate([*(np.arange(j - 20 * 366, j + 20 * 366) for j in year0),
                         rng.integers(calconv.jday_min, calconv.jday_max, 20_000, endpoint=True)])
    for calendar, to_date, to_jday in CONVERTDATE:
        theirs = np.array([_convertdate_date(convertdate, calendar, j) for j in jd.tolist()]).T
        for ours, their in zip(to_date(jd), theirs):
            np.testing.assert_array_equal(ours, their, err_msg=calendar)
        np.testing.assert_array_equal(to_jday(*theirs), jd, err_msg=calendar)


@settings(max_examples=2000, deadline=None)
@given(INT32, INT16)
def test_every_day_number_goes_back(jd, julian):
    assert calconv.date_to_jday(*calconv.jday_to_date(jd, julian), julian) == jd
    assert calconv.islamic_to_jday(*calconv.jday_to_islamic(jd)) == jd


@pytest.fixture(scope="module")
def library():
    path = os.environ.get("CALCONV_REFERENCE_LIBRARY") or ctypes.util.find_library("calconv")
    if not path:
        pytest.skip("no libcalconv found (set CALCONV_REFERENCE_LIBRARY): the carried Julian and "
                    "Islamic dates and the calendar selectors are not compared with the library")
    lib = ctypes.CDLL(path)
    i16, i32, p16, p32 = ctypes.c_int16, ctypes.c_int32, ctypes.POINTER(ctypes.c_int16), \
        ctypes.POINTER(ctypes.c_int32)
    lib.calconv_date_to_jday.argtypes = [i16, i16, i32, i16]
    lib.calconv_date_to_jday.restype = i32
    lib.calconv_islamic_to_jday.argtypes = [i16, i16, i32]
    lib.calconv_islamic_to_jday.restype = i32
    lib.calconv_jday_to_date.argtypes = [i32, p16, p16, p32, i16]
    return lib


# Any 16-bit day and month carry at most 2731 years and 92 years away: the
# carried dates of these years have 32-bit day numbers in each calendar.
@settings(max_examples=2000, deadline=None)
@given(INT16, INT16, st.integers(-5_880_000, 5_870_000), INT16, INT32)
def test_carried_dates_and_any_selector_as_the_library_has_them(library, day, month, year, julian,
                                                                jd):
    assert calconv.date_to_jday(day, month, year, julian) == \
        library.calconv_date_to_jday(day, month, year, julian)
    assert calconv.islamic_to_jday(day, month, year) == \
        library.calconv_islamic_to_jday(day, month, year)
    d, m, y = ctypes.c_int16(), ctypes.c_int16(), ctypes.c_int32()
    library.calconv_jday_to_date(jd, ctypes.byref(d), ctypes.byref(m), ctypes.byref(y), julian)
    assert calconv.jday_to_date(jd, julian) == (d.value, m.value, y.value)
