/* The C++ functions, called from C, for the C interface's test to compare
 * with: each is calconv::<name> (reference.cpp). */
#ifndef CALCONV_TEST_REFERENCE_H
#define CALCONV_TEST_REFERENCE_H

#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Declares plain functions that both languages can call, since C can neither name a namespace nor
   read the C++ header. Results come back by value or through the caller's pointers, and julian,
   where there is one, is the last parameter. */
int32_t reference_date_to_jday(int16_t day, int16_t month, int32_t year, int16_t julian);
void reference_jday_to_date(int32_t jd, int16_t* day, int16_t* month, int32_t* year,
                            int16_t julian);
int32_t reference_islamic_to_jday(int16_t day, int16_t month, int32_t year);
void reference_jday_to_islamic(int32_t jd, int16_t* day, int16_t* month, int32_t* year);
int16_t reference_weekday(int32_t jd);
/* bool is built in for C++ and comes from stdbool.h for C, hence the include above. */
bool reference_is_leap_year(int32_t year, int16_t julian);
int16_t reference_days_in_month(int16_t month, int32_t year, int16_t julian);
bool reference_is_valid_date(int16_t day, int16_t month, int32_t year, int16_t julian);
bool reference_islamic_is_leap_year(int32_t year);
int16_t reference_islamic_days_in_month(int16_t month, int32_t year);
bool reference_is_valid_islamic_date(int16_t day, int16_t month, int32_t year);
int32_t reference_easter(int32_t year, int16_t julian);
/* Both name functions take 0 to 11, one less than the month's number. */
const char* reference_month_abbrev(int index);
const char* reference_islamic_month_name(int index);
int32_t reference_limit(int which); /* jday_min, jday_max, then the six years */

#ifdef __cplusplus
}
#endif

#endif
