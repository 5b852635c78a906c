// The array loops of calconv.js: the library's four conversions over n
// elements that calconv.js has copied into the module's memory, one call
// from JavaScript for a block of elements, since a call from JavaScript
// into the module costs more than a conversion itself. They run on the
// array kernel (calconv/kernel.h): the same results as the library's
// functions, at the same cost for every day number. Each function exports
// itself under its name.
#include <cstdint>

#include "calconv/kernel.h"

#define CALCONV_JS_EXPORT(name) __attribute__((export_name(#name))) name

namespace kernel = calconv::kernel;

extern "C" {

void CALCONV_JS_EXPORT(calconv_js_date_to_jday)(const std::int16_t* day, const std::int16_t* month,
                                                const std::int32_t* year,
                                                const std::int16_t* julian, std::int32_t* jd,
                                                std::int32_t n) noexcept {
  static_cast<void>(kernel::western_day_numbers(day, month, year, kernel::calendar_column{julian},
                                                jd, static_cast<std::size_t>(n)));
}

void CALCONV_JS_EXPORT(calconv_js_jday_to_date)(const std::int32_t* jd, const std::int16_t* julian,
                                                std::int16_t* day, std::int16_t* month,
                                                std::int32_t* year, std::int32_t n) noexcept {
  kernel::western_dates(jd, kernel::calendar_column{julian}, day, month, year,
                        static_cast<std::size_t>(n));
}

void CALCONV_JS_EXPORT(calconv_js_islamic_to_jday)(const std::int16_t* day,
                                                   const std::int16_t* month,
                                                   const std::int32_t* year, std::int32_t* jd,
                                                   std::int32_t n) noexcept {
  static_cast<void>(kernel::islamic_day_numbers(day, month, year, jd, static_cast<std::size_t>(n)));
}

void CALCONV_JS_EXPORT(calconv_js_jday_to_islamic)(const std::int32_t* jd, std::int16_t* day,
                                                   std::int16_t* month, std::int32_t* year,
                                                   std::int32_t n) noexcept {
  kernel::islamic_dates(jd, day, month, year, static_cast<std::size_t>(n));
}

}  // extern "C"
