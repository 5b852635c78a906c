"""calconv for Python: known days and both 32-bit ends, arrays against
scalars, and each refusal. test_calendars.py checks the calendars against
other code."""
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
        assert calconv.date_to_jday(1, 1, first - 1, calendar) < calconv.jday_min or \
            calconv.jday_to_date(calconv.jday_min, calendar)[2] == first - 1
        assert calconv.jday_to_date(calconv.jday_max, calendar)[2] == last + 1


def _random(rng, shape, low, high, dtype=np.int64):
    return rng.integers(low, high, size=shape, endpoint=True).astype(dtype)


def _elementwise(function, *args):
    """function over broadcast arrays, one scalar call per element."""
    arrays = np.broadcast_arrays(*(np.asarray(a) for a in args))
    return [function(*(int(a[i]) for a in arrays)) for i in np.ndindex(arrays[0].shape)]


@pytest.mark.parametrize("shape", [(0,), (1,), (7,), (3, 5), (2, 0, 3), (600,)])
@pytest.mark.parametrize("i16,i32", [(np.int64, np.int64), (np.int16, np.int32)])  # C's: in place
def test_arrays_equal_the_scalar_results(shape, i16, i32):
    rng = np.random.default_rng(1929)
    jd = _random(rng, shape, -(2**31), 2**31 - 1, i32)
    day, month = _random(rng, shape, -400, 400, i16), _random(rng, shape, -30, 30, i16)
    year = _random(rng, shape, -(2**31), 2**31 - 1, i32)
    julian = _random(rng, shape, 0, 1, i16)
    got = calconv.jday_to_date(jd, julian)
    assert [g.shape for g in got] == [shape] * 3
    assert [g.dtype for g in got] == [np.int16, np.int16, np.int32]
    assert list(zip(*(g.ravel().tolist() for g in got))) == \
        _elementwise(calconv.jday_to_date, jd, julian)
    got = calconv.jday_to_islamic(jd)
    assert list(zip(*(g.ravel().tolist() for g in got))) == \
        _elementwise(calconv.jday_to_islamic, jd)
    got = calconv.date_to_jday(day, month, year, julian)
    assert got.dtype == np.int32 and got.shape == shape
    assert got.ravel().tolist() == _elementwise(calconv.date_to_jday, day, month, year, julian)
    got = calconv.islamic_to_jday(day, month, year)
    assert got.ravel().tolist() == _elementwise(calconv.islamic_to_jday, day, month, year)


def test_non_contiguous_arrays_other_types_and_broadcasting():
    rng = np.random.default_rng(2000)
    base = _random(rng, (6, 8), 2_400_000, 2_500_000)
    for jd in [base[:, ::3], base.T, base[::2, 1::2], base.astype(">i8")[::2]]:
        assert not jd.flags.c_contiguous or jd.dtype.byteorder == ">"
        got = calconv.jday_to_date(jd, 1)
        assert got[0].shape == jd.shape
        assert list(zip(*(g.ravel().tolist() for g in got))) == \
            _elementwise(calconv.jday_to_date, jd, 1)
    days = np.arange(1, 29, dtype=np.int8)
    for month in [np.uint16(2), np.array([[1], [2], [3]], dtype=np.uint8), True]:
        got = calconv.date_to_jday(days, month, 2000)
        assert got.ravel().tolist() == _elementwise(calconv.date_to_jday, days, month, 2000)
    zero_d = calconv.date_to_jday(np.int32(28), 11, 1929)
    assert zero_d == 2425944 and isinstance(zero_d, np.int32)
    assert calconv.jday_to_islamic([2425944, 0])[2].tolist() == [1348, -5498]


REFUSALS = [  # function, arguments, error, the argument named
    (calconv.date_to_jday, (2**15, 1, 2000), OverflowError, "day"),
    (calconv.date_to_jday, (1, -(2**15) - 1, 2000), OverflowError, "month"),
    (calconv.date_to_jday, (1, 1, 2**31), OverflowError, "year"),
    (calconv.date_to_jday, (1, 1, 2000, 2**15), OverflowError, "julian"),
    (calconv.jday_to_date, (2**31,), OverflowError, "jd"),
    (calconv.jday_to_date, (-(2**31) - 1,), OverflowError, "jd"),
    (calconv.jday_to_islamic, (2**100,), OverflowError, "jd"),
    (calconv.islamic_to_jday, (1, 1, -(2**31) - 1), OverflowError, "year"),
    (calconv.jday_to_date, (np.array([0, 2**31]),), OverflowError, "jd"),
    (calconv.date_to_jday, ([1, 2], [1, 70000], 2000), OverflowError, "month"),
    (calconv.date_to_jday, (1, 1, np.array([2**63], dtype=np.uint64)), OverflowError, "year"),
    (calconv.jday_to_islamic, ([2**70],), OverflowError, "jd"),
    (calconv.date_to_jday, (1.0, 1, 2000), TypeError, "day"),
    (calconv.date_to_jday, (1, "1", 2000), TypeError, "month"),
    (calconv.jday_to_date, (2451545.5,), TypeError, "jd"),
    (calconv.jday_to_islamic, (np.array([1.0, 2.0]),), TypeError, "jd"),
    (calconv.islamic_to_jday, (1, 1, [2000, None]), TypeError, "year"),
    (calconv.jday_to_date, (0, 0.0), TypeError, "julian"),
]


@pytest.mark.parametrize("function,args,error,name", REFUSALS)
def test_refusals_name_the_argument(function, args, error, name):
    what = rf"\b{name}\b"
    if error is OverflowError:  # and the range of its C type
        bits = 32 if name in ("year", "jd") else 16
        what = rf"\b{name} must be from {-2**(bits - 1)} to {2**(bits - 1) - 1} \(a {bits}-bit"
    with pytest.raises(error, match=what):
        function(*args)


ARRAY_REFUSALS = [  # function, arguments, the first element outside its type and its value
    (calconv.jday_to_date, ([0, 1, 2**31, 2**32],), 2, 2**31),
    (calconv.islamic_to_jday, (np.r_[np.zeros(300, np.int64), 2**15], 1, 1), 300, 2**15),
    (calconv.date_to_jday, (1, 1, np.array([5, 2**63], dtype=np.uint64)), 1, 2**63 - 1),
    (calconv.date_to_jday, (np.int64(-(2**15) - 1), [1, 2], 2000), 0, -(2**15) - 1),
]


@pytest.mark.parametrize("function,args,at,value", ARRAY_REFUSALS)
def test_array_refusals_name_the_element(function, args, at, value):
    with pytest.raises(OverflowError, match=rf"; element {at} of the array is {value}$"):
        function(*args)


def test_type_errors_say_what_the_value_is():
    for value, what in [(1.5, "float"), (np.float32(1.5), "float32"),
                        (np.array([1.5]), "an array of float64")]:
        with pytest.raises(TypeError, match=rf"\bjd must be an integer or an array of integers, "
                                            rf"not {what}$"):
            calconv.jday_to_islamic(value)


def test_wrong_calls_are_type_errors():
    for call in [lambda: calconv.date_to_jday(1, 1), lambda: calconv.jday_to_islamic(1, 2),
                 lambda: calconv.jday_to_date(1, calendar=1)]:
        with pytest.raises(TypeError):
            call()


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
