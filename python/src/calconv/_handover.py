"""What calconv's functions do where NumPy's protocol or its promotion of
types alone would fail: the conversions of three results (jday_to_date,
jday_to_islamic) on data that a library holds whose __array_ufunc__ takes
no ufunc of more than one result (dask's arrays and dataframes, and
xarray's objects on them), each handed the ufunc in the form that it takes,
its results lazy; and uint64 values beside Python ints."""
import numpy as np


def _library(value):
    return type(value).__module__.partition(".")[0]


def _result(k, ufunc, kwargs, *parts):
    """Result k of ufunc on the partitions of a dask dataframe."""
    return ufunc(*parts, **kwargs)[k]


def call(ufunc, args, kwargs):
    """ufunc on args, with NumPy's ufunc keywords kwargs (or None), as the
    library that holds them takes it; NotImplemented if NumPy's protocol
    serves."""
    libraries = {_library(a) for a in args}
    if not libraries & {"xarray", "dask"}:
        return NotImplemented
    kwargs = kwargs or {}
    dtypes = [np.dtype(c) for c in ufunc.types[0].split("->")[1]]
    if "xarray" in libraries:
        import xarray
        return xarray.apply_ufunc(ufunc, *args, kwargs=kwargs, dask="parallelized",
                                  output_core_dims=[()] * ufunc.nout, output_dtypes=dtypes,
                                  keep_attrs=True)
    frames = [type(a).__module__.startswith("dask.dataframe") for a in args]
    if any(frames):
        import dask.dataframe
        # Each result's empty form (a Series or a DataFrame, with its names
        # and types): the ufunc's result on the inputs' empty forms.
        empty = [a._meta if frame else a for a, frame in zip(args, frames)]
        return tuple(dask.dataframe.map_partitions(_result, k, ufunc, kwargs, *args,
                                                   meta=_result(k, ufunc, kwargs, *empty))
                     for k in range(ufunc.nout))
    import dask.array
    signature = ",".join(["()"] * ufunc.nin) + "->" + ",".join(["()"] * ufunc.nout)
    return dask.array.apply_gufunc(ufunc, signature, *args, output_dtypes=dtypes, **kwargs)


def _is_uint64(value):
    return np.asarray(value).dtype == np.uint64


def unsigned(args):
    """args, where a uint64 stands beside a Python int, made NumPy's: NumPy
    reads a Python int there as int64, and no NumPy integer type holds both.
    An int of 0 to 2^64 - 1 becomes a uint64; beside a negative one, the
    uint64 values become int64, or objects where one is 2^63 or more (too
    large for any argument, which the object loop refuses by its index)."""
    if all(v >= 0 for v in args if isinstance(v, int)):
        return [(np.uint64(v) if v < 2 ** 64 else np.array(v, dtype=object))
                if isinstance(v, int) else v for v in args]
    return [np.asarray(v).astype(np.int64 if np.all(np.asarray(v) < 2 ** 63) else object)
            if _is_uint64(v) else v for v in args]
