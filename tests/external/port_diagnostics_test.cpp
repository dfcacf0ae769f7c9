/*
 * Tests the port diagnostics log: where its window sits over the bells view, that lines are kept
 * only while it is open, that lines added between flushes reach the window as one count held to
 * the log's capacity, and that adders on other threads lose nothing once told. The windows come
 * from FakePortMonitorWindows; without one, Open fails.
 */
#include "external/port_diagnostics.h"

#include <gtest/gtest.h>

#include <thread>

#include "port_test_fixture.h"

TEST(PortDiagnostics, WindowPlaceOverTheBellsView) {
  // The window is 100 by 210, centred with halves cut down: 640x480 gives left (640-100)/2 = 270
  // and top (480-210)/2 = 135. A view no wider than 100 or no taller than 210 puts it at the top
  // left.
  struct Case {
    int width, height;
    int left, top, right, bottom;
  } cases[] = {
      {640, 480, 270, 135, 370, 345}, {301, 401, 100, 95, 200, 305},  // whole-number halves
      {101, 211, 0, 0, 100, 210},     {100, 600, 0, 0, 100, 210},     // too narrow: top left
      {800, 210, 0, 0, 100, 210},                                     // too low
  };
  for (const Case& c : cases) {
    PortMonitorWindowSpec spec;
    CPortDiagnostics::WindowRect(c.width, c.height, spec);
    EXPECT_EQ(spec.left, c.left) << c.width << "x" << c.height;
    EXPECT_EQ(spec.top, c.top) << c.width << "x" << c.height;
    EXPECT_EQ(spec.right, c.right) << c.width << "x" << c.height;
    EXPECT_EQ(spec.bottom, c.bottom) << c.width << "x" << c.height;
  }
}

// Lines added before Open or after Close are dropped, and a second Open makes a second window with
// nothing stored.
TEST(PortDiagnostics, KeepsLinesOnlyWhileOpenAndEachOpeningStartsEmpty) {
  FakePortMonitorWindows windows;
  CPortDiagnostics log;
  log.AddLine("lost");
  EXPECT_FALSE(log.IsOpen());
  ASSERT_TRUE(log.Open(640, 480));
  EXPECT_EQ(windows.spec.title, "Port Monitor");
  EXPECT_EQ(windows.spec.childId, 999);
  EXPECT_EQ(windows.spec.fontFace, "Elite");
  EXPECT_EQ(windows.spec.lineHeight, 16);
  log.AddLine("0100 1C 1 ");
  log.AddLine("0005 1C 0b");
  log.Flush();
  EXPECT_EQ(windows.Shown(), (std::vector<std::string>{"0100 1C 1 ", "0005 1C 0b"}));
  log.Close();
  EXPECT_FALSE(windows.alive);
  EXPECT_EQ(windows.focusReturns, 1);
  log.AddLine("also lost");
  log.Flush();
  ASSERT_TRUE(log.Open(50, 50));
  EXPECT_EQ(log.StoredCount(), 0);
  log.AddLine("0000 1 a");
  log.Flush();
  EXPECT_EQ(windows.Shown(), (std::vector<std::string>{"0000 1 a"}));
  EXPECT_EQ(windows.made, 2);
}

TEST(PortDiagnostics, ManyLinesBetweenIdlePassesArriveAsOneCountUpToFifteenHundred) {
  FakePortMonitorWindows windows;
  CPortDiagnostics log;
  ASSERT_TRUE(log.Open(640, 480));
  log.Flush();  // nothing new: the window is not told
  for (int i = 0; i < 1000; ++i) log.AddLine("line " + std::to_string(i));
  log.Flush();
  for (int i = 1000; i < 1600; ++i) log.AddLine("line " + std::to_string(i));
  log.Flush();
  log.Flush();
  EXPECT_EQ(windows.told, (std::vector<int>{1000, 500}));
  EXPECT_EQ(log.StoredCount(), CPortDiagnostics::kCapacity);
  EXPECT_EQ(windows.Shown().back(), "line 1499");
  log.Close();
  ASSERT_TRUE(log.Open(640, 480));
  log.AddLine("fresh");
  log.Flush();
  EXPECT_EQ(windows.told, (std::vector<int>{1}));
}

TEST(PortDiagnostics, WithoutAWindowLayerNothingOpens) {
  CPortDiagnostics log;
  EXPECT_FALSE(log.Open(640, 480));
  EXPECT_FALSE(log.IsOpen());
}

TEST(PortDiagnostics, EightThreadsAddingWhileTheUiThreadFlushesAndClosesLoseNothingTold) {
  FakePortMonitorWindows windows;
  CPortDiagnostics log;
  ASSERT_TRUE(log.Open(640, 480));
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&log, t] {
      for (int i = 0; i < 150; ++i) log.AddLine(std::to_string(t) + ":" + std::to_string(i));
    });
  int flushes = 0;
  // The flush bound stops the loop spinning forever if lines never all arrive.
  while (log.StoredCount() < 8 * 150 && flushes < 1000000) {
    log.Flush();
    ++flushes;
  }
  for (auto& th : threads) th.join();
  log.Flush();
  EXPECT_EQ(windows.shown, 8 * 150);
  // Each thread's lines are in its own order.
  std::vector<int> next(8, 0);
  for (const std::string& line : windows.Shown()) {
    // Thread numbers 0 to 7 are single digits, so the first character names the thread.
    const int t = line[0] - '0';
    EXPECT_EQ(line, std::to_string(t) + ":" + std::to_string(next[t]++));
  }
  // Closing while threads still add: nothing is stored after the close.
  std::thread late([&log] {
    for (int i = 0; i < 2000; ++i) log.AddLine("late");
  });
  log.Close();
  // Taken after Close returns; the late thread may still be adding, and the count must not grow.
  const int stored = log.StoredCount();
  late.join();
  EXPECT_EQ(log.StoredCount(), stored);
}
