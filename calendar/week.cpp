// The week: weekday(), in C++ and in C, on the rule of week.h.
#include "week.h"

#include <cstdint>

#include "calconv/calconv.h"
#include "calconv/calendar.h"

namespace calconv {

std::int16_t weekday(jday jd) noexcept { return week::weekday(jd); }

}  // namespace calconv

extern "C" std::int16_t calconv_weekday(calconv_jday jd) noexcept {
  return calconv::week::weekday(jd);
}
