"""calconv's NumPy ufuncs, by name, as libraries that call ufuncs
themselves take them (dask's apply_gufunc, xarray's apply_ufunc) and as
pickle finds them: date_to_jday, jday_to_date, islamic_to_jday and
jday_to_islamic, with every argument (julian too), and gregorian_to_jday
and jday_to_gregorian, the first two without julian. calconv's functions
call them for anything but Python ints."""
from ._calconv import _ufuncs

globals().update(_ufuncs)
__all__ = sorted(_ufuncs)
del _ufuncs
