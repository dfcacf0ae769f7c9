#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "methods/method.h"
#include "platform/user_prompts.h"

namespace {

const char* const kDoublesMessage = "Error in place notation: x at half lead or lead end in doubles\n";

struct ExpansionCase {
  const char* typed;
  int bells;
  bool ok;
  const char* expanded;  // on failure the text stays as typed
  std::vector<std::string> messages;
};

const ExpansionCase kCases[] = {
    {"", 6, true, "", {}},
    {"*", 5, true, "*", {}},
    {"b &x16x16x16", 6, true, "x16x16x16x16x16x12", {}},
    {"m &x16x16x16", 6, true, "x16x16x16x16x16x16", {}},
    {"12z &x16x16x16", 6, true, "x16x16x16x16x16x12", {}},
    {"b +x16x16x16x16x16x", 6, true, "x16x16x16x16x16x12", {}},
    // Before a "+" the code letter is recognised only in lower case.
    {"B +x16x16x16x16x16x", 6, true, "x16x16x16x16x16x", {}},
    {"B &x16x16x16", 6, true, "x16x16x16x16x16x12", {}},
    {"&x14x14", 4, true, "x14x14x14x", {}},
    {"p &5.1.5.1.5", 5, true, "5 1 5 1 5 1 5 1 5 125", {}},
    {"x1+x16x12", 6, true, "x16x12", {}},
    {"x16x16+x12", 6, false, "x16x16+x12", {"Error: illegal character '+' in notation."}},
    {"p &x16x16x16", 6, true, "x16x16x16x16x16x", {}},
    {"x1x1x", 5, false, "x1x1x", {kDoublesMessage}},
    {"x1x1", 5, true, "345 1 125 1", {}},
    {"3", 6, true, "36", {}},
    {"4", 6, true, "14", {}},
    {"2", 6, true, "12", {}},
    {"12", 7, true, "127", {}},
    {"5", 7, true, "5", {}},
    {"X16.E", 12, true, "x16 et", {}},
    {"x17", 6, false, "x17",
     {"Error: illegal character '7' in notation.\nNumber of bells specified for method is 6."}},
    {"x1q", 6, false, "x1q", {"Error: illegal character 'q' in notation."}},
    // Every illegal character has its own message.
    {"x18x19", 6, false, "x18x19",
     {"Error: illegal character '8' in notation.\nNumber of bells specified for method is 6.",
      "Error: illegal character '9' in notation.\nNumber of bells specified for method is 6."}},
    // Separators and case are normalised.
    {"  X16.X16 . x16  ", 6, true, "x16x16x16", {}},
    {"-16-16-16", 6, true, "x16x16x16", {}},
    // The specified quirk: a final cross on an odd stage keeps the back bell.
    {"x1x", 7, true, "x1x7", {}},
    // Grandsire: the lead end written out with "+".
    {"3.1.5.1.5.1.5.1.5.1", 5, true, "3 1 5 1 5 1 5 1 5 1", {}},
    {"q &3.1.5.1.5", 5, true, "3 1 5 1 5 1 5 1 3 125", {}},
    // A mark with nothing before it: no lead-head code at all.
    {"b&x16x16x16", 6, true, "x16x16x16x16x16x", {}},
    {"b&3.1.5", 5, true, "3 1 5 1 3", {}},
    // Only a lead-head part: its lead end alone, with no blank in front.
    {"b &", 6, true, "12", {}},
    // A lead end written with "z" on an odd stage.
    {"125z &5.1.5.1.5", 5, true, "5 1 5 1 5 1 5 1 5 125", {}},
    // The doubles table: crosses become the doubles change of their position.
    {"x", 5, true, "345", {}},
    {"&x1x1x", 5, false, "&x1x1x", {kDoublesMessage}},
    {"x.x.x.x", 5, true, "345 145 125 123", {}},
};

class Expansion : public testing::TestWithParam<ExpansionCase> {};

TEST_P(Expansion, GivesTheRingableFormOrRefusesWithItsMessages) {
  const ExpansionCase& c = GetParam();
  RecordingPrompts prompts;
  CMethod method;
  method.m_nBells = c.bells;
  std::string s = c.typed;
  EXPECT_EQ(method.ExpandNotation(s), c.ok);
  EXPECT_EQ(s, c.expanded);
  EXPECT_EQ(prompts.Texts(), c.messages);
  for (const PromptRequest& r : prompts.Requests())
    if (r.text.rfind("Error: illegal character", 0) == 0) {
      EXPECT_EQ(r.caption, kDefaultCaption) << r.text;  // no caption of the program's own
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Expansion, testing::ValuesIn(kCases));

TEST(Notation, StepsOnTheirOwn) {
  CMethod six;
  six.m_nBells = 6;
  struct Case { const char* in; const char* mirrored; };
  const Case mirror[] = {
      {"x16x16x16", "x16x16x16x16x16x"},
      {"5 1 5 1 5", "5 1 5 1 5 1 5 1 5"},
      {"x14x", "x14x14x"},
      {"x16x+x12", "x16x16xx12"},  // what follows "+" is appended as it is
      {"36x14+12", "36x14x36 12"},
      {"+x12", "x12"},
      {"", ""},
  };
  for (const auto& c : mirror) {
    std::string s = c.in;
    EXPECT_TRUE(six.MirrorNotation(s));
    EXPECT_EQ(s, c.mirrored) << c.in;
  }
  EXPECT_EQ(six.FindSymmetryMark("b &x1"), 2);
  EXPECT_EQ(six.FindSymmetryMark("&x16"), 0);
  EXPECT_EQ(six.FindSymmetryMark("x1+x16x12"), 2);
  EXPECT_EQ(six.FindSymmetryMark("x16x16+x12"), 0);  // a "+" in the second half is no mark
  EXPECT_EQ(six.CountChanges("x16x16x16x16x16x12"), 12);
  EXPECT_EQ(six.CountChanges("5 1 5 125"), 4);
  EXPECT_EQ(six.CountChanges(""), 0);
  std::string shortName;
  six.MakeShortName("  Plain Bob Minor", shortName);
  EXPECT_EQ(shortName, "Pla");
  six.MakeShortName("S t", shortName);
  EXPECT_EQ(shortName, "St");
}

TEST(Notation, AControlCharacterIsNamedByItsCodeAndTheMessageIsWhole) {
  struct Case {
    std::string typed;
    std::string message;
  };
  const Case cases[] = {
      {std::string("x1\0x16", 6), "Error: illegal character (code 0) in notation."},
      {"x1\t6", "Error: illegal character (code 9) in notation."},
      {"x1\x1f", "Error: illegal character (code 31) in notation."},
      {"x1\x7f", "Error: illegal character (code 127) in notation."},
      {"x1~", "Error: illegal character '~' in notation."},  // printable: shown as itself
  };
  for (const Case& c : cases) {
    RecordingPrompts prompts;
    CMethod method;
    method.m_nBells = 6;
    std::string s = c.typed;
    EXPECT_FALSE(method.ExpandNotation(s));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{c.message}) << c.message;
  }
}

TEST(Notation, AnyStageOrTextIsHandledWithoutIndexingOutside) {
  // Odd stages, stages outside the range and bytes of every value never fault.
  RecordingPrompts prompts;
  std::string all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  for (int bells : {-3, 0, 1, 3, 24, 25, 1000}) {
    CMethod method;
    method.m_nBells = bells;
    for (std::string typed : {all, std::string("&") + all, std::string("b &") + all, std::string("x&+z"),
                              std::string("&"), std::string("+"), std::string("12z"), std::string("z &x")}) {
      std::string s = typed;
      method.ExpandNotation(s);
    }
  }
  EXPECT_FALSE(prompts.Texts().empty());
}

}  // namespace
