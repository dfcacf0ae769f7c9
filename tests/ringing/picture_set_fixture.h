#pragma once
// A temporary install tree and user folder holding picture sets written by the test: small
// bitmaps of a given size at the paths the program asks for.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../platform/bmp_bytes.h"
#include "../platform/test_temp_dir.h"
#include "platform/folders.h"
#include "platform/user_prompts.h"

class PictureSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_savedInstall = g_strInstallDir;
    m_savedUser = g_strUserDataDir;
    g_strInstallDir = m_install.Path();
    g_strUserDataDir = m_user.Path();
  }
  void TearDown() override {
    g_strInstallDir = m_savedInstall;
    g_strUserDataDir = m_savedUser;
  }

  // A 24-bit picture of w x h in one colour.
  static std::string Picture(int w, int h, uint8_t shade = 0x80) {
    BmpSpec spec{.width = w, .height = h, .bitCount = 24};
    spec.bits.assign(static_cast<size_t>((3 * w + 3) / 4 * 4) * h, shade);
    return MakeBmp(spec);
  }
  // Writes a file under the install folder; `rel` uses "/".
  void Put(const std::string& rel, const std::string& bytes) {
    const std::filesystem::path path = std::filesystem::path(m_install.Path()) / rel;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  void PutPicture(const std::string& set, const std::string& rest, int w = 32, int h = 32,
                  uint8_t shade = 0x80) {
    Put("Bells/Pictures/" + set + "/bell_" + rest, Picture(w, h, shade));
  }
  // A bell set with down and up pictures and `frames` swing frames, left-hand only unless two-sided.
  void PutBellSet(const std::string& set, int frames, bool twoSided = false, int size = 32) {
    for (int s = 0; s < (twoSided ? 2 : 1); ++s) {
      const char* side = s == 0 ? "l" : "r";
      PutPicture(set, std::string("d") + side + "_256.bmp", size, size);
      PutPicture(set, std::string("u") + side + "_256.bmp", size, size);
      for (int f = 1; f <= frames; ++f) {
        char rest[32];
        std::snprintf(rest, sizeof rest, "%02d%s_256.bmp", f, side);
        PutPicture(set, rest, size, size);
      }
    }
  }
  // One rope folder of the moving ringers.
  void PutRope(const std::string& folder, int frames, int w = 16, int h = 32) {
    const std::string set = "Moving Ringers/" + folder;
    PutPicture(set, "hand.bmp", w, h);
    PutPicture(set, "back.bmp", w, h);
    for (int f = 1; f <= frames; ++f) {
      char rest[32];
      std::snprintf(rest, sizeof rest, "%02d.bmp", f);
      PutPicture(set, rest, w, h);
    }
  }

  TempDir m_install, m_user;
  RecordingPrompts m_prompts;

 private:
  std::string m_savedInstall, m_savedUser;
};
