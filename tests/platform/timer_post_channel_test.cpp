// Ticks from the timer thread to the UI thread: in order, every one, without the timer thread
// allocating, also when the queue is full.

#include <gtest/gtest.h>
#include <poll.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "../allocation_counter.h"
#include "platform/timer_post_channel.h"

namespace {

// Takes the ticks delivered to it; each tick's wParam is its number.
class Recorder : public MessageTarget {
 public:
  void OnPostedMessage(uint32_t, uintptr_t wParam, intptr_t) override {
    got.push_back(static_cast<int>(wParam));
  }
  std::vector<int> got;
};

// The ordinary way of posting, as the program's overflow takes it: a queue the UI thread works
// through in order.
struct OrdinaryPosts {
  std::mutex mutex;
  std::deque<PostedMessage> queue;
  void Post(const PostedMessage& m) {
    std::lock_guard lock(mutex);
    queue.push_back(m);
  }
  bool TakeOne(PostedMessage& m) {
    std::lock_guard lock(mutex);
    if (queue.empty()) return false;
    m = queue.front();
    queue.pop_front();
    return true;
  }
};

PostedMessage Tick(const Recorder& target, int n) {
  return PostedMessage{target.GetHandle(), 0x414, static_cast<uintptr_t>(n), 0};
}

std::vector<int> OneTo(int n) {
  std::vector<int> v;
  for (int i = 1; i <= n; ++i) v.push_back(i);
  return v;
}

}  // namespace

TEST(TimerPostChannel, APushAllocatesNothingAndWakesTheLoop) {
  Recorder target;
  OrdinaryPosts ordinary;
  TimerPostChannel channel([&](const PostedMessage& m) { ordinary.Post(m); }, 16);
  ASSERT_GE(channel.WakeFd(), 0);
  pollfd fd{channel.WakeFd(), POLLIN, 0};
  EXPECT_EQ(::poll(&fd, 1, 0), 0);
  const int before = t_allocations;
  for (int n = 1; n <= 3; ++n) channel.Push(Tick(target, n));
  EXPECT_EQ(t_allocations, before);
  EXPECT_EQ(::poll(&fd, 1, 0), 1);
  EXPECT_EQ(channel.Drain(), 3);
  EXPECT_EQ(::poll(&fd, 1, 0), 0);  // cleared until the next push
  EXPECT_EQ(target.got, OneTo(3));
  EXPECT_TRUE(ordinary.queue.empty());
}

// Full: the ticks that do not fit go the ordinary way, and each is delivered after every tick
// before it; once the UI thread has caught up, the queue takes them again.
TEST(TimerPostChannel, WhenFullNoTickIsLostAndNoneOvertakesAnother) {
  Recorder target;
  OrdinaryPosts ordinary;
  TimerPostChannel channel([&](const PostedMessage& m) { ordinary.Post(m); }, 4);
  for (int n = 1; n <= 10; ++n) channel.Push(Tick(target, n));
  EXPECT_EQ(ordinary.queue.size(), 6u);
  // The UI thread works through the ordinary posts, the queue waking it as well.
  PostedMessage m;
  while (ordinary.TakeOne(m)) channel.DeliverOverflow(m);
  channel.Drain();
  EXPECT_EQ(target.got, OneTo(10));
  channel.Push(Tick(target, 11));
  EXPECT_TRUE(ordinary.queue.empty());
  channel.Drain();
  EXPECT_EQ(target.got, OneTo(11));
}

// A timer thread pushing as fast as it can into a small queue while the UI thread drains it
// and the ordinary posts as they come: every tick arrives, in order.
TEST(TimerPostChannel, TicksFromAnotherThreadArriveInOrder) {
  Recorder target;
  OrdinaryPosts ordinary;
  TimerPostChannel channel([&](const PostedMessage& m) { ordinary.Post(m); }, 32);
  constexpr int kTicks = 50000;
  std::atomic<bool> done{false};
  std::thread timer([&] {
    for (int n = 1; n <= kTicks; ++n) channel.Push(Tick(target, n));
    done = true;
  });
  pollfd fd{channel.WakeFd(), POLLIN, 0};
  while (!done || target.got.size() < kTicks) {
    PostedMessage m;
    if (ordinary.TakeOne(m))
      channel.DeliverOverflow(m);
    else if (::poll(&fd, 1, 1) > 0)
      channel.Drain();
    if (done && target.got.size() < kTicks && ordinary.queue.empty()) channel.Drain();
  }
  timer.join();
  ASSERT_EQ(target.got.size(), static_cast<std::size_t>(kTicks));
  EXPECT_EQ(target.got, OneTo(kTicks));
}
