/* The floor for a process that prints calconv's report: the same six lines,
   computed by nothing, printed with printf. Linked statically by
   bench/startup.sh. */
#include <stdio.h>

int main(void) {
  printf("julian day = %ld\n", 2425944L);
  printf("converted back: %d %d %ld (greg calendar)\n", 28, 11, 1929L);
  printf("%d %d %ld (julian calendar)\n", 15, 11, 1929L);
  printf("converted back: day = %ld\n", 2425944L);
  printf("%d %d %ld (Islamic calendar)\n", 25, 6, 1348L);
  printf("converted back: day = %ld\n", 2425944L);
  return 0;
}
