// The timer part of the bells view: setting up, ending, and routing each tick.

#include "platform/user_prompts.h"
#include "ringing/bells_view.h"
#include "ringing/ringing_sound.h"
#include "ringing/timer_events.h"
#include "ringing/vesk3_doc.h"
#include "striking/striking_replay.h"

void CBellsView::InitTimers() {
  m_bRinging = false;
  m_bPeriodicTimer = false;
  m_bSkipTick = false;
  m_nStrokeTimer = 0;
  m_nBaseInterval = 300;
  // A new view starts level; ticks lost with an earlier view must not hold back its voice
  // and animation ticks for ever.
  g_nTicksPosted.store(0);
  g_nTicksHandled.store(0);
  const TimerResolutionCheck check = CheckTimerResolution(GetTimerService().GetMinPeriod());
  g_nTimerResolution = check.resolution;
  if (!check.message.empty()) ShowPrompt(check.message, PromptIcon::Error);
}

void CBellsView::KillStrokeTimer() {
  if (!m_bRinging) return;
  if (m_nStrokeTimer != 0) {
    KillTickTimer(m_nStrokeTimer);
    m_nStrokeTimer = 0;
  }
  m_bRinging = false;
  m_bPeriodicTimer = false;
}

void CBellsView::StopTimers() {
  KillStrokeTimer();
  KillTickTimer(m_nVoiceTimer);
  m_nVoiceTimer = 0;
  m_bVoiceTimerRunning = false;
  KillTickTimer(m_nMovieTimer);
  m_nMovieTimer = 0;
  // The one-shots: delayed sounds, sensor delays, clicks, replay and the automatic start.
  KillAllTickTimers();
}

intptr_t CBellsView::OnTimerTick(uintptr_t wParam, intptr_t lParam) {
  // Counted once on every path, an early return or a handler's exception included.
  struct CountHandled {
    ~CountHandled() { g_nTicksHandled.fetch_add(1, std::memory_order_acq_rel); }
  } countHandled;
  m_dwTickPosted = static_cast<uint32_t>(lParam);
  const uint32_t bits = TimerUserBits(wParam);
  if (bits & TE_STROKE) {
    OnStrokeTick(static_cast<uint32_t>(wParam));
    IsSpeaking();
  } else if (bits & TE_SENSOR) {
    OnSensorBlow(TimerUserHighUnsigned(wParam));
  } else if (bits & TE_VOICE) {
    if (!IsSpeaking()) {
      KillTickTimer(m_nVoiceTimer);
      m_nVoiceTimer = 0;
      m_bVoiceTimerRunning = false;
    }
  } else if (bits & TE_REPLAY) {
    if (IsStrikingReviewOpen()) OnReplayTick(TimerUserHighUnsigned(wParam));
  } else if (bits & TE_DELAYED_STRIKE) {
    OnDelayedStrike(TimerUserHighSigned(wParam));
  } else if (bits & TE_MOVIE) {
    OnMovieTick();
  } else if (bits & TE_CLICK) {
    OnClickTimer(TimerUserHighSigned(wParam));
  } else if (bits & TE_START) {
    OnAutoStartDue();
  }
  return 0;
}

bool CBellsView::IsSpeaking() { return GetRingingSound().IsSpeaking(); }
bool CBellsView::IsStrikingReviewOpen() const {
  const CVesk3Doc* doc = Doc();
  return doc != nullptr && doc->m_strikingStats.m_bInUse;
}

void CBellsView::OnReplayTick(int generation) {
  if (g_pStrikingView != nullptr) g_pStrikingView->OnReplayTick(generation);
}
