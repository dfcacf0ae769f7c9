// Nothing starts the bells while the striking review or the full-window blue line covers the
// main window: neither a foot switch nor the automatic start's timer. The review keeps the
// record it shows as it was, unsaved; the blue line, closed, gives back the composition and
// the rows that were there before it opened.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../ringing/doc_clock_fixture.h"
#include "external/ext_connections.h"
#include "external/port_monitor_threads.h"
#include "full_window_fakes.h"
#include "platform/port_event.h"
#include "shell/show_bl_view.h"
#include "shell/striking_view.h"

namespace {

class FullWindowStartTest : public DocOnTheClock {
 protected:
  FullWindowStartTest() {
    conn.emplace(monitors);
    conn->SetDocument(doc.get());  // no port in use yet: no monitor starts
  }
  ~FullWindowStartTest() override {
    conn.reset();
    monitors.Shutdown(std::chrono::seconds(10));
  }

  // Switch 1 on a data port, mapped to the action, fires (the interface sends "w").
  void PressSwitch(int action) {
    doc->m_options.SetExtSwitch(0, 1, PORT_SIGNAL_DATA, action);
    conn->LoadConfiguration();
    conn->OnPortMessage(0, MakePortByteEvent(0, 'w'));
  }

  // The plain course of Plain Bob Minor chosen, its rows made as the rows views make them.
  int ChoosePlainCourse() {
    const int comp = AddComp("p", {}, 0, "Plain Course");
    Choose(comp, kPB);
    doc->GenerateTouch(kMaxTouchRows);
    return comp;
  }
  std::vector<std::string> RowLines() const {
    return {doc->m_rows.begin(), doc->m_rows.begin() + doc->m_nRows};
  }

  CPortMonitorThreads monitors;
  std::optional<CExtConnections> conn;
  FakeShowBLWindow blueLineWindow;
};

}  // namespace

TEST_F(FullWindowStartTest, ASwitchLeavesAnUnsavedRecordUnderReviewAsItWas) {
  // A band's touch of 60 blows, not yet saved.
  CStrikingStats& stats = doc->m_strikingStats;
  stats.Init(6, true);
  stats.SetInterval(200);
  for (int i = 0; i < 60; ++i) {
    const int place = i % 6;
    stats.AddBlow(place, (i / 6) % 2 == 0 ? 1 : 0, place == 0, static_cast<float>(place), place,
                  1000 + 200 * static_cast<uint32_t>(i));
  }
  ASSERT_FALSE(stats.m_bSaved);
  ChoosePlainCourse();

  FakeReviewScrollWindow scroll;
  FakeReviewWindow reviewWindow;
  {
    CStrikingView review(scroll, reviewWindow, *doc);
    review.OnInitialUpdate();
    for (int action : {SWITCH_START_GO, SWITCH_START_GO_BOB, SWITCH_ALL_CALLS}) {
      PressSwitch(action);
      EXPECT_FALSE(doc->m_actions.m_bRinging) << action;
    }
    EXPECT_EQ(stats.m_nBlows, 60);
    EXPECT_EQ(stats.m_nRows, 10);
    EXPECT_FALSE(stats.m_bSaved) << "Open would no longer ask to save the touch";
  }
  // Closed, the review no longer holds the bells back.
  PressSwitch(SWITCH_START_GO);
  EXPECT_TRUE(doc->m_actions.m_bRinging);
}

TEST_F(FullWindowStartTest, ASwitchUnderAMethodsBlueLineStartsNothingAndClosingGivesBackTheTouch) {
  const int comp = ChoosePlainCourse();
  const std::vector<std::string> rows = RowLines();
  {
    CShowBLView blueLine(blueLineWindow, *doc);
    blueLine.Init(kPB);
    ASSERT_NE(doc->m_changer.m_nCompID, comp) << "the method's course is a composition of its own";
    PressSwitch(SWITCH_START_GO);
    EXPECT_FALSE(doc->m_actions.m_bRinging);
    Run(clock.Now() + 5000);
    EXPECT_TRUE(bells.blows.empty());
    blueLine.ClosePreview();
  }
  EXPECT_EQ(doc->m_changer.m_nCompID, comp);
  EXPECT_EQ(RowLines(), rows);
  PressSwitch(SWITCH_START_GO);
  EXPECT_TRUE(doc->m_actions.m_bRinging);
}

TEST_F(FullWindowStartTest, AnAutomaticStartFallingDueUnderTheBlueLineStartsNothing) {
  const int comp = ChoosePlainCourse();
  const std::vector<std::string> rows = RowLines();
  doc->OnRingingAutoStart();
  ASSERT_TRUE(doc->m_actions.m_bAutoStart);
  {
    CShowBLView blueLine(blueLineWindow, *doc);
    blueLine.Init(kPB);
    // A ringer on a sensor rings the treble twice round: the start is timed from it.
    const uint32_t t0 = clock.Now();
    for (uint32_t t : {0u, 2000u, 4145u, 6290u}) {
      clock.Set(t0 + t);
      doc->OnPersonStrike(0, true);
    }
    ASSERT_TRUE(doc->m_bAutoStartPending);
    Run(clock.Now() + 10000);
    EXPECT_FALSE(doc->m_bAutoStartPending);
    EXPECT_FALSE(doc->m_actions.m_bRinging);
    EXPECT_EQ(bells.blows.size(), 4u) << "only the ringer's own blows sound";
    blueLine.ClosePreview();
  }
  EXPECT_EQ(doc->m_changer.m_nCompID, comp);
  EXPECT_EQ(RowLines(), rows);
  EXPECT_TRUE(doc->m_actions.m_bAutoStart) << "the next ringing still starts with the ringer";
}
