/*
 * Tests the methods collection: saving and loading it as bytes and as files, and refusing unknown
 * versions, truncations and damaged fields while leaving the target collection unchanged. It also
 * checks how method and composition IDs are handed out and how the current method and composition
 * follow adds, deletes and replacements. Voice registration, random touches, random call changes
 * and call-place expansion are covered too. Most tests start from FillCollection, which stores and
 * reloads a fresh collection so that lead heads and compiled texts exist. RecordingPrompts
 * captures dialog texts, and RecordingVoices takes over the global voice hook and clears it on
 * destruction.
 */
#include "methods/meth_comp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "../platform/test_temp_dir.h"
#include "collection_bytes.h"
#include "method_fixtures.h"
#include "methods/method_voices.h"
#include "platform/atomic_file.h"
#include "platform/bell_chars.h"
#include "platform/byte_archive.h"
#include "platform/folders.h"
#include "platform/random15.h"
#include "platform/user_prompts.h"

namespace {

// IDs fill the method list in order from entry 0. Entries not given keep CComp's defaults.
CComp MakeComp(const std::string& name, const std::string& text, std::initializer_list<int> ids) {
  CComp c;
  c.m_strName = name;
  c.m_strText = text;
  int e = 0;
  for (int id : ids) c.m_nMethodIDs[e++] = id;
  return c;
}

CComp MakeCallChanges(const std::string& name, int bells, int pulls, const std::string& calls) {
  CComp c;
  c.m_strName = name;
  c.m_bCallChanges = true;
  // The stage and the pulls are stored as raw byte values at the front of the text. For example, 6
  // bells and 2 pulls give "\x06\x02" before the calls.
  c.m_strText = std::string{static_cast<char>(bells), static_cast<char>(pulls)} + calls;
  return c;
}

// Two methods and one composition of each kind, saved and loaded once so that the methods
// carry their lead heads, as they do in a running program.
void FillCollection(CMethComp& mc) {
  CMethComp fresh;
  CMethod pb = PlainBobMinor(), gd = GrandsireDoubles();
  pb.m_strVoiceFile = "MethodNames\\Plain.wav";
  pb.m_nCallStyle = 2;
  // In an empty collection these get IDs 0 and 1. Grandsire is added as current and Plain Bob is
  // not.
  const int pbID = fresh.AddMethod(pb, false), gdID = fresh.AddMethod(gd, true);
  const char code0 = MakeMethodCode(0), code1 = MakeMethodCode(1);
  // code0 names entry 0 of the list (Plain Bob) and code1 names entry 1 (Grandsire).
  CComp touch = MakeComp("Spliced", std::string(1, code0) + "2(b p)" + code1 + "s", {pbID, gdID});
  touch.m_nStopAtRounds = 2;
  fresh.AddComp(touch);
  // 6! makes bell 6 the observation bell of this call-place touch.
  CComp place = MakeComp("Call places", "6!" + std::string(1, code0) + "h", {pbID});
  place.m_bCallPlace = true;
  fresh.AddComp(place);
  CComp random = MakeComp("Random", std::string(1, code0) + "bsp", {pbID});
  random.m_bRandom = true;
  fresh.AddComp(random);
  CComp cc = MakeCallChanges("Queens", 6, 2, "35");
  fresh.AddComp(cc);
  // ASSERT in a void helper only returns early. Callers see the failure through the gtest result,
  // not through mc.
  ASSERT_TRUE(LoadCollection(mc, StoreCollection(fresh)));
}

// Records the voice calls a collection makes.
class RecordingVoices : public IMethodVoices {
 public:
  RecordingVoices() { SetMethodVoices(this); }
  ~RecordingVoices() override { SetMethodVoices(nullptr); }
  // Loads only when no voice is held and a voice file is named, so repeated selects log a single
  // load.
  void LoadNamedVoice(CMethod& m) override {
    if (m.m_bVoiceLoaded == 0 && !m.m_strVoiceFile.empty()) {
      m.m_bVoiceLoaded = ++m_nextHandle;
      log.push_back("load " + m.m_strName);
    }
  }
  // Logs a free only for a voice that was held, but always clears the handle.
  void FreeNamedVoice(CMethod& m) override {
    if (m.m_bVoiceLoaded != 0) log.push_back("free " + m.m_strName);
    m.m_bVoiceLoaded = 0;
  }
  void LoadBellNumberPrompts(int n) override { log.push_back("numbers " + std::to_string(n)); }
  void FreeBellNumberPrompts(bool all) override {
    log.push_back(all ? "free all numbers" : "free numbers 9-24");
  }
  std::vector<std::string> log;

 private:
  // Handles start at 1, because 0 in m_bVoiceLoaded means no voice is held.
  int m_nextHandle = 0;
};

}  // namespace

TEST(MethodsFile, RoundTripKeepsEveryKindOfMethodAndComposition) {
  RecordingPrompts prompts;
  CMethComp mc;
  FillCollection(mc);
  const std::string bytes = StoreCollection(mc);
  CMethComp back;
  ASSERT_TRUE(LoadCollection(back, bytes));
  // Storing what was loaded gives the same bytes, so every stored field survives a round trip.
  EXPECT_EQ(StoreCollection(back), bytes);  // nothing lost or added on the way

  ASSERT_EQ(back.m_Methods.size(), 2u);
  const CMethod& pb = back.m_Methods[0];
  EXPECT_EQ(pb.m_strName, "Plain Bob Minor");
  EXPECT_EQ(pb.m_strVoiceFile, "MethodNames\\Plain.wav");
  EXPECT_EQ(pb.m_nCallStyle, 2);
  EXPECT_EQ(pb.m_strLeadHead, "135264");  // derived data is rebuilt at load
  EXPECT_EQ(pb.m_strBobLeadHead, "123564");
  // Grandsire was added as current, and the current method ID is kept through the file.
  EXPECT_EQ(back.m_nCurMethodID, back.m_Methods[1].m_nMethodID);
  EXPECT_EQ(back.m_nNextMethodID, 2);

  ASSERT_EQ(back.m_Comps.size(), 4u);
  EXPECT_EQ(back.m_Comps[0].m_nStopAtRounds, 2);
  EXPECT_FALSE(back.m_Comps[0].m_strCompiled.empty());
  EXPECT_TRUE(back.m_Comps[1].m_bCallPlace);
  EXPECT_EQ(back.m_Comps[1].m_nObsBell, '6');
  EXPECT_TRUE(back.m_Comps[2].m_bRandom);
  EXPECT_TRUE(back.m_Comps[3].m_bCallChanges);
  EXPECT_EQ(back.m_Comps[3].m_strText, std::string("\x06\x02") + "35");
  // Loading leaves no composition selected.
  EXPECT_EQ(back.m_nCurCompID, -1);
  EXPECT_TRUE(prompts.Texts().empty());
}

TEST(MethodsFile, CompIdsAreGivenAfreshAtEveryLoad) {
  CMethComp mc;
  CMethod pb = PlainBobMinor();
  mc.AddMethod(pb, true);
  for (int i = 0; i < 7; ++i) {
    CComp c = MakeComp("c" + std::to_string(i), std::string(1, MakeMethodCode(0)) + "p", {0});
    mc.AddComp(c);
  }
  for (int i = 0; i < 5; ++i) mc.DeleteComp(0);  // the two left have CompIDs 5 and 6
  CMethComp back;
  ASSERT_TRUE(LoadCollection(back, StoreCollection(mc)));
  ASSERT_EQ(back.m_Comps.size(), 2u);
  // Loading renumbers compositions from 0 in file order and sets the counter after them. With 5
  // and 6 loaded as 0 and 1, the next add gets 2.
  EXPECT_EQ(back.m_Comps[0].m_nCompID, 0);
  EXPECT_EQ(back.m_Comps[1].m_nCompID, 1);
  EXPECT_EQ(back.m_nNextCompID, 2);
  CComp added;
  EXPECT_EQ(back.AddComp(added), 2);
}

TEST(MethodsFile, Version1003FileTakesTheDefaultsOfTheLaterFields) {
  CMethod pb = PlainBobMinor();
  CArchive ar;
  // The 1003 layout: version, the two method IDs, a count, then method records without call style.
  ar.WriteInt(1003);
  ar.WriteInt(1);  // next MethodID
  ar.WriteInt(0);  // current MethodID
  ar.WriteCount(1);
  {
    CArchive rec;
    pb.Serialize(rec, true);
    std::string bytes = rec.GetBytes();
    bytes.resize(bytes.size() - 4);  // no call style before 1007
    for (char c : bytes) ar.WriteByte(static_cast<uint8_t>(c));
  }
  ar.WriteCount(1);
  ar.WriteString("Touch");
  ar.WriteInt(pb.m_nMethodID);
  // Unused method slots are -1, as written by the current layout.
  for (int i = 1; i < kCompMaxMethods; ++i) ar.WriteInt(-1);
  ar.WriteString(std::string(1, MakeMethodCode(0)) + "bpb");
  ar.WriteDWord(0);
  // A 1003 composition ends at the observation bell. Random, stop count and call changes take
  // their defaults.
  ar.WriteByte(0xFF);

  CMethComp mc;
  ASSERT_TRUE(LoadCollection(mc, ar.GetBytes()));
  ASSERT_EQ(mc.m_Methods.size(), 1u);
  // With no call style stored, the method gets style 1.
  EXPECT_EQ(mc.m_Methods[0].m_nCallStyle, 1);
  ASSERT_EQ(mc.m_Comps.size(), 1u);
  EXPECT_FALSE(mc.m_Comps[0].m_bRandom);
  EXPECT_EQ(mc.m_Comps[0].m_nStopAtRounds, 0);
  EXPECT_FALSE(mc.m_Comps[0].m_bCallChanges);
  EXPECT_FALSE(mc.m_Comps[0].m_strCompiled.empty());
  // Saving writes the current version with every field.
  CArchive head(StoreCollection(mc).substr(0, 4));
  EXPECT_EQ(head.ReadInt(), 1007);
}

TEST(MethodsFile, OtherVersionsAreRefusedAndTheCollectionKeepsWhatItHad) {
  // Versions just below and above the accepted range, plus 0 and -1, are all refused.
  for (int version : {1002, 1101, 0, -1}) {
    RecordingPrompts prompts;
    CMethComp mc;
    FillCollection(mc);
    const std::string before = StoreCollection(mc);
    std::string bytes = before;
    CArchive v;
    v.WriteInt(version);
    // Only the version word is replaced. The rest of the file stays valid.
    bytes.replace(0, 4, v.GetBytes());
    EXPECT_FALSE(LoadCollection(mc, bytes)) << version;
    // A refused load leaves the collection byte-for-byte as it was.
    EXPECT_EQ(StoreCollection(mc), before);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{kNotAMethodsFile});
  }
}

TEST(MethodsFile, EveryTruncationFailsCleanlyAndChangesNothing) {
  CMethComp source;
  FillCollection(source);
  const std::string bytes = StoreCollection(source);
  CMethComp mc;
  CMethod only = PlainHuntMinor();
  mc.AddMethod(only, true);
  const std::string before = StoreCollection(mc);
  RecordingPrompts prompts;
  // Every proper prefix of the file, including the empty one, must be refused.
  for (std::size_t len = 0; len < bytes.size(); ++len) {
    prompts.Clear();
    ASSERT_FALSE(LoadCollection(mc, bytes.substr(0, len))) << len;
    // Earlier messages may come first, but the last one is always the generic not-a-methods-file
    // text.
    ASSERT_EQ(prompts.Texts().back(), kNotAMethodsFile) << len;
  }
  EXPECT_EQ(StoreCollection(mc), before);
  EXPECT_EQ(mc.m_Methods.size(), 1u);
}

TEST(MethodsFile, DamagedFieldsAreRefusedWithoutChangingTheCollection) {
  CMethComp source;
  FillCollection(source);
  const std::string good = StoreCollection(source);
  // Offsets into the file: the first method record starts after version, two IDs and a count.
  const std::size_t firstMethod = 4 + 4 + 4 + 2;
  // The name's length byte sits four bytes into the first method record.
  const std::size_t nameLen = firstMethod + 4;
  const std::size_t bellsAt = nameLen + 1 + std::string("Plain Bob Minor").size() + 1 + 3;

  auto patched = [&](std::size_t at, const std::string& with) {
    std::string b = good;
    // Overwrites bytes in place without changing the file length, so only the targeted field is
    // damaged.
    b.replace(at, with.size(), with);
    return b;
  };
  auto int32 = [](int v) {
    CArchive a;
    a.WriteInt(v);
    return a.GetBytes();
  };
  // Find the call-change composition's text by its header bytes.
  const std::size_t ccText = good.find(std::string("\x06\x02") + "35");
  ASSERT_NE(ccText, std::string::npos);
  // The spliced composition's second method code, made to name entry 5 of a two-entry list.
  const std::size_t code1 = good.find(static_cast<char>(MakeMethodCode(1)));
  ASSERT_NE(code1, std::string::npos);

  struct Case {
    const char* what;
    std::string bytes;
  };
  // Each case lies just outside a bound the loader checks: a string length, a method's stage, a
  // method code beyond the two listed methods, a call-change stage, the pulls between calls, and
  // the method count.
  const Case cases[] = {
      {"huge string length", patched(nameLen, std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7))},
      {"99 bells", patched(bellsAt, int32(99))},
      {"2 bells", patched(bellsAt, int32(2))},
      {"method code past the list", patched(code1, std::string(1, MakeMethodCode(5)))},
      {"call changes on 25 bells", patched(ccText, "\x19")},
      {"call changes on 2 bells", patched(ccText, "\x02")},
      {"no pulls between call changes", patched(ccText + 1, std::string(1, '\0'))},
      {"100 pulls between call changes", patched(ccText + 1, "\x64")},
      {"huge method count", patched(firstMethod - 2, "\xFE\xFF")},
  };
  for (const auto& c : cases) {
    RecordingPrompts prompts;
    CMethComp mc;
    FillCollection(mc);
    const std::string before = StoreCollection(mc);
    // A refused load must leave the collection as it was and end with the generic message.
    EXPECT_FALSE(LoadCollection(mc, c.bytes)) << c.what;
    EXPECT_EQ(StoreCollection(mc), before) << c.what;
    ASSERT_FALSE(prompts.Texts().empty()) << c.what;
    EXPECT_EQ(prompts.Texts().back(), kNotAMethodsFile) << c.what;
  }
}

TEST(MethodsFile, DanglingMethodIdsNeverBecomePointersOrReusedIds) {
  RecordingPrompts prompts;
  CMethComp mc;
  FillCollection(mc);
  mc.m_nNextMethodID = 0;  // a file whose counter would give an ID twice
  mc.m_Comps[0].m_nMethodIDs[1] = 77;  // the spliced touch names a method the file lacks
  mc.m_nCurMethodID = 55;
  CMethComp back;
  ASSERT_TRUE(LoadCollection(back, StoreCollection(mc)));
  // A touch that names a missing method still loads, but with no compiled text. The call-place
  // touch, which names only an existing method, still compiles.
  EXPECT_TRUE(back.m_Comps[0].m_strCompiled.empty());
  EXPECT_FALSE(back.m_Comps[1].m_strCompiled.empty());
  // The counter is raised past the IDs actually loaded, 0 and 1, so it becomes 2 whatever the file
  // stored.
  EXPECT_EQ(back.m_nNextMethodID, 2);
  // A current ID that names no loaded method falls back to the first method.
  EXPECT_EQ(back.m_nCurMethodID, back.m_Methods[0].m_nMethodID);
  CMethod extra = PlainHuntMinor();
  EXPECT_EQ(back.AddMethod(extra, false), 2);
}

TEST(MethodsFile, FilesOnDiskAreCheckedLoadedAndReplacedSafely) {
  TempDir dir;
  RecordingPrompts prompts;
  CMethComp mc;
  FillCollection(mc);
  const std::string path = dir.File("tower.mcf");
  // Saving goes through the atomic file writer, which the fault injection below makes fail.
  ASSERT_TRUE(SaveMethodsFile(path, mc));
  EXPECT_TRUE(CMethComp::IsValidMethodsFile(path));

  CMethComp back;
  ASSERT_TRUE(LoadMethodsFile(path, back));
  EXPECT_EQ(StoreCollection(back), StoreCollection(mc));

  InjectAtomicWriteFault(AtomicWriteFault::Write);
  CMethComp empty;
  std::string error;
  // The injected write fault makes the save report failure, and the error text goes to error.
  EXPECT_FALSE(SaveMethodsFile(path, empty, &error));
  // A failed replacement leaves the previous file readable and complete.
  EXPECT_TRUE(LoadMethodsFile(path, back));  // the old file is still whole
  EXPECT_EQ(back.m_Methods.size(), 2u);

  std::ofstream(dir.File("short.mcf"), std::ios::binary) << "ab";
  std::ofstream(dir.File("old.mcf"), std::ios::binary) << std::string("\xEA\x03\0\0", 4);  // 1002
  prompts.Clear();
  EXPECT_FALSE(CMethComp::IsValidMethodsFile(dir.File("missing.mcf")));
  EXPECT_FALSE(CMethComp::IsValidMethodsFile(dir.File("short.mcf")));
  EXPECT_FALSE(CMethComp::IsValidMethodsFile(dir.File("old.mcf")));
  // Each check gives its own message in order: missing, too short, and wrong version.
  EXPECT_EQ(prompts.Texts(),
            (std::vector<std::string>{"Method File " + dir.File("missing.mcf") + " does not exist.",
                                      "Invalid Method File " + dir.File("short.mcf") + ".",
                                      "Invalid Method File " + dir.File("old.mcf") + "."}));
}

TEST(Collection, CurrentMethodFollowsAddsAndDeletes) {
  CMethComp mc;
  CMethod a = PlainBobMinor(), b = GrandsireDoubles(), c = PlainHuntMinor();
  const int idA = mc.AddMethod(a, false);  // the first method is current even unasked
  EXPECT_EQ(mc.m_nCurMethodID, idA);
  const int idB = mc.AddMethod(b, false);
  EXPECT_EQ(mc.m_nCurMethodID, idA);
  const int idC = mc.AddMethod(c, true);
  EXPECT_EQ(mc.m_nCurMethodID, idC);
  mc.DeleteMethod(2);  // the current one
  // Deleting the current method makes the first remaining method current.
  EXPECT_EQ(mc.m_nCurMethodID, idA);
  mc.DeleteMethod(1);
  EXPECT_EQ(mc.m_nCurMethodID, idA);
  mc.DeleteMethod(0);
  // With no methods left, the current ID is -1.
  EXPECT_EQ(mc.m_nCurMethodID, -1);
  mc.DeleteMethod(0);  // nothing left: no effect
  CMethod d = PlainHuntMinor();
  // IDs 0, 1 and 2 have been given, so the next ID is 3 even though the collection is empty.
  EXPECT_EQ(mc.AddMethod(d, false), 3);  // IDs are never given twice
  (void)idB;
}

TEST(Collection, FindAndReplaceWorkByIdAndKeepTheSelection) {
  RecordingVoices voices;
  RecordingPrompts prompts;
  CMethComp mc;
  FillCollection(mc);
  // Both IDs are used by the spliced touch at index 0, which comes first.
  EXPECT_EQ(mc.FindCompUsingMethod(0), 0);
  EXPECT_EQ(mc.FindCompUsingMethod(1), 0);
  mc.m_Comps.erase(mc.m_Comps.begin());
  EXPECT_EQ(mc.FindCompUsingMethod(1), -1);  // only the spliced touch used Grandsire
  EXPECT_EQ(mc.FindCompUsingMethod(7), -1);

  mc.SelectComp(mc.m_Comps[0].m_nCompID);
  // Only Plain Bob names a voice file, so selecting the touch loads just that voice.
  EXPECT_EQ(voices.log, std::vector<std::string>{"load Plain Bob Minor"});
  CComp edited = mc.m_Comps[0];
  edited.m_strName = "Renamed";
  // Replacing the selected composition frees its voices and loads them again, and the selection
  // follows the composition's ID.
  mc.ReplaceComp(edited);
  EXPECT_EQ(mc.m_Comps[0].m_strName, "Renamed");
  EXPECT_EQ(mc.m_nCurCompID, edited.m_nCompID);
  EXPECT_EQ(voices.log, (std::vector<std::string>{"load Plain Bob Minor", "free Plain Bob Minor",
                                                  "load Plain Bob Minor"}));

  CMethod renamed = mc.m_Methods[1];
  renamed.m_strName = "Grandsire";
  renamed.m_strVoiceFile = "MethodNames\\Grandsire.wav";
  // The true flag makes the replaced method current.
  mc.ReplaceMethod(renamed, true);
  EXPECT_EQ(mc.m_Methods[1].m_strName, "Grandsire");
  EXPECT_NE(mc.m_Methods[1].m_bVoiceLoaded, 0);  // a voice file named: its voice is held
  EXPECT_EQ(mc.m_nCurMethodID, renamed.m_nMethodID);
}

TEST(Collection, DeletingTheSelectedCompositionDeselectsItFirst) {
  RecordingVoices voices;
  RecordingPrompts prompts;
  CMethComp mc;
  FillCollection(mc);
  mc.SelectComp(mc.m_Comps[0].m_nCompID);
  voices.log.clear();
  // DeleteComp takes an index, not an ID. The touch was selected, so its voice is freed first.
  mc.DeleteComp(0);
  EXPECT_EQ(mc.m_nCurCompID, -1);
  EXPECT_EQ(voices.log, std::vector<std::string>{"free Plain Bob Minor"});
  EXPECT_EQ(mc.m_Comps.size(), 3u);
  mc.DeleteComp(17);  // out of range: nothing happens
  EXPECT_EQ(mc.m_Comps.size(), 3u);
}

TEST(Collection, SelectingCallChangesWarnsOfMissingSpokenNumbersAndKeepsThem) {
  TempDir dir;
  const std::string savedInstall = g_strInstallDir;
  g_strInstallDir = dir.Path();
  RecordingVoices voices;
  RecordingPrompts prompts;
  CMethComp mc;
  CComp six = MakeCallChanges("Six", 6, 1, "3"), sixteen = MakeCallChanges("Sixteen", 16, 1, "3");
  const int idSix = mc.AddComp(six), idSixteen = mc.AddComp(sixteen);

  mc.SelectComp(idSix);  // no prompts folder at all
  ASSERT_EQ(prompts.Texts().size(), 1u);
  EXPECT_EQ(prompts.Texts()[0],
            "You must download the call change prompts from the Vesk website before ringing a "
            "call change composition.");
  EXPECT_EQ(mc.m_nCurCompID, idSix);  // the selection goes on

  std::filesystem::create_directories(dir.File("prompts"));
  std::ofstream(dir.File("prompts/1.wav")) << "x";
  prompts.Clear();
  voices.log.clear();
  mc.SelectComp(idSixteen);  // "Prompts\13.wav" is missing
  ASSERT_EQ(prompts.Texts().size(), 1u);
  EXPECT_NE(prompts.Texts()[0].find("more than 12 bells"), std::string::npos);
  // A second call-change composition keeps the numbers already held and adds the rest.
  EXPECT_EQ(voices.log, std::vector<std::string>{"numbers 16"});

  mc.SelectComp(-1);
  // Deselecting after call changes frees only numbers 9 to 24.
  EXPECT_EQ(voices.log.back(), "free numbers 9-24");
  g_strInstallDir = savedInstall;
}

TEST(Collection, RandomTouchDrawsFiftyLettersFromThePool) {
  RecordingPrompts prompts;
  CMethComp mc;
  FillCollection(mc);
  CComp& random = mc.m_Comps[2];
  for (uint32_t seed : {1u, 2u, 12345u}) {
    SeedRandom15(seed);
    // Compile works on the string it is given, so the source text is copied into m_strCompiled
    // first.
    random.m_strCompiled = random.m_strText;
    ASSERT_TRUE(random.Compile(random.m_strCompiled));
    // RandomTouch returns 1 on success and replaces the compiled text with the method code
    // followed by 50 drawn letters.
    EXPECT_EQ(mc.RandomTouch(&random), 1);
    const std::string& touch = random.m_strCompiled;
    ASSERT_EQ(touch.size(), 51u);
    EXPECT_EQ(touch[0], MakeMethodCode(0));
    std::set<char> letters(touch.begin() + 1, touch.end());
    for (char c : letters) EXPECT_NE(std::string("bsp").find(c), std::string::npos) << c;
    EXPECT_GE(letters.size(), 2u);  // it really is drawn, not one letter repeated
  }
}

TEST(Collection, RandomCallChangesComeBackToRoundsWithTheirStopCount) {
  CMethComp mc;
  for (int bells : {3, 6, 12}) {
    for (uint32_t seed : {1u, 99u}) {
      SeedRandom15(seed);
      CComp cc = MakeCallChanges("Random", bells, 1, "");
      cc.m_bRandom = true;
      // A call-change composition starts with only its header. RandomCallChanges writes the calls
      // and the stop count.
      EXPECT_EQ(mc.RandomCallChanges(&cc), 1);
      const std::string calls = cc.m_strText.substr(2);
      ASSERT_GE(calls.size(), 100u);
      // Replay the calls: each swaps places p and p+1 of the stage, and the last one brings
      // the bells home.
      std::string row = Rounds(bells);
      int rounds = 0;
      for (std::size_t i = 0; i < calls.size(); ++i) {
        // A call letter gives its place with BellIndex. It must leave room for the bell above it.
        const int p = BellIndex(calls[i]);
        ASSERT_GE(p, 0);
        ASSERT_LT(p, bells - 1);
        std::swap(row[p], row[p + 1]);
        // Only returns within the first 99 calls count toward the stop count.
        if (i < 99 && row == Rounds(bells)) ++rounds;
      }
      EXPECT_EQ(row, Rounds(bells));
      // For example, one early return gives a stop count of 2, and none gives 0.
      EXPECT_EQ(cc.m_nStopAtRounds, rounds >= 1 ? rounds + 1 : 0);
      EXPECT_NE(calls[0], calls[1]);  // the first two calls never undo each other
    }
  }
}

TEST(Collection, CallPlacesFollowTheObservationBellThroughTheLeadHeads) {
  RecordingPrompts prompts;
  CMethComp mc;
  FillCollection(mc);
  CComp& place = mc.m_Comps[1];
  const char code = MakeMethodCode(0);
  struct Case {
    const char* text;
    const char* expanded;  // after the method code
    const char* message;
  };
  // Plain Bob Minor: plain lead head 135264, Bob 123564, Single 132564; the tenor observed.
  const Case cases[] = {
      {"h", "ppppb", nullptr},
      {"w", "b", nullptr},
      {"m", "pb", nullptr},
      {"sh", "pppps", nullptr},
      {"wh", "bpppb", nullptr},
      {"xh", nullptr, "Composition error: CallX not defined for method Plain Bob Minor."},
      {"1", nullptr, "Composition error: observation bell never \ngets to call position 1."},
  };
  for (const auto& c : cases) {
    prompts.Clear();
    // The text is set directly as the compiled text, so ExpandComposition works on it without
    // compiling.
    place.m_strCompiled = std::string(1, code) + c.text;
    // Expansion starts from rounds on six bells. It returns 1 and replaces the text on success,
    // and -1 with a message on failure.
    const int result = mc.ExpandComposition(&place, "123456", nullptr, 0);
    if (!c.message) {
      EXPECT_EQ(result, 1) << c.text;
      EXPECT_EQ(place.m_strCompiled, std::string(1, code) + c.expanded) << c.text;
      EXPECT_TRUE(prompts.Texts().empty()) << c.text;
    } else {
      EXPECT_EQ(result, -1) << c.text;
      EXPECT_EQ(prompts.Texts(), std::vector<std::string>{c.message}) << c.text;
    }
  }
  place.m_strCompiled = std::string(1, code) + "h";
  EXPECT_EQ(mc.ExpandComposition(&place, "12345", nullptr, 0), -1);  // no tenor in the row
  EXPECT_EQ(prompts.Texts().back(), "Error in composition: observation bell number too high.");
}
