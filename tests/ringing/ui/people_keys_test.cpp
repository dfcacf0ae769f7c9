// The ringing document, the main window and the bells view ringing on the real timers, while
// the treble's key is pressed through the display server in time with the rows, some blows late
// or early on purpose and one handled well after its key went down: the striking record holds
// each blow with the error it was rung at, to within a few percent of a blow. On a busy machine
// a press may reach the server later than planned, so each error is checked against the time
// the server stamped on that key press, not against the plan.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/eventfilter.h>

#include "../../gui_event_loop.h"
#include "../../source_data_install.h"
#include "../silent_sound.h"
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
#include "server_key_presser.h"
#include "striking/striking_stats.h"

namespace {

// Each press of the key as the window received it: the server's stamp, and when it was handled.
class KeyDownRecorder : public wxEventFilter {
 public:
  struct Press {
    uint32_t stamp;
    uint32_t handledMs;
  };
  explicit KeyDownRecorder(int code) : m_code(code) { wxEvtHandler::AddFilter(this); }
  ~KeyDownRecorder() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_KEY_DOWN) {
      const auto& key = static_cast<const wxKeyEvent&>(event);
      const auto stamp = static_cast<uint32_t>(key.GetTimestamp());
      // One press may pass on to the parent windows: keep it once.
      if (key.GetKeyCode() == m_code && (presses.empty() || presses.back().stamp != stamp))
        presses.push_back({stamp, GetTimeMs()});
    }
    return Event_Skip;
  }
  std::vector<Press> presses;

 private:
  int m_code;
};

TEST(PeopleKeys, KeyBlowsInTimeWithTheRowsAreRecordedWithTheErrorsRung) {
  ServerKeyPresser presser('j');
  ASSERT_TRUE(presser.Ok()) << "the display takes no made-up key presses";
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
  std::vector<uint32_t> ideal;  // the treble's ideal times
  std::vector<KeyDownRecorder::Press> presses;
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
    uint32_t row = first;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      ideal.push_back(row);
      row += static_cast<uint32_t>(n * base + (k % 2 == 1 ? static_cast<int>(HandstrokeGapBlows() * base) : 0));
    }
    const auto due = [&](std::size_t k) { return ideal[k] + static_cast<uint32_t>(keys[k].offset); };
    // A thread of its own presses the key at each planned time. The late key goes down only
    // once this thread is held up, and this thread stays held until well after the server has
    // taken it, so that the blow is handled late however busy the machine is.
    std::mutex m;
    std::condition_variable cv;
    bool held = false;
    bool pressedLate = false;
    KeyDownRecorder recorder('J');
    std::thread sender([&] {
      for (std::size_t k = 0; k < keys.size(); ++k) {
        if (keys[k].late) {
          std::unique_lock lock(m);
          cv.wait(lock, [&] { return held; });
        }
        std::this_thread::sleep_until(GetTimeBase() + std::chrono::milliseconds(due(k)));
        presser.Tap();
        if (keys[k].late) {
          std::lock_guard lock(m);
          pressedLate = true;
          cv.notify_all();
        }
      }
    });
    const int before = doc.m_strikingStats.m_nBlows;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      if (keys[k].late) {
        PumpUntil([&] { return static_cast<int32_t>(GetTimeMs() - (due(k) - 20)) >= 0; }, std::chrono::seconds(20));
        {
          std::unique_lock lock(m);
          held = true;
          cv.notify_all();
          cv.wait(lock, [&] { return pressedLate; });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(120));  // the key waits in the queue
      }
    }
    // Every key blow heard, and the row after the last one started.
    const uint32_t end = row + static_cast<uint32_t>(2 * base);
    PumpUntil([&] { return static_cast<int32_t>(GetTimeMs() - end) >= 0; }, std::chrono::seconds(30));
    sender.join();
    presses = recorder.presses;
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

  ASSERT_EQ(presses.size(), keys.size());
  ASSERT_EQ(errors.size(), keys.size());
  for (std::size_t k = 0; k < keys.size(); ++k) {
    ASSERT_NE(presses[k].stamp, 0u) << "key " << k << " came without the server's stamp";
    const int32_t pressed = static_cast<int32_t>(ServerStampToTimeMs(presses[k].stamp) - ideal[k]);
    EXPECT_NEAR(errors[k], pressed * 100.0 / base, 4) << "key " << k << " went down " << pressed
                                                      << " ms from its ideal time (planned " << keys[k].offset << ")";
    if (keys[k].late) {
      EXPECT_GE(static_cast<int32_t>(presses[k].handledMs - ServerStampToTimeMs(presses[k].stamp)), 100)
          << "key " << k << " was to be handled late";
    }
  }
}

}  // namespace
