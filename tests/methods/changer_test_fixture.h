#pragma once
// A small collection of methods for ringing compositions through the change engine.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../platform/test_temp_dir.h"

#include "methods/changer.h"
#include "methods/comp.h"
#include "methods/meth_comp.h"
#include "method_fixtures.h"
#include "platform/folders.h"
#include "platform/user_prompts.h"

class ChangerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The spoken bell numbers that call-change compositions want are there.
    std::filesystem::create_directories(dir.File("Prompts"));
    std::ofstream(dir.File("Prompts/1.wav")) << "RIFF";
    g_strInstallDir = dir.Path();
    CMethod pb = MakeMethod("Plain Bob Minor", 6, "x16x16x16x16x16x12", {"14", 12, 12},
                            {"1234", 12, 12});
    CMethod lb = MakeMethod("Little Bob Minor", 6, "x16x14x16x12", {"14", 8, 8});
    CMethod lb2 = MakeMethod("Little Bob Two-change", 6, "x16x14x16x12", {"x14", 7, 8});
    CMethod plainOnly = MakeMethod("Plain Only Minor", 6, "x16x16x16x16x16x12");
    CMethod doubles = MakeMethod("Plain Bob Doubles", 5, "5 1 5 1 5 1 5 1 5 125",
                                 {"145", 10, 10}, {"*", 10, 10});
    kPB = coll.AddMethod(pb, false);
    kLB = coll.AddMethod(lb, false);
    kLB2 = coll.AddMethod(lb2, false);
    kPlainOnly = coll.AddMethod(plainOnly, false);
    kDoubles = coll.AddMethod(doubles, false);
  }

  // A composition that names no methods (rung in the chosen one).
  int AddComp(const std::string& text, std::vector<int> methods = {}) {
    CComp comp;
    comp.m_strName = "Touch";
    comp.m_strText = text;
    for (std::size_t i = 0; i < methods.size(); ++i) comp.m_nMethodIDs[i] = methods[i];
    // As loading a collection does: the compiled text is made from the text.
    comp.m_strCompiled = text;
    comp.m_bLoading = true;
    if (!comp.Compile(comp.m_strCompiled)) comp.m_strCompiled.clear();
    return coll.AddComp(comp);
  }

  int AddCallChanges(int bells, int pulls, const std::string& calls) {
    CComp comp;
    comp.m_bCallChanges = true;
    comp.m_strText = std::string{static_cast<char>(bells), static_cast<char>(pulls)} + calls;
    comp.BuildCallChangeText();
    return coll.AddComp(comp);
  }

  // Chooses the composition (and, for one without methods, the method) and starts it.
  bool Start(int compID, int methodID = -1, std::string startRow = "123456") {
    changer.SetComposition(&coll, compID);
    if (methodID != -1) changer.SetMethod(methodID);
    return changer.StartComposition(startRow);
  }

  struct Step {
    std::string row;
    bool used;  // NextCompositionChange's result
  };
  std::vector<Step> Ring(std::string& row, int changes) {
    std::vector<Step> steps;
    for (int i = 0; i < changes; ++i) {
      const bool used = changer.NextCompositionChange(row);
      steps.push_back({row, used});
    }
    return steps;
  }

  static std::string Code(int entry) { return std::string(1, MakeMethodCode(entry)); }

  void TearDown() override { g_strInstallDir.clear(); }

  TempDir dir;
  RecordingPrompts prompts;
  CMethComp coll;
  CChanger changer;
  int kPB = -1, kLB = -1, kLB2 = -1, kPlainOnly = -1, kDoubles = -1;
};
