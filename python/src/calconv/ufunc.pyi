import numpy as np

__all__ = ["date_to_jday", "days_in_month", "easter", "gregorian_days_in_month",
           "gregorian_easter", "gregorian_to_jday", "is_gregorian_leap_year", "is_leap_year",
           "is_valid_date", "is_valid_gregorian_date", "is_valid_islamic_date",
           "islamic_days_in_month", "islamic_is_leap_year", "islamic_to_jday", "jday_to_date",
           "jday_to_gregorian", "jday_to_islamic", "weekday"]

date_to_jday: np.ufunc
jday_to_date: np.ufunc
islamic_to_jday: np.ufunc
jday_to_islamic: np.ufunc
gregorian_to_jday: np.ufunc
jday_to_gregorian: np.ufunc
weekday: np.ufunc
is_leap_year: np.ufunc
islamic_is_leap_year: np.ufunc
days_in_month: np.ufunc
islamic_days_in_month: np.ufunc
is_valid_date: np.ufunc
is_valid_islamic_date: np.ufunc
easter: np.ufunc
is_gregorian_leap_year: np.ufunc
gregorian_days_in_month: np.ufunc
is_valid_gregorian_date: np.ufunc
gregorian_easter: np.ufunc
