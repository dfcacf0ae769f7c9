// The method library of the install tree: every method of every library the index lists,
// imported through the Add Method dialog's library path, has its published lead head, and its
// plain course, rung here change by change from the imported notation, is a true round block
// of the published number of leads whose treble work fits the library's class.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "methods/meth_comp.h"
#include "methods/method_dialog_model.h"
#include "methods/ms_library.h"
#include "platform/bell_chars.h"
#include "platform/user_prompts.h"

namespace {

const std::string kData = std::string(VESK_SOURCE_DIR) + "/data/";

// Plain lead heads from the published tables, and the number of leads of the plain course.
// A lead-head code names a lead head of Plain Bob, counted from the first (a, b, c) or from the
// last (f, e, d), after a 12 lead end; g to m name the same ones after a 1N lead end (so Kent,
// Oxford, Bristol and London share the last). Grandsire keeps its two hunt bells at the front;
// Stedman's lead is two sixes, starting from rounds as the fourth row of a quick six.
struct Published {
  std::string leadHead;
  int leads;
};
const std::map<std::string, Published> kPublished = {
    {"Plainbob Doubles", {"13524", 4}},
    {"Grandsire Doubles", {"12534", 3}},
    {"Plainbob Minor", {"135264", 5}},
    {"Littlebob Minor", {"164523", 5}},
    {"Plainbob Triples", {"1352746", 6}},
    {"Grandsire Triples", {"1253746", 5}},
    {"Plainbob Major", {"13527486", 7}},
    {"Littlebob Major", {"16482735", 7}},
    {"Grandsire Caters", {"125374968", 7}},
    {"Plainbob Royal", {"1352749608", 9}},
    {"Grandsire Cinques", {"12537496e80", 9}},
    {"Plainbob Maximus", {"13527496e8t0", 11}},
    {"Cambridge Surprise Minor", {"156342", 5}},
    {"London Surprise Minor", {"142635", 5}},
    {"Bristol Surprise Major", {"14263857", 7}},
    {"Cambridge Surprise Major", {"15738264", 7}},
    {"Lincolnshire Surprise Major", {"15738264", 7}},
    {"London Surprise Major", {"14263857", 7}},
    {"Pudsey Surprise Major", {"15738264", 7}},
    {"Rutland Surprise Major", {"14263857", 7}},
    {"Superlative Surprise Major", {"15738264", 7}},
    {"Yorkshire Surprise Major", {"15738264", 7}},
    {"Bristol Surprise Royal", {"1352749608", 9}},
    {"Cambridge Surprise Royal", {"1573920486", 9}},
    {"Yorkshire Surprise Royal", {"1573920486", 9}},
    {"Bristol Surprise Maximus", {"1795e3t20486", 11}},
    {"Cambridge Surprise Maximus", {"157392e4t608", 11}},
    {"Yorkshire Surprise Maximus", {"157392e4t608", 11}},
    {"Kent Treble Bob Minor", {"142635", 5}},
    {"Oxford Treble Bob Minor", {"142635", 5}},
    {"Kent Treble Bob Major", {"14263857", 7}},
    {"Oxford Treble Bob Major", {"14263857", 7}},
    {"Kent Treble Bob Royal", {"1426385079", 9}},
    {"Oxford Treble Bob Royal", {"1426385079", 9}},
    {"Kent Treble Bob Maximus", {"142638507t9e", 11}},
    {"Oxford Treble Bob Maximus", {"142638507t9e", 11}},
    {"Morningexercise Delight Minor", {"165243", 5}},
    {"Woodbine Delight Minor", {"152364", 5}},
    {"Burnopfield Delight Major", {"18674523", 7}},
    {"Conistonbluebird Delight Major", {"15738264", 7}},
    {"Cooktownorchid Delight Major", {"13527486", 7}},
    {"Dordrecht Delight Major", {"18674523", 7}},
    {"Wedding Delight Major", {"18674523", 7}},
    {"Anniversary Delight Royal", {"1573920486", 9}},
    {"Christmas Delight Royal", {"1573920486", 9}},
    {"Oswald Delight Royal", {"1352749608", 9}},
    {"Triton Delight Royal", {"1426385079", 9}},
    {"Avon Delight Maximus", {"142638507t9e", 11}},
    {"Christmas Delight Maximus", {"157392e4t608", 11}},
    {"Oswald Delight Maximus", {"13527496e8t0", 11}},
    {"Snowtiger Delight Maximus", {"142638507t9e", 11}},
    {"Stedman Doubles", {"53412", 5}},
    {"Stedman Triples", {"6347251", 7}},
    {"Stedman Caters", {"634829175", 9}},
    {"Stedman Cinques", {"6348201e597", 11}},
};

// The changes of an expanded notation, each as the set of places (from 0) it makes; a cross
// change makes none.
std::vector<std::vector<bool>> ChangesOf(const std::string& notation, int bells) {
  std::vector<std::vector<bool>> changes;
  std::vector<bool> places(static_cast<std::size_t>(bells), false);
  bool open = false;
  const auto close = [&] {
    if (open) changes.push_back(places);
    places.assign(static_cast<std::size_t>(bells), false);
    open = false;
  };
  for (const char c : notation) {
    if (c == 'x' || c == 'X' || c == '-') {
      close();
      changes.push_back(places);
    } else if (c == ' ' || c == '.') {
      close();
    } else {
      const int place = BellIndex(c);
      EXPECT_TRUE(place >= 0 && place < bells) << "place " << c;
      if (place >= 0 && place < bells) places[static_cast<std::size_t>(place)] = true;
      open = true;
    }
  }
  close();
  return changes;
}

// One change: the bells in every pair of adjacent places that are not made swap over.
std::string Apply(const std::string& row, const std::vector<bool>& places) {
  std::string next = row;
  for (std::size_t i = 0; i + 1 < row.size();) {
    if (places[i] || places[i + 1]) {
      ++i;
    } else {
      std::swap(next[i], next[i + 1]);
      i += 2;
    }
  }
  return next;
}

// Treble-dodging classes: how many of the treble's moves between dodging positions (from
// 2nds to 3rds, 4ths to 5ths, ... either way) make an internal place, out of how many.
struct CrossSections {
  int withPlace = 0;
  int total = 0;
};

// Every method of every library the index lists, imported as the Add Method dialog imports
// it: the fields filled from its line, then added to a collection.
struct ShippedMethod {
  LibraryFileKind kind;
  std::string name;
  CMethod method;
};
std::vector<ShippedMethod> ImportShippedLibrary() {
  std::vector<ShippedMethod> imported;
  const auto index = ReadLibraryIndex(kData + "ms.mu");
  if (!index.has_value() || index->files.empty()) {
    ADD_FAILURE() << "no library index";
    return imported;
  }
  for (const std::string& file : index->files) {
    const LibraryFileKind kind = KindOfLibraryFile(file);
    const auto lines = ReadLibraryLines(kData + "MsLib/" + file);
    if (file.empty() || !lines.has_value()) {
      ADD_FAILURE() << "library \"" << file << "\" cannot be read";
      continue;
    }
    for (const std::string& line : *lines) {
      const std::string name =
          line.substr(0, line.find(' ')) + kind.classWord + kind.stageWord;
      CMethComp methComp;
      CAddMethodModel model(&methComp, 6);
      model.FillFromLibraryMethod(line, name, kind.bells, kind.defaultCalls);
      if (!model.AddMethod()) {
        ADD_FAILURE() << name << " cannot be added";
        continue;
      }
      imported.push_back({kind, name, methComp.m_Methods.at(0)});
    }
  }
  return imported;
}

TEST(ShippedLibrary, EveryMethodHasItsPublishedLeadHead) {
  RecordingPrompts prompts;
  std::set<std::string> seen;
  for (const auto& [kind, name, method] : ImportShippedLibrary()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(kPublished.count(name)) << "no published lead head in the table";
    EXPECT_EQ(method.m_strLeadHead, kPublished.at(name).leadHead);
    if (kind.defaultCalls) {
      // A call at every lead end: its lead head differs from the plain one.
      EXPECT_FALSE(method.m_strBobLeadHead.empty());
      EXPECT_NE(method.m_strBobLeadHead, method.m_strLeadHead);
    } else {
      // Principles such as Stedman are called within the lead, so the library gives no
      // lead-end calls (a call with no notation is not available); the ringer enters them.
      EXPECT_TRUE(method.m_strBobExp.empty());
      EXPECT_TRUE(method.m_strSingleExp.empty());
      EXPECT_EQ(method.m_nCallStyle, 0);
    }
    seen.insert(name);
  }
  EXPECT_EQ(seen.size(), kPublished.size());
  EXPECT_TRUE(prompts.Texts().empty());
}

TEST(ShippedLibrary, PlainCoursesAreTrueRoundBlocksOfTheirClass) {
  RecordingPrompts prompts;
  int methods = 0;
  for (const auto& [kind, name, method] : ImportShippedLibrary()) {
    SCOPED_TRACE(name);
    const auto changes = ChangesOf(method.m_strNotationExp, kind.bells);
    ASSERT_FALSE(changes.empty());

    const std::string rounds(g_BellChars, static_cast<std::size_t>(kind.bells));
    std::string row = rounds;
    std::set<std::string> rows;
    int leads = 0;
    bool repeated = false;
    CrossSections sections;
    do {
      for (const auto& places : changes) {
        repeated = repeated || !rows.insert(row).second;
        const std::string next = Apply(row, places);
        const int from = static_cast<int>(row.find(g_BellChars[0])) + 1;
        const int to = static_cast<int>(next.find(g_BellChars[0])) + 1;
        const int low = std::min(from, to);
        if (to != from && low % 2 == 0 && low < kind.bells - 1) {
          ++sections.total;
          for (int p = 1; p + 1 < kind.bells; ++p) {
            if (places[static_cast<std::size_t>(p)]) {
              ++sections.withPlace;
              break;
            }
          }
        }
        row = next;
      }
      ++leads;
      if (leads == 1) {
        EXPECT_EQ(row, method.m_strLeadHead);
      }
    } while (row != rounds && leads <= kind.bells * 2);
    EXPECT_EQ(row, rounds) << "the plain course does not come round";
    EXPECT_FALSE(repeated) << "a row repeats in the plain course";
    ASSERT_TRUE(kPublished.count(name));
    EXPECT_EQ(leads, kPublished.at(name).leads);

    if (kind.classWord == " Surprise") {
      EXPECT_GT(sections.total, 0);
      EXPECT_EQ(sections.withPlace, sections.total);
    } else if (kind.classWord == " Treble Bob") {
      EXPECT_GT(sections.total, 0);
      EXPECT_EQ(sections.withPlace, 0);
    } else if (kind.classWord == " Delight") {
      EXPECT_GT(sections.withPlace, 0);
      EXPECT_LT(sections.withPlace, sections.total);
    }
    ++methods;
  }
  EXPECT_EQ(methods, static_cast<int>(kPublished.size()));
  EXPECT_TRUE(prompts.Texts().empty());
}

}  // namespace
