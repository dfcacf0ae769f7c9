#pragma once
// Case folding for the program's own names (profile sections and keys, file names): ASCII
// only, so bytes of the Windows-1252 text above 127 are never changed.

#include <cstddef>
#include <string_view>

inline char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool EqualsNoCaseAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}
