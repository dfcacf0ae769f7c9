#pragma once
// The characters that stand for bells 1..24 in rows, place notation, composition text and
// striking records: bell i (from 0, the treble) is g_BellChars[i].

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr char g_BellChars[] = "1234567890etabcdfghjklmn";
inline constexpr int kMaxBells = 24;
inline constexpr int kMinBells = 3;

// Index of a bell character (0..23), or -1 when c is not one.
constexpr int BellIndex(char c) {
  for (int i = 0; i < kMaxBells; ++i)
    if (g_BellChars[i] == c) return i;
  return -1;
}

// Rounds on n bells: the first n bell characters.
inline std::string Rounds(int nBells) {
  if (nBells < 0) nBells = 0;
  if (nBells > kMaxBells) nBells = kMaxBells;
  return std::string(g_BellChars, static_cast<std::size_t>(nBells));
}
