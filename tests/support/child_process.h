// Runs the calconv program as a child process and collects what it does;
// in a cross build, through the emulator that the build names.
#ifndef CALCONV_TESTS_CHILD_PROCESS_H
#define CALCONV_TESTS_CHILD_PROCESS_H

#include <string>
#include <vector>

namespace process {

// Where the child's standard output goes: a pipe read by the test, /dev/full,
// nowhere (closed), or a pipe whose reader has already gone.
enum class output { pipe, dev_full, closed, reader_gone };

struct options {
  output stdout_to = output::pipe;
  // The child's disposition of SIGPIPE, set in the child whatever this
  // process has: the default (the signal ends it) or ignored.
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
