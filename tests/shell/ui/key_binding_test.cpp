// Keys pressed through the display server (xdotool) reach the key dispatch as the program's own
// characters, key-downs and accelerators: Shift and a letter, control characters, Escape, the
// F-keys, and special keys whose wx codes (300 and above) must never pass for the letter or
// digit in their low byte.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>

#include "../../platform/test_temp_dir.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/user_prompts.h"
#include "resources/command_ids.h"
#include "ringing/hints.h"
#include "ringing/vesk3_doc.h"
#include "shell/ui/main_frame.h"

namespace {

using Log = std::vector<std::string>;

class RecordingDoc : public CVesk3Doc {
 public:
  explicit RecordingDoc(Log& log) : m_log(log) {}
  bool OnCommand(int id) override {
    m_log.push_back("cmd " + std::to_string(id));
    return true;
  }
  bool OnPersonStrike(int bell, bool) override {
    m_log.push_back("strike " + std::to_string(bell));
    m_bHandstrokeNext[bell] = !m_bHandstrokeNext[bell];
    return true;
  }
  void DoNextAction() override { m_log.push_back("next action"); }

 private:
  Log& m_log;
};

class HintLog : public CView {
 public:
  explicit HintLog(Log& log) : m_log(log) {}
  void OnUpdate(CView*, long hint, uintptr_t p) override {
    if (hint == HINT_METHOD_KEY) m_log.push_back("method " + std::to_string(p));
  }

 private:
  Log& m_log;
};

void PumpFor(std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  while (std::chrono::steady_clock::now() < end) {
    wxYield();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

template <class Done>
bool PumpUntil(Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done() && std::chrono::steady_clock::now() < end) PumpFor(std::chrono::milliseconds(5));
  return done();
}

struct KeyCase {
  const char* keys;  // as xdotool names them
  Log expected;
};

TEST(KeyBinding, KeysFromTheDisplayServerReachTheDispatchAsTheProgramsOwn) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
  TempDir user;
  RecordingPrompts prompts;
  g_strInstallDir = user.Path();
  g_strUserDataDir = user.Path();
  std::filesystem::create_directories(user.Path() + "/Options");
  GetProfile().SetPath(user.File("vesk.ini"));

  const KeyCase cases[] = {
      {"j", {"strike 0"}},
      {"shift+g", {"strike 5"}},  // not ringing: Shift and a letter is a bell
      {"8", {"method 7"}},
      {"End", {}},     // wx code 312, whose low byte is "8"
      {"Insert", {}},  // 322: "B", which would ring the second bell
      {"Left", {}},
      {"KP_Add", {}},
      {"ctrl+l", {"cmd " + std::to_string(ID_RINGING_SHOW_BLUE_LINE)}},
      {"ctrl+u", {"cmd " + std::to_string(ID_RINGING_KEY_STARTS_BELL_MOVEMENT)}},
      {"Escape", {"next action"}},
      {"F9", {"cmd " + std::to_string(ID_RINGING_START)}},
      {"ctrl+F7", {"cmd " + std::to_string(ID_CALLS_CALL_Y)}},
      {"F4", {"cmd " + std::to_string(ID_RINGING_RESET_CONNECTIONS)}},  // wx code 343: "W"
  };

  Log log;
  RecordingDoc doc(log);
  HintLog hints(log);
  doc.AddView(&hints);
  auto* frame = new CMainFrame();
  frame->SetDocument(&doc);
  frame->Show();
  PumpUntil([&] { return frame->IsShownOnScreen(); });
  frame->Raise();
  PumpUntil([&] { return frame->IsActive(); });

  for (const KeyCase& c : cases) {
    log.clear();
    const std::string command = std::string("xdotool key ") + c.keys + " >/dev/null 2>&1";
    std::thread sender([&] { std::system(command.c_str()); });
    if (c.expected.empty()) {
      sender.join();
      PumpFor(std::chrono::milliseconds(150));
    } else {
      PumpUntil([&] { return log.size() >= c.expected.size(); });
      sender.join();
      PumpFor(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(log, c.expected) << c.keys;
  }
  frame->Destroy();
  PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
  doc.RemoveView(&hints);
}

TEST(KeyBinding, AHeldKeyRingsOnceDownAndOnceUpWhateverItsAutoRepeat) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
  TempDir user;
  RecordingPrompts prompts;
  g_strInstallDir = user.Path();
  g_strUserDataDir = user.Path();
  std::filesystem::create_directories(user.Path() + "/Options");
  GetProfile().SetPath(user.File("vesk.ini"));

  Log log;
  RecordingDoc doc(log);
  doc.m_options.SetKeyUpDownAction(true);
  doc.m_actions.m_bRinging = true;
  auto* frame = new CMainFrame();
  frame->SetDocument(&doc);
  frame->Show();
  PumpUntil([&] { return frame->IsShownOnScreen(); });
  frame->Raise();
  PumpUntil([&] { return frame->IsActive(); });

  // Two presses of the first keyboard bell, each held long enough for the display server's
  // auto-repeat (after 660 ms) to send more key-downs and characters: the first comes up as a
  // handstroke, the second rings its backstroke going down and its handstroke coming up.
  const std::string command =
      "xdotool keydown j sleep 1 keyup j sleep 0.2 keydown j sleep 1 keyup j >/dev/null 2>&1";
  bool done = false;
  std::thread sender([&] {
    std::system(command.c_str());
    done = true;
  });
  PumpUntil([&] { return done; });
  sender.join();
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(log, (Log{"strike 0", "strike 0", "strike 0"}));
  frame->Destroy();
  PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
}

}  // namespace
