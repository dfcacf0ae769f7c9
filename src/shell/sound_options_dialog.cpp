/*
 * Holds the Sound Options values while the dialog is open, between COptions and the window.
 * CopyFrom loads them, and OnInitDialog fills the bell-set, MIDI-device and scale lists and takes
 * the start values for the blend and output settings. The spin and choice handlers then change the
 * held values, OnOK checks the channel and patch boxes before taking the boxes' values, and CopyTo
 * writes everything back. Each list's selection is found by matching the held value (path, device
 * index, scale steps) against the list, with -1 when nothing matches.
 */
#include "shell/sound_options_dialog.h"

#include <algorithm>
#include <cstdio>

#include "options/options.h"
#include "platform/user_prompts.h"
#include "shell/musical_scales.h"
#include "sound/bell_definition.h"
#include "sound/bell_sound.h"

// Entries 12..23 repeat the names in lower case; since note 0 is MIDI note 45, note 12 is MIDI 57,
// the same note an octave higher.
const char* const g_strNoteNames[24] = {"A", "A#", "B", "C", "C#", "D", "D#", "E",
                                        "F", "F#", "G", "G#", "a", "a#", "b", "c",
                                        "c#", "d", "d#", "e", "f", "f#", "g", "g#"};

namespace {

// Maps a bell count to its m_nTenorNote entry. The count is clamped first, so 3 gives 0 and 24
// gives 21, while 2 or 30 fall to 0 or 21 rather than index outside the array.
int BellIndex(int nBells) { return std::clamp(nBells, 3, 24) - 3; }

// Bell-set paths are compared by exact string in BellSetSelection, so the listed paths are turned
// into the stored form: "Bells/Std" becomes "Bells\Std".
std::string Backslashes(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// True only for a valid index; the >= 0 test also rejects the -1 that a list reports when nothing
// is selected.
template <class List>
bool InList(const List& list, int entry) {
  return entry >= 0 && entry < static_cast<int>(list.size());
}

}  // namespace

// nBells is clamped so that the bells spin and BellIndex start in range. The tenor notes for all
// 22 bell counts are loaded so that moving the bells spin shows each count's own note.
void CSoundOptionsDialog::CopyFrom(const COptions& options, int nBells) {
  m_bPromptCalls = options.GetPromptCalls();
  m_bPromptGoRoundsStand = options.GetPromptGoRoundsStand();
  m_bPromptMethodChanges = options.GetPromptMethodChanges();
  m_strBellSoundFile = options.GetBellSoundFile();
  m_nBells = std::clamp(nBells, 3, 24);
  m_bSoftwareBlend = options.GetSoftwareBlend();
  m_bMonoSound = options.GetMonoSound();
  m_bReduceBellVolume = options.GetReduceBellVolume();
  m_bReduceProgramBells = options.GetReduceProgramBells();
  m_bMuffledHandstroke = options.GetMuffledHandstroke();
  m_bMuffledBackstroke = options.GetMuffledBackstroke();
  for (int n = 3; n <= 24; ++n) m_nTenorNote[BellIndex(n)] = options.GetTenorNote(n);
  // The output is held as a list index: 0 for recorded bells, 1 for MIDI.
  m_nOutput = options.GetUseMidi() ? 1 : 0;
  m_nMidiDevice = options.GetMidiDevice();
  m_nMidiChannel = options.GetMidiChannel();
  m_nMidiPatch = options.GetMidiPatch();
  m_strScale = options.GetScale();
}

// The bell count is not written back; only the tenor note for each count is.
void CSoundOptionsDialog::CopyTo(COptions& options) const {
  options.SetPromptCalls(m_bPromptCalls);
  options.SetPromptGoRoundsStand(m_bPromptGoRoundsStand);
  options.SetPromptMethodChanges(m_bPromptMethodChanges);
  options.SetBellSoundFile(m_strBellSoundFile);
  options.SetSoftwareBlend(m_bSoftwareBlend);
  options.SetMonoSound(m_bMonoSound);
  options.SetReduceBellVolume(m_bReduceBellVolume);
  options.SetReduceProgramBells(m_bReduceProgramBells);
  options.SetMuffledHandstroke(m_bMuffledHandstroke);
  options.SetMuffledBackstroke(m_bMuffledBackstroke);
  for (int n = 3; n <= 24; ++n) options.SetTenorNote(n, m_nTenorNote[BellIndex(n)]);
  options.SetUseMidi(m_nOutput == 1);
  options.SetMidiDevice(m_nMidiDevice);
  options.SetMidiChannel(m_nMidiChannel);
  options.SetMidiPatch(m_nMidiPatch);
  options.SetScale(m_strScale);
}

// The three lists are rebuilt from scratch at each showing, so a bell set or MIDI device that
// appeared or went away since the last showing is reflected.
void CSoundOptionsDialog::OnInitDialog(const std::string& bellSetsFolder) {
  m_bellSets.clear();
  BS_BDF_ENTRY* list = nullptr;
  const int sets = bs_list_bdfs(bellSetsFolder.c_str(), &list);
  // The null test means a call that leaves the list unset adds nothing, whatever count it
  // returned.
  for (int i = 0; list && i < sets; ++i)
    m_bellSets.push_back({list[i].szDescription, Backslashes(list[i].szPath)});

  m_strMidiDevices.clear();
  char(*names)[32] = nullptr;
  const int devices = bs_list_midi_devices(&names);
  // An error code is no count: the list stays empty.
  for (int i = 0; names && devices != BS_E_MIDI_GET_CAPS && i < devices; ++i)
    m_strMidiDevices.emplace_back(names[i]);

  m_strScaleNames.clear();
  m_scaleSteps.clear();
  // Names and steps are pushed in step, so entry i of one matches entry i of the other: the window
  // shows the names, while ScaleSelection and OnScaleChosen work on the steps.
  if (auto scales = ReadScalesFile(ScalesFilePath())) {
    for (const MusicalScale& scale : *scales) {
      m_strScaleNames.push_back(scale.strName);
      m_scaleSteps.push_back(scale.strSteps);
    }
  } else {
    ShowPrompt(kScalesUnreadable, PromptIcon::Error, PromptButtons::Ok, kDefaultCaption, true);
  }

  // OnOK compares the boxes against these values to decide whether to show the restart warnings.
  m_bSoftwareBlendAtStart = m_bSoftwareBlend;
  m_nOutputAtStart = m_nOutput;
}

SpinState CSoundOptionsDialog::BellsSpin() const {
  return {3, 24, m_nBells, std::to_string(m_nBells)};
}

SpinState CSoundOptionsDialog::TenorNoteSpin() const {
  // A stored note outside 0..23 is clamped before it indexes g_strNoteNames; for example 30 shows
  // as 23, "g#".
  const int note = std::clamp(m_nTenorNote[BellIndex(m_nBells)], 0, 23);
  return {0, 23, note, g_strNoteNames[note]};
}

// Changing the bell count also changes which tenor note the tenor spin shows and edits.
void CSoundOptionsDialog::OnBellsSpin(int p) { m_nBells = std::clamp(p, 3, 24); }

void CSoundOptionsDialog::OnTenorNoteSpin(int p) {
  // The note is stored in the entry for the current bell count only.
  m_nTenorNote[BellIndex(m_nBells)] = std::clamp(p, 0, 23);
}

// The stored path must match a listed path exactly; one that differs in case or slashes selects
// nothing (-1).
int CSoundOptionsDialog::BellSetSelection() const {
  for (std::size_t i = 0; i < m_bellSets.size(); ++i)
    if (m_bellSets[i].strPath == m_strBellSoundFile) return static_cast<int>(i);
  return -1;
}

// A stored device index beyond the current list, for example after a device is removed, selects
// nothing.
int CSoundOptionsDialog::MidiDeviceSelection() const {
  return InList(m_strMidiDevices, m_nMidiDevice) ? m_nMidiDevice : -1;
}

int CSoundOptionsDialog::ScaleSelection() const {
  for (std::size_t i = 0; i < m_scaleSteps.size(); ++i)
    if (m_scaleSteps[i] == m_strScale) return static_cast<int>(i);
  return -1;
}

// A choice outside the list, including -1, leaves the held value unchanged; the same holds for the
// two handlers below.
void CSoundOptionsDialog::OnBellSetChosen(int entry) {
  if (InList(m_bellSets, entry)) m_strBellSoundFile = m_bellSets[static_cast<std::size_t>(entry)].strPath;
}

void CSoundOptionsDialog::OnMidiDeviceChosen(int entry) {
  if (InList(m_strMidiDevices, entry)) m_nMidiDevice = entry;
}

void CSoundOptionsDialog::OnScaleChosen(int entry) {
  if (InList(m_scaleSteps, entry)) m_strScale = m_scaleSteps[static_cast<std::size_t>(entry)];
}

// The warnings come before the range checks. Because they compare against the start values, a
// second OK after a refused number warns again.
bool CSoundOptionsDialog::OnOK(bool softwareBlend, int output, const std::string& channel,
                               const std::string& patch, std::string* message, int* badBox) {
  if (softwareBlend != m_bSoftwareBlendAtStart)
    ShowPrompt(kBlendRestartWarning, PromptIcon::Warning, PromptButtons::Ok, "Warning", true);
  // Output is compared as "is MIDI", so a start value of -1 counts the same as 0 (recorded bells).
  if ((output == 1) != (m_nOutputAtStart == 1))
    ShowPrompt(kOutputRestartWarning, PromptIcon::Warning, PromptButtons::Ok, "Warning", true);
  // Nothing is stored unless both numbers pass. For example, a channel of 17 returns false with
  // *badBox 0, and the held values stay as they were.
  int nChannel = 0, nPatch = 0;
  if (!ParseIntInRange(channel, 1, 16, &nChannel, message)) {
    *badBox = 0;
    return false;
  }
  if (!ParseIntInRange(patch, 1, 128, &nPatch, message)) {
    *badBox = 1;
    return false;
  }
  m_bSoftwareBlend = softwareBlend;
  m_nOutput = output;
  m_nMidiChannel = nChannel;
  m_nMidiPatch = nPatch;
  return true;
}
