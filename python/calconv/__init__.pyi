# Types of calconv's functions: ints give ints and tuples of ints; NumPy
# arrays (or sequences) of integers, broadcast against each other and
# against ints, give arrays.
from typing import Sequence, Tuple, Union, overload

import numpy as np
import numpy.typing as npt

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

_Integers = Union[npt.NDArray[np.integer], npt.NDArray[np.bool_], Sequence[int]]
_Int = Union[int, np.integer]
_DateArrays = Tuple[npt.NDArray[np.int16], npt.NDArray[np.int16], npt.NDArray[np.int32]]

@overload
def date_to_jday(day: int, month: int, year: int, julian: int = ...) -> int: ...
@overload
def date_to_jday(day: Union[_Int, _Integers], month: Union[_Int, _Integers],
                 year: Union[_Int, _Integers],
                 julian: Union[_Int, _Integers] = ...) -> npt.NDArray[np.int32]: ...
@overload
def jday_to_date(jd: int, julian: int = ...) -> Tuple[int, int, int]: ...
@overload
def jday_to_date(jd: Union[_Int, _Integers], julian: Union[_Int, _Integers] = ...) -> _DateArrays: ...
@overload
def islamic_to_jday(day: int, month: int, year: int) -> int: ...
@overload
def islamic_to_jday(day: Union[_Int, _Integers], month: Union[_Int, _Integers],
                    year: Union[_Int, _Integers]) -> npt.NDArray[np.int32]: ...
@overload
def jday_to_islamic(jd: int) -> Tuple[int, int, int]: ...
@overload
def jday_to_islamic(jd: Union[_Int, _Integers]) -> _DateArrays: ...
