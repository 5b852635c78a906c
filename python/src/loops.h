/* The inner loops of calconv's NumPy ufuncs (loops.cpp, C++ on the
 * library's own headers, so that each element's conversion inlines), and
 * what they report when a value does not fit (_calconv.c raises it). */
#ifndef CALCONV_PYTHON_LOOPS_H
#define CALCONV_PYTHON_LOOPS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#define CALCONV_NOTHROW noexcept /* no unwinding, which would need C++'s runtime */
#else
#define CALCONV_NOTHROW
#endif

enum calconv_function {
  CALCONV_DATE_TO_JDAY,
  CALCONV_JDAY_TO_DATE,
  CALCONV_ISLAMIC_TO_JDAY,
  CALCONV_JDAY_TO_ISLAMIC,
  CALCONV_FUNCTIONS
};

/* Argument `argument` of `function` outside its C type, with its value
 * (unsigned when the loop read unsigned 64-bit values); or, argument -1,
 * a date (day, month, year and, for date_to_jday, julian) whose day number
 * lies outside 32 bits. */
struct calconv_failure {
  int function, argument, is_unsigned;
  uint64_t value;
  int64_t date[4], day_number;
};

/* Raises the failure as OverflowError unless an error is set already,
 * taking the GIL, which the loops do not hold (_calconv.c). */
void calconv_loop_failed(const struct calconv_failure* failure) CALCONV_NOTHROW;

/* NumPy's PyUFuncGenericFunction (npy_intp is intptr_t). */
typedef void calconv_loop(char** args, const intptr_t* dimensions, const intptr_t* steps,
                          void* data);

/* Each function's loops: on its C types [0] (int16 days, months and julian,
 * int32 years), which need no check and no cast, for date_to_jday and
 * islamic_to_jday (NULL for the others); on int64 inputs [1]; and on uint64
 * inputs [2]. The outputs are the library's types (int32 day numbers;
 * int16 days and months and int32 years). */
extern calconv_loop* const calconv_loops[CALCONV_FUNCTIONS][3];

#ifdef __cplusplus
}
#endif

#endif /* CALCONV_PYTHON_LOOPS_H */
