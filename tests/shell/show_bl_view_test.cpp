// The full-window blue line: a method's plain course beside a few rows of each call, a spliced
// touch, the layout in columns at every size, the keys and mouse, what the profile keeps, and
// the document put back as it was on closing.

#include <gtest/gtest.h>

#include <algorithm>

#include "../ringing/doc_fixture.h"
#include "full_window_fakes.h"
#include "platform/recording_canvas.h"
#include "ringing/doc_file_links.h"
#include "ringing/line_colour.h"
#include "shell/show_bl_view.h"

namespace {

// Text extents follow the font: each character half the font's height wide (7 x 15 for the
// title font). Each text call keeps the height of its font in `key`.
class FontCanvas : public RecordingCanvas {
 public:
  CanvasSize GetTextExtent(const std::string& text) override {
    return {static_cast<int>(text.size()) * charWidth, height};
  }
  void TextOut(int x, int y, const std::string& text) override {
    RecordingCanvas::TextOut(x, y, text);
    calls.back().key = height;
  }
  int charWidth = 7, height = 15;
};

class RecordingShowBLDC : public IShowBLDC {
 public:
  Canvas& GetCanvas() override { return canvas; }
  void SelectLineFont(const LineFont&) override {
    canvas.charWidth = 7;
    canvas.height = 15;
  }
  void SelectPixelFont(int height) override {
    canvas.charWidth = height / 2;
    canvas.height = height;
  }
  void SetDottedPen(uint32_t colour) override {
    canvas.calls.push_back({CanvasCall::Pen, {}, colour, "dotted", 1, nullptr});
  }
  void Ellipse(const CanvasRect& rc) override { ellipses.push_back(rc); }

  // The text drawn at this point, or "" when none.
  std::string TextAt(int x, int y) const {
    for (const CanvasCall& c : canvas.calls)
      if (c.kind == CanvasCall::Text && c.rc.left == x && c.rc.top == y) return c.text;
    return "";
  }
  // Each pen set and the lines drawn with it.
  struct Run {
    CanvasCall pen;
    std::vector<CanvasRect> lines;
  };
  std::vector<Run> Runs() const {
    std::vector<Run> runs;
    for (const CanvasCall& c : canvas.calls) {
      if (c.kind == CanvasCall::Pen) runs.push_back({c, {}});
      if (c.kind == CanvasCall::Line && !runs.empty()) runs.back().lines.push_back(c.rc);
    }
    return runs;
  }

  FontCanvas canvas;
  std::vector<CanvasRect> ellipses;
};

class HelpIdRecorder : public IDocMainWindow {
 public:
  HelpIdRecorder() { SetDocMainWindow(this); }
  ~HelpIdRecorder() override { SetDocMainWindow(nullptr); }
  void SetCaption(const std::string&) override {}
  int SetHelpId(int helpId) override { return std::exchange(id, helpId); }
  int id = 7;
};

// The layout of the test's window and fonts: rows start below two title lines of 15, a row
// of the default font (15 high) is 13 apart in style 0 and 7 in the others, and a column is
// the width of " 123456 PBM " (12 characters of 7).
constexpr int kTop = 30, kPitch = 13, kColumn = 84, kChar = 7;

class ShowBLTest : public DocTest {
 protected:
  ShowBLTest() { doc->m_options.SetTraceBellCount(1); }  // nobody rings: the tenor is traced

  void Open(int methodId) {
    bl.emplace(window, *doc);
    bl->Init(methodId);
  }
  RecordingShowBLDC Paint() {
    RecordingShowBLDC dc;
    bl->OnDraw(dc, {bl->ScrollX(), bl->ScrollY(), bl->ScrollX() + window.client.cx,
                      bl->ScrollY() + window.client.cy});
    return dc;
  }
  // The plain course of Plain Bob Minor chosen, as a new collection has it.
  int ChoosePlainCourse() {
    const int comp = AddComp("p", {}, 0, "Plain Course");
    Choose(comp, kPB);
    return comp;
  }

  HelpIdRecorder helpIds;
  FakeShowBLWindow window;
  std::optional<CShowBLView> bl;
};

uint32_t Treble(CVesk3Doc& doc) { return TraceColourAt(doc.m_options.GetTrebleColour()); }

}  // namespace

TEST_F(ShowBLTest, MethodShowsItsPlainCourseBesideTheRowsAroundItsBobAndSingle) {
  const int plainCourse = ChoosePlainCourse();
  const std::size_t comps = coll().m_Comps.size();
  Open(kPB);

  EXPECT_TRUE(bl->IsMethodMode());
  EXPECT_EQ(bl->Title(), " Plain Bob Minor (60)");
  EXPECT_EQ(bl->Rows(), 61);
  EXPECT_EQ(bl->LeadLength(), 12);
  EXPECT_FALSE(bl->TrebleNotLeading());
  ASSERT_EQ(bl->LeadNames(), (std::vector<std::string>{"Bob", "Single"}));
  // Five rows before the call's lead head to four after, the call marked where it begins.
  const std::vector<std::string> bob = bl->CallLeadRows(0), single = bl->CallLeadRows(1);
  ASSERT_EQ(bob.size(), 10u);
  ASSERT_EQ(single.size(), 10u);
  EXPECT_EQ(bob[0], " 563412    ");
  EXPECT_EQ(bob[4], " 132546_   ");
  EXPECT_EQ(bob[5], "-123564    ");
  EXPECT_EQ(single[5], "s132564    ");
  // Only the plain course's own composition is left in the collection while it shows.
  EXPECT_EQ(coll().m_Comps.size(), comps + 1);
  EXPECT_EQ(helpIds.id, kShowBLHelpId);

  RecordingShowBLDC dc = Paint();
  // 41 rows fit: whole leads, 36, to a column, the last column taking one row more.
  EXPECT_EQ(bl->RowsPerColumn(), 36);
  EXPECT_EQ(bl->PlainColumns(), 2);
  EXPECT_EQ(bl->Columns(), 4);
  EXPECT_LE(bl->TotalSize().cy, 600 - 16);  // the columns fit the window's height
  EXPECT_EQ(dc.TextAt(0, 0), " Plain Bob Minor (60)");
  EXPECT_EQ(dc.TextAt(0, kTop), " 123456");  // a method's first row names no method
  EXPECT_EQ(dc.TextAt(0, kTop + 11 * kPitch), " 132546");
  EXPECT_EQ(dc.TextAt(kColumn, kTop), " 164523");  // row 36 heads the second column
  EXPECT_EQ(dc.TextAt(kColumn, kTop + 24 * kPitch), " 123456");
  EXPECT_EQ(dc.TextAt(2 * kColumn + kChar, 15), "Bob");
  EXPECT_EQ(dc.TextAt(3 * kColumn + kChar, 15), "Single");
  EXPECT_EQ(dc.TextAt(2 * kColumn, kTop + 5 * kPitch), "-123564");
  EXPECT_EQ(dc.TextAt(3 * kColumn, kTop + 5 * kPitch), "s132564");
  // The tenor's place at each lead head of the first column, ringed: 6, 5, 3.
  EXPECT_EQ(dc.TextAt(8 * kChar, kTop + 1), "6");
  EXPECT_EQ(dc.TextAt(8 * kChar, kTop + 1 + 12 * kPitch), "5");
  EXPECT_EQ(dc.TextAt(8 * kChar, kTop + 1 + 24 * kPitch), "3");
  EXPECT_EQ(dc.ellipses.size(), 5u);  // and 2, 4 in the second

  // The plain columns draw the treble (thin) and the tenor (its trace colour); the call
  // columns every bell, the treble still in its colour.
  const auto runs = dc.Runs();
  CLineColour colours(doc.get());
  std::vector<std::pair<uint32_t, int>> pens;
  for (const auto& run : runs)
    if (run.lines.size() > 1) pens.push_back({run.pen.colour, run.pen.key});
  const std::vector<std::pair<uint32_t, int>> plain = {{Treble(*doc), 1},
                                                       {colours.TraceColour(0), 2}};
  ASSERT_GE(pens.size(), 4u + 12u);
  EXPECT_EQ(std::vector(pens.begin(), pens.begin() + 2), plain);
  EXPECT_EQ(std::vector(pens.begin() + 2, pens.begin() + 4), plain);
  // The Bob's first row, 563412: the treble fifth.
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(pens[4 + i], std::make_pair(i == 4 ? Treble(*doc) : kColourBlack, 2)) << i;
  // The first column's treble: from rounds down to the first row of the next column.
  const auto treble = std::find_if(runs.begin(), runs.end(), [&](const auto& r) {
    return r.pen.colour == Treble(*doc) && r.pen.key == 1 && !r.lines.empty();
  });
  ASSERT_NE(treble, runs.end());
  ASSERT_EQ(treble->lines.size(), 36u);
  EXPECT_EQ(treble->lines[0], (CanvasRect{kChar + 3, kTop + 7, 2 * kChar + 3, kTop + kPitch + 7}));

  // Closing puts everything back: the composition, the method and the rows of the plain
  // course, and the collection without the temporary composition, unchanged on disk.
  bl->ClosePreview();
  EXPECT_EQ(window.left, 1);
  EXPECT_EQ(coll().m_Comps.size(), comps);
  EXPECT_EQ(doc->m_changer.m_nCompID, plainCourse);
  EXPECT_EQ(doc->m_changer.GetFirstMethodID(), kPB);
  EXPECT_EQ(doc->m_nRows, 61);
  EXPECT_FALSE(doc->IsModified());
  bl.reset();
  EXPECT_EQ(helpIds.id, 7);
}

TEST_F(ShowBLTest, SplicedTouchShowsItsCallsAndMethodChangesInBothStyles) {
  Choose(AddComp(Code(0) + "b" + Code(1) + "p", {kPB, kLB}));
  Open(-1);
  EXPECT_FALSE(bl->IsMethodMode());
  EXPECT_EQ(bl->Title(), " Touch (100)");
  EXPECT_TRUE(bl->LeadNames().empty());

  RecordingShowBLDC rows = Paint();
  EXPECT_EQ(bl->PlainColumns(), 3);  // 101 rows, 36 to a column
  EXPECT_EQ(rows.TextAt(0, kTop), " 123456 PBM");
  EXPECT_EQ(rows.TextAt(0, kTop + 11 * kPitch), " 132546    ");
  EXPECT_EQ(rows.TextAt(0, kTop + 12 * kPitch), "-123564 LBM");
  // The lead end under row 11, one pixel above row 12.
  const auto runs = rows.Runs();
  const bool leadEnd = std::any_of(runs.begin(), runs.end(), [](const auto& r) {
    return std::find(r.lines.begin(), r.lines.end(),
                     CanvasRect{kChar, kTop + 12 * kPitch - 1, 7 * kChar, kTop + 12 * kPitch - 1}) !=
           r.lines.end();
  });
  EXPECT_TRUE(leadEnd);

  // Style 1: the lines over dotted places, the calls and methods written small beside them.
  bl->OnLButtonDblClk();
  EXPECT_EQ(bl->Style(), 1);
  RecordingShowBLDC grid = Paint();
  const int pitch = 7, half = 7, small = 12;
  EXPECT_EQ(bl->RowPitch(), pitch);
  EXPECT_EQ(bl->RowsPerColumn(), 72);
  EXPECT_EQ(grid.TextAt(8 * kChar, kTop + half - small / 2), "PBM");
  EXPECT_EQ(grid.TextAt(0, kTop + 12 * pitch + half - small / 2), "-");
  EXPECT_EQ(grid.TextAt(8 * kChar, kTop + 12 * pitch + half - small / 2), "LBM");
  EXPECT_EQ(grid.TextAt(0, kTop + 11 * pitch), "");  // no rows written out
  const auto gridRuns = grid.Runs();
  const auto dotted = std::find_if(gridRuns.begin(), gridRuns.end(),
                                   [](const auto& r) { return r.pen.text == "dotted"; });
  ASSERT_NE(dotted, gridRuns.end());
  ASSERT_EQ(dotted->lines.size(), 3u);  // between places 1|2, 3|4 and 5|6
  EXPECT_EQ(dotted->lines[0], (CanvasRect{2 * kChar, kTop + pitch, 2 * kChar, kTop + pitch + 500}));

  // A composition has no one-lead style.
  bl->OnLButtonDblClk();
  EXPECT_EQ(bl->Style(), 0);
  view.hints.clear();
  bl->ClosePreview();
  EXPECT_TRUE(view.Saw(HINT_SELECTION_CHANGED));
  EXPECT_EQ(doc->m_nRows, 101);
}

TEST_F(ShowBLTest, MethodWithoutCallsOrWithACallBeyondItsRowsShowsOnlyItsCourse) {
  ChoosePlainCourse();
  CMethod hunt = PlainHuntMinor();
  CMethod late = MakeMethod("Late Bob Minor", 6, "b &x16x16x16", {"14", 40, 40});
  const int huntID = coll().AddMethod(hunt, false);
  const int lateID = coll().AddMethod(late, false);
  for (int id : {huntID, lateID}) {
    Open(id);
    EXPECT_TRUE(bl->LeadNames().empty()) << id;
    Paint();
    EXPECT_EQ(bl->Columns(), bl->PlainColumns()) << id;
    bl->ClosePreview();
  }
}

TEST_F(ShowBLTest, StyleTwoIsOneLeadOfEveryBellInBlackButTheTreble) {
  ChoosePlainCourse();
  Open(kPB);
  bl->OnLButtonDblClk();
  bl->OnLButtonDblClk();
  ASSERT_EQ(bl->Style(), 2);
  RecordingShowBLDC dc = Paint();
  EXPECT_EQ(bl->RowsPerColumn(), 12);
  EXPECT_EQ(bl->PlainColumns(), 1);
  EXPECT_EQ(dc.TextAt(0, 0), "Plain Bob Minor");
  const auto runs = dc.Runs();
  ASSERT_FALSE(runs.empty());
  // The plain column: each bell of rounds in turn, the treble in its colour.
  EXPECT_EQ(runs[0].pen.colour, Treble(*doc));
  for (int b = 1; b < 6; ++b) EXPECT_EQ(runs[static_cast<std::size_t>(b)].pen.colour, kColourBlack);
  EXPECT_EQ(runs[0].lines.size(), 12u);
}

// Keys, double clicks, drags and the wheel, each case from a fresh view on the plain course of
// Plain Bob Minor in a window 200 wide (four columns of 84: it scrolls up to 136).
TEST_F(ShowBLTest, KeysMouseAndWheelChangeSizeStyleAndScroll) {
  enum Kind { Key, DblClk, Move, Drag, Wheel };
  struct Act {
    Kind kind;
    int a = 0, b = 0;
  };
  struct Case {
    const char* name;
    std::vector<Act> acts;
    int font, style, scrollX;
  };
  const int up = static_cast<int>(ShowBLKey::Up), down = static_cast<int>(ShowBLKey::Down);
  const int left = static_cast<int>(ShowBLKey::Left), right = static_cast<int>(ShowBLKey::Right);
  const std::vector<Case> cases = {
      {"up", {{Key, up}}, 4, 0, 0},
      {"up stops at 7", {{Key, up}, {Key, up}, {Key, up}, {Key, up}, {Key, up}}, 7, 0, 0},
      {"down stops at 1", {{Key, down}, {Key, down}, {Key, down}}, 1, 0, 0},
      {"right and left", {{Key, right}, {Key, right}, {Key, left}}, 3, 0, 15},
      {"left stops at 0", {{Key, left}}, 3, 0, 0},
      {"right stops at the end", std::vector<Act>(12, {Key, right}), 3, 0, 136},
      {"styles of a method", {{DblClk}}, 3, 1, 0},
      {"styles of a method 2", {{DblClk}, {DblClk}}, 3, 2, 0},
      {"styles of a method 3", {{DblClk}, {DblClk}, {DblClk}}, 3, 0, 0},
      {"first drag move only notes", {{Drag, 100, 100}}, 3, 0, 0},
      {"short drags do nothing", {{Drag, 100, 100}, {Drag, 100, 119}, {Drag, 91, 100}}, 3, 0, 0},
      {"drag up is larger", {{Drag, 100, 100}, {Drag, 100, 80}}, 4, 0, 0},
      {"drag down is smaller", {{Drag, 100, 100}, {Drag, 103, 125}}, 2, 0, 0},
      {"drag left scrolls right", {{Drag, 100, 100}, {Drag, 70, 101}}, 3, 0, 30},
      {"short moves add up from the last that acted",
       {{Drag, 100, 100}, {Drag, 106, 100}, {Drag, 91, 100}, {Drag, 89, 100}}, 3, 0, 11},
      {"each drag move that acts moves on",
       {{Drag, 100, 100}, {Drag, 50, 100}, {Drag, 30, 100}}, 3, 0, 70},
      {"a move without buttons ends the drag",
       {{Drag, 100, 100}, {Move, 100, 100}, {Drag, 100, 40}}, 3, 0, 0},
      {"wheel towards the user", {{Wheel, -120}}, 3, 0, 9},
      {"wheel away", {{Wheel, -240}, {Wheel, 120}}, 3, 0, 9},
  };
  ChoosePlainCourse();
  window.client = {200, 600};
  for (const Case& c : cases) {
    GetProfile().WriteProfileInt("Settings", "BLFontIndex", 3);
    GetProfile().WriteProfileInt("Settings", "ShowBLStyle", 0);
    Open(kPB);
    Paint();
    for (const Act& act : c.acts) {
      switch (act.kind) {
        case Key: EXPECT_TRUE(bl->OnKeyDown(static_cast<ShowBLKey>(act.a))) << c.name; break;
        case DblClk: bl->OnLButtonDblClk(); break;
        case Move: bl->OnMouseMove(act.a, act.b, false); break;
        case Drag: bl->OnMouseMove(act.a, act.b, true); break;
        case Wheel: bl->OnMouseWheel(act.a); break;
      }
      Paint();
    }
    EXPECT_EQ(bl->FontIndex(), c.font) << c.name;
    EXPECT_EQ(bl->Style(), c.style) << c.name;
    EXPECT_EQ(bl->ScrollX(), c.scrollX) << c.name;
    EXPECT_EQ(window.hbar.pos, c.scrollX) << c.name;
    bl->ClosePreview();
    bl.reset();
  }
  Open(kPB);
  EXPECT_FALSE(bl->OnKeyDown(ShowBLKey::Other));
}

TEST_F(ShowBLTest, SizeAndStyleAreKeptAndDamagedValuesComeBackInRange) {
  ChoosePlainCourse();
  GetProfile().WriteProfileInt("Settings", "BLFontIndex", 99);
  GetProfile().WriteProfileInt("Settings", "ShowBLStyle", 2);
  Open(-1);  // a composition: style 2 is a method's only
  EXPECT_EQ(bl->FontIndex(), 7);
  EXPECT_EQ(bl->Style(), 0);
  bl->OnKeyDown(ShowBLKey::Down);
  bl->OnLButtonDblClk();
  bl->ClosePreview();
  bl.reset();
  EXPECT_EQ(GetProfile().GetProfileInt("Settings", "BLFontIndex", 0), 6);
  EXPECT_EQ(GetProfile().GetProfileInt("Settings", "ShowBLStyle", 0), 1);

  GetProfile().WriteProfileInt("Settings", "BLFontIndex", -4);
  Open(kPB);
  EXPECT_EQ(bl->FontIndex(), 1);
  EXPECT_EQ(bl->Style(), 1);
}

TEST_F(ShowBLTest, HelpShowsOnTheFirstSecondSixthAndEleventhOpeningOnly) {
  ChoosePlainCourse();
  std::vector<int> shownAt;
  for (int opening = 1; opening <= 14; ++opening) {
    prompts.Clear();
    Open(-1);
    const auto requests = prompts.Requests();
    if (!requests.empty()) {
      shownAt.push_back(opening);
      EXPECT_EQ(requests[0].caption, "Help");
      EXPECT_EQ(requests[0].icon, PromptIcon::None);
      EXPECT_EQ(requests[0].text.substr(0, 27), "Click the bell you want to ");
    }
    bl->ClosePreview();
    bl.reset();
  }
  EXPECT_EQ(shownAt, (std::vector<int>{1, 2, 6, 11}));
  EXPECT_EQ(GetProfile().GetProfileInt("Settings", "BLUseCount", 0), 11);
}

// However small the window, large the font or short the lead, a column holds at least one row
// and there is at least one column; a method whose notation rings no change steps by two.
TEST_F(ShowBLTest, LayoutNeverHasAnEmptyColumnOrAZeroLead) {
  CMethod empty = MakeMethod("Empty Minor", 6, "");
  const int emptyID = coll().AddMethod(empty, false);
  struct Case {
    const char* name;
    int methodID;
    CanvasSize client;
    int font, leadLength;
  };
  const std::vector<Case> cases = {
      {"tiny window", kPB, {30, 12}, 3, 12},
      {"largest font in a short window", kPB, {800, 90}, 7, 12},
      {"no changes in the lead", emptyID, {800, 600}, 3, 2},
      {"no changes, tiny window", emptyID, {20, 5}, 7, 2},
  };
  for (const Case& c : cases) {
    Choose(AddComp("p", {}, 0, "Plain Course"), c.methodID);
    GetProfile().WriteProfileInt("Settings", "BLFontIndex", c.font);
    window.client = c.client;
    Open(-1);
    RecordingShowBLDC dc = Paint();
    EXPECT_EQ(bl->LeadLength(), c.leadLength) << c.name;
    EXPECT_GE(bl->RowsPerColumn(), 1) << c.name;
    EXPECT_GE(bl->PlainColumns(), 1) << c.name;
    EXPECT_GE(bl->TotalSize().cx, bl->ColumnWidth()) << c.name;
    bl->ClosePreview();
    bl.reset();
  }
}

// A method on another number of bells is shown on its own stage and closing gives the ring its
// number back; the look changes nothing of the ringing: the unsaved striking record keeps its
// blows and the lead manual bell stays.
TEST_F(ShowBLTest, AMethodOnAnotherStageLeavesTheStrikingRecordAndTheLeadManualBell) {
  CMethod doubles = GrandsireDoubles();
  const int grandsire = coll().AddMethod(doubles, false);
  ChoosePlainCourse();
  doc->SetNumberOfBells(8);
  doc->SetLeadManualBell(6);
  for (int row = 0; row < 2; ++row)
    for (int bell = 0; bell < 8; ++bell)
      doc->m_strikingStats.AddBlow(bell, 1 - row, bell == 0, static_cast<float>(bell), bell,
                                   static_cast<uint32_t>(1000 + 250 * (8 * row + bell)));
  ASSERT_EQ(doc->m_strikingStats.m_nBlows, 16);
  ASSERT_FALSE(doc->m_strikingStats.m_bSaved);

  Open(grandsire);
  EXPECT_EQ(doc->m_nBells, 6);  // the doubles with a tenor behind
  bl->ClosePreview();
  bl.reset();

  EXPECT_EQ(doc->m_nBells, 8);
  EXPECT_EQ(doc->m_strikingStats.m_nBells, 8);
  EXPECT_EQ(doc->m_strikingStats.m_nBlows, 16);
  EXPECT_FALSE(doc->m_strikingStats.m_bSaved);
  EXPECT_FALSE(doc->m_bStrikingResetDeferred);
  EXPECT_EQ(doc->GetLeadManualBell(), 6);
  // A change of the number of bells that is the ringer's own still starts a new record.
  doc->SetNumberOfBells(6);
  EXPECT_EQ(doc->m_strikingStats.m_nBlows, 0);
  EXPECT_EQ(doc->GetLeadManualBell(), 0);
}
