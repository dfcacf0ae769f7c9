// The collection the document starts with: the sample opens from under the methods root and
// the newcomer has a method chosen; a collection that does not open changes nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../platform/test_temp_dir.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/recent_file_list.h"
#include "platform/user_prompts.h"
#include "ringing/ringing_sound.h"
#include "ringing/vesk3_doc.h"
#include "shell/start_document.h"

namespace fs = std::filesystem;

namespace {

class StartDocument : public ::testing::Test {
 protected:
  StartDocument() {
    fs::create_directories(root.File("methods"));
    fs::copy_file(std::string(VESK_SOURCE_DIR) + "/data/Methods/demo.mcf", root.File("methods/demo.mcf"));
    g_strMethodsRoot = root.Path();
    GetRecentFileList() = CRecentFileList(4);
  }
  ~StartDocument() override { g_strMethodsRoot.clear(); }

  TempDir root, profileDir;
  RecordingPrompts prompts;
  CProfile profile{profileDir.File("vesk.ini")};
  CVesk3Doc doc{profile};
};

}  // namespace

TEST_F(StartDocument, TheSampleOpensUnderTheMethodsRootWithAMethodChosen) {
  prompts.Clear();  // the document found no option file
  // The stored name has the old separators and the folder's case differs on disk.
  ASSERT_TRUE(OpenStartCollection(doc, "Methods\\demo.mcf"));
  ASSERT_NE(doc.m_pMethComp, nullptr);
  EXPECT_GT(doc.m_pMethComp->m_Methods.size(), 20u);
  EXPECT_TRUE(doc.m_changer.IsMethodKnown());
  EXPECT_EQ(doc.m_nBells, 6);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(GetRecentFileList().GetFile(0), "Methods\\demo.mcf");
  EXPECT_TRUE(prompts.Texts().empty());
  EXPECT_EQ(CollectionPath("/abs/x.mcf"), "/abs/x.mcf");
}

TEST_F(StartDocument, ACollectionThatDoesNotOpenChangesNothing) {
  std::ofstream(root.File("methods/bad.mcf"), std::ios::binary) << "not a collection";
  for (const char* name : {"Methods\\bad.mcf", "Methods\\missing.mcf", "Methods", ""}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(OpenStartCollection(doc, name));
    EXPECT_EQ(doc.m_pMethComp, nullptr);
    EXPECT_TRUE(GetRecentFileList().GetFiles().empty());
  }
}
