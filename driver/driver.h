// The calconv program, apart from its entry point: main() only hands its
// arguments and the standard streams to run_calconv, so that tests and
// fuzz targets run exactly the code of the program.
#ifndef CALCONV_DRIVER_H
#define CALCONV_DRIVER_H

#include <cstdint>
#include <cstdio>

namespace calconv {

// Reads a decimal number as the command line gives it: blanks and tabs
// first (no other white space), then at most one sign, then digits up to
// the first other character. The value wraps modulo 2^32 and is returned as
// a signed 32-bit value; a text without digits there gives 0. Never fails.
std::int32_t text_to_number(const char* text) noexcept;

// Runs calconv on argc and argv as main() receives them: with fewer than
// three arguments it prints the usage text, otherwise the six-line report
// of the date they give. Returns the exit status: 0, or 1 when `out` could
// not take all of the output, which is then reported in one line on `err`.
int run_calconv(int argc, const char* const* argv, std::FILE* out, std::FILE* err) noexcept;

}  // namespace calconv

#endif  // CALCONV_DRIVER_H
