// Collections and texts that someone may send to do harm: folders and FIFOs in place of files,
// touches that would fill memory, runaway message boxes, and files whose bytes keep changing
// from one save to the next.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "../platform/hostile_paths.h"
#include "../platform/test_temp_dir.h"
#include "collection_bytes.h"
#include "method_fixtures.h"
#include "methods/meth_comp.h"
#include "methods/lead_changer.h"
#include "methods/method_voices.h"
#include "platform/byte_archive.h"
#include "platform/folders.h"
#include "platform/user_prompts.h"

namespace {

// Answers every question alike and counts the boxes.
class SameAnswerPrompts : public IUserPrompts {
 public:
  explicit SameAnswerPrompts(int answer) : m_answer(answer), m_previous(&GetUserPrompts()) {
    SetUserPrompts(this);
  }
  ~SameAnswerPrompts() override { SetUserPrompts(m_previous); }
  int Show(const PromptRequest& request) override {
    ++shown;
    return request.buttons == PromptButtons::YesNo ? m_answer : IDOK;
  }
  int shown = 0;

 private:
  int m_answer;
  IUserPrompts* m_previous;
};

}  // namespace

TEST(HostileCollection, AFolderOrFifoInPlaceOfTheFileIsRefusedWithTheCollectionsMessages) {
  TempDir dir;
  for (const auto& p : MakeHostilePaths(dir.Path(), "touches.mcf")) {
    FifoWatchdog watchdog(p.path);
    RecordingPrompts prompts;
    CMethComp mc;
    CMethod pb = PlainBobMinor();
    mc.AddMethod(pb, true);
    EXPECT_FALSE(CMethComp::IsValidMethodsFile(p.path)) << p.kind;
    EXPECT_FALSE(LoadMethodsFile(p.path, mc)) << p.kind;
    EXPECT_EQ(prompts.Texts(),
              (std::vector<std::string>{"Invalid Method File " + p.path + ".", kNotAMethodsFile}))
        << p.kind;
    EXPECT_EQ(mc.m_Methods.size(), 1u);  // the collection is as it was
    EXPECT_FALSE(watchdog.Fired()) << p.kind << " blocked the reader";
  }
  RecordingPrompts prompts;
  EXPECT_FALSE(CMethComp::IsValidMethodsFile(dir.File("absent.mcf")));
  EXPECT_EQ(prompts.Texts(),
            std::vector<std::string>{"Method File " + dir.File("absent.mcf") + " does not exist."});
}

// Each touch may compile to a long text; a small file of many such touches must not take the
// memory of them all.
TEST(HostileCollection, CompiledTouchesBeyondTheCollectionsCapAreRefusedAsDamaged) {
  const std::string longTouch = "9(9(9(9(9(9(b))))))";  // 531,441 leads
  auto fileOf = [&](int touches) {
    CMethComp mc;
    for (int i = 0; i < touches; ++i) {
      CComp c;
      c.m_strName = "Long";
      c.m_strText = longTouch;
      mc.AddComp(c);
    }
    return StoreCollection(mc);
  };
  RecordingPrompts prompts;
  CMethComp mc;
  ASSERT_TRUE(LoadCollection(mc, fileOf(3)));  // 1.6 million letters: taken
  EXPECT_EQ(mc.m_Comps.back().m_strCompiled.size(), 531441u);
  EXPECT_TRUE(prompts.Texts().empty());
  // 2.1 million: damaged, and so is the 14 KB of 31 such touches.
  for (int touches : {4, 31}) {
    prompts.Clear();
    EXPECT_FALSE(LoadCollection(mc, fileOf(touches))) << touches;
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{kNotAMethodsFile});
    EXPECT_EQ(mc.m_Comps.size(), 3u);
  }
}

TEST(HostileCollection, MovingACompositionTakesItsTextsOverWithoutCopying) {
  CComp c;
  c.m_strText = std::string(100000, 'b');
  c.m_strCompiled = std::string(100000, 'p');
  c.m_nObsBell = '6';
  const char* text = c.m_strText.data();
  const char* compiled = c.m_strCompiled.data();
  CComp moved(std::move(c));
  EXPECT_EQ(moved.m_strText.data(), text);
  EXPECT_EQ(moved.m_strCompiled.data(), compiled);
  EXPECT_EQ(moved.m_nObsBell, '6');
  CComp assigned;
  assigned = std::move(moved);
  EXPECT_EQ(assigned.m_strText.data(), text);
  static_assert(std::is_nothrow_move_constructible_v<CComp>);
}

// Thousands of illegal characters show a handful of boxes and one that counts the rest.
TEST(HostileCollection, ARunawayNotationShowsFiveBoxesAndOneThatCountsTheRest) {
  struct Case {
    int bells;
    std::string typed;
    std::string first;
    std::string last;
  };
  const Case cases[] = {
      {6, std::string(100, '7'),
       "Error: illegal character '7' in notation.\nNumber of bells specified for method is 6.",
       "Error in notation: 95 further faults like this were found."},
      {6, "x1?x", "Error: illegal character '?' in notation.",
       "Error: illegal character '?' in notation."},
      {5, std::string(40, 'x'), "Error in place notation: x at half lead or lead end in doubles\n",
       "Error in place notation: 27 further faults like this were found."},
  };
  for (const auto& c : cases) {
    RecordingPrompts prompts;
    CMethod m;
    m.m_nBells = c.bells;
    std::string s = c.typed;
    m.ExpandNotation(s);
    const auto texts = prompts.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_LE(texts.size(), 12u) << c.typed;  // at most 6 for each of the two checks
    EXPECT_EQ(texts.front(), c.first) << c.typed;
    EXPECT_EQ(texts.back(), c.last) << c.typed;
  }
}

namespace {

// A random collection drawn from pieces that exercise every rule of loading: bad notations,
// call-place letters in plain touches, observation bells, method codes, missing methods.
std::string RandomCollectionFile(std::mt19937& rng) {
  auto pick = [&](const std::vector<std::string>& from) { return from[rng() % from.size()]; };
  const std::vector<std::string> notations = {
      "", "*", "b &x16x16x16", "x16x16+x12", "x17", "p &5.1.5.1.5", "x1x1x", "3, 4, 2", "&x14x14",
      "12z &x1x", "X16.E", "+x", "&", "b&x", "?", "x16x16x16x16x16x12"};
  const std::vector<std::string> pieces = {
      "b", "p", "s", "-", "x", "y", "2(", ")", "3[", "]", "h", "w", "m", "i", "o", "6!", "9!",
      "!", "#c\r\n", "#\n", " ", "\t", "1", "z", "?", "()", "2()", std::string(1, '\x80'),
      std::string(1, '\x81'), std::string(1, '\xE4')};
  CMethComp mc;
  const int nMethods = static_cast<int>(rng() % 4);
  for (int i = 0; i < nMethods; ++i) {
    CMethod m;
    m.m_strName = "M" + std::to_string(i);
    m.m_nBells = 3 + static_cast<int>(rng() % 22);
    m.m_strNotation = pick(notations);
    m.m_strBob = pick(notations);
    m.m_nBobEvery = static_cast<int>(rng() % 3);
    m.m_strSingle = pick(notations);
    m.m_nSingleEvery = static_cast<int>(rng() % 3);
    m.m_strVoiceFile = rng() % 2 ? "" : "MethodNames\\M.wav";
    mc.AddMethod(m, rng() % 2 == 0);
  }
  const int nComps = static_cast<int>(rng() % 5);
  for (int i = 0; i < nComps; ++i) {
    CComp c;
    c.m_strName = "C" + std::to_string(i);
    const int listed = static_cast<int>(rng() % 3);
    for (int e = 0; e < listed; ++e) c.m_nMethodIDs[e] = static_cast<int>(rng() % 5) - 1;
    c.m_bCallChanges = rng() % 6 == 0;
    if (c.m_bCallChanges) {
      c.m_strText = {static_cast<char>(3 + rng() % 22), static_cast<char>(1 + rng() % 99)};
      c.m_strText += pick({"", "12", "p#x\n3"});
    } else {
      const int n = static_cast<int>(rng() % 8);
      for (int k = 0; k < n; ++k) c.m_strText += pick(pieces);
    }
    c.m_bCallPlace = rng() % 3 == 0;
    c.m_bRandom = rng() % 3 == 0;
    c.m_nStopAtRounds = static_cast<int>(rng() % 3);
    mc.AddComp(c);
    mc.m_Comps.back().m_nObsBell = static_cast<unsigned char>(rng() % 2 ? 0xFF : rng());
  }
  mc.m_nNextMethodID += static_cast<int>(rng() % 3) - 1;
  std::string bytes = StoreCollection(mc);
  // Some files are damaged a little as well: most are then refused, some still taken.
  if (rng() % 4 == 0 && bytes.size() > 12) bytes[12 + rng() % (bytes.size() - 12)] ^= 1 << (rng() % 8);
  return bytes;
}

}  // namespace

// From the second save on, saving what was loaded gives the same bytes, whatever the file held
// and however the questions of loading were answered.
TEST(HostileCollection, SaveLoadSaveIsByteIdenticalFromTheSecondSave) {
  std::mt19937 rng(12);
  int taken = 0, askedYes = 0;
  for (int round = 0; round < 600; ++round) {
    const std::string first = RandomCollectionFile(rng);
    for (int answer : {IDYES, IDNO}) {
      SameAnswerPrompts prompts(answer);
      CMethComp once;
      if (!LoadCollection(once, first)) continue;
      ++taken;
      const std::string second = StoreCollection(once);
      if (answer == IDYES && prompts.shown > 0) ++askedYes;
      CMethComp twice;
      ASSERT_TRUE(LoadCollection(twice, second)) << "round " << round;
      const std::string third = StoreCollection(twice);
      ASSERT_EQ(third, second) << "round " << round << " answer " << answer;
    }
  }
  EXPECT_GT(taken, 600);
  EXPECT_GT(askedYes, 20);
}

// The one change the first save may make: a plain touch with call-place letters that the
// user turns into a call-place one is read at once as every later load reads it, observation
// bell included.
TEST(HostileCollection, TurningATouchCallPlaceOnLoadingReadsItAsLaterLoadsWill) {
  struct Case {
    const char* text;
    unsigned char storedObsBell;
    unsigned char obsBell;
    const char* compiled;  // nullptr: refused
  };
  const Case cases[] = {
      {"H 2(w)", '5', kNoObsBell, "hww"},
      {"e!h", kNoObsBell, 'e', "h"},
      {"h!", '5', 'h', ""},
      {"w 9!", '5', '5', nullptr},  // a misplaced "!" leaves the stored bell
  };
  for (const auto& c : cases) {
    CMethComp mc;
    CComp comp;
    comp.m_strName = "Places";
    comp.m_strText = c.text;
    mc.AddComp(comp);
    mc.m_Comps.back().m_nObsBell = c.storedObsBell;
    RecordingPrompts prompts;  // answers Yes
    CMethComp loaded;
    ASSERT_TRUE(LoadCollection(loaded, StoreCollection(mc)));
    EXPECT_EQ(prompts.Requests()[0].buttons, PromptButtons::YesNo) << c.text;
    EXPECT_TRUE(loaded.m_Comps[0].m_bCallPlace) << c.text;
    EXPECT_EQ(loaded.m_Comps[0].m_nObsBell, c.obsBell) << c.text;
    if (c.compiled) {
      EXPECT_EQ(loaded.m_Comps[0].m_strCompiled, c.compiled) << c.text;
    } else {
      EXPECT_TRUE(loaded.m_Comps[0].m_strCompiled.empty()) << c.text;
    }
    const std::string second = StoreCollection(loaded);
    CMethComp again;
    ASSERT_TRUE(LoadCollection(again, second));
    EXPECT_EQ(StoreCollection(again), second) << c.text;
  }
}

TEST(HostileCollection, VoiceFilesMayBeAbsoluteOrInsideTheInstallFolderAndOnlyRegular) {
  TempDir install, elsewhere;
  const std::string savedInstall = g_strInstallDir;
  g_strInstallDir = install.Path();
  std::filesystem::create_directories(install.File("MethodNames"));
  std::ofstream(install.File("MethodNames/Plain.wav")) << "RIFF";
  std::ofstream(elsewhere.File("Mine.wav")) << "RIFF";
  std::filesystem::resize_file(elsewhere.File("Mine.wav"), 0);
  {
    std::ofstream big(elsewhere.File("Big.wav"));
  }
  std::filesystem::resize_file(elsewhere.File("Big.wav"), kMaxVoiceFileBytes + 1);
  const auto hostile = MakeHostilePaths(elsewhere.Path(), "voice.wav");

  struct Case {
    std::string stored;
    std::optional<std::string> want;
  };
  const Case cases[] = {
      {"methodnames\\Plain.wav", install.File("MethodNames/Plain.wav")},
      {"MethodNames/../MethodNames/./Plain.wav", install.File("MethodNames/Plain.wav")},
      {elsewhere.File("Mine.wav"), elsewhere.File("Mine.wav")},
      {"MethodNames\\Missing.wav", std::nullopt},
      {"..\\..\\home\\x.wav", std::nullopt},
      {"MethodNames\\..\\..\\x.wav", std::nullopt},
      {"C:\\Vesk\\x.wav", std::nullopt},
      {"", std::nullopt},
      {"MethodNames", std::nullopt},
      {elsewhere.File("Big.wav"), std::nullopt},
      {hostile[0].path, std::nullopt},
      {hostile[1].path, std::nullopt},
      {hostile[2].path, std::nullopt},
  };
  for (const auto& c : cases) {
    FifoWatchdog watchdog(hostile[1].path);
    EXPECT_EQ(ResolveVoiceFile(c.stored), c.want) << c.stored;
    EXPECT_FALSE(watchdog.Fired());
  }
  g_strInstallDir = savedInstall;
}

namespace {

// Counts the characters read to count the changes of a lead.
class CountingMethod : public CMethod {
 public:
  int CountChanges(std::string_view s) const override {
    read += s.size();
    return CMethod::CountChanges(s);
  }
  mutable std::size_t read = 0;
};

}  // namespace

// Loading works out every lead head; a lead of thousands of changes must not be counted again
// from its start at every change.
TEST(HostileCollection, LeadHeadsOfALongLeadReadItsNotationAFewTimesOnly) {
  CountingMethod m;
  m.m_nBells = 6;
  std::string typed;
  for (int i = 0; i < 1300; ++i) typed += "x16";
  m.m_strNotation = m.m_strBob = typed + "x12";
  m.m_nBobStart = 1;
  m.m_nBobEvery = 2;
  m.m_strNotationExp = m.m_strNotation;
  m.m_strBobExp = m.m_strBob;
  ASSERT_TRUE(m.ExpandNotation(m.m_strNotationExp));
  ASSERT_TRUE(m.ExpandNotation(m.m_strBobExp));
  WorkOutLeadHeads(m);
  EXPECT_EQ(m.m_strLeadHead.size(), 6u);
  EXPECT_LE(m.read, 10 * m.m_strNotationExp.size());
}

// A file of many bad records shows a handful of boxes and one that counts the rest; the
// questions of loading are all asked.
TEST(HostileCollection, AFileOfManyFaultsShowsFiveBoxesAndOneThatCountsTheRest) {
  CMethComp mc;
  for (int i = 0; i < 20; ++i) {
    CMethod m = MakeMethod("Bad", 6, "x17");
    mc.AddMethod(m, true);
  }
  for (int i = 0; i < 7; ++i) {
    CComp c;
    c.m_strName = "Places";
    c.m_strText = "h";
    mc.AddComp(c);
  }
  RecordingPrompts prompts;
  for (int i = 0; i < 7; ++i) prompts.QueueAnswer(IDNO);
  CMethComp loaded;
  ASSERT_TRUE(LoadCollection(loaded, StoreCollection(mc)));
  const auto requests = prompts.Requests();
  ASSERT_EQ(requests.size(), 5u + 7u + 1u);
  EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                          [](const PromptRequest& r) { return r.buttons == PromptButtons::YesNo; }),
            7);
  EXPECT_EQ(requests.back().text, "15 further faults were found in this methods file.");
}
