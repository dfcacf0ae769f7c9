#include "external/key_map_dialog.h"

#include "options/options.h"

const std::array<KeyFunction, kKeyActions> kKeyFunctions = {{
    {"Bob", 'a'},
    {"Single", ';'},
    {"Call X", 'x'},
    {"Call Y", 'y'},
    {"Plain", 'p'},
    {"Keyboard Bell 1", 'j'},
    {"Keyboard Bell 2", 'f'},
    {"Keyboard Bell 3", 'r'},
    {"Keyboard Bell 4", 'u'},
    {"Start/Go/Bob", 'g'},
    {"Stop at Rounds", '.'},
    {"Method 1", '1'},
    {"Method 2", '2'},
    {"Method 3", '3'},
    {"Method 4", '4'},
    {"Method 5", '5'},
    {"Method 6", '6'},
    {"Method 7", '7'},
    {"Method 8", '8'},
    {"Blue Line On/Off", 'l'},
    {"Faster", 'k'},
    {"Slower", 'd'},
    {"Pause", 'w'},
    {"Silence", 'q'},
    {"Higher Pitch", '>'},
    {"Lower Pitch", '<'},
    {"Striking Review", 's'},
}};

void CKeyMapDialog::CopyFrom(const COptions& options) {
  for (int i = 0; i < kKeyActions; ++i) {
    const char c = options.GetKey(i);
    m_strKeys[static_cast<std::size_t>(i)] = c ? std::string(1, c) : std::string();
  }
}

void CKeyMapDialog::CopyTo(COptions& options) const {
  for (int i = 0; i < kKeyActions; ++i) {
    const std::string& key = m_strKeys[static_cast<std::size_t>(i)];
    // No key types a control character as itself, and Ctrl+B and the like have actions of
    // their own: such a box gives its function no key, as an empty one does.
    const char c = key.empty() ? '\0' : key[0];
    options.SetKey(i, static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '\0' : c);
  }
}

void CKeyMapDialog::OnResetAll() {
  for (std::size_t i = 0; i < kKeyFunctions.size(); ++i)
    m_strKeys[i] = std::string(1, kKeyFunctions[i].resetKey);
}
