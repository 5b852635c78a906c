"""calconv's jday_to_date on 10^8 day numbers of 1900 to 2100, and the sums
of its three results: NumPy alone, in this process, against dask on a
LocalCluster of worker processes (one for each processor that this run may
use, one thread each), whose input the workers already hold in chunks of
10^7. Each round times both, and each figure is the median of the rounds,
in ns per element, with the speed-up (NumPy's time over dask's) of every
round. It has no goal and never fails, unless the two sums differ.
    python3 bench/dask_bench.py   (with calconv installed; Debian:
    python3-dask, python3-distributed)
"""
import os
import statistics
import time

import calconv
import dask
import dask.array as da
import distributed
import numpy as np

N = 10**8
CHUNK = 10**7
ROUNDS = 3
FIRST = calconv.date_to_jday(1, 1, 1900)
LAST = calconv.date_to_jday(31, 12, 2100)


def sums(results):
    return [int(r.sum(dtype=np.int64)) for r in results]


def main():
    workers = len(os.sched_getaffinity(0))  # the processors that this run may use
    state = da.random.RandomState(1929)
    lazy = state.randint(FIRST, LAST + 1, size=N, chunks=CHUNK, dtype=np.int32)
    with distributed.LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        held = client.persist(lazy)
        distributed.wait(held)
        jds = held.compute()  # the same day numbers, here
        numpy_ns, dask_ns = [], []
        for _ in range(ROUNDS):
            start = time.perf_counter()
            here = sums(calconv.jday_to_date(jds))
            numpy_ns.append((time.perf_counter() - start) / N * 1e9)
            start = time.perf_counter()
            lazy_sums = (r.sum(dtype=np.int64) for r in calconv.jday_to_date(held))
            there = [int(s) for s in dask.compute(*lazy_sums)]
            dask_ns.append((time.perf_counter() - start) / N * 1e9)
            if here != there:
                raise SystemExit(f"the sums differ: NumPy {here}, dask {there}")
    ups = [n / d for n, d in zip(numpy_ns, dask_ns)]
    print(f"jday_to_date on 10^8 day numbers and its sums: NumPy {statistics.median(numpy_ns):.2f}"
          f" ns per element, dask on {workers} worker processes {statistics.median(dask_ns):.2f}"
          f" ns: {statistics.median(ups):.2f} times as fast (rounds {min(ups):.2f} to"
          f" {max(ups):.2f})")


if __name__ == "__main__":
    main()
