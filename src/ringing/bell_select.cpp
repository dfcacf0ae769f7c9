/*
 * Parses the bell-number box by hand, allowing blanks around an optional sign and digits, and
 * returns either the bell or the message to show.
 */
#include "ringing/bell_select.h"

#include <cctype>
#include <climits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

BellNumberCheck CheckBellNumber(const std::string& text, int max) {
  BellNumberCheck result;
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t firstDigit = i;
  long long value = 0;
  bool huge = false;
  // Clamping to INT_MAX keeps value*10 far from long long overflow, so a forty-digit entry stays
  // at INT_MAX and is rejected as out of range.
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT_MAX) {
      huge = true;  // keep reading digits; the number is out of range whatever follows
      value = INT_MAX;
    }
  }
  const bool anyDigit = i > firstDigit;
  while (i < text.size() && IsBlank(text[i])) ++i;
  // Entries like "3x", "-" or blanks alone are not integers at all, which gets a different message
  // from a number out of range; "-0" reads as 0 and gets the range message.
  if (!anyDigit || i != text.size()) {
    result.message = "Please enter an integer.";
    return result;
  }
  if (negative) value = -value;
  if (huge || value < 1 || value > max) {
    result.message = "Please enter an integer between 1 and " + std::to_string(max) + ".";
    return result;
  }
  result.ok = true;
  result.bell = static_cast<int>(value);
  return result;
}
