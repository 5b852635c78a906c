/* The C interface, from C99: a table of dates with known day numbers (both
 * 32-bit ends, carried months, month 13, negative years) and a few known
 * weekdays, month lengths and Easters, then random values over every
 * input's whole type, each compared with the C++ functions. Prints each
 * disagreement and exits with 1 if there is one. */
#include <calconv/calconv.h>
#include <stdio.h>
#include <string.h>

#include "reference.h"

/* Feeds the same inputs to calconv's C functions and to the reference_ functions and counts the
   mismatches. main goes from range limits and name tables through the two case tables, both ends
   and some known facts to 20000 random rounds. Agreement alone would miss an error common to both
   sides, so the tables and known facts also hold literal values. A mismatch does not stop the run:
   fail adds it to failures, which main turns into the exit status. */
static int failures = 0;

/* Printing stops after 20 mismatches, since one broken conversion could fail in thousands of
   random rounds, but failures keeps counting for the final total. The four numbers mean what the
   caller chooses, with 0 in unused places. */
static void fail(const char* what, long a, long b, long c, long d) {
  if (++failures <= 20) {
    printf("FAILED: %s (%ld %ld %ld %ld)\n", what, a, b, c, d);
  }
}

struct western_case {
  int16_t day, month;
  int32_t year;
  int16_t julian;
  calconv_jday jd;
};

/* Days and months out of range are counted on, not refused: day 0 of January 2000 is 2451544, one
   less than 1 January, and month -11 of 2001 is twelve months before its month 1, so January 2000. */
static const struct western_case western_cases[] = {
    {28, 11, 1929, 0, 2425944},         {15, 11, 1929, 1, 2425944},
    {24, 11, -4713, 0, 0},              {1, 1, -4712, 1, 0},
    {15, 5, -5884323, 0, CALCONV_JDAY_MIN}, {16, 3, -5884202, 1, CALCONV_JDAY_MIN},
    {3, 6, 5874898, 0, CALCONV_JDAY_MAX},   {17, 10, 5874777, 1, CALCONV_JDAY_MAX},
    {29, 2, 1900, 0, 2415080},          {1, 13, 1999, 0, 2451545}, /* month 13: January 2000 */
    {1, 0, 2000, 0, 2451514},           {1, -11, 2001, 0, 2451545},
    {0, 1, 2000, 0, 2451544},           {1, 25, 2147483646, 0, -1624997804},
    {1, 1, 2000, -1, 2451558}, /* any julian other than 0 is the Julian calendar */
};

struct islamic_case {
  int16_t day, month;
  int32_t year;
  calconv_jday jd;
};

/* Day 25 of month 6, 1348 is 2425944, the same day as 28 November 1929 in western_cases, which
   ties the two tables together. Years 0 and 1 start 1948440 - 1948086 = 354 days apart. */
static const struct islamic_case islamic_cases[] = {
    {1, 1, 0, 1948086},          {1, 1, 1, 1948440},
    {25, 6, 1348, 2425944},      {15, 7, -6065559, CALCONV_JDAY_MIN},
    {18, 9, 6054563, CALCONV_JDAY_MAX}, {1, 0, 1, 1948470}, /* month 0: 30 days after month 1 */
    {1, 13, 1, 1948794},         {1, -1, 1, 1948381}, /* 354 after, 59 before */
};

/* Values of the signed types from unsigned bits, with no
 * implementation-defined conversion. */
static int16_t as_int16(uint32_t bits) {
  /* int32_t holds all of 0 to 65535, so the upper half can move down by 65536 before the
     narrowing: 65535 becomes -1, and 32768 becomes -32768. */
  const int32_t v = (int32_t)(bits & 0xffffu);
  return (int16_t)(v >= 32768 ? v - 65536 : v);
}

static int32_t as_int32(uint32_t bits) {
  /* 2^31 comes off in unsigned arithmetic first, so the cast sees at most 2147483647. The second
     2^31 goes in two steps, as it does not fit an int32_t: 4294967295 gives 2147483647 -
     2147483647 - 1 = -1. */
  return bits > 2147483647u ? (int32_t)(bits - 2147483648u) - 2147483647 - 1 : (int32_t)bits;
}

/* A fixed start repeats the same values in each run, so a failure can be reproduced. It must not
   be 0, which the shifts and exclusive ors would keep at 0. */
static uint64_t state = 0x9e3779b97f4a7c15u;

static uint32_t next_bits(void) { /* xorshift64* */
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  return (uint32_t)((state * 0x2545f4914f6cdd1du) >> 32);
}

/* The C and C++ results for one day number, in both Western calendars and
 * the Islamic one. */
static void compare_dates(calconv_jday jd) {
  int16_t selector;
  for (selector = 0; selector < 2; ++selector) {
    int16_t d = 0, m = 0, rd = 0, rm = 0;
    int32_t y = 0, ry = 0;
    calconv_jday_to_date(jd, &d, &m, &y, selector);
    reference_jday_to_date(jd, &rd, &rm, &ry, selector);
    /* Of the two results only the days are printed, so equal last numbers mean that the month or
       the year differs. */
    if (d != rd || m != rm || y != ry) fail("calconv_jday_to_date", jd, selector, d, rd);
  }
  {
    int16_t d = 0, m = 0, rd = 0, rm = 0;
    int32_t y = 0, ry = 0;
    calconv_jday_to_islamic(jd, &d, &m, &y);
    reference_jday_to_islamic(jd, &rd, &rm, &ry);
    if (d != rd || m != rm || y != ry) fail("calconv_jday_to_islamic", jd, d, rd, y);
  }
}

/* The weekday, leap years, month lengths, valid dates and Easter, from C
 * and from C++, for the same inputs. */
static void compare_facts(int16_t day, int16_t month, int32_t year, int16_t julian,
                          calconv_jday jd) {
  if (calconv_weekday(jd) != reference_weekday(jd)) fail("calconv_weekday", jd, 0, 0, 0);
  if (calconv_is_leap_year(year, julian) != reference_is_leap_year(year, julian))
    fail("calconv_is_leap_year", year, julian, 0, 0);
  if (calconv_days_in_month(month, year, julian) != reference_days_in_month(month, year, julian))
    fail("calconv_days_in_month", month, year, julian, 0);
  if (calconv_is_valid_date(day, month, year, julian) !=
      reference_is_valid_date(day, month, year, julian))
    fail("calconv_is_valid_date", day, month, year, julian);
  if (calconv_islamic_is_leap_year(year) != reference_islamic_is_leap_year(year))
    fail("calconv_islamic_is_leap_year", year, 0, 0, 0);
  if (calconv_islamic_days_in_month(month, year) != reference_islamic_days_in_month(month, year))
    fail("calconv_islamic_days_in_month", month, year, 0, 0);
  if (calconv_is_valid_islamic_date(day, month, year) !=
      reference_is_valid_islamic_date(day, month, year))
    fail("calconv_is_valid_islamic_date", day, month, year, 0);
  if (calconv_easter(year, julian) != reference_easter(year, julian))
    fail("calconv_easter", year, julian, 0, 0);
}

int main(void) {
  size_t i;
  int k;
  /* The order must match that of reference_limit, which is asked by index. */
  const int32_t limits[] = {CALCONV_JDAY_MIN,           CALCONV_JDAY_MAX,
                            CALCONV_GREGORIAN_YEAR_MIN, CALCONV_GREGORIAN_YEAR_MAX,
                            CALCONV_JULIAN_YEAR_MIN,    CALCONV_JULIAN_YEAR_MAX,
                            CALCONV_ISLAMIC_YEAR_MIN,   CALCONV_ISLAMIC_YEAR_MAX};

  for (k = 0; k < 8; ++k) {
    if (limits[k] != reference_limit(k)) fail("a range limit", k, limits[k], reference_limit(k), 0);
  }
  for (k = 0; k < 12; ++k) {
    if (strcmp(calconv_month_abbrevs[k], reference_month_abbrev(k)) != 0)
      fail("calconv_month_abbrevs", k, 0, 0, 0);
    if (strcmp(calconv_islamic_month_names[k], reference_islamic_month_name(k)) != 0)
      fail("calconv_islamic_month_names", k, 0, 0, 0);
  }
  /* Indexes start at 0, so 10 is November and 8 is the ninth Islamic month. These literals catch a
     shifted table that both interfaces share. */
  if (strcmp(calconv_month_abbrevs[10], "NOV") != 0 ||
      strcmp(calconv_islamic_month_names[8], "Ramadan") != 0)
    fail("the name tables", 0, 0, 0, 0);

  for (i = 0; i < sizeof western_cases / sizeof western_cases[0]; ++i) {
    const struct western_case* c = &western_cases[i];
    const calconv_jday jd = calconv_date_to_jday(c->day, c->month, c->year, c->julian);
    if (jd != c->jd || jd != reference_date_to_jday(c->day, c->month, c->year, c->julian))
      fail("calconv_date_to_jday of the table", c->day, c->month, c->year, jd);
    /* Reads back the table's day number, not the computed jd, so a wrong forward conversion does
       not change which day is tested here. */
    compare_dates(c->jd);
  }
  for (i = 0; i < sizeof islamic_cases / sizeof islamic_cases[0]; ++i) {
    const struct islamic_case* c = &islamic_cases[i];
    const calconv_jday jd = calconv_islamic_to_jday(c->day, c->month, c->year);
    if (jd != c->jd || jd != reference_islamic_to_jday(c->day, c->month, c->year))
      fail("calconv_islamic_to_jday of the table", c->day, c->month, c->year, jd);
    compare_dates(c->jd);
  }
  {
    /* The dates of both ends, read back. */
    int16_t d = 0, m = 0;
    int32_t y = 0;
    /* compare_dates only shows that C and C++ agree at the ends; these literals also fix which
       dates they are. */
    calconv_jday_to_date(CALCONV_JDAY_MIN, &d, &m, &y, 0);
    if (d != 15 || m != 5 || y != -5884323) fail("the Gregorian date of CALCONV_JDAY_MIN", d, m, y, 0);
    calconv_jday_to_islamic(CALCONV_JDAY_MAX, &d, &m, &y);
    if (d != 18 || m != 9 || y != 6054563) fail("the Islamic date of CALCONV_JDAY_MAX", d, m, y, 0);
  }

  /* Weekdays run from 1 for Monday to 7 for Sunday. Month 13 has length 0 here, although
     calconv_date_to_jday carries it into the next year. The Easters are compared as day numbers,
     so they rely on the conversion that the table has just tested. */
  if (calconv_weekday(2299160) != 4 || calconv_weekday(CALCONV_JDAY_MIN) != 6 ||
      calconv_islamic_days_in_month(9, 1446) != 30 || calconv_days_in_month(2, 1900, 1) != 29 ||
      calconv_days_in_month(13, 2000, 0) != 0 || calconv_is_valid_date(29, 2, 1900, 0) ||
      !calconv_is_valid_date(29, 2, 1900, 1) || !calconv_islamic_is_leap_year(-1) ||
      calconv_is_valid_islamic_date(30, 12, 1446) || calconv_is_leap_year(1900, 0) ||
      calconv_easter(1066, 1) != calconv_date_to_jday(16, 4, 1066, 1) ||
      calconv_easter(1818, 0) != calconv_date_to_jday(22, 3, 1818, 0))
    fail("the known weekdays, month lengths, valid dates and Easters", 0, 0, 0, 0);

  for (k = 0; k < 20000; ++k) {
    /* One draw per statement fixes which value each variable gets; C leaves the order of
       evaluation open among the arguments of one call. */
    const int16_t day = as_int16(next_bits());
    const int16_t month = as_int16(next_bits());
    const int32_t year = as_int32(next_bits());
    const int16_t julian = as_int16(next_bits());
    const calconv_jday jd = as_int32(next_bits());
    if (calconv_date_to_jday(day, month, year, julian) !=
        reference_date_to_jday(day, month, year, julian))
      fail("calconv_date_to_jday", day, month, year, julian);
    if (calconv_islamic_to_jday(day, month, year) != reference_islamic_to_jday(day, month, year))
      fail("calconv_islamic_to_jday", day, month, year, 0);
    compare_dates(jd);
    /* Whole types, then days and months near a month's, as valid dates are. */
    compare_facts(day, month, year, julian, jd);
    /* A random int16 month is 1 to 12 in only about 4 of 20000 rounds, so the call above hardly
       reaches real months. The masks give days 0 to 31 and months 0 to 15, which still include
       some invalid ones. */
    compare_facts((int16_t)(day & 31), (int16_t)(month & 15), year, julian, jd);
  }

  if (failures != 0) {
    printf("%d disagreements\n", failures);
    return 1;
  }
  puts("the C interface agrees with the C++ functions");
  return 0;
}
