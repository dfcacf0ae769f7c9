// People's bells: a person takes a bell from the computer by ringing it and the computer
// takes it back after four row ends without a blow; the stroke and sound of each person's
// blow; the automatic start timed from the first person's blows; and the conductor's
// call-change requests, which the row step carries out at the next handstroke.

#include <algorithm>
#include <cstdint>

#include "platform/event_time.h"
#include "platform/timer_service.h"
#include "platform/user_prompts.h"
#include "ringing/handstroke_gap.h"
#include "ringing/hints.h"
#include "ringing/ringing_sound.h"
#include "ringing/timer_events.h"
#include "ringing/vesk3_doc.h"

namespace {

constexpr int kPersonBellRows = 4;  // row ends a person's bell may pass without a blow

bool IsBellIndex(int bell) { return bell >= 0 && bell < kMaxBells; }

// Whole pulls in a peal.
int PullsInPeal(int nBells) { return nBells <= 7 ? 2520 : 2500; }

}  // namespace

bool CVesk3Doc::MarkPersonBell(int bell) {
  if (!IsBellIndex(bell)) return false;
  const bool wasComputers = m_nPersonCountdown[bell] < 0;
  m_nPersonCountdown[bell] = kPersonBellRows;
  return wasComputers;
}

void CVesk3Doc::NoteLowestPersonBell(int bell) {
  const int lowest = m_nLowestPersonBell;
  if (bell == lowest) return;
  if (lowest < 0 || bell < lowest || !IsPersonBell(lowest)) {
    m_nLowestPersonBell = bell;
    if (!m_actions.m_bRinging) UpdateAllViews(nullptr, HINT_PERSON_BELLS_CHANGED);
  }
}

void CVesk3Doc::TakePersonBell(int bell) {
  if (!IsBellIndex(bell)) return;
  if (MarkPersonBell(bell)) UpdateAllViews(nullptr, HINT_PERSON_TOOK_BELL, static_cast<uintptr_t>(bell));
  NoteLowestPersonBell(bell);
}

bool CVesk3Doc::IsPersonBell(int bell) {
  return IsBellIndex(bell) && m_nPersonCountdown[bell] >= 0;
}

int CVesk3Doc::GetFirstPersonBell() {
  for (int i = 0; i < m_nBells && i < kMaxBells; ++i)
    if (m_nPersonCountdown[i] >= 0) return i;
  return -1;
}

void CVesk3Doc::TickPersonBells() {
  for (int i = 0; i < kMaxBells; ++i) {
    if (m_nPersonCountdown[i] < 0) continue;  // the computer's: stays the computer's
    if (m_nPersonCountdown[i]-- > 0) continue;
    // Four whole rows without a blow: the computer rings it on from the stroke due next.
    m_bHandstrokeNext[i] = !m_bHandstroke;
    UpdateAllViews(nullptr, HINT_PERSON_BELL_EXPIRED, static_cast<uintptr_t>(i));
  }
}

void CVesk3Doc::ResetStrokeFlags() {
  for (int i = 0; i < kMaxBells; ++i)
    if (!m_actions.m_bAutoStart || m_nPersonCountdown[i] < 0) m_bHandstrokeNext[i] = true;
}

void CVesk3Doc::SetKeyStartDelays(int maxMs, int activeMs) {
  m_nKeyStartDelayMax = maxMs;
  m_nKeyStartDelay = activeMs;
}

bool CVesk3Doc::OnPersonStrike(int bell, bool external) {
  m_bLastBlowExternal = external;
  // A sensor or key for a bell the ring does not have.
  if (bell < 0 || bell >= m_nBells || bell >= kMaxBells) return false;
  if (m_strikingStats.m_bInUse) {
    if (!m_bSummaryWarned) {
      m_bSummaryWarned = true;
      ShowPrompt("External bells do not sound while the striking summary is on show.",
                 PromptIcon::Warning, PromptButtons::Ok, "Warning");
    }
    return false;
  }
  // The blow's time is when it happened (the key or sensor event), however late it is handled.
  const uint32_t now = SoundStampMs();

  // The automatic start is timed by one whole pull of the first bell rung: from one of its
  // backstrokes to the next.
  bool timed = false;
  uint32_t dt = 0;
  if (m_actions.m_bAutoStart && !m_bHandstrokeNext[bell]) {
    if (m_nAutoStartBell < 0) {
      m_nAutoStartBell = bell;
      m_dwAutoStartTime = now;
    } else if (bell == m_nAutoStartBell && !m_bAutoStartPending) {
      dt = now - m_dwAutoStartTime;
      timed = true;
    }
  }

  if (MarkPersonBell(bell)) {
    m_bHandstrokeNext[bell] = false;  // the first blow on a bell taken is its handstroke
    UpdateAllViews(nullptr, HINT_PERSON_TOOK_BELL, static_cast<uintptr_t>(bell));
  } else {
    m_bHandstrokeNext[bell] = !m_bHandstrokeNext[bell];
  }
  const bool handstroke = !m_bHandstrokeNext[bell];
  NoteLowestPersonBell(bell);

  bool delayed = false;
  if (m_nKeyStartDelay > 0 && !external) {
    // The bells view sounds it when the bell's picture strikes.
    SetTickTimer(static_cast<uint32_t>(m_nKeyStartDelay),
                 MakeTimerUser(TE_DELAYED_STRIKE, static_cast<uint32_t>(bell)), TimerKind::OneShot);
    delayed = true;
  } else if (!m_actions.m_bSilence) {
    GetRingingSound().RingBell(bell, true, handstroke, !handstroke);
  }

  if (timed) ScheduleAutoStart(bell, external, dt);

  UpdateAllViews(nullptr, HINT_BELL_STRUCK + bell, delayed ? 0 : std::max<uint32_t>(now, 1));
  return true;
}

void CVesk3Doc::ScheduleAutoStart(int bell, bool external, uint32_t dt) {
  const int n = m_nBells;
  const double gap = HandstrokeGapBlows();
  const int pulls = PullsInPeal(n);
  double interval = 0;
  if (m_options.GetAutoStartInSync()) {
    // The people's speed becomes the peal speed. Worked out in 64 bits: a long wait between
    // the two backstrokes must not wrap round to a fast peal.
    const uint64_t minutes = static_cast<uint64_t>(pulls) * dt / 60000;
    m_options.SetPealTime(n, static_cast<int>(std::min<uint64_t>(minutes, 100000)));
    UpdateAllViews(nullptr, HINT_SPEED_CHANGED);
    interval = dt / (2.0 * n + gap);
  } else {
    interval = m_options.GetPealTime(n) * 60000.0 / ((2.0 * n + gap) * pulls);
  }
  // The computer's first row comes where the people's next handstroke row would.
  int64_t delay = static_cast<int64_t>((gap + n - bell - 1) * static_cast<int64_t>(interval)) +
                  (external ? 0 : m_nKeyStartDelay) - m_nKeyStartDelayMax;
  if (delay < 0) delay += dt;
  const int64_t minPeriod = GetTimerService().GetMinPeriod().value_or(1);
  delay = std::clamp<int64_t>(delay, std::max<int64_t>(minPeriod, 1), kMaxTimerDelayMs);
  m_nAutoStartTimer = SetTickTimer(static_cast<uint32_t>(delay), TE_START, TimerKind::OneShot);
  if (m_nAutoStartTimer != 0) m_bAutoStartPending = true;
}

void CVesk3Doc::CancelAutoStart() {
  if (m_nAutoStartTimer != 0) KillTickTimer(m_nAutoStartTimer);
  m_nAutoStartTimer = 0;
  m_bAutoStartPending = false;
}

int CVesk3Doc::PlaceOfBell(int bell) const {
  if (!IsBellIndex(bell) || bell >= m_nBells) return -1;
  const std::size_t at = m_strRow.find(g_BellChars[bell]);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

bool CVesk3Doc::RequestCallChange(int x) {
  if (!m_options.GetManualCallChanges()) return false;
  const int last = static_cast<int>(m_strRow.size()) - 1;
  switch (m_options.GetCallChangeMode()) {
    case 0: {  // called up: the bell moves one place towards the back
      const int p = PlaceOfBell(x);
      if (p < 0 || p == last) return false;
      break;
    }
    case 1: {  // called down: one place towards the lead
      const int p = PlaceOfBell(x);
      if (p <= 0) return false;
      break;
    }
    case 2:  // by place: the bells at places x and x + 1 change over
      if (x < 0 || x >= last || x >= kMaxBells) return false;
      break;
    default:
      return false;
  }
  m_actions.m_bCallChangeRequest[x] = true;
  m_actions.m_bRequestPending = true;
  return true;
}

void CVesk3Doc::SwapCallChangeBell(int x) {
  if (!m_options.GetManualCallChanges()) return;
  const int last = static_cast<int>(m_strRow.size()) - 1;
  int p = -1;
  switch (m_options.GetCallChangeMode()) {
    case 2:
      p = x >= 0 && x < last ? x : -1;
      break;
    case 0:
      p = PlaceOfBell(x);
      if (p == last) p = -1;
      break;
    case 1:
      p = PlaceOfBell(x);
      p = p > 0 ? p - 1 : -1;
      break;
    default:
      break;
  }
  if (p >= 0) std::swap(m_strRow[static_cast<std::size_t>(p)], m_strRow[static_cast<std::size_t>(p + 1)]);
}

bool CVesk3Doc::GetCallChangePair(int* a, int* b) {
  if (m_actions.m_bRoundsPending) return false;
  const int mode = m_options.GetCallChangeMode();
  const std::string& row = m_strRow;
  const int size = static_cast<int>(row.size());
  auto numberAt = [&](int place) {
    return place >= 0 && place < size ? BellIndex(row[static_cast<std::size_t>(place)]) + 1 : 0;
  };
  if (m_changer.IsCallChanges() && (m_bInChanges || m_actions.m_bGoCalled)) {
    const int p = m_changer.PeekCallChange();
    if (p < 0 || p + 1 >= size) return false;
    switch (mode) {
      case 0: *a = numberAt(p); *b = numberAt(p + 1); return true;
      case 1: *a = numberAt(p + 1); *b = p == 0 ? 0 : numberAt(p - 1); return true;
      case 2: *a = p + 1; *b = p + 2; return true;
      default: return false;
    }
  }
  if (!m_actions.m_bRequestPending) return false;
  for (int x = 0; x < m_nBells && x < kMaxBells; ++x) {
    if (!m_actions.m_bCallChangeRequest[x]) continue;
    switch (mode) {
      case 0: {
        const int p = PlaceOfBell(x);
        if (p < 0 || p + 1 >= size) return false;
        *a = x + 1;
        *b = numberAt(p + 1);
        return true;
      }
      case 1: {
        const int p = PlaceOfBell(x);
        if (p <= 0) return false;
        *a = x + 1;
        *b = p == 1 ? 0 : numberAt(p - 2);
        return true;
      }
      case 2: *a = x + 1; *b = x + 2; return true;
      default: return false;
    }
  }
  return false;
}
