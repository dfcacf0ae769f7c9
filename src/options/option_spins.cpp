/*
 * Checks a number typed into an option box: strtol must read at least one digit without overflow,
 * only spaces or tabs may follow it, and the value must lie in low..high.
 */
#include "options/option_spins.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

bool ParseIntInRange(const std::string& text, int low, int high, int* value, std::string* message) {
  const char* begin = text.c_str();
  char* end = nullptr;
  // errno is cleared first so that only this call's ERANGE counts as too large.
  errno = 0;
  const long v = std::strtol(begin, &end, 10);
  bool number = end != begin && errno == 0;
  for (const char* p = end; number && *p; ++p)
    if (*p != ' ' && *p != '\t') number = false;
  if (!number) {
    *message = "Please enter an integer.";
    return false;
  }
  if (v < low || v > high) {
    char text2[96];
    std::snprintf(text2, sizeof text2, "Please enter an integer between %d and %d.", low, high);
    *message = text2;
    return false;
  }
  *value = static_cast<int>(v);
  return true;
}
