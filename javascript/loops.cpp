// The array loops of calconv.js: the library's four conversions over n
// elements that calconv.js has copied into the module's memory, one call
// from JavaScript for a block of elements, since a call from JavaScript
// into the module costs more than date_to_jday itself. Each element goes
// through the library's own function, but date_to_jday's, for the years of
// western.h's band, takes the branch-free form of the library's formula
// there (as the Python loops do), which runs in two thirds of the time of
// the library's call here. Each function exports itself under its name.
#include <cstdint>

#include "../calendar/western.h"  // internal to the library: not installed
#include "calconv/calconv.h"

#define CALCONV_JS_EXPORT(name) __attribute__((export_name(#name))) name

extern "C" {

void CALCONV_JS_EXPORT(calconv_js_date_to_jday)(const std::int16_t* day, const std::int16_t* month,
                                                const std::int32_t* year,
                                                const std::int16_t* julian, std::int32_t* jd,
                                                std::int32_t n) noexcept {
  using calconv::western::banded_day_number;
  using calconv::western::rule;
  for (std::int32_t i = 0; i < n; ++i) {
    if (!calconv::western::in_band(year[i])) {
      jd[i] = calconv_date_to_jday(day[i], month[i], year[i], julian[i]);
    } else if (julian[i] == 0) {
      jd[i] = banded_day_number(day[i], month[i], year[i], rule::gregorian);
    } else {
      jd[i] = banded_day_number(day[i], month[i], year[i], rule::julian);
    }
  }
}

void CALCONV_JS_EXPORT(calconv_js_jday_to_date)(const std::int32_t* jd, const std::int16_t* julian,
                                                std::int16_t* day, std::int16_t* month,
                                                std::int32_t* year, std::int32_t n) noexcept {
  for (std::int32_t i = 0; i < n; ++i) {
    calconv_jday_to_date(jd[i], &day[i], &month[i], &year[i], julian[i]);
  }
}

void CALCONV_JS_EXPORT(calconv_js_islamic_to_jday)(const std::int16_t* day,
                                                   const std::int16_t* month,
                                                   const std::int32_t* year, std::int32_t* jd,
                                                   std::int32_t n) noexcept {
  for (std::int32_t i = 0; i < n; ++i) {
    jd[i] = calconv_islamic_to_jday(day[i], month[i], year[i]);
  }
}

void CALCONV_JS_EXPORT(calconv_js_jday_to_islamic)(const std::int32_t* jd, std::int16_t* day,
                                                   std::int16_t* month, std::int32_t* year,
                                                   std::int32_t n) noexcept {
  for (std::int32_t i = 0; i < n; ++i) {
    calconv_jday_to_islamic(jd[i], &day[i], &month[i], &year[i]);
  }
}

}  // extern "C"
