// The real program's File/Page Setup: the dialog opens over the main window with the paper,
// its orientation and the four margins, and closing it leaves the program running; a margin
// changed there moves what Print Preview shows of the page and is stored in the profile when
// the program ends, the others kept to the hundredth of a millimetre.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "program_fixture.h"
#include "program_steps.h"

using namespace program;

namespace {

void Keys(unsigned long window, const std::string& list) {
  Shell("xdotool windowfocus --sync " + std::to_string(window) + " 2>/dev/null");
  Shell("xdotool key --delay 150 " + list + " 2>/dev/null");
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
}

bool White(uint32_t p) { return (p >> 16 & 0xFF) > 245 && (p >> 8 & 0xFF) > 245 && (p & 0xFF) > 245; }
bool Dark(uint32_t p) { return (p >> 16 & 0xFF) < 110 && (p >> 8 & 0xFF) < 110 && (p & 0xFF) < 110; }

// Where the first printed mark stands across the page that Print Preview shows: its distance
// from the page's left edge over the page's width; -1 when no page or no mark was found.
double PrintedLeftFraction(pid_t pid, unsigned long mainWindow, const std::string& shotName) {
  Keys(mainWindow, "alt+f v");
  const unsigned long preview = FindWindow(pid, "^Print Preview$", 20);
  if (preview == 0) return -1;
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const Shot shot = Capture(preview);
  SavePpm(shot, fs::temp_directory_path() / shotName);
  CloseAndWaitGone(pid, preview, "^Print Preview$");
  if (shot.pixels.empty()) return -1;
  // The page is the widest run of white across the middle of the window, and as high as the
  // white runs down its left edge.
  int left = -1, right = -1;
  const int middle = shot.height / 2;
  for (int x = 0; x < shot.width;) {
    if (!White(shot.At(x, middle))) {
      ++x;
      continue;
    }
    int end = x;
    while (end < shot.width && White(shot.At(end, middle))) ++end;
    if (end - x > right - left) left = x, right = end;
    x = end;
  }
  if (right - left < 100) return -1;
  int top = middle, bottom = middle;
  while (top > 0 && White(shot.At(left + 1, top - 1))) --top;
  while (bottom + 1 < shot.height && White(shot.At(left + 1, bottom + 1))) ++bottom;
  for (int x = left + 2; x < right - 2; ++x)
    for (int y = top + 2; y < bottom - 2; ++y)
      if (Dark(shot.At(x, y))) return static_cast<double>(x - left) / (right - left);
  return -1;
}

}  // namespace

using ProgramPageSetup = ProgramTest;

TEST_F(ProgramPageSetup, OpensFromTheFileMenuAndClosesLeavingTheProgramRunning) {
  const unsigned long window = StartProgram(OnDataFolder());
  ASSERT_NE(window, 0u) << "no main window";

  ChooseFromMenu(window, "alt+f", "u");
  const unsigned long dialog = FindWindow(pid, "^Page Setup$", 20);
  EXPECT_NE(dialog, 0u) << "Page Setup did not open";
  if (dialog != 0) CloseAndWaitGone(pid, dialog, "^Page Setup$");
  EXPECT_FALSE(IsShown(pid, "^Page Setup$"));

  EXPECT_EQ(CloseAndWait(pid, window), std::optional<int>(0)) << "the program did not end normally";
}

TEST_F(ProgramPageSetup, AMarginChangedInTheDialogIsPrintedWithAndStored) {
  const unsigned long window = StartAt1280x800(OnDataFolder());
  ASSERT_NE(window, 0u) << "no main window";

  // A few rows of rounds on six bells, rung (F9 starts, F9 again stops), give the printout
  // something to print.
  Keys(window, "F9");
  std::this_thread::sleep_for(std::chrono::seconds(4));
  Keys(window, "F9");
  const double before = PrintedLeftFraction(pid, window, "vesk_page_setup_before.ppm");

  // The left margin, shown as 25 mm, becomes 60 mm; the keyboard goes from the dialog to the
  // paper's box and its list's button, then to the orientation, then to the left margin.
  Keys(window, "alt+f u");
  const unsigned long dialog = FindWindow(pid, "^Page Setup$", 20);
  ASSERT_NE(dialog, 0u) << "Page Setup did not open";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Shell("import -window root " + (fs::temp_directory_path() / "vesk_page_setup.png").string() +
        " 2>/dev/null");
  // One key at a time: the dialog's boxes take a moment to hand the keyboard on.
  for (const char* key : {"Tab", "Tab", "Tab", "Tab", "ctrl+a", "6", "0", "Return"}) Keys(dialog, key);
  EXPECT_TRUE(WaitGone(pid, "^Page Setup$"));
  const double after = PrintedLeftFraction(pid, window, "vesk_page_setup_after.ppm");

  EXPECT_EQ(CloseAndWait(pid, window), std::optional<int>(0)) << "the program did not end normally";

  // 35 mm further in, on a page some 210 mm wide.
  ASSERT_GT(before, 0) << "no print preview before";
  ASSERT_GT(after, 0) << "no print preview after";
  EXPECT_NEAR(after - before, 34.6 / 210, 0.03);
  const CProfile profile(UserFile("vesk.ini"));
  EXPECT_EQ(profile.GetProfileInt("Margins", "Left", 0), 6000);
  EXPECT_EQ(profile.GetProfileInt("Margins", "Top", 0), 1270);
  EXPECT_EQ(profile.GetProfileInt("Margins", "Right", 0), 200);
  EXPECT_EQ(profile.GetProfileInt("Margins", "Bottom", 0), 1270);
}
