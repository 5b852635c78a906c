/* A C program of a project that uses the installed calendar library. */
#include <calconv/calconv.h>
#include <stdio.h>

int main(void) {
  const calconv_jday jd = calconv_date_to_jday(28, 11, 1929, 0);
  int16_t day = 0;
  int16_t month = 0;
  int32_t year = 0;
  calconv_jday_to_islamic(jd, &day, &month, &year);
  if (jd != 2425944 || day != 25 || month != 6 || year != 1348) {
    puts("wrong: 28 11 1929 is day 2425944, 25 6 1348 of the Islamic calendar");
    return 1;
  }
  printf("28 11 1929 is day 2425944, 25 %s 1348\n", calconv_islamic_month_names[month - 1]);
  return 0;
}
