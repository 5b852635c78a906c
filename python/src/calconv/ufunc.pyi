import numpy as np

__all__ = ["date_to_jday", "gregorian_to_jday", "islamic_to_jday", "jday_to_date",
           "jday_to_gregorian", "jday_to_islamic"]

date_to_jday: np.ufunc
jday_to_date: np.ufunc
islamic_to_jday: np.ufunc
jday_to_islamic: np.ufunc
gregorian_to_jday: np.ufunc
jday_to_gregorian: np.ufunc
