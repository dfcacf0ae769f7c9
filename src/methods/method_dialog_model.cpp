/*
 * Turns the fields of the Add Method and Edit Method dialogs into methods and hands them to the
 * collection. On each Add or OK, CheckMethodFields runs first; then BuildMethod copies the fields
 * into a fresh CMethod, expands every notation and works out the lead heads. The add model can
 * also fill its fields from a library line, choosing calls from the notation's leading code or its
 * "z". m_bLibraryMethodUnsaved stays set until such a method is added or declined, so Clear and
 * Finish ask about it first. VoiceFileFieldText shortens a chosen sound file's path to one
 * relative to the install folder.
 */
#include "methods/method_dialog_model.h"

#include <cstdio>

#include "methods/lead_changer.h"
#include "methods/meth_comp.h"
#include "platform/ascii.h"
#include "platform/bell_chars.h"
#include "platform/paths.h"
#include "platform/regular_file.h"
#include "platform/user_prompts.h"

namespace {

bool IsBlankChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool FieldError(const std::string& text) {
  ShowPrompt(text, PromptIcon::Warning);
  return false;
}

// set must end in a NUL, which itself never matches, so a c of '\0' gives false.
bool Contains(const char* set, char c) {
  for (; *set; ++set)
    if (*set == c) return true;
  return false;
}

}  // namespace

bool CheckMethodFields(const MethodFields& f) {
  // Checks run in order, and only the first failing field's message is shown.
  if (f.nBells < kMinBells || f.nBells > kMaxBells) {
    char text[64];
    std::snprintf(text, sizeof text, "Please enter an integer between %d and %d.", kMinBells,
                  kMaxBells);
    return FieldError(text);
  }
  if (f.strShortName.size() > kMaxShortName)
    return FieldError("Please enter no more than 3 characters.");
  // Only call notations are capped here; the plain notation has no limit in this check.
  for (const std::string* call : {&f.strBob, &f.strSingle, &f.strCallX, &f.strCallY})
    if (call->size() > kMaxCallNotation)
      return FieldError("Please enter no more than 20 characters.");
  return true;
}

bool BuildMethod(const MethodFields& f, bool adding, CMethod& method) {
  // An empty name becomes "No Name", so an untyped short name is then made from it ("NoN").
  method.m_strName = f.strName.empty() ? "No Name" : f.strName;
  std::string shortName = f.strShortName;
  // Example: name "Plain Bob" with no short name gives "Pla"; a typed "b" is padded below to "b
  // ".
  if (shortName.empty()) method.MakeShortName(method.m_strName, shortName);
  if (adding) {
    std::size_t lead = 0;
    while (lead < shortName.size() && IsBlankChar(shortName[lead])) ++lead;
    shortName.erase(0, lead);
  }
  while (shortName.size() < kMaxShortName) shortName += ' ';
  method.m_strShortName = shortName;
  method.m_nBells = f.nBells;
  method.m_nCallStyle = f.nCallStyle;
  // Only adding turns an empty notation into "x"; when editing it stays empty and expands to
  // empty.
  method.m_strNotation = (adding && f.strNotation.empty()) ? "x" : f.strNotation;
  method.m_strBob = f.strBob;
  method.m_nBobStart = f.nBobStart;
  method.m_nBobEvery = f.nBobEvery;
  method.m_strSingle = f.strSingle;
  method.m_nSingleStart = f.nSingleStart;
  method.m_nSingleEvery = f.nSingleEvery;
  method.m_strCallX = f.strCallX;
  method.m_nCallXStart = f.nCallXStart;
  method.m_nCallXEvery = f.nCallXEvery;
  method.m_strCallY = f.strCallY;
  method.m_nCallYStart = f.nCallYStart;
  method.m_nCallYEvery = f.nCallYEvery;
  method.m_strVoiceFile = f.strVoiceFile;
  // The expanded fields start as copies of the typed text, because ExpandNotation works in place
  // and leaves the text unchanged on failure.
  method.m_strNotationExp = method.m_strNotation;
  method.m_strBobExp = method.m_strBob;
  method.m_strSingleExp = method.m_strSingle;
  method.m_strCallXExp = method.m_strCallX;
  method.m_strCallYExp = method.m_strCallY;
  // Every notation is expanded, so that every fault is shown.
  bool ok = true;
  // &= rather than && so that a failing notation does not stop the others being expanded.
  for (std::string* s : {&method.m_strNotationExp, &method.m_strBobExp, &method.m_strSingleExp,
                         &method.m_strCallXExp, &method.m_strCallYExp})
    ok &= method.ExpandNotation(*s);
  // On failure the method is half filled and the lead heads are not worked out.
  if (!ok) return false;
  WorkOutLeadHeads(method);
  return true;
}

CAddMethodModel::CAddMethodModel(CMethComp* methComp, int bells) : m_pMethComp(methComp) {
  m_fields.nBells = bells;
}

bool CAddMethodModel::AddMethod() {
  if (m_takeFields && !m_takeFields(m_fields)) return false;
  if (!CheckMethodFields(m_fields)) return false;
  CMethod method;
  if (!BuildMethod(m_fields, true, method)) return false;
  // m_nLastMethodID is updated only when there is a collection to add to.
  if (m_pMethComp) m_nLastMethodID = m_pMethComp->AddMethod(method, m_fields.bDefaultMethod);
  m_strStatus = "Added method:   " + method.m_strName;
  m_defaultButton = DefaultButton::GetFromLibrary;
  // Clearing the flag here keeps a later Clear or Finish from asking about a method just added.
  m_bLibraryMethodUnsaved = false;
  m_bMethodAdded = true;
  return true;
}

bool CAddMethodModel::AskSaveLibraryMethod() {
  if (!m_bLibraryMethodUnsaved) return true;
  switch (ShowPrompt("You didn't save the last method you loaded from MicroSIRIL.  Save now?",
                     PromptIcon::Warning, PromptButtons::YesNoCancel, "Warning", false)) {
    // On Yes, AddMethod retakes the fields; its false leaves the dialog as it is.
    case IDYES:
      // A method that cannot be added keeps its fields for the user to mend.
      return AddMethod();
    // No drops the pending method; Cancel (the default case) leaves the flag set.
    case IDNO: m_bLibraryMethodUnsaved = false; return true;
    default: return false;
  }
}

void CAddMethodModel::ClearFields() {
  // The stage survives a clear, so the next method starts on the same number of bells.
  const int bells = m_fields.nBells;
  m_fields = MethodFields();
  m_fields.nBells = bells;
  m_strStatus.clear();
}

bool CAddMethodModel::OnClear() {
  if (!AskSaveLibraryMethod()) return false;
  ClearFields();
  return true;
}

bool CAddMethodModel::OnFinish(bool* ok) {
  if (!AskSaveLibraryMethod()) return false;
  *ok = m_bMethodAdded;
  return true;
}

void CAddMethodModel::FillFromLibraryMethod(const std::string& line, const std::string& name,
                                            int n, bool defaultCalls) {
  ClearFields();
  MethodFields& f = m_fields;
  f.nBells = n;
  f.strName = name;
  CMethod scratch;
  scratch.m_nBells = n;
  scratch.MakeShortName(name, f.strShortName);
  // The line's first word names the voice file and the notation follows the first blank; with no
  // blank the whole line is notation.
  const auto blank = line.find(' ');
  const std::string notation = blank == std::string::npos ? line : line.substr(blank + 1);
  f.strNotation = notation;
  std::string expanded = notation;
  // The result is not checked: on failure expanded keeps the typed text, and the length counts its
  // tokens.
  scratch.ExpandNotation(expanded);
  const int length = scratch.CountChanges(expanded);
  // Each call's period is the lead length, so each can be made once a lead.
  f.nBobEvery = f.nSingleEvery = f.nCallXEvery = f.nCallYEvery = length;

  const char c = notation.empty() ? '\0' : notation[0];
  const auto z = notation.find('z');
  const bool even = n % 2 == 0;
  const bool recognised =
      (c != '\0' && Contains(even ? "abcdefghjklm" : "pqrs", c)) || z != std::string::npos;
  // 0 means no default calls; 1 a recognised code or "z"; 2 the fallback calls below.
  f.nCallStyle = !defaultCalls ? 0 : recognised ? 1 : 2;
  bool twelve = false;
  const auto place = [](int p) { return std::string(1, g_BellChars[p - 1]); };
  if (n >= 5 && defaultCalls) {
    if (!recognised) {
      // Example: a 32-change lead gives bob "3" and single "3 123" starting at change 31.
      f.strBob = "3";
      f.strSingle = "3 123";
      f.nBobStart = f.nSingleStart = length - 1;
    } else {
      f.nBobStart = f.nSingleStart = 0;
      // A code whose lead end is 12, or a "z" notation that starts with "2" or with "z" itself.
      twelve = (c != '\0' && Contains("abcdefmpq", c)) || (z != std::string::npos && c == '2') ||
               c == 'z';
      if (n == 5) {
        f.strBob = "145";
        f.strSingle = "123";
        f.strCallX = "125";
        f.strCallY = "1";
      } else if (twelve) {
        // The text between the first character and the "z"; empty with no "z" or with "z" at index
        // 0 or 1.
        const std::string tail =
            (z != std::string::npos && z >= 2) ? notation.substr(1, z - 1) : std::string();
        f.strBob = "14" + tail;
        f.strSingle = "1234" + tail;
      } else if (!even) {
        f.strBob = "1" + place(n - 3);
        f.strSingle = "1" + place(n - 3) + place(n - 2) + place(n - 1) + place(n);
      } else {
        f.strBob = "1" + place(n - 2);
        f.strSingle = "1" + place(n - 2) + place(n - 1) + place(n);
      }
    }
  }
  // The voice is set only if that file exists as a regular file within the size limit.
  const std::string voice = "MethodNames\\" + line.substr(0, blank) + ".wav";
  if (IsRegularFileOfAtMost(NativePath(voice), kDefaultMaxFileBytes)) f.strVoiceFile = voice;
  // For a "z" notation not treated as twelve, a plain lead is rung, and a lead head with "2"
  // second switches to the fallback calls.
  if (z != std::string::npos && !twelve) {
    scratch.m_strNotation = notation;
    scratch.m_strNotationExp = expanded;
    std::string leadHead;
    CLeadChanger().LeadHead(leadHead, &scratch, CALL_PLAIN);
    if (leadHead.size() > 1 && leadHead[1] == '2') {
      f.strBob = "3";
      f.strSingle = "3 123";
      f.nBobStart = f.nSingleStart = length - 1;
    }
  }
  m_defaultButton = DefaultButton::Add;
  m_bLibraryMethodUnsaved = true;
}

CEditMethodModel::CEditMethodModel(CMethComp* methComp, int methodIndex)
    : m_pMethComp(methComp), m_nMethodIndex(methodIndex) {
  // With no collection or a bad index the fields stay default and m_nMethodID stays -1, so OnOK
  // refuses.
  if (!methComp || methodIndex < 0 ||
      methodIndex >= static_cast<int>(methComp->m_Methods.size()))
    return;
  const CMethod& m = methComp->m_Methods[static_cast<std::size_t>(methodIndex)];
  m_nMethodID = m.m_nMethodID;
  MethodFields& f = m_fields;
  f.strName = m.m_strName;
  f.strShortName = m.m_strShortName;
  while (!f.strShortName.empty() && IsBlankChar(f.strShortName.back())) f.strShortName.pop_back();
  f.nBells = m.m_nBells;
  f.nCallStyle = m.m_nCallStyle;
  f.strNotation = m.m_strNotation;
  f.strBob = m.m_strBob;
  f.nBobStart = m.m_nBobStart;
  f.nBobEvery = m.m_nBobEvery;
  f.strSingle = m.m_strSingle;
  f.nSingleStart = m.m_nSingleStart;
  f.nSingleEvery = m.m_nSingleEvery;
  f.strCallX = m.m_strCallX;
  f.nCallXStart = m.m_nCallXStart;
  f.nCallXEvery = m.m_nCallXEvery;
  f.strCallY = m.m_strCallY;
  f.nCallYStart = m.m_nCallYStart;
  f.nCallYEvery = m.m_nCallYEvery;
  f.strVoiceFile = m.m_strVoiceFile;
  f.bDefaultMethod = m.m_nMethodID == methComp->m_nCurMethodID;
}

bool CEditMethodModel::OnOK() {
  if (!m_pMethComp || m_nMethodID < 0 || !CheckMethodFields(m_fields)) return false;
  CMethod method;
  // The built method carries the edited method's ID into ReplaceMethod.
  method.m_nMethodID = m_nMethodID;
  if (!BuildMethod(m_fields, false, method)) return false;
  m_pMethComp->ReplaceMethod(method, m_fields.bDefaultMethod);
  return true;
}

std::string VoiceFileFieldText(const std::string& chosenPath, const std::string& installDir) {
  std::string folder = installDir;
  while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  // Example: folder "C:\Prog" and chosen "c:\prog/MethodNames/X.wav" match without case and yield
  // "MethodNames\X.wav"; a path outside the folder, or the folder itself, comes back whole.
  if (folder.empty() || chosenPath.size() <= folder.size() + 1 ||
      !EqualsNoCaseAscii(chosenPath.substr(0, folder.size()), folder) ||
      (chosenPath[folder.size()] != '/' && chosenPath[folder.size()] != '\\'))
    return chosenPath;
  std::string rest = chosenPath.substr(folder.size() + 1);
  // Stored paths use the program's backslashes, as the library's voice files do.
  for (char& ch : rest)
    if (ch == '/') ch = '\\';
  return rest;
}
