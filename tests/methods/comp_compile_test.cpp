/*
 * Tests the composition compiler: CComp::Compile rewrites a touch's text in place into one letter
 * per call or method code and returns false when it refuses, CheckCallChanges checks call-change
 * calls against a row of six bells, and BuildCallChangeText makes one compiled letter per pull.
 * Errors and questions reach the user only through the prompts, so each check first constructs a
 * RecordingPrompts and then reads back the texts shown or answers the questions it has queued. Two
 * tests also cover CComp's assignment and the call-change convention held in the options.
 */
#include <gtest/gtest.h>

#include "../platform/test_temp_dir.h"
#include "methods/comp.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/user_prompts.h"
#include "options/options.h"

namespace {

// One compiler case: the input text, the compiled text expected when Compile accepts it, and the
// single message expected from the prompts.
struct CompileCase {
  const char* text;
  const char* compiled;  // nullptr: refused
  const char* message;   // the one message shown, or nullptr for none
};

// Shown when a composition that names methods does not open with a method code.
const char* const kNoInitial = "Error in composition: No initial method given.";

}  // namespace

// The table shows that letters are lower-cased, whitespace is dropped, a dash rings as a Bob,
// braces and square brackets repeat like round ones, and '#' starts a comment that ends at CR or
// LF, or else runs to the end of the text.
TEST(CompCompile, OrdinaryTexts) {
  const CompileCase cases[] = {
      {"2(b p) s", "bpbps", nullptr},
      {"2(3[b]p)", "bbbpbbbp", nullptr},
      {"B - p", "bbp", nullptr},
      {"2{b}3(p)s", "bbppps", nullptr},
      {"b2(p)2(s2(x)y)", "bppsxxysxxy", nullptr},
      {"P\tX\r\nY", "pxy", nullptr},
      {"", "", nullptr},
      {"(b)", nullptr, "Error in composition: invalid repeat value."},
      {"p(b)", nullptr, "Error in composition: invalid repeat value."},
      {"2(b", nullptr, "Error in composition: too many open brackets."},
      {"b)", nullptr, "Error in composition: close bracket with no previous open."},
      {"b,p", nullptr, "Error in composition: invalid character ,."},
      {"# a comment\r\nb", "b", nullptr},
      {"b # no line end, so the rest goes: 2(", "b", nullptr},
      {"#one\rp#two\rs", "ps", nullptr},
      // Text from a multi-line edit ends its lines with LF alone.
      {"b # first lead\np # second\ns", "bps", nullptr},
      {"# heading\r\n2(b p) # x\r\n s", "bpbps", nullptr},
      {"##\n#\r\n#b", "", nullptr},
  };
  // A fresh RecordingPrompts for each case keeps messages from earlier cases out of Texts().
  for (const auto& c : cases) {
    RecordingPrompts prompts;
    CComp comp;
    std::string text = c.text;
    const bool ok = comp.Compile(text);
    EXPECT_EQ(ok, c.compiled != nullptr) << c.text;
    // The text is only checked when Compile accepts it; after a refusal its contents are not part
    // of the contract tested here.
    if (ok) {
      EXPECT_EQ(text, c.compiled) << c.text;
    }
    if (c.message) {
      EXPECT_EQ(prompts.Texts(), std::vector<std::string>{c.message}) << c.text;
    } else {
      EXPECT_TRUE(prompts.Texts().empty()) << c.text;
    }
  }
}

// "1(b)" has a valid bracket group, so the message must come from the character check. Answering
// No keeps the composition as it was and leaves Compile refusing.
TEST(CompCompile, CharacterCheckComesBeforeBracketCheckAndOffersCallPlace) {
  RecordingPrompts prompts;
  prompts.QueueAnswer(IDNO);
  CComp comp;
  std::string text = "1(b)";
  EXPECT_FALSE(comp.Compile(text));
  ASSERT_EQ(prompts.Requests().size(), 1u);
  EXPECT_EQ(prompts.Requests()[0].text,
            "Error in composition: invalid character 1.\nShould this be a call-place composition?");
  EXPECT_EQ(prompts.Requests()[0].buttons, PromptButtons::YesNo);
  EXPECT_FALSE(comp.m_bCallPlace);
}

// Yes compiles the same text again as call-place, where the digit and the h and w letters survive.
// The random flag is cleared, so a call-place composition is never random.
TEST(CompCompile, YesTurnsTheCompositionIntoACallPlaceOne) {
  RecordingPrompts prompts;
  prompts.QueueAnswer(IDYES);
  CComp comp;
  comp.m_bRandom = true;
  std::string text = "H 2(w) i";
  EXPECT_TRUE(comp.Compile(text));
  EXPECT_EQ(text, "hww2");
  EXPECT_TRUE(comp.m_bCallPlace);
  EXPECT_FALSE(comp.m_bRandom);
  EXPECT_EQ(prompts.Requests().size(), 1u);
}

// "2()b" asks whether to save. Yes drops the empty group and leaves "b", while No refuses. A
// composition being loaded takes the Yes path without asking, so a stored collection loads without
// prompts.
TEST(CompCompile, EmptyBracketsAskUnlessLoading) {
  for (int answer : {IDYES, IDNO}) {
    RecordingPrompts prompts;
    prompts.QueueAnswer(answer);
    CComp comp;
    std::string text = "2()b";
    EXPECT_EQ(comp.Compile(text), answer == IDYES);
    ASSERT_EQ(prompts.Requests().size(), 1u);
    const PromptRequest r = prompts.Requests()[0];
    EXPECT_EQ(r.text, "Warning: Empty brackets in composition.  Save anyway?");
    EXPECT_EQ(r.caption, "Warning");
    EXPECT_EQ(r.icon, PromptIcon::Warning);
    if (answer == IDYES) {
      EXPECT_EQ(text, "b");
    }
  }
  RecordingPrompts prompts;
  CComp loading;
  loading.m_bLoading = true;
  std::string text = "2()b";
  EXPECT_TRUE(loading.Compile(text));
  EXPECT_TRUE(prompts.Texts().empty());
}

// Giving the composition method IDs makes it one that names methods. In this table an empty
// expected result means refused: "b" before the first code fails, and so does empty text. Codes
// inside a repeat are written out with the calls, e.g. 2(AB BP) gives A b B p A b B p.
TEST(CompCompile, CompositionsThatNameMethodsMustStartWithOne) {
  const std::string code0(1, MakeMethodCode(0)), code1(1, MakeMethodCode(1));
  struct Case {
    std::string text, compiled;
  };
  const Case cases[] = {
      {code0 + "2(b p)" + code1 + "s", code0 + "bpbp" + code1 + "s"},
      {"2(" + code0 + "B" + code1 + "P)", code0 + "b" + code1 + "p" + code0 + "b" + code1 + "p"},
      {"b" + code0, ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    RecordingPrompts prompts;
    CComp comp;
    comp.m_nMethodIDs[0] = 4;
    comp.m_nMethodIDs[1] = 9;
    std::string text = c.text;
    const bool ok = comp.Compile(text);
    EXPECT_EQ(ok, !c.compiled.empty());
    if (ok) {
      EXPECT_EQ(text, c.compiled);
      EXPECT_TRUE(prompts.Texts().empty());
    } else {
      EXPECT_EQ(prompts.Texts(), std::vector<std::string>{kNoInitial});
    }
  }
}

// In a random composition, method codes are gathered in order at the front, and the calls follow
// in a pool of their own. A text of only codes gets a lone "p", so the call pool is never empty.
TEST(CompCompile, RandomTextBecomesItsTwoPools) {
  const char a = MakeMethodCode(0), b = MakeMethodCode(1);
  RecordingPrompts prompts;
  CComp comp;
  comp.m_bRandom = true;
  comp.m_nMethodIDs[0] = 1;
  comp.m_nMethodIDs[1] = 2;
  std::string text = std::string("b") + a + "2(s)" + b + "p";
  EXPECT_TRUE(comp.Compile(text));  // a random pool need not open with a method
  EXPECT_EQ(text, std::string({a, b}) + "bssp");

  std::string onlyCodes{a, b, a};
  EXPECT_TRUE(comp.Compile(onlyCodes));
  EXPECT_EQ(onlyCodes, std::string({a, b, a}) + "p");
  EXPECT_TRUE(prompts.Texts().empty());
}

// The starting observation bell '5' shows that Compile resets it: it is kNoObsBell unless the text
// opens with "bell!", and that bell is stored lower-cased ('E' becomes 'e'). Only characters valid
// as a bell count. A second '!' or one after a call place is refused, and s and x must be followed
// by a place.
TEST(CompCompile, CallPlaceTexts) {
  struct Case {
    const char* text;
    const char* compiled;
    const char* message;
    unsigned char obsBell;
  };
  const Case cases[] = {
      {"9!hsw", "hsw", nullptr, '9'},
      {"E! 2(sh) O", "shsh3", nullptr, 'e'},
      {"i", "2", nullptr, kNoObsBell},
      {"b", "b", nullptr, kNoObsBell},  // bell 14's place, not a Bob
      {"h9!", nullptr, "Error in composition: observation bell must be first, before methods.",
       kNoObsBell},
      {"9!h!", nullptr, "Error in composition: observation bell must be first, before methods.",
       kNoObsBell},
      {"z!h", nullptr, "Error in composition: invalid observation bell.", kNoObsBell},
      {"(!h", nullptr, "Error in composition: invalid observation bell.", kNoObsBell},
      {"s", nullptr, "Error in composition: call s not followed by call place.", kNoObsBell},
      {"xp", nullptr, "Error in composition: call x not followed by call place.", kNoObsBell},
      {"h-", nullptr, "Error in composition: invalid character -.", kNoObsBell},
  };
  for (const auto& c : cases) {
    RecordingPrompts prompts;
    CComp comp;
    comp.m_bCallPlace = true;
    comp.m_nObsBell = '5';
    std::string text = c.text;
    const bool ok = comp.Compile(text);
    EXPECT_EQ(ok, c.compiled != nullptr) << c.text;
    if (ok) {
      EXPECT_EQ(text, c.compiled) << c.text;
      EXPECT_EQ(comp.m_nObsBell, c.obsBell) << c.text;
      EXPECT_TRUE(prompts.Texts().empty()) << c.text;
    } else {
      EXPECT_EQ(prompts.Texts(), std::vector<std::string>{c.message}) << c.text;
    }
  }
}

// 9^10 Bobs is far beyond any touch, so the written-out length must be checked before any
// expansion. 150 nested levels hit the depth limit. Both are refused with a single message.
TEST(CompCompile, HugeOrDeepRepeatsAreRefusedNotExpanded) {
  struct Case {
    std::string text;
    const char* message;
  };
  std::string deep, closing;
  for (int i = 0; i < 150; ++i) deep += "2(", closing += ")";
  const Case cases[] = {
      {"9(9(9(9(9(9(9(9(9(9(b))))))))))", "Error in composition: touch too long once its repeats are written out."},
      {deep + "b" + closing, "Error in composition: brackets nested too deeply."},
  };
  for (const auto& c : cases) {
    RecordingPrompts prompts;
    CComp comp;
    std::string text = c.text;
    EXPECT_FALSE(comp.Compile(text));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{c.message});
  }
  // Many groups one after another are fine: they are taken in a loop, not by recursion.
  RecordingPrompts prompts;
  CComp comp;
  std::string many;
  for (int i = 0; i < 50000; ++i) many += "2(b)";
  EXPECT_TRUE(comp.Compile(many));
  EXPECT_EQ(many, std::string(100000, 'b'));
}

// Each case checks on six bells with playing on, so the calls move a row and are checked against
// it in the given convention. A call that would move a bell beyond the ends, or a bell outside the
// six, is refused.
TEST(CompCompile, CallChangesInTheThreeConventions) {
  struct Case {
    const char* calls;
    CallChangeMode mode;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {"6", kCalledUp, "Error in composition: cannot call final bell up."},
      {"1", kCalledDown, "Error in composition: cannot call lead bell down."},
      {"7", kCalledUp, "Error in composition: invalid character 7."},
      {"7", kCalledDown, "Error in composition: invalid character 7."},
      {"7", kCalledByPlace, "Error in composition: invalid character 7."},
      {"6", kCalledByPlace, "Error in composition: cannot call final bell up."},
      // Called up: 3 goes up to 4's place (124356), then 3 again to the back (124563) ...
      {"33 3", kCalledUp, nullptr},
      {"333 3", kCalledUp, "Error in composition: cannot call final bell up."},
      // Called down: 4 comes down past 3 (124356), then past 2 (142356) and past 1 (412356).
      {"444", kCalledDown, nullptr},
      {"4444", kCalledDown, "Error in composition: cannot call lead bell down."},
      // By place: the row never moves, so the same place can be called again and again.
      {"5P5 # a comment\r\n5", kCalledByPlace, nullptr},
  };
  // The return value must match whether a message is expected, and the message must be the only
  // text shown.
  for (const auto& c : cases) {
    RecordingPrompts prompts;
    CComp comp;
    std::string calls = c.calls;
    EXPECT_EQ(comp.CheckCallChanges(calls, 6, true, c.mode), c.message == nullptr) << c.calls;
    if (c.message) {
      EXPECT_EQ(prompts.Texts(), std::vector<std::string>{c.message}) << c.calls;
    } else {
      EXPECT_TRUE(prompts.Texts().empty()) << c.calls;
    }
  }
  RecordingPrompts prompts;
  CComp comp;
  std::string calls = "9 P #x\r\nZ";
  EXPECT_TRUE(comp.CheckCallChanges(calls, 6, false, kCalledUp));  // only cleaned, not played
  EXPECT_EQ(calls, "9pz");
  EXPECT_TRUE(prompts.Texts().empty());
}

// The first byte of m_strText is the number of bells and the second the number of pulls. The
// compiled text is "b" followed by one "p" for each later pull, so {6, 3} gives "bpp" and {6, 1}
// gives "b".
TEST(CompCompile, CallChangeCompiledTextHasOneLetterPerPull) {
  CComp comp;
  comp.m_bCallChanges = true;
  comp.m_strText = std::string{6, 3} + "3p";
  comp.BuildCallChangeText();
  EXPECT_EQ(comp.m_strCompiled, "bpp");
  comp.m_strText = std::string{6, 1};
  comp.BuildCallChangeText();
  EXPECT_EQ(comp.m_strCompiled, "b");
  comp.m_strText.clear();  // a damaged text still gives one letter
  comp.BuildCallChangeText();
  EXPECT_EQ(comp.m_strCompiled, "b");
}

// Assignment copies the name, texts, method IDs, flags and stop count, but not m_bLoading or
// m_nObsBell. The target keeps its own defaults, false and kNoObsBell, and an unset method slot
// stays -1.
TEST(Comp, AssignmentKeepsTheTargetsLoadingFlagAndObservationBell) {
  CComp a;
  a.m_nCompID = 3;
  a.m_strName = "Touch";
  a.m_strText = "2(b)";
  a.m_strCompiled = "bb";
  a.m_nMethodIDs[0] = 7;
  a.m_bRandom = a.m_bCallPlace = a.m_bCallChanges = true;
  a.m_nStopAtRounds = 2;
  a.m_nObsBell = '8';
  a.m_bLoading = true;
  CComp b;
  b = a;
  EXPECT_EQ(b.m_nCompID, 3);
  EXPECT_EQ(b.m_strName, "Touch");
  EXPECT_EQ(b.m_strText, "2(b)");
  EXPECT_EQ(b.m_strCompiled, "bb");
  EXPECT_EQ(b.m_nMethodIDs[0], 7);
  EXPECT_EQ(b.m_nMethodIDs[1], -1);
  EXPECT_TRUE(b.m_bRandom && b.m_bCallPlace && b.m_bCallChanges);
  EXPECT_EQ(b.m_nStopAtRounds, 2);
  EXPECT_EQ(b.m_nObsBell, kNoObsBell);
  EXPECT_FALSE(b.m_bLoading);
}

// The install and user folders and the profile path point into a temp folder, so no options file
// exists yet, and all three are restored afterwards for other tests.
TEST(CompCompile, CallChangeCheckReadsTheConventionFromTheOptions) {
  TempDir dir;
  const std::string savedInstall = g_strInstallDir, savedUser = g_strUserDataDir;
  const std::string savedProfile = GetProfile().GetPath();
  g_strInstallDir = g_strUserDataDir = dir.Path();
  GetProfile().SetPath(dir.File("vesk.ini"));
  {
    RecordingPrompts prompts;
    CComp comp;
    std::string calls = "1";
    // With no options the convention is called up, where calling bell 1 is allowed. Once the
    // options are set to called down, the same call becomes an attempt to move the lead bell down
    // and is refused.
    EXPECT_TRUE(comp.CheckCallChanges(calls, 6, true));  // no options: called up
    COptions options;
    options.SetCallChangeMode(kCalledDown);
    EXPECT_FALSE(comp.CheckCallChanges(calls, 6, true));
    EXPECT_EQ(prompts.Texts().back(), "Error in composition: cannot call lead bell down.");
  }
  GetProfile().SetPath(savedProfile);
  g_strInstallDir = savedInstall;
  g_strUserDataDir = savedUser;
}
