// Runs the calconv program as a child process and collects what it does:
// with fork and exec, in a cross build through the emulator that the build
// names; on Windows with CreateProcess.
#ifndef CALCONV_TESTS_CHILD_PROCESS_H
#define CALCONV_TESTS_CHILD_PROCESS_H

#include <cstdint>
#include <string>
#include <vector>

namespace process {

// Where the child's standard output goes: a pipe read by the test, a file
// that takes nothing more (full: /dev/full, or where a system has none, a
// file under a file-size limit of 0), a descriptor that takes no write
// (unwritable: on POSIX one open for reading only, not a closed one, whose
// number a library preloaded into the child, such as libfaketime, may take
// for a file of its own; on Windows no handle at all), or a pipe whose
// reader has already gone.
enum class output : std::uint8_t { pipe, full, unwritable, reader_gone };

// Whether this system has `full` (Windows has not), and the reason, as
// strerror gives it, for which a write to it fails: "No space left on
// device" for /dev/full, "File too large" under the limit.
bool can_fill();
std::string full_reason();

struct options {
  output stdout_to = output::pipe;
  // The child's disposition of SIGPIPE, set in the child whatever this
  // process has: the default (the signal ends it) or ignored. (Windows has
  // no SIGPIPE: a write to a pipe without a reader fails.)
  bool ignore_sigpipe = false;
  bool close_stdin = false;
  std::vector<std::string> environment;  // NAME=value; empty: inherit
};

struct result {
  int status = -1;  // exit status, or -1 when the child did not exit
  int signal = 0;   // the signal that ended it, if any
  std::string out;
  std::string err;
};

result run(const std::vector<std::string>& args, const options& opts = {});

}  // namespace process

#endif  // CALCONV_TESTS_CHILD_PROCESS_H
