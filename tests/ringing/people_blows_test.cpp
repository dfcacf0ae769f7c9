// People's blows in the bells view: each is measured from the time of its own key event against
// the ideal time of its place, written to the striking record with its error and marked on the
// striking strip; blows far from their row are held or moved to the row they belong to; the
// computer's blows are recorded but never measured; blows rung while nothing rings go to the
// row reconstructor.

#include <filesystem>
#include <fstream>

#include "../platform/bmp_bytes.h"
#include "command_fixture.h"
#include "platform/bell_chars.h"
#include "platform/event_time.h"
#include "platform/fake_timer_service.h"
#include "platform/ui_poster.h"
#include "ringing/bells_view.h"
#include "stroke_clock_fixture.h"
#include "striking/striking_stats.h"

namespace {

class RecordingWindow : public IBellsViewWindow {
 public:
  void Invalidate(const DeviceRect& rc, bool) override { invalidated.push_back(rc); }
  void InvalidateAll() override { ++all; }
  void PlaceStartButton(const DeviceRect&) override {}
  void SetStartButtonCaption(const std::string&) override {}
  void TakeFocus() override {}
  void CaptureMouse() override { ++captures; held = true; }
  void ReleaseMouse() override { held = false; }
  void SetPressedCursor(bool pressed) override { cursor = pressed; }
  int GetDoubleClickTime() const override { return 400; }
  int AskBellNumber(int current, int) override {
    asked.push_back(current);
    return answer;
  }
  bool IsStrikingDialogOpen() const override { return dialogOpen; }
  void ShowStrikingDialogBell(int bell) override { dialogBells.push_back(bell); }
  void OpenStrikingDialog(int bell) override {
    dialogOpen = true;
    opened.push_back(bell);
  }
  bool Saw(const DeviceRect& rc) const {
    return std::find(invalidated.begin(), invalidated.end(), rc) != invalidated.end();
  }
  std::vector<DeviceRect> invalidated;
  std::vector<int> asked, dialogBells, opened;
  int all = 0, captures = 0, answer = -1;
  bool held = false, cursor = false, dialogOpen = false;
};

// A document rung by a real bells view in virtual time, 300 ms a blow on six bells.
class PeopleBlows : public CommandTest {
 protected:
  PeopleBlows() {
    SetUiPoster(&queue);
    SetRingingSound(&bells);
    doc->m_options.SetPealTime(6, 164);
    doc->m_options.SetHandstrokeGap(1.0f);
    bellsView = std::make_unique<CBellsView>();
    bellsView->SetWindow(&window);
    bellsView->SetFontMetrics({64, 16, 56, 16, 16, 16, {}});
    doc->AddView(bellsView.get());
    bellsView->OnInitialUpdate();
    bellsView->OnSize(800, 600);
    Choose(AddComp("p"), kPB);
  }
  ~PeopleBlows() override {
    bellsView.reset();
    SetRingingSound(nullptr);
    SetUiPoster(nullptr);
  }
  void Start() {
    doc->OnCommand(ID_RINGING_START);
    ASSERT_EQ(bellsView->m_nBaseInterval, 300);
  }
  void Run(uint32_t until) { RunTicks(timers, queue, clock, until, [] { return 5u; }); }
  // A key blow on the bell whose key event happened at `at`, handled at `handled`.
  void KeyBlow(int bell, uint32_t at, uint32_t handled) {
    Run(handled);
    timers.AdvanceTo(handled);
    EventTimeScope pressed(at);
    doc->OnPersonStrike(bell, false);
  }
  const CStrikingData* BlowAt(int bell, uint32_t t) const {
    const CStrikingStats& s = doc->m_strikingStats;
    for (int i = 0; i < s.m_nBlows; ++i)
      if (s.m_Blows[i].bell == g_BellChars[bell] && s.m_Blows[i].time == t) return &s.m_Blows[i];
    return nullptr;
  }

  VirtualClock clock{50000};
  CFakeTimerService timers{clock};
  QueuedUiPoster queue;
  RecordingSound bells;
  RecordingWindow window;
  std::unique_ptr<CBellsView> bellsView;
};

// The error of a blow against its row, as a table: 6 bells, 300 ms, the row due at 10 000.
TEST_F(PeopleBlows, StrikeErrorsHoldsAndTheRowBefore) {
  CBellsView& v = *bellsView;
  CStrikingStats& stats = doc->m_strikingStats;
  stats.Init(6, true);
  stats.SetInterval(300);
  v.m_nBaseInterval = 300;
  v.m_bMeasureStriking = true;
  v.m_nRowStroke = 1;
  v.m_dwPrevRowStart = 8200;
  v.m_dwRowStart = 10000;
  v.m_strPrevMeasuredRow = "213456";
  v.m_strMeasuredRow = "213456";
  EXPECT_EQ(v.GetStrikeError(2, 10000, 10650, v.m_strMeasuredRow), 50);
  EXPECT_EQ(v.GetStrikeError(2, 10000, 11100, v.m_strMeasuredRow), 500);
  EXPECT_EQ(v.GetStrikeError(2, 10000, 11900, v.m_strMeasuredRow), 1300);
  EXPECT_EQ(v.GetStrikeError(2, 10000, 9800, "1245"), 100);  // not in the row: before place 0

  struct Case {
    int bell;
    uint32_t t;
    int32_t percent;  // the error written to the blow; STRIKE_ERROR_NONE while held
    bool handstroke;  // the stroke the error is counted at
  } const cases[] = {
      {2, 10650, 16, true},                 // 50 ms late
      {2, 11100, 166, true},                // 500 ms late, still this row
      {2, 11900, STRIKE_ERROR_NONE, true},  // 1300 ms late: held for the next row
      {0, 9000, 166, false},                // 1300 early here, 500 late at place 1 of the row before
  };
  for (const Case& c : cases) {
    stats.AddBlow(c.bell, 1, false, 0, 0, c.t);
    const int hand = stats.m_HandCount[c.bell], back = stats.m_BackCount[c.bell];
    v.RecordStrikeError(c.bell, c.t);
    EXPECT_EQ(stats.m_Blows[stats.m_nBlows - 1].error, c.percent) << c.t;
    if (c.percent != STRIKE_ERROR_NONE) {
      EXPECT_EQ(stats.m_HandCount[c.bell] - hand, c.handstroke ? 1 : 0) << c.t;
      EXPECT_EQ(stats.m_BackCount[c.bell] - back, c.handstroke ? 0 : 1) << c.t;
    }
  }
  EXPECT_EQ(v.m_dwPendingStrike[2], 11900u);

  // At the next row start the held blow is measured against that row: 800 ms early.
  v.m_dwPrevRowStart = 10000;
  v.m_dwRowStart = 12100;
  v.m_strPrevMeasuredRow = v.m_strMeasuredRow;
  v.FlushPendingStrikes();
  EXPECT_EQ(v.m_dwPendingStrike[2], 0u);
  EXPECT_EQ(stats.m_Blows[2].error, (11900 - 600 - 12100) * 100 / 300);

  // Two late blows in a row: the first is measured when the second takes its place.
  stats.AddBlow(4, 1, false, 0, 0, 14600);
  v.RecordStrikeError(4, 14600);
  v.RecordStrikeError(4, 14700);
  EXPECT_EQ(stats.m_Blows[stats.m_nBlows - 1].error, (14600 - 1200 - 12100) * 100 / 300);
  EXPECT_EQ(v.m_dwPendingStrike[4], 14700u);

  // Nothing is measured once the ringing has stopped.
  v.m_bMeasureStriking = false;
  stats.AddBlow(1, 1, false, 0, 0, 12500);
  v.RecordStrikeError(1, 12500);
  EXPECT_EQ(stats.m_Blows[stats.m_nBlows - 1].error, STRIKE_ERROR_NONE);
}

// Keys pressed in time with the rows (late, early, on time), each handled well after its key
// event: the record holds each blow at its key's time with the error that was rung, and the
// computer's blows unmeasured.
TEST_F(PeopleBlows, KeyBlowsAreMeasuredFromTheirKeyEvents) {
  doc->m_viewStatus.m_bStrikingDisplayOn = true;
  doc->UpdateAllViews(nullptr, HINT_LAYOUT_CHANGED);
  const uint32_t start = clock.Now();
  Start();
  // Rows due at start + 300, + 2100, + 4200 (after the handstroke gap), + 6000, + 8100.
  const uint32_t rowStarts[] = {start + 300, start + 2100, start + 4200, start + 6000, start + 8100};
  const int offsets[] = {0, 45, -60, 90, 0};
  const int bell = 3;  // at place 3 of rounds
  std::vector<uint32_t> times;
  for (int r = 1; r < 5; ++r) {
    const uint32_t at = static_cast<uint32_t>(static_cast<int>(rowStarts[r] + 900) + offsets[r]);
    times.push_back(at);
    KeyBlow(bell, at, at + 40);  // the UI thread comes to the key 40 ms late
  }
  // The last, on time at place 3, is marked on the fourth dash of the strip.
  const int spacing = bellsView->m_layout.m_rcStrikingStrip.Width() / 9;
  EXPECT_TRUE(bellsView->m_stripMarks[bell].pending);
  EXPECT_EQ(bellsView->m_stripMarks[bell].x, 5 * spacing);
  EXPECT_EQ(bellsView->m_nStrikeSign[bell], 0);
  Run(start + 10000);
  for (std::size_t k = 0; k < times.size(); ++k) {
    const CStrikingData* blow = BlowAt(bell, times[k]);
    ASSERT_NE(blow, nullptr) << k;
    EXPECT_EQ(blow->error, offsets[k + 1] * 100 / 300) << k;
    EXPECT_EQ(blow->iplace, 3) << k;
  }
  // The computer's blows are in the record, unmeasured.
  const CStrikingStats& s = doc->m_strikingStats;
  int computers = 0;
  for (int i = 0; i < s.m_nBlows; ++i) {
    if (s.m_Blows[i].bell == g_BellChars[bell]) continue;
    ++computers;
    EXPECT_EQ(s.m_Blows[i].error, STRIKE_ERROR_NONE) << i;
  }
  EXPECT_GE(computers, 5 * 5);
}

TEST_F(PeopleBlows, ABlowHalfARowLateIsMeasuredAtTheNextRowStart) {
  const uint32_t start = clock.Now();
  Start();
  // The treble in row 2 (due at start + 4200) rung 1300 ms late: held, then measured against
  // row 3, which starts 1800 ms after row 2.
  const uint32_t at = start + 4200 + 1300;
  KeyBlow(0, at, at + 10);
  EXPECT_EQ(bellsView->m_dwPendingStrike[0], at);
  Run(start + 6100);
  EXPECT_EQ(bellsView->m_dwPendingStrike[0], 0u);
  const CStrikingData* blow = BlowAt(0, at);
  ASSERT_NE(blow, nullptr);
  EXPECT_EQ(blow->error, -500 * 100 / 300);
}

TEST_F(PeopleBlows, BlowsWhileNothingRingsGoToTheRowReconstructor) {
  const std::size_t held = doc->m_strikingBuffer.HeldBlows();
  KeyBlow(0, clock.Now() + 10, clock.Now() + 20);
  EXPECT_EQ(doc->m_strikingStats.m_nBlows, 0);
  EXPECT_EQ(doc->m_strikingBuffer.HeldBlows(), held + 1);
}

// What each hint changes, and which part of the window it repaints.
TEST_F(PeopleBlows, HintsChangeWhatTheTableSays) {
  CBellsView& v = *bellsView;
  auto bellRect = [&](int bell) { return v.m_layout.ToDevice(v.m_layout.m_rcBells[v.BellToPosition(bell)]); };
  auto strip = [&] { return v.m_layout.ToDevice(v.m_layout.m_rcStrikingStrip); };

  // A person takes a bell: it repaints only while people's bells do not move.
  window.invalidated.clear();
  doc->UpdateAllViews(nullptr, HINT_PERSON_TOOK_BELL, 2);
  EXPECT_FALSE(window.Saw(bellRect(2)));
  doc->m_viewStatus.m_bUserBellMovementOn = false;
  doc->UpdateAllViews(nullptr, HINT_LAYOUT_CHANGED);
  v.m_nSwingFrame[2] = 4;
  window.invalidated.clear();
  doc->UpdateAllViews(nullptr, HINT_PERSON_TOOK_BELL, 2);
  EXPECT_TRUE(window.Saw(bellRect(2)));
  EXPECT_EQ(v.m_nSwingFrame[2], -1);

  // The computer takes it back: at rest, repainted.
  v.m_nSwingFrame[4] = 3;
  window.invalidated.clear();
  doc->UpdateAllViews(nullptr, HINT_PERSON_BELL_EXPIRED, 4);
  EXPECT_EQ(v.m_nSwingFrame[4], -1);
  EXPECT_TRUE(window.Saw(bellRect(4)));

  // The striking display switched on lays the view out again with its strip, which the
  // people's-bells hint then repaints.
  const int all = window.all;
  doc->m_viewStatus.m_bStrikingDisplayOn = true;
  doc->UpdateAllViews(nullptr, HINT_LAYOUT_CHANGED);
  EXPECT_GT(window.all, all);
  EXPECT_TRUE(v.m_layout.m_bStrikingDisplay);
  EXPECT_TRUE(v.m_bStrikingDisplayShown);
  window.invalidated.clear();
  doc->UpdateAllViews(nullptr, HINT_PERSON_BELLS_CHANGED);
  EXPECT_TRUE(window.Saw(strip()));

  // Bell Movement switched off puts every bell at rest.
  v.m_nSwingFrame[1] = 2;
  doc->m_viewStatus.m_bBellMovementOn = false;
  doc->UpdateAllViews(nullptr, HINT_LAYOUT_CHANGED);
  EXPECT_EQ(v.m_nSwingFrame[1], -1);
  EXPECT_FALSE(v.m_bBellMovementShown);

  // Auto Start on shows "AutoStart"; off while not ringing clears it as ringing stopped would.
  doc->m_actions.m_bAutoStart = true;
  doc->UpdateAllViews(nullptr, HINT_AUTO_START_CHANGED);
  EXPECT_EQ(v.m_nCaptionCode, CAPTION_AUTO_START);
  doc->m_actions.m_bAutoStart = false;
  doc->UpdateAllViews(nullptr, HINT_AUTO_START_CHANGED);
  EXPECT_EQ(v.m_nCaptionCode, CAPTION_NOTHING);

  // New options in the circle turn it to the lead manual bell.
  doc->m_nLeadManualBell = 3;
  doc->UpdateAllViews(nullptr, HINT_OPTIONS_CHANGED);
  EXPECT_EQ(v.m_layout.m_nRotation, 3);

  // A person's key blow whose sound waits for its swing is not measured yet.
  const int blows = doc->m_strikingStats.m_nBlows;
  doc->UpdateAllViews(nullptr, HINT_BELL_STRUCK + 1, 0);
  EXPECT_EQ(doc->m_strikingStats.m_nBlows, blows);
}

// The mouse, as a table of presses and releases on bells in the circle.
TEST_F(PeopleBlows, MouseInTheCircle) {
  CBellsView& v = *bellsView;
  ASSERT_TRUE(v.m_layout.m_bCircle);
  auto centre = [&](int bell) {
    const DeviceRect rc = v.m_layout.ToDevice(v.m_layout.m_rcBells[v.BellToPosition(bell)]);
    return std::pair<int, int>{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  };
  EXPECT_EQ(v.HitTestBell(-5, -5), -1);
  struct Case {
    int from, to;  // bells pressed and released on (-1: neither)
    int lead;      // the lead manual bell afterwards
  } const cases[] = {
      {2, 2, 2},  // a click makes the bell the lead manual bell
      {1, 4, 3},  // a drag turns the circle by the distance dragged
      {5, 2, 3},  // and backwards, round the circle
      {-1, -1, 3},
  };
  for (const Case& c : cases) {
    const auto down = c.from >= 0 ? centre(c.from) : std::pair<int, int>{-5, -5};
    const auto up = c.to >= 0 ? centre(c.to) : std::pair<int, int>{-5, -5};
    v.OnLButtonDown(down.first, down.second);
    EXPECT_TRUE(window.held);
    EXPECT_EQ(window.cursor, c.from >= 0);
    v.OnLButtonUp(up.first, up.second);
    EXPECT_EQ(doc->GetLeadManualBell(), c.lead) << c.from << " " << c.to;
    EXPECT_EQ(v.m_layout.m_nRotation, c.lead);
    EXPECT_FALSE(window.held);  // always let go
    EXPECT_FALSE(window.cursor);
    EXPECT_EQ(v.m_nPressedBell, -1);
  }
  // The mouse taken away between press and release: the release does nothing.
  v.OnLButtonDown(centre(1).first, centre(1).second);
  v.OnCaptureChanged();
  EXPECT_FALSE(window.cursor);
  v.OnLButtonUp(centre(1).first, centre(1).second);
  EXPECT_EQ(doc->GetLeadManualBell(), 3);

  // The right button opens the Striking Controls dialog on the bell, then shows bells in it.
  v.OnRButtonDown(centre(4).first, centre(4).second);
  EXPECT_EQ(window.opened, std::vector<int>{4});
  v.OnRButtonDown(centre(5).first, centre(5).second);
  v.OnRButtonDown(-5, -5);
  EXPECT_EQ(window.dialogBells, std::vector<int>{5});
  EXPECT_EQ(window.opened.size(), 1u);

  // Ctrl+B asks for the lead bell, starting from the one there is.
  window.answer = 6;
  v.ChooseLeadManualBell();
  EXPECT_EQ(window.asked, std::vector<int>{4});
  EXPECT_EQ(doc->GetLeadManualBell(), 5);
}

// In the crescent a click makes the bell the lead bell only once the double-click time has
// passed, holding the mouse meanwhile; a double click only turns the drawing.
TEST_F(PeopleBlows, MouseInTheCrescent) {
  BmpSpec spec{.width = 40, .height = 80, .bitCount = 24};
  spec.bits.assign(static_cast<size_t>((3 * 40 + 3) / 4 * 4) * 80, 0x60);
  for (const char* rest : {"dl_256", "ul_256", "dr_256", "ur_256"}) {
    const std::filesystem::path path = std::filesystem::path(install.Path()) / "Bells/Pictures/Tall" / (std::string("bell_") + rest + ".bmp");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << MakeBmp(spec);
  }
  doc->m_options.SetPictureSet("Tall");
  doc->m_options.SetRingerLayout(kRingerCrescent);
  doc->UpdateAllViews(nullptr, HINT_OPTIONS_CHANGED);
  CBellsView& v = *bellsView;
  ASSERT_FALSE(v.m_layout.m_bCircle);
  ASSERT_EQ(v.m_layout.m_nRingerLayout, kRingerCrescent);
  auto click = [&](int bell, bool twice) {
    const DeviceRect rc = v.m_layout.ToDevice(v.m_layout.m_rcBells[v.BellToPosition(bell)]);
    const int x = (rc.left + rc.right) / 2, y = (rc.top + rc.bottom) / 2;
    v.OnLButtonDown(x, y);
    v.OnLButtonUp(x, y);
    if (!twice) return;
    v.OnLButtonDown(x, y);
    v.OnLButtonDblClk(x, y);
    v.OnLButtonUp(x, y);
  };
  click(2, false);
  EXPECT_EQ(doc->GetLeadManualBell(), 0);
  EXPECT_TRUE(window.held);
  timers.AdvanceTo(clock.Now() + 399);
  queue.DrainAll();
  EXPECT_EQ(doc->GetLeadManualBell(), 0);
  timers.AdvanceTo(clock.Now() + 1);
  queue.DrainAll();
  EXPECT_EQ(doc->GetLeadManualBell(), 2);
  EXPECT_EQ(v.m_layout.m_nRotation, 2);
  EXPECT_FALSE(window.held);

  click(4, true);
  EXPECT_EQ(v.m_layout.m_nRotation, 4);
  EXPECT_FALSE(window.held);
  timers.AdvanceTo(clock.Now() + 1000);
  queue.DrainAll();
  EXPECT_EQ(doc->GetLeadManualBell(), 2);  // the lead bell stays
  EXPECT_EQ(v.m_layout.m_nRotation, 4);

  // The mouse taken away during the wait: no rotation follows.
  click(5, false);
  v.OnCaptureChanged();
  timers.AdvanceTo(clock.Now() + 1000);
  queue.DrainAll();
  EXPECT_EQ(v.m_layout.m_nRotation, 4);
}

// When the view goes, every timer it set has ended: the stroke clock's, the animation's and a
// click's wait.
TEST_F(PeopleBlows, NoTimerOutlivesTheView) {
  Start();
  Run(clock.Now() + 1000);
  CBellsView& v = *bellsView;
  const DeviceRect rc = v.m_layout.ToDevice(v.m_layout.m_rcBells[0]);
  v.m_layout.m_bCircle = false;
  v.m_layout.m_nRingerLayout = kRingerCrescent;
  v.OnLButtonDown((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  v.OnLButtonUp((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  ASSERT_NE(v.m_nClickTimer, 0u);
  EXPECT_FALSE(timers.ActiveTimers().empty());
  bellsView.reset();
  EXPECT_TRUE(timers.ActiveTimers().empty());
}

// While call changes are called by clicking, a click in rounds asks for one and speaks it;
// during the changes it does nothing.
TEST_F(PeopleBlows, AClickInRoundsAsksForACallChange) {
  doc->m_options.SetManualCallChanges(true);
  doc->m_options.SetPromptCalls(true);
  Start();
  CBellsView& v = *bellsView;
  const DeviceRect rc = v.m_layout.ToDevice(v.m_layout.m_rcBells[v.BellToPosition(2)]);
  const int x = (rc.left + rc.right) / 2, y = (rc.top + rc.bottom) / 2;
  v.OnLButtonDown(x, y);
  EXPECT_FALSE(window.cursor);  // the cursor stays as it is
  v.OnLButtonUp(x, y);
  EXPECT_TRUE(doc->m_actions.m_bCallChangeRequest[2]);
  EXPECT_FALSE(bells.spoken.empty());
  EXPECT_EQ(bells.spoken.back(), "change 3 4");
  EXPECT_FALSE(window.held);

  doc->m_actions.m_bCallChangeRequest[1] = false;
  doc->m_bInChanges = true;
  v.OnLButtonDown(x - (rc.right - rc.left) * 100, y);  // pressed on no bell
  v.OnLButtonUp(x, y);
  EXPECT_FALSE(doc->m_actions.m_bCallChangeRequest[1]);
  v.OnLButtonDown(x, y);
  doc->m_actions.m_bCallChangeRequest[2] = false;
  v.OnLButtonUp(x, y);
  EXPECT_FALSE(doc->m_actions.m_bCallChangeRequest[2]);
  EXPECT_EQ(doc->GetLeadManualBell(), 0);  // and no bell became the lead bell
}

}  // namespace

// The view's links to the document, its pictures and its prompts are made once; a later initial
// update only lays the bells out again.
TEST_F(PeopleBlows, ALaterInitialUpdateOnlySetsUpTheBellsAgain) {
  IDocBellsView* link = &GetDocBellsView();
  window.invalidated.clear();
  window.all = 0;
  bellsView->OnInitialUpdate();
  EXPECT_EQ(&GetDocBellsView(), link);
  EXPECT_TRUE(window.all > 0 || !window.invalidated.empty()) << "the bells are not drawn again";
}
