#pragma once
// The striking review's replay, as the ringing sees it: the review rings each recorded blow
// on a one-shot timer tick, and the bells view hands those ticks on to whichever review is
// open. Each replay carries a generation number in its ticks, so a tick of a replay that has
// been stopped (or of a review that has closed) finds nothing to do.

#include <cstdint>

class IStrikingReplayTarget {
 public:
  virtual ~IStrikingReplayTarget() = default;
  // A replay tick; generation: the one the tick's timer was set with.
  virtual void OnReplayTick(int generation) = 0;
};

// The open striking review; nullptr while none is open.
extern IStrikingReplayTarget* g_pStrikingView;

// The generations fit the 16 bits a timer's user value has for them.
inline constexpr int kReplayGenerations = 0x10000;

// How long after a blow at thisTime the next, at nextTime, is rung: their gap, at least 1 ms
// (blows recorded at the same time sound 1 ms apart), and no longer than a timer can wait.
// Times run backwards only in a damaged file; such a gap counts as 1 ms.
uint32_t ReplayDelay(uint32_t thisTime, uint32_t nextTime);
