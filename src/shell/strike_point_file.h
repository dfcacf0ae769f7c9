#pragma once
// The strike point of a picture set, as Screen Options shows and sets it: the second number of
// the user's own copy of the set's Params.txt (made from the install folder's copy on first
// use). Rewriting keeps the first number and everything after the second, puts a line break
// between them, and replaces the file atomically; a file that does not start with two numbers
// is left alone, so nothing a ringer has in it is lost. File errors are silent.

#include <optional>
#include <string>
#include <string_view>

// The strike point 0..100 of the set; 0 when its file has no second number; -1 when the set
// has no parameters file.
int ReadStrikePoint(const std::string& set);
// Writes the strike point into the user's copy; nothing happens when there is none or it does
// not start with two numbers.
void WriteStrikePoint(const std::string& set, int strikePoint);

// The text of a parameters file with its second number replaced, or nullopt when it does not
// start with two numbers.
std::optional<std::string> ReplaceStrikePoint(std::string_view text, int strikePoint);
