#pragma once
// "Key Map": the one-character key of each of the 27 keyboard functions. The Options command
// copies the keys in and back on OK; an emptied box stores the character 0, which no key
// gives, so that function has no key. Reset All puts back the keys a new installation has.
//
// This is the dialog's logic; external/ui/key_map_window.h shows it.

#include <array>
#include <string>

#include "options/options_values.h"

class COptions;

inline constexpr const char* kKeyMapCaption = "Key Map";

struct KeyFunction {
  const char* caption;
  char resetKey;
};
// By key-map index.
extern const std::array<KeyFunction, kKeyActions> kKeyFunctions;

class CKeyMapDialog {
 public:
  void CopyFrom(const COptions& options);
  // Each function's key is the first character of its box, or 0 (no key) when the box is
  // empty or holds a control character.
  void CopyTo(COptions& options) const;
  void OnResetAll();

  std::array<std::string, kKeyActions> m_strKeys;
};
