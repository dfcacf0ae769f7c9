/*
 * Builds the demo collection of methods and compositions from the recipe tables, then writes a
 * fresh install tree under a root folder. The tree holds the ini with its recent file, tower and
 * handbell option files built from defaults, Methods/demo.mcf and scales.ini. WriteInstallFiles
 * stops at the first failure, reporting it on standard error through Fail and returning false.
 */
#include "install_files.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "method_recipes.h"
#include "scale_recipes.h"
#include "methods/comp.h"
#include "methods/lead_changer.h"
#include "methods/meth_comp.h"
#include "methods/method.h"
#include "options/options.h"
#include "platform/bell_chars.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/user_prompts.h"

namespace fs = std::filesystem;

namespace {

CMethod BuildMethod(const MethodRecipe& r) {
  CMethod m;
  m.m_strName = r.name;
  m.MakeShortName(m.m_strName, m.m_strShortName);
  m.m_strVoiceFile = "MethodNames\\" + m.m_strName + ".wav";  // made by tools/make_prompts.py
  m.m_nBells = r.bells;
  m.m_strNotation = r.notation;
  m.m_strBob = r.bob.notation;
  m.m_nBobStart = r.bob.start;
  m.m_nBobEvery = r.bob.every;
  m.m_strSingle = r.single.notation;
  m.m_nSingleStart = r.single.start;
  m.m_nSingleEvery = r.single.every;
  m.m_strNotationExp = m.m_strNotation;
  m.m_strBobExp = m.m_strBob;
  m.m_strSingleExp = m.m_strSingle;
  // The expanded strings start as copies of the notation and are expanded in place, and lead heads
  // are worked out only after all three are set.
  for (std::string* s : {&m.m_strNotationExp, &m.m_strBobExp, &m.m_strSingleExp})
    m.ExpandNotation(*s);
  WorkOutLeadHeads(m);
  return m;
}

CComp MethodComp(const std::string& name, int methodID, const std::string& text, bool callPlace) {
  CComp comp;
  comp.m_strName = name;
  comp.m_nMethodIDs[0] = methodID;
  comp.m_bCallPlace = callPlace;
  comp.m_nStopAtRounds = 1;
  // The text opens with the code for method slot 0, the slot set just above. A composition that
  // fails to compile keeps an empty compiled text.
  comp.m_strText = std::string(1, MakeMethodCode(0)) + text;
  comp.m_strCompiled = comp.m_strText;
  comp.m_bLoading = true;
  if (!comp.Compile(comp.m_strCompiled)) comp.m_strCompiled.clear();
  comp.m_bLoading = false;
  return comp;
}

// The call changes that take row to target, each written as the engine reads it: the bell
// character of the first of the two places that swap.
std::string CallsTo(std::string& row, const std::string& target) {
  std::string calls;
  // Each pass swaps the first adjacent pair that stands in the wrong order for target and rescans
  // from the start, so one call is recorded per swap until no pair is out of order. For row 1234
  // and target 2134, places 0 and 1 swap and the call is the first bell character. The row is
  // changed in place, so the next target continues from it.
  for (bool moved = true; moved;) {
    moved = false;
    for (std::size_t i = 0; i + 1 < row.size(); ++i) {
      if (target.find(row[i]) > target.find(row[i + 1])) {
        calls += g_BellChars[i];
        std::swap(row[i], row[i + 1]);
        moved = true;
        break;
      }
    }
  }
  return calls;
}

CComp CallChangeComp(const CallChangeRecipe& r) {
  CComp comp;
  comp.m_strName = r.name;
  comp.m_bCallChanges = true;
  comp.m_nStopAtRounds = 1;
  // The row starts in rounds on the first r.bells bell characters and carries through every target
  // in turn.
  std::string row(g_BellChars, static_cast<std::size_t>(r.bells));
  std::string calls;
  for (const std::string& target : r.targets) calls += CallsTo(row, target);
  // The text opens with two bytes holding the stage and the pull count as raw values, followed by
  // the calls.
  comp.m_strText = std::string{static_cast<char>(r.bells), static_cast<char>(r.pulls)} + calls;
  comp.BuildCallChangeText();
  return comp;
}

// Returns false so a caller can report and fail in one return statement.
bool Fail(const std::string& what) {
  std::cerr << "make_install_files: " << what << "\n";
  return false;
}

}  // namespace

void BuildDemoCollection(CMethComp& coll) {
  for (const MethodRecipe& r : MethodRecipes()) {
    CMethod method = BuildMethod(r);
    const int id = coll.AddMethod(method, false);
    CComp plain = MethodComp(std::string(r.name) + ": plain course", id, "p", false);
    coll.AddComp(plain);
    for (const TouchRecipe& t : r.touches) {
      CComp touch = MethodComp(std::string(r.name) + ": " + t.name, id, t.text, t.callPlace);
      coll.AddComp(touch);
    }
  }
  for (const CallChangeRecipe& r : CallChangeRecipes()) {
    CComp comp = CallChangeComp(r);
    coll.AddComp(comp);
  }
  // An empty collection is left with no current method.
  coll.m_nCurMethodID = -1;
  if (!coll.m_Methods.empty()) coll.m_nCurMethodID = coll.m_Methods[1].m_nMethodID;
}

bool WriteInstallFiles(const std::string& root) {
  std::error_code ec;
  // Errors here land in ec, which is not checked, so these calls never throw.
  fs::create_directories(root + "/Options", ec);
  fs::create_directories(root + "/Methods", ec);

  const std::string ini = root + "/vesk.ini";
  // The old ini is removed so that no earlier entries carry over into the profile.
  fs::remove(ini, ec);
  CProfile profile(ini);
  if (!profile.WriteProfileString("Recent File List", "File1", "Methods\\demo.mcf"))
    return Fail("cannot write " + ini);

  // The options start from their defaults: no option file and no picture folders are read.
  const std::string empty = root + "/.empty";
  fs::create_directories(empty, ec);
  g_strInstallDir = empty;
  g_strUserDataDir = empty;
  bool ok = true;
  {
    // The recorder is reset just after construction, so only prompts raised while building the
    // options are captured.
    std::optional<RecordingPrompts> quiet(std::in_place);  // "cannot read" the file not there
    COptions tower;
    quiet.reset();
    ok &= tower.SaveAs(root + "/Options/tower.opf");
  }
  {
    std::optional<RecordingPrompts> quiet(std::in_place);
    COptions handbells;
    quiet.reset();
    handbells.SetBellSoundFile(".\\Bells\\hbell.bdf");
    ok &= handbells.SaveAs(root + "/Options/handbell.opf");
  }
  // The empty folder is removed before ok is checked, so it is removed even when a save failed.
  fs::remove_all(empty, ec);
  if (!ok) return Fail("cannot write the option files");

  CMethComp coll;
  BuildDemoCollection(coll);
  std::string error;
  if (!SaveMethodsFile(root + "/Methods/demo.mcf", coll, &error))
    return Fail("cannot write demo.mcf: " + error);
  if (!AtomicReplaceFile(root + "/scales.ini", ScalesFileText(), &error))
    return Fail("cannot write scales.ini: " + error);
  return true;
}
