// The ringing document, the main window and the bells view ringing on the real timers, while
// xdotool presses the treble's key through the display server in time with the rows, some
// blows late or early on purpose and one handled well after its key went down: the striking
// record holds each blow with the error that was rung, to within a few percent of a blow.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>

#include "../../gui_event_loop.h"
#include "../../source_data_install.h"
#include "platform/bell_chars.h"
#include "platform/clock.h"
#include "platform/ui/wx_ui_poster.h"
#include "platform/user_prompts.h"
#include "ringing/bells_view.h"
#include "ringing/handstroke_gap.h"
#include "ringing/ringing_sound.h"
#include "ringing/ui/bells_view_wnd.h"
#include "ringing/vesk3_doc.h"
#include "shell/ui/main_frame.h"
#include "striking/striking_stats.h"

namespace {

class SilentSound : public IRingingSound {
 public:
  SilentSound() { SetRingingSound(this); }
  ~SilentSound() override { SetRingingSound(nullptr); }
  void RingBell(int, bool, bool, bool) override {}
  void PlayBellNumber(int, bool) override {}
  void PlayPrompt(SoundPrompt) override {}
  void SpeakCallChange(int, int) override {}
  bool IsSpeaking() override { return false; }
  void SetPan(int) override {}
};

bool HaveXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

TEST(PeopleKeys, KeyBlowsInTimeWithTheRowsAreRecordedWithTheErrorsRung) {
  if (!HaveXdotool()) GTEST_SKIP() << "xdotool is not installed";
  SourceDataInstall install;
  RecordingPrompts prompts;
  WxUiPoster poster;
  SetUiPoster(&poster);

  struct Key {
    int offset;  // ms from the treble's ideal time
    bool late;   // the UI thread is held up while the key goes down
  };
  const std::vector<Key> keys = {{0, false}, {60, false}, {-45, false}, {0, true}, {90, false}, {-30, false}};
  std::vector<int> errors;  // percent, as recorded
  int base = 0;
  {
    SilentSound sound;
    CVesk3Doc doc;
    doc.m_bFirstNewDocument = false;
    doc.OnNewDocument();
    const int n = doc.m_nBells;
    doc.m_options.SetAutoGoRows(-1);  // rounds throughout: the treble leads every row
    doc.m_options.SetHandstrokeGap(1.0f);

    auto* frame = new CMainFrame();
    frame->SetTitle("Vesk people keys test " + std::to_string(::getpid()));
    frame->SetDocument(&doc);
    CBellsView view;
    auto* wnd = new CBellsViewWnd(frame->PaneParent(FramePane::Bells), view);
    frame->SetBellsViewWindow(wnd);
    doc.AddView(&view);
    view.OnInitialUpdate();
    frame->Show();
    PumpUntil([&] { return frame->IsShownOnScreen(); });
    frame->Raise();
    PumpUntil([&] { return frame->IsActive(); });

    doc.OnRingingStart();
    ASSERT_TRUE(view.m_bRinging);
    base = view.m_nBaseInterval;
    // Two rows in, at the start of a handstroke row: its ideal start is known from here on.
    PumpUntil([&] { return doc.m_nRows >= 3 && view.m_nRowStroke == 1 && !view.m_bRowTiming; },
              std::chrono::seconds(20));
    ASSERT_EQ(view.m_nRowStroke, 1);
    const uint32_t first = view.m_dwRowStart + static_cast<uint32_t>(2 * n * base + static_cast<int>(HandstrokeGapBlows() * base));
    // The treble's ideal times: every row from the next handstroke row on.
    std::vector<uint32_t> due;
    uint32_t row = first;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      due.push_back(static_cast<uint32_t>(static_cast<int>(row) + keys[k].offset));
      row += static_cast<uint32_t>(n * base + (k % 2 == 1 ? static_cast<int>(HandstrokeGapBlows() * base) : 0));
    }
    // One xdotool run presses them all, timed by its own sleeps.
    std::string command = "xdotool";
    uint32_t at = GetTimeMs();
    for (uint32_t t : due) {
      char step[64];
      std::snprintf(step, sizeof step, " sleep %.3f key --delay 0 j", static_cast<int32_t>(t - at) / 1000.0);
      command += step;
      at = t;
    }
    command += " >/dev/null 2>&1";
    std::thread sender([&] { std::system(command.c_str()); });
    const int before = doc.m_strikingStats.m_nBlows;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      if (keys[k].late) {
        PumpUntil([&] { return static_cast<int32_t>(GetTimeMs() - (due[k] - 20)) >= 0; }, std::chrono::seconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(120));  // the key waits in the queue
      }
    }
    // Every key blow heard, and the row after the last one started.
    const uint32_t end = row + static_cast<uint32_t>(2 * base);
    PumpUntil([&] { return static_cast<int32_t>(GetTimeMs() - end) >= 0; }, std::chrono::seconds(30));
    sender.join();
    const CStrikingStats& s = doc.m_strikingStats;
    for (int i = before; i < s.m_nBlows; ++i)
      if (s.m_Blows[i].bell == g_BellChars[0] && s.m_Blows[i].error != STRIKE_ERROR_NONE)
        errors.push_back(s.m_Blows[i].error);
    doc.OnRingingStart();  // stops
    frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
    doc.RemoveView(&view);
  }
  SetUiPoster(nullptr);

  ASSERT_EQ(errors.size(), keys.size());
  // The first key sets how late xdotool's first press comes; each later one is measured at
  // the error it was rung with, to within a few percent.
  EXPECT_LT(std::abs(errors[0]), 15);
  for (std::size_t k = 1; k < keys.size(); ++k)
    EXPECT_NEAR(errors[k] - errors[0], keys[k].offset * 100 / base, 4) << "key " << k;
}

}  // namespace
