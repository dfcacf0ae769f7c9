#pragma once
// A ringing document on a throw-away profile, with a small collection of methods worked out by
// hand, and recorders for the hints, the spoken prompts and the selection dialog.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../methods/method_fixtures.h"
#include "../platform/test_temp_dir.h"
#include "methods/comp.h"
#include "methods/meth_comp.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/user_prompts.h"
#include "ringing/doc_links.h"
#include "ringing/hints.h"
#include "ringing/ringing_sound.h"
#include "ringing/vesk3_doc.h"

class HintRecorder : public CView {
 public:
  void OnUpdate(CView*, long lHint, uintptr_t pHint) override { hints.push_back({lHint, pHint}); }
  bool Saw(long hint) const {
    for (const auto& h : hints)
      if (h.first == hint) return true;
    return false;
  }
  std::vector<std::pair<long, uintptr_t>> hints;
};

class RecordingDocSound : public IRingingSound {
 public:
  RecordingDocSound() { SetRingingSound(this); }
  ~RecordingDocSound() override { SetRingingSound(nullptr); }
  void RingBell(int, bool, bool, bool) override {}
  void PlayBellNumber(int, bool) override {}
  void PlayPrompt(SoundPrompt prompt) override { prompts.push_back(prompt); }
  void SpeakCallChange(int, int) override {}
  bool IsSpeaking() override { return false; }
  void SetPan(int bell) override { pans.push_back(bell); }
  std::vector<SoundPrompt> prompts;
  std::vector<int> pans;
};

class ScriptedSelectDialog : public ISelectDialog {
 public:
  ScriptedSelectDialog() { SetSelectDialog(this); }
  ~ScriptedSelectDialog() override { SetSelectDialog(nullptr); }
  int Choose(const std::vector<std::string>& items, int preselect) override {
    asked.push_back({items, preselect});
    return answer;
  }
  struct Asked {
    std::vector<std::string> items;
    int preselect;
  };
  std::vector<Asked> asked;
  int answer = -1;
};

class DocTest : public ::testing::Test {
 protected:
  DocTest() {
    g_strInstallDir = install.Path();
    g_strUserDataDir = user.Path();
    std::filesystem::create_directories(user.Path() + "/Options");
    GetProfile().SetPath(user.File("vesk.ini"));
    doc = std::make_unique<CVesk3Doc>();
    doc->AddView(&view);
    doc->m_options.SetAutoGoRows(-1);  // Go only when the test gives it
    doc->m_pMethComp = std::make_unique<CMethComp>();
    CMethod pb = PlainBobMinor();
    pb.m_strShortName = "PBM";
    CMethod lb = MakeMethod("Little Bob Minor", 6, "x16x14x16x12", {"14", 8, 8});
    lb.m_strShortName = "LBM";
    kPB = coll().AddMethod(pb, false);
    kLB = coll().AddMethod(lb, false);
    prompts.Clear();
  }
  ~DocTest() override {
    doc.reset();
    GetProfile().SetPath("");
    g_strInstallDir.clear();
    g_strUserDataDir.clear();
  }

  CMethComp& coll() { return *doc->m_pMethComp; }

  // A composition as loading a collection leaves it: compiled from its text.
  int AddComp(const std::string& text, std::vector<int> methods = {}, int stopAtRounds = 0,
              const std::string& name = "Touch") {
    CComp comp;
    comp.m_strName = name;
    comp.m_strText = text;
    comp.m_nStopAtRounds = stopAtRounds;
    for (std::size_t i = 0; i < methods.size(); ++i) comp.m_nMethodIDs[i] = methods[i];
    comp.m_strCompiled = text;
    comp.m_bLoading = true;
    if (!comp.Compile(comp.m_strCompiled)) comp.m_strCompiled.clear();
    return AddToCollection(comp);
  }
  // As the add commands do: the engine fetches its composition again after the array moved.
  int AddToCollection(CComp& comp) {
    const int id = coll().AddComp(comp);
    doc->m_changer.RefreshPointers();
    return id;
  }

  // Chooses the composition as the program does once the collection is open, and for one
  // without methods the method to ring.
  void Choose(int compID, int methodID = -1) {
    doc->SetComposition(doc->m_pMethComp.get(), compID, false);
    doc->SelectComposition(compID);
    if (methodID != -1) doc->SelectMethod(methodID, false);
  }

  static std::string Code(int entry) { return std::string(1, MakeMethodCode(entry)); }

  // Line i without its mark, separator and method column.
  std::string RowOf(int line) const { return doc->m_rows[static_cast<std::size_t>(line)].substr(1, 6); }
  const std::string& Line(int line) const { return doc->m_rows[static_cast<std::size_t>(line)]; }

  TempDir install, user;
  RecordingPrompts prompts;
  RecordingDocSound sound;
  ScriptedSelectDialog chooser;
  HintRecorder view;
  std::unique_ptr<CVesk3Doc> doc;
  int kPB = -1, kLB = -1;
};

// The first lead of Plain Bob Minor from rounds, worked out by hand: x16x16x16x16x16x12.
inline const std::vector<std::string> kPlainBobFirstLead = {
    "214365", "241635", "426153", "462513", "645231", "654321",
    "563412", "536142", "351624", "315264", "132546", "135264"};
// Its lead heads through the plain course.
inline const std::vector<std::string> kPlainBobLeadHeads = {"135264", "156342", "164523",
                                                            "142635", "123456"};
