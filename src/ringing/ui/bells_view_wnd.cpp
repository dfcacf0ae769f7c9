/*
 * Hosts the bells view's logic in a window. A size change picks a text height, measures the font
 * and passes both to the view before its layout. Paints go through a buffered device context and a
 * canvas into the view's OnDraw, and mouse events go to its click handlers. The view calls back
 * through IBellsViewWindow to repaint, place the Start button, hold the mouse, change the cursor
 * and open the bell-number and striking dialogs.
 */
#include "ringing/ui/bells_view_wnd.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include "ringing/ui/bell_select_dialog.h"

#include "platform/bell_chars.h"
#include "platform/ui/wx_user_prompts.h"
#include "ringing/bells_view.h"
#include "ringing/ui/striking_dialog_window.h"
#include "ringing/start_button.h"

namespace {
// The view's text is this many thousandths of the shorter side of the window high.
constexpr int kTextPerMille = 26;
// Floor in pixels for the text height, so a very small window keeps readable text.
constexpr int kMinTextPixels = 9;
}  // namespace

CBellsViewWnd::CBellsViewWnd(wxWindow* parent, CBellsView& view)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
               wxWANTS_CHARS | wxCLIP_CHILDREN | wxFULL_REPAINT_ON_RESIZE),
      m_view(view) {
  // Every pixel is painted in OnPaint: no erase first, which is what would flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  m_pStartButton = new wxButton(this, kStartButtonId, FromCp1252(StartButtonCaption(0)));
  Bind(wxEVT_PAINT, &CBellsViewWnd::OnPaint, this);
  Bind(wxEVT_SIZE, &CBellsViewWnd::OnSize, this);
  m_pStartButton->Bind(wxEVT_BUTTON, &CBellsViewWnd::OnStartClicked, this);
  for (const auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN})
    Bind(type, &CBellsViewWnd::OnMouse, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CBellsViewWnd::OnCaptureLost, this);
  Bind(wxEVT_KILL_FOCUS, &CBellsViewWnd::OnKillFocus, this);
  // From here the view may call back into this window; the destructor undoes it with nullptr.
  m_view.SetWindow(this);
}

CBellsViewWnd::~CBellsViewWnd() {
  // The view outlives its window: nothing it does later may reach the window or the mouse.
  m_view.OnCaptureChanged();
  if (HasCapture()) wxWindow::ReleaseMouse();
  m_view.SetWindow(nullptr);
}

// Example: an 800 by 600 client area gives 600 * 26 / 1000 = 15 pixels; 200 by 300 gives 5, raised
// to the floor of 9. A negative side counts as 0.
int CBellsViewWnd::TextPixelHeight(int cx, int cy) {
  const int shorter = std::max(0, std::min(cx, cy));
  return std::max(kMinTextPixels, shorter * kTextPerMille / 1000);
}

void CBellsViewWnd::MeasureText(int cx, int cy) {
  m_font.SetPixelSize(wxSize(0, TextPixelHeight(cx, cy)));
  wxClientDC dc(this);
  dc.SetFont(m_font);
  LayoutFontMetrics metrics;
  // The call text's box is taken as eight M's, a wide letter, in the view's font.
  const wxSize call = dc.GetTextExtent("MMMMMMMM");
  metrics.callWidth = call.GetWidth();
  metrics.callHeight = call.GetHeight();
  metrics.lineHeight = dc.GetCharHeight();
  metrics.bellCharsHeight = dc.GetTextExtent(g_BellChars).GetHeight();
  // One width per bell character, stopping at the end of the array or of g_BellChars, whichever
  // comes first.
  for (std::size_t b = 0; b < metrics.bellCharWidths.size() && g_BellChars[b] != '\0'; ++b)
    metrics.bellCharWidths[b] = dc.GetTextExtent(wxString(g_BellChars[b])).GetWidth();
  // The button keeps the desktop's own font: its size comes from its caption in that font.
  const wxSize button = m_pStartButton->GetTextExtent("mRounds");
  metrics.buttonWidth = button.GetWidth();
  metrics.buttonHeight = button.GetHeight();
  m_view.SetFontMetrics(metrics);
}

void CBellsViewWnd::OnSize(wxSizeEvent& event) {
  const wxSize size = GetClientSize();
  // A zero-sized client area, as when minimised, is not laid out, so the last layout stays.
  if (size.GetWidth() >= 1 && size.GetHeight() >= 1) {
    MeasureText(size.GetWidth(), size.GetHeight());
    m_view.OnSize(size.GetWidth(), size.GetHeight());
  }
  // Skip lets the base window handle the size event as well.
  event.Skip();
}

void CBellsViewWnd::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetFont(m_font);
  // The bitmap store is given the picture cache's current generation before anything is drawn with
  // it.
  m_bitmaps.SetGeneration(m_view.m_pictureCache.Generation());
  WxCanvas canvas(dc, m_bitmaps);
  // The view can limit its drawing to the damaged area.
  canvas.SetUpdateRegion(GetUpdateRegion());
  m_view.OnDraw(canvas);
}

void CBellsViewWnd::OnStartClicked(wxCommandEvent&) { m_view.OnStartButton(); }

// The erase flag is not used, since OnPaint paints every pixel. An empty or inverted rectangle
// asks for no repaint.
void CBellsViewWnd::Invalidate(const DeviceRect& rc, bool) {
  if (rc.right > rc.left && rc.bottom > rc.top)
    RefreshRect(wxRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top), false);
}

void CBellsViewWnd::InvalidateAll() { Refresh(false); }

void CBellsViewWnd::PlaceStartButton(const DeviceRect& rc) {
  // Width and height are kept at least 1 pixel.
  m_pStartButton->SetSize(rc.left, rc.top, std::max(1, rc.right - rc.left), std::max(1, rc.bottom - rc.top));
}

void CBellsViewWnd::SetStartButtonCaption(const std::string& caption) {
  m_pStartButton->SetLabel(FromCp1252(caption));
}

void CBellsViewWnd::TakeFocus() {
  // The keys ring bells from here; the button must not keep the focus after a click.
  if (wxWindow::FindFocus() != this) SetFocus();
}

void CBellsViewWnd::OnMouse(wxMouseEvent& event) {
  const wxPoint at = event.GetPosition();
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_LEFT_DOWN)
    m_view.OnLButtonDown(at.x, at.y);
  else if (type == wxEVT_LEFT_UP)
    m_view.OnLButtonUp(at.x, at.y);
  else if (type == wxEVT_LEFT_DCLICK)
    m_view.OnLButtonDblClk(at.x, at.y);
  else if (type == wxEVT_RIGHT_DOWN)
    m_view.OnRButtonDown(at.x, at.y);
  // Only a left press goes on to default processing; the other mouse events stop here.
  event.Skip(type == wxEVT_LEFT_DOWN);  // the focus follows a left press
}

void CBellsViewWnd::CaptureMouse() {
  // Checked first so the capture is taken once and a single ReleaseMouse frees it.
  if (!HasCapture()) wxWindow::CaptureMouse();
}

void CBellsViewWnd::ReleaseMouse() {
  if (HasCapture()) wxWindow::ReleaseMouse();
}

void CBellsViewWnd::OnCaptureLost(wxMouseCaptureLostEvent&) { m_view.OnCaptureChanged(); }

void CBellsViewWnd::OnKillFocus(wxFocusEvent& event) {
  // A dialog or another window took the keyboard between press and release.
  if (HasCapture()) {
    wxWindow::ReleaseMouse();
    m_view.OnCaptureChanged();
  }
  event.Skip();
}

void CBellsViewWnd::SetPressedCursor(bool pressed) {
  // Unchanged state does nothing; wxNullCursor puts the window's default cursor back.
  if (pressed == m_bPressedCursor) return;
  m_bPressedCursor = pressed;
  SetCursor(pressed ? wxCursor(wxCURSOR_HAND) : wxNullCursor);
}

int CBellsViewWnd::GetDoubleClickTime() const {
  const int ms = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC, this);
  // 500 ms when the system reports no positive value.
  return ms > 0 ? ms : 500;
}

bool CBellsViewWnd::IsStrikingDialogOpen() const {
  return m_pStrikingDialog && m_pStrikingDialog->IsOpen();
}

void CBellsViewWnd::ShowStrikingDialogBell(int bell) {
  if (m_pStrikingDialog) m_pStrikingDialog->ShowBell(bell);
}

void CBellsViewWnd::OpenStrikingDialog(int bell) {
  // The host is made on first use and kept, so the dialog's logic lasts between openings; its
  // close callback returns to the view.
  if (!m_pStrikingDialog)
    m_pStrikingDialog = std::make_unique<CStrikingDialogHost>(
        this, m_view, [this] { m_view.OnStrikingDialogDone(); });
  m_pStrikingDialog->Open(bell);
}

int CBellsViewWnd::AskBellNumber(int current, int max) {
  CBellSelectDialog dialog(this);
  dialog.m_nBell = current;
  dialog.m_nMax = max;
  // -1 on Cancel, else the number TryAccept stored.
  return dialog.ShowModal() == wxID_OK ? dialog.m_nBell : -1;
}
