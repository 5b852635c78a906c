/*
 * Turns the result of run_calconv, 0 or 1, into the process's exit status.
 */
#include <cstdio>

#include "driver.h"

int main(int argc, char* argv[]) { return calconv::run_calconv(argc, argv, stdout, stderr); }
