#pragma once
// The musical scales offered in Sound Options, from the install folder's scales.ini: one scale
// a line, its name, a colon and its steps (the semitones between neighbouring bells from the
// tenor upward, one digit each). The name is the text before the first colon, blanks kept;
// the steps are the text after it (the whole line when there is none), without the blanks at
// either end. The list ends at the first empty line; a line longer than kScaleLineMax
// characters gives its first kScaleLineMax and ends the list there.
//
// The file is read as outside input: a regular file of bounded size, in one pass.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kScalesFile = "scales.ini";
inline constexpr std::size_t kScaleLineMax = 249;
// Far above any scales file; a larger one is not read.
inline constexpr std::size_t kScalesFileMaxBytes = std::size_t{1} << 20;

struct MusicalScale {
  std::string strName;
  std::string strSteps;
  bool operator==(const MusicalScale&) const = default;
};

std::vector<MusicalScale> ParseScales(std::string_view text);

// The scales of the file at `path`; nullopt when it cannot be read.
std::optional<std::vector<MusicalScale>> ReadScalesFile(const std::string& path);

// The scales file of the install folder.
std::string ScalesFilePath();
