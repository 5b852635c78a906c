"""calconv's functions on anything but Python ints: NumPy's ufuncs, with
their broadcasting, keywords, subclasses and casting, against the scalar
calls element by element; and every refusal, with its message and the index
of the first element in C order that does not fit."""
import sys
import tracemalloc

import numpy as np
import pytest

import calconv

INTEGER_DTYPES = [np.int8, np.uint8, np.int16, np.uint16, np.int32, np.uint32, np.int64, np.uint64]
JD_MAX_DATE = (3, 6, 5874898)  # Gregorian: calconv.jday_max
JD_MIN_DATE = (15, 5, -5884323)  # Gregorian: calconv.jday_min
DATE_DTYPES = [np.int16, np.int16, np.int32]
RESULT_DTYPES = {  # each function's results' dtypes
    "date_to_jday": [np.int32], "jday_to_date": DATE_DTYPES, "islamic_to_jday": [np.int32],
    "jday_to_islamic": DATE_DTYPES, "weekday": [np.int16], "is_leap_year": [np.bool_],
    "islamic_is_leap_year": [np.bool_], "days_in_month": [np.int16],
    "islamic_days_in_month": [np.int16], "is_valid_date": [np.bool_],
    "is_valid_islamic_date": [np.bool_], "easter": [np.int32],
}


def _elementwise(function, *args):
    """function over broadcast arrays, one scalar call per element."""
    arrays = np.broadcast_arrays(*(np.asarray(a) for a in args))
    return [function(*(int(a[i]) for a in arrays)) for i in np.ndindex(arrays[0].shape)]


def _listed(result):
    """An array, or a tuple of three (a date), as a list of its elements."""
    if isinstance(result, tuple):
        return list(zip(*(np.ravel(r).tolist() for r in result)))
    return np.ravel(result).tolist()


def _random(rng, shape, low, high, dtype=np.int64):
    return rng.integers(low, high, size=shape, endpoint=True).astype(dtype)


@pytest.mark.parametrize("shape", [(0,), (1,), (7,), (3, 5), (2, 0, 3), (600,)])
@pytest.mark.parametrize("i16,i32", [(np.int64, np.int64), (np.int16, np.int32),
                                     (np.uint64, np.uint64)])
def test_arrays_equal_the_scalar_results(shape, i16, i32):
    rng = np.random.default_rng(1929)
    low = 0 if i16 is np.uint64 else None
    jd = _random(rng, shape, low if low is not None else -(2**31), 2**31 - 1, i32)
    day = _random(rng, shape, low if low is not None else -400, 400, i16)
    month = _random(rng, shape, low if low is not None else -30, 30, i16)
    year = _random(rng, shape, low if low is not None else -5_000_000, 5_000_000, i32)  # in 32 bits
    julian = _random(rng, shape, 0, 1, i16)
    day31, month13 = _random(rng, shape, 0, 32, i16), _random(rng, shape, 0, 13, i16)
    for function, args in [(calconv.jday_to_date, (jd, julian)), (calconv.jday_to_date, (jd,)),
                           (calconv.jday_to_date, (jd, 1)), (calconv.jday_to_islamic, (jd,)),
                           (calconv.date_to_jday, (day, month, year, julian)),
                           (calconv.date_to_jday, (day, month, year, 1)),
                           (calconv.islamic_to_jday, (day, month, year)),
                           (calconv.weekday, (jd,)), (calconv.is_leap_year, (year, julian)),
                           (calconv.is_leap_year, (year,)), (calconv.islamic_is_leap_year, (year,)),
                           (calconv.days_in_month, (month13, year, julian)),
                           (calconv.days_in_month, (month13, year)),
                           (calconv.islamic_days_in_month, (month13, year)),
                           (calconv.is_valid_date, (day31, month13, year, julian)),
                           (calconv.is_valid_date, (day31, month13, year)),
                           (calconv.is_valid_islamic_date, (day31, month13, year)),
                           (calconv.easter, (year, julian)), (calconv.easter, (year, 1))]:
        got = function(*args)
        dtypes = RESULT_DTYPES[function.__name__]
        assert [g.shape for g in (got if len(dtypes) > 1 else (got,))] == [shape] * len(dtypes)
        assert [g.dtype for g in (got if len(dtypes) > 1 else (got,))] == dtypes
        assert _listed(got) == _elementwise(function, *args), (function, args)


KINDS = [  # the day of date_to_jday(day, 11, 1929), what comes back, and its dtype
    ("int", 28, int, None),
    ("NumPy scalar", np.int16(28), np.int32, None),
    ("list", [28, 29], np.ndarray, np.int32),
    *[(np.dtype(t).name, np.array([28, 29], dtype=t), np.ndarray, np.int32)
      for t in INTEGER_DTYPES],
    ("bool", np.array([True, False]), np.ndarray, np.int32),
    ("object array", np.array([28, 29], dtype=object), np.ndarray, object),
]


@pytest.mark.parametrize("what,day,kind,dtype", KINDS, ids=[k[0] for k in KINDS])
def test_each_kind_of_input(what, day, kind, dtype):
    got = calconv.date_to_jday(day, 11, 1929)
    assert type(got) is kind and (dtype is None or got.dtype == dtype)
    assert _listed(got) == _elementwise(calconv.date_to_jday, day, 11, 1929)
    date = calconv.jday_to_date(got)
    assert all(type(d) is (kind if kind is not np.int32 else t)
               for d, t in zip(date, (np.int16, np.int16, np.int32)))
    assert _listed(date) == _elementwise(calconv.jday_to_date, got)


def test_object_arrays_hold_python_ints():
    got = calconv.jday_to_date(np.array([2425944, 2**31 - 1], dtype=object), 1)
    assert [g.dtype for g in got] == [object] * 3
    assert [type(v) for g in got for v in g] == [int] * 6
    assert _listed(got) == [(15, 11, 1929), (17, 10, 5874777)]


def test_broadcasting_copies_no_input():
    day = np.arange(3162, dtype=np.int64).reshape(3162, 1) % 400 - 200
    month = np.arange(3162, dtype=np.int64).reshape(1, 3162) % 24 - 6
    jd = np.arange(3162, dtype=np.int64).reshape(3162, 1) + 2451545
    julian = (np.arange(3162, dtype=np.int64) % 2).reshape(1, 3162)
    for call, result_bytes in [(lambda: calconv.date_to_jday(day, month, 2000), 4),
                               (lambda: calconv.jday_to_date(jd, julian), 2 + 2 + 4)]:
        tracemalloc.start()
        got = call()
        peak = tracemalloc.get_traced_memory()[1]
        tracemalloc.stop()
        outputs = result_bytes * 3162 * 3162
        assert outputs <= peak < outputs * 1.05, (peak, outputs)
        del got
    assert calconv.date_to_jday(day, month, 2000)[1234, 567] == \
        calconv.date_to_jday(int(day[1234, 0]), int(month[0, 567]), 2000)


def test_strided_and_transposed_views():
    rng = np.random.default_rng(2000)
    base = _random(rng, (6, 8), 2_400_000, 2_500_000)
    for jd in [base[:, ::3], base.T, base[::2, 1::2], base.astype(">i8")[::2],
               np.broadcast_to(base[0], (3, 8))]:
        assert not jd.flags.c_contiguous or jd.dtype.byteorder == ">"
        got = calconv.jday_to_date(jd, 1)
        assert got[0].shape == jd.shape
        assert _listed(got) == _elementwise(calconv.jday_to_date, jd, 1)
        assert _listed(calconv.date_to_jday(*got, 1)) == np.ravel(jd).tolist()
        # the same dates as views of a wider array of each of their fields
        fields = np.stack([g.astype(np.int64) for g in got], axis=-1)
        assert _listed(calconv.date_to_jday(*np.moveaxis(fields, -1, 0), 1)) == \
            np.ravel(jd).tolist()
    # Memory order meets element (1, 2) of the array before (2, 0); in the
    # transposed view's C order, (0, 2) comes first.
    outside = np.zeros((3, 4), dtype=np.int64)
    outside[1, 2], outside[2, 0] = 2**31, -(2**31) - 1
    with pytest.raises(OverflowError, match=r"; element \(0, 2\) of the array is -2147483649$"):
        calconv.jday_to_islamic(outside.T)
    with pytest.raises(OverflowError, match=r"; element 1 of the array is 2147483648$"):
        calconv.jday_to_islamic(outside[1, ::-1][:3])


def test_out_and_where():
    days = np.array([1, 2, 3, 40000], dtype=np.int64)
    for out in [np.zeros(4, np.int32), np.zeros(4, np.int64)]:
        got = calconv.date_to_jday(days, 1, 2000, out=out, where=days < 4)
        assert got is out and out.tolist() == [2451545, 2451546, 2451547, 0]
    out = tuple(np.full(3, -1, t) for t in (np.int16, np.int16, np.int64))
    got = calconv.jday_to_date([2451545, 2**40, 0], out=out, where=[True, False, True])
    assert all(g is o for g, o in zip(got, out))
    assert _listed(got) == [(1, 1, 2000), (-1, -1, -1), (24, 11, -4713)]
    # casting="safe" unless given: no narrowing into a smaller out=
    with pytest.raises(TypeError, match="casting rule 'safe'"):
        calconv.date_to_jday(days[:3], 1, 2000, out=np.zeros(3, np.int16))
    # ints with a ufunc keyword go to the ufunc
    assert calconv.islamic_to_jday(1, 1, 1, out=np.zeros((), np.int64)) == 1948440
    leap = np.array([False, True, False])
    got = calconv.is_leap_year([2000, 1900, 2100], 1, out=leap, where=[True, False, True])
    assert got is leap and leap.tolist() == [True, True, True]
    assert calconv.easter(2000, where=False, out=np.zeros((), np.int64)) == 0


def test_subclasses_are_kept():
    class Tagged(np.ndarray):
        pass

    jd = np.ma.array([2451545, 0, 0], mask=[False, True, False])
    got = calconv.jday_to_date(jd)
    assert all(isinstance(g, np.ma.MaskedArray) for g in got)
    assert [g.mask.tolist() for g in got] == [[False, True, False]] * 3
    assert got[2].compressed().tolist() == [2000, -4713]
    day = np.ma.array([28, 29], mask=[True, False])
    got = calconv.date_to_jday(day, 11, 1929)
    assert isinstance(got, np.ma.MaskedArray) and got.mask.tolist() == [True, False]
    got = calconv.is_valid_date(day, 2, [1900, 2000])
    assert isinstance(got, np.ma.MaskedArray) and got.mask.tolist() == [True, False]
    assert got.tolist() == [None, True] and got.dtype == np.bool_

    class Deferring:  # another array library: the ufunc hands it the call as given
        def __array_ufunc__(self, ufunc, method, *inputs, **keywords):
            return ufunc, method, inputs[1:], keywords

    out = np.zeros(1, np.int32)
    for call, handed in [
            (lambda d: calconv.jday_to_date(d, where=False),
             (calconv.ufunc.jday_to_gregorian, "__call__", (), {"where": False})),
            (lambda d: calconv.jday_to_date(d, 1),
             (calconv.ufunc.jday_to_date, "__call__", (1,), {})),
            (lambda d: calconv.date_to_jday(d, 11, 1929),
             (calconv.ufunc.gregorian_to_jday, "__call__", (11, 1929), {})),
            (lambda d: calconv.islamic_to_jday(d, 6, 1348, out=out),  # out= is cast safely
             (calconv.ufunc.islamic_to_jday, "__call__", (6, 1348),
              {"out": (out,), "casting": "safe"})),
            (lambda d: calconv.is_valid_date(d, 2, 1900),
             (calconv.ufunc.is_valid_gregorian_date, "__call__", (2, 1900), {})),
            (lambda d: calconv.days_in_month(d, 1900, julian=0),
             (calconv.ufunc.days_in_month, "__call__", (1900, 0), {})),
            (lambda d: calconv.is_leap_year(d), (calconv.ufunc.is_gregorian_leap_year, "__call__",
                                                 (), {})),
            (lambda d: calconv.easter(d), (calconv.ufunc.gregorian_easter, "__call__", (), {})),
            (lambda d: calconv.weekday(d), (calconv.ufunc.weekday, "__call__", (), {}))]:
        assert call(Deferring()) == handed
    tagged = np.array([2451545, 0]).view(Tagged)
    assert type(calconv.jday_to_islamic(tagged)[0]) is Tagged
    assert type(calconv.date_to_jday(tagged % 28, 1, 2000)) is Tagged


OVERFLOWS = [  # function, arguments, the message's end
    (calconv.date_to_jday, (2**15, 1, 2000), r"day must be from -32768 to 32767 \(a 16-bit "
                                             r"integer\), not 32768"),
    (calconv.date_to_jday, (1, -(2**15) - 1, 2000), r"month must be .*, not -32769"),
    (calconv.date_to_jday, (1, 1, 2**31), r"year must be from -2147483648 to 2147483647 "
                                          r"\(a 32-bit integer\), not 2147483648"),
    (calconv.date_to_jday, (1, 1, 2000, 2**15), r"julian must be .*, not 32768"),
    (calconv.jday_to_date, (-(2**31) - 1,), r"jd must be .*, not -2147483649"),
    (calconv.jday_to_date, (0, np.int64(-(2**15) - 1)), r"julian must be .*, not -32769"),
    (calconv.jday_to_islamic, (2**100,), rf"jd must be .*, not {2**100}"),
    (calconv.jday_to_islamic, (np.uint64(2**64 - 1),), rf"jd must be .*, not {2**64 - 1}"),
    # an element: its index in its own array, in C order
    (calconv.jday_to_date, ([0, 1, 2**31, 2**32],), r"jd must be .*; element 2 of the array is "
                                                    r"2147483648"),
    (calconv.islamic_to_jday, (np.r_[np.zeros(300, np.int64), 2**15], 1, 1),
     r"day must be .*; element 300 of the array is 32768"),
    (calconv.date_to_jday, (1, 1, np.array([5, 2**64 - 1], dtype=np.uint64)),
     rf"year must be .*; element 1 of the array is {2**64 - 1}"),
    (calconv.jday_to_islamic, ([[0, 2**70]],), rf"; element \(0, 1\) of the array is {2**70}"),
    (calconv.date_to_jday, (np.array([1, 2], dtype=object), 1, [[2000], [2**31]]),
     r"year must be .*; element \(1, 0\) of the array is 2147483648"),
    # an int beside arrays is blamed as the int
    (calconv.date_to_jday, (np.int64(-(2**15) - 1), [1, 2], 2000), r"day must be .*, not -32769"),
    (calconv.jday_to_date, ([0, 1], 2**15), r"julian must be .*, not 32768"),
    # where= leaves out what it does not select
    (calconv.jday_to_islamic, (np.array([[2**31, 0], [0, 2**31]]),),
     r"; element \(1, 1\) of the array is 2147483648", {"where": [[False], [True]]}),
    (calconv.date_to_jday, ([[1, 2]], [[3], [4]], 2**31 - 1),
     r"the date 2 4 2147483647 .*; element \(1, 1\) of the arrays$",
     {"where": [[False, False], [False, True]]}),
    # dates beyond the 32-bit day numbers: the last day that fits, and the next
    (calconv.date_to_jday, (JD_MAX_DATE[0] + 1, *JD_MAX_DATE[1:]),
     r"the date 4 6 5874898 \(day, month, year\) of the Gregorian calendar has the day number "
     r"2147483648, outside the 32-bit day numbers from -2147483648 to 2147483647"),
    (calconv.date_to_jday, (JD_MIN_DATE[0] - 1, *JD_MIN_DATE[1:]), r"day number -2147483649,"),
    (calconv.date_to_jday, (18, 10, 5874777, 1), r"of the Julian calendar has the day number "
                                                 r"2147483648,"),
    (calconv.islamic_to_jday, (19, 9, 6054563), r"of the Islamic calendar .* 2147483648,"),
    (calconv.date_to_jday, (1, 1, [[2000, -(2**31)]], np.array([0, 1], np.uint8)),
     r"the date 1 1 -2147483648 .* Julian .* 2147483647; element \(0, 1\) of the arrays$"),
    (calconv.date_to_jday, (np.int16([1, 2]), np.int16(1), np.int32([2000, 2**31 - 1])),
     r"the date 2 1 2147483647 .*; element 1 of the arrays$"),  # the C types' loop
    (calconv.islamic_to_jday, (1, np.array([1, 2, 3]), np.int32(2**31 - 1)),
     r"the date 1 1 2147483647 .*; element 0 of the arrays$"),
    (calconv.date_to_jday, (np.int32(1), 1, np.int32(2**31 - 1)), r"day numbers from "
                                                                  r"-2147483648 to 2147483647$"),
    # past the loops' first block of dates, which are checked a block at a time
    (calconv.date_to_jday, (1, 1, np.r_[np.full(300, 2000), 2**31]),
     r"year must be .*; element 300 of the array is 2147483648"),
    (calconv.date_to_jday, (np.r_[np.ones(300, np.int64), 4], 6, 5874898),
     r"the date 4 6 5874898 .*; element 300 of the arrays$"),
    # the calendars' rules take the same types, and refuse as the conversions
    (calconv.is_valid_date, (40000, 1, 2000), r"day must be from -32768 to 32767 \(a 16-bit "
                                              r"integer\), not 40000"),
    (calconv.is_valid_islamic_date, (1, [1, 2**15], 1), r"month must be .*; element 1 of the "
                                                        r"array is 32768"),
    (calconv.weekday, (np.array([0, 2**31]),), r"jd must be .*; element 1 of the array is "
                                               r"2147483648"),
    (calconv.days_in_month, (2, 2000, [[0], [2**15]]), r"julian must be .*; element \(1, 0\) "
                                                       r"of the array is 32768"),
    (calconv.islamic_days_in_month, (1, np.uint64(2**63)), r"year must be .*, not "
                                                           r"9223372036854775808"),
    (calconv.is_leap_year, (-(2**31) - 1,), r"year must be .*, not -2147483649"),
    (calconv.islamic_is_leap_year, (np.array([2**31], object),), r"year must be .*; element 0"),
    # Easter beyond the 32-bit day numbers
    (calconv.easter, (5874899,), r"Easter Sunday of the year 5874899 by the Gregorian computus "
                                 r"has the day number 2147483\d{3}, outside the 32-bit day "
                                 r"numbers from -2147483648 to 2147483647$"),
    (calconv.easter, ([2000, -5884203], 1), r"the year -5884203 by the Julian computus has the "
                                            r"day number -2147483\d{3}, .*; element 1 of the "
                                            r"arrays$"),
    (calconv.easter, (np.r_[np.full(300, 2000), 2**31 - 1],), r"the year 2147483647 .*; "
                                                              r"element 300 of the arrays$"),
    (calconv.easter, ([5874899, 5874900],), r"the year 5874900 .*; element 1 of the arrays$",
     {"where": [False, True]}),
]


@pytest.mark.parametrize("function,args,message,keywords",
                         [(*row, {})[:4] for row in OVERFLOWS])
def test_overflow_errors_name_what_does_not_fit(function, args, message, keywords):
    with pytest.raises(OverflowError, match=rf"^{function.__name__}\(\): .*{message}"):
        function(*args, **keywords)


def test_the_32_bit_ends_fit():
    ends = [JD_MIN_DATE, JD_MAX_DATE]
    assert [calconv.date_to_jday(*d) for d in ends] == [calconv.jday_min, calconv.jday_max]
    assert calconv.date_to_jday(*np.array([JD_MAX_DATE], np.uint64).T) == calconv.jday_max
    assert calconv.islamic_to_jday([15, 18], [7, 9], [-6065559, 6054563]).tolist() == \
        [calconv.jday_min, calconv.jday_max]


TYPE_ERRORS = [  # function, arguments, the message's end
    (calconv.date_to_jday, (1.0, 1, 2000), "day must be an integer or an array of integers, "
                                           "not float"),
    (calconv.date_to_jday, (1, "1", 2000), "month must be .*, not str"),
    (calconv.jday_to_islamic, (np.float32(1.5),), "jd must be .*, not float32"),
    (calconv.jday_to_islamic, (np.array([1.0, 2.0]),), "jd must be .*, not an array of float64"),
    (calconv.jday_to_date, (0, [0.0]), "julian must be .*, not an array of float64"),
    (calconv.islamic_to_jday, (1, 1, [2000, None]), "year must be an integer, not NoneType"),
    (calconv.jday_to_date, (np.array([2451545, 1.5], dtype=object),), "jd must be an integer, "
                                                                      "not float"),
    (calconv.jday_to_date, (1, None), "julian must be an integer, not NoneType"),
    (calconv.weekday, (1.5,), "jd must be an integer or an array of integers, not float"),
    (calconv.easter, (2000, [1.0]), "julian must be .*, not an array of float64"),
    (calconv.is_valid_date, (1, 1, "2000"), "year must be .*, not str"),
    # NumPy has no integer type that holds both int64 and uint64
    (calconv.jday_to_date, ([0], np.array([1], np.uint64)), "jd, an array of int64, julian, an "
                                                            "array of uint64, have no common .*"),
    # ... where Python ints beside them are of neither type
    (calconv.date_to_jday, (np.array([1], np.uint64), 5, np.array([2000])),
     "day, an array of uint64, year, an array of int64, have no common .*"),
]


@pytest.mark.parametrize("function,args,message", TYPE_ERRORS)
def test_type_errors_name_the_argument_and_its_type(function, args, message):
    with pytest.raises(TypeError, match=rf"^{function.__name__}\(\): {message}$"):
        function(*args)


def test_wrong_calls_are_type_errors():
    for call in [lambda: calconv.date_to_jday(1, 1), lambda: calconv.jday_to_islamic(1, 2),
                 lambda: calconv.jday_to_date(1, calendar=1),
                 lambda: calconv.jday_to_date(1, jd=1), lambda: calconv.days_in_month(2),
                 lambda: calconv.is_valid_islamic_date(1, 1, 1, 0),
                 lambda: calconv.weekday()]:
        with pytest.raises(TypeError):
            call()


LOOP_DTYPES = [np.int8, np.uint8, np.int16, np.uint16, np.int32, np.uint32, np.int64, np.uint64,
               np.bool_, object]
# Each function's arguments (their C types' bits) and a date or day number
# that every dtype holds.
ARGUMENTS = {
    "date_to_jday": ((16, 16, 32, 16), (28, 11, 100, 1)),
    "jday_to_date": ((32, 16), (100, 1)),
    "islamic_to_jday": ((16, 16, 32), (25, 6, 100)),
    "jday_to_islamic": ((32,), (100,)),
    "weekday": ((32,), (100,)),
    "is_leap_year": ((32, 16), (100, 1)),
    "islamic_is_leap_year": ((32,), (100,)),
    "days_in_month": ((16, 32, 16), (2, 100, 1)),
    "islamic_days_in_month": ((16, 32), (12, 100)),
    "is_valid_date": ((16, 16, 32, 16), (29, 2, 100, 1)),
    "is_valid_islamic_date": ((16, 16, 32), (30, 12, 100)),
    "easter": ((32, 16), (100, 1)),
}


def _ends(dtype, bits):
    """dtype's own ends, and the ends of a `bits`-bit argument and the values
    just beyond them, where dtype holds them."""
    if dtype is np.bool_:
        return [False, True]
    low, high = (-2**70, 2**70) if dtype is object else (np.iinfo(dtype).min, np.iinfo(dtype).max)
    ends = [low, high, -2**(bits - 1) - 1, -2**(bits - 1), 2**(bits - 1) - 1, 2**(bits - 1), 0]
    return sorted({int(v) for v in ends if low <= v <= high})


def _strided(values, dtype, poison):
    """values as every other element of an array whose elements between
    them are `poison`, so that a loop that reads it as contiguous reads
    poison."""
    base = np.full(2 * len(values), poison, dtype=dtype)
    view = base[::2]
    view[:] = values
    return view


def _scalar(function, args):
    try:
        return function(*args)
    except OverflowError:
        return OverflowError


@pytest.mark.parametrize("dtype", LOOP_DTYPES, ids=[np.dtype(t).name for t in LOOP_DTYPES])
@pytest.mark.parametrize("name", list(ARGUMENTS))
def test_every_integer_type_at_its_ends_in_strided_operands(name, dtype):
    function = getattr(calconv, name)
    bits, fits = ARGUMENTS[name]
    dates = len(RESULT_DTYPES[name]) > 1
    for k, b in enumerate(bits):
        for v in _ends(dtype, b):
            scalars = [[f if dtype is object else int(np.array(f).astype(dtype)) for f in fits]
                       for _ in range(3)]
            scalars[1][k] = v
            args = [_strided([int(s[a]) for s in scalars], dtype, 0 if a == k else 1)
                    for a in range(len(bits))]
            expected = [_scalar(function, [int(x) for x in s]) for s in scalars]
            out = tuple(_strided([0, 0, 0], object if dtype is object else t, 7)
                        for t in RESULT_DTYPES[name])
            what = (name, np.dtype(dtype).name, k, v)
            if OverflowError in expected:
                with pytest.raises(OverflowError, match="element 1 "):
                    function(*args, out=out if dates else out[0])
                continue
            got = function(*args, out=out if dates else out[0])
            listed = [tuple(int(o[i]) for o in out) if dates else int(out[0][i]) for i in range(3)]
            assert listed == expected, what
            # between them, untouched
            assert all((o.base[1::2] == o.base.dtype.type(7)).all() for o in out), what
            if dtype is object:  # Python's ints, or bools, as the scalar calls give
                assert [type(o[0]) for o in out] == \
                    [type(e) for e in (expected[0] if dates else expected[:1])], what
            returned = function(*args)
            assert _listed(returned if dates else returned) == \
                [tuple(e) if dates else e for e in expected], what
            del got


def test_object_out_releases_what_it_held():
    held = object()
    out = np.array([held] * 1000, dtype=object)
    before = sys.getrefcount(held)
    calconv.date_to_jday(np.arange(1000, dtype=object) % 28, 11, 1929, out=out)
    assert sys.getrefcount(held) == before - 1000
    assert out.tolist() == [calconv.date_to_jday(d % 28, 11, 1929) for d in range(1000)]
    dates = tuple(np.array([held] * 1000, dtype=object) for _ in range(3))
    before = sys.getrefcount(held)
    calconv.jday_to_date(np.arange(1000, dtype=object), 1, out=dates)
    assert sys.getrefcount(held) == before - 3000


UINT64_FORMS = [np.uint64, lambda v: np.array(v, np.uint64), lambda v: np.array([v], np.uint64)]


@pytest.mark.parametrize("make", UINT64_FORMS, ids=["scalar", "0-d array", "array"])
def test_uint64_beside_python_ints(make):
    """Each argument in turn a uint64, beside Python ints (negative ones too),
    gives what int64 gives; too large beside a negative int, it is refused."""
    for function, args in [(calconv.jday_to_date, (2451545,)), (calconv.jday_to_date, (5, 1)),
                           (calconv.date_to_jday, (1, -1, 2000)),
                           (calconv.date_to_jday, (1, 1, 2000, 1)),
                           (calconv.islamic_to_jday, (1, 1, 1)), (calconv.jday_to_islamic, (0,)),
                           (calconv.days_in_month, (2, 2000, 1)), (calconv.easter, (2000,)),
                           (calconv.is_valid_islamic_date, (30, 12, -1))]:
        for k, v in enumerate(args):
            if v < 0:
                continue
            given = [make(a) if i == k else a for i, a in enumerate(args)]
            as_int64 = [np.int64(a) if i == k else a for i, a in enumerate(args)]
            assert _listed(function(*given)) == _listed(function(*as_int64)), (function, given)
    with pytest.raises(OverflowError, match=r"day must be .*9223372036854775808"):
        calconv.date_to_jday(make(2**63), -1, 2000)
    with pytest.raises(OverflowError, match=r"month must be .*not 1180591620717411303424"):
        calconv.date_to_jday(make(1), 2**70, 2000)
