#pragma once
// "Sound Options" on screen. It only moves values between its controls and the
// CSoundOptionsDialog it shows. Apply closes it as OK does, with the model's m_bApply set, so
// that the command stores the values and shows it again.

#include <memory>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "shell/sound_options_dialog.h"
#include "options/ui/option_spin_box.h"

class CSoundOptionsWindow : public wxDialog {
 public:
  CSoundOptionsWindow(wxWindow* parent, CSoundOptionsDialog& model);
  // Lists the bell sets, MIDI devices and scales (the model's OnInitDialog), shows the values,
  // then runs; wxID_OK for OK and Apply.
  int ShowModal() override;

  wxCheckBox* MonoBox() const { return m_pMono; }
  wxComboBox* Scales() const { return m_pScale; }
  wxTextCtrl* ChannelBox() const { return m_pChannel; }
  wxRadioButton* MidiButton() const { return m_pUseMidi; }
  wxRadioButton* RecordedButton() const { return m_pUseRecorded; }
  wxButton* ApplyButton() const { return m_pApply; }

 private:
  void Accept(bool apply);

  CSoundOptionsDialog& m_model;
  std::unique_ptr<OptionSpinBox> m_pBells, m_pTenorNote;
  wxComboBox* m_pScale;
  wxRadioButton* m_pUseRecorded;
  wxComboBox* m_pBellSet;
  wxRadioButton* m_pUseMidi;
  wxTextCtrl* m_pChannel;
  wxTextCtrl* m_pPatch;
  wxComboBox* m_pMidiDevice;
  wxCheckBox* m_pMuffledHand;
  wxCheckBox* m_pMuffledBack;
  wxCheckBox* m_pReduceBells;
  wxCheckBox* m_pReduceProgram;
  wxCheckBox* m_pPromptGo;
  wxCheckBox* m_pPromptCalls;
  wxCheckBox* m_pPromptMethods;
  wxCheckBox* m_pMono;
  wxCheckBox* m_pBlend;
  wxButton* m_pApply = nullptr;
};
