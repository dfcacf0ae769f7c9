#pragma once
// Text files of the program (options, striking and rows files): written with CR LF line
// ends, read with CR stripped, numbers always in the classic "C" form whatever the locale.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/regular_file.h"

// Joins lines with CR LF (a CR LF after the last line too) and replaces the file atomically.
bool WriteTextFile(const std::string& path, const std::vector<std::string>& lines,
                   std::string* error = nullptr);

// Reads the whole file as lines with any CR removed; nullopt when it cannot be read or is not a
// regular file.
std::optional<std::vector<std::string>> ReadTextFile(const std::string& path);

// Splits text into lines at LF, dropping CRs; a final line without LF is kept.
std::vector<std::string> SplitTextLines(std::string_view text);

// Reads a whole regular file as bytes; nullopt when it cannot be read, is a folder, FIFO or
// device, or is larger than maxBytes.
std::optional<std::string> ReadFileBytes(const std::string& path,
                                         std::size_t maxBytes = kDefaultMaxFileBytes);

// Numbers in the classic locale.
std::string FormatInt(long long value);
// Shortest form that reads back the same ("0.5", "1", "2.25").
std::string FormatDouble(double value);
// Whole-string parses (leading and trailing blanks allowed); nullopt on anything else.
std::optional<long long> ParseInt(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// Like the C library's atoi: the leading integer, 0 when there is none.
long long LeadingInt(std::string_view text);
