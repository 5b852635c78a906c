// The computus: the date of Easter Sunday, the first Sunday after the
// paschal full moon, the full moon of the church's tables that falls on or
// after 21 March. Both tables follow the moon by the 19-year cycle of the
// golden numbers; the Gregorian one corrects it, and the year, by the
// century. Internal, never installed: gregorian_julian.cpp gives easter()
// from it.
//
// Both are applied to every year, as the two calendars are: the Julian
// tables were drawn up in the 6th century and the Gregorian ones were
// first used for 1583, but their cycles run on unchanged in both
// directions, and an earlier or a later year has the date that the same
// rules give (not always the date any church kept then). Easter dates
// repeat every 532 years in the Julian calendar (19 years of the moon by
// 28 of the week and its leap days) and every 5,700,000 in the Gregorian.
#ifndef CALCONV_EASTER_H
#define CALCONV_EASTER_H

#include <cstdint>

#include "integer.h"
#include "week.h"
#include "western.h"

namespace calconv::computus {

inline constexpr std::int64_t golden_cycle = 19;  // years in which the moon's phases repeat
inline constexpr std::int64_t epact_cycle = 30;   // days of the tables' lunar month

// The day of March of the paschal full moon, 21 to 50 (32 is 1 April), in
// 64 bits so that no year's centuries and epacts wrap.
constexpr std::int64_t paschal_full_moon(std::int64_t year, western::rule r) noexcept {
  using integer::floor_divide;
  // The year's place in the moon's cycle, 0 to 18; its golden number is
  // one more.
  const std::int64_t place = floor_divide(year, golden_cycle).remainder;
  if (r == western::rule::julian) {
    return 21 + floor_divide(19 * place + 15, epact_cycle).remainder;
  }
  const std::int64_t golden = place + 1;
  // The epact, the moon's age on 1 January, less the century's leap days
  // that the Gregorian calendar drops (solar) and the tables' correction
  // of the moon's drift, eight days in 2500 years (lunar).
  const std::int64_t century = floor_divide(year, std::int64_t{100}).quotient + 1;
  const std::int64_t solar = floor_divide(3 * century, std::int64_t{4}).quotient - 12;
  const std::int64_t lunar = floor_divide(8 * century + 5, std::int64_t{25}).quotient - 5;
  std::int64_t epact = floor_divide(11 * golden + 20 + lunar - solar, epact_cycle).remainder;
  // The tables' two exceptions, so that the full moon falls by 18 April.
  if (epact == 24 || (epact == 25 && golden > 11)) {
    ++epact;
  }
  const std::int64_t moon = 44 - epact;
  return moon < 21 ? moon + epact_cycle : moon;
}

// The exact day number of Easter Sunday of any 32-bit year: the Sunday
// after the full moon (a week after it, when the full moon is a Sunday).
constexpr std::int64_t exact_day_number(std::int32_t year, western::rule r) noexcept {
  const std::int64_t full_moon =
      western::day_number<std::int64_t>(0, 3, year, r) + paschal_full_moon(year, r);
  return full_moon + week::days_per_week - week::weekday(full_moon) % week::days_per_week;
}

}  // namespace calconv::computus

#endif  // CALCONV_EASTER_H
