#pragma once
// What the Add Method and Edit Method dialogs do, without their windows. Both build a complete
// method from their fields (notations expanded, the lead heads of the plain lead and of each
// call worked out) and add it to the collection or replace the one edited. Add Method adds any
// number of methods in one run and can fill its fields from a method library; a filled method
// not yet added is offered for adding before the fields are cleared or filled again.

#include <functional>
#include <string>

#include "methods/method.h"

class CMethComp;

// The fields of both dialogs, as typed.
struct MethodFields {
  std::string strName, strShortName, strNotation;
  std::string strBob, strSingle, strCallX, strCallY;
  int nBobEvery = 0, nBobStart = 0, nSingleEvery = 0, nSingleStart = 0;
  int nCallXEvery = 0, nCallXStart = 0, nCallYEvery = 0, nCallYStart = 0;
  int nBells = 0;
  int nCallStyle = 1;  // no control shows it
  std::string strVoiceFile;
  bool bDefaultMethod = false;
};

inline constexpr std::size_t kMaxShortName = 3;
inline constexpr std::size_t kMaxCallNotation = 20;

// The checks the fields' controls make before a method is built: false after the message
// (bells outside 3..24, an over-long short name or call notation).
bool CheckMethodFields(const MethodFields& fields);

// The method the fields describe; false (the notation's messages shown) when a notation does
// not expand. adding: an empty notation is "x" and the short name loses its leading blanks.
bool BuildMethod(const MethodFields& fields, bool adding, CMethod& method);

class CAddMethodModel {
 public:
  enum class DefaultButton { AddFinish, Add, GetFromLibrary };

  CAddMethodModel(CMethComp* methComp, int bells);

  // Add: true when the method was added. The fields are taken first (m_takeFields), so that
  // the save question's Yes adds what the dialog shows.
  bool AddMethod();
  // Offers to add a filled library method that was not added; false when the user cancels
  // (or, having said Yes, the method could not be added).
  bool AskSaveLibraryMethod();
  // Clear: false when nothing was cleared.
  bool OnClear();
  // Add/Finish: true when the dialog closes (with OK).
  bool OnAddFinish() { return AddMethod(); }
  // Finish (and Escape): false keeps the dialog open; otherwise *ok says whether it closes
  // with OK (a method was added in this run).
  bool OnFinish(bool* ok);

  // Fills the fields from a library line (Get from Library).
  void FillFromLibraryMethod(const std::string& line, const std::string& name, int bells,
                             bool defaultCalls);

  // Takes the fields from the dialog's controls; false after the message of the field at
  // fault. Without it the fields are taken as they stand.
  std::function<bool(MethodFields&)> m_takeFields;
  MethodFields m_fields;
  std::string m_strStatus;
  DefaultButton m_defaultButton = DefaultButton::AddFinish;
  int m_nLastMethodID = -1;
  bool m_bMethodAdded = false;
  bool m_bLibraryMethodUnsaved = false;

 private:
  void ClearFields();

  CMethComp* m_pMethComp;
};

class CEditMethodModel {
 public:
  CEditMethodModel(CMethComp* methComp, int methodIndex);
  // OK: true when the method was replaced.
  bool OnOK();

  MethodFields m_fields;

 private:
  CMethComp* m_pMethComp;
  int m_nMethodIndex;
  int m_nMethodID = -1;
};

// The voice file field's text for a chosen path: relative to the install folder when the file
// lies in it.
std::string VoiceFileFieldText(const std::string& chosenPath, const std::string& installDir);
