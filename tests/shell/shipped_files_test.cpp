// The install tree's starting files: the sample collection rings what the method tables
// publish, every touch comes round at its length, true, where its calling ends, the call
// changes ring through their named rows back to rounds, and the profile and option files open.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "methods/changer.h"
#include "methods/comp.h"
#include "methods/meth_comp.h"
#include "options/options.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/user_prompts.h"

namespace {

const std::string kData = std::string(VESK_SOURCE_DIR) + "/data";

struct Published {
  const char* name;
  const char* leadHead;  // the row after one plain lead from rounds
  int course;            // changes in the plain course
};

// Lead heads as the method collections and lead-head code tables publish them ("0" is the
// tenth, "e" the eleventh and "t" the twelfth bell).
const Published kPublished[] = {
    {"Plain Bob Doubles", "13524", 40},
    {"Plain Bob Minor", "135264", 60},
    {"Plain Bob Triples", "1352746", 84},
    {"Plain Bob Major", "13527486", 112},
    {"Plain Bob Caters", "135274968", 144},
    {"Plain Bob Royal", "1352749608", 180},
    {"Plain Bob Cinques", "13527496e80", 220},
    {"Plain Bob Maximus", "13527496e8t0", 264},
    {"Grandsire Doubles", "12534", 30},
    {"Grandsire Triples", "1253746", 70},
    {"Grandsire Caters", "125374968", 126},
    {"Stedman Triples", "6347251", 84},
    {"Little Bob Minor", "164523", 40},
    {"Little Bob Major", "16482735", 56},
    {"Kent Treble Bob Minor", "142635", 120},
    {"Oxford Treble Bob Minor", "142635", 120},
    {"Kent Treble Bob Major", "14263857", 224},
    {"Oxford Treble Bob Major", "14263857", 224},
    {"Cambridge Surprise Minor", "156342", 120},
    {"Cambridge Surprise Major", "15738264", 224},
    {"Cambridge Surprise Royal", "1573920486", 360},
    {"Cambridge Surprise Maximus", "157392e4t608", 528},
    {"Yorkshire Surprise Major", "15738264", 224},
    {"Yorkshire Surprise Royal", "1573920486", 360},
    {"Yorkshire Surprise Maximus", "157392e4t608", 528},
    {"Bristol Surprise Major", "14263857", 224},
    {"Bristol Surprise Royal", "1352749608", 360},
    {"Bristol Surprise Maximus", "1795e3t20486", 528},
};

std::string Rounds(int n) { return std::string("1234567890et").substr(0, static_cast<std::size_t>(n)); }

struct Rung {
  int changes = -1;  // until rounds came again; -1 never
  bool isTrue = true;
  int callingPositions = 0;  // changes at which the engine took a letter of the calling
  int callingLetters = 0;    // call letters of the calling the engine was given
  std::vector<std::string> rows;  // each row that differs from the one before
  bool callChangesDone = false;   // at rounds: the last call change had been taken
};

// Rings the composition through the engine from rounds until rounds comes again.
Rung RingTouch(CMethComp& coll, int compID, int bells) {
  CChanger changer;
  changer.SetComposition(&coll, compID);
  std::string row = Rounds(bells);
  Rung rung;
  if (!changer.StartComposition(row)) return rung;
  const std::string& calling = *changer.m_pCompiled;
  rung.callingLetters = static_cast<int>(
      std::count_if(calling.begin(), calling.end(), [](char c) { return !IsMethodCode(c); }));
  std::set<std::string> seen{row};
  for (int i = 1; i <= 20000; ++i) {
    const std::string before = row;
    rung.callingPositions += changer.NextCompositionChange(row) ? 1 : 0;
    if (row != before) rung.rows.push_back(row);
    if (row == Rounds(bells) && row != before) {  // a pull without a change is not a coming round
      rung.changes = i;
      rung.callChangesDone = changer.TakeCallChangesDone();
      return rung;
    }
    rung.isTrue &= seen.insert(row).second;
  }
  return rung;
}

class ShippedCollection : public ::testing::Test {
 protected:
  // The call changes' spoken numbers are found in the install tree.
  void SetUp() override {
    installDir = g_strInstallDir;
    g_strInstallDir = kData;
    ASSERT_TRUE(LoadMethodsFile(kData + "/Methods/demo.mcf", coll));
  }
  void TearDown() override { g_strInstallDir = installDir; }
  const CMethod* Method(const CComp& comp) { return coll.GetCompMethod(&comp, 0); }

  std::string installDir;
  RecordingPrompts prompts;
  CMethComp coll;
};

}  // namespace

TEST_F(ShippedCollection, EveryMethodHasItsPublishedLeadHeadAndPlainCourse) {
  ASSERT_EQ(coll.m_Methods.size(), std::size(kPublished));
  for (const Published& p : kPublished) {
    SCOPED_TRACE(p.name);
    auto m = std::find_if(coll.m_Methods.begin(), coll.m_Methods.end(),
                          [&](const CMethod& x) { return x.m_strName == p.name; });
    ASSERT_NE(m, coll.m_Methods.end());
    EXPECT_EQ(m->m_strLeadHead, p.leadHead);
    EXPECT_FALSE(m->m_strBobLeadHead.empty());
    EXPECT_FALSE(m->m_strSingleLeadHead.empty());
    auto plain = std::find_if(coll.m_Comps.begin(), coll.m_Comps.end(), [&](const CComp& c) {
      return c.m_strName == std::string(p.name) + ": plain course";
    });
    ASSERT_NE(plain, coll.m_Comps.end());
    const Rung rung = RingTouch(coll, plain->m_nCompID, m->m_nBells);
    EXPECT_EQ(rung.changes, p.course);
    EXPECT_TRUE(rung.isTrue);
  }
  EXPECT_TRUE(prompts.Texts().empty());
}

// The rows the call-change compositions are named for, on six and on eight.
struct NamedRow {
  const char* word;
  const char* six;
  const char* eight;
};
const NamedRow kNamedRows[] = {{"Queens", "135246", "13572468"},
                               {"Tittums", "142536", "15263748"},
                               {"Whittingtons", "125346", "12753468"}};

// "Queens, Tittums and back on eight": the rows named, in their order, then rounds.
std::vector<std::string> RowsOfName(const std::string& name) {
  std::vector<std::string> rows;
  const auto back = name.find(" and back on ");
  if (back == std::string::npos) return rows;
  const std::string stage = name.substr(back + 13);
  if (stage != "six" && stage != "eight") return rows;
  const std::string words = name.substr(0, back);
  for (std::size_t from = 0; from < words.size();) {
    std::size_t to = words.find(", ", from);
    if (to == std::string::npos) to = words.size();
    const std::string word = words.substr(from, to - from);
    for (const NamedRow& n : kNamedRows)
      if (word == n.word) rows.push_back(stage == "six" ? n.six : n.eight);
    from = to + 2;
  }
  rows.push_back(Rounds(stage == "six" ? 6 : 8));
  return rows;
}

// Every composition of the file rung through the engine as a ringer would ring it from its
// name: a touch comes round at the length it is named for, true, at the end of a pass of its
// calling (no call left unrung, none called after the bells came round); call changes pass
// through the rows named in their order and come round as the last call change is made.
TEST_F(ShippedCollection, EveryCompositionRingsWhatItsNameSays) {
  int touches = 0, callChanges = 0;
  for (const CComp& comp : coll.m_Comps) {
    SCOPED_TRACE(comp.m_strName);
    EXPECT_EQ(comp.m_nStopAtRounds, 1);  // the ringing stands when the touch comes round
    if (comp.m_bCallChanges) {
      ++callChanges;
      const std::vector<std::string> named = RowsOfName(comp.m_strName);
      ASSERT_GE(named.size(), 2u) << "no named rows";
      EXPECT_GE(comp.CallChangePulls(), 1);
      const Rung rung = RingTouch(coll, comp.m_nCompID, comp.CallChangeBells());
      ASSERT_FALSE(rung.rows.empty());
      EXPECT_EQ(rung.rows.back(), named.back());
      EXPECT_TRUE(rung.callChangesDone);
      auto next = rung.rows.begin();
      for (const std::string& row : named) {
        next = std::find(next, rung.rows.end(), row);
        EXPECT_NE(next, rung.rows.end()) << row << " is not rung after the rows named before it";
      }
      continue;
    }
    const CMethod* method = Method(comp);
    ASSERT_NE(method, nullptr);
    // Every composition is named after its method, then its length or "plain course".
    const auto colon = comp.m_strName.find(": ");
    ASSERT_NE(colon, std::string::npos);
    EXPECT_EQ(comp.m_strName.substr(0, colon), method->m_strName);
    const Rung rung = RingTouch(coll, comp.m_nCompID, method->m_nBells);
    if (!comp.m_strName.ends_with(": plain course")) {
      ++touches;
      EXPECT_EQ(rung.changes, std::stoi(comp.m_strName.substr(colon + 2)));
    }
    EXPECT_NE(rung.changes, -1);
    EXPECT_TRUE(rung.isTrue);
    // A calling written by its calling positions is rung once; any other repeats until the
    // bells come round, which they must do at the end of a pass.
    ASSERT_GT(rung.callingLetters, 0);
    if (comp.m_bCallPlace)
      EXPECT_EQ(rung.callingPositions, rung.callingLetters);
    else
      EXPECT_EQ(rung.callingPositions % rung.callingLetters, 0) << rung.callingPositions;
    EXPECT_GT(rung.callingPositions, 0);
  }
  EXPECT_GE(touches, 2 * static_cast<int>(std::size(kPublished)));
  EXPECT_EQ(callChanges, 8);
  EXPECT_TRUE(prompts.Texts().empty());
}

TEST(ShippedProfile, OpensTheSampleCollectionAndOptionFilesLoad) {
  RecordingPrompts prompts;
  CProfile profile(kData + "/vesk.ini");
  const std::string file1 = profile.GetProfileString("Recent File List", "File1");
  EXPECT_EQ(file1, "Methods\\demo.mcf");
  EXPECT_TRUE(std::filesystem::is_regular_file(JoinPath(kData, NativePath(file1, kData))));
  COptions options;
  ASSERT_TRUE(options.Load(kData + "/Options/tower.opf"));
  EXPECT_EQ(options.GetBellSoundFile(), ".\\Bells\\tbell.bdf");
  ASSERT_TRUE(options.Load(kData + "/Options/handbell.opf"));
  EXPECT_EQ(options.GetBellSoundFile(), ".\\Bells\\hbell.bdf");
  EXPECT_TRUE(std::filesystem::is_regular_file(JoinPath(kData, NativePath("Bells\\hbell.bdf", kData))));
}
