// The seven-day week, which runs on through every calendar: the rule of
// weekday(). Internal, never installed.
#ifndef CALCONV_WEEK_H
#define CALCONV_WEEK_H

#include <cstdint>

#include "integer.h"

namespace calconv::week {

inline constexpr std::int32_t days_per_week = 7;

// ISO 8601 numbers the days 1 (Monday) to 7 (Sunday); day number 0,
// 1 January -4712 of the Julian calendar, was a Monday.
inline constexpr std::int16_t monday = 1;

// The weekday of a day number of any signed width: floored, so that the
// week runs on across day number 0.
template <class Count>
constexpr std::int16_t weekday(Count jd) noexcept {
  return static_cast<std::int16_t>(integer::floor_divide(jd, Count{days_per_week}).remainder +
                                   monday);
}

}  // namespace calconv::week

#endif  // CALCONV_WEEK_H
