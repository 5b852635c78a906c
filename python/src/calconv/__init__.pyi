# Types of calconv's functions, by what they are given: Python ints give
# ints and tuples of ints; NumPy integer scalars (beside ints) give NumPy
# scalars; arrays and sequences of integers, broadcast against each other
# and against scalars, give arrays (or out=, which any call may pass with
# NumPy's other ufunc keywords). The int overloads come first, and the
# wider ones after them overlap them with other results on purpose (mypy's
# misc, or overload-overlap from mypy 1.8 on).
from typing import Any, Literal, Sequence, Tuple, TypeVar, Union, overload

import numpy as np
import numpy.typing as npt

from . import ufunc as ufunc

__all__ = ["date_to_jday", "jday_to_date", "islamic_to_jday", "jday_to_islamic", "weekday",
           "is_leap_year", "islamic_is_leap_year", "days_in_month", "islamic_days_in_month",
           "is_valid_date", "is_valid_islamic_date", "easter",
           "month_abbrevs", "islamic_month_names", "jday_min", "jday_max",
           "gregorian_year_min", "gregorian_year_max", "julian_year_min", "julian_year_max",
           "islamic_year_min", "islamic_year_max"]

__version__: str

jday_min: int
jday_max: int
gregorian_year_min: int
gregorian_year_max: int
julian_year_min: int
julian_year_max: int
islamic_year_min: int
islamic_year_max: int

month_abbrevs: Tuple[str, ...]
islamic_month_names: Tuple[str, ...]

_Scalar = Union[int, np.integer[Any], np.bool_]
_Integers = Union[npt.NDArray[np.integer[Any]], npt.NDArray[np.bool_], npt.NDArray[np.object_],
                  Sequence[int], Sequence[Sequence[int]], Sequence[np.integer[Any]]]
_Arg = Union[_Scalar, _Integers]
_Where = Union[bool, np.bool_, npt.NDArray[np.bool_], Sequence[bool], Sequence[Sequence[bool]]]
_Casting = Literal["no", "equiv", "safe", "same_kind", "unsafe"]
_Out = TypeVar("_Out", bound=npt.NDArray[Any])
_Out2 = TypeVar("_Out2", bound=npt.NDArray[Any])
_Out3 = TypeVar("_Out3", bound=npt.NDArray[Any])
_DateScalars = Tuple[np.int16, np.int16, np.int32]
_DateArrays = Tuple[npt.NDArray[np.int16], npt.NDArray[np.int16], npt.NDArray[np.int32]]

@overload
def date_to_jday(day: int, month: int, year: int, julian: int = ...) -> int: ...  # type: ignore[misc]
@overload
def date_to_jday(  # type: ignore[misc]
    day: _Scalar, month: _Scalar, year: _Scalar, julian: _Scalar = ..., *,
    casting: _Casting = ...) -> np.int32: ...
@overload
def date_to_jday(
    day: _Arg, month: _Arg, year: _Arg, julian: _Arg = ..., *, out: None = ...,
    where: _Where = ..., casting: _Casting = ...) -> npt.NDArray[np.int32]: ...
@overload
def date_to_jday(day: _Arg, month: _Arg, year: _Arg, julian: _Arg = ..., *, out: _Out,
                 where: _Where = ..., casting: _Casting = ...) -> _Out: ...
@overload
def jday_to_date(jd: int, julian: int = ...) -> Tuple[int, int, int]: ...  # type: ignore[misc]
@overload
def jday_to_date(  # type: ignore[misc]
    jd: _Scalar, julian: _Scalar = ..., *, casting: _Casting = ...) -> _DateScalars: ...
@overload
def jday_to_date(
    jd: _Arg, julian: _Arg = ..., *, out: None = ..., where: _Where = ...,
    casting: _Casting = ...) -> _DateArrays: ...
@overload
def jday_to_date(jd: _Arg, julian: _Arg = ..., *, out: Tuple[_Out, _Out2, _Out3],
                 where: _Where = ..., casting: _Casting = ...) -> Tuple[_Out, _Out2, _Out3]: ...
@overload
def islamic_to_jday(day: int, month: int, year: int) -> int: ...  # type: ignore[misc]
@overload
def islamic_to_jday(  # type: ignore[misc]
    day: _Scalar, month: _Scalar, year: _Scalar, *, casting: _Casting = ...) -> np.int32: ...
@overload
def islamic_to_jday(
    day: _Arg, month: _Arg, year: _Arg, *, out: None = ..., where: _Where = ...,
    casting: _Casting = ...) -> npt.NDArray[np.int32]: ...
@overload
def islamic_to_jday(day: _Arg, month: _Arg, year: _Arg, *, out: _Out, where: _Where = ...,
                    casting: _Casting = ...) -> _Out: ...
@overload
def jday_to_islamic(jd: int) -> Tuple[int, int, int]: ...  # type: ignore[misc]
@overload
def jday_to_islamic(  # type: ignore[misc]
    jd: _Scalar, *, casting: _Casting = ...) -> _DateScalars: ...
@overload
def jday_to_islamic(
    jd: _Arg, *, out: None = ..., where: _Where = ..., casting: _Casting = ...) -> _DateArrays: ...
@overload
def jday_to_islamic(jd: _Arg, *, out: Tuple[_Out, _Out2, _Out3], where: _Where = ...,
                    casting: _Casting = ...) -> Tuple[_Out, _Out2, _Out3]: ...
@overload
def weekday(jd: int) -> int: ...  # type: ignore[misc]
@overload
def weekday(  # type: ignore[misc]
    jd: _Scalar, *, casting: _Casting = ...) -> np.int16: ...
@overload
def weekday(
    jd: _Arg, *, out: None = ..., where: _Where = ...,
    casting: _Casting = ...) -> npt.NDArray[np.int16]: ...
@overload
def weekday(jd: _Arg, *, out: _Out, where: _Where = ...,
            casting: _Casting = ...) -> _Out: ...
@overload
def is_leap_year(year: int, julian: int = ...) -> bool: ...  # type: ignore[misc]
@overload
def is_leap_year(  # type: ignore[misc]
    year: _Scalar, julian: _Scalar = ..., *, casting: _Casting = ...) -> np.bool_: ...
@overload
def is_leap_year(
    year: _Arg, julian: _Arg = ..., *, out: None = ..., where: _Where = ...,
    casting: _Casting = ...) -> npt.NDArray[np.bool_]: ...
@overload
def is_leap_year(year: _Arg, julian: _Arg = ..., *, out: _Out, where: _Where = ...,
                 casting: _Casting = ...) -> _Out: ...
@overload
def islamic_is_leap_year(year: int) -> bool: ...  # type: ignore[misc]
@overload
def islamic_is_leap_year(  # type: ignore[misc]
    year: _Scalar, *, casting: _Casting = ...) -> np.bool_: ...
@overload
def islamic_is_leap_year(
    year: _Arg, *, out: None = ..., where: _Where = ...,
    casting: _Casting = ...) -> npt.NDArray[np.bool_]: ...
@overload
def islamic_is_leap_year(year: _Arg, *, out: _Out, where: _Where = ...,
                         casting: _Casting = ...) -> _Out: ...
@overload
def days_in_month(month: int, year: int, julian: int = ...) -> int: ...  # type: ignore[misc]
@overload
def days_in_month(  # type: ignore[misc]
    month: _Scalar, year: _Scalar, julian: _Scalar = ..., *, casting: _Casting = ...) -> np.int16: ...
@overload
def days_in_month(
    month: _Arg, year: _Arg, julian: _Arg = ..., *, out: None = ..., where: _Where = ...,
    casting: _Casting = ...) -> npt.NDArray[np.int16]: ...
@overload
def days_in_month(month: _Arg, year: _Arg, julian: _Arg = ..., *, out: _Out, where: _Where = ...,
                  casting: _Casting = ...) -> _Out: ...
@overload
def islamic_days_in_month(month: int, year: int) -> int: ...  # type: ignore[misc]
@overload
def islamic_days_in_month(  # type: ignore[misc]
    month: _Scalar, year: _Scalar, *, casting: _Casting = ...) -> np.int16: ...
@overload
def islamic_days_in_month(
    month: _Arg, year: _Arg, *, out: None = ..., where: _Where = ...,
    casting: _Casting = ...) -> npt.NDArray[np.int16]: ...
@overload
def islamic_days_in_month(month: _Arg, year: _Arg, *, out: _Out, where: _Where = ...,
                          casting: _Casting = ...) -> _Out: ...
@overload
def is_valid_date(day: int, month: int, year: int, julian: int = ...) -> bool: ...  # type: ignore[misc]
@overload
def is_valid_date(  # type: ignore[misc]
    day: _Scalar, month: _Scalar, year: _Scalar, julian: _Scalar = ..., *,
    casting: _Casting = ...) -> np.bool_: ...
@overload
def is_valid_date(
    day: _Arg, month: _Arg, year: _Arg, julian: _Arg = ..., *, out: None = ...,
    where: _Where = ..., casting: _Casting = ...) -> npt.NDArray[np.bool_]: ...
@overload
def is_valid_date(day: _Arg, month: _Arg, year: _Arg, julian: _Arg = ..., *, out: _Out,
                  where: _Where = ..., casting: _Casting = ...) -> _Out: ...
@overload
def is_valid_islamic_date(day: int, month: int, year: int) -> bool: ...  # type: ignore[misc]
@overload
def is_valid_islamic_date(  # type: ignore[misc]
    day: _Scalar, month: _Scalar, year: _Scalar, *, casting: _Casting = ...) -> np.bool_: ...
@overload
def is_valid_islamic_date(
    day: _Arg, month: _Arg, year: _Arg, *, out: None = ..., where: _Where = ...,
    casting: _Casting = ...) -> npt.NDArray[np.bool_]: ...
@overload
def is_valid_islamic_date(day: _Arg, month: _Arg, year: _Arg, *, out: _Out, where: _Where = ...,
                          casting: _Casting = ...) -> _Out: ...
@overload
def easter(year: int, julian: int = ...) -> int: ...  # type: ignore[misc]
@overload
def easter(  # type: ignore[misc]
    year: _Scalar, julian: _Scalar = ..., *, casting: _Casting = ...) -> np.int32: ...
@overload
def easter(
    year: _Arg, julian: _Arg = ..., *, out: None = ..., where: _Where = ...,
    casting: _Casting = ...) -> npt.NDArray[np.int32]: ...
@overload
def easter(year: _Arg, julian: _Arg = ..., *, out: _Out, where: _Where = ...,
           casting: _Casting = ...) -> _Out: ...
