import numpy as np

date_to_jday: np.ufunc
jday_to_date: np.ufunc
islamic_to_jday: np.ufunc
jday_to_islamic: np.ufunc
gregorian_to_jday: np.ufunc
jday_to_gregorian: np.ufunc
