/*
 * Turns a text of recorded command lines into records of arguments, expected output and the
 * numbers noted after `# reads`. `parse` goes line by line: a command line opens a record with the
 * help of `words` and `numbers`, and the lines after it are added to that record's output until
 * the next command. The first call of `records` builds the table, which `find` then searches in
 * order.
 */
#include "report_table.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern const char calconv_reports_text[];  // reports_text.cpp, made by the build

namespace report_table {

namespace {

[[noreturn]] void malformed(int line, const std::string& what) {
  throw std::runtime_error("reports.txt:" + std::to_string(line) + ": " + what);
}

char escaped(char c, int line) {
  // The two strings run in parallel: `n` at index 1 of `from` picks the newline at index 1 of
  // `to`, so an addition must go into both at the same place.
  const std::string_view from = "tnrvf\\'";
  const std::string_view to = "\t\n\r\v\f\\'";
  const std::size_t at = from.find(c);
  if (at == std::string_view::npos) {
    malformed(line, std::string("no escape \\") + c);
  }
  return to[at];
}

// The words of a command line in the shell's quoting, up to a comment:
// plain characters, '...' taken as it stands, and $'...' with escapes.
std::vector<std::string> words(std::string_view s, std::string_view& comment, int line) {
  std::vector<std::string> found;
  std::size_t i = 0;
  while (true) {
    while (i < s.size() && s[i] == ' ') {
      ++i;
    }
    if (i == s.size()) {
      return found;
    }
    // A `#` starts a comment only at the beginning of a word; `a#b` stays one argument.
    if (s[i] == '#') {
      comment = s.substr(i + 1);
      return found;
    }
    std::string word;
    while (i < s.size() && s[i] != ' ') {
      if (s[i] == '\'' || (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '\'')) {
        const bool escapes = s[i] == '$';
        i += escapes ? 2 : 1;
        while (i < s.size() && s[i] != '\'') {
          if (escapes && s[i] == '\\' && i + 1 < s.size()) {
            word += escaped(s[i + 1], line);
            i += 2;
          } else {
            word += s[i++];
          }
        }
        if (i == s.size()) {
          malformed(line, "a quote is not closed");
        }
        // Steps over the closing quote without ending the word, so `'a b'c` gives `a bc`, and `''`
        // gives an empty argument.
        ++i;
      } else if (s[i] == '"' || s[i] == '\\' || s[i] == '$') {
        malformed(line, std::string("no quoting with ") + s[i] + " here");
      } else {
        word += s[i++];
      }
    }
    found.push_back(word);
  }
}

std::vector<std::int32_t> numbers(std::string_view s, int line) {
  const std::string_view key = " reads";
  if (s.substr(0, key.size()) != key) {
    malformed(line, "a comment other than # reads on a command line");
  }
  std::vector<std::int32_t> values;
  const std::string rest(s.substr(key.size()));
  std::size_t at = 0;
  while (at < rest.size()) {
    std::size_t used = 0;
    // `stol` skips leading blanks and counts them in `used`: for " 28 11" that is 3 and then 3
    // again, which lands on the end.
    values.push_back(static_cast<std::int32_t>(std::stol(rest.substr(at), &used)));
    at += used;
  }
  return values;
}

std::vector<record> parse(std::string_view text) {
  const std::string_view command = "$ calconv";
  std::vector<record> table;
  int line = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view l = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++line;
    // A space or the line's end must follow, so `$ calconvert` does not open a record.
    if (l.substr(0, command.size()) == command &&
        (l.size() == command.size() || l[command.size()] == ' ')) {
      record r;
      r.line = line;
      std::string_view comment;
      r.args = words(l.substr(command.size()), comment, line);
      if (!r.args.empty() && comment.empty()) {
        malformed(line, "no # reads for the arguments");
      }
      if (!comment.empty()) {
        r.reads = numbers(comment, line);
      }
      table.push_back(r);
    } else if (!l.empty() && l[0] == '#') {
      // Such a line is dropped even between lines of output, so a record cannot hold output that
      // begins with `#`.
      continue;
    } else if (!table.empty()) {
      table.back().out.append(l).push_back('\n');
    } else if (!l.empty()) {
      malformed(line, "output before the first command line");
    }
  }
  // The blank lines that end a record belong to neither.
  for (record& r : table) {
    // Takes off one newline at a time until a single one is left: "x\n\n\n" becomes "x\n".
    while (r.out.size() >= 2 && r.out.compare(r.out.size() - 2, 2, "\n\n") == 0) {
      r.out.pop_back();
    }
  }
  return table;
}

}  // namespace

const std::vector<record>& records() {
  // Parsed once and not changed afterwards, so references given out by `records` and `find` stay
  // valid while the tests run.
  static const std::vector<record> table = parse(calconv_reports_text);
  return table;
}

const record& find(const std::vector<std::string>& args) {
  for (const record& r : records()) {
    if (r.args == args) {
      return r;
    }
  }
  throw std::runtime_error("reports.txt has no record of these arguments");
}

std::string where(const record& r) {
  std::string s = "reports.txt:" + std::to_string(r.line) + ": calconv";
  for (const std::string& a : r.args) {
    s += " '" + a + "'";
  }
  return s;
}

}  // namespace report_table
