/* calconv for Python: the library's four conversions, each a function that
 * takes Python ints on a fast path of its own and hands anything else to a
 * NumPy ufunc, whose loops are loops.cpp's.
 *
 * Written on CPython's own C API rather than a binding library, since a
 * scalar call is the whole cost here: it is parsed with METH_FASTCALL, its
 * ints are read as 64-bit values and run through the ufunc's own int64 loop
 * for one element (the same checks and rules as an array's), and answered
 * with small ints and one tuple. The ufuncs are not exposed: the functions
 * give all of their behaviour, with julian's default and ints for ints. */
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include <numpy/arrayobject.h>
#include <numpy/ufuncobject.h>
#include <calconv/calconv.h>
#include <stdint.h>
#include <string.h>

#include "loops.h"

/* The C type of each argument, with its range. */
enum kind { DAY16, JDAY32, KINDS };
static const long kind_min[KINDS] = {INT16_MIN, INT32_MIN};
static const long kind_max[KINDS] = {INT16_MAX, INT32_MAX};
static const int kind_bits[KINDS] = {16, 32};
static const int kind_type[KINDS] = {NPY_INT16, NPY_INT32};

/* The four functions, with their arguments' names and kinds and the number
 * of their results (1, or a date's 3); julian is optional (0, the Gregorian
 * calendar). */
typedef enum calconv_function function;
static const struct {
  const char* name;
  int required, count, results;
  const char* args[4];
  enum kind kinds[4];
} functions[CALCONV_FUNCTIONS] = {
    {"date_to_jday", 3, 4, 1, {"day", "month", "year", "julian"}, {DAY16, DAY16, JDAY32, DAY16}},
    {"jday_to_date", 1, 2, 3, {"jd", "julian"}, {JDAY32, DAY16}},
    {"islamic_to_jday", 3, 3, 1, {"day", "month", "year"}, {DAY16, DAY16, JDAY32}},
    {"jday_to_islamic", 1, 1, 3, {"jd"}, {JDAY32}},
};

static PyObject* argument_outside(function f, int arg, PyObject* value) {
  const enum kind k = functions[f].kinds[arg];
  return PyErr_Format(PyExc_OverflowError,
                      "%s(): %s must be from %ld to %ld (a %d-bit integer), not %R",
                      functions[f].name, functions[f].args[arg], kind_min[k], kind_max[k],
                      kind_bits[k], value);
}

void calconv_loop_failed(const struct calconv_failure* failure) {
  const PyGILState_STATE gil = PyGILState_Ensure();
  const function f = (function)failure->function;
  if (!PyErr_Occurred()) {
    if (failure->argument >= 0) {
      PyObject* value = failure->is_unsigned
                            ? PyLong_FromUnsignedLongLong(failure->value)
                            : PyLong_FromLongLong((long long)(int64_t)failure->value);
      if (value != NULL) argument_outside(f, failure->argument, value);
      Py_XDECREF(value);
    } else {
      PyErr_Format(PyExc_OverflowError,
                   "%s(): the date %lld %lld %lld (day, month, year) of the %s calendar has the "
                   "day number %lld, outside the 32-bit day numbers from %ld to %ld",
                   functions[f].name, (long long)failure->date[0], (long long)failure->date[1],
                   (long long)failure->date[2],
                   f == CALCONV_ISLAMIC_TO_JDAY ? "Islamic"
                   : failure->date[3]           ? "Julian"
                                                : "Gregorian",
                   (long long)failure->day_number, (long)CALCONV_JDAY_MIN,
                   (long)CALCONV_JDAY_MAX);
    }
  }
  PyGILState_Release(gil);
}

/* --- One element: the scalar path and the object loop ---------------- */

/* Converts one element of Python integers (anything with __index__) with
 * f's int64 loop to new ints in results; returns -1 with an error set. */
static int convert_one(function f, PyObject* const* inputs, PyObject** results) {
  const int count = functions[f].count, last = functions[f].results - 1;
  const intptr_t one = 1, steps[7] = {0};
  int64_t in[4];
  int16_t day_month[2];
  int32_t number; /* the day number, or the year */
  char* operands[7];
  int k;
  for (k = 0; k < count; ++k) {
    int overflowed = 0;
    PyObject* v = inputs[k];
    if (v != NULL && PyLong_Check(v)) Py_INCREF(v); /* the scalar path's ints, as they are */
    else v = PyNumber_Index(v != NULL ? v : Py_None);
    if (v == NULL) {
      if (PyErr_ExceptionMatches(PyExc_TypeError)) {
        PyErr_Format(PyExc_TypeError, "%s(): %s must be an integer, not %s",
                     functions[f].name, functions[f].args[k],
                     Py_TYPE(inputs[k] != NULL ? inputs[k] : Py_None)->tp_name);
      }
      return -1;
    }
    in[k] = PyLong_AsLongLongAndOverflow(v, &overflowed);
    if (overflowed) argument_outside(f, k, v);
    Py_DECREF(v);
    if (PyErr_Occurred()) return -1;
    operands[k] = (char*)&in[k];
  }
  for (k = 0; k < last; ++k) operands[count + k] = (char*)&day_month[k];
  operands[count + last] = (char*)&number;
  calconv_loops[f][1](operands, &one, steps, NULL);
  if (PyErr_Occurred()) return -1;
  for (k = 0; k <= last; ++k) {
    results[k] = PyLong_FromLong(k < last ? day_month[k] : number);
    if (results[k] == NULL) {
      while (k > 0) Py_CLEAR(results[--k]);
      return -1;
    }
  }
  return 0;
}

/* The ufuncs' loop on object arrays (Python ints, as pandas holds them):
 * element by element, with the GIL, which NumPy holds for it; data is the
 * function. */
static void object_loop(char** args, const npy_intp* dimensions, const npy_intp* steps,
                        void* data) {
  const function f = (function)(intptr_t)data;
  const int count = functions[f].count;
  npy_intp i;
  int k;
  for (i = 0; i < dimensions[0]; ++i) {
    PyObject* inputs[4];
    PyObject* results[3];
    for (k = 0; k < count; ++k) inputs[k] = *(PyObject**)(void*)(args[k] + i * steps[k]);
    if (convert_one(f, inputs, results) < 0) return;
    for (k = 0; k < functions[f].results; ++k) {
      PyObject** slot = (PyObject**)(void*)(args[count + k] + i * steps[count + k]);
      PyObject* old = *slot;
      *slot = results[k];
      Py_XDECREF(old);
    }
  }
}

/* --- The ufuncs -------------------------------------------------------- */

/* The four functions' ufuncs: a loop on their C types first where loops.cpp
 * has one, then on int64 inputs, which every other integer type but uint64
 * casts to safely, on uint64 inputs and on objects. */
enum { LOOPS = 4 };
static PyObject* ufuncs[CALCONV_FUNCTIONS];
static PyUFuncGenericFunction ufunc_loops[CALCONV_FUNCTIONS][LOOPS];
static void* ufunc_data[CALCONV_FUNCTIONS][LOOPS];
static char ufunc_types[CALCONV_FUNCTIONS][LOOPS * 7];

static int make_ufuncs(void) {
  int f;
  for (f = 0; f < CALCONV_FUNCTIONS; ++f) {
    const int inputs = functions[f].count, operands = inputs + functions[f].results;
    const int c_types = calconv_loops[f][0] != NULL;
    int loop, k;
    for (loop = 0; loop < 3 + c_types; ++loop) {
      const int which = loop + 1 - c_types; /* 0 the C types, 1 int64, 2 uint64, 3 objects */
      char* types = ufunc_types[f] + loop * operands;
      ufunc_loops[f][loop] =
          which == 3 ? object_loop : (PyUFuncGenericFunction)calconv_loops[f][which];
      ufunc_data[f][loop] = (void*)(intptr_t)f;
      for (k = 0; k < operands; ++k) {
        /* The results: the day number or the year int32, a day or a month int16. */
        const int c_type = k < inputs          ? kind_type[functions[f].kinds[k]]
                           : k == operands - 1 ? NPY_INT32
                                               : NPY_INT16;
        types[k] = (char)(which == 3                  ? NPY_OBJECT
                          : which == 0 || k >= inputs ? c_type
                          : which == 1                ? NPY_INT64
                                                      : NPY_UINT64);
      }
    }
    ufuncs[f] = PyUFunc_FromFuncAndData(
        ufunc_loops[f], ufunc_data[f], ufunc_types[f], 3 + c_types, inputs, functions[f].results,
        PyUFunc_None, functions[f].name, "calconv's loop (see the function of the same name)", 0);
    if (ufuncs[f] == NULL) return -1;
  }
  return 0;
}

/* --- The functions ----------------------------------------------------- */

static PyObject* zero;            /* julian's default */
static PyObject* casting_names;   /* ("casting",) */
static PyObject* safe;            /* "safe": no output cast may wrap */
static PyObject* refusals = NULL; /* calconv._refusals.explain, imported at its first use */

/* The arguments in order, keywords included (NULL for one not given), and
 * in *ufunc_keywords a new dict of the keywords that are not arguments (for
 * the ufunc), or NULL when there are none. */
static int gather(function f, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames,
                  PyObject** out, PyObject** ufunc_keywords) {
  const int count = functions[f].count;
  int i;
  *ufunc_keywords = NULL;
  if (nargs > count) {
    PyErr_Format(PyExc_TypeError, "%s() takes at most %d arguments (%zd given)", functions[f].name,
                 count, nargs);
    return -1;
  }
  for (i = 0; i < count; ++i) out[i] = i < nargs ? args[i] : NULL;
  if (kwnames != NULL) {
    const Py_ssize_t nkw = PyTuple_GET_SIZE(kwnames);
    Py_ssize_t k;
    for (k = 0; k < nkw; ++k) {
      PyObject* key = PyTuple_GET_ITEM(kwnames, k);
      for (i = 0; i < count; ++i) {
        if (PyUnicode_CompareWithASCIIString(key, functions[f].args[i]) == 0) break;
      }
      if (i == count) {
        if (*ufunc_keywords == NULL && (*ufunc_keywords = PyDict_New()) == NULL) return -1;
        if (PyDict_SetItem(*ufunc_keywords, key, args[nargs + k]) < 0) goto fail;
        continue;
      }
      if (out[i] != NULL) {
        PyErr_Format(PyExc_TypeError, "%s() got multiple values for argument '%s'",
                     functions[f].name, functions[f].args[i]);
        goto fail;
      }
      out[i] = args[nargs + k];
    }
  }
  for (i = 0; i < functions[f].required; ++i) {
    if (out[i] == NULL) {
      PyErr_Format(PyExc_TypeError, "%s() missing required argument '%s'", functions[f].name,
                   functions[f].args[i]);
      goto fail;
    }
  }
  for (i = functions[f].required; i < count; ++i) {
    if (out[i] == NULL) out[i] = zero;
  }
  return 0;
fail:
  Py_CLEAR(*ufunc_keywords);
  return -1;
}

/* After the ufunc failed: the error that calconv._refusals finds clearer
 * (the argument and the index of the first value in C order that does not
 * fit, or a non-integer argument named), or the ufunc's own. */
static PyObject* refused(function f, PyObject** values, PyObject* keywords) {
  PyObject *type, *value, *traceback, *arguments, *better = NULL;
  PyObject* where = keywords != NULL ? PyDict_GetItemString(keywords, "where") : NULL;
  const int count = functions[f].count;
  int i;
  if (!PyErr_ExceptionMatches(PyExc_OverflowError) && !PyErr_ExceptionMatches(PyExc_TypeError))
    return NULL;
  PyErr_Fetch(&type, &value, &traceback);
  PyErr_NormalizeException(&type, &value, &traceback);
  if (refusals == NULL) {
    PyObject* m = PyImport_ImportModule("calconv._refusals");
    if (m != NULL) refusals = PyObject_GetAttrString(m, "explain");
    Py_XDECREF(m);
  }
  arguments = PyTuple_New(count); /* each argument's name, bits and value */
  for (i = 0; arguments != NULL && i < count; ++i) {
    PyObject* argument =
        Py_BuildValue("(siO)", functions[f].args[i], kind_bits[functions[f].kinds[i]], values[i]);
    if (argument == NULL) Py_CLEAR(arguments);
    else PyTuple_SET_ITEM(arguments, i, argument);
  }
  if (refusals != NULL && arguments != NULL) {
    better = PyObject_CallFunction(refusals, "OsOOO", value, functions[f].name, arguments,
                                   where != NULL ? where : Py_True, ufuncs[f]);
  }
  Py_XDECREF(arguments);
  if (better == Py_None) {
    PyErr_Restore(type, value, traceback);
  } else { /* the clearer error, or the explanation's own where it failed */
    if (better != NULL) PyErr_SetObject((PyObject*)Py_TYPE(better), better);
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(traceback);
  }
  Py_XDECREF(better);
  return NULL;
}

/* The ufunc on the arguments, with casting="safe" unless the call says
 * otherwise. */
static PyObject* call_ufunc(function f, PyObject** values, PyObject* keywords) {
  PyObject* result;
  const int count = functions[f].count;
  if (keywords == NULL) {
    PyObject* stack[5];
    memcpy(stack, values, (size_t)count * sizeof stack[0]);
    stack[count] = safe;
    result = PyObject_Vectorcall(ufuncs[f], stack, (size_t)count, casting_names);
  } else {
    result = PyDict_SetDefault(keywords, PyTuple_GET_ITEM(casting_names, 0), safe) != NULL
                 ? PyObject_VectorcallDict(ufuncs[f], values, (size_t)count, keywords)
                 : NULL;
  }
  return result != NULL ? result : refused(f, values, keywords);
}

static PyObject* convert(function f, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
  PyObject* values[4];
  PyObject* keywords;
  int i;
  if (gather(f, args, nargs, kwnames, values, &keywords) < 0) return NULL;
  for (i = 0; i < functions[f].count && keywords == NULL; ++i) {
    if (!PyLong_Check(values[i])) break;
  }
  if (keywords != NULL || i < functions[f].count) { /* arrays, NumPy scalars, keywords */
    PyObject* result = call_ufunc(f, values, keywords);
    Py_XDECREF(keywords);
    return result;
  }
  if (functions[f].results == 1) {
    PyObject* jd;
    return convert_one(f, values, &jd) < 0 ? NULL : jd;
  }
  {
    PyObject* date = PyTuple_New(3);
    if (date != NULL && convert_one(f, values, PySequence_Fast_ITEMS(date)) < 0) Py_CLEAR(date);
    return date;
  }
}

/* The four module functions, each convert() of its own function. */
#define CALCONV_FUNCTION(name, f)                                                    \
  static PyObject* name(PyObject* self, PyObject* const* args, Py_ssize_t nargs,     \
                        PyObject* kwnames) {                                         \
    (void)self;                                                                      \
    return convert(f, args, nargs, kwnames);                                         \
  }
CALCONV_FUNCTION(date_to_jday, CALCONV_DATE_TO_JDAY)
CALCONV_FUNCTION(jday_to_date, CALCONV_JDAY_TO_DATE)
CALCONV_FUNCTION(islamic_to_jday, CALCONV_ISLAMIC_TO_JDAY)
CALCONV_FUNCTION(jday_to_islamic, CALCONV_JDAY_TO_ISLAMIC)
#undef CALCONV_FUNCTION

/* --- The module ------------------------------------------------------ */

#define CALCONV_FASTCALL(name) (PyCFunction)(void (*)(void))(name), METH_FASTCALL | METH_KEYWORDS

static PyMethodDef methods[] = {
    {"date_to_jday", CALCONV_FASTCALL(date_to_jday),
     "date_to_jday(day, month, year, julian=0, **ufunc_keywords)\n--\n\n"
     "The day number of a date of the Gregorian calendar (julian 0) or of the\n"
     "Julian calendar (any other julian). Nothing is validated: day 0 is the\n"
     "last day of the month before, days past a month's end run on into the\n"
     "next months, and months outside 1 to 12 carry into the year (month 13\n"
     "is January of the next year, month 0 December of the one before).\n\n"
     "day, month and julian are 16-bit integers, year a 32-bit one; a value\n"
     "outside its type raises OverflowError, and so does a date whose day\n"
     "number lies outside jday_min to jday_max; one that is not an integer\n"
     "raises TypeError. Python ints give an int; anything else (NumPy scalars\n"
     "and arrays of integers, sequences) goes to a NumPy ufunc, broadcast, with\n"
     "NumPy's ufunc keywords (out=, where=, casting=, which is \"safe\" unless\n"
     "given), and gives int32 day numbers."},
    {"jday_to_date", CALCONV_FASTCALL(jday_to_date),
     "jday_to_date(jd, julian=0, **ufunc_keywords)\n--\n\n"
     "The Gregorian (julian 0) or Julian date of day number jd, a 32-bit\n"
     "integer, as a tuple (day, month, year): a valid date for every jd, whose\n"
     "date_to_jday is jd. Anything but Python ints goes to a ufunc, as for\n"
     "date_to_jday, and gives int16 days, int16 months and int32 years."},
    {"islamic_to_jday", CALCONV_FASTCALL(islamic_to_jday),
     "islamic_to_jday(day, month, year, **ufunc_keywords)\n--\n\n"
     "The day number of a date of the arithmetic Islamic calendar (years of\n"
     "354 or 355 days in a 30-year cycle; 1 Muharram of year 1 is day\n"
     "1948440). Day and month are not validated: day 0 is the last day of\n"
     "the month before, month 13 lies 354 days after month 1 of the same\n"
     "year. Types, errors and arrays as for date_to_jday."},
    {"jday_to_islamic", CALCONV_FASTCALL(jday_to_islamic),
     "jday_to_islamic(jd, **ufunc_keywords)\n--\n\n"
     "The date of day number jd in the arithmetic Islamic calendar, as a tuple\n"
     "(day, month, year): a valid date for every 32-bit jd, whose\n"
     "islamic_to_jday is jd. Arrays as for jday_to_date."},
    {NULL, NULL, 0, NULL},
};

static struct PyModuleDef module = {
    PyModuleDef_HEAD_INIT, "calconv._calconv",
    "calconv's conversions, on the C library (see the package calconv).", -1, methods,
    NULL, NULL, NULL, NULL,
};

/* One of the library's tables of the twelve months' names, as a tuple. */
static PyObject* names(const char* const* t) {
  return Py_BuildValue("(ssssssssssss)", t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9],
                       t[10], t[11]);
}

PyMODINIT_FUNC PyInit__calconv(void) {
  PyObject* m;
  import_array();
  import_umath();
  m = PyModule_Create(&module);
  if (m == NULL) return NULL;
  zero = PyLong_FromLong(0);
  safe = PyUnicode_InternFromString("safe");
  casting_names = Py_BuildValue("(s)", "casting");
  if (zero == NULL || safe == NULL || casting_names == NULL || make_ufuncs() < 0 ||
      PyModule_AddIntConstant(m, "jday_min", CALCONV_JDAY_MIN) < 0 ||
      PyModule_AddIntConstant(m, "jday_max", CALCONV_JDAY_MAX) < 0 ||
      PyModule_AddIntConstant(m, "gregorian_year_min", CALCONV_GREGORIAN_YEAR_MIN) < 0 ||
      PyModule_AddIntConstant(m, "gregorian_year_max", CALCONV_GREGORIAN_YEAR_MAX) < 0 ||
      PyModule_AddIntConstant(m, "julian_year_min", CALCONV_JULIAN_YEAR_MIN) < 0 ||
      PyModule_AddIntConstant(m, "julian_year_max", CALCONV_JULIAN_YEAR_MAX) < 0 ||
      PyModule_AddIntConstant(m, "islamic_year_min", CALCONV_ISLAMIC_YEAR_MIN) < 0 ||
      PyModule_AddIntConstant(m, "islamic_year_max", CALCONV_ISLAMIC_YEAR_MAX) < 0 ||
      PyModule_AddStringConstant(m, "__version__", CALCONV_VERSION) < 0 ||
      PyModule_AddObject(m, "month_abbrevs", names(calconv_month_abbrevs)) < 0 ||
      PyModule_AddObject(m, "islamic_month_names", names(calconv_islamic_month_names)) < 0) {
    Py_DECREF(m);
    return NULL;
  }
  return m;
}
