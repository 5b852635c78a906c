// Which write error calconv reports, through run_calconv: on a stream that
// every C library can make fail (a file opened for reading), and, where the
// C library has fopencookie (glibc) to make them, on streams that fail as a
// test says: each write takes the next outcome of a script (success, or
// failure with an errno value, or with none).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "captured_stream.h"
#include "driver.h"

namespace {

#ifdef CALCONV_HAVE_FOPENCOOKIE
#include <sys/types.h>  // ssize_t, of fopencookie's functions

// What one write does: it succeeds, or it fails and sets errno to `error`
// (or leaves errno as it is when `error` is 0).
struct outcome {
  bool fails;
  int error;
};
constexpr outcome ok{false, 0};

// An unbuffered stdio stream whose writes follow a script; after its end,
// every write succeeds.
class scripted_stream {
 public:
  explicit scripted_stream(std::vector<outcome> script) : script_(std::move(script)) {
    const cookie_io_functions_t io{nullptr, &scripted_stream::write, nullptr, nullptr};
    file_ = fopencookie(this, "w", io);
    if (file_ != nullptr) {
      static_cast<void>(std::setvbuf(file_, nullptr, _IONBF, 0));
    }
  }
  scripted_stream(const scripted_stream&) = delete;
  scripted_stream& operator=(const scripted_stream&) = delete;
  ~scripted_stream() {
    if (file_ != nullptr) {
      static_cast<void>(std::fclose(file_));  // nothing left to write
    }
  }
  std::FILE* file() const { return file_; }

 private:
  static ssize_t write(void* cookie, const char* /*data*/, std::size_t size) {
    auto* self = static_cast<scripted_stream*>(cookie);
    const outcome o = self->next_ < self->script_.size() ? self->script_[self->next_] : ok;
    ++self->next_;
    if (!o.fails) {
      return static_cast<ssize_t>(size);
    }
    if (o.error != 0) {
      errno = o.error;
    }
    return 0;  // a cookie stream's failed write
  }

  std::vector<outcome> script_;
  std::size_t next_ = 0;
  std::FILE* file_ = nullptr;
};

#endif  // CALCONV_HAVE_FOPENCOOKIE

struct run_result {
  int status;
  std::string err;
};

// Runs calconv 28 11 1929 into `out`, with errno set to `errno_before`.
run_result run_into(std::FILE* out, int errno_before) {
  const captured_stream err;
  if (err.file() == nullptr) {
    return {-1, "no stream to capture standard error"};
  }
  const char* const argv[] = {"calconv", "28", "11", "1929", nullptr};
  errno = errno_before;
  const int status = calconv::run_calconv(4, argv, out, err.file());
  return {status, err.text()};
}

// A second stream on an open file, for reading only; null where the C
// library cannot make one.
std::FILE* read_only_again(std::FILE* file) {
#ifdef _WIN32
  const int fd = _dup(_fileno(file));
  std::FILE* const again = fd < 0 ? nullptr : _fdopen(fd, "r");
  if (fd >= 0 && again == nullptr) {
    static_cast<void>(_close(fd));
  }
#else
  const int fd = dup(fileno(file));
  std::FILE* const again = fd < 0 ? nullptr : fdopen(fd, "r");
  if (fd >= 0 && again == nullptr) {
    static_cast<void>(close(fd));
  }
#endif
  return again;
}

// A stream that takes no writes, on any C library: calconv fails with
// status 1 and says why in one line.
TEST(WriteErrors, AStreamOpenedForReadingIsReported) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
  ASSERT_NE(file, nullptr);
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(read_only_again(file.get()),
                                                            &std::fclose);
  ASSERT_NE(out, nullptr);
  const run_result r = run_into(out.get(), 0);
  EXPECT_EQ(r.status, 1);
  const std::string start = "calconv: write error: ";
  EXPECT_EQ(r.err.substr(0, start.size()), start) << r.err;
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

#ifdef CALCONV_HAVE_FOPENCOOKIE
TEST(WriteErrors, TheFirstFailureIsReportedByItsReason) {
  struct failing {
    const char* what;
    std::vector<outcome> script;
    int errno_before;
    const char* reason;
  };
  const failing cases[] = {
      {"an error other than ENOSPC or EBADF", {ok, {true, EPERM}}, 0, "Operation not permitted"},
      {"two failures: the first wins",
       {{true, ENOSPC}, {true, EBADF}},
       0,
       "No space left on device"},
      {"a failure that leaves errno at 0", {ok, ok, {true, 0}}, 0, "Input/output error"},
      {"... and errno held something before the run", {{true, 0}}, EACCES, "Input/output error"},
      {"... and the next write fails with a reason: the first failure still wins",
       {{true, 0}, {true, ENOSPC}},
       0,
       "Input/output error"},
  };
  for (const auto& c : cases) {
    const scripted_stream out(c.script);
    ASSERT_NE(out.file(), nullptr);
    const run_result r = run_into(out.file(), c.errno_before);
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.err, std::string("calconv: write error: ") + c.reason + "\n") << c.what;
  }
}

// A stream that failed before the run keeps its error indicator, although
// every write of the run succeeds: the output may be incomplete.
TEST(WriteErrors, AnErrorIndicatorSetBeforeTheRunIsReported) {
  const scripted_stream out({{true, EIO}});
  ASSERT_NE(out.file(), nullptr);
  ASSERT_EQ(std::fputs("x", out.file()), EOF);
  ASSERT_NE(std::ferror(out.file()), 0);
  const run_result r = run_into(out.file(), 0);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "calconv: write error: Input/output error\n");
}

TEST(WriteErrors, NoneWhenEveryWriteSucceeds) {
  const scripted_stream out({});
  ASSERT_NE(out.file(), nullptr);
  const run_result r = run_into(out.file(), EACCES);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
}

#endif  // CALCONV_HAVE_FOPENCOOKIE

}  // namespace
