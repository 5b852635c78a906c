"""Why a call of calconv's ufuncs failed, worked out on the error path only:
the loops stop at the first value that does not fit, but NumPy runs them in
memory order, in chunks and over broadcasts, so they cannot tell its index.
Found here: the first value in C order, among the elements that where=
selects, that lies outside its argument's C type (with its index in that
argument's own array), else the first date whose day number lies outside
32 bits; or the argument that holds no integers."""
import numpy as np

from . import _calconv


def _index(flat, shape):
    return int(flat) if len(shape) == 1 else tuple(int(i) for i in np.unravel_index(flat, shape))


def _selected(selected, shape):
    """The elements of an array of `shape` that where= selects at one place
    of the broadcast at least."""
    lead = selected.ndim - len(shape)
    axes = tuple(range(lead)) + tuple(lead + i for i, n in enumerate(shape)
                                      if n == 1 and selected.shape[lead + i] != 1)
    return selected.any(axis=axes, keepdims=True).reshape(shape)


def _outside_its_type(function, names, bits, arrays, selected):
    for name, a, b in zip(names, arrays, bits):
        low, high = -2 ** (b - 1), 2 ** (b - 1) - 1
        outside = np.asarray((a < low) | (a > high), dtype=bool) & _selected(selected, a.shape)
        hits = np.flatnonzero(outside)
        if hits.size:
            value = int(a.flat[hits[0]])
            at = f", not {value}" if a.ndim == 0 else \
                f"; element {_index(hits[0], a.shape)} of the array is {value}"
            return OverflowError(f"{function}(): {name} must be from {low} to {high} "
                                 f"(a {b}-bit integer){at}")
    return None


def _beyond_32_bits(function, values, arrays, selected, ufunc):
    """The first selected date in C order whose day number lies outside 32
    bits, found by halving: the ufunc refuses a run of dates that holds one."""
    dates = [v if isinstance(v, int) else np.broadcast_to(a, selected.shape)[selected]
             for v, a in zip(values, arrays)]  # ints stay ints, as NumPy casts them
    first, end = 0, int(np.count_nonzero(selected))
    while end - first > 1:
        middle = (first + end) // 2
        try:
            ufunc(*(d if isinstance(d, int) else d[first:middle] for d in dates))
            first = middle
        except OverflowError:
            end = middle
    if first == end:
        return None
    date = [d if isinstance(d, int) else int(d[first]) for d in dates]
    try:
        getattr(_calconv, function)(*date)  # the scalar call names the date and the range
    except OverflowError as scalar:
        at = np.flatnonzero(selected)[first]
        return OverflowError(f"{scalar}; element {_index(at, selected.shape)} of the arrays"
                             if selected.ndim else str(scalar))
    return None


def explain(error, function, arguments, where, ufunc):
    """A clearer error than `error`, raised by `ufunc`, the ufunc of
    `function`, on `arguments` (each one's name, the bits of its C type and
    its value), or None to keep it."""
    names, bits, values = zip(*arguments)
    try:
        arrays = [np.asarray(v) for v in values]
        if isinstance(error, TypeError):
            for name, a, v in zip(names, arrays, values):
                if a.dtype.kind not in "iubO":
                    what = f"an array of {a.dtype}" if a.ndim else type(v).__name__
                    return TypeError(f"{function}(): {name} must be an integer or an array "
                                     f"of integers, not {what}")
            # A Python int takes the type of what stands beside it.
            typed = [(name, a) for name, a, v in zip(names, arrays, values)
                     if a.ndim or not isinstance(v, int)]
            if {a.dtype.kind for _, a in typed} >= {"i", "u"}:  # int64 beside uint64: no loop
                what = ", ".join(f"{name}, an array of {a.dtype}"
                                 for name, a in typed if a.dtype.kind in "iu")
                return TypeError(f"{function}(): {what}, have no common integer type in NumPy "
                                 f"that holds them all: convert them to one (or to object)")
            return None
        shape = np.broadcast_shapes(np.shape(where), *(a.shape for a in arrays))
        selected = np.broadcast_to(np.asarray(where, dtype=bool), shape)
        return (_outside_its_type(function, names, bits, arrays, selected)
                or _beyond_32_bits(function, values, arrays, selected, ufunc))
    except Exception:  # what NumPy cannot even read or broadcast: its own error says
        return None
