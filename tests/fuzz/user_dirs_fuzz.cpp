// The desktop's list of the user's folders (user-dirs.dirs): any bytes give an absolute documents
// folder that is not the home folder itself, and a list too large to be real gives the default.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/paths.h"
#include "platform/user_dirs.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string home = [] {
    const std::string dir = fuzz::ScratchDir() + "/home";
    std::filesystem::create_directories(dir);
    std::filesystem::create_directories(fuzz::ScratchDir() + "/config");
    setenv("HOME", dir.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (fuzz::ScratchDir() + "/config").c_str(), 1);
    return dir;
  }();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  fuzz::WriteInput("config/user-dirs.dirs", text);
  const std::string documents = GetDocumentsDir();
  if (documents.empty() || documents[0] != '/') fuzz::Fail("a documents folder that is not absolute");
  if (documents == home || documents == home + "/") fuzz::Fail("the home folder as documents folder");
  if (documents.find('\n') != std::string::npos) fuzz::Fail("a documents folder across lines");
  if (size > kMaxUserDirsBytes && documents != home + "/Documents") fuzz::Fail("a huge list was read");
  if (size <= kMaxUserDirsBytes && documents != ParseDocumentsDir(text, home).value_or(home + "/Documents"))
    fuzz::Fail("the file read is not the list parsed");
  return 0;
}
