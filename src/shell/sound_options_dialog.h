#pragma once
// "Sound Options": the tenor note for each number of bells, the musical scale, the output of
// the bell sounds (recorded bells of a chosen set, or a MIDI device with channel and patch),
// the muffled strokes, the balance between bells and prompts, the spoken prompts, mono sound
// and software blending. The Options command copies the options in, runs the dialog and copies
// them back on OK; Apply stores them too and shows the dialog again as it was left.
//
// Software blending and the choice of output take effect only at the next start: OK or Apply
// with either changed since the dialog opened warns the ringer so.
//
// This is the dialog's logic; shell/ui/sound_options_window.h shows it.

#include <array>
#include <string>
#include <vector>

#include "options/options_values.h"
#include "options/option_spins.h"

class COptions;

inline constexpr const char* kSoundOptionsCaption = "Sound Options";
inline constexpr const char* kScalesUnreadable =
    "Sorry, cannot read 'scales.ini' file containing musical scale definitions";
inline constexpr const char* kBlendRestartWarning =
    "Warning: the change to 'Always Blend Sounds in Software'\n"
    "will not take effect until you save options and restart Vesk";
inline constexpr const char* kOutputRestartWarning =
    "Warning: the change to 'Use the sound card or MIDI for bell sounds'\n"
    "will not take effect until you save options and restart Vesk";
// The bell sets are looked for here, relative to the install folder.
inline constexpr const char* kBellSetsFolder = ".\\Bells";

// The names of the tenor notes 0..23; note 0 is MIDI note 45.
extern const char* const g_strNoteNames[24];

class CSoundOptionsDialog {
 public:
  void CopyFrom(const COptions& options, int nBells);
  void CopyTo(COptions& options) const;

  // As each showing opens: the bell sets, the MIDI devices and the scales are listed anew (a
  // scales file that cannot be read is reported), and the start values of the two restart
  // warnings are taken.
  void OnInitDialog(const std::string& bellSetsFolder = kBellSetsFolder);

  SpinState BellsSpin() const;
  SpinState TenorNoteSpin() const;
  void OnBellsSpin(int p);
  void OnTenorNoteSpin(int p);

  // The lists as shown, and the entry of each to select (-1 none).
  struct BellSet {
    std::string strDescription;
    std::string strPath;  // as stored in the options, with backslashes
  };
  std::vector<BellSet> m_bellSets;
  std::vector<std::string> m_strMidiDevices;
  std::vector<std::string> m_strScaleNames;
  int BellSetSelection() const;
  int MidiDeviceSelection() const;
  int ScaleSelection() const;
  void OnBellSetChosen(int entry);
  void OnMidiDeviceChosen(int entry);
  void OnScaleChosen(int entry);

  // OK or Apply with the blend box and the output as shown and the two number boxes: the
  // restart warnings, then the range checks. False with *message (and the box in *badBox: 0
  // channel, 1 patch) when a number is refused and the dialog stays open.
  bool OnOK(bool softwareBlend, int output, const std::string& channel, const std::string& patch,
            std::string* message, int* badBox);

  std::string m_strBellSoundFile;
  std::array<int, kOptionBellCounts> m_nTenorNote{};  // entry n - 3 for n bells
  int m_nBells = 6;
  int m_nMidiDevice = 0;
  std::string m_strScale;
  std::vector<std::string> m_scaleSteps;
  bool m_bPromptCalls = false;
  bool m_bPromptGoRoundsStand = false;
  bool m_bPromptMethodChanges = false;
  bool m_bMonoSound = false;
  bool m_bSoftwareBlend = false;
  bool m_bReduceBellVolume = false;
  bool m_bReduceProgramBells = false;
  bool m_bMuffledHandstroke = false;
  bool m_bMuffledBackstroke = false;
  int m_nMidiChannel = 0;  // 1..16
  int m_nMidiPatch = 0;    // 1..128
  int m_nOutput = -1;      // 0 recorded bells, 1 MIDI
  bool m_bSoftwareBlendAtStart = false;
  int m_nOutputAtStart = -1;
  bool m_bApply = false;
};
