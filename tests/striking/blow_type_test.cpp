#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "striking/striking_stats.h"

namespace {

struct BlowTypeCase {
  const char* name;
  std::vector<int> places;  // one bell's places, blow by blow
  std::vector<int> types;   // the types they get
};

const BlowTypeCase kCases[] = {
    {"first blow", {3}, {BLOW_LONG_PLACE}},
    {"second blow later", {3, 4}, {BLOW_LONG_PLACE, BLOW_HUNT_UP}},
    {"second blow earlier", {3, 2}, {BLOW_LONG_PLACE, BLOW_HUNT_DOWN}},
    {"second blow same place", {3, 3}, {BLOW_LONG_PLACE, BLOW_LONG_PLACE}},
    {"hunting up", {0, 1, 2, 3, 4, 5}, {7, 1, 1, 1, 1, 1}},
    {"hunting down", {5, 4, 3, 2, 1, 0}, {7, 2, 2, 2, 2, 2}},
    // A dodge's return is a dodge; the step that carries on the same way is a hunt.
    {"dodge up while hunting up", {3, 4, 3, 4, 5}, {7, 1, 3, 1, 1}},
    {"dodge down while hunting down", {4, 3, 4, 3, 2}, {7, 2, 4, 2, 2}},
    {"double dodge", {3, 4, 3, 4, 3, 4}, {7, 1, 3, 1, 3, 1}},
    {"lead and turn", {1, 0, 0, 1}, {7, 2, 6, 1}},
    {"lie behind and turn", {4, 5, 5, 4}, {7, 1, 5, 2}},
    {"long place", {2, 2, 2, 2}, {7, 7, 7, 7}},
    // An unknown place gets type 0 but is still the bell's previous blow: -1 is below any place.
    {"unknown place then known", {-1, 2}, {BLOW_ANY, BLOW_HUNT_UP}},
};

class BlowTypeTest : public testing::TestWithParam<BlowTypeCase> {};

TEST_P(BlowTypeTest, TypesFollowThePlaces) {
  const BlowTypeCase& c = GetParam();
  auto stats = std::make_unique<CStrikingStats>();
  stats->Init(6, true);
  // Other bells ring between this one's blows, before and after it in each row, so the search
  // for its previous blows has to pass over them.
  std::vector<int> blowIndex;
  uint32_t t = 1000;
  for (std::size_t row = 0; row < c.places.size(); ++row) {
    stats->AddBlow(0, row % 2 == 0 ? 1 : 0, true, 0.0f, 0, t += 200);
    blowIndex.push_back(stats->m_nBlows);
    stats->AddBlow(3, row % 2 == 0 ? 1 : 0, false, static_cast<float>(c.places[row]),
                   c.places[row], t += 200);
    stats->AddBlow(5, row % 2 == 0 ? 1 : 0, false, 5.0f, 5, t += 200);
  }
  std::vector<int> types;
  for (int i : blowIndex) {
    EXPECT_EQ(stats->m_Blows[i].bell, '4');
    types.push_back(stats->m_Blows[i].type);
  }
  EXPECT_EQ(types, c.types);
}

INSTANTIATE_TEST_SUITE_P(OneBell, BlowTypeTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BlowTypeCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

TEST(BlowTypeNames, AreTheFilterListTexts) {
  EXPECT_STREQ(g_BlowTypeNames[BLOW_ANY], "Any blow");
  EXPECT_STREQ(g_BlowTypeNames[BLOW_DODGE_UP], "Dodge Up");
  EXPECT_STREQ(g_BlowTypeNames[BLOW_LONG_PLACE], "Long Place");
}

}  // namespace
