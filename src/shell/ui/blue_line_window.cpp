#include "shell/ui/blue_line_window.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "platform/ui/wx_user_prompts.h"
#include "shell/ui/floating_rows_edge.h"

namespace {

wxRect ToWxRect(const CanvasRect& rc) { return wxRect(rc.left, rc.top, rc.Width(), rc.Height()); }

}  // namespace

CBlueLineWnd::CBlueLineWnd(wxWindow* parent, IBlueLineFrame* frame)
    : CTextScrollWindow(parent, wxID_ANY, frame ? 0 : wxBORDER_SIMPLE) {
  SetName(frame ? "Rows" : "BL Float View");
  if (!frame) {
    // The floating window stands framed over the bells view, hidden until it is placed,
    // and keeps its distance from the view's bottom right corner as the view is resized.
    SetSize(0, 0, 0, 0);
    Hide();
    m_parentSize = parent->GetClientSize();
    parent->Bind(wxEVT_SIZE, &CBlueLineWnd::OnParentSize, this);
    m_pEdge = new CFloatingRowsEdge(parent, [this](int top) { MoveTopTo(top); });
  }
  m_pView = std::make_unique<CBlueLineView>(*this, *this, frame, frame == nullptr);
  SetView(m_pView.get());
  Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& event) {
    m_pView->OnLButtonDblClk(event.GetX(), event.GetY());
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    m_pView->OnSize();
    FollowEdge();
  });
}

CBlueLineWnd::~CBlueLineWnd() {
  if (m_pView->IsFloating()) GetParent()->Unbind(wxEVT_SIZE, &CBlueLineWnd::OnParentSize, this);
  if (m_pEdge) m_pEdge->Destroy();
  SetView(nullptr);
  m_pView.reset();
}

void CBlueLineWnd::OnParentSize(wxSizeEvent& event) {
  event.Skip();
  const wxSize now = GetParent()->GetClientSize();
  const wxSize moved = now - m_parentSize;
  m_parentSize = now;
  const wxRect rc = GetRect();
  if (rc.IsEmpty() || moved == wxSize(0, 0)) return;
  Move(std::max(0, rc.x + moved.x), std::max(0, rc.y + moved.y));
  FollowEdge();
}

void CBlueLineWnd::FollowEdge() {
  if (m_pEdge) m_pEdge->Follow(GetRect(), IsShown());
}

void CBlueLineWnd::MoveTopTo(int top) {
  // The bottom stays; at least one row shows, and the edge stays inside the bells view.
  const wxRect rc = GetRect();
  const int bottom = rc.GetBottom() + 1;
  const int lowest = bottom - (rc.height - GetClientSize().y) - m_pView->GetRowHeight();
  top = std::max(CFloatingRowsEdge::kHeight, std::min(top, lowest));
  if (top != rc.y) SetSize(rc.x, top, rc.width, bottom - top);
}

const wxFont& CBlueLineWnd::CellFont(const LineFont& font, int rowHeight, int columnWidth) {
  const int key = (rowHeight * 1000 + columnWidth) * 2 + (font.bBold ? 1 : 0);
  auto it = m_cellFonts.find(key);
  if (it != m_cellFonts.end()) return it->second;
  // The rows stand on a fixed grid of cells: the largest font whose line fits the row pitch
  // and whose figures fit a column, so the rows read the same whatever size the desktop's
  // fonts are. A font's line may come out smaller than the pixel size asked for, so the
  // search starts above the pitch.
  wxFont fitted;
  for (int px = rowHeight * 3 / 2; px >= 5; --px) {
    wxFontInfo info(wxSize(0, px));
    info.Family(wxFONTFAMILY_TELETYPE).Bold(font.bBold);
    if (!font.strFace.empty()) info.FaceName(FromCp1252(font.strFace));
    fitted = wxFont(info);
    int cx = 0, cy = 0;
    GetTextExtent("8", &cx, &cy, nullptr, nullptr, &fitted);
    if (cx <= columnWidth - 1 && cy <= rowHeight) break;
  }
  return m_cellFonts.emplace(key, fitted).first->second;
}

void CBlueLineWnd::PaintView(wxDC& dc, const wxRect& box) {
  if (const LineFont* font = m_pView->GetLineFont())
    dc.SetFont(CellFont(*font, m_pView->GetRowHeight(), m_pView->GetColumnWidth()));
  WxCanvas canvas(dc, m_bitmaps);
  canvas.SetUpdateRegion(GetUpdateRegion());
  // The toolkit clears the area it repaints, so each paint draws its whole box.
  m_pView->Paint(canvas, {box.GetLeft(), box.GetTop(), box.GetRight() + 1, box.GetBottom() + 1},
                 false);
}

int CBlueLineWnd::GetClientWidth() { return GetClientSize().GetWidth(); }

void CBlueLineWnd::InvalidateRect(const CanvasRect& rc, bool erase) {
  const wxSize size = GetClientSize();
  const wxRect box = ToWxRect(rc).Intersect(wxRect(0, 0, size.x, size.y));
  if (!box.IsEmpty()) RefreshRect(box, erase);
}

void CBlueLineWnd::UpdateWindow() {
  if (IsShownOnScreen()) Update();
}

void CBlueLineWnd::ShowScrollBar() {
  if (m_bScrollEnabled) {
    SetScrollbar(wxVERTICAL, m_nScrollPos - m_nScrollMin, 1, m_nScrollMax - m_nScrollMin + 1, true);
  } else {
    // A bar with nothing to scroll is shown greyed.
    SetScrollbar(wxVERTICAL, 0, 1, 1, true);
  }
}

void CBlueLineWnd::EnableScrollBar(bool enable) {
  m_bScrollEnabled = enable;
  ShowScrollBar();
}

void CBlueLineWnd::SetScrollRange(int minPos, int maxPos) {
  CTextScrollWindow::SetScrollRange(minPos, maxPos);
  m_nScrollMin = minPos;
  m_nScrollMax = maxPos;
  ShowScrollBar();
}

void CBlueLineWnd::SetScrollPos(int pos) {
  m_nScrollPos = pos;
  if (m_bScrollEnabled) CTextScrollWindow::SetScrollPos(pos);
}

CanvasSize CBlueLineWnd::GetNonClientSize() {
  const wxSize outer = GetSize(), client = GetClientSize();
  CanvasSize extra{outer.x - client.x, outer.y - client.y};
  // A window not laid out yet has no bar to measure: the theme says how wide it will be.
  const int bar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  if (extra.cx < bar) extra.cx = bar + (HasFlag(wxBORDER_SIMPLE) ? 2 : 0);
  return extra;
}

CanvasRect CBlueLineWnd::GetWindowRect() {
  const wxRect rc = GetRect();
  return {rc.GetLeft(), rc.GetTop(), rc.GetRight() + 1, rc.GetBottom() + 1};
}

CanvasSize CBlueLineWnd::GetParentClientSize() {
  const wxSize size = GetParent()->GetClientSize();
  return {size.x, size.y};
}

void CBlueLineWnd::MoveWindow(const CanvasRect& rc) {
  SetSize(ToWxRect(rc));
  FollowEdge();
}

void CBlueLineWnd::ShowWindow(bool show) {
  Show(show);
  if (show) Raise();
  FollowEdge();
}
