/*
 * Turns the main window's key input into document commands, spoken prompts and window actions.
 * OnKeyChar applies the lower-casing rule and sends upper-case letters to ActOnUpperCase, which
 * rings bells and plays prompts directly; other characters go through the options' key map to
 * ActOnKey. OnKeyDown and OnKeyUp act only in the key up/down mode, where m_bKeyHeld keeps a held
 * key from ringing again. The public entry points return early while no document is set, but the
 * private helpers dereference m_pDoc without checking. Window actions go through m_pWindows, which
 * the constructor and SetWindows never leave null.
 */
#include "shell/key_dispatch.h"

#include <cstring>

#include "platform/ascii.h"
#include "resources/command_ids.h"
#include "ringing/bells_view.h"
#include "ringing/hints.h"
#include "ringing/ringing_sound.h"
#include "ringing/vesk3_doc.h"

namespace {

// The default windows: every action does nothing except choosing the lead manual bell, which
// reaches the bells view through its global when one is set.
class NullKeyWindows : public IKeyWindows {
 public:
  void OnViewBlueLine() override {}
  void OnReviewStriking() override {}
  // The bells view is reached through its global until the frame hands in its windows.
  void ChooseLeadManualBell() override {
    if (g_pBellsView != nullptr) g_pBellsView->ChooseLeadManualBell();
  }
  void FocusMethodList() override {}
  void DropDownCompositions() override {}
};

// The shared instance that SetWindows falls back to when it is given nullptr.
NullKeyWindows g_nullKeyWindows;

// Shift and a letter while not ringing rings bells 0 to 15; F and J never get here, as they
// are the usual keyboard bells.
constexpr char kUpperCaseBells[] = "ABCDEGHIKLMNOPQR";
// ChangeTenorNote keeps the tenor note within 0 to this value.
constexpr int kHighestTenorNote = 23;

// ASCII letters only; other bytes count as not upper case.
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

// Starts with all four keyboard bells marked up.
CKeyDispatch::CKeyDispatch() : m_pWindows(&g_nullKeyWindows) { ResetKeyStates(false); }

void CKeyDispatch::SetWindows(IKeyWindows* windows) {
  m_pWindows = windows ? windows : &g_nullKeyWindows;
}

void CKeyDispatch::ResetKeyStates(bool held) { m_bKeyHeld.fill(held); }

// Dereferences the document, so callers check m_pDoc first.
bool CKeyDispatch::Ringing() const { return m_pDoc->m_actions.m_bRinging; }

// For example, 'A' while not ringing stays 'A' and rings bell 0 through ActOnUpperCase, while
// ringing it becomes lower case and goes through the key map. 'F' always becomes lower case, so it
// never reaches the upper-case bells.
char CKeyDispatch::LowerCased(int key) const {
  const char c = static_cast<char>(key);
  if (c == 'F' || c == 'J' || Ringing()) return LowerAscii(c);
  return c;
}

// Counts round from the lead manual bell: with lead bell 6, keyboard bell 3 and 8 bells, (6 + 3) %
// 8 = 1. With no bells the result is 0.
int CKeyDispatch::KeyboardBell(int k) const {
  const int n = m_pDoc->m_nBells;
  return n > 0 ? (m_pDoc->GetLeadManualBell() + k) % n : 0;
}

bool CKeyDispatch::BellKeysStart() const {
  return !Ringing() && !m_pDoc->m_actions.m_bAutoStart &&
         m_pDoc->m_options.GetBellKeysWithStart();
}

// False for bytes outside 0..255 or without a document, so the window passes them on. Any letter
// still upper case after LowerCased counts as handled, even Z, which does nothing.
bool CKeyDispatch::OnKeyChar(int ch) {
  if (!m_pDoc || ch < 0 || ch > 255) return false;
  const char c = LowerCased(ch);
  if (IsUpper(c)) {
    ActOnUpperCase(c);
    return true;
  }
  return ActOnKey(m_pDoc->m_options.KeyToAction(c), ch);
}

void CKeyDispatch::ActOnUpperCase(char c) {
  // A letter's position in the table is its bell: 'C' rings bell 2. A letter for a bell beyond the
  // current stage is ignored.
  if (const char* at = std::strchr(kUpperCaseBells, c)) {
    const int bell = static_cast<int>(at - kUpperCaseBells);
    if (bell < m_pDoc->m_nBells) m_pDoc->OnPersonStrike(bell, false);
    GetRingingSound().IsSpeaking();  // moves the queue of spoken words on
    return;
  }
  IRingingSound& sound = GetRingingSound();
  switch (c) {
    case 'S':
      sound.PlayPrompt(PROMPT_GO);
      sound.PlayPrompt(PROMPT_NEXTTIME);
      break;
    case 'T': sound.PlayPrompt(PROMPT_BOB); break;
    case 'U': sound.PlayPrompt(PROMPT_SINGLE); break;
    case 'V': sound.PlayPrompt(PROMPT_THATSALL); break;
    case 'W': sound.PlayPrompt(PROMPT_ROUNDS); break;
    case 'X': sound.PlayPrompt(PROMPT_STAND); break;
    case 'Y': m_pDoc->OnRingingResetConnections(); break;
    default: break;  // Z
  }
}

// Returns false only for KEY_OTHER with a character other than Escape. Every other code returns
// true, including codes that nothing here acts on, so those keys are consumed. Escape runs the
// document's next action.
bool CKeyDispatch::ActOnKey(int code, int ch) {
  CVesk3Doc& doc = *m_pDoc;
  switch (code) {
    case KEY_BOB: doc.OnCommand(ID_CALLS_BOB); break;
    case KEY_SINGLE: doc.OnCommand(ID_CALLS_SINGLE); break;
    case KEY_CALL_X: doc.OnCommand(ID_CALLS_CALL_X); break;
    case KEY_CALL_Y: doc.OnCommand(ID_CALLS_CALL_Y); break;
    case KEY_PLAIN: doc.OnCommand(ID_CALLS_PLAIN_LEAD); break;
    case KEY_START_GO_BOB: StartGoBob(); break;
    case KEY_STOP_AT_ROUNDS: doc.OnCommand(ID_RINGING_STOP_AT_ROUNDS); break;
    case KEY_BLUE_LINE: m_pWindows->OnViewBlueLine(); break;
    case KEY_FASTER: ChangePealTime(-1); break;
    case KEY_SLOWER: ChangePealTime(+1); break;
    case KEY_PAUSE: doc.OnCommand(ID_RINGING_PAUSE); break;
    case KEY_SILENCE: doc.OnCommand(ID_RINGING_SILENCE); break;
    case KEY_HIGHER_PITCH: ChangeTenorNote(+1); break;
    case KEY_LOWER_PITCH: ChangeTenorNote(-1); break;
    case KEY_STRIKING_REVIEW: m_pWindows->OnReviewStriking(); break;
    case KEY_CTRL_B: m_pWindows->ChooseLeadManualBell(); break;
    case KEY_CTRL_F: doc.WriteStrikingFile(); break;
    case KEY_CTRL_L: doc.OnCommand(ID_RINGING_SHOW_BLUE_LINE); break;
    case KEY_ENTER: m_pWindows->FocusMethodList(); break;
    case KEY_CTRL_R: doc.OnCommand(ID_RINGING_RESET_STRIKING_RECORDS); break;
    case KEY_CTRL_T: m_pWindows->DropDownCompositions(); break;
    case KEY_CTRL_U: doc.OnCommand(ID_RINGING_KEY_STARTS_BELL_MOVEMENT); break;
    case KEY_OTHER:
      if (ch != kEscapeChar) return false;
      doc.DoNextAction();
      break;
    default:
      if (code >= KEY_BELL_1 && code <= KEY_BELL_4) {
        // In the key up/down mode the keys ring on going down and coming up instead.
        if (!doc.m_options.GetKeyUpDownAction())
          doc.OnPersonStrike(KeyboardBell(code - KEY_BELL_1), false);
      } else if (code >= KEY_METHOD_1 && code <= KEY_METHOD_8) {
        // The methods pane picks the method.
        doc.UpdateAllViews(nullptr, HINT_METHOD_KEY, static_cast<uintptr_t>(code - KEY_METHOD_1));
      }
      break;
  }
  return true;
}

// Start while not ringing, then Go when the document allows it. Otherwise a bob, but only in
// changes or after Go has been called; in any other case the key does nothing.
void CKeyDispatch::StartGoBob() {
  CVesk3Doc& doc = *m_pDoc;
  if (!Ringing()) {
    doc.OnCommand(ID_RINGING_START);
  } else if (doc.CanGo()) {
    doc.OnCommand(ID_RINGING_GO);
  } else if (doc.m_bInChanges || doc.m_actions.m_bGoCalled) {
    doc.OnCommand(ID_CALLS_BOB);  // dropped when the method has no bob
  }
}

// A negative step shortens the peal time, which is Faster; the views are told through the options
// hint.
void CKeyDispatch::ChangePealTime(int minutes) {
  COptions& options = m_pDoc->m_options;
  const int n = m_pDoc->m_nBells;
  options.SetPealTime(n, options.GetPealTime(n) + minutes);  // kept within its limits
  m_pDoc->UpdateAllViews(nullptr, HINT_OPTIONS_CHANGED, 0);
}

// The step is dropped when it would leave 0..23: for example, note 23 with +1 gives 24, so nothing
// changes and no hint is sent.
void CKeyDispatch::ChangeTenorNote(int step) {
  COptions& options = m_pDoc->m_options;
  const int n = m_pDoc->m_nBells;
  const int note = options.GetTenorNote(n) + step;
  if (note < 0 || note > kHighestTenorNote) return;
  options.SetTenorNote(n, note);
  m_pDoc->UpdateAllViews(nullptr, HINT_SOUND_CHANGED, 0);
}

// -1 outside the key up/down mode, so OnKeyDown and OnKeyUp ignore every key then. The key code
// goes through LowerCased, so an 'F' code maps as 'f' does in the key map.
int CKeyDispatch::KeyboardBellOfKey(int keyCode) const {
  if (keyCode < 0 || keyCode > 255 || !m_pDoc->m_options.GetKeyUpDownAction()) return -1;
  const int code = m_pDoc->m_options.KeyToAction(LowerCased(keyCode));
  return code >= KEY_BELL_1 && code <= KEY_BELL_4 ? code - KEY_BELL_1 : -1;
}

// When a bell key starts the ringing, all four keys are marked held, so none of them rings on
// going down until it has come up. Otherwise the key going down rings only when the bell's next
// blow is a backstroke.
void CKeyDispatch::OnKeyDown(int keyCode, bool autoRepeat) {
  if (!m_pDoc) return;
  const int k = KeyboardBellOfKey(keyCode);
  // A held key's auto-repeat never rings again, even after the held flags were cleared.
  if (k < 0 || autoRepeat || m_bKeyHeld[k]) return;
  if (BellKeysStart()) {
    ResetKeyStates(true);
    m_pDoc->OnCommand(ID_RINGING_START);
    return;
  }
  m_bKeyHeld[k] = true;
  const int bell = KeyboardBell(k);
  if (!m_pDoc->m_bHandstrokeNext[bell]) m_pDoc->OnPersonStrike(bell, false);
}

// The held flag is always cleared, even while bell keys would start the ringing. A bell due at
// handstroke rings; otherwise it is taken from the computer without a blow.
void CKeyDispatch::OnKeyUp(int keyCode) {
  if (!m_pDoc) return;
  const int k = KeyboardBellOfKey(keyCode);
  if (k < 0) return;
  m_bKeyHeld[k] = false;
  if (BellKeysStart()) return;
  const int bell = KeyboardBell(k);
  if (m_pDoc->m_bHandstrokeNext[bell]) {
    m_pDoc->OnPersonStrike(bell, false);
  } else {
    m_pDoc->TakePersonBell(bell);  // taken from the computer without a blow
  }
}

// True for any mapped accelerator even without a document, so the key is consumed and nothing
// runs.
bool CKeyDispatch::OnAccelerator(int functionKey, bool ctrl) {
  const int id = AcceleratorCommand(functionKey, ctrl);
  if (id == 0) return false;
  if (m_pDoc) m_pDoc->OnCommand(id);
  return true;
}

// For example, F7 gives Call X and Ctrl+F7 gives Call Y; Ctrl with any other key, and F1, give 0.
int AcceleratorCommand(int functionKey, bool ctrl) {
  if (ctrl) return functionKey == 7 ? ID_CALLS_CALL_Y : 0;
  switch (functionKey) {
    case 2: return ID_RINGING_SILENCE;
    case 3: return ID_RINGING_PAUSE;
    case 4: return ID_RINGING_RESET_CONNECTIONS;
    case 5: return ID_CALLS_BOB;
    case 6: return ID_CALLS_SINGLE;
    case 7: return ID_CALLS_CALL_X;
    case 8: return ID_CALLS_PLAIN_LEAD;
    case 9: return ID_RINGING_START;
    case 10: return ID_RINGING_AUTO_START;
    case 11: return ID_RINGING_GO;
    case 12: return ID_RINGING_BACK_TO_START;
    default: return 0;
  }
}
