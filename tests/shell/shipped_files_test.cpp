// The install tree's starting files: the sample collection rings what the method tables
// publish, every touch comes round and is true, the call changes reach their named rows, and
// the profile and option files open.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "methods/changer.h"
#include "methods/meth_comp.h"
#include "options/options.h"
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
};

// Rings the composition from rounds until rounds comes again.
Rung RingTouch(CMethComp& coll, int compID, int bells) {
  CChanger changer;
  changer.SetComposition(&coll, compID);
  std::string row = Rounds(bells);
  Rung rung;
  if (!changer.StartComposition(row)) return rung;
  std::set<std::string> seen{row};
  for (int i = 1; i <= 20000; ++i) {
    changer.NextCompositionChange(row);
    if (row == Rounds(bells)) {
      rung.changes = i;
      return rung;
    }
    rung.isTrue &= seen.insert(row).second;
  }
  return rung;
}

class ShippedCollection : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(LoadMethodsFile(kData + "/Methods/demo.mcf", coll)); }
  const CMethod* Method(const CComp& comp) { return coll.GetCompMethod(&comp, 0); }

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

TEST_F(ShippedCollection, EveryTouchComesRoundAtItsLengthAndIsTrue) {
  int touches = 0;
  for (const CComp& comp : coll.m_Comps) {
    if (comp.m_bCallChanges || comp.m_strName.ends_with("plain course")) continue;
    SCOPED_TRACE(comp.m_strName);
    const CMethod* method = Method(comp);
    ASSERT_NE(method, nullptr);
    // Every touch is named by its length, after the method's name.
    const auto colon = comp.m_strName.find(": ");
    ASSERT_NE(colon, std::string::npos);
    EXPECT_EQ(comp.m_strName.substr(0, colon), method->m_strName);
    const int length = std::stoi(comp.m_strName.substr(colon + 2));
    const Rung rung = RingTouch(coll, comp.m_nCompID, method->m_nBells);
    EXPECT_EQ(rung.changes, length);
    EXPECT_TRUE(rung.isTrue);
    EXPECT_EQ(comp.m_nStopAtRounds, 1);  // the ringing stands when the touch comes round
    ++touches;
  }
  EXPECT_GE(touches, 2 * static_cast<int>(std::size(kPublished)));
  EXPECT_TRUE(prompts.Texts().empty());
}

TEST_F(ShippedCollection, CallChangesReachTheirNamedRowsAndComeBackToRounds) {
  struct Named {
    const char* word;
    const char* six;
    const char* eight;
  };
  const Named kRows[] = {{"Queens", "135246", "13572468"},
                         {"Tittums", "142536", "15263748"},
                         {"Whittingtons", "125346", "12753468"}};
  int found = 0;
  for (const CComp& comp : coll.m_Comps) {
    if (!comp.m_bCallChanges) continue;
    SCOPED_TRACE(comp.m_strName);
    ++found;
    const int bells = comp.CallChangeBells();
    ASSERT_TRUE(bells == 6 || bells == 8);
    EXPECT_GE(comp.CallChangePulls(), 1);
    // Called up: the bell named changes places with the bell behind it.
    std::string row = Rounds(bells);
    std::set<std::string> visited;
    for (char c : comp.m_strText.substr(2)) {
      const auto i = row.find(c);
      ASSERT_LT(i + 1, row.size());
      std::swap(row[i], row[i + 1]);
      visited.insert(row);
    }
    EXPECT_EQ(row, Rounds(bells));
    for (const Named& n : kRows) {
      if (comp.m_strName.find(n.word) != std::string::npos) {
        EXPECT_TRUE(visited.count(bells == 6 ? n.six : n.eight)) << n.word;
      }
    }
  }
  EXPECT_EQ(found, 8);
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
