// A stdio stream whose output the tests read back: in memory where the C
// library has open_memstream (CALCONV_HAVE_OPEN_MEMSTREAM, found when the
// build is configured), in a temporary file elsewhere.
#ifndef CALCONV_TESTS_CAPTURED_STREAM_H
#define CALCONV_TESTS_CAPTURED_STREAM_H

#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>

#include <cerrno>
#endif

class captured_stream {
 public:
  captured_stream() {
#ifdef CALCONV_HAVE_OPEN_MEMSTREAM
    file_ = open_memstream(&data_, &size_);
#elif defined(_WIN32)
    file_ = temporary_file();
#else
    file_ = std::tmpfile();
#endif
  }
  captured_stream(const captured_stream&) = delete;
  captured_stream& operator=(const captured_stream&) = delete;
  ~captured_stream() {
    if (file_ != nullptr) {
      static_cast<void>(std::fclose(file_));  // the text is read or not wanted
    }
    std::free(data_);
  }

  // Null when no stream could be made.
  std::FILE* file() const { return file_; }

  // Everything written so far.
  std::string text() const {
    if (std::fflush(file_) != 0) {
      return "(the captured stream failed)";
    }
#ifdef CALCONV_HAVE_OPEN_MEMSTREAM
    return {data_, size_};
#else
    const long end = std::ftell(file_);
    std::string text(end > 0 ? static_cast<std::size_t>(end) : 0, '\0');
    std::rewind(file_);
    const std::size_t got = std::fread(text.data(), 1, text.size(), file_);
    text.resize(got);
    static_cast<void>(std::fseek(file_, 0, SEEK_END));
    return text;
#endif
  }

 private:
#ifdef _WIN32
  // msvcrt's tmpfile names its files by a counter of the process's own, so
  // that tests run side by side pick the same name and all but one fail.
  // Here the name holds the process id; the file goes when it is closed.
  static std::FILE* temporary_file() {
    static int made = 0;
    const char* folder = std::getenv("TEMP");
    for (int tries = 0; tries < 100; ++tries) {
      const std::string name = std::string(folder != nullptr ? folder : ".") + "\\calconv-" +
                               std::to_string(_getpid()) + "-" + std::to_string(made++) + ".tmp";
      const int fd = _open(name.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY | _O_TEMPORARY,
                           _S_IREAD | _S_IWRITE);
      if (fd >= 0) {
        std::FILE* const file = _fdopen(fd, "w+b");
        if (file == nullptr) {
          static_cast<void>(_close(fd));
        }
        return file;
      }
      if (errno != EEXIST) {
        return nullptr;
      }
    }
    return nullptr;
  }
#endif

  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_ = nullptr;
};

#endif  // CALCONV_TESTS_CAPTURED_STREAM_H
