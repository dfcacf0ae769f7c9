// End to end through pseudo-terminals: bytes a bell interface writes reach the port monitors,
// the bells view and the connections, and ring people's bells while the computer, on the real
// timer thread, rings the rest. Nothing is timed: each test waits for what it expects within a
// generous bound.

#include <gtest/gtest.h>

#include <thread>

#include "../ringing/stroke_clock_fixture.h"
#include "connections_fixture.h"
#include "pty.h"
#include "ringing/hints.h"
#include "ringing/timer_events.h"

namespace {

// A bells view that notes when it was handed each port message.
class PortClockView : public ClockView {
 public:
  std::vector<uint32_t> portMessages;
  void OnPostedMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam) override {
    if (msg == WM_PORT_EVENT && PortEventKindOf(lParam) == PORT_KIND_INPUT)
      portMessages.push_back(GetTimeMs());
    ClockView::OnPostedMessage(msg, wParam, lParam);
  }
};

class PtyRingingTest : public ConnectionsTest {
 protected:
  PtyRingingTest() {
    fakePorts.reset();  // the ports are pseudo-terminals
    SetUiPoster(&queue);
    SetRingingSound(&bells);
    clockView = std::make_unique<PortClockView>();
    doc->AddView(clockView.get());
    clockView->OnInitialUpdate();
    options().SetApplyDelays(true);
    for (int i = 0; i < kSensorCount; ++i) options().SetSensorDelay(i, 0);
  }
  ~PtyRingingTest() override {
    clockView.reset();  // stops the monitors and the timers
    conn.reset();
    SetRingingSound(nullptr);
    SetUiPoster(nullptr);
    for (int com = 1; com <= 8; ++com) GetProfile().DeleteProfileKey("Ports", "COM" + std::to_string(com));
  }
  // Hands over what the threads post until `done` holds; false if it still did not after a
  // long time.
  bool DeliverUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
      queue.DrainAll();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Each person's blow reported for a bell, as its time.
  std::vector<uint32_t> StruckTimes(int bell) const {
    std::vector<uint32_t> times;
    for (const auto& [hint, time] : view.hints)
      if (BellOfHint(hint) == bell) times.push_back(static_cast<uint32_t>(time));
    return times;
  }
  int ComputerBlows() const {
    int n = 0;
    for (const Blow& b : bells.blows) n += !doc->IsPersonBell(b.bell);
    return n;
  }

  QueuedUiPoster queue;
  RecordingSound bells;
  std::unique_ptr<PortClockView> clockView;
};

TEST_F(PtyRingingTest, BytesFromAnInterfaceRingTheirBellsWithTheirDelaysWhileTheComputerRings) {
  TestPty pty;
  pty.MapTo(2);
  Bell(0, 2, PORT_SIGNAL_DATA, 5);
  Bell(1, 2, PORT_SIGNAL_DATA, 6);
  options().SetSensorDelay(1, 20);  // 200 ms
  options().SetPealTime(6, kMinPealTime);  // the computer rings briskly
  Choose(AddComp("p"), kPB);
  Connect();
  ASSERT_TRUE(conn->IsPortRunning(1));
  doc->OnRingingStart();
  ASSERT_TRUE(DeliverUntil([&] { return ComputerBlows() >= 6; }));
  constexpr int kPulls = 8;
  for (int k = 0; k < kPulls; ++k) {
    pty.Write("12");
    const std::size_t want = static_cast<std::size_t>(k + 1);
    ASSERT_TRUE(DeliverUntil([&] { return StruckTimes(5).size() >= want; })) << k;
  }
  const int computerBefore = ComputerBlows();
  ASSERT_TRUE(DeliverUntil([&] { return ComputerBlows() >= computerBefore + 12; }));
  const auto fifth = StruckTimes(4), sixth = StruckTimes(5);
  ASSERT_EQ(fifth.size(), static_cast<std::size_t>(kPulls));
  ASSERT_EQ(sixth.size(), static_cast<std::size_t>(kPulls));
  ASSERT_EQ(clockView->portMessages.size(), static_cast<std::size_t>(2 * kPulls));
  for (int k = 0; k < kPulls; ++k) {
    const uint32_t handled5 = clockView->portMessages[static_cast<std::size_t>(2 * k)];
    const uint32_t handled6 = clockView->portMessages[static_cast<std::size_t>(2 * k + 1)];
    // The fifth at once, the sixth its delay after its byte was handled, in the order sent.
    EXPECT_GE(static_cast<int32_t>(fifth[static_cast<std::size_t>(k)] - handled5), 0) << k;
    EXPECT_GE(static_cast<int32_t>(sixth[static_cast<std::size_t>(k)] - handled6), 200) << k;
    if (k > 0) {
      EXPECT_GT(static_cast<int32_t>(sixth[static_cast<std::size_t>(k)] -
                                     sixth[static_cast<std::size_t>(k - 1)]),
                0);
    }
  }
  EXPECT_TRUE(doc->IsPersonBell(4));
  EXPECT_TRUE(doc->IsPersonBell(5));
  for (int bell = 0; bell < 4; ++bell) EXPECT_FALSE(doc->IsPersonBell(bell)) << bell;
}

TEST_F(PtyRingingTest, EightPortsOfSensorsLoseNoBlowOfAWholeTouch) {
  // Sixteen ringers, two on each of eight interfaces: rows 2p+1 and 2p+2 on COM(p+1).
  std::vector<std::unique_ptr<TestPty>> ptys;
  for (int p = 0; p < 8; ++p) {
    ptys.push_back(std::make_unique<TestPty>());
    ptys.back()->MapTo(p + 1);
    Bell(2 * p, p + 1, PORT_SIGNAL_DATA, 2 * p + 1);
    Bell(2 * p + 1, p + 1, PORT_SIGNAL_DATA, 2 * p + 2);
  }
  doc->SetNumberOfBells(16);
  Connect();
  for (int p = 0; p < 8; ++p) ASSERT_TRUE(conn->IsPortRunning(p)) << p;
  doc->OnRingingStart();
  ASSERT_TRUE(doc->m_actions.m_bRinging);
  // A touch of 1,260 rows: each interface sends its two bells' blows in bursts, as a
  // concentrator does.
  constexpr int kRows = 1260;
  std::vector<std::thread> writers;
  for (int p = 0; p < 8; ++p) {
    writers.emplace_back([&, p] {
      const std::string pair = {g_BellChars[2 * p], g_BellChars[2 * p + 1]};
      std::string burst;
      for (int row = 0; row < kRows; ++row) {
        burst += pair;
        if (burst.size() >= 16 || row == kRows - 1) {
          ptys[static_cast<std::size_t>(p)]->Write(burst);
          burst.clear();
        }
      }
    });
  }
  const bool all = DeliverUntil([&] {
    for (int bell = 0; bell < 16; ++bell)
      if (StruckTimes(bell).size() < static_cast<std::size_t>(kRows)) return false;
    return true;
  });
  for (auto& w : writers) w.join();
  EXPECT_TRUE(all);
  queue.DrainAll();
  for (int bell = 0; bell < 16; ++bell)
    EXPECT_EQ(StruckTimes(bell).size(), static_cast<std::size_t>(kRows)) << "bell " << bell + 1;
}

}  // namespace
