"""calconv's NumPy ufuncs, by name, as libraries that call ufuncs
themselves take them (dask's apply_gufunc, xarray's apply_ufunc) and as
pickle finds them: each of calconv's functions by its name, with every
argument (julian too), and those that take julian without it, for the
Gregorian calendar: gregorian_to_jday, jday_to_gregorian,
is_gregorian_leap_year, gregorian_days_in_month, is_valid_gregorian_date
and gregorian_easter. calconv's functions call them for anything but
Python ints."""
from ._calconv import _ufuncs

globals().update(_ufuncs)
__all__ = sorted(_ufuncs)
del _ufuncs
