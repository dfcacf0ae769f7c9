#include "options/ui/option_spin_box.h"

#include "platform/ui/wx_label_for.h"
#include "platform/ui/wx_user_prompts.h"

OptionSpinBox::OptionSpinBox(wxWindow* parent, wxSizer* sizer, const wxString& label,
                             int boxChars, std::function<SpinState(int)> onSpin) {
  m_pBox = new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxTE_READONLY | wxTE_RIGHT);
  m_pBox->SetMinSize(wxSize(m_pBox->GetTextExtent(wxString('0', boxChars)).x + 24, -1));
  m_pSpin = new wxSpinButton(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxSP_VERTICAL | wxSP_ARROW_KEYS);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // Without a label the spin stands in a table under a column head. The label's access key
  // moves to the spin, which alone changes the value.
  if (!label.empty())
    row->Add(NewLabelFor(parent, label, m_pSpin), 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  row->Add(m_pBox, 0, wxALIGN_CENTER_VERTICAL);
  row->Add(m_pSpin, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
  sizer->Add(row, 0, wxEXPAND | wxALL, 4);
  m_pSpin->Bind(wxEVT_SPIN, [this, onSpin](wxSpinEvent& event) {
    Show(onSpin(event.GetPosition()));
  });
}

void OptionSpinBox::Show(const SpinState& state) {
  m_pSpin->SetRange(state.nLow, state.nHigh);
  m_pSpin->SetValue(state.nPos);
  m_pBox->ChangeValue(FromCp1252(state.strText));
}
