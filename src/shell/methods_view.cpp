/*
 * Drives the methods pane. It holds the pane's display state in m_state (bells, peal time, start
 * rows, methods, compositions), fills it from the document, applies what the user types or picks
 * back to the document, and hands it to the window through Show. Document changes arrive in
 * OnUpdate by hint; user events arrive in the On... handlers, and nearly all of them end in Show.
 * Hints other than 0 are ignored until the first initial update has run, which also registers
 * g_pMethodsView and the current-method callback. The start-row history is kept in the profile so
 * that it survives between runs.
 */
#include "shell/methods_view.h"

#include <algorithm>
#include <cstdio>

#include "methods/method_panes.h"
#include "platform/bell_chars.h"
#include "platform/profile.h"
#include "platform/user_prompts.h"
#include "ringing/doc_file_links.h"
#include "ringing/doc_links.h"
#include "ringing/hints.h"
#include "ringing/vesk3_doc.h"

// Profile section of the start-row history; its keys are the prefix plus a bell character, one per
// kept row.
const std::string g_strStartRowsSection = "Start Rows";
const std::string g_strStartRowKeyPrefix = "SR";
const std::string g_strStartRowSelKey = "SRSel";

// Set on the first initial update and cleared by the destructor only while it still points at that
// view.
CMethodsView* g_pMethodsView = nullptr;

namespace {

// The newest row comes first, and the oldest is dropped once more than this many are kept.
constexpr int kStartRowsKept = 4;
// For example, 20 changes a minute gives 5040 / 20 = 252 minutes.
constexpr int kPealChanges = 5040;  // changes in a peal, for a time typed as changes a minute

std::string FormatInt(int n) { return std::to_string(n); }

// One or more digits of hours, then two of minutes: 185 gives "3:05".
std::string FormatPealTime(int minutes) {
  char text[32];
  std::snprintf(text, sizeof text, "%01d:%02d", minutes / 60, minutes % 60);
  return text;
}

bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The number typed in an edit of digits; 0 for anything else.
int NumberOf(const std::string& text) {
  // Text longer than six digits gives 0, which keeps stoi within int range; "012" gives 12.
  if (!AllDigits(text) || text.size() > 6) return 0;
  return std::stoi(text);
}

// A row of n bells: each of the first n bell characters once.
bool IsRowOf(const std::string& row, std::size_t n) {
  // A bell twice or a character that is no bell leaves the sorted copy different from rounds, so
  // only true rows of exactly n bells pass.
  if (row.size() != n) return false;
  std::string sorted = row, rounds = Rounds(static_cast<int>(n));
  auto byIndex = [](char a, char b) { return BellIndex(a) < BellIndex(b); };
  std::sort(sorted.begin(), sorted.end(), byIndex);
  return sorted == rounds;
}

std::string StartRowKey(int i) { return g_strStartRowKeyPrefix + g_BellChars[i]; }

}  // namespace

CMethodsView::CMethodsView(IMethodsPaneWindow& window) : m_wnd(window) {}

// Leaves the global and the pane callback alone when another view has taken them. The composition
// is saved by its position in the collection, not by its id, and only when it is still found.
CMethodsView::~CMethodsView() {
  if (g_pMethodsView == this) {
    g_pMethodsView = nullptr;
    SetShowCurrentMethodPane({});
  }
  CVesk3Doc* doc = Doc();
  if (doc && doc->m_pMethComp && !doc->m_pMethComp->m_Comps.empty()) {
    const int index = doc->m_pMethComp->GetCompIndex(m_nCompID);
    if (index >= 0) GetProfile().WriteProfileInt("Settings", "CompID", index);
  }
}

CVesk3Doc* CMethodsView::Doc() const { return static_cast<CVesk3Doc*>(GetDocument()); }

// Two forms are accepted. "h:mm" or "h:m" with one digit of hours: "3:05" and "3:5" both give 185,
// and the minutes are not bounded here, since callers check the range. Two digits mean changes a
// minute: "20" gives 252, while "00" and any other text give nothing.
std::optional<int> CMethodsView::ParsePealTime(const std::string& text) {
  if ((text.size() == 3 || text.size() == 4) && text[1] == ':') {
    const std::string minutes = text.substr(2);
    if (text[0] < '0' || text[0] > '9' || !AllDigits(minutes)) return std::nullopt;
    return (text[0] - '0') * 60 + std::stoi(minutes);
  }
  if (text.size() == 2 && AllDigits(text)) {
    const int perMinute = std::stoi(text);
    if (perMinute > 0) return kPealChanges / perMinute;
  }
  return std::nullopt;
}

// --- the composition as it stands

bool CMethodsView::IsCallChanges() const {
  const CVesk3Doc* doc = Doc();
  return doc && doc->m_changer.m_pComp && doc->m_changer.m_pComp->m_bCallChanges;
}

bool CMethodsView::NamesMethods() const {
  const CVesk3Doc* doc = Doc();
  return doc && doc->m_changer.m_pComp && doc->m_changer.m_pComp->NamesMethods();
}

// Also true with no composition at all, which is when the method is chosen freely.
bool CMethodsView::NamesNoMethods() const { return !NamesMethods() && !IsCallChanges(); }

// Empty when there is no collection or the id is unknown.
std::string CMethodsView::MethodName(int methodID) const {
  const CVesk3Doc* doc = Doc();
  const CMethod* method = doc && doc->m_pMethComp ? doc->m_pMethComp->GetMethod(methodID) : nullptr;
  return method ? method->m_strName : std::string();
}

void CMethodsView::FocusBellsView() { GetDocFrame().FocusBellsView(); }

void CMethodsView::Show() { m_wnd.ShowState(m_state); }

// --- filling the controls

void CMethodsView::InitBellsControl() {
  m_state.nBellsMin = kMinBells;
  m_state.nBellsMax = kMaxBells;
  m_state.nBellsPos = Doc()->m_nBells;
  m_state.strBells = FormatInt(Doc()->m_nBells);
}

void CMethodsView::ShowPealTime() {
  const int minutes = Doc()->m_options.GetPealTime(Doc()->m_nBells);
  m_state.nPealPos = minutes;
  m_state.strPealTime = FormatPealTime(minutes);
}

// Clears the old history, which is of another stage; OnStartRowChanged then leaves the document's
// start row as the only entry and rewrites the profile to match.
void CMethodsView::ShowBells(int n) {
  ShowPealTime();
  m_state.startRows.clear();
  m_state.nStartRowSel = -1;
  OnStartRowChanged();
  m_state.nBellsPos = n;
  m_state.strBells = FormatInt(n);
}

// With no composition naming methods, every method of the collection up to maxBells is listed (0
// means no limit). Otherwise only the composition's methods are listed, in order, up to the first
// -1. Call changes list nothing. The selection is always reset.
void CMethodsView::FillMethodList(int maxBells) {
  m_state.methods.clear();
  m_state.nMethodSel = -1;
  CVesk3Doc* doc = Doc();
  if (!doc->m_pMethComp) return;
  CMethComp& collection = *doc->m_pMethComp;
  if (NamesNoMethods()) {
    for (const CMethod& method : collection.m_Methods)
      if (maxBells <= 0 || method.m_nBells <= maxBells)
        m_state.methods.push_back({method.m_strName, method.m_nMethodID});
    return;
  }
  const CComp* comp = doc->m_changer.m_pComp;
  if (!comp || comp->m_bCallChanges) return;
  for (int e = 0; e < kCompMaxMethods; ++e) {
    const int id = collection.GetCompMethodID(comp, e);
    if (id == -1) break;
    if (const CMethod* method = collection.GetMethod(id))
      m_state.methods.push_back({method->m_strName, id});
  }
}

// The selection is the position of compID in the list, or -1 when it is absent.
void CMethodsView::FillCompositionCombo(int compID) {
  m_state.compositions.clear();
  m_state.nCompositionSel = -1;
  CVesk3Doc* doc = Doc();
  if (!doc->m_pMethComp) return;
  for (const CComp& comp : doc->m_pMethComp->m_Comps) {
    if (comp.m_nCompID == compID)
      m_state.nCompositionSel = static_cast<int>(m_state.compositions.size());
    m_state.compositions.push_back({comp.m_strName, comp.m_nCompID});
  }
}

// ShowCurrentMethod may change the number of bells, so it runs after the bells and peal time are
// shown and before the start rows are rebuilt.
void CMethodsView::ResetFromDocument() {
  m_nCompID = Doc()->m_changer.m_nCompID;
  InitBellsControl();
  ShowPealTime();
  FillMethodList(0);
  ShowCurrentMethod();
  OnNewRow();
  OnStartRowChanged();
}

void CMethodsView::ShowCurrentMethod() {
  CVesk3Doc* doc = Doc();
  if (!doc) return;
  m_nMethodID = doc->m_changer.GetFirstMethodID();
  const CMethod* method =
      doc->m_pMethComp && m_nMethodID != -1 ? doc->m_pMethComp->GetMethod(m_nMethodID) : nullptr;
  if (!method) {
    m_state.strNextMethod = IsCallChanges() ? "Call Changes" : "";
    Show();
    return;
  }
  if (!doc->m_actions.m_bRinging && NamesNoMethods()) {
    // An even number of bells, with a tenor behind odd stages; Doubles may go without.
    int n = method->m_nBells;
    // For example, 5 bells becomes 6 when a tenor is wanted behind Doubles and stays 5 otherwise;
    // 7 becomes 8, and 6 stays 6.
    if (n % 2 != 0 && !(n == 5 && !doc->m_options.GetTenorBehindDoubles())) ++n;
    n = std::clamp(n, kMinBells, kMaxBells);
    if (n != doc->m_nBells) ApplyNumberOfBells(n);
  }
  m_state.strNextMethod = method->m_strName;
  // The free choice of method is remembered for the next run only when not in changes.
  if (!doc->m_bInChanges && NamesNoMethods())
    GetProfile().WriteProfileInt("Settings", "MethodID", m_nMethodID);
  Show();
}

// The document changes first; the other views are then told, but not this one, which has already
// shown the new stage.
void CMethodsView::ApplyNumberOfBells(int n) {
  Doc()->SetNumberOfBells(n);
  ShowBells(n);
  Doc()->UpdateAllViews(this, HINT_BELLS_CHANGED);
}

// A composition that names methods refuses fewer bells than it needs. A freely chosen method that
// needs more bells asks OK or Cancel: Cancel keeps the stage, and OK drops the method. False
// whenever the change was refused.
bool CMethodsView::SetNumberOfBells(int n) {
  CVesk3Doc* doc = Doc();
  if (NamesMethods()) {
    if (n < doc->m_nBellsNeeded) {
      ShowPrompt("That's too few bells for the current composition!", PromptIcon::Warning,
                 PromptButtons::Ok, "Error");
      return false;
    }
  } else if (NamesNoMethods() && m_nMethodID != -1) {
    const CMethod* method = doc->m_pMethComp ? doc->m_pMethComp->GetMethod(m_nMethodID) : nullptr;
    if (method && method->m_nBells > n) {
      if (ShowPrompt("That's too few bells for the current method!", PromptIcon::Warning,
                     PromptButtons::OkCancel, "Warning") == IDCANCEL)
        return false;
      doc->SelectMethod(-1, true);
      m_nMethodID = -1;
      m_state.strNextMethod.clear();
    }
  }
  ApplyNumberOfBells(n);
  Show();
  return true;
}

// Picking the current composition again does nothing. A composition of another stage clears the
// start-row history before the pane is refilled.
void CMethodsView::SelectComposition(int compID) {
  if (compID == m_nCompID) return;
  CVesk3Doc* doc = Doc();
  const int bells = doc->m_nBells;
  doc->SelectComposition(compID);
  if (doc->m_nBells != bells) {
    m_state.startRows.clear();
    m_state.nStartRowSel = -1;
    OnStartRowChanged();
  }
  ResetFromDocument();
  doc->UpdateAllViews(this, HINT_COMPOSITION_CHOSEN);
  Show();
}

// --- start rows

void CMethodsView::OnStartRowChanged() {
  // Moves the document's start row to the front without duplicates, keeping at most four: with A,
  // B, C, D, row C gives C, A, B, D, and a new row E gives E, A, B, C. The profile gets selection
  // 0 and all four keys, blank for the unused ones.
  const std::string& row = Doc()->m_strStartRow;
  std::vector<std::string>& rows = m_state.startRows;
  rows.erase(std::remove(rows.begin(), rows.end(), row), rows.end());
  if (rows.size() > kStartRowsKept - 1) rows.resize(kStartRowsKept - 1);
  rows.insert(rows.begin(), row);
  m_state.nStartRowSel = 0;
  CProfile& profile = GetProfile();
  profile.WriteProfileInt(g_strStartRowsSection, g_strStartRowSelKey, 0);
  for (int i = 0; i < kStartRowsKept; ++i)
    profile.WriteProfileString(g_strStartRowsSection, StartRowKey(i),
                               i < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(i)]
                                                                 : std::string());
}

// Reads the keys in order and stops at the first empty one. A row that fails the check ends the
// list and resets the selection to 0. The stored selection's row becomes the document's start row.
void CMethodsView::ReadStartRows() {
  CVesk3Doc* doc = Doc();
  CProfile& profile = GetProfile();
  m_state.startRows.clear();
  int sel = profile.GetProfileInt(g_strStartRowsSection, g_strStartRowSelKey, 0);
  if (sel < 0 || sel >= kStartRowsKept) sel = 0;
  const std::size_t length = doc->m_strStartRow.size();
  for (int i = 0; i < kStartRowsKept; ++i) {
    const std::string row = profile.GetProfileString(g_strStartRowsSection, StartRowKey(i), "");
    if (row.empty()) {
      // An empty first key gives -1, which marks that nothing is selected.
      sel = std::min(sel, i - 1);
      break;
    }
    // A row of another stage, or one that is no row at all (a bell twice, a stray
    // character), ends the list.
    if (!IsRowOf(row, length)) {
      sel = 0;
      break;
    }
    m_state.startRows.push_back(row);
    if (i == sel) doc->m_strStartRow = row;
  }
  // Keeps the selection on a row that was read; an empty list gives -1.
  if (sel >= static_cast<int>(m_state.startRows.size())) sel = static_cast<int>(m_state.startRows.size()) - 1;
  m_state.nStartRowSel = sel;
}

void CMethodsView::OnStartRowTyped(const std::string& text) {
  CVesk3Doc* doc = Doc();
  if (text != doc->m_strStartRow) {
    // Checked against the current stage, clamped to 0..kMaxBells.
    if (IsRowOf(text, static_cast<std::size_t>(std::clamp(doc->m_nBells, 0, kMaxBells)))) {
      doc->m_strStartRow = text;
      doc->m_nRewindRow = -1;
      // Sent to every view, this one included, so that OnStartRowChanged adds the typed row to the
      // front of the history.
      doc->UpdateAllViews(nullptr, HINT_START_ROW_CHANGED);
    } else {
      ShowPrompt("Invalid start row!", PromptIcon::Warning, PromptButtons::Ok, kDefaultCaption);
    }
  }
  RestoreHelpId();
  Show();
}

void CMethodsView::OnStartRowChosen(int index) {
  if (index < 0 || index >= static_cast<int>(m_state.startRows.size())) return;
  CVesk3Doc* doc = Doc();
  const std::string row = m_state.startRows[static_cast<std::size_t>(index)];
  m_state.nStartRowSel = index;
  if (row != doc->m_strStartRow) {
    doc->m_strStartRow = row;
    doc->m_nRewindRow = -1;
    // This view is left out, so the history keeps its order, and the chosen position is stored as
    // the selection instead.
    doc->UpdateAllViews(this, HINT_START_ROW_CHANGED);
  }
  GetProfile().WriteProfileInt(g_strStartRowsSection, g_strStartRowSelKey, index);
  Show();
}

// --- set-up and hints

void CMethodsView::OnInitialUpdate() {
  CVesk3Doc* doc = Doc();
  if (!doc) return;
  if (m_bFirstUpdate) {
    // The range of the peal time, in minutes, that the spin and the typed text accept.
    m_state.nPealMin = 60;
    m_state.nPealMax = 360;
    g_pMethodsView = this;
    SetShowCurrentMethodPane([this] { ShowCurrentMethod(); });
    ReadStartRows();
  } else if (!m_state.startRows.empty() &&
             m_state.startRows.front().size() != static_cast<std::size_t>(doc->m_nBells)) {
    m_state.startRows.clear();
    m_state.nStartRowSel = -1;
  }
  ResetFromDocument();
  FillCompositionCombo(m_nCompID);
  m_bFirstUpdate = false;
  Show();
}

void CMethodsView::OnNewRow() {
  CVesk3Doc* doc = Doc();
  // Refreshes the progress bar, then shows the next method when the changer has announced one.
  GetDocFrame().UpdateProgressChanges();
  GetDocFrame().UpdateProgressTime();
  const int id = doc->m_changer.m_nNewMethodID;
  if (id != -1) {
    m_state.strNextMethod = MethodName(id);
    m_nMethodID = id;
  }
}

void CMethodsView::OnUpdate(CView*, long lHint, uintptr_t pHint) {
  CVesk3Doc* doc = Doc();
  if (!doc) return;
  // Hint 0 is the initial update after File New or Open.
  if (lHint == 0) {
    // The document's first update after File New or Open.
    OnInitialUpdate();
    return;
  }
  if (m_bFirstUpdate) return;
  const int n = doc->m_nBells;
  switch (lHint) {
    case HINT_NEW_ROW: OnNewRow(); break;
    case HINT_RINGING_STARTED: {
      // While ringing, the stage is locked, only methods that fit are listed, and the compositions
      // and start rows are disabled.
      m_state.nBellsMin = m_state.nBellsMax = n;
      if (NamesNoMethods()) FillMethodList(n);
      int next = doc->m_changer.m_nNewMethodID;
      if (next == -1 && NamesMethods() && !IsCallChanges()) next = doc->m_changer.GetFirstMethodID();
      if (next != -1) {
        m_state.strNextMethod = MethodName(next);
        m_nMethodID = next;
      }
      m_state.bCompositionsEnabled = false;
      m_state.bStartRowsEnabled = false;
      break;
    }
    case HINT_RINGING_STOPPED:
      InitBellsControl();
      if (NamesNoMethods()) {
        FillMethodList(0);
        doc->SelectMethod(m_nMethodID, false);
      }
      m_state.bCompositionsEnabled = true;
      m_state.bStartRowsEnabled = true;
      break;
    case HINT_OPTIONS_CHANGED:
      // Unchanged bell text means only the peal time needs showing; otherwise the stage changed,
      // and ShowBells also clears the history.
      if (m_state.strBells == FormatInt(n)) {
        ShowPealTime();
      } else {
        ShowBells(n);
      }
      break;
    case HINT_SPEED_CHANGED: ShowPealTime(); break;
    case HINT_START_ROW_CHANGED: OnStartRowChanged(); break;
    case HINT_BACK_IN_ROUNDS:
      if (NamesNoMethods()) doc->SelectMethod(m_nMethodID, false);
      break;
    case HINT_METHOD_ADDED:
      FillMethodList(0);
      if (NamesNoMethods()) {
        doc->SelectMethod(static_cast<int>(pHint), true);
        ShowCurrentMethod();
      }
      break;
    case HINT_METHOD_EDITED:
      ResetFromDocument();
      FillMethodList(0);
      ShowCurrentMethod();
      break;
    case HINT_METHOD_DELETED:
      if (!doc->m_pMethComp || !doc->m_pMethComp->GetMethod(m_nMethodID)) {
        doc->SelectMethod(-1, true);
        m_nMethodID = -1;
        m_state.strNextMethod.clear();
      }
      FillMethodList(0);
      break;
    case HINT_COMPOSITION_ADDED:
      // The combo is filled first so that the new composition is listed before it is selected.
      FillCompositionCombo(static_cast<int>(pHint));
      SelectComposition(static_cast<int>(pHint));
      break;
    case HINT_COMPOSITION_EDITED:
    case HINT_COMPOSITION_DELETED:
      if (static_cast<int>(pHint) == m_nCompID) ResetFromDocument();
      FillCompositionCombo(m_nCompID);
      break;
    case HINT_RINGING_STARTING: FocusBellsView(); break;
    case HINT_METHOD_KEY: {
      const auto k = static_cast<std::size_t>(pHint);
      // A key beyond the listed methods only moves the focus to the bells view.
      if (k < m_state.methods.size()) {
        m_state.nMethodSel = static_cast<int>(k);
        doc->SelectMethod(m_state.methods[k].nID, true);
        ShowCurrentMethod();
      }
      FocusBellsView();
      break;
    }
    // Unhandled hints return without calling Show.
    default: return;
  }
  Show();
}

// --- what the user does

void CMethodsView::SaveHelpId(int helpId) {
  const int previous = GetDocMainWindow().SetHelpId(helpId);
  // Only the first previous id is kept, so repeated focus changes still restore the id from before
  // the first one.
  if (!m_savedHelpId) m_savedHelpId = previous;
}

void CMethodsView::RestoreHelpId() {
  if (!m_savedHelpId) return;
  GetDocMainWindow().SetHelpId(*m_savedHelpId);
  m_savedHelpId.reset();
}

void CMethodsView::OnBellsFocus() { SaveHelpId(kHelpIdBells); }

void CMethodsView::OnBellsTyped(const std::string& text) {
  const int n = NumberOf(text);
  // The text reverts to the document's stage whenever the number is unchanged, out of range or
  // refused.
  const bool done = n != Doc()->m_nBells && n >= m_state.nBellsMin && n <= m_state.nBellsMax &&
                    SetNumberOfBells(n);
  if (!done) m_state.strBells = FormatInt(Doc()->m_nBells);
  RestoreHelpId();
  Show();
}

void CMethodsView::OnBellsFull() { FocusBellsView(); }

void CMethodsView::OnPealTimeFocus() { SaveHelpId(kHelpIdPealTime); }

void CMethodsView::OnPealTimeTyped(const std::string& text) {
  CVesk3Doc* doc = Doc();
  const int current = doc->m_options.GetPealTime(doc->m_nBells);
  const std::optional<int> minutes = ParsePealTime(text);
  // Text that does not parse gives no value, which never equals the current time, so it reverts.
  // For example, "3:00" gives 180 and is applied, while "7:00" gives 420, above 360, and reverts.
  if (minutes != current) {
    if (minutes && *minutes >= m_state.nPealMin && *minutes <= m_state.nPealMax) {
      doc->m_options.SetPealTime(doc->m_nBells, *minutes);
      m_state.nPealPos = *minutes;
      m_state.strPealTime = FormatPealTime(*minutes);
      doc->UpdateAllViews(nullptr, HINT_SPEED_CHANGED);
    } else {
      m_state.nPealPos = current;
      m_state.strPealTime = FormatPealTime(current);
    }
  }
  RestoreHelpId();
  Show();
}

void CMethodsView::OnStartRowFocus() {
  // Typing in the start row clears the method list's selection.
  m_state.nMethodSel = -1;
  SaveHelpId(kHelpIdStartRow);
  Show();
}

void CMethodsView::OnCompositionChosen(int index) {
  if (index >= 0 && index < static_cast<int>(m_state.compositions.size())) {
    m_state.nCompositionSel = index;
    SelectComposition(m_state.compositions[static_cast<std::size_t>(index)].nID);
  }
  FocusBellsView();
}

void CMethodsView::OnListFocus() { SaveHelpId(kHelpIdLists); }

void CMethodsView::OnListFocusLost() { RestoreHelpId(); }

void CMethodsView::OnMethodActivated(int index) {
  if (index >= 0 && index < static_cast<int>(m_state.methods.size())) {
    m_state.nMethodSel = index;
    Doc()->SelectMethod(m_state.methods[static_cast<std::size_t>(index)].nID, true);
    ShowCurrentMethod();
  }
  FocusBellsView();
}

void CMethodsView::OnBellsSpin(int pos) {
  if (pos == Doc()->m_nBells || pos < m_state.nBellsMin || pos > m_state.nBellsMax ||
      !SetNumberOfBells(pos)) {
    m_state.nBellsPos = Doc()->m_nBells;
    m_state.strBells = FormatInt(Doc()->m_nBells);
  }
  Show();
  FocusBellsView();
}

void CMethodsView::OnPealTimeSpin(int pos) {
  CVesk3Doc* doc = Doc();
  // The spin's position is clamped to the peal range before it is applied.
  pos = std::clamp(pos, m_state.nPealMin, m_state.nPealMax);
  doc->m_options.SetPealTime(doc->m_nBells, pos);
  m_state.nPealPos = pos;
  m_state.strPealTime = FormatPealTime(pos);
  doc->UpdateAllViews(nullptr, HINT_SPEED_CHANGED);
  Show();
  FocusBellsView();
}

// --- keyboard actions

void CMethodsView::DropDownCompositions() { m_wnd.DropDownCompositions(); }

void CMethodsView::FocusMethodList() {
  // Nothing to focus for call changes or an empty list.
  if (IsCallChanges() || m_state.methods.empty()) return;
  if (m_nMethodID == -1) {
    m_state.nMethodSel = 0;
  } else {
    for (std::size_t i = 0; i < m_state.methods.size(); ++i)
      if (m_state.methods[i].nID == m_nMethodID) m_state.nMethodSel = static_cast<int>(i);
  }
  Show();
  m_wnd.FocusMethodList();
}
