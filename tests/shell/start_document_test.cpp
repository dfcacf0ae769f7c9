// The collection named on the command line opens as File Open opens one: the sample from under
// the methods root, by a name with the old separators, with its first composition chosen, as
// the document's file; a collection that does not open changes nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../platform/test_temp_dir.h"
#include "../ringing/stroke_clock_fixture.h"
#include "platform/fake_timer_service.h"
#include "ringing/bells_view.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/recent_file_list.h"
#include "platform/user_prompts.h"
#include "ringing/ringing_sound.h"
#include "ringing/vesk3_doc.h"
#include "shell/cmd_line_info.h"

namespace fs = std::filesystem;

namespace {

class StartDocument : public ::testing::Test {
 protected:
  // The collection the command line names, as start-up takes it from there.
  static std::string CommandLineName(const std::string& parameter) {
    TempDir dir;
    CProfile profile(dir.File("vesk.ini"));
    CVeskCmdLineInfo info(g_strMethodsRoot, profile);
    ParseCommandLine({"vesk", parameter}, info);
    return info.m_strFileName;
  }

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

TEST_F(StartDocument, TheSampleOpensUnderTheMethodsRootWithItsFirstCompositionChosen) {
  prompts.Clear();  // the document found no option file
  // The name has the old separators and the folder's case differs on disk: it is looked up
  // as the program's stored names are, and the file found is the document's.
  const std::string named = CommandLineName("Methods\\demo.mcf");
  EXPECT_EQ(named, root.File("methods/demo.mcf"));
  ASSERT_TRUE(doc.OpenAndRecord(named));
  ASSERT_NE(doc.m_pMethComp, nullptr);
  EXPECT_GT(doc.m_pMethComp->m_Methods.size(), 20u);
  // The first composition: the plain course of Plain Bob Doubles, with the tenor behind.
  ASSERT_NE(doc.m_changer.m_pComp, nullptr);
  EXPECT_EQ(doc.m_changer.m_pComp->m_strName, "Plain Bob Doubles: plain course");
  EXPECT_TRUE(doc.m_changer.IsMethodKnown());
  EXPECT_EQ(doc.m_nBells, 6);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.GetPathName(), named);
  EXPECT_EQ(GetRecentFileList().GetFile(0), named);
  EXPECT_TRUE(prompts.Texts().empty());
}

TEST_F(StartDocument, ACollectionThatDoesNotOpenChangesNothing) {
  std::ofstream(root.File("methods/bad.mcf"), std::ios::binary) << "not a collection";
  for (const char* name : {"Methods\\bad.mcf", "Methods\\missing.mcf", "Methods", ""}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(doc.OpenAndRecord(JoinPath(root.Path(), name)));
    EXPECT_EQ(doc.m_pMethComp, nullptr);
    EXPECT_EQ(doc.GetPathName(), "");
    EXPECT_TRUE(GetRecentFileList().GetFiles().empty());
  }
}

// The document and the bells view as the program makes them: the sample's first touch rings
// on the stroke clock and stands when it comes round.
TEST_F(StartDocument, TheSampleRingsOnTheBellsViewsStrokeClock) {
  VirtualClock clock{10000};
  CFakeTimerService timers{clock};
  QueuedUiPoster queue;
  SetUiPoster(&queue);
  RecordingSound sound;
  SetRingingSound(&sound);
  {
    ASSERT_TRUE(doc.OpenAndRecord(CommandLineName("Methods\\demo.mcf")));
    CBellsView view;
    doc.AddView(&view);
    view.OnInitialUpdate();
    doc.OnRingingStart();
    RunTicks(timers, queue, clock, clock.Now() + 5000);
    doc.OnRingingGo();
    RunTicks(timers, queue, clock, clock.Now() + 20 * 60 * 1000);
    EXPECT_FALSE(doc.m_actions.m_bRinging);
    EXPECT_EQ(doc.m_nChanges, 40);  // the plain course of Plain Bob Doubles
    EXPECT_EQ(doc.m_strRow, "123456");
    EXPECT_GT(sound.blows.size(), 40u * 6u);
  }
  SetRingingSound(nullptr);
  SetUiPoster(nullptr);
}
