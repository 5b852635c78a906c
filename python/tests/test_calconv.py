"""calconv for Python: known days and answers, both 32-bit ends, and the
arrays' conversion without the GIL. test_ufuncs.py has the arrays, their dispatch
and the refusals; test_calendars.py checks the calendars against other
code."""
import threading
import time

import numpy as np
import pytest

import calconv

KNOWN = [  # (day, month, year, calendar, day number); calendar 0, 1 or "islamic"
    (28, 11, 1929, 0, 2425944), (15, 11, 1929, 1, 2425944), (25, 6, 1348, "islamic", 2425944),
    (24, 11, -4713, 0, 0), (1, 1, -4712, 1, 0), (1, 1, 1, "islamic", 1948440),
    (15, 5, -5884323, 0, calconv.jday_min), (16, 3, -5884202, 1, calconv.jday_min),
    (15, 7, -6065559, "islamic", calconv.jday_min),
    (3, 6, 5874898, 0, calconv.jday_max), (17, 10, 5874777, 1, calconv.jday_max),
    (18, 9, 6054563, "islamic", calconv.jday_max),
]


@pytest.mark.parametrize("day,month,year,calendar,jd", KNOWN)
def test_known_days_both_ways(day, month, year, calendar, jd):
    if calendar == "islamic":
        assert calconv.islamic_to_jday(day, month, year) == jd
        assert calconv.jday_to_islamic(jd) == (day, month, year)
    else:
        assert calconv.date_to_jday(day, month, year, calendar) == jd
        assert calconv.jday_to_date(jd, calendar) == (day, month, year)


J = calconv.date_to_jday
KNOWN_ANSWERS = [  # function, arguments, answer
    # the earliest, the latest and the first Gregorian Easters; a Julian one
    (calconv.easter, (1818,), J(22, 3, 1818)), (calconv.easter, (2285,), J(22, 3, 2285)),
    (calconv.easter, (1886,), J(25, 4, 1886)), (calconv.easter, (1943,), J(25, 4, 1943)),
    (calconv.easter, (2038,), J(25, 4, 2038)), (calconv.easter, (1583,), J(10, 4, 1583)),
    (calconv.easter, (1066, 1), J(16, 4, 1066, 1)),
    (calconv.weekday, (J(4, 10, 1582, 1),), 4), (calconv.weekday, (J(15, 10, 1582),), 5),
    (calconv.weekday, (0,), 1),
    (calconv.is_valid_date, (29, 2, 1900), False), (calconv.is_valid_date, (29, 2, 1900, 1), True),
    (calconv.is_valid_date, (29, 2, 2000), True), (calconv.is_valid_date, (29, 2, 2000, 1), True),
    (calconv.is_leap_year, (1900,), False), (calconv.is_leap_year, (1900, 1), True),
    (calconv.is_leap_year, (0,), True), (calconv.is_leap_year, (-100, 1), True),
    (calconv.days_in_month, (2, 1900), 28), (calconv.days_in_month, (2, 1900, -1), 29),
    (calconv.days_in_month, (13, 2000), 0), (calconv.days_in_month, (0, 2000, 1), 0),
    (calconv.islamic_days_in_month, (9, 1446), 30),
    (calconv.islamic_days_in_month, (12, 1445), 30),
    (calconv.islamic_days_in_month, (12, 1446), 29), (calconv.islamic_days_in_month, (13, 1), 0),
    (calconv.islamic_is_leap_year, (1445,), True), (calconv.islamic_is_leap_year, (-1,), True),
    (calconv.is_valid_islamic_date, (30, 12, 1445), True),
    (calconv.is_valid_islamic_date, (30, 12, 1446), False),
    (calconv.is_valid_date, (0, 3, 2000), False), (calconv.is_valid_date, (32, 1, 2000), False),
    (calconv.is_valid_date, (1, 13, 1999), False),
    (calconv.is_valid_islamic_date, (1, 0, 1), False),
    (calconv.is_valid_islamic_date, (0, 1, 1446), False),
]


@pytest.mark.parametrize("function,args,answer", KNOWN_ANSWERS)
def test_known_answers(function, args, answer):
    got = function(*args)
    assert got == answer and type(got) is type(answer)


@pytest.mark.parametrize("day,month,year,calendar,jd",
                         [k for k in KNOWN if k[4] in (calconv.jday_min, calconv.jday_max)])
def test_dates_exist_up_to_the_32_bit_ends(day, month, year, calendar, jd):
    beyond = day - 1 if jd == calconv.jday_min else day + 1  # none of them ends a month
    if calendar == "islamic":
        exists = calconv.is_valid_islamic_date
    else:
        def exists(*date):
            return calconv.is_valid_date(*date, calendar)
    assert exists(day, month, year) and not exists(beyond, month, year)


def test_the_week_runs_on_to_both_32_bit_ends():
    # 1 January 2000 was a Saturday (6); the week steps on by 7 days.
    saturday = calconv.date_to_jday(1, 1, 2000)
    jd = np.r_[calconv.jday_min:calconv.jday_min + 15, -15:15, calconv.jday_max - 14:2**31]
    expected = [(6 - 1 + (j - saturday)) % 7 + 1 for j in jd.tolist()]
    assert calconv.weekday(jd).tolist() == expected
    assert [calconv.weekday(j) for j in jd.tolist()] == expected


def test_the_library_behaviour_within_the_types():
    assert calconv.date_to_jday(29, 2, 1900) == calconv.date_to_jday(1, 3, 1900)  # runs on
    assert calconv.date_to_jday(1, 13, 1999) == calconv.date_to_jday(1, 1, 2000)  # month 13
    assert calconv.date_to_jday(1, 0, 2000) == calconv.date_to_jday(1, 12, 1999)  # month 0
    assert calconv.date_to_jday(1, 1, 2000, -1) == calconv.date_to_jday(1, 1, 2000, 1)
    assert calconv.islamic_to_jday(1, 13, 1) == calconv.islamic_to_jday(1, 1, 1) + 354
    assert calconv.date_to_jday(day=15, month=11, year=1929, julian=1) == 2425944
    assert calconv.jday_to_date(2425944) == (28, 11, 1929)  # julian defaults to 0


def test_tables_and_limits():
    assert calconv.month_abbrevs[0] == "JAN" and calconv.month_abbrevs[11] == "DEC"
    assert calconv.islamic_month_names[8] == "Ramadan" and len(calconv.islamic_month_names) == 12
    assert (calconv.jday_min, calconv.jday_max) == (-(2**31), 2**31 - 1)
    for first, last, calendar in [(calconv.gregorian_year_min, calconv.gregorian_year_max, 0),
                                  (calconv.julian_year_min, calconv.julian_year_max, 1)]:
        # The years before the first and after the last have days beyond 32 bits.
        assert calconv.jday_to_date(calconv.jday_min, calendar)[2] == first - 1
        assert calconv.jday_to_date(calconv.jday_max, calendar)[2] == last + 1
        for year in (first - 1, last + 1):
            with pytest.raises(OverflowError, match="outside the 32-bit day numbers"):
                calconv.date_to_jday(1, 1 if year < first else 13, year, calendar)


def test_arrays_are_converted_without_the_gil():
    jd = np.full(4_000_000, 2451545, dtype=np.int32)
    done = threading.Event()
    stamps = []

    def convert():
        start = time.perf_counter()
        calconv.jday_to_date(jd)
        stamps.append(time.perf_counter() - start)
        done.set()

    worker = threading.Thread(target=convert)
    beats = [time.perf_counter()]
    worker.start()
    while not done.is_set():
        time.sleep(0.001)
        beats.append(time.perf_counter())
    worker.join()
    longest_gap = max(b - a for a, b in zip(beats, beats[1:]))
    # With the GIL held, this thread would stand still for the whole call.
    assert stamps[0] > 0.02 and longest_gap < stamps[0] / 2, (stamps[0], longest_gap)
