#pragma once
// The windows of the two full-window views, the striking review and the blue line, as the
// headless tests stand them in: they note what the views ask of them.

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "shell/show_bl_view.h"
#include "shell/striking_view.h"
#include "shell/text_scroll_view.h"

// The review's window: 20 lines of 18 pixels and a little more.
inline constexpr int kReviewLineHeight = 18;
// 20 × 18 + 5 = 365 pixels.
inline constexpr int kReviewClientHeight = 20 * kReviewLineHeight + 5;

class FakeReviewScrollWindow : public ITextScrollWindow {
 public:
  int GetClientHeight() override { return kReviewClientHeight; }
  void SetScrollRange(int, int) override {}
  void SetScrollPos(int) override {}
  // Only the number of calls is kept; the arguments are ignored.
  void Invalidate(int) override { ++invalidates; }
  void ScrollContents(int, int) override { ++scrolls; }
  int invalidates = 0, scrolls = 0;
};

class FakeReviewWindow : public IStrikingReviewWindow {
 public:
  // The width is fixed at 420, so the rectangles the view invalidates have known sizes.
  int GetClientWidth() override { return 420; }
  void InvalidateRect(const CanvasRect& rc) override { rects.push_back(rc); }
  void UpdateNow() override { ++updates; }
  void TakeFocus() override {}
  void SetBellList(const std::vector<int>& b, int s) override {
    bells = b;
    selected = s;
  }
  void SetFilterLists(bool filled) override {
    listsFilled = filled;
    ++listResets;
  }
  void SetPlayCaption(const std::string& c) override { caption = c; }
  void EnableRowCommands(bool e) override { rowCommands = e; }
  void CloseReview() override { ++closes; }

  std::vector<CanvasRect> rects;
  std::vector<int> bells;
  int selected = -2, updates = 0, listResets = 0, closes = 0;
  bool listsFilled = false, rowCommands = false;
  std::string caption;
};

class FakeShowBLWindow : public IShowBLWindow {
 public:
  CanvasSize GetClientSize() override { return client; }
  // The horizontal scroll bar has a fixed height of 16, which the view can subtract from the 800
  // by 600 client.
  int GetHScrollBarHeight() override { return 16; }
  // The flag picks which bar's pos, page and range are overwritten.
  void SetScrollBar(bool horizontal, int pos, int page, int range) override {
    (horizontal ? hbar : vbar) = {pos, page, range};
  }
  void Invalidate() override { ++invalidated; }
  void LeaveFullWindow() override { ++left; }

  // Tests may change client before the view lays out, to try other window sizes.
  CanvasSize client{800, 600};
  struct Bar {
    int pos = 0, page = 0, range = 0;
  } hbar, vbar;
  int invalidated = 0, left = 0;
};

