// Option files: one value per line behind a version number. Version 1027 is written; every
// version from 1011 to 1110 is read, older ones with the values they lack kept or defaulted.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/text_file.h"
#include "platform/user_prompts.h"
#include "options/options.h"
#include "options/options_picture_folders.h"

namespace {

constexpr int kWrittenVersion = 1027;
constexpr int kOldestVersion = 1011;
constexpr int kNewestVersion = 1110;
constexpr int kLinesOfNewestLayout = 194;  // later lines of newer versions are not read
constexpr std::size_t kMaxLinesRead = 4096;  // blank lines included

constexpr int kMaxPort = 8;
constexpr int kMaxSignal = 4;
constexpr int kMaxBell = 24;
constexpr int kMaxTenorNote = 23;
constexpr int kMaxTraceBellCount = 4;
constexpr int kMaxPulseCount = 8;
constexpr float kMaxHandstrokeGap = 2.0f;

// The handstroke gap as a stream writes a float by default: six significant digits.
std::string FormatGap(float gap) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << gap;
  return out.str();
}

std::string Line(int value) { return FormatInt(value); }
std::string Line(bool value) { return value ? "1" : "0"; }

bool IsBlankLine(const std::string& line) {
  return line.find_first_not_of(" \t\r\v\f") == std::string::npos;
}

// Hands out the values of a file in order, as a text stream reads them: white space before a
// number, blank lines included, is skipped, and a number takes the rest of its line; a string
// or the key map is the whole of the next line. Reading stops at the first value that cannot
// be read: that read and every later one fail, so the options from there on keep their values.
class OptionLineReader {
 public:
  // Reads from line `first` on.
  OptionLineReader(const std::vector<std::string>& lines, std::size_t first)
      : m_lines(lines), m_next(first) {}

  bool Int(int& out) {
    const std::string_view text = NextNumber();
    if (text.empty()) return false;
    auto value = ParseInt(text);
    if (!value || *value < INT32_MIN || *value > INT32_MAX) return Stop();
    out = static_cast<int>(*value);
    return true;
  }
  bool Bool(bool& out) {
    int value;
    if (!Int(value)) return false;
    out = value != 0;
    return true;
  }
  bool Float(float& out) {
    const std::string_view text = NextNumber();
    if (text.empty()) return false;
    auto value = ParseDouble(text);
    if (!value || !std::isfinite(static_cast<float>(*value))) return Stop();
    out = static_cast<float>(*value);
    return true;
  }
  // A whole line, whatever its length.
  bool String(std::string& out) {
    const std::string* line = NextLine();
    if (!line) return false;
    out = *line;
    return true;
  }
  // `count` characters of a line; a shorter line is filled with cleared keys (older versions
  // wrote the map as text that ended at the first cleared key).
  bool Chars(std::size_t count, std::string& out) {
    const std::string* line = NextLine();
    if (!line) return false;
    out = line->substr(0, count);
    out.resize(count, '\0');
    return true;
  }
  bool Skip() {
    int ignored;
    return Int(ignored);
  }
  // An int that callers use as an index: outside lo..hi it takes `fallback`.
  void Index(int& field, int lo, int hi, int fallback) {
    int value;
    if (Int(value)) field = (value >= lo && value <= hi) ? value : fallback;
  }
  // The file ran out (now or at an earlier read).
  bool Ended() const { return m_ended; }
  // A value could not be read, so later options kept their values.
  bool Stopped() const { return m_stopped; }

 private:
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

  // The text of the next number: from the first character that is not white space to the end
  // of its line. Empty when reading has stopped.
  std::string_view NextNumber() {
    if (m_stopped) return {};
    while (m_next < m_lines.size()) {
      const std::string& line = m_lines[m_next];
      while (m_column < line.size() && IsBlank(line[m_column])) ++m_column;
      if (m_column < line.size()) {
        std::string_view text = std::string_view(line).substr(m_column);
        m_column = line.size();
        return text;
      }
      ++m_next;
      m_column = 0;
    }
    RunOut();
    return {};
  }
  // The line after the one the last number came from.
  const std::string* NextLine() {
    if (m_stopped) return nullptr;
    if (m_column > 0) {  // the rest of the number's line is skipped
      ++m_next;
      m_column = 0;
    }
    if (m_next >= m_lines.size()) {
      RunOut();
      return nullptr;
    }
    return &m_lines[m_next++];
  }
  void RunOut() {
    m_ended = true;
    Stop();
  }
  bool Stop() {
    m_stopped = true;
    return false;
  }

  const std::vector<std::string>& m_lines;
  std::size_t m_next;
  std::size_t m_column = 0;  // in m_lines[m_next]; past 0 once a number has been read from it
  bool m_stopped = false;
  bool m_ended = false;
};

// Up to the lines any version is read to; false when the file cannot be read. Blank lines do
// not count towards them (white space before a number is skipped), but only so many are kept.
bool ReadOptionLines(const std::string& path, std::vector<std::string>& lines) {
  // Only a regular file, opened so that a FIFO swapped in cannot block; no option file is
  // near this size.
  const auto bytes = ReadFileBytes(path, std::size_t{1} << 20);
  if (!bytes) return false;
  std::istringstream in(*bytes);
  std::string line;
  int valueLines = 0;
  while (valueLines < kLinesOfNewestLayout && lines.size() < kMaxLinesRead &&
         std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!IsBlankLine(line)) ++valueLines;
    lines.push_back(line);
  }
  return !in.bad();
}

// "n of m" pulses: a pair with either number outside 1..8 (0 would divide by zero) is
// replaced whole, so that half of a damaged pair is never kept beside a default.
void ReadPulseRatio(OptionLineReader& in, PulseRatio& ratio) {
  auto inRange = [](int n) { return n >= 1 && n <= kMaxPulseCount; };
  PulseRatio read = ratio;
  const bool gotOn = in.Int(read.nOn);
  const bool gotOf = gotOn && in.Int(read.nOf);
  if (!gotOn) return;
  if (!gotOf) read.nOf = ratio.nOf;  // the file ended or broke between the two
  ratio = inRange(read.nOn) && inRange(read.nOf) ? read : PulseRatio{};
}

// The values of one file, over the values held, with the rules of its version. False when
// reading stopped before the file's last value.
bool ReadOptionValues(OptionLineReader& in, int version, OptionValues& v,
                      std::array<char, kKeyActions>& keys) {
  const OptionValues defaults;
  const int bellCounts = version >= 1020 ? kOptionBellCounts : 20;

  in.Bool(v.bPromptGoRoundsStand);
  in.Bool(v.bPromptCalls);
  in.Bool(v.bPromptMethodChanges);
  in.Bool(v.bSoftwareBlend);
  in.Bool(v.bMonoSound);
  if (int weighted; in.Int(weighted)) v.bWeightedBells = weighted == 1;
  in.Skip();
  in.String(v.strBellSoundFile);
  for (int i = 0; i < bellCounts; ++i)
    in.Index(v.nTenorNote[i], 0, kMaxTenorNote, DefaultTenorNote(i + 3));

  // The keyboard map grew over the versions: 24, then 26, then 27 actions.
  std::string map;
  if (version >= 1019) {
    if (in.Chars(27, map))
      for (int i = 0; i < 27; ++i) keys[i] = map[i];
  } else if (version >= 1017) {
    if (in.Chars(26, map))
      for (int i = 0; i < 26; ++i) keys[i] = map[i];
  } else if (in.Chars(24, map)) {
    for (int i = 0; i < 11; ++i) keys[i] = map[i];          // calls, keyboard bells, Go, Stop
    for (int i = 0; i < 7; ++i) keys[19 + i] = map[11 + i];  // Blue Line .. Lower Pitch
  }
  for (char& c : keys)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');

  if (int manual; in.Int(manual)) {
    v.bManualCallChanges = manual != 0;
    if (version < 1015) v.nCallChangeMode = manual == 0 || manual == 1 ? 0 : 1;
  }
  in.Bool(v.bNonConducted);
  in.Bool(v.bTenorBehindDoubles);
  if (float gap; in.Float(gap))
    v.fHandstrokeGap = gap >= 0.0f && gap <= kMaxHandstrokeGap ? gap : defaults.fHandstrokeGap;
  for (int i = 0; i < bellCounts; ++i)
    if (int minutes; in.Int(minutes))
      v.nPealTime[i] = std::clamp(minutes, kMinPealTime, kMaxPealTime);

  if (std::string set; in.String(set)) {
    if (set == "Moving Ringers 1" || set == "Moving Ringers 2" || set == "Moving Ringers 3")
      set = "Moving Ringers";
    v.strPictureSet = IsSingleFolderName(set) ? set : defaults.strPictureSet;
  }
  in.Index(v.nTrebleColour, 0, kTraceColourCount - 1, defaults.nTrebleColour);
  for (int i = 0; i < kTraceBells; ++i)
    in.Index(v.nTraceBellColour[i], 0, kTraceColourCount - 1, defaults.nTraceBellColour[i]);
  in.Index(v.nTraceBellCount, 0, kMaxTraceBellCount, defaults.nTraceBellCount);
  in.Skip();
  in.Bool(v.bPrintInColour);
  in.Int(v.nPrinterFontSize);
  in.Skip();
  in.Skip();
  ReadPulseRatio(in, v.bellPulseRatio);
  in.Skip();
  in.Skip();
  ReadPulseRatio(in, v.switchPulseRatio);

  const ExtBellInput bellDefault;
  for (auto& row : v.extBell) {
    in.Index(row.nPort, 0, kMaxPort, bellDefault.nPort);
    in.Index(row.nSignal, 0, kMaxSignal, bellDefault.nSignal);
    in.Index(row.nMapTo, 0, kMaxBell, bellDefault.nMapTo);
  }
  const ExtSwitchInput switchDefault;
  for (auto& row : v.extSwitch) {
    in.Index(row.nPort, 0, kMaxPort, switchDefault.nPort);
    in.Index(row.nSignal, 0, kMaxSignal, switchDefault.nSignal);
    if (int action; in.Int(action)) {
      if (version < 1021 && action >= 7) ++action;  // an action was inserted at 7
      row.nAction = action >= 0 && action < kSwitchActionCount ? action : switchDefault.nAction;
    }
  }
  for (int& delay : v.nSensorDelay) in.Int(delay);

  if (version >= 1012) in.Int(v.nDebounceTime);
  if (version >= 1013) {
    in.Bool(v.bPrintTrebleLine);
    in.Index(v.nPrintStyle, 0, 3, defaults.nPrintStyle);
  }
  if (version >= 1014) in.Bool(v.bAnticlockwise);
  if (version >= 1015) in.Index(v.nCallChangeMode, 0, 2, defaults.nCallChangeMode);
  if (version >= 1016) in.Bool(v.bApplyDelays);
  if (version >= 1018) {
    in.Bool(v.bUseMidi);
    in.Int(v.nMidiDevice);
    in.Index(v.nMidiChannel, 1, 16, defaults.nMidiChannel);
    in.Index(v.nMidiPatch, 1, 128, defaults.nMidiPatch);
    in.String(v.strScale);
  }
  if (version >= 1021) {
    in.Int(v.nAutoGoRows);
    in.Bool(v.bAutoStartInSync);
    in.Bool(v.bReduceBellVolume);
    in.Bool(v.bReduceProgramBells);
    in.Bool(v.bMuffledHandstroke);
    in.Bool(v.bMuffledBackstroke);
    in.Bool(v.bKeyUpDownAction);
  } else {
    v.nAutoGoRows = -2;
    v.bAutoStartInSync = true;
    v.bReduceBellVolume = v.bReduceProgramBells = false;
    v.bMuffledHandstroke = v.bMuffledBackstroke = false;
    v.bKeyUpDownAction = false;
  }
  if (version >= 1022) {
    in.Bool(v.bBellKeysWithStart);
    in.Bool(v.bScalePictures);
  } else {
    v.bBellKeysWithStart = true;
    v.bScalePictures = v.nTraceBellCount > 1;
  }
  // Files of 1023 and 1024 that end where the ringer layout belongs were written without it.
  bool endedAtRingerLayout = false;
  if (version >= 1023) {
    in.Bool(v.bLargeBlueLineFont);
    const bool readSoFar = !in.Stopped();
    if (!in.Int(v.nRingerLayout) && in.Ended()) {
      v.nRingerLayout = 0;
      endedAtRingerLayout = readSoFar;
    }
  } else {
    v.bLargeBlueLineFont = false;
    v.nRingerLayout = 1;  // files from before the choice showed a crescent
  }
  if (version >= 1025) {
    in.Int(v.nTrebleDoubleClapper);
    in.Int(v.nTenorDoubleClapper);
    in.Bool(v.bSensorsActiveHigh);
  } else {
    v.nTrebleDoubleClapper = 50;
    v.nTenorDoubleClapper = 60;
    v.bSensorsActiveHigh = true;
  }
  if (version >= 1026) {
    std::optional<RingerPictures> folderDefaults;  // looked up only when a name is unusable
    for (int i = 0; i < kRingerPictures; ++i) {
      std::string folder;
      if (!in.String(folder)) break;
      if (!IsSingleFolderName(folder)) {
        if (!folderDefaults) folderDefaults = FillRingerPictures(ListRingerPictureFolders(), {});
        folder = (*folderDefaults)[i];
      }
      v.strRingerPicture[i] = folder;
    }
  }
  return !in.Stopped() || (endedAtRingerLayout && version < 1025);
}

}  // namespace

bool COptions::SaveAs(const std::string& path) {
  const OptionValues& v = m_values;
  std::vector<std::string> lines;
  lines.reserve(kLinesOfNewestLayout);
  auto add = [&lines](std::string line) { lines.push_back(std::move(line)); };

  add(Line(kWrittenVersion));
  add(Line(v.bPromptGoRoundsStand));
  add(Line(v.bPromptCalls));
  add(Line(v.bPromptMethodChanges));
  add(Line(v.bSoftwareBlend));
  add(Line(v.bMonoSound));
  add(Line(v.bWeightedBells));
  add("0");
  add(v.strBellSoundFile);
  for (int note : v.nTenorNote) add(Line(note));
  add(std::string(m_szKeys.begin(), m_szKeys.end()));
  add(Line(v.bManualCallChanges));
  add(Line(v.bNonConducted));
  add(Line(v.bTenorBehindDoubles));
  add(FormatGap(v.fHandstrokeGap));
  for (int minutes : v.nPealTime) add(Line(minutes));
  add(v.strPictureSet);
  add(Line(v.nTrebleColour));
  for (int colour : v.nTraceBellColour) add(Line(colour));
  add(Line(v.nTraceBellCount));
  add("0");
  add(Line(v.bPrintInColour));
  add(Line(v.nPrinterFontSize));
  add("0");
  add("0");
  add(Line(v.bellPulseRatio.nOn));
  add(Line(v.bellPulseRatio.nOf));
  add("0");
  add("0");
  add(Line(v.switchPulseRatio.nOn));
  add(Line(v.switchPulseRatio.nOf));
  for (const auto& row : v.extBell) {
    add(Line(row.nPort));
    add(Line(row.nSignal));
    add(Line(row.nMapTo));
  }
  for (const auto& row : v.extSwitch) {
    add(Line(row.nPort));
    add(Line(row.nSignal));
    add(Line(row.nAction));
  }
  for (int delay : v.nSensorDelay) add(Line(delay));
  add(Line(v.nDebounceTime));
  add(Line(v.bPrintTrebleLine));
  add(Line(v.nPrintStyle));
  add(Line(v.bAnticlockwise));
  add(Line(v.nCallChangeMode));
  add(Line(v.bApplyDelays));
  add(Line(v.bUseMidi));
  add(Line(v.nMidiDevice));
  add(Line(v.nMidiChannel));
  add(Line(v.nMidiPatch));
  add(v.strScale);
  add(Line(v.nAutoGoRows));
  add(Line(v.bAutoStartInSync));
  add(Line(v.bReduceBellVolume));
  add(Line(v.bReduceProgramBells));
  add(Line(v.bMuffledHandstroke));
  add(Line(v.bMuffledBackstroke));
  add(Line(v.bKeyUpDownAction));
  add(Line(v.bBellKeysWithStart));
  add(Line(v.bScalePictures));
  add(Line(v.bLargeBlueLineFont));
  add(Line(v.nRingerLayout));
  add(Line(v.nTrebleDoubleClapper));
  add(Line(v.nTenorDoubleClapper));
  add(Line(v.bSensorsActiveHigh));
  for (const auto& folder : v.strRingerPicture) add(folder);
  add("0");

  // Written beside the old file and renamed over it, so a failed save leaves the old one.
  if (!WriteTextFile(path, lines)) {
    ShowPrompt("Sorry, cannot save options in file " + PromptFileName(path));
    return false;
  }
  m_bModified = false;
  return true;
}

bool COptions::Load(const std::string& path) {
  std::vector<std::string> lines;
  if (!ReadOptionLines(path, lines)) {
    ShowPrompt("Sorry, cannot read optionfile " + PromptFileName(path));
    return false;
  }
  // The version is a number like the others: blank lines before it are skipped.
  std::size_t versionLine = 0;
  while (versionLine < lines.size() && IsBlankLine(lines[versionLine])) ++versionLine;
  auto version = versionLine < lines.size() ? ParseInt(lines[versionLine]) : std::nullopt;
  if (!version || *version < kOldestVersion || *version > kNewestVersion) {
    ShowPrompt("Sorry, " + PromptFileName(path) + " is not a valid options file.");
    return false;
  }
  OptionValues values = m_values;
  auto keys = m_szKeys;
  OptionLineReader reader(lines, versionLine + 1);
  const bool whole = ReadOptionValues(reader, static_cast<int>(*version), values, keys);
  m_values = values;
  m_szKeys = keys;
  m_strOptionFile = path;
  UpdateSaveMenuText();
  m_bModified = false;
  // The file is still taken, but saving would write the kept values over what it held.
  if (!whole)
    ShowPrompt("Sorry, " + PromptFileName(path) +
                   " could not be read in full: the options from the first value that could "
                   "not be read on keep their previous values.",
               PromptIcon::Warning);
  return true;
}
