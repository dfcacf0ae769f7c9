/*
 * Tests for the thread-shared platform pieces: posting UI messages from worker threads, the
 * millisecond clock and its virtual override, the seeded 15-bit generator, bell characters and
 * scripted prompts. Collector stands in for a window by recording every message delivered to it,
 * so the posting tests can check what arrived, in what order and for which target.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/bell_chars.h"
#include "platform/clock.h"
#include "platform/random15.h"
#include "platform/ui_poster.h"
#include "platform/user_prompts.h"

namespace {

class Collector : public MessageTarget {
 public:
  std::vector<PostedMessage> got;
  void OnPostedMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam) override {
    // The callback is not given the target, so the collector's own handle is recorded with each
    // message.
    got.push_back(PostedMessage{GetHandle(), msg, wParam, lParam});
  }
};

}  // namespace

TEST(UiPoster, MessagesFromFourThreadsArriveCompleteAndInPerThreadOrder) {
  QueuedUiPoster queue;
  // The poster is global, so it is reset at the end; otherwise later posts would reach this
  // destroyed local queue.
  SetUiPoster(&queue);
  Collector target;
  constexpr int kPerThread = 5000;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i)
        PostUiMessage(target.GetHandle(), 100 + t, static_cast<uintptr_t>(i), -t);
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(queue.DrainAll(), 4 * kPerThread);
  ASSERT_EQ(target.got.size(), 4u * kPerThread);
  // Threads may interleave freely, but each thread's wParams must arrive as 0, 1, 2, … in its own
  // order.
  int next[4] = {0, 0, 0, 0};
  for (const auto& m : target.got) {
    int t = static_cast<int>(m.msg) - 100;
    ASSERT_GE(t, 0);
    ASSERT_LT(t, 4);
    EXPECT_EQ(m.wParam, static_cast<uintptr_t>(next[t]++));
    EXPECT_EQ(m.lParam, -t);
  }
  SetUiPoster(nullptr);
}

TEST(UiPoster, MessageForAGoneTargetIsDropped) {
  QueuedUiPoster queue;
  WindowHandle gone;
  {
    Collector temporary;
    gone = temporary.GetHandle();
    queue.Post(gone, 1, 2, 3);
  }
  Collector alive;
  queue.Post(alive.GetHandle(), 4, 5, 6);
  // The count includes the message whose target is gone, though only the live target receives
  // anything.
  EXPECT_EQ(queue.DrainAll(), 2);
  ASSERT_EQ(alive.got.size(), 1u);
  EXPECT_EQ(alive.got[0].msg, 4u);
}

TEST(Clock, FirstReadIsOneAndVirtualClockTakesOver) {
  uint32_t first = GetTimeMs();
  EXPECT_GE(first, 1u);
  {
    VirtualClock clock(0xFFFFFFF0u);
    EXPECT_EQ(GetTimeMs(), 0xFFFFFFF0u);
    clock.Advance(0x20);
    // 0xFFFFFFF0 + 0x20 = 0x1_00000010, which truncates to 0x10 in 32 bits.
    EXPECT_EQ(GetTimeMs(), 0x10u);  // wraps like the old 32-bit millisecond count
  }
  EXPECT_GE(GetTimeMs(), first);
}

TEST(Random15, SeededSequenceRepeatsAndStaysIn15Bits) {
  CRandom15 a(42), b(42);
  int seen_high = 0;
  for (int i = 0; i < 10000; ++i) {
    int x = a.Next();
    ASSERT_EQ(x, b.Next());
    ASSERT_GE(x, 0);
    ASSERT_LE(x, kRandom15Max);
    if (x > 30000) ++seen_high;
  }
  EXPECT_GT(seen_high, 0);
  CRandom15 classic(1);
  EXPECT_EQ(classic.Next(), 41);  // the classic generator's first value for seed 1
}

TEST(BellChars, TwentyFourCharactersAndTheirIndexes) {
  EXPECT_EQ(std::string(g_BellChars).size(), 24u);
  EXPECT_EQ(BellIndex('1'), 0);
  EXPECT_EQ(BellIndex('0'), 9);
  EXPECT_EQ(BellIndex('t'), 11);
  EXPECT_EQ(BellIndex('n'), 23);
  EXPECT_EQ(BellIndex('i'), -1);
  EXPECT_EQ(Rounds(6), "123456");
}

TEST(UserPrompts, RecorderKeepsRequestsAndAnswersFromItsScript) {
  RecordingPrompts prompts;
  prompts.QueueAnswer(IDNO);
  EXPECT_EQ(ShowPrompt("Save changes?", PromptIcon::Question, PromptButtons::YesNoCancel), IDNO);
  // The script holds no second answer, so the recorder answers IDCANCEL.
  EXPECT_EQ(ShowPrompt("Port busy", PromptIcon::Error, PromptButtons::RetryCancel), IDCANCEL);
  ASSERT_EQ(prompts.Requests().size(), 2u);
  EXPECT_EQ(prompts.Requests()[0].caption, "Vesk");
  EXPECT_EQ(prompts.Texts()[1], "Port busy");
}
