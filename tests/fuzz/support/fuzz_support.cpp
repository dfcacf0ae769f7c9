/*
 * Makes one scratch folder per process on first use and points the program's install folder, user
 * folder and profile into it, so inputs that WriteInput puts there are the files readers find.
 * ScriptedPrompts takes over prompts for one input and puts the previous handler back when
 * destroyed, so instances must nest. Fail reports the broken property and aborts.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/folders.h"
#include "platform/profile.h"

namespace fuzz {

const std::string& ScratchDir() {
  static const std::string dir = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vesk-fuzz-XXXXXX").string();
    // mkdtemp fills in the XXXXXX of tmpl's own buffer, giving a new folder for each process.
    std::string made = ::mkdtemp(tmpl.data());
    std::filesystem::create_directories(made + "/install");
    std::filesystem::create_directories(made + "/user/Options");
    g_strInstallDir = made + "/install";
    g_strUserDataDir = made + "/user";
    GetProfile().SetPath(made + "/user/vesk.ini");
    // Removed when the run ends, however many inputs it took.
    static struct Remover {
      std::string path;
      ~Remover() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
      }
    } remover{made};
    return made;
  }();
  return dir;
}

std::string WriteInput(const std::string& name, std::string_view data) {
  const std::string path = ScratchDir() + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  return path;
}

ScriptedPrompts::ScriptedPrompts(const uint8_t* data, std::size_t size)
    : m_previous(&GetUserPrompts()) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < size; ++i) sum += data[i];
  // The parity of the byte sum picks the answer: bytes 1 and 2 sum to 3, which is odd, so every
  // Yes/No question gets IDYES.
  m_answer = (sum & 1) ? IDYES : IDNO;
  SetUserPrompts(this);
}

ScriptedPrompts::~ScriptedPrompts() { SetUserPrompts(m_previous); }

int ScriptedPrompts::Show(const PromptRequest& request) {
  ++shown;
  switch (request.buttons) {
    case PromptButtons::YesNo:
    case PromptButtons::YesNoCancel:
      return m_answer;
    case PromptButtons::RetryCancel:
      return IDCANCEL;
    default:
      return IDOK;
  }
}

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

}  // namespace fuzz
