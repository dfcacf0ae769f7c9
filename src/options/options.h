#pragma once
// Every option of the simulator, loaded from and saved to an option file (.opf). One store
// lives in the document and is reached everywhere through g_pOptions. A setter records a
// change in the one modified flag only when the value really changes; the options dialogs
// own the ranges they offer, the store itself only clamps the peal time.

#include <array>
#include <string>

#include "options/options_values.h"

class COptions {
 public:
  // Fills the defaults, then loads the option file named in the profile.
  COptions();
  // Remembers the current option file in the profile.
  virtual ~COptions();
  COptions(const COptions&) = delete;
  COptions& operator=(const COptions&) = delete;

  // Saves to the current option file; with none yet, asks for one (Save Options As). True
  // when the options were saved.
  virtual bool Save();
  // Writes the option file; false (after telling the user) when it could not be written, and
  // then the old file and the modified flag stay as they were.
  virtual bool SaveAs(const std::string& path);

  virtual void SetApplyDelays(bool b) { Set(m_values.bApplyDelays, b); }
  virtual bool GetApplyDelays() const { return m_values.bApplyDelays; }
  virtual void SetManualCallChanges(bool b) { Set(m_values.bManualCallChanges, b); }
  virtual bool GetManualCallChanges() const { return m_values.bManualCallChanges; }
  virtual void SetCallChangeMode(int n) { Set(m_values.nCallChangeMode, n); }
  virtual int GetCallChangeMode() const { return m_values.nCallChangeMode; }
  virtual void SetKeyUpDownAction(bool b) { Set(m_values.bKeyUpDownAction, b); }
  virtual bool GetKeyUpDownAction() const { return m_values.bKeyUpDownAction; }
  virtual void SetBellKeysWithStart(bool b) { Set(m_values.bBellKeysWithStart, b); }
  virtual bool GetBellKeysWithStart() const { return m_values.bBellKeysWithStart; }
  virtual void SetAnticlockwise(bool b) { Set(m_values.bAnticlockwise, b); }
  virtual bool GetAnticlockwise() const { return m_values.bAnticlockwise; }
  virtual void SetRingerLayout(int n) { Set(m_values.nRingerLayout, n); }
  virtual int GetRingerLayout() const { return m_values.nRingerLayout; }
  virtual bool GetWeightedBells() const { return m_values.bWeightedBells; }
  virtual void SetWeightedBells(bool b) { Set(m_values.bWeightedBells, b); }
  virtual int GetPrintStyle() const { return m_values.nPrintStyle; }
  virtual void SetPrintStyle(int n) { Set(m_values.nPrintStyle, n); }
  virtual bool GetPrintTrebleLine() const { return m_values.bPrintTrebleLine; }
  virtual void SetPrintTrebleLine(bool b) { Set(m_values.bPrintTrebleLine, b); }
  virtual int GetDebounceTime() const { return m_values.nDebounceTime; }
  virtual void SetDebounceTime(int ms) { Set(m_values.nDebounceTime, ms); }
  virtual void SetSoftwareBlend(bool b) { Set(m_values.bSoftwareBlend, b); }
  virtual bool GetSoftwareBlend() const { return m_values.bSoftwareBlend; }
  virtual void SetMonoSound(bool b) { Set(m_values.bMonoSound, b); }
  virtual bool GetMonoSound() const { return m_values.bMonoSound; }
  virtual void SetLargeBlueLineFont(bool b) { Set(m_values.bLargeBlueLineFont, b); }
  virtual bool GetLargeBlueLineFont() const { return m_values.bLargeBlueLineFont; }
  virtual void SetPrinterFontSize(int points) { Set(m_values.nPrinterFontSize, points); }
  virtual int GetPrinterFontSize() const { return m_values.nPrinterFontSize; }
  virtual bool GetPrintInColour() const { return m_values.bPrintInColour; }
  virtual void SetPrintInColour(bool b) { Set(m_values.bPrintInColour, b); }
  virtual void SetTraceBellCount(int n) { Set(m_values.nTraceBellCount, n); }
  virtual int GetTraceBellCount() const { return m_values.nTraceBellCount; }
  virtual void SetBellSoundFile(const std::string& path) { Set(m_values.strBellSoundFile, path); }
  virtual const std::string& GetBellSoundFile() const { return m_values.strBellSoundFile; }
  virtual void SetPictureSet(const std::string& set) { Set(m_values.strPictureSet, set); }
  virtual const std::string& GetPictureSet() const { return m_values.strPictureSet; }
  virtual void SetRingerPicture(int i, const std::string& folder);
  virtual const std::string& GetRingerPicture(int i) const;
  virtual bool GetScalePictures() const { return m_values.bScalePictures; }
  virtual void SetScalePictures(bool b) { Set(m_values.bScalePictures, b); }
  // Hundredths of a second; true when the value changed.
  virtual bool SetSensorDelay(int i, int delay);
  virtual int GetSensorDelay(int i) const;
  virtual void SetTrebleDoubleClapper(int n) { Set(m_values.nTrebleDoubleClapper, n); }
  virtual int GetTrebleDoubleClapper() const { return m_values.nTrebleDoubleClapper; }
  virtual void SetTenorDoubleClapper(int n) { Set(m_values.nTenorDoubleClapper, n); }
  virtual int GetTenorDoubleClapper() const { return m_values.nTenorDoubleClapper; }
  virtual void SetSensorsActiveHigh(bool b) { Set(m_values.bSensorsActiveHigh, b); }
  virtual bool GetSensorsActiveHigh() const { return m_values.bSensorsActiveHigh; }
  // The keyboard action of a character: its index in the key map (0..26), 27..33 for the
  // control keys Ctrl+B, F, L, M (Enter), R, T, U, else 34.
  virtual int KeyToAction(char c) const;
  // Options/Open Option File.
  virtual void OpenOptionFile();
  // Reads an option file; false (after telling the user) when it was refused, and then
  // nothing has changed.
  virtual bool Load(const std::string& path);
  virtual bool IsModified() const { return m_bModified; }
  // Options/Save Options As; true when the options were saved.
  virtual bool SaveOptionsAs();
  virtual void SetKey(int i, char c);
  virtual char GetKey(int i) const;
  virtual void SetBellPulseRatio(int nOn, int nOf) { Set(m_values.bellPulseRatio, {nOn, nOf}); }
  virtual PulseRatio GetBellPulseRatio() const { return m_values.bellPulseRatio; }
  virtual void SetSwitchPulseRatio(int nOn, int nOf) { Set(m_values.switchPulseRatio, {nOn, nOf}); }
  virtual PulseRatio GetSwitchPulseRatio() const { return m_values.switchPulseRatio; }
  virtual void SetExtSwitch(int i, int port, int signal, int action);
  virtual ExtSwitchInput GetExtSwitch(int i) const;
  virtual void SetExtBell(int i, int port, int signal, int bell);
  virtual ExtBellInput GetExtBell(int i) const;
  // Rows with a port 1..8 and a bell 1..24.
  virtual int CountMappedExternalBells() const;

  virtual void SetPromptMethodChanges(bool b) { Set(m_values.bPromptMethodChanges, b); }
  virtual void SetPromptGoRoundsStand(bool b) { Set(m_values.bPromptGoRoundsStand, b); }
  virtual void SetPromptCalls(bool b) { Set(m_values.bPromptCalls, b); }
  virtual void SetReduceBellVolume(bool b) { Set(m_values.bReduceBellVolume, b); }
  virtual void SetReduceProgramBells(bool b) { Set(m_values.bReduceProgramBells, b); }
  virtual void SetMuffledHandstroke(bool b) { Set(m_values.bMuffledHandstroke, b); }
  virtual void SetMuffledBackstroke(bool b) { Set(m_values.bMuffledBackstroke, b); }
  virtual bool GetPromptMethodChanges() const { return m_values.bPromptMethodChanges; }
  virtual bool GetPromptGoRoundsStand() const { return m_values.bPromptGoRoundsStand; }
  virtual bool GetPromptCalls() const { return m_values.bPromptCalls; }
  virtual bool GetReduceBellVolume() const { return m_values.bReduceBellVolume; }
  virtual bool GetReduceProgramBells() const { return m_values.bReduceProgramBells; }
  virtual bool GetMuffledHandstroke() const { return m_values.bMuffledHandstroke; }
  virtual bool GetMuffledBackstroke() const { return m_values.bMuffledBackstroke; }

  // Tenor notes and peal times take the number of bells itself (3..24).
  virtual void SetTenorNote(int nBells, int note);
  virtual int GetTenorNote(int nBells) const;
  // Minutes, clamped to 60..360.
  virtual void SetPealTime(int nBells, int minutes);
  virtual int GetPealTime(int nBells) const;
  virtual void SetHandstrokeGap(float blows) { Set(m_values.fHandstrokeGap, blows); }
  virtual float GetHandstrokeGap() const { return m_values.fHandstrokeGap; }
  virtual void SetNonConducted(bool b) { Set(m_values.bNonConducted, b); }
  virtual bool GetNonConducted() const { return m_values.bNonConducted; }
  virtual void SetTenorBehindDoubles(bool b) { Set(m_values.bTenorBehindDoubles, b); }
  virtual bool GetTenorBehindDoubles() const { return m_values.bTenorBehindDoubles; }
  virtual void SetTraceBellColour(int i, int colour);
  virtual void SetTrebleColour(int colour) { Set(m_values.nTrebleColour, colour); }
  virtual int GetTrebleColour() const { return m_values.nTrebleColour; }
  virtual int GetTraceBellColour(int i) const;
  virtual int GetAutoGoRows() const { return m_values.nAutoGoRows; }
  virtual void SetAutoGoRows(int rows) { Set(m_values.nAutoGoRows, rows); }
  virtual void SetAutoStartInSync(bool b) { Set(m_values.bAutoStartInSync, b); }
  virtual bool GetAutoStartInSync() const { return m_values.bAutoStartInSync; }
  // Shows the current option file's name on the Save Options menu item.
  virtual void UpdateSaveMenuText();
  virtual void SetUseMidi(bool b) { Set(m_values.bUseMidi, b); }
  virtual bool GetUseMidi() const { return m_values.bUseMidi; }
  virtual void SetMidiDevice(int n) { Set(m_values.nMidiDevice, n); }
  virtual int GetMidiDevice() const { return m_values.nMidiDevice; }
  virtual void SetMidiChannel(int n) { Set(m_values.nMidiChannel, n); }
  virtual int GetMidiChannel() const { return m_values.nMidiChannel; }
  virtual void SetMidiPatch(int n) { Set(m_values.nMidiPatch, n); }
  virtual int GetMidiPatch() const { return m_values.nMidiPatch; }
  virtual void SetScale(const std::string& steps) { Set(m_values.strScale, steps); }
  virtual std::string GetScale() const { return m_values.strScale; }
  // When options have changed, asks whether to save them. False when the user cancelled or
  // the save did not happen, so that nothing that would lose them goes ahead.
  virtual bool AskSaveIfModified();
  // The ringer pictures from the folders of the moving-ringers picture set.
  virtual void SetDefaultPictureFolders();
  virtual void LowerCaseKeys();

  const std::string& GetOptionFile() const { return m_strOptionFile; }

 private:
  template <class T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    m_bModified = true;
  }

  std::string m_strOptionFile;
  bool m_bModified = false;
  std::array<char, kKeyActions> m_szKeys{};
  OptionValues m_values;
};

extern COptions* g_pOptions;

// Where the option file named in the profile is looked for: empty means the user's
// "tower.opf"; a file of an old installation (under the install folder or the old program
// files folder) is looked for by name in the user's Options folder; "options\..." lies in
// the user data folder; anything else is looked up where it stands. Each is looked up as a
// stored name (NativePath), once: the store then reads and writes that file byte for byte,
// as it does a file chosen in its dialogs.
std::string ResolveOptionFilePath(const std::string& stored, const std::string& installDir,
                                  const std::string& userDataDir);
