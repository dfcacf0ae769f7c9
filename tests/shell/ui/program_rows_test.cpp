// The real program, started as a new user would start it: a method chosen from the methods
// pane and rung (Start, then Go) fills the rows pane with that method's rows, read back from
// the screen by where the treble's figure stands in each row.

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "program_fixture.h"

using namespace program;

namespace {

// A text row of the rows pane as the screen shows it.
struct ScreenRow {
  int top = 0;          // first line of pixels holding black text
  double trebleX = -1;  // mean x of the treble's colour within the row, -1 none
};

// Reads the rows from the pane's area of the screen: the text rows are runs of pixel lines
// holding black, and the treble (a traced bell, drawn in red) stands where the red lies.
std::vector<ScreenRow> ReadRows(::Display* d, int x, int y, int width, int height) {
  std::vector<ScreenRow> rows;
  XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return rows;
  auto rgb = [&](int px, int py) {
    const unsigned long p = XGetPixel(image, px, py);
    return std::array<int, 3>{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                              static_cast<int>(p & 0xFF)};
  };
  bool inRow = false;
  for (int py = 0; py < height; ++py) {
    bool dark = false;
    for (int px = 0; px < width && !dark; ++px) {
      const auto c = rgb(px, py);
      dark = c[0] < 90 && c[1] < 90 && c[2] < 90;
    }
    if (dark && !inRow) rows.push_back({py, -1});
    inRow = dark;
  }
  for (ScreenRow& row : rows) {
    double sum = 0;
    int count = 0;
    for (int py = row.top; py < std::min(height, row.top + 9); ++py)
      for (int px = 0; px < width; ++px) {
        const auto c = rgb(px, py);
        if (c[0] > 150 && c[1] < 110 && c[2] < 110) {
          sum += px;
          ++count;
        }
      }
    if (count > 0) row.trebleX = sum / count;
  }
  XDestroyImage(image);
  return rows;
}

// The treble's places (from 1) in the rows of Plain Bob Minor from rounds: it plain hunts.
std::vector<int> PlainBobMinorTreble(int rows) {
  std::vector<int> places;
  const int path[] = {2, 3, 4, 5, 6, 6, 5, 4, 3, 2, 1, 1};
  for (int i = 0; i < rows; ++i) places.push_back(path[i % 12]);
  return places;
}

}  // namespace

using ProgramRows = ProgramTest;

TEST_F(ProgramRows, AMethodChosenAndRungFillsTheRowsPaneWithItsRows) {
  ::Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  const unsigned long window = StartProgram(OnDataFolder());
  ASSERT_NE(window, 0u) << "no main window";
  const std::string win = std::to_string(window);
  auto keys = [&](const std::string& list) {
    Shell("xdotool windowfocus --sync " + win + " 2>/dev/null");
    Shell("xdotool key --delay 150 " + list + " 2>/dev/null");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  };
  // Ctrl+T opens the composition list: the fourth, "Plain Bob Minor: plain course". Enter
  // then takes the keyboard to the method list, where Enter chooses the method.
  keys("ctrl+t");
  keys("Home Down Down Down Return");
  keys("Return");
  keys("Return");
  // G starts in rounds, and G again calls Go: the method starts at the next handstroke.
  keys("g");
  std::this_thread::sleep_for(std::chrono::seconds(3));
  keys("g");
  std::this_thread::sleep_for(std::chrono::seconds(18));

  XWindowAttributes attributes{};
  XGetWindowAttributes(d, window, &attributes);
  int wx = 0, wy = 0;
  Window child;
  XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &wx, &wy, &child);
  // The rows pane is the right-hand column, as wide as the rows of six bells need; below
  // the bars and above the status bar.
  const int w = attributes.width, h = attributes.height;
  const std::vector<ScreenRow> rows = ReadRows(d, wx + w - 125, wy + h / 3, 105, h - h / 3 - 26);
  const std::string shot = home.File("rows.png");
  Shell("import -window root " + shot + " 2>/dev/null");
  if (fs::exists(shot)) fs::copy_file(shot, fs::temp_directory_path() / "vesk_program_rows.png",
                                      fs::copy_options::overwrite_existing);

  CloseAndWait(pid, window);
  XCloseDisplay(d);

  // Rows one pitch apart, the newest at the bottom (still being rung: left out).
  ASSERT_GE(rows.size(), 8u) << "the rows pane shows too few rows";
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_NEAR(rows[i].top - rows[i - 1].top, 15, 1);
  std::vector<int> places;
  double first = 1e9;
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
    ASSERT_GE(rows[i].trebleX, 0) << "no treble in row " << i;
    first = std::min(first, rows[i].trebleX);
  }
  for (std::size_t i = 0; i + 1 < rows.size(); ++i)
    places.push_back(static_cast<int>(std::lround((rows[i].trebleX - first) / 10)) + 1);
  // Rounds, then the treble's path through Plain Bob Minor.
  std::size_t k = 0;
  while (k < places.size() && places[k] == 1) ++k;
  ASSERT_GE(k, 1u) << "no rounds before the method";
  const std::vector<int> method(places.begin() + static_cast<long>(k), places.end());
  ASSERT_GE(method.size(), 4u) << "too few changes rung";
  EXPECT_EQ(method, PlainBobMinorTreble(static_cast<int>(method.size())));
}
