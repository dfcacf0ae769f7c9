// The full-window blue line: opening on a composition or a method, the temporary compositions
// that ring a method's course and calls, and closing. The drawing and the input are in
// show_bl_view_draw.cpp.

#include "shell/show_bl_view.h"

#include <algorithm>
#include <array>

#include "methods/comp.h"
#include "methods/meth_comp.h"
#include "platform/user_prompts.h"
#include "ringing/doc_file_links.h"
#include "ringing/vesk3_doc.h"

namespace {

// The profile section and the keys read here; Init reads the style and font index and the
// destructor writes them back, while the use count is written only by Init.
constexpr const char* kSettings = "Settings";
constexpr const char* kFontIndexKey = "BLFontIndex";
constexpr const char* kStyleKey = "ShowBLStyle";
constexpr const char* kUseCountKey = "BLUseCount";
// Index 3 draws the rows in g_ShowBLFontSizes[3], 15 pixels high, and the small figures in [2], 12
// pixels.
constexpr int kDefaultFontIndex = 3;
constexpr int kUsesCounted = 11;  // the help shows no more once the window has opened this often

constexpr const char* kHelpText =
    "Click the bell you want to show before clicking >>.\n"
    "To change diagram style, double click in the window.\n"
    "To change size, click&drag up/down or use up/down keys.\n"
    "To scroll, click&drag left/right, or use left/right keys, or scroll bar, or mouse wheel.";

// The letters of the calls in composition text, by call number (1 Bob ... 5 plain).
constexpr char kCallLetters[] = {'p', 'b', 's', 'x', 'y', 'p'};

// uses is the count before this opening, so the help shows on the first, second, sixth and
// eleventh openings.
bool HelpDue(int uses) { return uses == 0 || uses == 1 || uses == 5 || uses == 10; }

}  // namespace

// The help id SetHelpId returns is kept for the destructor. m_pRows points into the document, so
// the view always reads the rows the document generated last.
CShowBLView::CShowBLView(IShowBLWindow& window, CVesk3Doc& doc, CProfile& profile)
    : m_wnd(window), m_doc(doc), m_profile(profile), m_pRows(&doc.m_rows) {
  m_nSavedHelpId = GetDocMainWindow().SetHelpId(kShowBLHelpId);
  m_doc.m_bBlueLineShown = true;
}

CShowBLView::~CShowBLView() {
  m_doc.m_bBlueLineShown = false;
  m_profile.WriteProfileInt(kSettings, kFontIndexKey, m_nFontIndex);
  m_profile.WriteProfileInt(kSettings, kStyleKey, m_nStyle);
  GetDocMainWindow().SetHelpId(m_nSavedHelpId);
}

const CMethod* CShowBLView::Method() const {
  return m_doc.m_pMethComp ? m_doc.m_pMethComp->GetMethod(m_nMethodID) : nullptr;
}

// An index outside the call leads gives an empty list, so a column past them draws nothing.
const std::vector<std::string>& CShowBLView::CallLeadRows(int i) const {
  static const std::vector<std::string> kNone;
  if (i < 0 || i >= static_cast<int>(m_pCallLeadRows.size())) return kNone;
  return *m_pCallLeadRows[static_cast<std::size_t>(i)];
}

void CShowBLView::Init(int methodId) {
  m_nBells = m_doc.m_nBells;
  m_nCallLeads = 0;
  m_nMethodBells = m_nBells;
  // Two is the step used until a method gives its own lead length.
  m_nLeadLength = 2;
  // Kept so that ClosePreview can select this method again.
  m_nFirstMethodID = m_doc.m_changer.GetFirstMethodID();
  CMethComp* coll = m_doc.m_pMethComp.get();

  // The method: the one asked for, else the composition's first.
  const int id = methodId != -1 ? methodId : m_nFirstMethodID;
  const CMethod* method = id != -1 && coll ? coll->GetMethod(id) : nullptr;
  // A method that is not in the collection has nothing to show but the composition.
  m_bMethodMode = methodId != -1 && method != nullptr;
  if (method) {
    m_nMethodID = id;
    // A notation without changes still steps the layout by whole leads.
    m_nLeadLength = std::max(method->CountChanges(method->m_strNotationExp), 0);
    if (m_nLeadLength < 1) m_nLeadLength = 2;
    m_nMethodBells = method->m_nBells;
    m_doc.SelectMethod(id, true);
  }

  m_nCompID = m_doc.m_changer.m_nCompID;
  const CComp* comp = coll ? coll->GetComp(m_nCompID) : nullptr;
  m_strTitle.clear();
  if (m_bMethodMode || comp) {
    const bool namesMethods = comp && comp->NamesMethods();
    m_strTitle = " ";
    if (!m_bMethodMode) {
      m_strTitle += comp->m_strName;
      if (!namesMethods) m_strTitle += " : ";
    }
    if (method && (m_bMethodMode || !namesMethods)) m_strTitle += method->m_strName;
  }
  // Style 2 draws this name in place of the title.
  if (!m_strTitle.empty() && method) m_strMethodName = method->m_strName;

  const CanvasSize client = m_wnd.GetClientSize();
  // A first size from the window alone; MeasureLayout sets the real one on the first draw.
  SetScrollSizes(client.cx, client.cy - m_wnd.GetHScrollBarHeight());

  if (!m_bMethodMode) {
    m_nShownCompID = m_nCompID;
  } else {
    // Five plain leads, selected so that the touch generated below is the plain course.
    m_nShownCompID = MakeCallComp(CALL_PLAIN, true);
    m_doc.SelectComposition(m_nShownCompID);
    struct CallLead {
      CallType type;
      const char* name;
      std::vector<std::string>* rows;
      int start, every;
      const std::string* notation;
    };
    // Each call kind, with the rows vector it fills and the method's start, every and notation for
    // it.
    const std::array<CallLead, 4> calls = {{
        {CALL_BOB, "Bob", &m_bobRows, method->m_nBobStart, method->m_nBobEvery, &method->m_strBobExp},
        {CALL_SINGLE, "Single", &m_singleRows, method->m_nSingleStart, method->m_nSingleEvery,
         &method->m_strSingleExp},
        {CALL_X, "Call X", &m_callXRows, method->m_nCallXStart, method->m_nCallXEvery,
         &method->m_strCallXExp},
        {CALL_Y, "Call Y", &m_callYRows, method->m_nCallYStart, method->m_nCallYEvery,
         &method->m_strCallYExp},
    }};
    for (const CallLead& call : calls) {
      if (!m_doc.m_changer.IsCallDefined(call.type)) continue;
      // A name and a rows pointer are added together and only when rows were made, so LeadNames
      // and CallLeadRows keep the same order.
      if (BuildCallLead(call.type, call.start, call.every, *call.notation, call.rows)) {
        m_leadNames.push_back(call.name);
        m_pCallLeadRows.push_back(call.rows);
      }
    }
  }

  // Each BuildCallLead generated another touch into the document's rows, so the shown
  // composition's rows are made again here.
  m_doc.GenerateTouch(kMaxTouchRows);
  // Capped at the vector's size so that RowLine never reads past it.
  m_nRows = std::clamp(m_doc.m_nRows, 0, static_cast<int>(m_pRows->size()));
  m_nRowBells = std::clamp(m_doc.m_nBells, 0, kMaxBells);
  // The first row is not counted: 33 rows give " (32)".
  if (!m_strTitle.empty()) m_strTitle += " (" + std::to_string(m_nRows - 1) + ")";

  m_bTrebleNotLeading = false;
  // Character 1 is the lead place of a row (character 0 is a mark), so this checks whether the
  // treble leads at the first lead head. With fewer rows than a lead, the flag stays false.
  if (m_nLeadLength < m_nRows) {
    const std::string& head = RowLine(*m_pRows, m_nLeadLength);
    m_bTrebleNotLeading = !(head.size() > 1 && head[1] == g_BellChars[0]);
  }

  m_lineColour.SetDoc(&m_doc);
  m_nStyle = std::clamp(m_profile.GetProfileInt(kSettings, kStyleKey, 0), 0, 2);
  // One lead in every bell's line is a method's picture; a composition shows its rows.
  if (m_nStyle == 2 && !m_bMethodMode) m_nStyle = 0;
  // Capped at 1 to 7 because SmallFontHeight reads the entry before the index and the table has
  // eight entries.
  m_nFontIndex = std::clamp(m_profile.GetProfileInt(kSettings, kFontIndexKey, kDefaultFontIndex),
                            kShowBLMinFont, kShowBLMaxFont);
  // The layout needs a drawing context, so it is measured on the first OnDraw.
  m_bRelayout = true;

  const int uses = m_profile.GetProfileInt(kSettings, kUseCountKey, 0);
  // Once the count reaches kUsesCounted, it is neither written nor checked again.
  if (uses < kUsesCounted) {
    m_profile.WriteProfileInt(kSettings, kUseCountKey, uses + 1);
    if (HelpDue(uses)) ShowPrompt(kHelpText, PromptIcon::None, PromptButtons::Ok, "Help", true);
  }
}

int CShowBLView::MakeCallComp(int call, bool bCallInFirstLead) {
  CMethComp* coll = m_doc.m_pMethComp.get();
  if (!coll) return -1;
  // The clamp keeps the index in 1 to 5, so entry 0 of the table is never read.
  const char letter = kCallLetters[std::clamp(call, 1, 5)];
  const char code = MakeMethodCode(0);
  CComp comp;
  comp.m_strName = std::string("BLComp ") + letter;
  // For a Bob, the text is the method's code then "bpppp" when the call is in the first lead, or
  // "pbppp" when it is in the second; both are five leads.
  comp.m_strText = bCallInFirstLead ? std::string{code, letter} + "pppp"
                                    : std::string{code, 'p', letter} + "ppp";
  comp.m_strCompiled = comp.m_strText;
  // Slot 0 is the shown method, so the composition rings the method shown.
  comp.m_nMethodIDs[0] = m_nMethodID;
  const int compID = coll->AddComp(comp);
  // The array may have moved: the engine fetches its composition again.
  m_doc.m_changer.RefreshPointers();
  return compID;
}

// An ID of -1, or one the collection no longer has, leaves the collection as it is.
void CShowBLView::DeleteComp(int compID) {
  CMethComp* coll = m_doc.m_pMethComp.get();
  if (!coll || compID == -1) return;
  const int index = coll->GetCompIndex(compID);
  if (index < 0) return;
  coll->DeleteComp(index);
  m_doc.m_changer.RefreshPointers();
}

// Rings a short touch with the call, copies the rows around it, then selects the shown composition
// again and removes the temporary one. The rows are copies, so they outlive it.
bool CShowBLView::BuildCallLead(int call, int start, int every, const std::string& notation,
                                std::vector<std::string>* out) {
  const CMethod* method = Method();
  if (!method) return false;
  // A call early in the lead goes in the second lead, so that rows before it show.
  const bool first = start > 3 || (start == 0 && m_nLeadLength > 2);
  const int compID = MakeCallComp(call, first);
  m_doc.SelectComposition(compID);
  // Two leads hold a call in the first lead and four a call in the second.
  const bool made = m_doc.GenerateTouch((first ? 2 : 4) * m_nLeadLength);
  // The row index of the call. With start 0, every 32 and lead length 32, first is true and c is
  // 32. With start 2 and every 32, first is false and c is 2 + 32 = 34.
  const int c = (start != 0 ? start : every) + (first ? 0 : every);
  const int n = std::min(m_doc.m_nRows, static_cast<int>(m_pRows->size()));
  bool shown = false;
  if (made && c >= 0 && c < n) {
    const int k = method->CountChanges(notation);
    // Both bounds are made odd, so the span starts on an odd row and has an even count. For c 32
    // and a notation of k 2, the rows are 27 to 38.
    const int from = std::max((c - 5) | 1, 0);
    const int to = std::min(n, (c + k + 4) | 1);
    for (int r = from; r < to; ++r) out->push_back((*m_pRows)[static_cast<std::size_t>(r)]);
    shown = !out->empty();
    // Each call lead adds a column after the plain ones in MeasureLayout.
    if (shown) ++m_nCallLeads;
  }
  m_doc.SelectComposition(m_nShownCompID);
  DeleteComp(compID);
  return shown;
}

void CShowBLView::ClosePreview() {
  // The flag makes a second close, from the window or from OnPreviewClose, do nothing.
  if (m_bClosed) return;
  m_bClosed = true;
  if (m_bMethodMode) {
    // The original composition is selected before the plain course's composition is deleted. Then
    // the first method, the number of bells and the rows are put back.
    m_doc.SelectComposition(m_nCompID);
    DeleteComp(m_nShownCompID);
    m_doc.SelectMethod(m_nFirstMethodID, false);
    m_doc.SetNumberOfBells(m_nBells);
    m_doc.GenerateTouch(kMaxTouchRows);
  }
  m_doc.m_bBlueLineShown = false;  // only now: the number of bells given back is no change
  m_doc.UpdateSelectionDisplays();
  m_wnd.LeaveFullWindow();  // the view is gone now
}
