/*
 * Holds the call-change composition editor's state: the typed text in the chosen calling
 * convention, the rows that text rings from rounds, and which row is highlighted. Start loads a
 * composition and turns its stored changes into the convention. UpdateRows checks the text and
 * replays it. The Rows handlers turn clicks into caret moves or inserted and deleted changes. OnOK
 * converts the text back to the stored form. MapChanges performs both conversions and leaves
 * comments and blanks untouched, while PlayChanges replays checked text.
 */
#include "methods/add_edit_cc_comp_model.h"

#include <algorithm>

#include "methods/add_edit_comp_model.h"
#include "methods/meth_comp.h"
#include "platform/ascii.h"
#include "platform/bell_chars.h"
#include "platform/user_prompts.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Walks a text, handing each character that is not white space or inside a comment to fn;
// the rest is passed to keep. fn and keep both append to the result.
template <typename Fn>
std::string MapChanges(const std::string& text, Fn fn) {
  std::string out;
  bool inComment = false;
  for (char c : text) {
    // A line end closes a comment before the test below, so the line end itself is copied as a
    // blank.
    if (c == '\n' || c == '\r') inComment = false;
    if (inComment || IsBlank(c)) {
      out += c;
      continue;
    }
    if (c == '#') {
      inComment = true;
      out += c;
      continue;
    }
    out += fn(c);
  }
  return out;
}

}  // namespace

CAddEditCCCompModel::CAddEditCCCompModel(CMethComp* methComp, CallChangeMode mode)
    : m_nCallMode(mode), m_pMethComp(methComp) {}

std::string CAddEditCCCompModel::Caption(const std::string& caption) const {
  switch (m_nCallMode) {
    case kCalledUp: return caption + " (Called Up)";
    case kCalledDown: return caption + " (Called Down)";
    default: return caption + "(Called by Place)";
  }
}

void CAddEditCCCompModel::Start(bool isNew, const CComp& comp) {
  m_bNew = isNew;
  m_comp = comp;
  m_strText.clear();
  m_nInitialCaret = 0;
  if (isNew) {
    m_nBells = kDefaultCallChangeBells;
    m_nPulls = kDefaultCallChangePulls;
    m_strName.clear();
    m_bRandom = false;
  } else {
    // Stored counts are clamped into range before they are used.
    m_nBells = std::clamp(comp.CallChangeBells(), kMinBells, kMaxBells);
    m_nPulls = std::clamp(comp.CallChangePulls(), 1, kMaxCallChangePulls);
    m_strName = comp.m_strName;
    m_bRandom = comp.m_bRandom;
    if (!m_bRandom) {
      // The first two bytes hold the bell and pull counts, as OnOK writes them, and the changes
      // follow.
      const std::string stored =
          NormaliseLineEnds(comp.m_strText.size() > 2 ? comp.m_strText.substr(2) : std::string());
      std::string row = Rounds(m_nBells);
      const int n = m_nBells;
      // Each stored change names the first of the two places that swap. With a running row of
      // 12345 and a change at places 1 and 2, called up shows row[1], which is 2, and called down
      // shows row[2], which is 3. The row then becomes 13245 for the next change.
      m_strText = MapChanges(stored, [&](char c) -> char {
        const int k = BellIndex(LowerAscii(c));
        // No-change symbols, unknown characters and a change at the last place pass through
        // unchanged, and they leave the running row as it is.
        if (c == 'p' || c == 'P' || k < 0 || k + 1 >= n) return c;
        char shown = c;
        if (m_nCallMode == kCalledUp) shown = row[static_cast<std::size_t>(k)];
        if (m_nCallMode == kCalledDown) shown = row[static_cast<std::size_t>(k + 1)];
        std::swap(row[static_cast<std::size_t>(k)], row[static_cast<std::size_t>(k + 1)]);
        return shown;
      });
      m_nInitialCaret = TextPosOfChange(0);
    }
  }
  // The rows hold only rounds until UpdateRows runs on the new text.
  m_rows = {Rounds(m_nBells)};
  m_nChanges = 0;
  m_nHighlightRow = -1;
}

bool CAddEditCCCompModel::IsChangeSymbol(char c) const {
  const char lower = LowerAscii(c);
  if (lower == 'p') return true;
  const int k = BellIndex(lower);
  return k >= 0 && k < m_nBells;
}

// Pushes one row for every symbol, so there is always one more row than checked has characters. A
// change that names no valid pair leaves the row unchanged but still adds it.
std::vector<std::string> CAddEditCCCompModel::PlayChanges(const std::string& checked) const {
  std::vector<std::string> rows{Rounds(m_nBells)};
  std::string row = rows.front();
  const int n = m_nBells;
  for (char c : checked) {
    if (c != 'p') {
      int first = -1;
      if (m_nCallMode == kCalledByPlace) {
        first = BellIndex(c);
      } else {
        // Called up and called down name a bell. Called up swaps that bell with the place above
        // it, and called down swaps it with the place below.
        const auto at = row.find(c);
        if (at != std::string::npos)
          first = static_cast<int>(at) - (m_nCallMode == kCalledDown ? 1 : 0);
      }
      if (first >= 0 && first + 1 < n)
        std::swap(row[static_cast<std::size_t>(first)], row[static_cast<std::size_t>(first + 1)]);
    }
    rows.push_back(row);
  }
  return rows;
}

bool CAddEditCCCompModel::UpdateRows(int selEnd) {
  std::string checked = m_strText;
  CComp check;
  // The check works on a copy and refuses before m_rows is touched, so the last good rows stay in
  // place.
  if (!check.CheckCallChanges(checked, m_nBells, true, m_nCallMode)) return false;
  m_rows = PlayChanges(checked);
  m_nChanges = static_cast<int>(checked.size());
  // Row i is the row after the i-th change, so a caret just after a change highlights the row that
  // change made.
  m_nHighlightRow = std::min(ChangeAtCaret(selEnd), m_nChanges);
  return true;
}

int CAddEditCCCompModel::ChangeAtCaret(int pos) const {
  int count = 0;
  bool inComment = false;
  const int end = std::clamp(pos, 0, static_cast<int>(m_strText.size()));
  // A # inside a comment changes nothing; only a line end ends the comment.
  for (int i = 0; i < end; ++i) {
    const char c = m_strText[static_cast<std::size_t>(i)];
    if (c == '\n' || c == '\r') inComment = false;
    else if (c == '#') inComment = true;
    else if (!inComment && IsChangeSymbol(c)) ++count;
  }
  return count;
}

// For changes at text positions 0, 1 and 3: r = 0 gives 0, r = 2 gives 2, r = 3 gives 4, and r = 5
// gives the text's length.
int CAddEditCCCompModel::TextPosOfChange(int r) const {
  int count = 0;
  bool inComment = false;
  const int len = static_cast<int>(m_strText.size());
  for (int i = 0; i < len; ++i) {
    const char c = m_strText[static_cast<std::size_t>(i)];
    if (c == '\n' || c == '\r') {
      inComment = false;
    } else if (c == '#') {
      inComment = true;
    } else if (!inComment && IsChangeSymbol(c)) {
      if (r == 0) return i;
      if (++count == r) return i + 1;
    }
  }
  return len;
}

CAddEditCCCompModel::RowsAction CAddEditCCCompModel::OnRowsCaret(int line, int column) {
  RowsAction action;
  // A line outside the rows does nothing.
  if (line < 0 || line >= static_cast<int>(m_rows.size())) return action;
  // A first click on a row only moves the Composition caret to just after that row's change. A
  // second click on the now highlighted row puts a change in.
  if (line != m_nHighlightRow) {
    action.kind = RowsAction::kMoveCaret;
    action.caret = TextPosOfChange(line);
    m_nHighlightRow = line;
    return action;
  }
  action.kind = RowsAction::kReplaceSelection;
  const std::string& row = m_rows[static_cast<std::size_t>(line)];
  // The column is the caret position between two bells of the row. At either edge there is no
  // pair, so the no-change p is put in. With row 13245 and column 2, by place gives
  // g_BellChars[1], called up gives 3 and called down gives 2.
  if (column <= 0 || column >= m_nBells) {
    action.text = "p";
  } else if (m_nCallMode == kCalledByPlace) {
    action.text = std::string(1, g_BellChars[column - 1]);
  } else if (m_nCallMode == kCalledUp) {
    action.text = std::string(1, row[static_cast<std::size_t>(column - 1)]);
  } else {
    action.text = std::string(1, row[static_cast<std::size_t>(column)]);
  }
  return action;
}

bool CAddEditCCCompModel::OnRowsRightClick(int line, int* from, int* to) const {
  if (line < 1 || line != m_nHighlightRow) return false;
  *to = TextPosOfChange(line);
  *from = std::max(*to - 1, 0);
  return *to > *from;
}

bool CAddEditCCCompModel::SetBells(int bells) {
  bells = std::clamp(bells, kMinBells, kMaxBells);
  std::string checked = m_strText;
  CComp check;
  // The text is checked against the new count before the count is taken, so a count too small for
  // the bells already used is refused.
  if (!check.CheckCallChanges(checked, bells, true, m_nCallMode)) {
    // On refusal m_nBells is left one above the request, capped at kMaxBells.
    m_nBells = std::min(bells + 1, kMaxBells);
    ShowPrompt("Error: you cannot set too few bells for the composition.");
    return false;
  }
  m_nBells = bells;
  return true;
}

bool CAddEditCCCompModel::OnOK(const std::string& name, bool random) {
  m_strName = name;
  m_bRandom = random;
  // These fields are set before the check, so a refused OK still leaves them changed in m_comp.
  m_comp.m_strName = name.empty() ? "No Name" : name;
  m_comp.m_bCallChanges = true;
  m_comp.m_bRandom = random;
  m_comp.m_bCallPlace = false;
  // Call changes use no methods, so every method entry is cleared.
  m_comp.m_nMethodIDs.fill(-1);
  std::string checked = m_strText;
  CComp check;
  if (!check.CheckCallChanges(checked, m_nBells, true, m_nCallMode)) return false;
  if (!random && checked.empty()) {
    ShowPrompt("Error in composition: it's empty.");
    return false;
  }
  std::string row = Rounds(m_nBells);
  // Converts back from the convention with the same kind of running row Start uses, so each change
  // is stored as the first of its two places. Comments and blanks are kept.
  const std::string stored = MapChanges(m_strText, [&](char c) -> char {
    const char lower = LowerAscii(c);
    if (lower == 'p') return 'p';
    if (m_nCallMode == kCalledByPlace) return lower;
    const auto at = row.find(lower);
    if (at == std::string::npos) return lower;  // not reached: the check refused it
    int k = static_cast<int>(at);
    if (m_nCallMode == kCalledDown) --k;
    if (k < 0 || k + 1 >= m_nBells) return lower;
    std::swap(row[static_cast<std::size_t>(k)], row[static_cast<std::size_t>(k + 1)]);
    return g_BellChars[k];
  });
  // The two count bytes go in front of the changes, in the form Start reads back.
  m_comp.m_strText = std::string(1, static_cast<char>(m_nBells)) +
                     std::string(1, static_cast<char>(m_nPulls)) + stored;
  m_comp.BuildCallChangeText();
  // Stop at rounds when rounds have come up once more than they do before the last row.
  const std::vector<std::string> rows = PlayChanges(checked);
  // With rows of rounds, A, rounds, B, rounds, the loop sees rounds once, at index 2, which gives
  // a count of 2. With no rounds before the last row the count stays 1 and stopping is off.
  int count = 1;
  for (std::size_t i = 1; i + 1 < rows.size(); ++i)
    if (rows[i] == rows.front()) ++count;
  m_comp.m_nStopAtRounds = count > 1 ? count : 0;
  // Only a new composition is added, and its returned ID is kept in m_nNewCompID.
  if (m_bNew && m_pMethComp) m_nNewCompID = m_pMethComp->AddComp(m_comp);
  return true;
}
