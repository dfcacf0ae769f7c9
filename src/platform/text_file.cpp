/*
 * Turns lines to and from file text and converts numbers with the locale-independent charconv
 * routines. Writing joins the lines with CR LF and hands the whole text to AtomicReplaceFile.
 * Reading takes the bytes through ReadRegularFile and splits them with SplitTextLines.
 */
#include "platform/text_file.h"

#include <charconv>

#include "platform/atomic_file.h"

bool WriteTextFile(const std::string& path, const std::vector<std::string>& lines,
                   std::string* error) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return AtomicReplaceFile(path, text, error);
}

std::vector<std::string> SplitTextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string current;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(std::move(current));
      current.clear();
    } else if (c != '\r') {
      current += c;
    }
  }
  // A text that ends in LF gives no empty last line, so "a\nb\n" and "a\nb" both split into two
  // lines.
  if (!current.empty()) lines.push_back(std::move(current));
  return lines;
}

std::optional<std::string> ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  return ReadRegularFile(path, maxBytes);
}

std::optional<std::vector<std::string>> ReadTextFile(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return SplitTextLines(*bytes);
}

std::string FormatInt(long long value) { return std::to_string(value); }

std::string FormatDouble(double value) {
  char buf[64];
  // Without a format argument, to_chars writes the shortest text that reads back as the same
  // double, and 64 bytes hold any such text.
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

namespace {
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}
}  // namespace

std::optional<long long> ParseInt(std::string_view text) {
  text = Trim(text);
  // from_chars rejects a leading plus, so it is dropped here and " +5 " parses as 5.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  long long value = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  // Empty text, an out-of-range value or any trailing character such as in "12x" gives nullopt.
  if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size())
    return std::nullopt;
  return value;
}

std::optional<double> ParseDouble(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || res.ec != std::errc() || res.ptr != text.data() + text.size())
    return std::nullopt;
  return value;
}

long long LeadingInt(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    // The bound is LLONG_MAX / 10: a value above it would overflow when multiplied by ten, so
    // later digits are ignored.
    if (value > 922337203685477580LL) break;  // stop before overflow
    value = value * 10 + (c - '0');
  }
  // Only the leading digits count, so "  -42abc" gives -42 and "abc" gives 0.
  return negative ? -value : value;
}
