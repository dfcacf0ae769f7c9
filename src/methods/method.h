#pragma once
// One change-ringing method: names, stage, the place notation of a plain lead and of four
// calls (as typed and expanded), where each call may be made, the lead head each kind of
// lead reaches from rounds, and the sound file that speaks the method's name.

#include <cstddef>
#include <string>
#include <string_view>

class CArchive;

// The longest typed notation a collection file may hold for one lead or call: far beyond any
// real method (a lead of several hundred changes on 24 bells), small enough to ring at once.
inline constexpr std::size_t kMaxStoredNotation = 8192;

class CMethod {
 public:
  CMethod();
  // A copy has no name voice of its own until it is registered.
  CMethod(const CMethod& other);
  // Moving hands the registered name voice over (the old object gives it up).
  CMethod(CMethod&& other) noexcept;
  virtual ~CMethod();

  // Copies every field but the voice handle; a changed voice file re-registers the voice.
  CMethod& operator=(const CMethod& other);
  // Frees this method's voice and takes the other's, handle included.
  CMethod& operator=(CMethod&& other) noexcept;

  // --- place notation; every operation works on the text in place, on m_nBells bells.
  // True when every character is "x", a blank or a place of the stage; one message per
  // illegal character otherwise.
  virtual bool CheckNotation(const std::string& s) const;
  // Appends the lead-end change that the lead-head part ("b", "12z", ...) stands for.
  virtual bool AppendLeadEnd(std::string& s, std::string part) const;
  // Completes every place token with the lead's and the back bell's implied places.
  virtual bool AddImpliedPlaces(std::string& s) const;
  // Doubles only: turns each cross change into the doubles change of its position.
  virtual bool ConvertDoubles(std::string& s) const;
  // Lower case, "." and "-" to their plain forms, single blanks only where needed.
  virtual bool CleanNotation(std::string& s) const;
  // Mirrors a half lead about its half-lead change; text after a "+" is appended as it is.
  virtual bool MirrorNotation(std::string& s) const;
  // Index of the "&" or "+" that splits a lead-head part from the changes, 0 when none.
  virtual int FindSymmetryMark(const std::string& s) const;
  // Number of changes (tokens) in a notation.
  virtual int CountChanges(std::string_view s) const;
  // The plain lead can be rung: its expanded notation is not empty and holds only cross
  // changes, blanks and places of the stage (never text that failed to expand).
  bool CanRingPlainLead() const;
  // Typed notation to the expanded form the engine rings. False (with messages) leaves s
  // as it was.
  virtual bool ExpandNotation(std::string& s) const;
  // The method record of a collection file. Loading expands the notations and works out the
  // five lead heads; a record that cannot be a method throws CArchiveException.
  virtual void Serialize(CArchive& ar, bool hasCallStyle);
  // The first three non-blank characters of a name.
  virtual void MakeShortName(const std::string& name, std::string& shortName) const;

  int m_nMethodID = 0;
  std::string m_strName;
  std::string m_strShortName;
  int m_nBells = 0;
  int m_nCallStyle = 0;  // how the calls were derived when the method was entered
  std::string m_strNotation;
  std::string m_strNotationExp;
  std::string m_strLeadHead;

  std::string m_strBob;
  std::string m_strBobExp;
  int m_nBobStart = 0;  // change of the lead, from 1, at which the call's notation takes over
  int m_nBobEvery = 0;  // period of the starting change; 0: no such call
  std::string m_strBobLeadHead;

  std::string m_strSingle;
  std::string m_strSingleExp;
  int m_nSingleStart = 0;
  int m_nSingleEvery = 0;
  std::string m_strSingleLeadHead;

  std::string m_strCallX;
  std::string m_strCallXExp;
  int m_nCallXStart = 0;
  int m_nCallXEvery = 0;
  std::string m_strCallXLeadHead;

  std::string m_strCallY;
  std::string m_strCallYExp;
  int m_nCallYStart = 0;
  int m_nCallYEvery = 0;
  std::string m_strCallYLeadHead;

  int m_bVoiceLoaded = 0;  // the sound front end's handle of the name voice, 0 when none
  std::string m_strVoiceFile;

 private:
  void CopyFieldsFrom(const CMethod& other);  // everything but the voice file and handle
};
