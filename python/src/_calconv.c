/* calconv for Python: the library's four conversions on Python ints, and
 * the loops behind their NumPy arrays (calconv/_arrays.py), on the C
 * interface <calconv/calconv.h>.
 *
 * Written on CPython's own C API rather than a binding library, since a
 * scalar call is the whole cost here: it is parsed with METH_FASTCALL,
 * converted with PyLong_AsLongAndOverflow and answered with small ints and
 * one tuple. Any argument that is not an int sends the call to _arrays.py,
 * which checks and broadcasts the arrays and calls loop() below. */
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <calconv/calconv.h>
#include <stdint.h>
#include <string.h>

#ifndef CALCONV_VERSION
#error "CALCONV_VERSION, the project's version, comes from the build (setup.py or CMake)"
#endif

/* The C type of each argument, with its range (_arrays.py reads them as
 * _kinds). */
enum kind { DAY16, JDAY32, KINDS };
static const long kind_min[KINDS] = {INT16_MIN, INT32_MIN};
static const long kind_max[KINDS] = {INT16_MAX, INT32_MAX};
static const char* const kind_name[KINDS] = {"a 16-bit integer", "a 32-bit integer"};

/* The four functions, with their arguments' names and kinds; julian is
 * optional (0, the Gregorian calendar). */
enum function { DATE_TO_JDAY, JDAY_TO_DATE, ISLAMIC_TO_JDAY, JDAY_TO_ISLAMIC, FUNCTIONS };
static const struct {
  const char* name;
  int required, count;
  const char* args[4];
  enum kind kinds[4];
} functions[FUNCTIONS] = {
    {"date_to_jday", 3, 4, {"day", "month", "year", "julian"}, {DAY16, DAY16, JDAY32, DAY16}},
    {"jday_to_date", 1, 2, {"jd", "julian"}, {JDAY32, DAY16}},
    {"islamic_to_jday", 3, 3, {"day", "month", "year"}, {DAY16, DAY16, JDAY32}},
    {"jday_to_islamic", 1, 1, {"jd"}, {JDAY32}},
};

static PyObject* arrays_module = NULL; /* calconv._arrays, imported at its first use */

static PyObject* overflow(enum function f, int arg, PyObject* value) {
  const enum kind k = functions[f].kinds[arg];
  return PyErr_Format(PyExc_OverflowError, "%s(): %s must be from %ld to %ld (%s), not %R",
                      functions[f].name, functions[f].args[arg], kind_min[k], kind_max[k],
                      kind_name[k], value);
}

/* The arguments in order, keywords included; NULL for one not given. */
static int gather(enum function f, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames,
                  PyObject** out) {
  const int count = functions[f].count;
  int i;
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
        PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument %R",
                     functions[f].name, key);
        return -1;
      }
      if (out[i] != NULL) {
        PyErr_Format(PyExc_TypeError, "%s() got multiple values for argument '%s'",
                     functions[f].name, functions[f].args[i]);
        return -1;
      }
      out[i] = args[nargs + k];
    }
  }
  for (i = 0; i < functions[f].required; ++i) {
    if (out[i] == NULL) {
      PyErr_Format(PyExc_TypeError, "%s() missing required argument '%s'", functions[f].name,
                   functions[f].args[i]);
      return -1;
    }
  }
  return 0;
}

/* Calls calconv._arrays.<name>(*arguments), for arguments that are not all
 * ints. */
static PyObject* call_arrays(enum function f, PyObject** values) {
  PyObject* call;
  PyObject* result;
  PyObject* list[4];
  int n = 0;
  if (arrays_module == NULL) {
    arrays_module = PyImport_ImportModule("calconv._arrays");
    if (arrays_module == NULL) return NULL;
  }
  call = PyObject_GetAttrString(arrays_module, functions[f].name);
  if (call == NULL) return NULL;
  while (n < functions[f].count && values[n] != NULL) {
    list[n] = values[n];
    ++n;
  }
  result = PyObject_Vectorcall(call, list, (size_t)n, NULL);
  Py_DECREF(call);
  return result;
}

/* Reads the arguments as C values when every one given is an int; returns
 * 1 then, 0 when one is not an int (the array path), -1 on an error. */
static int scalars(enum function f, PyObject** values, long* out) {
  int i;
  for (i = 0; i < functions[f].count; ++i) {
    int overflowed = 0;
    const enum kind k = functions[f].kinds[i];
    if (values[i] == NULL) {
      out[i] = 0;
      continue;
    }
    if (!PyLong_Check(values[i])) return 0;
    out[i] = PyLong_AsLongAndOverflow(values[i], &overflowed);
    if (out[i] == -1 && PyErr_Occurred()) return -1;
    if (overflowed || out[i] < kind_min[k] || out[i] > kind_max[k]) {
      overflow(f, i, values[i]);
      return -1;
    }
  }
  return 1;
}

static PyObject* date_tuple(int16_t day, int16_t month, int32_t year) {
  const long values[3] = {day, month, year};
  PyObject* t = PyTuple_New(3);
  int i;
  for (i = 0; t != NULL && i < 3; ++i) {
    PyObject* item = PyLong_FromLong(values[i]);
    if (item == NULL) Py_CLEAR(t); /* a tuple frees the items it has */
    else PyTuple_SET_ITEM(t, i, item);
  }
  return t;
}

static PyObject* convert(enum function f, PyObject* const* args, Py_ssize_t nargs,
                         PyObject* kwnames) {
  PyObject* values[4];
  long v[4];
  int16_t day = 0, month = 0;
  int32_t year = 0;
  int scalar;
  if (gather(f, args, nargs, kwnames, values) < 0) return NULL;
  scalar = scalars(f, values, v);
  if (scalar < 0) return NULL;
  if (scalar == 0) return call_arrays(f, values);
  switch (f) {
    case DATE_TO_JDAY:
      return PyLong_FromLong(
          calconv_date_to_jday((int16_t)v[0], (int16_t)v[1], (int32_t)v[2], (int16_t)v[3]));
    case JDAY_TO_DATE:
      calconv_jday_to_date((int32_t)v[0], &day, &month, &year, (int16_t)v[1]);
      return date_tuple(day, month, year);
    case ISLAMIC_TO_JDAY:
      return PyLong_FromLong(calconv_islamic_to_jday((int16_t)v[0], (int16_t)v[1], (int32_t)v[2]));
    default:
      calconv_jday_to_islamic((int32_t)v[0], &day, &month, &year);
      return date_tuple(day, month, year);
  }
}

/* The four module functions, each convert() of its own function. */
#define CALCONV_FUNCTION(name, f)                                                    \
  static PyObject* name(PyObject* self, PyObject* const* args, Py_ssize_t nargs,     \
                        PyObject* kwnames) {                                         \
    (void)self;                                                                      \
    return convert(f, args, nargs, kwnames);                                         \
  }
CALCONV_FUNCTION(date_to_jday, DATE_TO_JDAY)
CALCONV_FUNCTION(jday_to_date, JDAY_TO_DATE)
CALCONV_FUNCTION(islamic_to_jday, ISLAMIC_TO_JDAY)
CALCONV_FUNCTION(jday_to_islamic, JDAY_TO_ISLAMIC)
#undef CALCONV_FUNCTION

/* --- The array loop -------------------------------------------------- */

/* An input array: one-dimensional and contiguous, of any integer type in
 * native byte order; of length 1, it is one value for every element. */
struct input {
  Py_buffer view;
  int is_signed;
  Py_ssize_t length;
};

static int open_input(PyObject* object, struct input* in) {
  const char* format;
  if (PyObject_GetBuffer(object, &in->view, PyBUF_C_CONTIGUOUS | PyBUF_FORMAT) < 0) return -1;
  format = in->view.format != NULL ? in->view.format : "B";
  if (*format == '@' || *format == '=') ++format;
  if (strlen(format) != 1 || strchr("bBhHiIlLqQ?", *format) == NULL ||
      (in->view.itemsize != 1 && in->view.itemsize != 2 && in->view.itemsize != 4 &&
       in->view.itemsize != 8)) {
    PyErr_Format(PyExc_TypeError, "an array of integers in native byte order, not format '%s'",
                 in->view.format);
    PyBuffer_Release(&in->view);
    return -1;
  }
  in->is_signed = strchr("bhilq", *format) != NULL;
  in->length = in->view.len / in->view.itemsize;
  return 0;
}

enum { BLOCK = 256 };  /* the temporaries, 6 KB, stay in the first-level cache */

/* Converts elements start to start + count of an input (or its one value,
 * count times) to integers of `size` bytes in out; returns nonzero when a
 * value lies outside the range of the argument's C type. Unsigned 64-bit
 * values past INT64_MAX count as INT64_MAX, outside every range. */
static uint64_t convert_values(const struct input* in, enum kind k, Py_ssize_t start,
                               Py_ssize_t count, void* out, int size) {
  /* Both ranges span a power of two, 2^bits values from low: x is within
   * when x - low, unsigned, has no bit from bits up (a shift, where a
   * compare of 64-bit values would stop the vectorizer). */
  const unsigned bits = k == DAY16 ? 16 : 32;
  const int64_t low = kind_min[k];
  const int one = in->length == 1;
  Py_ssize_t i;
  uint64_t outside = 0;
  if (one) start = 0;
#define CALCONV_AS_IS(v) ((int64_t)(v))
#define CALCONV_CLAMPED(v) ((v) > (uint64_t)INT64_MAX ? INT64_MAX : (int64_t)(v))
#define CALCONV_CONVERT(type, target, value)                                             \
  do {                                                                                   \
    target* o = (target*)out;                                                            \
    for (i = 0; i < count; ++i) {                                                        \
      const int64_t x = value(((const type*)(const void*)in->view.buf)[start + (one ? 0 : i)]); \
      outside |= ((uint64_t)x - (uint64_t)low) >> bits;                                  \
      o[i] = (target)x;                                                                  \
    }                                                                                    \
  } while (0)
#define CALCONV_CONVERT_TO(target)                                       \
  switch (in->view.itemsize * (in->is_signed ? 1 : -1)) {                \
    case 1: CALCONV_CONVERT(int8_t, target, CALCONV_AS_IS); break;       \
    case -1: CALCONV_CONVERT(uint8_t, target, CALCONV_AS_IS); break;     \
    case 2: CALCONV_CONVERT(int16_t, target, CALCONV_AS_IS); break;      \
    case -2: CALCONV_CONVERT(uint16_t, target, CALCONV_AS_IS); break;    \
    case 4: CALCONV_CONVERT(int32_t, target, CALCONV_AS_IS); break;      \
    case -4: CALCONV_CONVERT(uint32_t, target, CALCONV_AS_IS); break;    \
    case 8: CALCONV_CONVERT(int64_t, target, CALCONV_AS_IS); break;      \
    default: CALCONV_CONVERT(uint64_t, target, CALCONV_CLAMPED);         \
  }
  switch (size) {
    case 2: CALCONV_CONVERT_TO(int16_t) break;
    case 4: CALCONV_CONVERT_TO(int32_t) break;
    default: CALCONV_CONVERT_TO(int64_t)
  }
#undef CALCONV_CONVERT_TO
#undef CALCONV_CONVERT
#undef CALCONV_CLAMPED
#undef CALCONV_AS_IS
  return outside;
}

/* convert_values to the argument's C type; returns the index of the first
 * value outside its range, or -1, with the value in *bad. */
static Py_ssize_t convert_block(const struct input* in, enum kind k, Py_ssize_t start,
                                Py_ssize_t count, void* out, int64_t* bad) {
  Py_ssize_t i;
  if (!convert_values(in, k, start, count, out, k == DAY16 ? 2 : 4)) return -1;
  /* Found again, element by element, only when there is one. */
  for (i = 0; i < count; ++i) {
    if (convert_values(in, k, start + i, 1, bad, 8)) return i;
  }
  return -1;
}

/* loop(function, outputs, *inputs): fills the outputs (int32 day numbers,
 * or int16 days, int16 months and int32 years, each a contiguous array of
 * n elements) from the inputs, element by element, with the GIL released.
 * The inputs hold n elements or one. A value outside its argument's type
 * raises OverflowError, and the outputs are then left unfinished. */
static PyObject* loop(PyObject* self, PyObject* const* args, Py_ssize_t nargs) {
  struct input in[4];
  Py_buffer out[3];
  int opened_in = 0, opened_out = 0, outputs, i;
  long which;
  enum function f;
  Py_ssize_t n, start, bad_at = -1;
  int bad_arg = -1;
  int64_t bad_value = 0;
  PyObject* result = NULL;
  (void)self;
  if (nargs < 2 || !PyLong_Check(args[0]) || !PyTuple_Check(args[1])) {
    PyErr_SetString(PyExc_TypeError, "loop(function, outputs, *inputs)");
    return NULL;
  }
  which = PyLong_AsLong(args[0]);
  if (which < 0 || which >= FUNCTIONS) {
    PyErr_SetString(PyExc_ValueError, "loop(): no such function");
    return NULL;
  }
  f = (enum function)which;
  outputs = (f == DATE_TO_JDAY || f == ISLAMIC_TO_JDAY) ? 1 : 3;
  if (PyTuple_GET_SIZE(args[1]) != outputs || nargs - 2 != functions[f].count) {
    PyErr_SetString(PyExc_TypeError, "loop(): wrong number of outputs or inputs");
    return NULL;
  }
  for (i = 0; i < outputs; ++i, ++opened_out) {
    if (PyObject_GetBuffer(PyTuple_GET_ITEM(args[1], i), &out[i],
                           PyBUF_C_CONTIGUOUS | PyBUF_WRITABLE) < 0)
      goto done;
  }
  n = out[0].len / (outputs == 1 ? 4 : 2);
  if (outputs == 1 ? out[0].len != 4 * n
                   : (out[1].len != 2 * n || out[2].len != 4 * n || out[0].len != 2 * n)) {
    PyErr_SetString(PyExc_ValueError, "loop(): outputs of the wrong sizes");
    goto done;
  }
  for (i = 0; i < functions[f].count; ++i, ++opened_in) {
    if (open_input(args[2 + i], &in[i]) < 0) goto done;
    if (in[i].length != n && in[i].length != 1) {
      PyBuffer_Release(&in[i].view);
      PyErr_SetString(PyExc_ValueError, "loop(): an input of the wrong length");
      goto done;
    }
  }

  Py_BEGIN_ALLOW_THREADS
  int16_t t16[4][BLOCK];
  int32_t t32[4][BLOCK];
  const void* arg[4];
  for (start = 0; start < n && bad_arg < 0; start += BLOCK) {
    const Py_ssize_t count = n - start < BLOCK ? n - start : BLOCK;
    Py_ssize_t k;
    for (i = 0; i < functions[f].count; ++i) {
      const enum kind kd = functions[f].kinds[i];
      void* temp = kd == DAY16 ? (void*)t16[i] : (void*)t32[i];
      if (in[i].is_signed && in[i].view.itemsize == (kd == DAY16 ? 2 : 4) && in[i].length == n) {
        /* Of the argument's own C type: read where it lies. */
        arg[i] = (const char*)in[i].view.buf + start * in[i].view.itemsize;
        continue;
      }
      arg[i] = temp;
      if (in[i].length == 1 && start > 0) continue; /* one value, converted already */
      k = convert_block(&in[i], kd, start, in[i].length == 1 ? (n < BLOCK ? n : BLOCK) : count,
                        temp, &bad_value);
      if (k >= 0) {
        bad_arg = i;
        bad_at = in[i].length == 1 ? 0 : start + k;
        break;
      }
    }
    if (bad_arg >= 0) break;
    switch (f) {
      case DATE_TO_JDAY: {
        const int16_t* day = (const int16_t*)arg[0];
        const int16_t* month = (const int16_t*)arg[1];
        const int32_t* year = (const int32_t*)arg[2];
        const int16_t* julian = (const int16_t*)arg[3];
        int32_t* jd = (int32_t*)out[0].buf + start;
        for (k = 0; k < count; ++k) jd[k] = calconv_date_to_jday(day[k], month[k], year[k], julian[k]);
        break;
      }
      case ISLAMIC_TO_JDAY: {
        const int16_t* day = (const int16_t*)arg[0];
        const int16_t* month = (const int16_t*)arg[1];
        const int32_t* year = (const int32_t*)arg[2];
        int32_t* jd = (int32_t*)out[0].buf + start;
        for (k = 0; k < count; ++k) jd[k] = calconv_islamic_to_jday(day[k], month[k], year[k]);
        break;
      }
      case JDAY_TO_DATE: {
        const int32_t* jd = (const int32_t*)arg[0];
        const int16_t* julian = (const int16_t*)arg[1];
        int16_t* d = (int16_t*)out[0].buf + start;
        int16_t* m = (int16_t*)out[1].buf + start;
        int32_t* y = (int32_t*)out[2].buf + start;
        for (k = 0; k < count; ++k) calconv_jday_to_date(jd[k], d + k, m + k, y + k, julian[k]);
        break;
      }
      default: {
        const int32_t* jd = (const int32_t*)arg[0];
        int16_t* d = (int16_t*)out[0].buf + start;
        int16_t* m = (int16_t*)out[1].buf + start;
        int32_t* y = (int32_t*)out[2].buf + start;
        for (k = 0; k < count; ++k) calconv_jday_to_islamic(jd[k], d + k, m + k, y + k);
        break;
      }
    }
  }
  Py_END_ALLOW_THREADS

  if (bad_arg >= 0) {
    const enum kind kd = functions[f].kinds[bad_arg];
    PyErr_Format(PyExc_OverflowError,
                 "%s(): %s must be from %ld to %ld (%s); element %zd of the array is %lld",
                 functions[f].name, functions[f].args[bad_arg], kind_min[kd], kind_max[kd],
                 kind_name[kd], bad_at, (long long)bad_value);
    goto done;
  }
  result = Py_None;
  Py_INCREF(result);
done:
  for (i = 0; i < opened_in; ++i) PyBuffer_Release(&in[i].view);
  for (i = 0; i < opened_out; ++i) PyBuffer_Release(&out[i]);
  return result;
}

/* --- The module ------------------------------------------------------ */

#define CALCONV_FASTCALL(name) (PyCFunction)(void (*)(void))(name), METH_FASTCALL | METH_KEYWORDS

static PyMethodDef methods[] = {
    {"date_to_jday", CALCONV_FASTCALL(date_to_jday),
     "date_to_jday(day, month, year, julian=0)\n--\n\n"
     "The day number of a date of the Gregorian calendar (julian 0) or of the\n"
     "Julian calendar (any other julian). Nothing is validated: day 0 is the\n"
     "last day of the month before, days past a month's end run on into the\n"
     "next months, and months outside 1 to 12 carry into the year (month 13\n"
     "is January of the next year, month 0 December of the one before).\n"
     "Exact whenever the day number lies from jday_min to jday_max.\n\n"
     "day, month and julian are 16-bit integers, year a 32-bit one; a value\n"
     "outside its type raises OverflowError, one that is not an integer\n"
     "TypeError. Arrays of integers (NumPy, or sequences) broadcast against\n"
     "each other and against ints, and give an int32 array."},
    {"jday_to_date", CALCONV_FASTCALL(jday_to_date),
     "jday_to_date(jd, julian=0)\n--\n\n"
     "The Gregorian (julian 0) or Julian date of day number jd, a 32-bit\n"
     "integer, as a tuple (day, month, year): a valid date for every jd, whose\n"
     "date_to_jday is jd. Arrays give a tuple of three arrays (int16 days,\n"
     "int16 months, int32 years)."},
    {"islamic_to_jday", CALCONV_FASTCALL(islamic_to_jday),
     "islamic_to_jday(day, month, year)\n--\n\n"
     "The day number of a date of the arithmetic Islamic calendar (years of\n"
     "354 or 355 days in a 30-year cycle; 1 Muharram of year 1 is day\n"
     "1948440). Day and month are not validated: day 0 is the last day of\n"
     "the month before, month 13 lies 354 days after month 1 of the same\n"
     "year. Exact whenever the day number lies from jday_min to jday_max.\n"
     "Types, errors and arrays as for date_to_jday."},
    {"jday_to_islamic", CALCONV_FASTCALL(jday_to_islamic),
     "jday_to_islamic(jd)\n--\n\n"
     "The date of day number jd in the arithmetic Islamic calendar, as a tuple\n"
     "(day, month, year): a valid date for every 32-bit jd, whose\n"
     "islamic_to_jday is jd. Arrays as for jday_to_date."},
    {"loop", (PyCFunction)(void (*)(void))loop, METH_FASTCALL,
     "The loop behind the array functions (calconv._arrays)."},
    {NULL, NULL, 0, NULL},
};

static struct PyModuleDef module = {
    PyModuleDef_HEAD_INIT, "calconv._calconv",
    "calconv's conversions, on the C library (see the package calconv).", -1, methods,
    NULL, NULL, NULL, NULL,
};

static PyObject* names(const char* const* table) {
  PyObject* t = PyTuple_New(12);
  int i;
  if (t == NULL) return NULL;
  for (i = 0; i < 12; ++i) {
    PyObject* s = PyUnicode_FromString(table[i]);
    if (s == NULL) {
      Py_DECREF(t);
      return NULL;
    }
    PyTuple_SET_ITEM(t, i, s);
  }
  return t;
}

PyMODINIT_FUNC PyInit__calconv(void) {
  PyObject* m = PyModule_Create(&module);
  const struct {
    const char* name;
    long value;
  } limits[] = {
      {"jday_min", CALCONV_JDAY_MIN},
      {"jday_max", CALCONV_JDAY_MAX},
      {"gregorian_year_min", CALCONV_GREGORIAN_YEAR_MIN},
      {"gregorian_year_max", CALCONV_GREGORIAN_YEAR_MAX},
      {"julian_year_min", CALCONV_JULIAN_YEAR_MIN},
      {"julian_year_max", CALCONV_JULIAN_YEAR_MAX},
      {"islamic_year_min", CALCONV_ISLAMIC_YEAR_MIN},
      {"islamic_year_max", CALCONV_ISLAMIC_YEAR_MAX},
  };
  size_t i;
  if (m == NULL) return NULL;
  for (i = 0; i < sizeof limits / sizeof limits[0]; ++i) {
    if (PyModule_AddIntConstant(m, limits[i].name, limits[i].value) < 0) goto fail;
  }
  if (PyModule_AddStringConstant(m, "__version__", CALCONV_VERSION) < 0) goto fail;
  if (PyModule_AddObject(m, "month_abbrevs", names(calconv_month_abbrevs)) < 0) goto fail;
  if (PyModule_AddObject(m, "islamic_month_names", names(calconv_islamic_month_names)) < 0)
    goto fail;
  if (PyModule_AddObject(m, "_kinds",
                         Py_BuildValue("((lls)(lls))", kind_min[DAY16], kind_max[DAY16],
                                       kind_name[DAY16], kind_min[JDAY32], kind_max[JDAY32],
                                       kind_name[JDAY32])) < 0)
    goto fail;
  return m;
fail:
  Py_DECREF(m);
  return NULL;
}
