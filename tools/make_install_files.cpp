// Makes the install tree's starting files (vesk.ini, the option files, the sample collection
// and the musical scales) with the program's own code, so they always match the current file
// formats.
//   make_install_files DIR          writes them under DIR (the repository's data/)
//   make_install_files --check DIR  makes them afresh and fails when DIR's differ

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "install_files/install_files.h"
#include "platform/user_prompts.h"

namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {"vesk.ini", "Options/tower.opf", "Options/handbell.opf",
                              "Methods/demo.mcf", "scales.ini"};

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
  RecordingPrompts prompts;  // nothing may ask anyone anything here
  const bool check = argc == 3 && std::string(argv[1]) == "--check";
  if (argc != 2 && !check) {
    std::cerr << "usage: make_install_files [--check] DIR\n";
    return 2;
  }
  const fs::path target = argv[argc - 1];
  fs::path out = target;
  if (check) {
    std::string tmpl = (fs::temp_directory_path() / "vesk-install-XXXXXX").string();
    out = ::mkdtemp(tmpl.data());
  }
  int result = WriteInstallFiles(out.string()) ? 0 : 1;
  for (const auto& text : prompts.Texts()) {
    std::cerr << "make_install_files: " << text << "\n";
    result = 1;
  }
  if (check) {
    for (const char* name : kFiles) {
      if (Read(out / name) != Read(target / name)) {
        std::cerr << name << " differs from what make_install_files makes now: run it on "
                  << target << " and commit the result\n";
        result = 1;
      }
    }
    std::error_code ec;
    fs::remove_all(out, ec);
  }
  return result;
}
