// Sensor blows on a document that a bells view rings in virtual time: which bell a sensor
// rings, and its delay, exact at the sound however late the UI thread handles the tick.

#include <gtest/gtest.h>

#include "../ringing/stroke_clock_fixture.h"
#include "connections_fixture.h"
#include "platform/fake_timer_service.h"
#include "ringing/hints.h"
#include "ringing/timer_events.h"

namespace {

class SensorBlowTest : public ConnectionsTest {
 protected:
  SensorBlowTest() {
    SetUiPoster(&queue);
    SetRingingSound(&bells);
    clockView = std::make_unique<ClockView>();
    doc->AddView(clockView.get());
    clockView->OnInitialUpdate();
    Choose(AddComp("p"), kPB);
  }
  ~SensorBlowTest() override {
    conn.reset();
    clockView.reset();
    SetRingingSound(nullptr);
    SetUiPoster(nullptr);
  }
  // A byte arrives from COM1, as its monitor posts it to the bells view.
  void Byte(char c) {
    PostUiMessage(clockView->GetHandle(), WM_PORT_EVENT, 0, MakePortByteEvent(0, static_cast<uint8_t>(c)));
    queue.DrainAll();
  }
  // The people's blows the document reported: bell and time.
  std::vector<std::pair<int, uint32_t>> Struck() const {
    std::vector<std::pair<int, uint32_t>> out;
    for (const auto& [hint, time] : view.hints)
      if (BellOfHint(hint) >= 0) out.emplace_back(BellOfHint(hint), static_cast<uint32_t>(time));
    return out;
  }

  VirtualClock clock{70000};
  CFakeTimerService timers{clock};
  QueuedUiPoster queue;
  RecordingSound bells;
  std::unique_ptr<ClockView> clockView;
};

TEST_F(SensorBlowTest, ADelayedBlowSoundsExactlyItsDelayAfterTheSensorEvenWhenHandledLate) {
  Bell(0, 1, PORT_SIGNAL_DATA, 5);
  Bell(1, 1, PORT_SIGNAL_DATA, 6);
  options().SetApplyDelays(true);
  options().SetSensorDelay(0, 35);
  options().SetSensorDelay(1, 0);
  Connect();
  const uint32_t edge = clock.Now();
  Byte('1');
  Byte('2');
  EXPECT_EQ(bells.blows, (std::vector<Blow>{{5, true, edge}}));
  EXPECT_EQ(conn->PendingSensorBlows(), 1);
  timers.Advance(349);
  queue.DrainAll();
  EXPECT_EQ(bells.blows.size(), 1u);
  // The tick falls due at 350 ms; the UI thread comes to it 40 ms later.
  timers.Advance(41);
  queue.DrainAll();
  EXPECT_EQ(bells.blows, (std::vector<Blow>{{5, true, edge}, {4, true, edge + 350}}));
  EXPECT_EQ(Struck(), (std::vector<std::pair<int, uint32_t>>{{5, edge}, {4, edge + 350}}));
  EXPECT_TRUE(doc->IsPersonBell(4));
  EXPECT_EQ(conn->PendingSensorBlows(), 0);
}

TEST_F(SensorBlowTest, ASensorRingsTheBellCountedFromTheLeadManualBell) {
  options().SetApplyDelays(true);
  options().SetSensorDelay(0, 0);
  options().SetSensorDelay(1, 0);
  options().SetSensorDelay(2, 0);
  Bell(0, 1, PORT_SIGNAL_DATA, 5);
  Bell(1, 1, PORT_SIGNAL_DATA, 10);
  Bell(2, 1, PORT_SIGNAL_DATA, 1);
  doc->SetNumberOfBells(8);
  doc->SetLeadManualBell(6);  // bell 7
  Connect();
  Byte('1');  // Map To 5 from bell 7 on eight: bell 3
  Byte('2');  // Map To 10 on eight: no such bell
  clockView->m_StrikingSetA[6].bExtBell = 0;
  Byte('3');  // bell 7, whose sensor blows are switched off in the striking controls
  ASSERT_EQ(Struck().size(), 1u);
  EXPECT_EQ(Struck()[0].first, 2);
}

TEST_F(SensorBlowTest, ResetConnectionsAndClosingTheViewDropPendingSensorBlows) {
  Bell(0, 1, PORT_SIGNAL_DATA, 1);
  options().SetApplyDelays(true);
  options().SetSensorDelay(0, 100);
  Connect();
  Byte('1');
  EXPECT_EQ(conn->PendingSensorBlows(), 1);
  doc->OnCommand(ID_RINGING_RESET_CONNECTIONS);
  EXPECT_EQ(conn->PendingSensorBlows(), 0);
  timers.Advance(2000);
  queue.DrainAll();
  EXPECT_TRUE(bells.blows.empty());

  Byte('1');
  EXPECT_EQ(conn->PendingSensorBlows(), 1);
  EXPECT_TRUE(conn->IsPortRunning(0));
  clockView.reset();  // the window closes: monitors stop, pending blows go
  EXPECT_EQ(conn->PendingSensorBlows(), 0);
  EXPECT_FALSE(conn->IsPortRunning(0));
  EXPECT_EQ(monitors.LiveThreads(), 0);
  EXPECT_TRUE(timers.ActiveTimers().empty());
}

}  // namespace
