"""calconv's functions called plainly on the objects of pandas, xarray and
dask, as their users call them: the results are those objects again (lazy
for dask), with their index, names, dimensions, coordinates and attributes,
and hold what NumPy's arrays give, element by element; and the ufuncs
travel by pickle, as dask's worker processes take them. Each library's
tests skip where it is missing (Debian: python3-pandas, python3-xarray,
python3-dask, python3-distributed)."""
import pickle

import numpy as np
import pytest

import calconv

DAYS = np.array([28, 1, 31, 15, 29], np.int16)
MONTHS = np.array([11, 1, 12, 5, 2], np.int16)
YEARS = np.array([1929, 2000, -4713, -5884323, 2000], np.int32)
JULIAN = np.array([0, 1, 0, 0, 1], np.int16)
JDS = np.array([2425944, 2451545, 0, -2**31, 2**31 - 1], np.int32)

# Each conversion and each of the calendars' rules, with NumPy arrays of
# its arguments.
CALLS = [
    ("date_to_jday", (DAYS, MONTHS, YEARS)),
    ("date_to_jday", (DAYS, MONTHS, YEARS, JULIAN)),
    ("jday_to_date", (JDS,)),
    ("jday_to_date", (JDS, JULIAN)),
    ("islamic_to_jday", (DAYS, MONTHS, YEARS // 1000)),
    ("jday_to_islamic", (JDS,)),
    ("weekday", (JDS,)),
    ("is_leap_year", (YEARS, JULIAN)),
    ("islamic_is_leap_year", (YEARS,)),
    ("days_in_month", (MONTHS, YEARS)),
    ("islamic_days_in_month", (MONTHS, YEARS)),
    ("is_valid_date", (DAYS, MONTHS, YEARS, JULIAN)),
    ("is_valid_islamic_date", (DAYS, MONTHS, YEARS)),
    ("easter", (YEARS // 1000, JULIAN)),
]
IDS = [f"{name}/{len(args)}" for name, args in CALLS]


def _results(got):
    return got if isinstance(got, tuple) else (got,)


def _expected(name, args):
    return [np.asarray(r).tolist() for r in _results(getattr(calconv, name)(*args))]


@pytest.mark.parametrize("name", calconv.ufunc.__all__)
def test_the_ufuncs_travel_by_pickle(name):
    ufunc = getattr(calconv.ufunc, name)
    assert isinstance(ufunc, np.ufunc) and ufunc.__name__ == name
    assert pickle.loads(pickle.dumps(ufunc)) is ufunc
    function = getattr(calconv, name, None)
    if function is not None:
        assert pickle.loads(pickle.dumps(function)) is function
    cloudpickle = pytest.importorskip("cloudpickle", reason="Debian: python3-cloudpickle")
    assert cloudpickle.loads(cloudpickle.dumps(ufunc)) is ufunc


@pytest.mark.parametrize("name,args", CALLS, ids=IDS)
def test_pandas_series_and_columns(name, args):
    pd = pytest.importorskip("pandas", reason="Debian: python3-pandas")
    index = pd.Index(list("abcde"), name="row")
    frame = pd.DataFrame({f"a{k}": a for k, a in enumerate(args)}, index=index)
    got = _results(getattr(calconv, name)(*(frame[c] for c in frame.columns)))
    assert all(isinstance(g, pd.Series) and g.index.equals(index) for g in got)
    assert [g.tolist() for g in got] == _expected(name, args)
    # A named Series keeps its name; a whole frame of one argument gives frames.
    named = pd.Series(args[0], index=index, name="given")
    assert all(g.name == "given" for g in _results(getattr(calconv, name)(named, *args[1:])))
    frames = _results(getattr(calconv, name)(frame[["a0"]], *(a[:, None] for a in args[1:])))
    assert all(isinstance(g, pd.DataFrame) and list(g.columns) == ["a0"] for g in frames)
    assert [g["a0"].tolist() for g in frames] == _expected(name, args)


@pytest.mark.parametrize("name,args", CALLS, ids=IDS)
def test_pandas_nullable_columns_keep_their_missing_values(name, args):
    pd = pytest.importorskip("pandas", reason="Debian: python3-pandas")
    missing = [False, True, False, False, True]
    nullable = [pd.array(np.where(missing, 0, a).tolist(), dtype=f"Int{a.dtype.itemsize * 8}")
                for a in args]
    for a in nullable:
        a[np.array(missing)] = pd.NA
    got = _results(getattr(calconv, name)(*(pd.Series(a) for a in nullable)))
    expected = _expected(name, args)
    for g, e in zip(got, expected):
        assert g.isna().tolist() == missing
        assert [v for v, m in zip(g.tolist(), missing) if not m] == \
            [v for v, m in zip(e, missing) if not m]


@pytest.mark.parametrize("name,args", CALLS, ids=IDS)
@pytest.mark.parametrize("chunked", [False, True], ids=["numpy", "dask"])
def test_xarray_data_arrays_and_datasets(name, args, chunked):
    xr = pytest.importorskip("xarray", reason="Debian: python3-xarray")
    if chunked:
        pytest.importorskip("dask.array", reason="Debian: python3-dask")
    coords = {"t": np.arange(5) * 10}
    arrays = [xr.DataArray(a, dims="t", coords=coords, attrs={"unit": "day"}, name=f"a{k}")
              for k, a in enumerate(args)]
    if chunked:
        arrays = [a.chunk(2) for a in arrays]
    got = _results(getattr(calconv, name)(*arrays))
    for g in got:
        assert isinstance(g, xr.DataArray) and g.dims == ("t",) and g.attrs == {"unit": "day"}
        assert g["t"].values.tolist() == coords["t"].tolist()
        assert g.chunks is not None if chunked else g.chunks is None  # lazy where dask holds it
    assert [g.values.tolist() for g in got] == _expected(name, args)
    dataset = xr.Dataset({"first": arrays[0], "second": arrays[0][::-1]})
    results = _results(getattr(calconv, name)(dataset, *args[1:]))
    assert all(isinstance(r, xr.Dataset) and set(r) == {"first", "second"} for r in results)
    assert [r["first"].values.tolist() for r in results] == _expected(name, args)


@pytest.mark.parametrize("name,args", CALLS, ids=IDS)
def test_dask_arrays_stay_lazy(name, args):
    da = pytest.importorskip("dask.array", reason="Debian: python3-dask")
    lazy = [da.from_array(a, chunks=2) for a in args]
    got = _results(getattr(calconv, name)(lazy[0], *lazy[1:]))
    assert all(isinstance(g, da.Array) and g.chunks == ((2, 2, 1),) for g in got)
    assert [g.compute(scheduler="threads").tolist() for g in got] == _expected(name, args)
    # A NumPy array and a Python int beside a dask array are broadcast as NumPy's are.
    mixed = _results(getattr(calconv, name)(lazy[0], *(a[0].item() for a in args[1:])))
    assert [g.compute().tolist() for g in mixed] == \
        _expected(name, (args[0], *(a[0].item() for a in args[1:])))


def _frame(dd, args, partitions):
    pd = pytest.importorskip("pandas", reason="Debian: python3-pandas")
    frame = pd.DataFrame({f"a{k}": a for k, a in enumerate(args)}, index=list("abcde"))
    return dd.from_pandas(frame, npartitions=partitions)


@pytest.mark.parametrize("name,args", CALLS, ids=IDS)
def test_dask_dataframe_columns_stay_lazy(name, args):
    dd = pytest.importorskip("dask.dataframe", reason="Debian: python3-dask")
    frame = _frame(dd, args, 2)
    got = _results(getattr(calconv, name)(*(frame[c] for c in frame.columns)))
    assert all(isinstance(g, dd.Series) for g in got)
    computed = [g.compute(scheduler="threads") for g in got]
    assert all(c.index.tolist() == list("abcde") for c in computed)
    assert [c.tolist() for c in computed] == _expected(name, args)
    # A dataframe of the first argument, Python ints beside it, gives dataframes.
    ints = [a[0].item() for a in args[1:]]
    frames = _results(getattr(calconv, name)(frame[["a0"]], *ints))
    assert all(isinstance(g, dd.DataFrame) for g in frames)
    assert [g.compute()["a0"].tolist() for g in frames] == _expected(name, (args[0], *ints))


def test_dask_on_worker_processes():
    distributed = pytest.importorskip("distributed", reason="Debian: python3-distributed")
    da = pytest.importorskip("dask.array", reason="Debian: python3-dask")
    dd = pytest.importorskip("dask.dataframe", reason="Debian: python3-dask")
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        for name, args in CALLS:
            lazy = [da.from_array(a, chunks=2) for a in args]
            got = client.compute(list(_results(getattr(calconv, name)(*lazy))), sync=True)
            assert [g.tolist() for g in got] == _expected(name, args), name
            frame = _frame(dd, args, 3)
            got = client.compute(
                list(_results(getattr(calconv, name)(*(frame[c] for c in frame.columns)))),
                sync=True)
            assert [g.tolist() for g in got] == _expected(name, args), name
        # Both processes converted some: each has unpickled calconv's ufuncs.
        assert list(client.run(_holds_calconv).values()) == [True, True]


def _holds_calconv():
    import sys
    return "calconv.ufunc" in sys.modules
