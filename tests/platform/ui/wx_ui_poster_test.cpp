// Ticks from a timer thread reach the UI thread through the wx event loop, which watches the
// timer channel: every one, in the order posted, mixed with ordinary posts.

#include "platform/ui/wx_ui_poster.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "../../gui_event_loop.h"

namespace {

class Recorder : public MessageTarget {
 public:
  void OnPostedMessage(uint32_t msg, uintptr_t wParam, intptr_t) override {
    (msg == 1 ? ticks : others).push_back(static_cast<int>(wParam));
  }
  std::vector<int> ticks, others;
};

}  // namespace

TEST(WxUiPoster, TicksFromATimerThreadArriveInOrderThroughTheWatchedChannel) {
  WxUiPoster poster;
  ASSERT_TRUE(poster.IsWatching());
  Recorder target;
  constexpr int kTicks = 20000;  // more than the channel holds: some take the overflow
  std::thread timer([&] {
    for (int n = 0; n < kTicks; ++n) {
      poster.PostFromTimer(target.GetHandle(), 1, static_cast<uintptr_t>(n), 0);
      if (n % 1000 == 0) poster.Post(target.GetHandle(), 2, static_cast<uintptr_t>(n), 0);
    }
  });
  EXPECT_TRUE(PumpUntil([&] { return target.ticks.size() == kTicks && target.others.size() == 20; },
                        std::chrono::seconds(60)));
  timer.join();
  std::vector<int> expected(kTicks);
  for (int n = 0; n < kTicks; ++n) expected[static_cast<std::size_t>(n)] = n;
  EXPECT_EQ(target.ticks, expected);
}
