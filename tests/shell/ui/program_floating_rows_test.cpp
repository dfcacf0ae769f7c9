// The real program's floating rows window (View/Blue Line off): its top edge dragged up with
// the mouse makes it taller, keeping it in the bells view's bottom right corner; the height is
// stored and the window comes back at it after a restart. The screenshots are kept beside the
// test program, in artefacts/, as floating-rows-*.ppm.

#include <gtest/gtest.h>

#include <optional>

#include "platform/profile.h"
#include "program_fixture.h"

using namespace program;

namespace {

// The top of the floating window's sizing edge, found down two columns inside the window: four
// rows of one colour other than white, then a darker row (the edge's face and its shadow).
std::optional<int> EdgeTop(const Shot& shot) {
  const int columns[] = {shot.width - 60, shot.width - 100};
  auto at = [&](int x, int y) { return shot.At(x, y); };
  auto sum = [](uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF); };
  for (int y = 150; y + 5 < shot.height - 60; ++y) {
    bool edge = true;
    for (int x : columns) {
      const uint32_t face = at(x, y + 1);
      edge = edge && sum(face) < 3 * 250 && at(x, y + 2) == face && at(x, y + 3) == face &&
             at(x, y + 4) == face && at(x, y) != face && sum(at(x, y + 5)) < sum(face) &&
             at(x, y + 1) == at(columns[0], y + 1);
    }
    if (edge) return y;
  }
  return std::nullopt;
}

class ProgramFloatingRows : public ProgramTest {
 protected:
  unsigned long Start() { return StartAt1280x800(OnDataFolder()); }
  std::string Profile() const { return UserFile("vesk.ini"); }
  Shot Look(unsigned long window, const std::string& name) {
    const Shot shot = Capture(window);
    SavePpm(shot, TestFolder() / "artefacts" / ("floating-rows-" + name + ".ppm"));
    return shot;
  }
};

}  // namespace

TEST_F(ProgramFloatingRows, ItsTopEdgeDraggedUpIsKeptAcrossARestart) {
  // A first start makes the profile; the floating window shows once the rows pane is off.
  unsigned long window = Start();
  ASSERT_NE(window, 0u);
  ASSERT_EQ(CloseAndWait(pid, window), 0);
  {
    CProfile profile(Profile());
    profile.WriteProfileInt("Settings", "BlueLineOn", 0);
    profile.WriteProfileInt("Settings", "FloatBLHeight", 200);
  }

  window = Start();
  ASSERT_NE(window, 0u);
  const auto before = EdgeTop(Look(window, "before"));
  ASSERT_TRUE(before.has_value());
  const int x = 1280 - 80, y = *before + 3;
  const std::string at = std::to_string(x) + " ";
  Shell("xdotool mousemove --sync " + at + std::to_string(y) + " mousedown 1 2>/dev/null");
  for (int dy = 20; dy <= 120; dy += 20) {
    Shell("xdotool mousemove --sync " + at + std::to_string(y - dy) + " 2>/dev/null");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  Shell("xdotool mouseup 1 2>/dev/null");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const auto after = EdgeTop(Look(window, "dragged"));
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(*after, *before - 120);
  ASSERT_EQ(CloseAndWait(pid, window), 0);
  EXPECT_EQ(CProfile(Profile()).GetProfileInt("Settings", "FloatBLHeight", 0), 200 + 120);

  window = Start();
  ASSERT_NE(window, 0u);
  const auto restarted = EdgeTop(Look(window, "restarted"));
  ASSERT_TRUE(restarted.has_value());
  EXPECT_EQ(*restarted, *after);
  EXPECT_EQ(CloseAndWait(pid, window), 0);
}
