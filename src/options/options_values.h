#pragma once
// The values of every option, with their defaults. COptions holds one of these; the option
// file reader works on a copy so that a refused file changes nothing.

#include <array>
#include <string>

inline constexpr int kOptionBellCounts = 22;  // one entry for each of 3..24 bells
inline constexpr int kExtBellRows = 16;
inline constexpr int kExtSwitchRows = 4;
inline constexpr int kSensorDelays = 16;
inline constexpr int kRingerPictures = 16;
inline constexpr int kTraceBells = 4;
inline constexpr int kKeyActions = 27;
inline constexpr int kTraceColourCount = 7;  // entries of the trace colour table
inline constexpr int kSwitchActionCount = 10;

// One external bell: port 1..8 (0 none), signal 0..4 (RLSD, DSR, CTS, RI, Data), bell 1..24
// (0 none).
struct ExtBellInput {
  int nPort = 0;
  int nSignal = 4;
  int nMapTo = 0;
  bool operator==(const ExtBellInput&) const = default;
};

// One external switch: port, signal and the action it gives.
struct ExtSwitchInput {
  int nPort = 0;
  int nSignal = 0;
  int nAction = 0;
  bool operator==(const ExtSwitchInput&) const = default;
};

// Inputs act on the nOn-th of every nOf pulses.
struct PulseRatio {
  int nOn = 1;
  int nOf = 2;
  bool operator==(const PulseRatio&) const = default;
};

// The keyboard map by action, written as it is first set up (letters lower-cased after).
inline constexpr char kDefaultKeys[] = "A;XYPJFRUG.12345678LKDWQ><S";
static_assert(sizeof kDefaultKeys == kKeyActions + 1);

constexpr int DefaultTenorNote(int nBells) { return 14 - (2 * (nBells - 3)) / 3; }
constexpr int DefaultPealTime(int nBells) { return 140 + 6 * (nBells - 3); }

inline constexpr int kMinPealTime = 60;
inline constexpr int kMaxPealTime = 360;

struct OptionValues {
  OptionValues() {
    for (int i = 0; i < kOptionBellCounts; ++i) {
      nTenorNote[i] = DefaultTenorNote(i + 3);
      nPealTime[i] = DefaultPealTime(i + 3);
    }
    nSensorDelay.fill(50);
  }
  bool operator==(const OptionValues&) const = default;

  // Sound and spoken prompts.
  bool bPromptGoRoundsStand = true;
  bool bPromptCalls = true;
  bool bPromptMethodChanges = true;
  bool bSoftwareBlend = true;
  bool bMonoSound = false;
  bool bReduceBellVolume = false;
  bool bReduceProgramBells = false;
  bool bMuffledHandstroke = false;
  bool bMuffledBackstroke = false;
  std::string strBellSoundFile = ".\\Bells\\tbell.bdf";
  std::array<int, kOptionBellCounts> nTenorNote{};
  bool bUseMidi = false;
  int nMidiDevice = 0;
  int nMidiChannel = 1;
  int nMidiPatch = 14;
  std::string strScale = "2212221";

  // Ringing.
  std::array<int, kOptionBellCounts> nPealTime{};
  float fHandstrokeGap = 1.0f;
  bool bManualCallChanges = false;
  int nCallChangeMode = 0;
  bool bNonConducted = false;
  bool bTenorBehindDoubles = true;
  int nAutoGoRows = -2;
  bool bAutoStartInSync = true;
  bool bKeyUpDownAction = false;
  bool bBellKeysWithStart = true;

  // Screen and print.
  bool bAnticlockwise = false;
  int nRingerLayout = 0;
  bool bWeightedBells = true;
  bool bScalePictures = false;
  std::string strPictureSet = "Red white and blue sallies";
  std::array<std::string, kRingerPictures> strRingerPicture;
  int nTrebleColour = 0;
  std::array<int, kTraceBells> nTraceBellColour{2, 1, 5, 4};
  int nTraceBellCount = 1;
  bool bLargeBlueLineFont = false;
  bool bPrintInColour = true;
  bool bPrintTrebleLine = true;
  int nPrintStyle = 0;
  int nPrinterFontSize = 12;

  // External bells and switches.
  std::array<ExtBellInput, kExtBellRows> extBell{};
  std::array<ExtSwitchInput, kExtSwitchRows> extSwitch{};
  PulseRatio bellPulseRatio;
  PulseRatio switchPulseRatio;
  std::array<int, kSensorDelays> nSensorDelay{};
  bool bApplyDelays = false;
  int nTrebleDoubleClapper = 50;
  int nTenorDoubleClapper = 60;
  bool bSensorsActiveHigh = true;
  int nDebounceTime = 20;
};
