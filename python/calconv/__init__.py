"""Exact conversions between Julian Day Numbers and dates of the proleptic
Gregorian, proleptic Julian and arithmetic Islamic calendars, for every
32-bit day number: calconv's C library, for Python.

    >>> import calconv
    >>> calconv.date_to_jday(28, 11, 1929)       # Gregorian; julian=1: Julian
    2425944
    >>> calconv.jday_to_islamic(2425944)         # (day, month, year)
    (25, 6, 1348)
    >>> calconv.islamic_month_names[6 - 1]
    'Jumada II'

Years are astronomical (year 0 is 1 BC), months count from 1, and dates are
(day, month, year) tuples. The arguments have the library's C types: day,
month and the calendar selector julian are 16-bit integers, years and day
numbers 32-bit ones. Python ints do not wrap, so a value outside its type
raises OverflowError rather than wrapping; a value that is not an integer
raises TypeError. Within the types nothing is validated, as in the library:
days past a month's end run on into the next months and months outside 1
to 12 carry into the year.

Each function also takes NumPy arrays of integers (or sequences of them),
broadcast against each other and against ints as NumPy's functions are,
and returns arrays: int32 day numbers, or a tuple of int16 days, int16
months and int32 years. The arrays are converted in C with the GIL
released. NumPy is needed for arrays only.
"""
from ._calconv import (__version__, date_to_jday, gregorian_year_max,  # noqa: F401
                       gregorian_year_min, islamic_month_names, islamic_to_jday,
                       islamic_year_max, islamic_year_min, jday_max, jday_min, jday_to_date,
                       jday_to_islamic, julian_year_max, julian_year_min, month_abbrevs)

__all__ = ["date_to_jday", "jday_to_date", "islamic_to_jday", "jday_to_islamic",
           "month_abbrevs", "islamic_month_names", "jday_min", "jday_max",
           "gregorian_year_min", "gregorian_year_max", "julian_year_min", "julian_year_max",
           "islamic_year_min", "islamic_year_max"]
