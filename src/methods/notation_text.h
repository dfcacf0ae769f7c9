#pragma once
// Small byte-string helpers for place notation, clamped the way the old string class was:
// a position or length past the end gives what there is, never an exception.

#include <string>
#include <string_view>

namespace notation_text {

inline bool IsWhite(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

inline std::string Left(std::string_view s, long n) {
  if (n <= 0) return {};
  return std::string(s.substr(0, static_cast<std::size_t>(n)));
}

inline std::string Mid(std::string_view s, long from) {
  if (from < 0) from = 0;
  if (static_cast<std::size_t>(from) >= s.size()) return {};
  return std::string(s.substr(static_cast<std::size_t>(from)));
}

inline bool Contains(std::string_view set, char c) {
  return c != '\0' && set.find(c) != std::string_view::npos;
}

}  // namespace notation_text
