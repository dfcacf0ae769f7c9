// CBellsView: the bell-swing animation. Every blow swings its bell (or rope and ringer)
// through the set's frames; a 10 ms timer moves each bell on when its next frame is due.
// The swing time also sets how long a blow's sound waits so that it is heard as the picture
// strikes. Frame times are kept to fractions of a millisecond, and a bell that missed frames
// (ticks dropped while the window was behind) skips them instead of slowing down.

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/event_time.h"
#include "platform/profile.h"
#include "platform/user_prompts.h"
#include "ringing/bells_view.h"
#include "ringing/timer_events.h"
#include "ringing/vesk3_doc.h"

namespace {

constexpr int kMovingRingersFrames = 99;  // what a moving-ringers set counts as, for the stand

// The document's questions to the bells view.
class CDocBellsLink : public IDocBellsView {
 public:
  explicit CDocBellsLink(CBellsView& view) : m_view(view) {}
  bool IsMovingRingers() override { return m_view.IsMovingRingers(); }
  void ToggleMBellDelay() override { m_view.ToggleMBellDelay(); }

 private:
  CBellsView& m_view;
};

}  // namespace

std::unique_ptr<IDocBellsView> MakeDocBellsLink(CBellsView& view) {
  return std::make_unique<CDocBellsLink>(view);
}

int CBellsView::SwingFramesOf(int bell) const {
  if (bell < 0 || bell >= kMaxBells) return 0;
  return m_bMovingRingers ? m_pictures.RopeFrames(bell) : m_nSwingFrames;
}

bool CBellsView::ComputerBellSwings(int bell) const {
  const CVesk3Doc* doc = Doc();
  return IsOwnBell(bell) && (doc == nullptr || doc->m_viewStatus.m_bBellMovementOn);
}

int CBellsView::GetSoundDelay() const {
  return m_bMBellDelay ? m_nSwingTime * m_nSoundDelayPercent / 100 : 0;
}

void CBellsView::TellKeyStartDelays() {
  if (CVesk3Doc* doc = Doc()) doc->SetKeyStartDelays(m_nSwingTime * m_nSoundDelayPercent / 100, GetSoundDelay());
}

bool CBellsView::StartMovieTimer() {
  if (m_nSwingFrames == 0 && !m_bMovingRingers) return false;
  const int n = std::max(1, GetNumBells());
  const int b = std::max(1, m_nBaseInterval);
  const int s = m_nSettleFrames;
  const bool ropes = IsMovingRingers();
  if (ropes) {
    const int frames = m_bMovingRingers ? m_pictures.RopeFrames(0) : m_nSwingFrames;
    m_nFramesPerSecond = (frames + 2 * (3 - s)) * 1000 / (n * b);
  } else {
    const int k = std::clamp(n, 6, 12);
    const int percent = 80 + (k - 6) * 20 / 6;
    const int d = percent * b / 100 / 3;
    // A blow interval too short to time a frame runs at the fastest rate.
    m_nFramesPerSecond = d > 0 ? std::clamp(1000 / d, 15, 25) : 25;
  }
  if (m_nMovieTimer == 0) {
    m_nMovieTimer = SetTickTimer(10, TE_MOVIE, TimerKind::Periodic);
    if (m_nMovieTimer == 0) {
      // Ringing goes on with still pictures.
      ShowPrompt("ERROR: Cannot set movie timer event!", PromptIcon::Error);
      m_nSwingFrames = 0;
      m_bMovingRingers = false;
      m_nFramesPerSecond = 0;
      m_nSwingTime = 0;
      m_bMBellDelay = false;
      if (CVesk3Doc* doc = Doc()) doc->SetKeyStartDelays(0, 0);
      return false;
    }
  }
  // Settle frames at both ends can outnumber the frames: no swing time then, and no swing.
  m_nSwingTime = ropes ? n * b : std::max(0, (m_nSwingFrames - 2 * s) * (1000 / m_nFramesPerSecond));
  TellKeyStartDelays();
  return true;
}

void CBellsView::LoadMovementParams(int oldFrames) {
  if (m_nSwingFrames == 0 && !m_bMovingRingers) {
    if (m_nMovieTimer != 0) {
      KillTickTimer(m_nMovieTimer);
      m_nMovieTimer = 0;
    }
    m_movieQ.Clear();
    m_nFramesPerSecond = 0;
    std::fill(std::begin(m_nSwingFrame), std::end(m_nSwingFrame), -1);
    m_nSwingTime = 0;
    m_bMBellDelay = false;
    if (CVesk3Doc* doc = Doc()) doc->SetKeyStartDelays(0, 0);
    m_bMovementRead = true;
    // Only the animation counted a stand down: without it the stand ends now.
    if (m_bStanding) OnRingingStopped();
    return;
  }
  if (!m_bRinging) std::fill(std::begin(m_nSwingFrame), std::end(m_nSwingFrame), -1);
  // Read on every call: the screen options rewrite the strike point in the user's copy.
  ReadPictureParams();
  if (!m_bRinging) UpdateStrokeInterval();
  if (!m_bMovementRead) {
    m_bMBellDelay = GetProfile().GetProfileInt("Settings", "MBellDelay", IsMovingRingers() ? 1 : 0) != 0;
  } else if ((oldFrames > 20) != IsMovingRingers()) {
    m_bMBellDelay = IsMovingRingers() && GetProfile().GetProfileInt("Settings", "MBellDelay", 0) != 0;
  }
  m_bMovementRead = true;
  StartMovieTimer();
}

void CBellsView::ToggleMBellDelay() {
  if (m_nSwingFrames == 0 && !m_bMovingRingers) return;
  m_bMBellDelay = !m_bMBellDelay;
  if (IsMovingRingers()) GetProfile().WriteProfileInt("Settings", "MBellDelay", m_bMBellDelay ? 1 : 0);
  TellKeyStartDelays();
}

void CBellsView::ScheduleFrame(int bell, double ms) {
  const double total = m_dFrameDueFraction[bell] + ms;
  const double whole = std::floor(total);
  m_dwFrameDue[bell] += static_cast<uint32_t>(whole);
  m_dFrameDueFraction[bell] = total - whole;
}

void CBellsView::StartBellSwing(int bell, bool handstrokeNext) {
  if (bell < 0 || bell >= kMaxBells || m_nMovieTimer == 0 || m_nSwingTime <= 0) return;
  const int frames = SwingFramesOf(bell);
  if (frames <= 0) return;
  const int s = m_nSettleFrames;
  int& f = m_nSwingFrame[bell];
  int framesLeft = 0, extra = 6, pause = 3;
  if (handstrokeNext) {
    // Down from the balance at backstroke.
    m_nSwingDir[bell] = -1;
    if (f >= frames)
      f = frames - 1;
    else if (f > frames - s / 2)
      f = f - 1;
    if (m_bMovingRingers) {
      pause = 4;
      extra = 10;
    }
    framesLeft = f;
  } else {
    m_nSwingDir[bell] = +1;
    if (f < 0)
      f = 0;
    else if (f < s - 1)
      f = f + 1;
    framesLeft = frames - f - 1;
  }
  m_nBalancePause[bell] = m_nBalanceCount[bell] = pause;
  m_nSettleCount[bell] = 0;
  // Ropes share the swing time over the frames left and the holds; bells step at the rate.
  const double frameTime = IsMovingRingers()
                               ? static_cast<double>(m_nSwingTime) / std::max(1, framesLeft + extra)
                               : 1000.0 / std::max(1, m_nFramesPerSecond);
  m_dFrameTime[bell] = std::max(1.0, frameTime);
  // The swing runs from the blow's own time, as its sound does.
  m_dwFrameDue[bell] = SoundStampMs();
  m_dFrameDueFraction[bell] = 0;
  ScheduleFrame(bell, m_dFrameTime[bell]);
  m_movieQ.Insert(bell, m_dwFrameDue[bell]);
}

bool CBellsView::StepSwing(int bell, uint32_t now) {
  IStrokeClockDocument* clockDoc = GetClockDocument();
  const bool person = clockDoc != nullptr && clockDoc->IsPersonBell(bell);
  CVesk3Doc* doc = Doc();
  const bool moves = person ? doc == nullptr || doc->m_viewStatus.m_bUserBellMovementOn : ComputerBellSwings(bell);
  if (!moves) {
    m_nSwingFrame[bell] = -1;
    SetBellPicture(bell, true, true, true);
    return false;
  }
  const int frames = SwingFramesOf(bell);
  const int s = m_nSettleFrames;
  const int dir = m_nSwingDir[bell];
  int& f = m_nSwingFrame[bell];
  bool held = false;
  if (IsMovingRingers()) {
    if (m_nBalancePause[bell] > 0) {
      if (--m_nBalanceCount[bell] > 0) {
        held = true;
      } else {
        m_nBalanceCount[bell] = --m_nBalancePause[bell];
      }
    } else if (m_nSettleCount[bell] > 0) {
      --m_nSettleCount[bell];
      held = true;
    }
  }
  if (!held) {
    f += dir;
    const bool handNext = clockDoc == nullptr || clockDoc->GetHandstrokeNext(bell);
    SetBellPicture(bell, handNext, person, false);
    if (IsMovingRingers()) {
      if (dir > 0 && f >= frames - s - 1)
        m_nSettleCount[bell] = std::min(10, f + 1 + s - frames);
      else if (dir < 0 && f <= s)
        m_nSettleCount[bell] = std::min(10, s - f);
      else
        m_nSettleCount[bell] = 0;
    }
  }
  if (f < 0 || f >= frames) return false;  // the swing is over: the still picture shows
  ScheduleFrame(bell, held ? m_dFrameTime[bell] * 2.0 / 3.0 : m_dFrameTime[bell]);
  // Frames missed while the window was behind are skipped, so the swing keeps its time.
  while (static_cast<int32_t>(m_dwFrameDue[bell] - now) <= 0 && f > 0 && f < frames - 1) {
    f += dir;
    ScheduleFrame(bell, m_dFrameTime[bell]);
  }
  return true;
}

void CBellsView::OnMovieTick() {
  const uint32_t now = GetTimeMs();
  ++m_nMovieTicks;
  for (int bell = m_movieQ.PopDue(now); bell >= 0; bell = m_movieQ.PopDue(now))
    if (StepSwing(bell, now)) m_movieQ.Insert(bell, m_dwFrameDue[bell]);
  if (m_bStanding && --m_nStandCountdown < 0 && !m_movieQ.IsNotEmpty()) OnRingingStopped();
}

void CBellsView::StandBells() {
  // Without an animation timer nothing would count the stand down: it ends at once.
  if ((m_nSwingFrames == 0 && !m_bMovingRingers) || m_nMovieTimer == 0) {
    OnRingingStopped();
    return;
  }
  // The animation counts the stand down and stops the ringing once every bell is at rest.
  m_bStanding = true;
  m_nStandCountdown = 3 * (m_bMovingRingers ? kMovingRingersFrames : m_nSwingFrames);
}
