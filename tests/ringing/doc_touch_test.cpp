// Whole touches generated at once: the row lines the rows views read, the count of changes,
// and the limit on touches that do not come round.

#include <fstream>

#include "doc_fixture.h"

namespace {

// The lines of a touch rung without calls or method changes after the first row: each line
// but the last ends with its separator and three blanks.
void ExpectPlainLines(const CVesk3Doc& doc, int from, int to, const std::vector<int>& leadEnds) {
  for (int i = from; i < to; ++i) {
    const std::string& line = doc.m_rows[static_cast<std::size_t>(i)];
    const bool leadEnd = std::find(leadEnds.begin(), leadEnds.end(), i) != leadEnds.end();
    EXPECT_EQ(line.size(), 11u) << "line " << i;
    EXPECT_EQ(line.substr(7), leadEnd ? "_   " : "    ") << "line " << i;
    EXPECT_EQ(line[0], ' ') << "line " << i;
  }
}

}  // namespace

TEST_F(DocTest, PlainCourseGivesItsRowsLeadEndsAndSixtyChanges) {
  Choose(AddComp("p"), kPB);
  ASSERT_TRUE(doc->GenerateTouch(kMaxTouchRows));

  ASSERT_EQ(doc->m_nRows, 61);
  EXPECT_EQ(Line(0), " 123456 PBM");  // the first change switches to the chosen method
  for (int i = 0; i < 12; ++i) EXPECT_EQ(RowOf(i + 1), kPlainBobFirstLead[static_cast<std::size_t>(i)]);
  for (int lead = 0; lead < 5; ++lead)
    EXPECT_EQ(RowOf(12 * (lead + 1)), kPlainBobLeadHeads[static_cast<std::size_t>(lead)]);
  ExpectPlainLines(*doc, 1, 60, {11, 23, 35, 47, 59});
  EXPECT_EQ(Line(60), " 123456");  // no row follows it
  // Counted from -1, with the rounds at the end added afterwards.
  EXPECT_EQ(doc->m_nChanges, 60);
  EXPECT_TRUE(prompts.Texts().empty());
  EXPECT_TRUE(sound.prompts.empty());  // silent, even for that's all

  // The ringing state is as it was before.
  EXPECT_FALSE(doc->m_bInChanges);
  EXPECT_TRUE(doc->m_bHandstroke);
  EXPECT_FALSE(doc->m_actions.m_bSilence);
  EXPECT_FALSE(doc->m_actions.m_bStandPending || doc->m_actions.m_bRequestPending ||
               doc->m_bThatsAllCalled || doc->m_bCameRound);
  EXPECT_TRUE(doc->m_actions.m_bStopAtRounds);
  EXPECT_EQ(doc->m_nRewindRow, -1);
  // The chosen method survives the engine's reset, so the touch can be generated again.
  EXPECT_EQ(doc->m_changer.GetFirstMethodID(), kPB);
  ASSERT_TRUE(doc->GenerateTouch(kMaxTouchRows));
  EXPECT_EQ(doc->m_nRows, 61);
}

TEST_F(DocTest, BobsMarkTheirRowsAndThreeBringItRound) {
  Choose(AddComp("bbb"), kPB);
  ASSERT_TRUE(doc->GenerateTouch(kMaxTouchRows));
  // A Bob (14 for the lead-end 12) keeps 1, 2 and 3 and turns the back three: 123564, 123645.
  ASSERT_EQ(doc->m_nRows, 37);
  EXPECT_EQ(Line(11), " 132546_   ");
  EXPECT_EQ(Line(12), "-123564    ");
  EXPECT_EQ(Line(24), "-123645    ");
  EXPECT_EQ(Line(36), "-123456");
  EXPECT_EQ(Line(13), " 215346    ");
  EXPECT_EQ(doc->m_nChanges, 36);
}

TEST_F(DocTest, MethodChangeNamesTheNewMethodOnTheRowBeforeIt) {
  // A bobbed lead of Plain Bob, then a plain lead of Little Bob (x16x14x16x12), by hand.
  const int comp = AddComp(Code(0) + "b" + Code(1) + "p", {kPB, kLB});
  Choose(comp);
  ASSERT_TRUE(doc->GenerateTouch(20));

  ASSERT_EQ(doc->m_nRows, 21);
  EXPECT_EQ(Line(0), " 123456 PBM");
  EXPECT_EQ(Line(11), " 132546_   ");
  EXPECT_EQ(Line(12), "-123564 LBM");
  const std::vector<std::string> littleBob = {"215346", "251436", "524163", "542136",
                                              "451263", "415623", "146532", "145623"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(RowOf(13 + i), littleBob[static_cast<std::size_t>(i)]);
  EXPECT_EQ(Line(19), " 146532_   ");
  EXPECT_EQ(Line(20), " 145623");
  // Stopped by a limit short of the whole touch's: nothing is said.
  EXPECT_TRUE(prompts.Texts().empty());
}

TEST_F(DocTest, TouchThatNeverComesRoundStopsAtTheLimitWithTheMessage) {
  // The plain course comes round every 60 rows; a count of 1001 rounds is never reached.
  Choose(AddComp("p", {}, 1001), kPB);
  ASSERT_TRUE(doc->GenerateTouch(kMaxTouchRows));
  EXPECT_EQ(doc->m_nRows, kMaxTouchRows + 1);
  const auto requests = prompts.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].text, "Touch truncated after 60000 rows!");
  EXPECT_EQ(requests[0].caption, "");
  EXPECT_EQ(requests[0].icon, PromptIcon::Warning);
  EXPECT_EQ(RowOf(60000), "123456");  // a rounds it passed through
}

TEST_F(DocTest, TouchComingRoundOnTheLastRowAllowedIsNotTruncated) {
  Choose(AddComp("p", {}, 1000), kPB);  // the 1000th rounds is row 60,000
  ASSERT_TRUE(doc->GenerateTouch(kMaxTouchRows));
  EXPECT_EQ(doc->m_nRows, kMaxTouchRows + 1);
  EXPECT_EQ(doc->m_nChanges, kMaxTouchRows);
  EXPECT_TRUE(prompts.Texts().empty());
}

TEST_F(DocTest, CompositionThatCannotBeRungChangesNothing) {
  // Names a method the collection does not hold.
  Choose(AddComp(Code(0) + "p", {99}));
  EXPECT_FALSE(doc->GenerateTouch(kMaxTouchRows));
  EXPECT_EQ(doc->m_nRows, 0);
  EXPECT_TRUE(doc->m_bHandstroke);
  EXPECT_FALSE(doc->m_bInChanges);
}

TEST_F(DocTest, CallChangesCountOnlyRowsThatChangeAndEndAtRoundsCalledBack) {
  std::filesystem::create_directories(install.File("Prompts"));
  std::ofstream(install.File("Prompts/1.wav")) << "RIFF";
  // One whole pull each, stored by place: a pull of rounds (the same row as before, which does
  // not end the touch), places 3 and 4 swapped (124356), then swapped back to rounds.
  CComp comp;
  comp.m_bCallChanges = true;
  comp.m_strText = std::string{6, 1} + "p33";
  comp.BuildCallChangeText();
  Choose(AddToCollection(comp));
  ASSERT_EQ(doc->m_nBells, 6);
  ASSERT_TRUE(doc->GenerateTouch(kMaxTouchRows));

  ASSERT_EQ(doc->m_nRows, 6);
  const std::vector<std::string> want = {" 123456    ", " 123456    ", " 123456    ",
                                         " 124356    ", " 124356    ", " 123456"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Line(i), want[static_cast<std::size_t>(i)]);
  EXPECT_EQ(doc->m_nChanges, 2);
  EXPECT_TRUE(sound.prompts.empty());
}
