// The real program on the shipped collection: a call-change composition chosen from the
// Composition list (Ctrl+T) is rung by the computer (Start, then Go) until it stands at
// rounds, and File/Save Rows As writes what was rung: the rows of the call changes, one
// adjacent pair swapped at each call, through the row the composition is named for and back
// to rounds.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "option_file_tool.h"

using namespace program;

namespace {

// Waits until the window shows the same picture for three seconds in a row (the bells have
// stood); false when they still moved after `seconds`.
bool WaitUntilStill(unsigned long window, int seconds) {
  std::vector<uint32_t> last;
  int still = 0;
  for (int i = 0; i < seconds; ++i) {
    Pause(1000);
    Shot shot = Capture(window);
    still = shot.pixels == last ? still + 1 : 0;
    if (still >= 3) return true;
    last = std::move(shot.pixels);
  }
  return false;
}

// The lines of a rows file, without their line ends and the blanks around the row.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    const auto first = line.find_first_not_of(" \r");
    const auto last = line.find_last_not_of(" \r");
    lines.push_back(first == std::string::npos ? "" : line.substr(first, last - first + 1));
  }
  return lines;
}

// Whether b is a with one pair of neighbours swapped.
bool OneCallChangeApart(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  std::size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] &&
         a.compare(i + 2, std::string::npos, b, i + 2, std::string::npos) == 0;
}

}  // namespace

using ProgramCallChanges = ProgramTest;

TEST_F(ProgramCallChanges, QueensAndBackOnEightRingsToQueensAndBackToRounds) {
  const fs::path stage = TestFolder() / "stage";
  TempDir scratch;
  // The quickest peal speed on eight, so the touch is soon rung.
  ASSERT_FALSE(UserFolderWithOptionFile(home, scratch, stage, [](COptions& o) {
                 o.SetPealTime(8, 60);
               }).empty());

  const unsigned long window = StartAt1280x800(OnDataFolder());
  ASSERT_NE(window, 0u) << "no main window";
  const std::string w = std::to_string(window);

  // The call changes close the list: "Queens and back on eight" is fourth from its end.
  Shell("xdotool key --window " + w + " ctrl+t 2>/dev/null");
  Pause(1000);
  Shell("xdotool key End sleep 0.3 key Up Up Up sleep 0.3 key Return 2>/dev/null");
  Pause(1500);
  Shell("xdotool windowfocus --sync " + w + " key F9 2>/dev/null");  // Start: rounds
  Pause(3000);
  Shell("xdotool key --window " + w + " F11 2>/dev/null");  // Go
  // A touch that never comes round is stopped, to see what it rang.
  const bool stood = WaitUntilStill(window, 150);
  if (!stood) {
    Shell("xdotool key --window " + w + " F9 2>/dev/null");
    Pause(3000);
  }

  ChooseFromMenu(window, "alt+f", "r");
  const unsigned long dialog = FindWindow(pid, "^Save Rows As$", 15);
  const fs::path rowsFile = fs::path(scratch.Path()) / "rung.txt";
  if (dialog != 0) {
    Shell("xdotool windowfocus --sync " + std::to_string(dialog) + " key ctrl+a type '" +
          rowsFile.string() + "' 2>/dev/null");
    Shell("xdotool key Return 2>/dev/null");
    for (int i = 0; i < 50 && !fs::exists(rowsFile); ++i) Pause(100);
    Pause(300);
  }
  const auto status = CloseAndWait(pid, window);

  EXPECT_TRUE(stood) << "the touch did not stand at rounds";
  ASSERT_NE(dialog, 0u) << "no Save Rows As dialog";
  const std::vector<std::string> lines = Lines(rowsFile);
  ASSERT_GE(lines.size(), 4u) << "no rows saved";
  EXPECT_EQ(lines[0], "Queens and back on eight");
  // Each change the call of one pair of neighbours; Queens, then rounds at the end.
  std::vector<std::string> changes{lines[2]};
  for (std::size_t i = 3; i < lines.size(); ++i)
    if (!lines[i].empty() && lines[i] != changes.back()) changes.push_back(lines[i]);
  std::ostringstream rung;
  for (const std::string& row : changes) rung << row << ' ';
  SCOPED_TRACE(rung.str());
  EXPECT_EQ(changes.front(), "12345678");
  for (std::size_t i = 1; i < changes.size(); ++i)
    EXPECT_TRUE(OneCallChangeApart(changes[i - 1], changes[i])) << changes[i];
  const auto queens = std::find(changes.begin(), changes.end(), "13572468");
  EXPECT_NE(queens, changes.end()) << "Queens never came";
  EXPECT_EQ(changes.back(), "12345678") << "it did not end in rounds";
  // Straight to Queens and straight back: six calls each way.
  EXPECT_EQ(changes.size(), 13u);
  EXPECT_EQ(queens - changes.begin(), 6);
  ASSERT_TRUE(status.has_value()) << "the program did not end";
}
