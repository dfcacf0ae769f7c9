// What the bells view paints, read from a recording canvas: the pictures at the places the
// layout gives them, the bars, the symbols, the scores, the call text, the caption and the
// striking strip, for a ring standing in a circle, changes on eight in a line, twelve moving
// ringers and a crescent.

#include <filesystem>
#include <fstream>

#include "../platform/bmp_bytes.h"
#include "doc_fixture.h"
#include "options/trace_colours.h"
#include "platform/picture_cache.h"
#include "platform/recording_canvas.h"
#include "ringing/bells_picture_cache.h"
#include "ringing/bells_view.h"
#include "ringing/line_colour.h"

namespace {

class RecordingWindow : public IBellsViewWindow {
 public:
  void Invalidate(const DeviceRect& rc, bool) override { invalidated.push_back(rc); }
  void InvalidateAll() override { ++all; }
  void PlaceStartButton(const DeviceRect& rc) override { button = rc; }
  void SetStartButtonCaption(const std::string& caption) override { captions.push_back(caption); }
  void TakeFocus() override { ++focus; }
  std::vector<DeviceRect> invalidated;
  std::vector<std::string> captions;
  DeviceRect button;
  int all = 0, focus = 0;
};

CanvasRect ToCanvas(const DeviceRect& rc) { return {rc.left, rc.top, rc.right, rc.bottom}; }

bool Inside(const CanvasRect& inner, const CanvasRect& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

constexpr uint32_t kBlue = MakeColour(0, 0, 255);
constexpr uint32_t kYellow = MakeColour(255, 255, 50);

class DrawTest : public DocTest {
 protected:
  void Put(const std::string& rel, int w, int h) {
    BmpSpec spec{.width = w, .height = h, .bitCount = 24};
    spec.bits.assign(static_cast<size_t>((3 * w + 3) / 4 * 4) * h, 0x60);
    const std::filesystem::path path = std::filesystem::path(install.Path()) / rel;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << MakeBmp(spec);
  }
  void PutBellSet(const std::string& set, int w, int h) {
    for (const char* rest : {"dl_256", "ul_256", "dr_256", "ur_256"})
      Put("Bells/Pictures/" + set + "/bell_" + rest + ".bmp", w, h);
  }
  // The view on the document in a window of 800 x 600 (text 8 pixels a character, 16 high).
  void Open(int nBells) {
    doc->SetNumberOfBells(nBells);
    view.SetWindow(&window);
    view.SetFontMetrics({64, 16, 56, 16, 16, 16});
    doc->AddView(&view);
    view.OnInitialUpdate();
    view.OnSize(800, 600);
  }
  std::vector<CanvasCall> Paint() {
    canvas = RecordingCanvas();
    view.OnDraw(canvas);
    return canvas.calls;
  }
  CanvasRect BellRect(int position) { return ToCanvas(view.m_layout.ToDevice(view.m_layout.m_rcBells[position])); }
  // The text call drawn inside a bell's rectangle.
  std::vector<CanvasCall> TextsIn(const CanvasRect& rc) {
    std::vector<CanvasCall> out;
    for (const CanvasCall& c : canvas.Of(CanvasCall::Text))
      if (c.rc.left >= rc.left && c.rc.left < rc.right && c.rc.top >= rc.top && c.rc.top < rc.bottom)
        out.push_back(c);
    return out;
  }
  // The colour of the fill that covers this point last.
  uint32_t FillAt(int x, int y) {
    uint32_t colour = 0xFFFFFFFF;
    for (const CanvasCall& c : canvas.Of(CanvasCall::Fill))
      if (x >= c.rc.left && x < c.rc.right && y >= c.rc.top && y < c.rc.bottom) colour = c.colour;
    return colour;
  }

  CBellsView view;
  RecordingWindow window;
  RecordingCanvas canvas;
};

TEST_F(DrawTest, SixBellsStandingInACircle) {
  PutBellSet("Square", 32, 32);
  doc->m_options.SetPictureSet("Square");
  Open(6);
  ASSERT_TRUE(view.m_layout.m_bCircle);
  EXPECT_EQ(window.captions.back(), "Start");
  EXPECT_EQ(window.button, view.m_layout.ToDevice(view.m_layout.m_rcStartButton));
  const auto calls = Paint();
  // White behind everything, first.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].kind, CanvasCall::Fill);
  EXPECT_EQ(calls[0].rc, (CanvasRect{0, 0, 800, 600}));
  EXPECT_EQ(calls[0].colour, kColourWhite);
  // Each bell down, copied from the scaled pictures into its own place, right-hand pictures at
  // position 0 and past the middle.
  const auto pictures = canvas.Of(CanvasCall::CopyCached);
  ASSERT_EQ(pictures.size(), 6u);
  for (int p = 0; p < 6; ++p) {
    EXPECT_TRUE(Inside(pictures[p].rc, BellRect(p))) << p;
    const int side = p == 0 || p > 3 ? 1 : 0;
    EXPECT_EQ(pictures[p].key, BellPictureKey(BellPicture::Down, side)) << p;
  }
  // The symbols in black in the line under each picture: left on side 0, right on side 1.
  EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  for (int p = 0; p < 6; ++p) {
    const auto texts = TextsIn(BellRect(p));
    ASSERT_EQ(texts.size(), 1u) << p;
    EXPECT_EQ(texts[0].colour, kColourBlack);
    const int pad = view.m_layout.LogicalToPixels(5);
    if (p == 0 || p > 3)
      EXPECT_EQ(texts[0].rc.left, BellRect(p).right - pad - 8) << p;
    else
      EXPECT_EQ(texts[0].rc.left, BellRect(p).left + pad) << p;
  }
}

TEST_F(DrawTest, ABellThatRangShowsItsOtherStrokeAndOnlyItsPlaceRepaints) {
  PutBellSet("Square", 32, 32);
  doc->m_options.SetPictureSet("Square");
  Open(6);
  window.invalidated.clear();
  view.SetBellPicture(2, false, false, false);
  ASSERT_EQ(window.invalidated.size(), 1u);
  EXPECT_EQ(ToCanvas(window.invalidated[0]), BellRect(2));
  canvas = RecordingCanvas();
  canvas.SetClip(BellRect(2));
  view.OnDraw(canvas);
  const auto pictures = canvas.Of(CanvasCall::CopyCached);
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].key, BellPictureKey(BellPicture::Up, 0));
  // With Bell Movement off the computer's bells stay down, and nothing repaints for a blow.
  doc->m_viewStatus.m_bBellMovementOn = false;
  window.invalidated.clear();
  view.SetBellPicture(3, false, false, false);
  EXPECT_TRUE(window.invalidated.empty());
  Paint();
  for (const CanvasCall& c : canvas.Of(CanvasCall::CopyCached))
    EXPECT_NE(c.key, BellPictureKey(BellPicture::Up, 0));
}

// A repaint in the middle of a swing: the frame while the bell's movement is shown, else its
// still picture (the computer's bell down).
TEST_F(DrawTest, ASwingFrameIsDrawnOnlyWhileTheBellsMovementIsShown) {
  PutBellSet("Square", 32, 32);
  for (const char* rest : {"01l_256", "02l_256", "03l_256", "01r_256", "02r_256", "03r_256"})
    Put(std::string("Bells/Pictures/Square/bell_") + rest + ".bmp", 32, 32);
  doc->m_options.SetPictureSet("Square");
  Open(6);
  ASSERT_EQ(view.m_nSwingFrames, 3);
  const int p = view.BellToPosition(2);
  view.m_nSwingFrame[2] = 1;
  view.SetBellPicture(2, false, false, true);
  for (bool movement : {true, false}) {
    doc->m_viewStatus.m_bBellMovementOn = movement;
    canvas = RecordingCanvas();
    canvas.SetClip(BellRect(p));
    view.OnDraw(canvas);
    const auto pictures = canvas.Of(CanvasCall::CopyCached);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].key, movement ? BellPictureKey(BellPicture::Frame, 0, 1)
                                        : BellPictureKey(BellPicture::Down, 0))
        << movement;
  }
}

TEST_F(DrawTest, ChangesOnEightInALineWithPeoplesBellsACallAndTheCaption) {
  PutBellSet("Tall", 40, 80);
  doc->m_options.SetPictureSet("Tall");
  doc->m_options.SetRingerLayout(kRingerLine);
  Open(8);
  ASSERT_FALSE(view.m_layout.m_bCircle);
  doc->SetLeadManualBell(2);
  doc->TakePersonBell(2);
  doc->m_viewStatus.m_bHighlightOn = true;
  doc->m_actions.m_bRinging = true;
  view.m_nBellToFollow = 5;
  view.m_nLastCall = 1;
  view.ShowCallText(kPB, false);
  Paint();
  // The line runs left to right: bell b at position b, each picture inside its place.
  const auto pictures = canvas.Of(CanvasCall::CopyCached);
  ASSERT_EQ(pictures.size(), 8u);
  for (int p = 0; p < 8; ++p) EXPECT_TRUE(Inside(pictures[p].rc, BellRect(p))) << p;
  // Bars: blue under the lead manual bell, yellow under the bell to follow, black elsewhere.
  auto bottomBar = [&](int p) { return FillAt((BellRect(p).left + BellRect(p).right) / 2, BellRect(p).bottom - 1); };
  EXPECT_EQ(bottomBar(2), kBlue);
  EXPECT_EQ(bottomBar(5), kYellow);
  EXPECT_EQ(bottomBar(0), kColourBlack);
  // The symbols in white in the bar at the top of each place.
  for (int p = 0; p < 8; ++p) {
    const auto texts = TextsIn(BellRect(p));
    ASSERT_FALSE(texts.empty()) << p;
    EXPECT_EQ(texts[0].text, std::string(1, g_BellChars[p]));
    EXPECT_EQ(texts[0].colour, kColourWhite);
    EXPECT_EQ(texts[0].rc.top, BellRect(p).top);
  }
  // The call centred on its line, the method's name centred across the view.
  const CanvasCall* call = canvas.FindText("Bob");
  ASSERT_NE(call, nullptr);
  const CanvasRect callRect = ToCanvas(view.m_layout.ToDevice(view.m_layout.m_rcCallText));
  EXPECT_EQ(call->rc.left, (callRect.left + callRect.right - 24) / 2);
  EXPECT_EQ(call->rc.top, callRect.top);
  const CanvasCall* caption = canvas.FindText("Plain Bob Minor");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->rc.left, (800 - 15 * 8) / 2);
  EXPECT_EQ(caption->rc.top, view.m_layout.LogicalToPixels(-view.m_layout.m_nCaptionTop));
}

TEST_F(DrawTest, TheBellToFollowRepaintsWhereItWasAndWhereItIs) {
  PutBellSet("Tall", 40, 80);
  doc->m_options.SetPictureSet("Tall");
  doc->m_options.SetRingerLayout(kRingerLine);
  Open(8);
  window.invalidated.clear();
  view.m_nBellToFollow = 3;
  view.UpdateFollowHighlight();
  view.m_nBellToFollow = 6;
  view.UpdateFollowHighlight();
  view.UpdateFollowHighlight();  // no change: nothing more
  std::vector<CanvasRect> rects;
  for (const DeviceRect& rc : window.invalidated) rects.push_back(ToCanvas(rc));
  EXPECT_EQ(rects, (std::vector<CanvasRect>{BellRect(3), BellRect(3), BellRect(6)}));
}

TEST_F(DrawTest, ANewNumberOfBellsIsLaidOutAndPaintedAtItsNewPlaces) {
  PutBellSet("Square", 32, 32);
  doc->m_options.SetPictureSet("Square");
  Open(6);
  window.invalidated.clear();
  doc->SetNumberOfBells(8);
  doc->UpdateAllViews(nullptr, HINT_BELLS_CHANGED);
  EXPECT_EQ(view.m_layout.m_nSetUpBells, 8);
  // Every new place is painted again.
  for (int p = 0; p < 8; ++p) {
    bool found = false;
    for (const DeviceRect& rc : window.invalidated) found = found || ToCanvas(rc) == BellRect(p);
    EXPECT_TRUE(found) << p;
  }
  Paint();
  const auto pictures = canvas.Of(CanvasCall::CopyCached);
  ASSERT_EQ(pictures.size(), 8u);
  for (int p = 0; p < 8; ++p) EXPECT_TRUE(Inside(pictures[p].rc, BellRect(p))) << p;
  EXPECT_EQ(canvas.Texts().back(), "8");
}

TEST_F(DrawTest, TwelveMovingRingersAreStretchedFromTheirRopes) {
  for (int r = 0; r < 12; ++r) {
    const std::string folder = "Rope" + std::to_string(r);
    doc->m_options.SetRingerPicture(r, folder);
    for (const char* rest : {"hand", "back"})
      Put("Bells/Pictures/" + g_strPictureSet + "/" + folder + "/bell_" + rest + ".bmp", 20, 60);
  }
  doc->m_options.SetPictureSet(g_strPictureSet);
  doc->m_options.SetRingerLayout(kRingerLine);
  Open(12);
  ASSERT_TRUE(view.m_pictures.m_bMovingRingers);
  ASSERT_EQ(view.m_pictures.m_nRopes, 12);
  view.SetBellPicture(4, false, false, false);  // at backstroke
  Paint();
  const auto ropes = canvas.Of(CanvasCall::Stretch);
  ASSERT_EQ(ropes.size(), 12u);
  EXPECT_TRUE(canvas.Of(CanvasCall::CopyCached).empty());
  for (int p = 0; p < 12; ++p) {
    EXPECT_TRUE(Inside(ropes[p].rc, BellRect(p))) << p;
    const RopePictures& rope = view.m_pictures.m_ropes[p];
    EXPECT_EQ(ropes[p].picture, p == 4 ? &rope.back.GetBitmap() : &rope.hand.GetBitmap()) << p;
  }
  EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9",
                                                      "0", "e", "t"}));
}

TEST_F(DrawTest, ACrescentShrinksTheMiddleRingersAndMarksTheTrebleAndCovers) {
  PutBellSet("Tall", 40, 80);
  doc->m_options.SetPictureSet("Tall");
  doc->m_options.SetRingerLayout(kRingerCrescent);
  Open(7);
  doc->m_nBellsNeeded = 6;  // the seventh is a cover bell
  Paint();
  const auto pictures = canvas.Of(CanvasCall::Stretch);
  ASSERT_EQ(pictures.size(), 7u);
  for (int p = 0; p < 7; ++p) EXPECT_TRUE(Inside(pictures[p].rc, BellRect(p))) << p;
  // Left to right the positions are 1..6 then 0; the middle one (position 4) is the smallest.
  EXPECT_LT(pictures[4].rc.Width(), pictures[1].rc.Width());
  EXPECT_EQ(pictures[0].rc.Width(), pictures[1].rc.Width());  // the two ends
  EXPECT_LT(pictures[6].rc.Width(), pictures[0].rc.Width());
  auto bottomBar = [&](int p) { return FillAt((BellRect(p).left + BellRect(p).right) / 2, BellRect(p).bottom - 1); };
  EXPECT_EQ(bottomBar(0), TraceColourAt(doc->m_options.GetTrebleColour()));
  EXPECT_EQ(bottomBar(6), kBlue);
  EXPECT_EQ(bottomBar(3), kColourBlack);
}

TEST_F(DrawTest, ScoresAfterRingingAndTheStrikingStrip) {
  PutBellSet("Square", 32, 32);
  doc->m_options.SetPictureSet("Square");
  doc->m_viewStatus.m_bStrikingDisplayOn = true;
  Open(6);
  CStrikingStats& stats = doc->m_strikingStats;
  stats.Init(6, true);
  stats.SetInterval(200);
  stats.AddBlow(1, 1, true, 1.0f, 1, 5000);
  stats.SetError(1, 1, 0, 5000);
  view.ShowScoresAfterRinging(true);
  view.m_stripMarks[3] = {true, 300, 8};
  view.m_nMarkY = view.m_layout.m_rcStrikingStrip.top;
  Paint();
  char score[16];
  std::snprintf(score, sizeof score, "%3.1f", static_cast<double>(stats.GetScore(1)));
  const auto inBell1 = TextsIn(BellRect(1));
  ASSERT_EQ(inBell1.size(), 2u);
  EXPECT_EQ(inBell1[1].text, score);
  EXPECT_EQ(inBell1[1].rc.left, BellRect(1).right - view.m_layout.LogicalToPixels(5) - 8 * static_cast<int>(std::string(score).size()));
  EXPECT_EQ(TextsIn(BellRect(2)).size(), 1u);  // no blows measured: no score
  // Six dashes on the marker line, the dash of place i centred at (i + 2) strip widths / (n + 3).
  const CanvasRect marker = ToCanvas(view.m_layout.ToDevice(view.m_layout.m_rcMarkerLine));
  std::vector<int> dashes;
  for (const CanvasCall& c : canvas.Of(CanvasCall::Text))
    if (c.text == "-") {
      EXPECT_EQ(c.rc.top, marker.top);
      dashes.push_back(c.rc.left);
    }
  ASSERT_EQ(dashes.size(), 6u);
  const int width = view.m_layout.m_rcStrikingStrip.Width();
  for (int i = 0; i < 6; ++i) EXPECT_EQ(dashes[i], view.m_layout.LogicalToPixels((i + 2) * (width / 9)) - 4);
  // The mark of bell 4 in its line colour.
  const CanvasCall* mark = canvas.FindText("4");
  ASSERT_NE(mark, nullptr);
  const CanvasCall* lastFour = nullptr;
  for (const CanvasCall& c : canvas.calls)
    if (c.kind == CanvasCall::Text && c.text == "4") lastFour = &c;
  ASSERT_NE(lastFour, nullptr);
  CLineColour colours(doc.get());
  EXPECT_EQ(lastFour->colour, colours.ColourOf('4'));
  EXPECT_EQ(lastFour->rc.left, view.m_layout.LogicalToPixels(300));
}

// The call text of a call-change composition names the change.
class CallChangeDoc : public IStrokeClockDocument {
 public:
  int GetBells() const override { return 6; }
  const std::string& GetRow() const override { return row; }
  const std::string& GetNextRow() const override { return row; }
  bool IsHandstrokeRow() const override { return true; }
  bool GetHandstrokeNext(int) const override { return true; }
  void SetHandstrokeNext(int, bool) override {}
  bool IsPersonBell(int) override { return false; }
  int GetFirstPersonBell() override { return -1; }
  void ClearPersonBells(bool) override {}
  void ResetStrokeFlags() override {}
  void PrepareNextRow() override {}
  void NextRow() override {}
  int GetNextCaptionCode() override { return -1; }
  int GetCallDue(bool*) override { return 0; }
  bool GetCallChangePair(int* x, int* y) override {
    *x = a;
    *y = b;
    return true;
  }
  bool IsAtLeadEnd() override { return false; }
  bool IsCallChanges() override { return callChanges; }
  void EnableStart() override {}
  CRingingActions& GetActions() override { return *actions; }
  void SetStrikingInterval(int) override {}
  void OnSensorBlow(int) override {}
  void OnAutoStartDue() override {}
  void SendHint(long, uintptr_t) override {}
  std::string row = "123456";
  int a = 0, b = 0;
  bool callChanges = true;
  CRingingActions* actions = nullptr;
};

TEST(CallText, NamesTheCallOrTheCallChange) {
  struct Case {
    bool callChanges;
    int call, a, b;
    const char* text;
  } cases[] = {
      {true, 1, 3, 5, "3 to 5"}, {true, 1, 4, 0, "4 lead"}, {false, 1, 3, 5, "Bob"},
      {false, 2, 0, 0, "Single"}, {false, 3, 0, 0, "Call X"}, {false, 4, 0, 0, "Call Y"},
      {false, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    CBellsView view;
    CallChangeDoc doc;
    doc.callChanges = c.callChanges;
    doc.a = c.a;
    doc.b = c.b;
    view.SetClockDocument(&doc);
    EXPECT_EQ(view.CallText(c.call), c.text) << c.call << " " << c.a << " " << c.b;
  }
}

TEST_F(DrawTest, CaptionsShowTheStatusWordsAndNonConductedRingingNoMethodName) {
  PutBellSet("Square", 32, 32);
  doc->m_options.SetPictureSet("Square");
  Open(6);
  EXPECT_EQ(view.CaptionText(CAPTION_THATS_ALL), "That's All");
  EXPECT_EQ(view.CaptionText(CAPTION_STAND), "Stand");
  EXPECT_EQ(view.CaptionText(CAPTION_ROUNDS), "Rounds");
  EXPECT_EQ(view.CaptionText(CAPTION_RESTART), "Restart");
  EXPECT_EQ(view.CaptionText(CAPTION_AUTO_START), "AutoStart");
  EXPECT_EQ(view.CaptionText(-1), "");
  window.invalidated.clear();
  view.ShowCallText(kLB, false);
  EXPECT_EQ(view.m_nCaptionCode, kLB);
  ASSERT_EQ(window.invalidated.size(), 1u);
  EXPECT_EQ(window.invalidated[0], view.CaptionRect());
  doc->m_options.SetNonConducted(true);
  view.ShowCallText(kPB, false);
  EXPECT_EQ(view.m_nCaptionCode, -1);
  Paint();
  EXPECT_EQ(canvas.FindText("Plain Bob Minor"), nullptr);
}

TEST_F(DrawTest, StoppingWithAutoStartResetsOnlyTheComputersBells) {
  PutBellSet("Square", 32, 32);
  doc->m_options.SetPictureSet("Square");
  Open(6);
  doc->TakePersonBell(1);
  for (int b = 0; b < 6; ++b) view.SetBellPicture(b, false, b == 1, true);
  view.ResetBellPictures(false);
  for (int b = 0; b < 6; ++b) EXPECT_EQ(view.m_nBellStroke[view.BellToPosition(b)], b == 1 ? 0 : 1) << b;
}

// Which bells are traced, and in which colour, as the options and the ringers say.
TEST_F(DrawTest, LineColoursTraceARunOfBells) {
  CLineColour colours(doc.get());
  struct Case {
    int nBells, needed, lowestPerson, traced;
    std::string expected;  // trace index of bells 1.. n, '.' for none
  } cases[] = {
      {8, 6, -1, 2, "....." "01" "."},  // nobody rings: the run ends at the method's last bell
      {8, 8, 2, 3, ".." "012" "..."},    // a person rings 3: 3, 4, 5 traced
      {8, 8, 7, 2, "......." "0"},       // a person rings 8 of 8: only 8
      {6, 6, 0, 2, "01...."},            // the treble traced too
  };
  for (const Case& c : cases) {
    doc->SetNumberOfBells(c.nBells);
    doc->m_nBellsNeeded = c.needed;
    doc->m_nLowestPersonBell = c.lowestPerson;
    doc->m_options.SetTraceBellCount(c.traced);
    std::string got;
    for (int b = 0; b < c.nBells; ++b) {
      const int i = colours.TraceBellIndex(g_BellChars[b]);
      got += i < 0 ? '.' : static_cast<char>('0' + i);
    }
    EXPECT_EQ(got, c.expected) << c.nBells << " " << c.lowestPerson;
  }
  // The treble takes the treble colour even when traced; a traced bell its trace colour.
  doc->m_options.SetTrebleColour(3);
  doc->m_options.SetTraceBellColour(1, 4);
  EXPECT_EQ(colours.ColourOf('1'), g_TraceColours[3]);
  EXPECT_EQ(colours.ColourOf('2'), g_TraceColours[4]);
  EXPECT_EQ(colours.ColourOf('5'), kColourBlack);
  RecordingCanvas dc;
  dc.SetTextColour(0x123456);
  EXPECT_EQ(colours.SetTextColour(dc, '2'), 0x123456u);
  EXPECT_EQ(dc.SetTextColour(0), g_TraceColours[4]);
}

TEST_F(DrawTest, ColourIndexesOutsideTheTableAreClamped) {
  CLineColour colours(doc.get());
  doc->m_options.SetTrebleColour(99);
  doc->m_options.SetTraceBellColour(0, -5);
  doc->m_nLowestPersonBell = 2;
  doc->m_options.SetTraceBellCount(1);
  EXPECT_EQ(colours.ColourOf('1'), g_TraceColours[kTraceColourCount - 1]);
  EXPECT_EQ(colours.ColourOf('3'), g_TraceColours[0]);
  EXPECT_EQ(colours.TraceColour(7), g_TraceColours[doc->m_options.GetTraceBellColour(7) < 0 ? 0 : doc->m_options.GetTraceBellColour(7)]);
}

}  // namespace
