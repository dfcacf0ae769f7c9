#pragma once
// The change engine: turns a method, a composition and the conductor's calls into rows, one
// change at a time. A call's notation stands in for a stretch of the plain lead while the
// plain position runs on beside it; call-change compositions ring through a pseudo-method.
//
// The ringing of one method lives in changer.cpp; everything that reads the collection, the
// composition or the rewind records lives in changer_composition.cpp.

#include <string>

#include "methods/call_type.h"
#include "methods/method.h"

class CComp;
class CMethComp;
class CRewind;

class CChanger {
 public:
  CChanger();
  virtual ~CChanger() = default;
  CChanger(const CChanger&) = delete;  // m_pMethod may point at our own m_CallChangeMethod
  CChanger& operator=(const CChanger&) = delete;

  virtual bool IsRandomComp();
  // Returns m_bCallChangesDone and clears it.
  virtual bool TakeCallChangesDone();
  virtual bool IsCallChanges();
  // No composition, or its Stop-at-Rounds count is 1 or more.
  virtual bool HasRoundsStop();
  // One more rounds; true when that makes the composition's Stop-at-Rounds count.
  virtual bool CountRounds();
  virtual bool IsTouchUnderway();
  // The call due within the next change; *now set when it is to be spoken at this row.
  virtual CallType GetCallDue(int* now, bool handstroke);
  virtual int GetNextMethodID();
  virtual int GetFirstMethodID();
  virtual bool IsMethodKnown();
  virtual bool CompHasNoMethods();
  virtual int MaxBellsInComp();
  // The call has an every-value and an expanded notation (5: the plain lead has one).
  virtual bool IsCallDefined(CallType t);
  virtual void SaveState(CRewind* rewind, int record);
  // False, changing nothing, when the record holds no saved position (start afresh then).
  virtual bool RestoreState(CRewind* rewind, int record);
  virtual bool IsAtLeadEnd();
  // The "Call Changes" pseudo-method for the composition's number of bells.
  virtual void BuildCallChangeMethod();
  // The next call change's place index, -1 for a whole pull without a change or none left.
  virtual int PeekCallChange();
  virtual CallType GetStartCall(int* now);
  virtual bool StartComposition(std::string& startRow);
  virtual void SetRequestedCall(CallType t);
  virtual void SetComposition(CMethComp* methComp, int compID);
  // Turns row into the next row of the composition; true when its current letter was used.
  virtual bool NextCompositionChange(std::string& row);
  virtual void Reset();
  // Fetches the composition and method again by ID after the collection's arrays changed.
  virtual void RefreshPointers();
  virtual void SetMethod(int methodID);
  virtual CallType CallTypeFromChar(char c);
  // Changes before call t can start (0: with the next change); 100 when it never can.
  virtual int ChangesUntilCall(CallType t);
  virtual int ChangesUntilCallChar(char c);
  // Between leads: switches to the chosen method or the composition's next one.
  virtual bool SelectNextMethod();
  // Rings one change into row. True when the call asked for was made (for 0 or a plain
  // lead: when some call could have started here; for a method without calls: at its lead
  // end).
  virtual bool NextChange(std::string& row, CallType call, bool showNotation);
  // Position of the token after the one at pos (p points at it).
  virtual int NextTokenPos(int pos, const char* p);
  // Applies the change written by the token at p to row.
  virtual void ApplyToken(std::string& row, const char* token);
  // Plain changes left in the lead; 0 at a lead end or with no method.
  virtual int ChangesLeftInLead();

  // Starts ringing a method from the beginning of its plain lead (no collection needed:
  // lead heads, benchmarks).
  void StartMethod(CMethod* method);

  int m_nCompID = -1;
  int m_nMethodID = -1;
  int m_nNewMethodID = -1;  // method switched to at the change just rung
  CallType m_nCallType = CALL_NONE;  // call whose notation begins with the change just rung
  bool m_bCallChangesDone = false;
  // Per call change: the place index of the pair that swaps, "p" for a pull without a
  // change, 0xFF for a character that is no bell.
  std::string m_strCallChangePlaces;
  int m_nCallChangeIndex = 0;
  CMethod m_CallChangeMethod;
  int m_nRounds = 0;
  bool m_bStepping = false;
  bool m_bLeadEnd = false;  // the change just rung completed a lead
  std::string m_strStarSingle;
  int m_nCompIndex = 0;
  std::string* m_pCompiled = nullptr;
  const std::string* m_pNotation = nullptr;  // the expanded notation being rung
  int m_nChanges = 0;
  int m_nPos = 0;       // character position of the next token in *m_pNotation
  int m_nPlainPos = 0;  // position in the plain notation while a call is rung
  bool m_bInCall = false;
  int m_nSelMethodID = -1;
  CallType m_nRequestedCall = CALL_NONE;
  bool m_bRestored = false;
  bool m_bCallMade = false;
  CMethComp* m_pMethComp = nullptr;  // not owned
  CMethod* m_pMethod = nullptr;      // not owned
  CComp* m_pComp = nullptr;          // not owned

 protected:
  // The pseudo-method for n bells (BuildCallChangeMethod takes n from the composition).
  void BuildCallChangeMethodFor(int nBells);
  // The method the call checks look at: the one rung, else the call-change pseudo-method,
  // else the next lead's.
  CMethod* MethodForCallCheck();
  // The collection's method with that ID, or null.
  CMethod* LookUpMethod(int methodID);
  // The MethodID a method code of the composition names, -1 none.
  int CodeMethodID(char code);
  int CompiledLength() const;
  // The compiled character at index, '\0' outside the text.
  char CompiledAt(int index) const;
  // Every method the touch can reach exists and has a plain lead; else a message.
  bool CheckMethodsRingable();
  // Tells the user that the method has no plain lead it can ring.
  static void ShowCannotRing(const CMethod& method);
  bool StartCallChanges();
  // Rings one change of the composition, noting which call's notation is being rung.
  bool RingChange(std::string& row, CallType t);
  // The notation of the call under way in the current method.
  const std::string* CallUnderwayNotation(CallType call);
  // The one change of a "*" Single: the place of the token due (an "x" makes it two changes:
  // x, then 45), and the fourth and fifth.
  static std::string StarSingleText(char place);
  // Call t's starting change and period in a method; 0 for no method or for a plain lead.
  static int CallStart(const CMethod* method, CallType t);
  static int CallEvery(const CMethod* method, CallType t);

 private:
  int PlainPos() const { return m_bInCall ? m_nPlainPos : m_nPos; }
  // The changes of the plain notation before position pos, carried on from the change before
  // so that a long lead is not counted again from its start at every change.
  int ChangesBefore(const CMethod& method, const std::string& plain, int pos);
  struct PlainCount {
    const std::string* notation = nullptr;
    std::size_t size = 0;
    int change = -1;  // m_nChanges when it was counted
    int pos = 0;
    int count = 0;
  };
  PlainCount m_plainCount;
  // The call whose notation is being rung (kept by type, so that the notation can be found
  // again in a method that has moved).
  CallType m_nCallUnderway = CALL_NONE;
  // StartComposition has succeeded since the last reset: a method chosen now is to be rung.
  bool m_bRingingStarted = false;
  int UntilCall(const CMethod& method, CallType t, int changesRung);
  const std::string* CallNotation(const CMethod& method, CallType t) const;
};
