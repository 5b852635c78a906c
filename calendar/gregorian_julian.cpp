// The proleptic Gregorian and Julian calendars: the library's functions on
// the rules of western.h. date_to_jday is the closed formula; jday_to_date
// has no calendar rules of its own: it searches with the same formula, so
// the two agree by construction.
#include <cstdint>

#include "calendar/calendar.h"
#include "western.h"

namespace calendar {

const char* const month_abbrevs[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

jday date_to_jday(std::int16_t day, std::int16_t month, std::int32_t year,
                  std::int16_t julian) noexcept {
  if (!western::has_month_start(month)) {
    const western::month_of_year carried = western::carry_month(month, year);
    month = carried.month;
    year = carried.year;
  }
  return western::day_number<std::int32_t>(day, month, year, western::rule_of(julian));
}

void jday_to_date(jday jd, std::int16_t* day, std::int16_t* month, std::int32_t* year,
                  std::int16_t julian) noexcept {
  const western::date d = western::search(jd, julian, [] {});
  *year = d.year;
  *month = d.month;
  *day = d.day;
}

}  // namespace calendar
