// Every underlined letter of an options dialog reaches its control, as in the desktop's own
// dialogs: a label's letter moves the keyboard to the control the label names, a check box's,
// radio button's or button's letter presses it, and a letter that several controls share moves
// to each of them in turn. No group box carries one. The keys go through the display server to
// the dialog on show, as a user's would.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "../../platform/test_temp_dir.h"
#include "external/ui/ext_bells_window.h"
#include "external/ui/ext_switches_window.h"
#include "external/ui/sensor_delays_window.h"
#include "options/options.h"
#include "platform/folders.h"
#include "platform/midi_out.h"
#include "platform/user_prompts.h"
#include "shell/ui/ringing_options_window.h"
#include "shell/ui/screen_options_window.h"
#include "shell/ui/sound_options_window.h"

namespace {

// What a letter reaches: the control that carries it, or the control of that kind that its
// label stands before in the label's row.
enum class Target { Self, Spin, Edit, Combo };

struct AccessKey {
  const char* label;
  Target target;
};

struct DialogKeys {
  const char* dialog;
  std::vector<AccessKey> keys;
};

// The underlined letter of a label, lower case; 0 when it has none.
char AccessLetter(const wxString& label) {
  const std::string text = label.ToStdString();
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    ++i;
  }
  return 0;
}

void Descendants(wxWindow* window, std::vector<wxWindow*>& out) {
  for (wxWindow* child : window->GetChildren()) {
    out.push_back(child);
    Descendants(child, out);
  }
}

bool IsKind(wxWindow* w, Target target) {
  switch (target) {
    case Target::Spin: return dynamic_cast<wxSpinButton*>(w) != nullptr;
    case Target::Edit: return dynamic_cast<wxTextCtrl*>(w) != nullptr;
    case Target::Combo: return dynamic_cast<wxComboBox*>(w) != nullptr;
    case Target::Self: return false;
  }
  return false;
}

// The first window of that kind after `label` in the rows of the sizer that holds it.
wxWindow* ControlAfter(wxWindow* label, Target target) {
  wxSizer* sizer = label->GetContainingSizer();
  if (!sizer) return nullptr;
  bool after = false;
  std::function<wxWindow*(wxSizer*)> search = [&](wxSizer* s) -> wxWindow* {
    for (wxSizerItem* item : s->GetChildren()) {
      if (item->GetWindow() == label) after = true;
      else if (after && item->GetWindow() && IsKind(item->GetWindow(), target)) return item->GetWindow();
      if (item->GetSizer())
        if (wxWindow* found = search(item->GetSizer())) return found;
    }
    return nullptr;
  };
  return search(sizer);
}

// Records, and swallows, the presses of a button, check box or radio button, so that a button
// the letter presses does not run its command here.
class PressRecorder : public wxEvtHandler {
 public:
  PressRecorder() {
    auto count = [this](wxCommandEvent&) { ++presses; };
    Bind(wxEVT_BUTTON, count);
    Bind(wxEVT_CHECKBOX, count);
    Bind(wxEVT_RADIOBUTTON, count);
  }
  int presses = 0;
};

// Presses each letter of the table on the dialog once it has the keyboard, and notes what
// each reached; a letter that reached nothing within half a second counts as lost.
class LetterPresser : public wxTimer {
 public:
  struct Letter {
    char key;
    std::vector<wxWindow*> targets;  // in the table's order
    std::set<wxWindow*> reached;
  };
  LetterPresser(wxDialog& dlg, std::vector<Letter>& letters, wxWindow* rest,
                std::map<wxWindow*, PressRecorder*>& recorders)
      : m_dlg(dlg), m_letters(letters), m_rest(rest), m_recorders(recorders) {
    Start(20);
  }
  ~LetterPresser() override { Stop(); }
  void Notify() override {
    if (!m_dlg.IsModal()) return;
    if (!m_focused) {
      m_focused = true;
      std::string title;
      for (char c : m_dlg.GetTitle().ToStdString()) {
        if (std::strchr("().[]*+?", c)) title += '\\';
        title += c;
      }
      [[maybe_unused]] const int rc = std::system(
          ("xdotool search --sync --name '^" + title + "$' windowfocus --sync 2>/dev/null").c_str());
      return;
    }
    if (m_next >= m_letters.size()) {
      m_dlg.EndModal(wxID_CANCEL);
      return;
    }
    Letter& letter = m_letters[m_next];
    if (m_waiting > 0) {
      // A press lands on one control: the one with the keyboard, or the one pressed.
      for (wxWindow* target : letter.targets) {
        const bool pressed = m_recorders.count(target) && m_recorders[target]->presses > m_before[target];
        if (pressed || wxWindow::FindFocus() == target) {
          letter.reached.insert(target);
          m_waiting = 0;
        }
      }
      if (m_waiting > 0 && ++m_waiting < 25) return;
      m_waiting = 0;
      // The desktop cycles a shared letter through its controls from where it last stopped.
      const std::size_t n = letter.targets.size();
      if (++m_pressesOfLetter >= (n == 1 ? 1 : 2 * n) || letter.reached.size() == n) {
        ++m_next;
        m_pressesOfLetter = 0;
      }
      return;
    }
    // The keyboard starts on a control no letter names, each radio button is pressable (another
    // of its group chosen), and a letter shared by several controls cycles on from the last.
    if (m_pressesOfLetter == 0) m_rest->SetFocus();
    for (wxWindow* target : letter.targets) {
      if (auto* radio = dynamic_cast<wxRadioButton*>(target); radio && radio->GetValue()) {
        wxRadioButton* other = radio->GetNextInGroup() ? radio->GetNextInGroup() : radio->GetPreviousInGroup();
        if (other) other->SetValue(true);
      }
      if (m_recorders.count(target)) m_before[target] = m_recorders[target]->presses;
    }
    wxUIActionSimulator().Char(letter.key, wxMOD_ALT);
    m_waiting = 1;
  }

 private:
  wxDialog& m_dlg;
  std::vector<Letter>& m_letters;
  wxWindow* m_rest;
  std::map<wxWindow*, PressRecorder*>& m_recorders;
  std::map<wxWindow*, int> m_before;
  bool m_focused = false;
  std::size_t m_next = 0;
  std::size_t m_pressesOfLetter = 0;
  int m_waiting = 0;
};

// Checks the dialog's underlined letters against the table, then presses each.
void CheckAccessKeys(wxDialog& dlg, const DialogKeys& table) {
  SCOPED_TRACE(table.dialog);
  std::vector<wxWindow*> windows;
  Descendants(&dlg, windows);
  std::map<std::string, const AccessKey*> wanted;
  for (const AccessKey& key : table.keys) wanted[key.label] = &key;

  std::map<char, std::vector<wxWindow*>> byLetter;
  std::vector<std::string> unlisted;
  std::set<std::string> found;
  for (wxWindow* w : windows) {
    const char letter = AccessLetter(w->GetLabel());
    if (!letter) continue;
    const std::string label = w->GetLabel().ToStdString();
    EXPECT_EQ(dynamic_cast<wxStaticBox*>(w), nullptr) << "a group box carries " << label;
    const auto key = wanted.find(label);
    if (key == wanted.end()) {
      unlisted.push_back(label);
      continue;
    }
    found.insert(label);
    wxWindow* target = key->second->target == Target::Self ? w : ControlAfter(w, key->second->target);
    ASSERT_NE(target, nullptr) << label << " labels no control of its kind";
    byLetter[letter].push_back(target);
  }
  EXPECT_TRUE(unlisted.empty()) << "letters the table does not list: " << ::testing::PrintToString(unlisted);
  for (const AccessKey& key : table.keys) EXPECT_TRUE(found.count(key.label)) << "no " << key.label;

  std::vector<LetterPresser::Letter> letters;
  std::map<wxWindow*, PressRecorder*> recorders;
  for (const auto& [letter, targets] : byLetter) {
    letters.push_back({letter, targets, {}});
    for (wxWindow* target : targets) {
      if (!dynamic_cast<wxAnyButton*>(target) && !dynamic_cast<wxCheckBox*>(target) &&
          !dynamic_cast<wxRadioButton*>(target))
        continue;
      recorders[target] = new PressRecorder();
      target->PushEventHandler(recorders[target]);
    }
  }
  wxWindow* rest = dlg.FindWindow(dlg.GetAffirmativeId());
  ASSERT_NE(rest, nullptr);
  {
    LetterPresser presser(dlg, letters, rest, recorders);
    dlg.ShowModal();
  }
  for (auto& [target, recorder] : recorders) {
    target->PopEventHandler();
    delete recorder;
  }
  for (const LetterPresser::Letter& letter : letters)
    for (wxWindow* target : letter.targets)
      EXPECT_TRUE(letter.reached.count(target))
          << "Alt+" << letter.key << " does not reach " << target->GetClassInfo()->GetClassName()
          << " " << target->GetLabel();
}

class OptionDialogKeys : public ::testing::Test {
 protected:
  OptionDialogKeys() {
    g_strInstallDir = install.Path();
    g_strUserDataDir = user.Path();
    options.emplace();
  }
  void Write(const std::string& relative, const std::string& text) {
    const std::filesystem::path path = std::filesystem::path(install.Path()) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  ~OptionDialogKeys() override {
    g_strInstallDir.clear();
    g_strUserDataDir.clear();
  }
  TempDir install, user;
  RecordingPrompts prompts;
  RecordingMidiOut midi{{"Synth"}};
  std::optional<COptions> options;
};

}  // namespace

TEST_F(OptionDialogKeys, EveryUnderlinedLetterReachesItsControl) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xdotool";
  using T = Target;
  {
    CRingingOptionsDialog model;
    model.m_nBells = 8;
    CRingingOptionsWindow dlg(nullptr, model);
    CheckAccessKeys(dlg, {"Ringing Options",
                          {{"O&ff", T::Self},
                           {"&On", T::Self},
                           {"Called &Up", T::Self},
                           {"Called &Down", T::Self},
                           {"Called by &Place", T::Self},
                           {"Tenor &Behind Doubles", T::Self},
                           {"Non-&conducted", T::Self},
                           {"&Handstroke Gap", T::Spin},
                           {"&Number of Bells", T::Spin},
                           {"Peal &Time", T::Spin},
                           {"Whole pulls to &AutoGo prompt", T::Spin},
                           {"Auto&Start in sync", T::Self},
                           {"&Key up/down action", T::Self},
                           {"&with Start", T::Self}}});
  }
  {
    // A picture set with a strike point, so that its box takes the keyboard.
    Write("Bells/Pictures/Ropes/Params.txt", "0 70 5\r\n");
    CScreenOptionsDialog model;
    model.m_strPictureSet = "Ropes";
    CScreenOptionsWindow dlg(nullptr, model);
    CheckAccessKeys(dlg, {"Screen and Print Options",
                          {{"&Anticlockwise ring", T::Self},
                           {"Scale Bell &Pictures", T::Self},
                           {"&Bell Pictures", T::Combo},
                           {"Strike point for Mo&ving Ringers/Ropes/Handbells (%)", T::Edit},
                           {"&in a crescent", T::Self},
                           {"&Weighted bells", T::Self},
                           {"T&reble", T::Spin},
                           {"Trace Bell &1", T::Spin},
                           {"Trace Bell &2", T::Spin},
                           {"Trace Bell &3", T::Spin},
                           {"Trace Bell &4", T::Spin},
                           {"&Number of Trace Bells", T::Edit},
                           {"Lar&ge font for blue line", T::Self},
                           {"Print Line for &Treble", T::Self},
                           {"Print in &Colour", T::Self},
                           {"Printer Font &Size (points)", T::Edit},
                           {"Line and Ro&ws", T::Self},
                           {"&Line and Frame", T::Self},
                           {"Line and &Miniframe", T::Self},
                           {"&One Lead Only", T::Self}}});
  }
  {
    CSoundOptionsDialog model;
    model.m_nOutput = 0;
    CSoundOptionsWindow dlg(nullptr, model);
    CheckAccessKeys(dlg, {"Sound Options",
                          {{"&Number of Bells", T::Spin},
                           {"&Tenor Note", T::Spin},
                           {"Musical &Scale:", T::Combo},
                           {"Use the sound c&ard for bell sounds", T::Self},
                           {"&Bell Sound", T::Combo},
                           {"Use &MIDI for bell sounds", T::Self},
                           {"MIDI &channel:", T::Edit},
                           {"MIDI &patch", T::Edit},
                           {"MIDI &output device", T::Combo},
                           {"&Handstroke", T::Self},
                           {"Bac&kstroke", T::Self},
                           {"&Reduce bell volume relative to prompts", T::Self},
                           {"Reduce &Vesk bells relative to manual bells", T::Self},
                           {"&Go/Rounds/Stand/etc", T::Self},
                           {"Ca&lls", T::Self},
                           {"Metho&d Changes", T::Self},
                           {"&Use Mono Sound", T::Self},
                           {"Always Blend Sounds in Soft&ware", T::Self}}});
  }
  {
    CExtConnectionsDialog model;
    model.CopyFrom(*options);
    CExtBellsWindow dlg(nullptr, model, *options);
    CheckAccessKeys(dlg, {"External Bells",
                          {{"&Reset 1:1 Mappings", T::Self},
                           {"&Clear Mappings", T::Self},
                           {"&Sensor Delays ...", T::Self},
                           {"&Discover Ports", T::Self}}});
  }
  {
    CExtSwitchesDialog model;
    CExtSwitchesWindow dlg(nullptr, model, *options);
    CheckAccessKeys(dlg, {"External Switches",
                          {{"&Clear Mappings", T::Self}, {"&Discover Ports", T::Self}}});
  }
  {
    CConcentratorDelaysDialog model;
    CSensorDelaysWindow dlg(nullptr, model);
    CheckAccessKeys(dlg, {"Sensor Delays",
                          {{"Vesk Applies &Delays (no MBI)", T::Self}, {"&Apply", T::Self}}});
  }
}
