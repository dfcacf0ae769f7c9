/*
 * Holds the general composition editor's state: the raw text, in which each method is one code
 * byte; the display text, in which each code is spelled out as its method's short name; and the
 * method entries, each with a use count. Every edit from the control arrives in display positions,
 * is mapped to raw positions through m_spans and applied to the raw text, and then the display is
 * rebuilt. Entries that are no longer used are removed and the codes above them renumbered. Copy
 * and paste keep method IDs alongside the copied codes, and OnOK compiles and checks the text.
 */
#include "methods/add_edit_comp_model.h"

#include <algorithm>
#include <cstdio>

#include "methods/meth_comp.h"
#include "platform/bell_chars.h"
#include "platform/user_prompts.h"

namespace {

std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// What a typed character goes into the text as.
char Sanitised(char c) {
  const auto u = static_cast<unsigned char>(c);
  // Line ends are kept. Any other control byte, tab included, and any byte of 0x80 or above
  // becomes ?.
  if (c == '\n' || c == '\r') return c;
  if (u < 32 || u >= 0x80) return '?';
  return c;
}

}  // namespace

// A CR LF pair and a lone CR each become one LF, so a\r\nb\rc becomes a\nb\nc.
std::string NormaliseLineEnds(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

CAddEditCompModel::CAddEditCompModel(CMethComp* methComp) : m_pMethComp(methComp) {}

void CAddEditCompModel::Start(bool isNew, const CComp& comp) {
  m_bNew = isNew;
  m_comp = comp;
  m_comp.m_nObsBell = comp.m_nObsBell;
  m_comp.m_strText = NormaliseLineEnds(comp.m_strText);
  m_nUseCount.fill(0);
  // Use counts are rebuilt from the text. A code whose entry lies beyond the table is not counted.
  for (char c : m_comp.m_strText) {
    if (!IsMethodCode(c)) continue;
    const int entry = MethodCodeEntry(c);
    if (entry < kCompMaxMethods) ++m_nUseCount[static_cast<std::size_t>(entry)];
  }
  // Random wins over call place when both are set.
  m_nType = m_comp.m_bRandom ? kRandom : m_comp.m_bCallPlace ? kCallPlace : kLeadEnd;
  m_comp.m_nStopAtRounds = std::clamp(m_comp.m_nStopAtRounds, 0, kMaxStopAtRounds);
  BuildDisplayText();
  // The caret starts at the end of the display text.
  m_nCaret = static_cast<int>(m_strDisplay.size());
  m_strCopy.clear();
  m_copyList.clear();
}

std::string CAddEditCompModel::ShownName(char code) {
  // Without a method list, with a missing method, or with a blank name, the code is shown as ?.
  const CMethod* method =
      m_pMethComp ? m_pMethComp->GetCompMethod(&m_comp, MethodCodeEntry(code)) : nullptr;
  std::string name = method ? Trimmed(method->m_strShortName) : std::string();
  return name.empty() ? "?" : name;
}

// Keeps m_spans one to one with the raw bytes: span i is where raw byte i sits in the display. A
// 3-byte raw text whose middle byte is a code named Abc gives the spans {0,1}, {1,3} and {4,1}.
void CAddEditCompModel::BuildDisplayText() {
  m_strDisplay.clear();
  m_spans.clear();
  m_spans.reserve(m_comp.m_strText.size());
  for (char c : m_comp.m_strText) {
    const int start = static_cast<int>(m_strDisplay.size());
    if (IsMethodCode(c))
      m_strDisplay += ShownName(c);
    else
      m_strDisplay += c;
    m_spans.push_back({start, static_cast<int>(m_strDisplay.size()) - start});
  }
}

// With those spans, caret 2 falls inside the name, so it moves to 1 and the result is raw index 1.
// Caret 4 gives 2, and a caret past every span gives the raw length.
int CAddEditCompModel::DisplayToRawPos(int* caret) const {
  for (std::size_t i = 0; i < m_spans.size(); ++i) {
    const Span& s = m_spans[i];
    if (*caret <= s.start) return static_cast<int>(i);
    if (*caret < s.start + s.length) {
      *caret = s.start;
      return static_cast<int>(i);
    }
  }
  return static_cast<int>(m_spans.size());
}

int CAddEditCompModel::ListLength() const {
  int n = 0;
  while (n < kCompMaxMethods && m_comp.m_nMethodIDs[static_cast<std::size_t>(n)] != -1) ++n;
  return n;
}

// With add, an entry that is found gains one use. A method not found is appended with one use and
// a -1 after it, unless the dialog's limit is reached. The result is -1 when the method is absent
// and not added, or when the list is full.
int CAddEditCompModel::FindMethodSlot(int methodID, bool add) {
  const int length = ListLength();
  for (int e = 0; e < length; ++e) {
    if (m_comp.m_nMethodIDs[static_cast<std::size_t>(e)] != methodID) continue;
    if (add) ++m_nUseCount[static_cast<std::size_t>(e)];
    return e;
  }
  if (!add || length >= kCompDialogMaxMethods) return -1;
  m_comp.m_nMethodIDs[static_cast<std::size_t>(length)] = methodID;
  m_nUseCount[static_cast<std::size_t>(length)] = 1;
  if (length + 1 < kCompMaxMethods) m_comp.m_nMethodIDs[static_cast<std::size_t>(length + 1)] = -1;
  return length;
}

// Entries with no uses are removed by shifting the later entries down, and every code above a
// removed entry is lowered by one so it still names its method. For example, entries A, B, C with
// B unused become A, C, and codes for entry 2 become entry 1. e does not advance after a removal
// because the next entry has moved into its place. The display is not rebuilt here.
void CAddEditCompModel::CompactMethodSlots() {
  int length = ListLength();
  for (int e = 0; e < length;) {
    if (m_nUseCount[static_cast<std::size_t>(e)] >= 1) {
      ++e;
      continue;
    }
    for (int k = e; k + 1 < kCompMaxMethods; ++k) {
      m_comp.m_nMethodIDs[static_cast<std::size_t>(k)] =
          m_comp.m_nMethodIDs[static_cast<std::size_t>(k + 1)];
      m_nUseCount[static_cast<std::size_t>(k)] = m_nUseCount[static_cast<std::size_t>(k + 1)];
    }
    m_comp.m_nMethodIDs[kCompMaxMethods - 1] = -1;
    m_nUseCount[kCompMaxMethods - 1] = 0;
    for (char& c : m_comp.m_strText)
      if (IsMethodCode(c) && MethodCodeEntry(c) > e) c = MakeMethodCode(MethodCodeEntry(c) - 1);
    --length;
  }
}

void CAddEditCompModel::DeleteDisplayRange(int from, int to) {
  int caret = from;
  const int first = DisplayToRawPos(&caret);
  int last = first;  // one past the last raw byte shown in [from, to)
  // Every byte whose span starts before to is taken, so a name that is only partly inside the
  // range is deleted whole.
  while (last < static_cast<int>(m_spans.size()) && m_spans[static_cast<std::size_t>(last)].start < to)
    ++last;
  bool compact = false;
  for (int i = first; i < last; ++i) {
    const char c = m_comp.m_strText[static_cast<std::size_t>(i)];
    if (!IsMethodCode(c) || MethodCodeEntry(c) >= kCompMaxMethods) continue;
    // Compaction waits until every count has been lowered, so entries are not renumbered partway
    // through this loop.
    if (--m_nUseCount[static_cast<std::size_t>(MethodCodeEntry(c))] < 1) compact = true;
  }
  m_comp.m_strText.erase(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first));
  if (compact) CompactMethodSlots();
  BuildDisplayText();
  // The caret goes to the start of the deleted range, snapped back to the start of any name it
  // fell inside.
  m_nCaret = caret;
}

// Callers move the caret themselves after the rebuild.
void CAddEditCompModel::InsertRaw(int rawIndex, const std::string& bytes) {
  rawIndex = std::clamp(rawIndex, 0, static_cast<int>(m_comp.m_strText.size()));
  m_comp.m_strText.insert(static_cast<std::size_t>(rawIndex), bytes);
  BuildDisplayText();
}

// Works out the edit by comparing the old display with the control's new text. The common tail may
// not reach before the caret, and the common head may not overlap that tail; what lies between
// them is the deleted range [prefix, delEnd) and the typed text. Old text abc with x typed after a
// gives suffix 2, prefix 1, delEnd 1 and typed x, so nothing is deleted and x goes in at position
// 1.
void CAddEditCompModel::OnTextChange(const std::string& t, int selStart) {
  const std::string& d = m_strDisplay;
  const int lenD = static_cast<int>(d.size()), lenT = static_cast<int>(t.size());
  selStart = std::clamp(selStart, 0, lenT);
  // What follows the caret was there before: the change ends at the caret.
  int suffix = 0;
  const int maxSuffix = std::min({lenD, lenT - selStart});
  while (suffix < maxSuffix && d[static_cast<std::size_t>(lenD - 1 - suffix)] ==
                                   t[static_cast<std::size_t>(lenT - 1 - suffix)])
    ++suffix;
  int prefix = 0;
  const int maxPrefix = std::min(lenD, lenT) - suffix;
  while (prefix < maxPrefix && d[static_cast<std::size_t>(prefix)] == t[static_cast<std::size_t>(prefix)])
    ++prefix;
  const int delEnd = lenD - suffix;
  const std::string typed = t.substr(static_cast<std::size_t>(prefix),
                                     static_cast<std::size_t>(lenT - suffix - prefix));
  // Only the caret changed.
  if (prefix == delEnd && typed.empty()) {
    m_nCaret = selStart;
    return;
  }
  if (prefix < delEnd) {
    DeleteDisplayRange(prefix, delEnd);
  } else {
    m_nCaret = prefix;
  }
  if (typed.empty()) return;
  std::string bytes = typed;
  // Typed text always goes in as plain bytes, so a method's name typed by hand stays text and does
  // not become a code.
  for (char& c : bytes) c = Sanitised(c);
  const int raw = DisplayToRawPos(&m_nCaret);
  InsertRaw(raw, bytes);
  // Each plain byte shows as one character, so the caret moves just past the inserted text.
  m_nCaret += static_cast<int>(bytes.size());
}

void CAddEditCompModel::ShowTooManyMethods() const {
  char text[64];
  std::snprintf(text, sizeof text, "Error: more than %d methods in composition!",
                kCompDialogMaxMethods);
  ShowPrompt(text);
}

bool CAddEditCompModel::InsertMethod(int methodID, int selStart, int selEnd) {
  // The slot is taken, and its use counted, before anything is deleted, so a full list refuses
  // without changing the text.
  int entry = FindMethodSlot(methodID, true);
  if (entry < 0) {
    ShowTooManyMethods();
    return false;
  }
  if (selEnd < selStart) std::swap(selStart, selEnd);
  if (selStart < selEnd) {
    DeleteDisplayRange(selStart, selEnd);
    // Deleting may compact and renumber the entries. The new method's own counted use keeps its
    // entry alive, so the entry is looked up again without adding another use.
    entry = FindMethodSlot(methodID, false);
  } else {
    m_nCaret = selStart;
  }
  const int raw = DisplayToRawPos(&m_nCaret);
  InsertRaw(raw, std::string(1, MakeMethodCode(entry)));
  // After the rebuild, the new code's span length is its name's length, so the caret lands after
  // the name.
  m_nCaret += m_spans[static_cast<std::size_t>(raw)].length;
  return true;
}

std::string CAddEditCompModel::CopySelection(int selStart, int selEnd) {
  m_copyList.clear();
  if (selEnd < selStart) std::swap(selStart, selEnd);
  selStart = std::clamp(selStart, 0, static_cast<int>(m_strDisplay.size()));
  selEnd = std::clamp(selEnd, 0, static_cast<int>(m_strDisplay.size()));
  // An empty selection also empties the copy, so a later paste inserts nothing.
  if (selStart == selEnd) {
    m_strCopy.clear();
    return {};
  }
  int caret = selStart;
  const int first = DisplayToRawPos(&caret);
  int last = first;
  // Names that are only partly selected are copied whole in the raw bytes.
  while (last < static_cast<int>(m_spans.size()) &&
         m_spans[static_cast<std::size_t>(last)].start < selEnd)
    ++last;
  m_strCopy = m_comp.m_strText.substr(static_cast<std::size_t>(first),
                                      static_cast<std::size_t>(last - first));
  // Each code is paired with its method ID now, because entry numbers can change before the paste.
  // The ID is -1 when there is no method list.
  for (char c : m_strCopy)
    if (IsMethodCode(c))
      m_copyList.emplace_back(m_pMethComp ? m_pMethComp->GetCompMethodID(&m_comp, MethodCodeEntry(c))
                                          : -1,
                              c);
  // The caller gets exactly the selected display characters, which may be only part of a name.
  return m_strDisplay.substr(static_cast<std::size_t>(selStart),
                             static_cast<std::size_t>(selEnd - selStart));
}

std::string CAddEditCompModel::CutSelection(int selStart, int selEnd) {
  std::string shown = CopySelection(selStart, selEnd);
  if (selEnd < selStart) std::swap(selStart, selEnd);
  if (selStart < selEnd) DeleteDisplayRange(selStart, selEnd);
  return shown;
}

bool CAddEditCompModel::PasteCopy(int selStart, int selEnd) {
  if (m_strCopy.empty()) return true;
  // Every method of the copy needs its entry before anything changes.
  const auto savedIDs = m_comp.m_nMethodIDs;
  const auto savedCounts = m_nUseCount;
  std::string bytes = m_strCopy;
  for (char& c : bytes) {
    if (!IsMethodCode(c)) continue;
    int methodID = -1;
    // The last pair with this code gives the ID.
    for (const auto& [id, code] : m_copyList)
      if (code == c) methodID = id;
    const int entry = FindMethodSlot(methodID, true);
    // When the list is full, the entries and counts added so far are put back; the text has not
    // changed yet.
    if (entry < 0) {
      m_comp.m_nMethodIDs = savedIDs;
      m_nUseCount = savedCounts;
      ShowTooManyMethods();
      return false;
    }
    c = MakeMethodCode(entry);
  }
  if (selEnd < selStart) std::swap(selStart, selEnd);
  if (selStart < selEnd) {
    // Deleting may renumber the entries: keep the pasted codes pointing at their methods.
    std::vector<int> ids;
    for (char c : bytes) ids.push_back(IsMethodCode(c) ? m_comp.m_nMethodIDs[static_cast<std::size_t>(MethodCodeEntry(c))] : -1);
    DeleteDisplayRange(selStart, selEnd);
    // Each pasted code is renumbered to wherever its method's entry sits after the delete.
    for (std::size_t i = 0; i < bytes.size(); ++i)
      if (IsMethodCode(bytes[i])) bytes[i] = MakeMethodCode(FindMethodSlot(ids[i], false));
  } else {
    m_nCaret = selStart;
  }
  const int raw = DisplayToRawPos(&m_nCaret);
  InsertRaw(raw, bytes);
  // The caret advances by each inserted byte's display length.
  for (std::size_t i = 0; i < bytes.size(); ++i)
    m_nCaret += m_spans[static_cast<std::size_t>(raw) + i].length;
  return true;
}

void CAddEditCompModel::SetStopAtRounds(int count) {
  m_comp.m_nStopAtRounds = std::clamp(count, 0, kMaxStopAtRounds);
}

// A count of zero means stopping at rounds is off.
std::string CAddEditCompModel::StopAtRoundsText(int count) {
  return count == 0 ? "Off" : std::to_string(count);
}

bool CAddEditCompModel::OnOK(const std::string& name, int type) {
  m_nType = type;
  // The fields are set before compiling, so a refused OK still leaves them changed in m_comp.
  m_comp.m_strName = name.empty() ? "No Name" : name;
  m_comp.m_bCallPlace = type == kCallPlace;
  m_comp.m_bRandom = type == kRandom;
  m_comp.m_bCallChanges = false;
  // Compile works on the copy in m_strCompiled, so the raw text stays as typed.
  m_comp.m_strCompiled = m_comp.m_strText;
  if (!m_comp.Compile(m_comp.m_strCompiled)) return false;
  // Compiling may have made it call-place (the user said so).
  m_nType = m_comp.m_bRandom ? kRandom : m_comp.m_bCallPlace ? kCallPlace : kLeadEnd;
  if (m_comp.m_bCallPlace && m_pMethComp) {
    // Only a check: the stored compiled text keeps its calling positions for the start.
    CComp scratch(m_comp);
    // A result of -1 from the expansion refuses OK.
    if (m_pMethComp->ExpandComposition(&scratch, std::string(g_BellChars), nullptr, 1) == -1)
      return false;
  }
  // This is checked after compiling, so a text that compiles to nothing is refused.
  if (m_comp.m_strCompiled.empty()) {
    ShowPrompt("Error in composition: it's empty.");
    return false;
  }
  // Only a new composition is added, and only when there is a method list; its ID is kept in
  // m_nNewCompID.
  if (m_bNew && m_pMethComp) m_nNewCompID = m_pMethComp->AddComp(m_comp);
  return true;
}
