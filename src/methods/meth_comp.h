#pragma once
// The method collection: the methods and compositions of one collection file, addressed by
// their IDs, the current method, the selected composition and the counters that give new IDs.
// It selects a composition for ringing (registering the voices it needs) and carries out the
// steps of starting a composition that need the methods.
//
// Pointers into m_Methods and m_Comps are valid only until the arrays change; holders fetch
// them again by ID.

#include <string>
#include <vector>

#include "methods/comp.h"
#include "methods/method.h"

class CArchive;

// The file version written, and the range read.
inline constexpr int kMethodsFileVersion = 1007;
inline constexpr int kMethodsFileOldest = 1003;
inline constexpr int kMethodsFileNewest = 1100;

class CMethComp {
 public:
  CMethComp();
  virtual ~CMethComp();
  CMethComp(const CMethComp&) = delete;
  CMethComp& operator=(const CMethComp&) = delete;

  // Replaces a random call-change composition's calls by 100 random ones brought back to
  // rounds. Returns 1.
  virtual int RandomCallChanges(CComp* comp);
  // Draws a random touch of 50 leads from the pools of a random composition. Returns 1.
  virtual int RandomTouch(CComp* comp);
  // Turns a call-place composition's calling positions into one letter per lead by following
  // the observation bell from startRow. 1 done, 0 nothing to expand from, -1 after a message.
  virtual int ExpandComposition(CComp* comp, const std::string& startRow, CMethod* method,
                                int unused);
  // -1 deselects.
  virtual void SelectComp(int compID);
  // Gives the composition the next CompID, appends a copy and returns the CompID.
  virtual int AddComp(CComp& comp);
  // Entry e of the composition's method list, -1 past its end.
  virtual int GetCompMethodID(const CComp* comp, int entry);
  virtual CComp* GetComp(int compID);
  virtual int GetCompIndex(int compID);
  // Gives the method the next MethodID, appends a copy and returns the MethodID; it becomes
  // current when asked or when it is the first.
  virtual int AddMethod(CMethod& method, bool makeCurrent);
  virtual CMethod* GetMethod(int methodID);
  virtual CMethod* GetCompMethod(const CComp* comp, int entry);
  virtual void DeselectComp();

  // Reads or writes the whole collection file. A load reads into fresh arrays and takes them
  // only when the whole file is good: a file of another version, cut short or damaged shows
  // "Sorry, that's not a valid Vesk methods file." and throws CArchiveException with the
  // collection as it was.
  virtual void Serialize(CArchive& ar);
  // When it is the selected composition it is deselected first. An index out of range does
  // nothing.
  virtual void DeleteComp(int index);
  // When it was the current method, the first remaining one becomes current (or none).
  virtual void DeleteMethod(int index);
  // Overwrites the composition with the same CompID, reselecting it when it was selected.
  virtual void ReplaceComp(CComp& comp);
  // Overwrites the method with the same MethodID; registers its name voice when it has none
  // and names a voice file; makes it current when asked.
  virtual void ReplaceMethod(CMethod& method, bool makeCurrent);
  // Index of the first composition that lists the method at that index, -1 none.
  virtual int FindCompUsingMethod(int methodIndex);

  // Checks a file's version before the document opens it, with its own messages.
  static bool IsValidMethodsFile(const std::string& path);

  std::vector<CMethod> m_Methods;
  std::vector<CComp> m_Comps;
  int m_nCurMethodID = -1;
  int m_nCurCompID = -1;  // not stored
  int m_nNextCompID = 0;
  int m_nNextMethodID = 0;

 private:
  // Checks what the file's records say against one another; false when they cannot be used.
  static bool IsConsistent(const std::vector<CMethod>& methods, const std::vector<CComp>& comps);
};

// The whole-file steps for callers that hold a path. Loading leaves the collection as it was
// when it fails (the message has been shown); saving replaces the file atomically and
// reports a failure in error.
bool LoadMethodsFile(const std::string& path, CMethComp& methComp);
bool SaveMethodsFile(const std::string& path, CMethComp& methComp, std::string* error = nullptr);
