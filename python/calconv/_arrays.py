"""The four conversions on NumPy arrays: what calconv's functions do when an
argument is not an int.

The arguments broadcast against each other as NumPy's own functions do.
Each is checked here for being integers; the C loop (_calconv.loop) then
reads them in their own integer types, checks each value against its C
type and converts, element by element, with the GIL released.
"""
import math

import numpy as np

from . import _calconv

_DATE_TO_JDAY, _JDAY_TO_DATE, _ISLAMIC_TO_JDAY, _JDAY_TO_ISLAMIC = range(4)
_INT16, _INT32 = _calconv._kinds  # (lowest, highest, what) of the C types


def _integers(function, name, value, limits):
    """value as an array of integers, or the error."""
    low, high, kind = limits
    try:
        array = np.asarray(value)
    except OverflowError:
        array = None
    if array is None or array.dtype == object:
        # Python ints that NumPy's integer types cannot hold, or objects.
        flat = [value] if array is None else array.ravel().tolist()
        if all(isinstance(v, (int, np.integer)) for v in flat):
            raise OverflowError(
                f"{function}(): {name} must be from {low} to {high} ({kind}), "
                f"and the values include one beyond 64 bits") from None
        array = None
    if array is not None and array.size == 0 and array.dtype.kind == "f":
        array = array.astype(np.int64)  # [] is float64 to NumPy, and holds no float
    if array is None or array.dtype.kind not in "iub":
        what = (type(value).__name__ if array is None or array.ndim == 0
                else f"an array of {array.dtype}")
        raise TypeError(f"{function}(): {name} must be an integer or an array of integers, "
                        f"not {what}")
    return array


def _call(which, function, names, limits, values, outputs):
    arrays = [_integers(function, n, v, lim) for n, v, lim in zip(names, values, limits)]
    shape = np.broadcast_shapes(*(a.shape for a in arrays))
    # One value stands for all; broadcast_to, which costs more than a small
    # array's conversion, only where a shape differs; native byte order, as
    # the loop reads it.
    flat = [a if a.size == 1 or a.shape == shape else np.broadcast_to(a, shape) for a in arrays]
    inputs = [np.ascontiguousarray(a, dtype=a.dtype.newbyteorder("=")).reshape(-1) for a in flat]
    results = tuple(np.empty(math.prod(shape), dtype=t) for t in outputs)
    _calconv.loop(which, results, *inputs)
    results = tuple(r.reshape(shape)[()] for r in results)
    return results[0] if len(results) == 1 else results


def date_to_jday(day, month, year, julian=0):
    return _call(_DATE_TO_JDAY, "date_to_jday", ("day", "month", "year", "julian"),
                 (_INT16, _INT16, _INT32, _INT16), (day, month, year, julian), (np.int32,))


def jday_to_date(jd, julian=0):
    return _call(_JDAY_TO_DATE, "jday_to_date", ("jd", "julian"), (_INT32, _INT16),
                 (jd, julian), (np.int16, np.int16, np.int32))


def islamic_to_jday(day, month, year):
    return _call(_ISLAMIC_TO_JDAY, "islamic_to_jday", ("day", "month", "year"),
                 (_INT16, _INT16, _INT32), (day, month, year), (np.int32,))


def jday_to_islamic(jd):
    return _call(_JDAY_TO_ISLAMIC, "jday_to_islamic", ("jd",), (_INT32,), (jd,),
                 (np.int16, np.int16, np.int32))
