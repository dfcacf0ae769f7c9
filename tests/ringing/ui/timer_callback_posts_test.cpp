// The timer callback in the program: through the wx poster it allocates nothing on the timer
// thread, and its ticks reach the bells view on the UI thread, every one and in order.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "../../allocation_counter.h"
#include "../../gui_event_loop.h"
#include "platform/ui/wx_ui_poster.h"
#include "ringing/timer_events.h"

namespace {

class ViewStandIn : public MessageTarget {
 public:
  void OnPostedMessage(uint32_t msg, uintptr_t, intptr_t lParam) override {
    if (msg == WM_TIMER_EVENT) due.push_back(static_cast<uint32_t>(lParam));
  }
  std::vector<uint32_t> due;
};

}  // namespace

TEST(TimerCallbackInTheProgram, AllocatesNothingAndEveryTickArrivesInOrder) {
  WxUiPoster poster;
  SetUiPoster(&poster);
  ViewStandIn view;
  g_hBellsView = view.GetHandle();
  constexpr uint32_t kTicks = 500;
  int allocations = -1;
  std::thread timer([&] {
    const int before = t_allocations;
    for (uint32_t due = 1; due <= kTicks; ++due) TimerCallback(1, TE_STROKE | TE_PERIODIC, due);
    allocations = t_allocations - before;
  });
  timer.join();
  EXPECT_EQ(allocations, 0);
  EXPECT_TRUE(PumpUntil([&] { return view.due.size() == kTicks; }, std::chrono::seconds(30)));
  std::vector<uint32_t> expected;
  for (uint32_t due = 1; due <= kTicks; ++due) expected.push_back(due);
  EXPECT_EQ(view.due, expected);
  g_hBellsView = 0;
  g_nTicksHandled = g_nTicksPosted.load();
  SetUiPoster(nullptr);
}
