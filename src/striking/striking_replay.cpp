#include "striking/striking_replay.h"

#include <algorithm>

#include "platform/timer_service.h"

IStrikingReplayTarget* g_pStrikingView = nullptr;

uint32_t ReplayDelay(uint32_t thisTime, uint32_t nextTime) {
  // Signed, so that a clock that wrapped between the two blows still gives their real gap.
  const int64_t gap = static_cast<int32_t>(nextTime - thisTime);
  return static_cast<uint32_t>(std::clamp<int64_t>(gap, 1, kMaxTimerDelayMs));
}
