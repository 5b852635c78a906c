#include "child_process.h"

#ifdef _WIN32
// Windows: CreateProcess with the standard handles the test chooses. The
// program is started as it is (a Windows build's tests already run under
// the emulator, Wine, that starts Windows programs).
#include <windows.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace process {

namespace {

// The word as msvcrt's parser of a command line reads it back: quoted when
// it is empty or holds white space or a quote, with the backslashes before
// a quote doubled.
std::string quoted(const std::string& word) {
  if (!word.empty() && word.find_first_of(" \t\n\v\f\r\"") == std::string::npos) {
    return word;
  }
  std::string q = "\"";
  std::size_t backslashes = 0;
  for (const char c : word) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    q.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    q += c;
    backslashes = 0;
  }
  q.append(2 * backslashes, '\\');
  return q + '"';
}

// What the child wrote, with the line ends of its text streams ("\r\n")
// read back as "\n", as a text stream of the reader reads them.
std::string drain(HANDLE from) {
  std::string raw;
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(from, buffer, sizeof buffer, &n, nullptr) != 0 && n > 0) {
    raw.append(buffer, n);
  }
  std::string text;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (!(raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')) {
      text += raw[i];
    }
  }
  return text;
}

void make_pipe(HANDLE& read, HANDLE& write) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  if (CreatePipe(&read, &write, &inherited, 0) == 0) {
    throw std::runtime_error("CreatePipe");
  }
}

}  // namespace

bool can_fill() { return false; }

std::string full_reason() { return ""; }

result run(const std::vector<std::string>& args, const options& opts) {
  if (opts.stdout_to == output::full) {
    throw std::runtime_error("Windows has no file that takes nothing more");
  }
  HANDLE out_read = nullptr, out_write = nullptr, err_read = nullptr, err_write = nullptr;
  make_pipe(out_read, out_write);
  make_pipe(err_read, err_write);
  SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(err_read, HANDLE_FLAG_INHERIT, 0);
  HANDLE child_out = out_write;
  HANDLE gone_write = nullptr;
  if (opts.stdout_to == output::unwritable) {
    child_out = nullptr;
  } else if (opts.stdout_to == output::reader_gone) {
    HANDLE gone_read = nullptr;
    make_pipe(gone_read, gone_write);
    CloseHandle(gone_read);
    child_out = gone_write;
  }
  STARTUPINFOA start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = opts.close_stdin ? nullptr : GetStdHandle(STD_INPUT_HANDLE);
  start.hStdOutput = child_out;
  start.hStdError = err_write;
  std::string command = quoted(CALCONV_PATH);
  for (const auto& a : args) {
    command += ' ' + quoted(a);
  }
  std::string environment;  // NAME=value\0...\0, or none to inherit
  for (const auto& e : opts.environment) {
    environment += e;
    environment += '\0';
  }
  environment += '\0';
  PROCESS_INFORMATION child{};
  // Wine's CreateProcess now and then fails on a loaded machine, and
  // succeeds when tried again: three tries, each failure said on stderr.
  BOOL started = 0;
  DWORD error = 0;
  for (int attempt = 1; attempt <= 3 && started == 0; ++attempt) {
    started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0,
                             opts.environment.empty() ? nullptr : environment.data(), nullptr,
                             &start, &child);
    if (started == 0) {
      error = GetLastError();
      std::fprintf(stderr, "CreateProcess failed (error %lu), try %d of 3: %s\n",
                   static_cast<unsigned long>(error), attempt, command.c_str());
      Sleep(200);
    }
  }
  CloseHandle(out_write);
  CloseHandle(err_write);
  if (gone_write != nullptr) {
    CloseHandle(gone_write);
  }
  if (started == 0) {
    CloseHandle(out_read);
    CloseHandle(err_read);
    throw std::runtime_error("CreateProcess (error " + std::to_string(error) + "): " + command);
  }
  result r;
  // The output is small, so reading one pipe after the other cannot block
  // the child.
  r.out = drain(out_read);
  r.err = drain(err_read);
  CloseHandle(out_read);
  CloseHandle(err_read);
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(child.hProcess, &status);
  r.status = static_cast<int>(status);
  CloseHandle(child.hProcess);
  CloseHandle(child.hThread);
  return r;
}

}  // namespace process

#else  // POSIX: fork and exec

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>

// The environment, which POSIX declares for programs to declare.
extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace process {

namespace {

void drain(int fd, std::string& into) {
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) {
    into.append(buffer, static_cast<std::size_t>(n));
  }
}

// The emulator's command words, separated by the unit separator (0x1f),
// then the program: the words the child is started with.
std::vector<std::string> command() {
  std::vector<std::string> words;
  std::istringstream emulator(CALCONV_EMULATOR);
  for (std::string word; std::getline(emulator, word, '\x1f');) {
    words.push_back(word);
  }
  words.emplace_back(CALCONV_PATH);
  return words;
}

// The C strings of `words`, then a null pointer, as exec and environ take them.
std::vector<char*> pointers(const std::vector<std::string>& words) {
  std::vector<char*> p;
  p.reserve(words.size() + 1);
  for (const auto& w : words) {
    p.push_back(const_cast<char*>(w.c_str()));
  }
  p.push_back(nullptr);
  return p;
}

bool have_dev_full() { return access("/dev/full", W_OK) == 0; }

// In the child: the descriptor that becomes standard output, or -1.
int stdout_for(output to, int pipe_end, int gone_end) {
  switch (to) {
    case output::pipe:
      return pipe_end;
    case output::reader_gone:
      return gone_end;
    case output::unwritable:
      return open("/dev/null", O_RDONLY);
    case output::full:
      break;
  }
  if (have_dev_full()) {
    return open("/dev/full", O_WRONLY);
  }
  // A file under a file-size limit of 0: every write fails with EFBIG once
  // SIGXFSZ, which would end the child, is ignored.
  char name[] = "/tmp/calconv-full-XXXXXX";
  const int file = mkstemp(name);
  const rlimit none{0, 0};
  if (file < 0 || unlink(name) != 0 || setrlimit(RLIMIT_FSIZE, &none) != 0 ||
      std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR) {
    return -1;
  }
  return file;
}

}  // namespace

bool can_fill() { return true; }

std::string full_reason() { return std::strerror(have_dev_full() ? ENOSPC : EFBIG); }

result run(const std::vector<std::string>& args, const options& opts) {
  std::vector<std::string> words = command();
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv = pointers(words);
  std::vector<char*> envp = pointers(opts.environment);

  int out_pipe[2];
  int err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) {
    throw std::runtime_error("pipe");
  }
  int gone_pipe[2] = {-1, -1};
  if (opts.stdout_to == output::reader_gone) {
    if (pipe(gone_pipe) != 0) {
      throw std::runtime_error("pipe");
    }
    close(gone_pipe[0]);
  }
  const pid_t pid = fork();
  if (pid < 0) {
    throw std::runtime_error("fork");
  }
  if (pid == 0) {
    const int to = stdout_for(opts.stdout_to, out_pipe[1], gone_pipe[1]);
    if (to < 0 || dup2(to, 1) < 0 || dup2(err_pipe[1], 2) < 0 ||
        std::signal(SIGPIPE, opts.ignore_sigpipe ? SIG_IGN : SIG_DFL) == SIG_ERR) {
      _exit(126);
    }
    if (opts.close_stdin) {
      close(0);
    }
    for (int fd : {to, out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) {
      if (fd > 2) {
        close(fd);
      }
    }
    // The child's own environment, then a search of PATH for the emulator
    // (execvpe is glibc's alone).
    if (!opts.environment.empty()) {
      environ = envp.data();
    }
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (gone_pipe[1] >= 0) {
    close(gone_pipe[1]);
  }
  result r;
  // Both pipes are read until the child closes them; its output is small,
  // so reading them one after the other cannot block the child.
  drain(out_pipe[0], r.out);
  drain(err_pipe[0], r.err);
  close(out_pipe[0]);
  close(err_pipe[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) {
    r.status = WEXITSTATUS(status);
  }
  if (WIFSIGNALED(status)) {
    r.signal = WTERMSIG(status);
  }
  return r;
}

}  // namespace process

#endif  // _WIN32
