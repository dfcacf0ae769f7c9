// The method library of the install tree: every method of every library the index lists,
// imported through the Add Method dialog's library path, has its published lead head.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "methods/meth_comp.h"
#include "methods/method_dialog_model.h"
#include "methods/ms_library.h"
#include "platform/user_prompts.h"

namespace {

const std::string kData = std::string(VESK_SOURCE_DIR) + "/data/";

// Plain lead heads from the published tables (lead-head codes a to f are the first to sixth
// lead heads of Plain Bob; Grandsire keeps its two hunt bells at the front).
const std::map<std::string, std::string> kLeadHeads = {
    {"Plainbob Doubles", "13524"},
    {"Grandsire Doubles", "12534"},
    {"Plainbob Minor", "135264"},
    {"Littlebob Minor", "164523"},
    {"Plainbob Triples", "1352746"},
    {"Grandsire Triples", "1253746"},
    {"Plainbob Major", "13527486"},
    {"Littlebob Major", "16482735"},
    {"Grandsire Caters", "125374968"},
    {"Plainbob Royal", "1352749608"},
    {"Plainbob Maximus", "13527496e8t0"},
    {"Cambridge Surprise Minor", "156342"},
    {"London Surprise Minor", "142635"},
    {"Bristol Surprise Major", "14263857"},
    {"Cambridge Surprise Major", "15738264"},
    {"London Surprise Major", "14263857"},
    {"Pudsey Surprise Major", "15738264"},
    {"Rutland Surprise Major", "14263857"},
    {"Superlative Surprise Major", "15738264"},
    {"Yorkshire Surprise Major", "15738264"},
    {"Bristol Surprise Royal", "1352749608"},
    {"Cambridge Surprise Royal", "1573920486"},
    {"Yorkshire Surprise Royal", "1573920486"},
    {"Bristol Surprise Maximus", "1795e3t20486"},
    {"Cambridge Surprise Maximus", "157392e4t608"},
    {"Yorkshire Surprise Maximus", "157392e4t608"},
    {"Kent Treble Bob Minor", "142635"},
    {"Kent Treble Bob Major", "14263857"},
};

TEST(ShippedLibrary, EveryMethodHasItsPublishedLeadHead) {
  RecordingPrompts prompts;
  const auto index = ReadLibraryIndex(kData + "ms.mu");
  ASSERT_TRUE(index.has_value());
  ASSERT_FALSE(index->files.empty());
  std::set<std::string> seen;
  for (const std::string& file : index->files) {
    SCOPED_TRACE(file);
    ASSERT_FALSE(file.empty());
    const LibraryFileKind kind = KindOfLibraryFile(file);
    const auto lines = ReadLibraryLines(kData + "MsLib/" + file);
    ASSERT_TRUE(lines.has_value());
    for (const std::string& line : *lines) {
      const std::string name =
          line.substr(0, line.find(' ')) + kind.classWord + kind.stageWord;
      SCOPED_TRACE(name);
      CMethComp methComp;
      CAddMethodModel model(&methComp, 6);
      model.FillFromLibraryMethod(line, name, kind.bells, kind.defaultCalls);
      ASSERT_TRUE(model.AddMethod());
      const CMethod& method = methComp.m_Methods.at(0);
      ASSERT_TRUE(kLeadHeads.count(name)) << "no published lead head in the table";
      EXPECT_EQ(method.m_strLeadHead, kLeadHeads.at(name));
      // A call at every lead end: its lead head differs from the plain one.
      EXPECT_FALSE(method.m_strBobLeadHead.empty());
      EXPECT_NE(method.m_strBobLeadHead, method.m_strLeadHead);
      seen.insert(name);
    }
  }
  EXPECT_EQ(seen.size(), kLeadHeads.size());
  EXPECT_TRUE(prompts.Texts().empty());
}

}  // namespace
