#pragma once
// Method libraries in the plain-text format of microSIRIL, a composition-proving program: an
// index file ("ms.mu") that lists the library files with a description each, and library files
// of one method per line, a name without blanks and its place notation. A library file's name
// says the class of its methods and their number of bells ("S8.txt": Surprise Major).
//
// Files from outside: every reader takes regular files only, reads each line whole (cutting it
// at the format's length) and runs in time linear in the file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kLibraryIndexLineLength = 99;
inline constexpr std::size_t kLibraryMethodLineLength = 499;

struct LibraryIndex {
  std::vector<std::string> files;         // inside "MsLib"; empty for a row that names none
  std::vector<std::string> descriptions;  // shown to the user
};

LibraryIndex ParseLibraryIndex(std::string_view text);
// nullopt when the index cannot be opened (or is not a regular file).
std::optional<LibraryIndex> ReadLibraryIndex(const std::string& path);

// The row of the index to offer first: the one chosen last, else rows * 7 / 16.
int DefaultLibraryRow(int rows, int lastChoice);

// What a library file's name says about its methods.
struct LibraryFileKind {
  std::string classWord;  // " Surprise", ... appended to the method's name
  std::string stageWord;  // " Major", ...
  int bells = -1;         // out of 3..24 when the name gives no usable number
  bool defaultCalls = true;
};
LibraryFileKind KindOfLibraryFile(const std::string& path);

// The method lines of a library file (after its heading, up to "Zzz").
std::vector<std::string> ParseLibraryLines(std::string_view text);
std::optional<std::vector<std::string>> ReadLibraryLines(const std::string& path);

// The name box's completion as the user types a method's name: the text after the caret is
// the rest of the first line that begins with the typed name, or a not-found note.
class CGetMSLineModel {
 public:
  explicit CGetMSLineModel(const std::vector<std::string>* lines) : m_pLines(lines) {}

  // The edit's text became text with the caret at caret; answers the text to show (the caret
  // stays at m_nSelStart). Unchanged when the text is what was shown last.
  std::string OnNameChange(const std::string& text, int caret);
  // A line chosen in the browser.
  void ChooseLine(int line);

  std::string m_strLine;  // the line found, empty when none
  std::string m_strName;
  int m_nIndex = 0;
  int m_nSelStart = 0;

 private:
  const std::vector<std::string>* m_pLines;
};
