"""calconv for Python against the C library itself, called through ctypes
(CALCONV_REFERENCE_LIBRARY, or the libcalconv that the dynamic loader
finds): known days and both 32-bit ends, random values over every
argument's type (and the exact day numbers of the dates that the library
wraps), and the arrays' conversion without the GIL. test_ufuncs.py has the
arrays, their dispatch and the refusals."""
import ctypes
import ctypes.util
import os
import re
import threading
import time

import numpy as np
import pytest
from hypothesis import given, settings
from hypothesis import strategies as st

import calconv

INT16 = st.integers(-(2**15), 2**15 - 1)
INT32 = st.integers(-(2**31), 2**31 - 1)


def _load_reference():
    path = os.environ.get("CALCONV_REFERENCE_LIBRARY") or ctypes.util.find_library("calconv")
    if not path:
        raise RuntimeError("no libcalconv to compare with: set CALCONV_REFERENCE_LIBRARY")
    lib = ctypes.CDLL(path)
    i16, i32, p16, p32 = ctypes.c_int16, ctypes.c_int32, ctypes.POINTER(ctypes.c_int16), \
        ctypes.POINTER(ctypes.c_int32)
    lib.calconv_date_to_jday.argtypes = [i16, i16, i32, i16]
    lib.calconv_date_to_jday.restype = i32
    lib.calconv_islamic_to_jday.argtypes = [i16, i16, i32]
    lib.calconv_islamic_to_jday.restype = i32
    lib.calconv_jday_to_date.argtypes = [i32, p16, p16, p32, i16]
    lib.calconv_jday_to_islamic.argtypes = [i32, p16, p16, p32]
    return lib


REFERENCE = _load_reference()


def reference_date(jd, julian=None):
    d, m, y = ctypes.c_int16(), ctypes.c_int16(), ctypes.c_int32()
    if julian is None:
        REFERENCE.calconv_jday_to_islamic(jd, ctypes.byref(d), ctypes.byref(m), ctypes.byref(y))
    else:
        REFERENCE.calconv_jday_to_date(jd, ctypes.byref(d), ctypes.byref(m), ctypes.byref(y),
                                       julian)
    return d.value, m.value, y.value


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


@settings(max_examples=2000, deadline=None)
@given(INT32, INT16)
def test_dates_of_any_day_number_agree_and_go_back(jd, julian):
    date = calconv.jday_to_date(jd, julian)
    assert date == reference_date(jd, julian)
    assert calconv.date_to_jday(*date, julian) == jd
    islamic = calconv.jday_to_islamic(jd)
    assert islamic == reference_date(jd)
    assert calconv.islamic_to_jday(*islamic) == jd


@settings(max_examples=2000, deadline=None)
@given(INT16, INT16, INT32, INT16)
def test_day_numbers_of_any_date_agree(day, month, year, julian):
    for ours, library in [
            (lambda: calconv.date_to_jday(day, month, year, julian),
             REFERENCE.calconv_date_to_jday(day, month, year, julian)),
            (lambda: calconv.islamic_to_jday(day, month, year),
             REFERENCE.calconv_islamic_to_jday(day, month, year))]:
        try:
            assert ours() == library
        except OverflowError as refused:  # the exact day number, which the library wraps
            exact = int(re.search(r"has the day number (-?\d+)", str(refused)).group(1))
            assert not calconv.jday_min <= exact <= calconv.jday_max
            # where the carry of the month into the year wraps it, or below
            # -2147483249, the library's count is not the exact one wrapped
            if -2147483249 + 2731 < year < 2**31 - 2731:
                assert (exact - library) % 2**32 == 0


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
