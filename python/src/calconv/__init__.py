"""Exact conversions between Julian Day Numbers and dates of the proleptic
Gregorian, proleptic Julian and arithmetic Islamic calendars, for every
32-bit day number, and the calendars' rules: the weekday of a day number,
leap years, the lengths of months, whether a date exists, and Easter
Sunday by either computus. calconv's C library, for Python.

    >>> import calconv
    >>> calconv.date_to_jday(28, 11, 1929)       # Gregorian; julian=1: Julian
    2425944
    >>> calconv.jday_to_islamic(2425944)         # (day, month, year)
    (25, 6, 1348)
    >>> calconv.islamic_month_names[6 - 1]
    'Jumada II'
    >>> calconv.weekday(2425944), calconv.is_valid_date(29, 2, 1900)
    (4, False)

Years are astronomical (year 0 is 1 BC), months count from 1, and dates are
(day, month, year) tuples. The arguments have the library's C types: day,
month and the calendar selector julian are 16-bit integers, years and day
numbers 32-bit ones. Nothing wraps here, unlike the C library: a value
outside its type raises OverflowError, and so does a date whose day number
lies outside the 32-bit day numbers (jday_min to jday_max); a value that is
not an integer raises TypeError. Within that nothing is validated, as in
the library: days past a month's end run on into the next months and months
outside 1 to 12 carry into the year.

The weekday, month lengths, leap years and valid dates are the library's
for every value of the types (is_valid_date is false for a date that does
not exist, or whose day number lies beyond 32 bits); easter raises
OverflowError for a year whose Easter Sunday lies beyond them.

Python ints give Python ints (and bools). Anything else goes to a NumPy
ufunc of calconv.ufunc (the same name, or the Gregorian one, such as
gregorian_to_jday and jday_to_gregorian, where julian is left out), with
NumPy's broadcasting (no copy of a
broadcast or strided input), its ufunc keywords (out=, where=, casting=,
...; with out=, casting is "safe" unless given, so that no result is
narrowed into a smaller out=), masked arrays and other subclasses, and
__array_ufunc__, so that pandas, xarray and dask get the call: NumPy
integers of any type (uint64 too, beside Python ints) give int32 day
numbers, or int16 days, int16 months and int32 years (int16 weekdays and
month lengths, bools, int32 Easter day numbers); a NumPy scalar gives
a NumPy scalar; object arrays of Python ints give object arrays. dask's
arrays and dataframes, and xarray's objects on them, whose protocol takes
no ufunc of three results, get jday_to_date and jday_to_islamic in the
form that they take (apply_gufunc, map_partitions, apply_ufunc), lazily.
An int64 array beside a uint64 one raises TypeError, as NumPy has no
integer type that holds both. The arrays are converted in C++ with the GIL
released. An error names the argument, its range and the value, and for
arrays the index of the first such element in C order.
"""
from . import ufunc  # noqa: F401  (imported, so that pickle finds the ufuncs by name)
from ._calconv import (__version__, date_to_jday, days_in_month, easter,  # noqa: F401
                       gregorian_year_max, gregorian_year_min, is_leap_year, is_valid_date,
                       is_valid_islamic_date, islamic_days_in_month, islamic_is_leap_year,
                       islamic_month_names, islamic_to_jday, islamic_year_max,
                       islamic_year_min, jday_max, jday_min, jday_to_date, jday_to_islamic,
                       julian_year_max, julian_year_min, month_abbrevs, weekday)

__all__ = ["date_to_jday", "jday_to_date", "islamic_to_jday", "jday_to_islamic", "weekday",
           "is_leap_year", "islamic_is_leap_year", "days_in_month", "islamic_days_in_month",
           "is_valid_date", "is_valid_islamic_date", "easter",
           "month_abbrevs", "islamic_month_names", "jday_min", "jday_max",
           "gregorian_year_min", "gregorian_year_max", "julian_year_min", "julian_year_max",
           "islamic_year_min", "islamic_year_max"]
