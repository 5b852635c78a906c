"""Uses of calconv as mypy --strict sees them (test_types.py): the right ones
pass, and each wrong one carries the error that mypy must find there, with
--warn-unused-ignores, so that types that accept a wrong use fail."""
from typing import Tuple

import numpy as np
import numpy.typing as npt

import calconv

jd: int = calconv.date_to_jday(28, 11, 1929)
date: Tuple[int, int, int] = calconv.jday_to_date(jd, 1)
islamic: Tuple[int, int, int] = calconv.jday_to_islamic(jd)
back: int = calconv.islamic_to_jday(*islamic) + calconv.jday_max

one: np.int32 = calconv.date_to_jday(np.int16(28), 11, 1929)
one_date: Tuple[np.int16, np.int16, np.int32] = calconv.jday_to_islamic(np.int64(jd))
days_of: npt.NDArray[np.int32] = calconv.date_to_jday([28, 29], 11, np.arange(1929, 1931))
dates: Tuple[npt.NDArray[np.int16], npt.NDArray[np.int16], npt.NDArray[np.int32]] = \
    calconv.jday_to_date(np.arange(jd, jd + 7), [0, 1, 0, 1, 0, 1, 0], where=np.ones(7, bool))
into: npt.NDArray[np.int64] = calconv.islamic_to_jday([1, 2], 1, 1, out=np.zeros(2, np.int64),
                                                      casting="safe")
day, month, year = calconv.jday_to_islamic([jd], out=(np.zeros(1, np.int32),
                                                      np.zeros(1, np.int32),
                                                      np.zeros(1, np.int64)))
widest: npt.NDArray[np.int64] = year

sunday: bool = calconv.weekday(jd) == 7 or calconv.is_leap_year(1900, julian=1)
lengths: npt.NDArray[np.int16] = calconv.days_in_month(np.arange(1, 13), 1446)
ramadan: int = calconv.islamic_days_in_month(9, 1446) + calconv.easter(1066, 1)
exists: npt.NDArray[np.bool_] = calconv.is_valid_date([29], 2, [1900, 2000], where=[True, False])
one_exists: np.bool_ = calconv.is_valid_islamic_date(np.int16(30), 12, 1446)
leap_into: npt.NDArray[np.int8] = calconv.islamic_is_leap_year([1445], out=np.zeros(1, np.int8))

calconv.date_to_jday(1.5, 11, 1929)  # type: ignore[call-overload]
calconv.jday_to_islamic(["2425944"])  # type: ignore[arg-type]
calconv.jday_to_date(jd, calendar=1)  # type: ignore[call-overload]
calconv.date_to_jday(28, 11, 1929, where="yes")  # type: ignore[arg-type]
calconv.jday_to_islamic([jd], out=np.zeros(1))  # type: ignore[call-overload]
calconv.islamic_to_jday(1, 1, 1, casting="wrap")  # type: ignore[call-overload]
text: str = calconv.date_to_jday(28, 11, 1929)  # type: ignore[assignment]
python_int: int = calconv.date_to_jday(np.int32(28), 11, 1929)  # type: ignore[assignment]
not_ints: Tuple[int, int, int] = calconv.jday_to_date([jd])  # type: ignore[assignment]
scalar: np.int32 = calconv.date_to_jday([28], 11, 1929)  # type: ignore[assignment]
calconv.easter(2000.0)  # type: ignore[call-overload]
calconv.days_in_month(2)  # type: ignore[call-overload]
named: str = calconv.weekday(jd)  # type: ignore[assignment]
one_leap: bool = calconv.is_leap_year([2000])  # type: ignore[assignment]
flags: npt.NDArray[np.bool_] = calconv.easter([2000])  # type: ignore[assignment]
