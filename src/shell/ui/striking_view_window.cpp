#include "shell/ui/striking_view_window.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wrapsizer.h>

#include "platform/bell_chars.h"
#include "platform/ui/wx_user_prompts.h"
#include "shell/ui/text_scroll_window.h"

// Runs one of the review's handlers, unless the review is closing: a key or click that comes
// after the close would otherwise open a dialog over a window about to go.
template <typename Handler>
void CStrikingViewWindow::Serve(Handler&& handler) {
  if (m_bClosing) return;
  ++m_nServing;
  handler();
  if (--m_nServing == 0 && m_bCloseWaiting) {
    m_bCloseWaiting = false;
    CallAfter([this] { FinishClose(); });
  }
}

CStrikingViewWindow::CStrikingViewWindow(wxWindow* parent, CVesk3Doc& doc,
                                         std::function<void()> onClose)
    : wxPanel(parent, wxID_ANY), m_onClose(std::move(onClose)) {
  SetName("Striking Review");
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  wxWindow* bar = CreateBar();
  m_pArea = new CTextScrollWindow(this);
  m_pArea->SetName("Striking Review Rows");
  m_pArea->SetWindowStyleFlag(m_pArea->GetWindowStyleFlag() | wxBORDER_SUNKEN);
  sizer->Add(bar, 0, wxEXPAND | wxALL, 4);
  sizer->Add(m_pArea, 1, wxEXPAND);
  SetSizer(sizer);

  m_pView = std::make_unique<CStrikingView>(*m_pArea, *this, doc);
  m_pArea->SetView(m_pView.get());
  m_pArea->Bind(wxEVT_CHAR, &CStrikingViewWindow::OnAreaChar, this);
  m_pArea->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
    Serve([&] { m_pView->OnLButtonUp(e.GetX(), e.GetY()); });
    e.Skip();
  });
  m_pArea->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
    m_pArea->SetFocus();
    e.Skip();
  });
  m_pArea->Bind(wxEVT_RIGHT_UP,
                [this](wxMouseEvent&) { Serve([this] { m_pView->OnRButtonUp(); }); });
}

CStrikingViewWindow::~CStrikingViewWindow() {
  // The view goes first: its window parts are still here while it ends its replay.
  m_pArea->SetView(nullptr);
  m_pView.reset();
}

wxWindow* CStrikingViewWindow::CreateBar() {
  auto* bar = new wxPanel(this, wxID_ANY);
  bar->SetName("Striking Review Bar");
  // A narrow window puts the lists on a second row rather than cutting them off.
  auto* row = new wxWrapSizer(wxHORIZONTAL);
  const auto button = [&](const char* label, auto handler) {
    auto* b = new wxButton(bar, wxID_ANY, label);
    b->Bind(wxEVT_BUTTON, handler);
    row->Add(b, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    return b;
  };
  // Each list stays with its label when the bar wraps.
  const auto group = [&](const char* text) {
    auto* g = new wxBoxSizer(wxHORIZONTAL);
    g->Add(new wxStaticText(bar, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
    row->Add(g, 0, wxALIGN_CENTER_VERTICAL);
    return g;
  };
  const auto list = [&](wxBoxSizer* g, const char* widest) {
    auto* c = new wxChoice(bar, wxID_ANY);
    c->SetMinSize(wxSize(c->GetTextExtent(widest).x + 40, -1));
    g->Add(c, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    return c;
  };
  m_pOpen = button("&Open", [this](wxCommandEvent&) {
    Serve([this] { m_pView->OnRestoreStriking(); });
  });
  m_pSaveAs = button("&Save As", [this](wxCommandEvent&) {
    Serve([this] { m_pView->OnSaveStriking(); });
  });
  m_pPlay = button(kPlayCaption,
                   [this](wxCommandEvent&) { Serve([this] { m_pView->OnReplay(); }); });
  m_pBells = list(group("Analyse Bell:"), "MMMM");
  wxBoxSizer* filters = group("Filters:");
  m_pTypes = list(filters, "Dodge Down");
  m_pStrokes = list(filters, "H + B");
  row->AddSpacer(12);
  m_pDone = button("&Done", [this](wxCommandEvent&) {
    Serve([this] { m_pView->CloseStrikingDisplay(); });
  });
  bar->SetSizer(row);

  m_pBells->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    const int item = m_pBells->GetSelection();
    if (item >= 0 && static_cast<std::size_t>(item) < m_bellOfItem.size())
      Serve([&] { m_pView->OnBellChosen(m_bellOfItem[static_cast<std::size_t>(item)]); });
  });
  m_pTypes->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    Serve([this] { m_pView->OnTypeChosen(m_pTypes->GetSelection()); });
  });
  m_pStrokes->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    Serve([this] { m_pView->OnStrokeChosen(m_pStrokes->GetSelection()); });
  });
  return bar;
}

void CStrikingViewWindow::InitialUpdate() {
  Layout();
  m_pView->OnInitialUpdate();
}

void CStrikingViewWindow::OnAreaChar(wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  if (code == WXK_ESCAPE) {
    Serve([this] { m_pView->OnPreviewClose(); });
    return;
  }
  // The rows take every key, so Tab is passed on here to reach the bar's buttons and lists.
  if (code == WXK_TAB) {
    m_pArea->Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward
                                        : wxNavigationKeyEvent::IsForward);
    return;
  }
  if (event.AltDown() || event.ControlDown() || code <= 0 || code >= 128) {
    event.Skip();
    return;
  }
  bool served = m_bClosing;  // a key that comes as the review closes goes nowhere
  Serve([&] { served = m_pView->OnChar(static_cast<char>(code)); });
  if (!served) event.Skip();
}

int CStrikingViewWindow::GetClientWidth() { return m_pArea->GetClientSize().GetWidth(); }

void CStrikingViewWindow::InvalidateRect(const CanvasRect& rc) {
  if (!rc.IsEmpty()) m_pArea->RefreshRect(wxRect(rc.left, rc.top, rc.Width(), rc.Height()), false);
}

void CStrikingViewWindow::UpdateNow() { m_pArea->Update(); }

void CStrikingViewWindow::TakeFocus() { m_pArea->SetFocus(); }

void CStrikingViewWindow::SetBellList(const std::vector<int>& bells, int selected) {
  m_pBells->Clear();
  m_bellOfItem.clear();
  for (int bell : bells) {
    if (bell < 0 || bell >= kMaxBells) continue;
    m_pBells->Append(wxString(1, g_BellChars[bell]));
    if (bell == selected) m_pBells->SetSelection(static_cast<int>(m_bellOfItem.size()));
    m_bellOfItem.push_back(bell);
  }
  m_pBells->Enable(!m_bellOfItem.empty());
}

void CStrikingViewWindow::SetFilterLists(bool filled) {
  m_pTypes->Clear();
  m_pStrokes->Clear();
  if (filled) {
    for (const char* name : g_BlowTypeNames) m_pTypes->Append(name);
    for (const char* name : g_StrokeFilterNames) m_pStrokes->Append(name);
    m_pTypes->SetSelection(0);
    m_pStrokes->SetSelection(0);
  }
  m_pTypes->Enable(filled);
  m_pStrokes->Enable(filled);
}

void CStrikingViewWindow::SetPlayCaption(const std::string& caption) {
  m_pPlay->SetLabel(FromCp1252(caption));
  m_pPlay->GetParent()->Layout();
}

void CStrikingViewWindow::EnableRowCommands(bool enable) {
  m_pSaveAs->Enable(enable);
  m_pPlay->Enable(enable);
}

void CStrikingViewWindow::CloseReview() {
  if (m_bClosing) return;
  m_bClosing = true;
  // Not from inside this window's own handler: the frame destroys it.
  CallAfter([this] { FinishClose(); });
}

void CStrikingViewWindow::FinishClose() {
  // A dialog of one of the review's handlers runs queued work in its own event loop: the
  // window goes once that handler has returned.
  if (m_nServing > 0) {
    m_bCloseWaiting = true;
    return;
  }
  if (m_onClose) m_onClose();
}
