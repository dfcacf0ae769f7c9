// The stroke clock of the bells view: on every stroke tick it rings the bell at the current
// place of the document's row (or lets a person ring it), steps the document on at the row's
// end and sets the timer for the next blow.
//
// Every blow is timed from the deadline of the blow before it, not from when the UI thread
// got round to that blow: its sound is stamped with its tick's post time, so a late UI thread
// makes no late blow, and the next blow must not be late either.

#include <algorithm>
#include <cmath>

#include "options/options.h"
#include "platform/bell_chars.h"
#include "platform/clock.h"
#include "platform/event_time.h"
#include "platform/user_prompts.h"
#include "ringing/bells_view.h"
#include "ringing/handstroke_gap.h"
#include "ringing/hints.h"
#include "ringing/ringing_actions.h"
#include "ringing/ringing_sound.h"
#include "ringing/timer_events.h"
#include "sound/sound_prompts.h"

bool g_bInStrokeTick = false;

namespace {

// The bell of a row character; -1 for a character that is no bell of the stage, which makes
// a silent blow.
int BellOfChar(const std::string& row, int place, int nBells) {
  if (place < 0 || place >= static_cast<int>(row.size())) return -1;
  const int bell = BellIndex(row[static_cast<std::size_t>(place)]);
  return bell < nBells ? bell : -1;
}

uint32_t GapMs(int base) {
  return static_cast<uint32_t>(HandstrokeGapBlows() * static_cast<float>(base));
}

}  // namespace

int CBellsView::GetSoundDelayPercent() const {
  return m_nSwingFrames > 0 || m_bMovingRingers ? m_nSoundDelayPercent : 0;
}

uint32_t CBellsView::GetSwingDelay() const {
  return static_cast<uint32_t>(m_nSwingTime) * static_cast<uint32_t>(GetSoundDelayPercent()) /
         100;
}

int CBellsView::WeightedCorrection(int strokeOffset) const {
  return IsWeightedRingers() ? -strokeOffset * m_nBaseInterval / 100 : 0;
}

void CBellsView::SetDelayedStrike(int delay, uint32_t code) {
  // Timed from the blow's own time, not from when the UI thread got to it, so the sound's
  // stamp (its tick's deadline) is when the picture strikes however busy the thread was.
  const uint32_t due = SoundStampMs() + static_cast<uint32_t>(std::max(1, delay));
  const int32_t left = static_cast<int32_t>(due - GetTimeMs());
  SetTickTimer(static_cast<uint32_t>(std::max<int32_t>(1, left)), MakeTimerUser(TE_DELAYED_STRIKE, code),
               TimerKind::OneShot);
}

void CBellsView::UpdateStrokeInterval() {
  if (m_pClockDoc == nullptr || g_pOptions == nullptr) return;
  const int n = m_pClockDoc->GetBells();
  const double pullsInPeal = n <= 7 ? 2520.0 : 2500.0;
  const double blowsInPull = 2.0 * n + HandstrokeGapBlows();
  const double base = g_pOptions->GetPealTime(n) * 60000.0 / (pullsInPeal * blowsInPull);
  // A blow a millisecond apart at the least, whatever the options hold.
  m_nBaseInterval = std::isfinite(base) ? std::clamp(static_cast<int>(base), 1, 60000) : 300;
  m_pClockDoc->SetStrikingInterval(m_nBaseInterval);
}

// Every blow keeps its ideal time (no making up for a late tick), so a slow UI thread moves none.
void CBellsView::ScheduleNextStroke(int bell, bool bHandRowStart) {
  const uint32_t now = GetTimeMs();
  if (!m_bRinging) {
    m_nInterval = 1;
    g_dwLastTickPosted.store(now);
    m_dwTickDue = now;  // the clock starts now: nothing to make up
  }
  uint32_t interval = static_cast<uint32_t>(GetStrokePercent(bell)) *
                      static_cast<uint32_t>(m_nBaseInterval) / 100;
  if (bHandRowStart) interval += GapMs(m_nBaseInterval);
  interval = std::max<uint32_t>(interval, 1);

  if (m_bPeriodicTimer) {
    if (interval == static_cast<uint32_t>(m_nInterval)) return;  // the periodic timer goes on
    if (interval == 2 * static_cast<uint32_t>(m_nInterval)) {
      m_bSkipTick = true;  // its next tick is ignored: twice the period
      return;
    }
    KillStrokeTimer();
  }

  // How late this blow's tick is handled against its deadline, timer thread and UI thread
  // together. The next blow is due one interval after this one's deadline, so the timer is
  // shortened by the whole lateness, but by no more than half the interval: a UI thread that
  // was held up for long starts the rhythm afresh rather than ringing the lost blows in a rush.
  const uint32_t setAt = GetTimeMs();  // the millisecond the new timer counts from
  const int32_t late = std::max<int32_t>(0, static_cast<int32_t>(setAt - m_dwTickDue));
  const uint32_t makeUp = std::min<uint32_t>(interval / 2, static_cast<uint32_t>(late));
  TimerId id = 0;
  bool periodic = false;
  // A periodic timer runs from now; it is set only when it can keep the deadlines.
  if (interval == static_cast<uint32_t>(m_nBaseInterval) && makeUp == 0) {
    id = SetTickTimer(interval, TE_STROKE | TE_PERIODIC, TimerKind::Periodic);
    periodic = true;
  } else {
    id = SetTickTimer(interval - makeUp, TE_STROKE, TimerKind::OneShot);
  }
  if (id == 0) {
    // The ringing stands still until the user stops it.
    ShowPrompt("ERROR: Cannot set timer event!", PromptIcon::Error);
    return;
  }
  m_nStrokeTimer = id;
  m_bPeriodicTimer = periodic;
  m_dwStrokeDue = setAt + interval - makeUp;
  m_bRinging = true;
  m_nInterval = static_cast<int>(interval);
}

void CBellsView::OnStrokeTick(uint32_t userValue) {
  if (m_bStopRequested) {
    KillStrokeTimer();
    StandBells();
    return;
  }
  if (m_bSkipTick) {
    m_bSkipTick = false;
    m_dwStrokeDue += static_cast<uint32_t>(m_nInterval);
    return;
  }
  // A periodic tick posted before its timer was replaced, a tick after the clock stopped, or
  // one dispatched by a message box's loop inside a tick: the clock carries on without it.
  if (((userValue & TE_PERIODIC) && !m_bPeriodicTimer) || !m_bRinging || g_bInStrokeTick ||
      m_pClockDoc == nullptr)
    return;
  struct InTick {
    InTick() { g_bInStrokeTick = true; }
    ~InTick() { g_bInStrokeTick = false; }
  } inTick;
  IStrokeClockDocument& doc = *m_pClockDoc;
  m_dwTickDue = m_dwStrokeDue;
  if (m_bPeriodicTimer) m_dwStrokeDue += static_cast<uint32_t>(m_nInterval);

  const int n = doc.GetBells();
  const int bell = BellOfChar(doc.GetRow(), m_nPlace, n);
  // The blow's time is its tick's post time, as its sound's is.
  const uint32_t now = SoundStampMs();
  const bool person = bell >= 0 && doc.IsPersonBell(bell);
  const int soundDelayPercent = GetSoundDelayPercent();
  const int swingDelay = static_cast<int>(GetSwingDelay());

  if (person) {
    // The person rings it; with moving pictures the place is spoken and counted once the
    // picture would have struck.
    if (soundDelayPercent > 0)
      SetDelayedStrike(std::max(1, swingDelay - 1 + WeightedCorrection(m_nStrokeOffset)),
                       static_cast<uint32_t>(bell) | DS_PERSON_BELL);
  } else if (bell >= 0) {
    const bool handNext = !doc.IsHandstrokeRow();
    doc.SetHandstrokeNext(bell, handNext);
    if (m_nSwingFrames == 0 && !m_bMovingRingers) {
      SoundComputerBell(bell);
    } else {
      if (ComputerBellSwings(bell)) StartBellSwing(bell, handNext);
      if (soundDelayPercent == 0)
        SoundComputerBell(bell);
      else
        SetDelayedStrike(std::max(1, swingDelay + WeightedCorrection(m_nStrokeOffset)),
                         static_cast<uint32_t>(bell) | (doc.IsHandstrokeRow() ? static_cast<uint32_t>(DS_HANDSTROKE) : 0u));
    }
    SetBellPicture(bell, handNext, false, false);
  }

  if (m_nPlace == 0) {
    if (m_bFirstRow)
      m_bFirstRow = false;
    else
      doc.SendHint(HINT_NEW_ROW, 0);
  }
  doc.SendHint(HINT_PLACE_STRUCK + m_nPlace, 0);

  const int place = m_nPlace;
  m_nPlace = place + 1;
  const bool rowHandstroke = doc.IsHandstrokeRow();
  const int strokeOffset = m_nStrokeOffset;

  if (place == n - 3) doc.PrepareNextRow();

  // The bell that the first person bell follows, looking on into the next row.
  {
    const std::string& row = doc.GetRow();
    const std::string& next = doc.GetNextRow().empty() ? row : doc.GetNextRow();
    auto bellAt = [&](int i) {
      const int size = static_cast<int>(row.size());
      return i < size ? BellOfChar(row, i, n) : BellOfChar(next, i - size, n);
    };
    const int first = doc.GetFirstPersonBell();
    if (n > 3 && first >= 0 && first == bellAt(place + 3))
      m_nBellToFollow = bellAt(place + 2);
    else if (first == bell || first == -1)
      m_nBellToFollow = -1;
  }

  const bool rowEnded = place + 1 >= n;
  if (rowEnded) {
    m_nPlace = 0;
    m_strLastRow = doc.GetRow();
    doc.NextRow();
    if (soundDelayPercent == 0) {
      m_strPrevMeasuredRow = m_strMeasuredRow;
      m_strMeasuredRow = doc.GetRow();
      m_nRowStroke = doc.IsHandstrokeRow() ? 1 : 0;
    }
    CalcRowInterval();
  }

  if (m_bRinging) {
    const int next = BellOfChar(doc.GetRow(), m_nPlace, n);
    ScheduleNextStroke(next, m_nPlace == 0 && doc.IsHandstrokeRow());
    if (place == 0) {
      ShowCallText(doc.GetNextCaptionCode(), true);
      SpeakCall(doc.GetCallDue(&m_bCallNow), true);
    }
  }

  if (n <= 8 && bell >= 0) {
    const CRingingActions& actions = doc.GetActions();
    IRingingSound& sound = GetRingingSound();
    if (soundDelayPercent == 0) {
      if (actions.m_bSpeakBellPlaces || (actions.m_bSpeakUserBellPlace && person))
        sound.PlayBellNumber(place + 1, true);
      else if (actions.m_bSpeakBellNumbers)
        sound.PlayBellNumber(bell + 1, true);
    }
    if (place == 0 && actions.m_bSpeakPlaceBell && doc.IsAtLeadEnd()) {
      const std::string& row = doc.GetRow();
      for (int i = 0; i < static_cast<int>(row.size()) && i < n; ++i) {
        const int b = BellOfChar(row, i, n);
        if (b >= 0 && doc.IsPersonBell(b)) {
          sound.PlayBellNumber(i + 1, false);
          break;
        }
      }
    }
  }

  if (rowEnded) {
    if (soundDelayPercent == 0) {
      OnRowStart();
    } else if (person || bell < 0) {
      // No delayed sound of the computer's will close this row.
      SetDelayedStrike(std::max(2, swingDelay + WeightedCorrection(strokeOffset)), DS_END_OF_ROW);
    } else {
      m_nRowEndBell = bell;
    }
  }

  if (soundDelayPercent == 0 && bell >= 0 && !person) {
    m_nStrikeStroke = rowHandstroke ? 1 : 0;
    OnBellStruck(bell, now);
  }
}

void CBellsView::OnMeasuredRowEnd() {
  // The held blows are measured against the new row's start before the measured rows move on.
  OnRowStart();
  m_strPrevMeasuredRow = m_strMeasuredRow;
  if (m_pClockDoc != nullptr) {
    m_strMeasuredRow = m_pClockDoc->GetRow();
    m_nRowStroke = m_pClockDoc->IsHandstrokeRow() ? 1 : 0;
  }
  m_nMeasuredBlows = 0;
}

void CBellsView::OnDelayedStrike(int code) {
  if (m_pClockDoc == nullptr) return;
  IStrokeClockDocument& doc = *m_pClockDoc;
  if (code == -1) {
    OnMeasuredRowEnd();
    return;
  }
  const int bell = code & ~static_cast<int>(DS_HANDSTROKE | DS_PERSON_BELL);
  const int n = doc.GetBells();
  if (bell < 0 || bell >= n) return;
  const bool person = doc.IsPersonBell(bell);
  const CRingingActions& actions = doc.GetActions();
  IRingingSound& sound = GetRingingSound();
  auto placeInMeasuredRow = [&]() {
    const std::size_t at = m_strMeasuredRow.find(g_BellChars[bell]);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
  };
  uint32_t time = 0;
  if (person && (code & DS_PERSON_BELL)) {
    if (n <= 8) {
      if (actions.m_bSpeakBellPlaces || actions.m_bSpeakUserBellPlace)
        sound.PlayBellNumber(placeInMeasuredRow(), true);
      else if (actions.m_bSpeakBellNumbers)
        sound.PlayBellNumber(bell + 1, true);
    }
    ++m_nMeasuredBlows;
    return;
  }
  if (person) {
    // A person's key sound that waited, or a computer's blow whose bell a person took since.
    if (!m_bMBellDelay) {
      if (bell == m_nRowEndBell) {
        m_nRowEndBell = -1;
        OnMeasuredRowEnd();
      }
      return;
    }
    m_nStrikeStroke = m_nRowStroke;
    if (m_nMeasuredBlows == 0 && !m_strPrevMeasuredRow.empty() &&
        m_strPrevMeasuredRow.back() == g_BellChars[bell])
      m_nStrikeStroke = !m_nStrikeStroke;  // its blow belongs to the row before
    time = SoundStampMs();
    SoundComputerBell(bell);
  } else {
    ++m_nMeasuredBlows;
    m_nStrikeStroke = (code & DS_HANDSTROKE) ? 1 : 0;
    time = SoundStampMs();
    SoundComputerBell(bell);
    if (n <= 8) {
      if (actions.m_bSpeakBellPlaces)
        sound.PlayBellNumber(placeInMeasuredRow(), true);
      else if (actions.m_bSpeakBellNumbers)
        sound.PlayBellNumber(bell + 1, true);
    }
  }
  if (bell == m_nRowEndBell) {
    m_nRowEndBell = -1;
    OnMeasuredRowEnd();
  }
  OnBellStruck(bell, time);
  if (person) RecordStrikeError(bell, time);
}

void CBellsView::SoundComputerBell(int bell) {
  if (m_pClockDoc == nullptr || bell < 0 || bell >= kMaxBells) return;
  if (m_pClockDoc->GetActions().m_bSilence || !IsOwnBell(bell)) return;
  const bool handNext = m_pClockDoc->GetHandstrokeNext(bell);
  GetRingingSound().RingBell(bell, false, !handNext, handNext);
}

void CBellsView::CalcRowInterval() {
  int interval = m_nBaseInterval;
  if (!IsWeightedRingers()) interval -= m_nStrokeOffset * m_nBaseInterval / 100;
  if (m_pClockDoc != nullptr && m_pClockDoc->IsHandstrokeRow())
    interval += static_cast<int>(GapMs(m_nBaseInterval));
  m_nRowInterval = interval;
}

void CBellsView::InitRowTiming() {
  const uint32_t now = GetTimeMs();
  m_dwPrevRowStart = now;
  m_dwRowStart = now + static_cast<uint32_t>(m_nBaseInterval) + GetSwingDelay();
  m_bRowTiming = true;
  m_dwFirstRowStart = m_dwRowStart - static_cast<uint32_t>(m_nBaseInterval);
  m_strRowMarker.clear();
}

void CBellsView::OnRowStart() {
  m_dwPrevRowStart = m_dwRowStart;
  m_dwRowStart = SoundStampMs() + static_cast<uint32_t>(m_nRowInterval);
  m_bRowTiming = true;
  FlushPendingStrikes();
}

void CBellsView::SpeakCall(int call, bool bSpeak) {
  if (g_pOptions != nullptr && g_pOptions->GetNonConducted()) call = 0;
  const bool callChanges = m_pClockDoc != nullptr && m_pClockDoc->IsCallChanges();
  const bool silence = m_pClockDoc != nullptr && m_pClockDoc->GetActions().m_bSilence;
  const bool prompts = g_pOptions != nullptr && g_pOptions->GetPromptCalls() &&
                       !g_pOptions->GetNonConducted() && !silence;
  if (call != 0 && bSpeak && (call != m_nLastCall || m_bCallNow) && prompts) {
    switch (call) {
      case 1:
        if (callChanges)
          SpeakCallChange();
        else
          GetRingingSound().PlayPrompt(PROMPT_BOB);
        break;
      case 2: GetRingingSound().PlayPrompt(PROMPT_SINGLE); break;
      case 3: GetRingingSound().PlayPrompt(PROMPT_CALLX); break;
      case 4: GetRingingSound().PlayPrompt(PROMPT_CALLY); break;
      default: break;
    }
  }
  if (call != m_nLastCall || (call == 1 && callChanges && m_bCallNow)) {
    InvalidateCallText();
    m_nLastCall = call;
  }
}

void CBellsView::SpeakCallChange() {
  int a = 0, b = 0;
  if (m_pClockDoc == nullptr || !m_pClockDoc->GetCallChangePair(&a, &b)) return;
  GetRingingSound().SpeakCallChange(a, b);
  if (m_bVoiceTimerRunning) return;
  m_nVoiceTimer = SetTickTimer(80, TE_VOICE, TimerKind::Periodic);
  if (m_nVoiceTimer == 0)
    ShowPrompt("ERROR: Cannot set CC timer event!", PromptIcon::Error);
  else
    m_bVoiceTimerRunning = true;
}

void CBellsView::OnClockHint(long lHint, uintptr_t) {
  if (m_pClockDoc == nullptr) return;
  IStrokeClockDocument& doc = *m_pClockDoc;
  switch (lHint) {
    case HINT_RINGING_STARTED: {
      m_bMeasureStriking = true;
      m_strLastRow = m_strMeasuredRow = m_strPrevMeasuredRow = doc.GetRow();
      m_nRowStroke = 1;
      m_bFirstRow = true;
      m_nPlace = 0;
      m_nMeasuredBlows = 0;
      m_nStrokeOffset = 0;
      m_nRowEndBell = -1;
      std::fill(std::begin(m_dwPendingStrike), std::end(m_dwPendingStrike), 0u);
      UpdateStrokeInterval();
      StartMovieTimer();
      for (int b = 0; b < doc.GetBells() && b < kMaxBells; ++b)
        if (!doc.IsPersonBell(b)) RestBellSwing(b);
      // The first blow comes one interval after Start, with no handstroke gap.
      ScheduleNextStroke(BellOfChar(doc.GetRow(), 0, doc.GetBells()), false);
      InitRowTiming();
      SetStartButtonState(1);
      ShowScoresAfterRinging(false);
      TakeFocus();
      break;
    }
    case HINT_PAUSED:
      KillStrokeTimer();
      break;
    case HINT_RESUMED:
      ScheduleNextStroke(BellOfChar(doc.GetRow(), m_nPlace, doc.GetBells()), false);
      TakeFocus();
      break;
    case HINT_SPEED_CHANGED:
      UpdateStrokeInterval();
      StartMovieTimer();
      break;
    case HINT_OPTIONS_CHANGED:
      if (m_bRinging) UpdateStrokeInterval();
      break;
    case HINT_RINGING_STOPPED:
      if (m_bRinging)
        m_bStopRequested = true;
      else
        OnRingingStopped();
      break;
    default:
      break;
  }
}

void CBellsView::OnRingingStopped() {
  if (m_pClockDoc == nullptr) return;
  IStrokeClockDocument& doc = *m_pClockDoc;
  const bool autoStart = doc.GetActions().m_bAutoStart;
  ResetBellPictures(!autoStart);
  doc.ResetStrokeFlags();
  SetStartButtonState(0);
  SpeakCall(0, false);
  if (!autoStart) {
    ShowCallText(-1, false);
    doc.ClearPersonBells(false);
  }
  m_bSkipTick = false;
  m_bRowTiming = false;
  m_bMeasureStriking = false;
  m_bStanding = false;
  doc.EnableStart();
  m_bStopRequested = false;
  ShowScoresAfterRinging(true);
}


void CBellsView::OnSensorBlow(int bell) {
  if (m_pClockDoc != nullptr) m_pClockDoc->OnSensorBlow(bell);
}

void CBellsView::OnAutoStartDue() {
  if (m_pClockDoc != nullptr) m_pClockDoc->OnAutoStartDue();
}
