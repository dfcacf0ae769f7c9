/*
 * Holds the simulator's options behind bounds-checked accessors and ties them to one option file.
 * The constructor builds defaults, resolves the path stored in the profile and loads it, and only
 * then publishes itself as g_pOptions; the destructor writes the current path back to the profile.
 * Indexed setters ignore an index out of range, and the getters return a fallback for one. Every
 * change goes through Set, which raises the single modified flag. Opening a file first passes
 * AskSaveIfModified, and Save turns to SaveOptionsAs when there is no file yet or the file is
 * write-protected.
 */
#include "options/options.h"

#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/user_prompts.h"
#include "platform/write_protected.h"
#include "options/options_file_dialogs.h"
#include "options/options_menu.h"
#include "options/options_picture_folders.h"

// Set only after the first load has run, and cleared by the destructor only while it still points
// at that store.
COptions* g_pOptions = nullptr;

namespace {

const std::string kOptionFilter = "Option Files (*.opf)|*.opf|All Files (*.*)|*.*||";

// Only ASCII A..Z change, so the result does not depend on the locale.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lower(std::string s) {
  for (char& c : s) c = LowerAscii(c);
  return s;
}

// Lets a stored "options\x.opf" be joined to the user data folder as "options/x.opf".
std::string Slashes(std::string s) {
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

bool InRange(int i, int count) { return i >= 0 && i < count; }

// The index of n bells in the per-bell-count arrays, or -1.
int BellsIndex(int nBells) {
  // For example, 5 bells gives index 2, and 2 bells gives -1.
  return nBells >= 3 && nBells < 3 + kOptionBellCounts ? nBells - 3 : -1;
}

// The folder the option-file dialogs open in.
std::string UserOptionsFolder() { return NativePath(JoinPath(g_strUserDataDir, "Options")); }

// Both dialogs share this request; only the save dialog asks before overwriting a file.
OptionsFileDialogRequest OptionFileDialog(bool save) {
  OptionsFileDialogRequest request;
  request.bSave = save;
  request.strTitle = "Options";
  request.strFolder = UserOptionsFolder();
  request.strFilter = kOptionFilter;
  request.strDefaultExt = "opf";
  request.bOverwritePrompt = save;
  return request;
}

}  // namespace

std::string ResolveOptionFilePath(const std::string& stored, const std::string& installDir,
                                  const std::string& userDataDir) {
  if (stored.empty()) return NativePath(JoinPath(userDataDir, "options/tower.opf"));
  const std::string lower = Lower(stored);
  // The prefix tests ignore ASCII case. With installDir "C:\Bells", a stored "c:\bells\ring.opf"
  // counts as a file of an old installation.
  const bool oldInstall = (!installDir.empty() && lower.rfind(Lower(installDir), 0) == 0) ||
                          lower.rfind("c:\\program files", 0) == 0;
  if (oldInstall) {
    auto sep = stored.find_last_of("/\\");
    // Only the name after the last slash or backslash is kept, so "C:\Program Files\Sim\ring.opf"
    // becomes Options/ring.opf under the user data folder.
    std::string name = sep == std::string::npos ? stored : stored.substr(sep + 1);
    return NativePath(JoinPath(userDataDir, "Options/" + name));
  }
  if (lower.rfind("options", 0) == 0) return NativePath(JoinPath(userDataDir, Slashes(stored)));
  return NativePath(stored);
}

// The keys and picture folders are filled before Load, so a file that lacks those values leaves
// these ones in place.
COptions::COptions() {
  for (int i = 0; i < kKeyActions; ++i) m_szKeys[i] = kDefaultKeys[i];
  LowerCaseKeys();
  SetDefaultPictureFolders();
  m_bModified = true;  // defaults, not yet a file's values

  const std::string stored = GetProfile().GetProfileString("Files", "OptionFile", "");
  // When Load refuses the file, m_strOptionFile stays empty and the defaults stay modified, so the
  // first Save goes to SaveOptionsAs.
  Load(ResolveOptionFilePath(stored, g_strInstallDir, g_strUserDataDir));
  g_pOptions = this;
}

COptions::~COptions() {
  // An empty path is written when no file was ever loaded or saved, and ResolveOptionFilePath
  // reads it back as the user's tower.opf.
  GetProfile().WriteProfileString("Files", "OptionFile", m_strOptionFile);
  if (g_pOptions == this) g_pOptions = nullptr;
}

bool COptions::Save() {
  if (m_strOptionFile.empty()) return SaveOptionsAs();
  // A write-protected option file is kept, and the options go to another one.
  if (RefuseWriteProtected(m_strOptionFile)) return SaveOptionsAs();
  return SaveAs(m_strOptionFile);
}

void COptions::SetRingerPicture(int i, const std::string& folder) {
  // A bad index is ignored and does not mark the store modified.
  if (InRange(i, kRingerPictures)) Set(m_values.strRingerPicture[i], folder);
}

const std::string& COptions::GetRingerPicture(int i) const {
  // A static empty string, so that a reference can still be returned for a bad index.
  static const std::string none;
  return InRange(i, kRingerPictures) ? m_values.strRingerPicture[i] : none;
}

bool COptions::SetSensorDelay(int i, int delay) {
  // Equality is checked here so that the result tells callers whether anything changed, which Set
  // alone does not report.
  if (!InRange(i, kSensorDelays) || m_values.nSensorDelay[i] == delay) return false;
  Set(m_values.nSensorDelay[i], delay);
  return true;
}

int COptions::GetSensorDelay(int i) const {
  // A bad index gets the first delay of a freshly built OptionValues, not a stored value.
  return InRange(i, kSensorDelays) ? m_values.nSensorDelay[i] : OptionValues().nSensorDelay[0];
}

int COptions::KeyToAction(char c) const {
  // An entry the user emptied holds character 0 and stands for no key at all.
  for (int i = 0; i < kKeyActions; ++i)
    if (m_szKeys[i] != '\0' && m_szKeys[i] == c) return i;
  // The key map is searched first, so a map entry equal to one of these characters wins. For
  // example, 0x0D gives kKeyActions + 3.
  static constexpr char kControlKeys[] = {0x02, 0x06, 0x0C, 0x0D, 0x12, 0x14, 0x15};
  for (int i = 0; i < static_cast<int>(sizeof kControlKeys); ++i)
    if (kControlKeys[i] == c) return kKeyActions + i;
  // Any other character, including 0, gives one past the control keys.
  return kKeyActions + static_cast<int>(sizeof kControlKeys);
}

void COptions::OpenOptionFile() {
  // A cancel, or a save that fails, leaves the current options and file as they are.
  if (m_bModified && !AskSaveIfModified()) return;
  auto path = GetOptionsFileDialogs().Run(OptionFileDialog(false));
  if (path) Load(*path);
}

bool COptions::SaveOptionsAs() {
  // Repeats only when the chosen file is write-protected. A cancel or a failed write returns false
  // and keeps the current file name.
  for (;;) {
    auto chosen = GetOptionsFileDialogs().Run(OptionFileDialog(true));
    if (!chosen) return false;
    // The extension is added before the write-protect check, so both the check and the write use
    // the same path.
    const std::string path = AddDefaultExtension(*chosen, "opf");
    if (RefuseWriteProtected(path)) continue;  // the dialog again
    if (!SaveAs(path)) return false;
    // The name changes only after a successful write, so the menu never names a file that was not
    // saved.
    m_strOptionFile = path;
    UpdateSaveMenuText();
    return true;
  }
}

void COptions::SetKey(int i, char c) {
  // Stored lowercased, like every key that is loaded.
  if (InRange(i, kKeyActions)) Set(m_szKeys[i], LowerAscii(c));
}

char COptions::GetKey(int i) const { return InRange(i, kKeyActions) ? m_szKeys[i] : '\0'; }

void COptions::SetExtSwitch(int i, int port, int signal, int action) {
  if (InRange(i, kExtSwitchRows)) Set(m_values.extSwitch[i], {port, signal, action});
}

ExtSwitchInput COptions::GetExtSwitch(int i) const {
  return InRange(i, kExtSwitchRows) ? m_values.extSwitch[i] : ExtSwitchInput{};
}

void COptions::SetExtBell(int i, int port, int signal, int bell) {
  if (InRange(i, kExtBellRows)) Set(m_values.extBell[i], {port, signal, bell});
}

ExtBellInput COptions::GetExtBell(int i) const {
  return InRange(i, kExtBellRows) ? m_values.extBell[i] : ExtBellInput{};
}

int COptions::CountMappedExternalBells() const {
  int count = 0;
  for (const auto& row : m_values.extBell)
    if (row.nPort >= 1 && row.nPort <= 8 && row.nMapTo >= 1 && row.nMapTo <= 24) ++count;
  return count;
}

void COptions::SetTenorNote(int nBells, int note) {
  if (int i = BellsIndex(nBells); i >= 0) Set(m_values.nTenorNote[i], note);
}

int COptions::GetTenorNote(int nBells) const {
  int i = BellsIndex(nBells);
  // Outside the range, the default of the nearer end is returned: 2 bells gives the default for 3,
  // and 30 bells the default for 24.
  return i >= 0 ? m_values.nTenorNote[i] : DefaultTenorNote(nBells < 3 ? 3 : 24);
}

void COptions::SetPealTime(int nBells, int minutes) {
  int i = BellsIndex(nBells);
  if (i < 0) return;
  // The clamp comes before Set, so only a change in the clamped value marks the store modified.
  if (minutes < kMinPealTime) minutes = kMinPealTime;
  if (minutes > kMaxPealTime) minutes = kMaxPealTime;
  Set(m_values.nPealTime[i], minutes);
}

int COptions::GetPealTime(int nBells) const {
  int i = BellsIndex(nBells);
  return i >= 0 ? m_values.nPealTime[i] : DefaultPealTime(nBells < 3 ? 3 : 24);
}

void COptions::SetTraceBellColour(int i, int colour) {
  if (InRange(i, kTraceBells)) Set(m_values.nTraceBellColour[i], colour);
}

int COptions::GetTraceBellColour(int i) const {
  return InRange(i, kTraceBells) ? m_values.nTraceBellColour[i] : 0;
}

void COptions::UpdateSaveMenuText() {
  ISaveOptionsMenu* menu = GetSaveOptionsMenu();
  if (!menu) return;
  auto sep = m_strOptionFile.find_last_of("/\\");
  // Only the file name goes on the item, so "C:/x/Options/tower.opf" shows as "Save tower.opf".
  menu->SetSaveOptionsText("Save " + (sep == std::string::npos ? m_strOptionFile
                                                                : m_strOptionFile.substr(sep + 1)));
}

bool COptions::AskSaveIfModified() {
  if (!m_bModified) return true;
  // With no option file yet (none could be read at start), Yes asks for one.
  const PromptText question =
      m_strOptionFile.empty()
          ? "Do you want to save changed options?"
          : "Do you want to save changed options in " + PromptFileName(m_strOptionFile) + "?";
  // Yes returns whatever Save returns, including the result of its Save As dialog. No returns true
  // without saving, and Cancel or any other answer returns false.
  int answer = ShowPrompt(question, PromptIcon::Error, PromptButtons::YesNoCancel, "Warning", true);
  if (answer == IDYES) return Save();
  return answer == IDNO;
}

void COptions::SetDefaultPictureFolders() {
  // The current folders are passed in along with those found. Each result goes through
  // SetRingerPicture, which marks the store modified only where a folder changes.
  RingerPictures pictures = FillRingerPictures(ListRingerPictureFolders(), m_values.strRingerPicture);
  for (int i = 0; i < kRingerPictures; ++i) SetRingerPicture(i, pictures[i]);
}

void COptions::LowerCaseKeys() {
  for (char& c : m_szKeys) c = LowerAscii(c);
}
