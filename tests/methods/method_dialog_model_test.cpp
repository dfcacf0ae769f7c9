/*
 * Tests the add and edit method dialog models against a CMethComp. The add model turns its
 * m_fields into a CMethod with AddMethod and appends it. FillFromLibraryMethod fills the fields
 * from a library line. OnClear and OnFinish offer to save an unsaved library method before it is
 * lost. The edit model loads a stored method into its fields, and OnOK writes them back. Tests
 * that can prompt first create a RecordingPrompts, which records each text shown and returns the
 * queued answers.
 */
#include "methods/method_dialog_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../platform/test_temp_dir.h"
#include "methods/meth_comp.h"
#include "platform/folders.h"
#include "platform/user_prompts.h"

namespace {

// Bob and single every 12 changes fall at each lead end of the twelve-change lead. No short name
// is set, so the stored one is taken from the name.
MethodFields PlainBobFields() {
  MethodFields f;
  f.strName = "Plain Bob Minor";
  f.nBells = 6;
  f.strNotation = "b &x16x16x16";
  f.strBob = "14";
  f.nBobEvery = 12;
  f.strSingle = "1234";
  f.nSingleEvery = 12;
  return f;
}

TEST(AddMethodDialog, AddsCompleteMethodsAndKeepsTheFieldsForTheNext) {
  RecordingPrompts prompts;
  CMethComp methComp;
  CAddMethodModel model(&methComp, 6);
  model.m_fields = PlainBobFields();
  ASSERT_TRUE(model.AddMethod());
  ASSERT_EQ(methComp.m_Methods.size(), 1u);
  const CMethod& m = methComp.m_Methods[0];
  EXPECT_EQ(m.m_strShortName, "Pla");
  // The "&" half is rung forwards and then back without repeating its middle change, and "b" adds
  // 12 as the lead end: x16x16x16 + 16x16x + 12.
  EXPECT_EQ(m.m_strNotationExp, "x16x16x16x16x16x12");
  EXPECT_EQ(m.m_strLeadHead, "135264");
  EXPECT_EQ(m.m_strBobLeadHead, "123564");
  EXPECT_FALSE(m.m_strSingleLeadHead.empty());
  EXPECT_EQ(model.m_strStatus, "Added method:   Plain Bob Minor");
  // Once a method is added, the default button moves to fetching the next one from the library.
  EXPECT_EQ(model.m_defaultButton, CAddMethodModel::DefaultButton::GetFromLibrary);
  EXPECT_EQ(model.m_fields.strName, "Plain Bob Minor");  // kept for a similar method
  // Only the name is changed, so a second method with the same notation is accepted.
  model.m_fields.strName = "Second";
  ASSERT_TRUE(model.AddMethod());
  bool ok = false;
  // OnFinish reports through ok whether anything was added, and m_nLastMethodID follows the latest
  // addition.
  ASSERT_TRUE(model.OnFinish(&ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(model.m_nLastMethodID, methComp.m_Methods[1].m_nMethodID);
}

TEST(AddMethodDialog, EmptyFieldsAndShortNames) {
  struct Case {
    bool adding;
    const char* name;
    const char* shortName;
    const char* notation;
    const char* storedShort;
    const char* storedNotation;
  };
  // Short names are padded to three characters. An empty name gives "No Name" and "NoN". When
  // adding, a leading space is dropped and an empty notation becomes "x". When editing, both are
  // kept as typed.
  const Case cases[] = {
      {true, "", "", "", "NoN", "x"},
      {true, "Plain Bob", "", "x", "Pla", "x"},
      {true, "Plain Bob", " a", "x", "a  ", "x"},
      {false, "Plain Bob", " a", "x", " a ", "x"},
      {true, "Plain Bob", "ab", "x", "ab ", "x"},
      {false, "Plain Bob", "PB", "", "PB ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shortName);
    MethodFields f;
    f.nBells = 6;
    f.strName = c.name;
    f.strShortName = c.shortName;
    f.strNotation = c.notation;
    CMethod m;
    ASSERT_TRUE(BuildMethod(f, c.adding, m));
    EXPECT_EQ(m.m_strShortName, c.storedShort);
    EXPECT_EQ(m.m_strNotation, c.storedNotation);
    // Only the empty-name case checks the name that stands in.
    if (*c.name == '\0') {
      EXPECT_EQ(m.m_strName, "No Name");
    }
  }
}

TEST(AddMethodDialog, BadFieldsAndNotationsAddNothing) {
  RecordingPrompts prompts;
  CMethComp methComp;
  // Two bells is below the allowed range, so the first AddMethod fails on the bell count before
  // any notation is looked at.
  CAddMethodModel model(&methComp, 2);
  EXPECT_FALSE(model.AddMethod());
  EXPECT_EQ(prompts.Texts().back(), "Please enter an integer between 3 and 24.");
  model.m_fields = PlainBobFields();
  model.m_fields.strBob = "1z";  // not a place on six bells
  EXPECT_FALSE(model.AddMethod());
  EXPECT_TRUE(methComp.m_Methods.empty());
  // Neither failure sets m_bMethodAdded, so OnFinish still returns true but reports ok as false.
  EXPECT_FALSE(model.m_bMethodAdded);
  bool ok = true;
  ASSERT_TRUE(model.OnFinish(&ok));
  EXPECT_FALSE(ok);
}

TEST(AddMethodDialog, AnUnsavedLibraryMethodIsOfferedBeforeItIsLost) {
  RecordingPrompts prompts;
  CMethComp methComp;
  CAddMethodModel model(&methComp, 6);
  // The final true asks for default calls, and it marks the method as loaded but not yet saved.
  model.FillFromLibraryMethod("Plainbob b &x16x16x16", "Plainbob Minor", 6, true);
  ASSERT_TRUE(model.m_bLibraryMethodUnsaved);
  // Cancel: nothing cleared.
  prompts.QueueAnswer(IDCANCEL);
  EXPECT_FALSE(model.OnClear());
  EXPECT_EQ(model.m_fields.strName, "Plainbob Minor");
  EXPECT_EQ(prompts.Texts().back(),
            "You didn't save the last method you loaded from MicroSIRIL.  Save now?");
  // Yes, but it cannot be added: the fields stay for mending.
  model.m_fields.strNotation = "b &x1z";
  prompts.QueueAnswer(IDYES);
  EXPECT_FALSE(model.OnClear());
  EXPECT_EQ(model.m_fields.strName, "Plainbob Minor");
  EXPECT_TRUE(methComp.m_Methods.empty());
  // Yes with a good method: added, then cleared (the number of bells stays).
  model.m_fields.strNotation = "b &x16x16x16";
  prompts.QueueAnswer(IDYES);
  EXPECT_TRUE(model.OnClear());
  EXPECT_EQ(methComp.m_Methods.size(), 1u);
  EXPECT_EQ(model.m_fields.strName, "");
  EXPECT_EQ(model.m_fields.nBells, 6);
  // Clearing resets the call style to 1 while keeping the bell count.
  EXPECT_EQ(model.m_fields.nCallStyle, 1);
  // No: forgotten.
  model.FillFromLibraryMethod("Plainbob b &x16x16x16", "Plainbob Minor", 6, true);
  // This answer is given to the prompt from OnFinish. The method is dropped, and ok is still true
  // from the earlier addition.
  prompts.QueueAnswer(IDNO);
  bool ok = false;
  EXPECT_TRUE(model.OnFinish(&ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ(methComp.m_Methods.size(), 1u);
}

TEST(AddMethodDialog, ALibraryLineFillsTheFieldsWithDefaultCalls) {
  TempDir install;
  g_strInstallDir = install.Path();
  const auto cwd = std::filesystem::current_path();
  // The working directory moves into the install folder so the relative MethodNames folder, and
  // the voice file in it, lands there.
  std::filesystem::current_path(install.Path());
  std::filesystem::create_directories("MethodNames");
  std::ofstream("MethodNames/Plainbob.wav") << "RIFF";
  struct Case {
    const char* line;
    const char* name;
    int bells;
    bool defaultCalls;
    int callStyle;
    const char* bob;
    const char* single;
    int start, every;
    const char* voice;
  };
  // Only Plainbob has a matching voice file, so the other rows expect an empty voice field. The
  // interval matches the lead length: 12 on six, 14 on seven and 32 for Bristol Major. Grandsire
  // gets call style 2 with calls from change 13. Stedman, filled without default calls, gets style
  // 0 and no calls.
  const Case cases[] = {
      {"Plainbob b &x16x16x16", "Plainbob Minor", 6, true, 1, "14", "1234", 0, 12,
       "MethodNames\\Plainbob.wav"},
      {"Bristol m &x58x14.58x58.36.14x14.58x14x18", "Bristol Surprise Major", 8, true, 1, "14",
       "1234", 0, 32, ""},
      {"Grandsire 3.1.7.1.7.1.7.1.7.1.7.1.7.1", "Grandsire Triples", 7, true, 2, "3", "3 123", 13,
       14, ""},
      {"Stedman 3.1.7.3.1.3.1.3.7.1.3.1", "Stedman Triples", 7, false, 0, "", "", 0, 12, ""},
      {"Oddbob r &7.1.7.1.7.1.7", "Oddbob Triples", 7, true, 1, "14", "14567", 0, 14, ""},
      {"Evenbob g &x18x18x18x18", "Evenbob Major", 8, true, 1, "16", "1678", 0, 16, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    RecordingPrompts prompts;
    CMethComp methComp;
    CAddMethodModel model(&methComp, 6);
    model.FillFromLibraryMethod(c.line, c.name, c.bells, c.defaultCalls);
    const MethodFields& f = model.m_fields;
    EXPECT_EQ(f.strName, c.name);
    EXPECT_EQ(f.nBells, c.bells);
    EXPECT_EQ(f.nCallStyle, c.callStyle);
    EXPECT_EQ(f.strBob, c.bob);
    EXPECT_EQ(f.strSingle, c.single);
    EXPECT_EQ(f.nBobStart, c.start);
    EXPECT_EQ(f.nBobEvery, c.every);
    // Call Y is given the same interval as the bob.
    EXPECT_EQ(f.nCallYEvery, c.every);
    EXPECT_EQ(f.strVoiceFile, c.voice);
    EXPECT_EQ(model.m_defaultButton, CAddMethodModel::DefaultButton::Add);
    EXPECT_TRUE(prompts.Texts().empty());
  }
  std::filesystem::current_path(cwd);
  g_strInstallDir.clear();
}

TEST(EditMethodDialog, ReplacesTheMethodKeepingItsID) {
  RecordingPrompts prompts;
  CMethComp methComp;
  CMethod m;
  MethodFields f = PlainBobFields();
  f.strShortName = "PB";
  ASSERT_TRUE(BuildMethod(f, true, m));
  // The second argument marks this method as the default, which the edit model reads back as
  // bDefaultMethod.
  const int id = methComp.AddMethod(m, true);
  CMethod other;
  ASSERT_TRUE(BuildMethod(PlainBobFields(), true, other));
  methComp.AddMethod(other, false);
  // Index 0 picks the first stored method, whose fields are loaded at construction.
  CEditMethodModel edit(&methComp, 0);
  EXPECT_EQ(edit.m_fields.strShortName, "PB");
  EXPECT_TRUE(edit.m_fields.bDefaultMethod);
  edit.m_fields.strName = "Renamed";
  // An empty notation is kept when editing instead of being turned into "x".
  edit.m_fields.strNotation = "";
  ASSERT_TRUE(edit.OnOK());
  EXPECT_EQ(methComp.m_Methods[0].m_nMethodID, id);
  EXPECT_EQ(methComp.m_Methods[0].m_strName, "Renamed");
  EXPECT_EQ(methComp.m_Methods[0].m_strNotation, "");
}

TEST(EditMethodDialog, AVoiceFileInTheInstallFolderIsKeptRelative) {
  EXPECT_EQ(VoiceFileFieldText("/opt/vesk/MethodNames/Cambridge.wav", "/opt/vesk"),
            "MethodNames\\Cambridge.wav");
  // The install-folder prefix is matched without regard to case, and a trailing slash on it is
  // allowed.
  EXPECT_EQ(VoiceFileFieldText("/OPT/Vesk/x.wav", "/opt/vesk/"), "x.wav");
  // The prefix must end at a folder boundary, so a sibling folder whose name only starts with it
  // is left as a full path.
  EXPECT_EQ(VoiceFileFieldText("/opt/vesker/x.wav", "/opt/vesk"), "/opt/vesker/x.wav");
}

}  // namespace
