#pragma once
// One composition: a touch written as text that says, lead by lead, which call is made and when
// the method changes, or, for a call-change composition, the sequence of call changes. Compile
// turns the typed text into the compiled text that the change engine steps through.

#include <array>
#include <string>

class CArchive;

// A byte of 0x80 or more in a composition's text names entry (byte - 0x80) of its method list.
inline constexpr unsigned char kMethodCodeBase = 0x80;
inline constexpr int kCompMaxMethods = 101;
inline bool IsMethodCode(char c) { return static_cast<unsigned char>(c) >= kMethodCodeBase; }
inline int MethodCodeEntry(char c) { return static_cast<unsigned char>(c) - kMethodCodeBase; }
inline char MakeMethodCode(int entry) { return static_cast<char>(kMethodCodeBase + entry); }

// The observation bell byte when none is given (the back bell of the first method is used).
inline constexpr unsigned char kNoObsBell = 0xFF;

// How the characters of call changes are read while they are typed and checked.
enum CallChangeMode { kCalledUp = 0, kCalledDown = 1, kCalledByPlace = 2 };

class CComp {
 public:
  CComp();
  virtual ~CComp() = default;
  CComp(const CComp& other);
  // Takes the texts over without copying them (loading moves each record into its array).
  CComp(CComp&& other) noexcept;
  // Copies everything but the loading flag and the observation bell (compiling sets that).
  CComp& operator=(const CComp& other);
  // As the copy, but takes the texts over.
  CComp& operator=(CComp&& other) noexcept;

  virtual void StripComments(std::string& text);
  virtual bool CheckCallPlaces(const std::string& text);
  virtual std::string ExpandBrackets(const std::string& text, int start, int* end);
  virtual bool ExpandRepeats(std::string& text);
  virtual bool CheckCharacters(std::string& text);
  virtual bool CheckBrackets(const std::string& text);
  // Strips and lower-cases the calls; when asked, plays them on rounds in the calling
  // convention of the options and reports the first one that cannot be made.
  virtual bool CheckCallChanges(std::string& calls, int nBells, bool check);
  // The text becomes the compiled text; false after showing the first error.
  virtual bool Compile(std::string& text);
  // Reads or writes the composition record of a collection file; the flags say which later
  // fields the file has. A record cut short throws CArchiveException.
  virtual void Serialize(CArchive& ar, bool hasRandom, bool hasStopAtRounds, bool hasCallChanges);
  virtual void BuildCallChangeText();

  // As CheckCallChanges, in the given convention.
  bool CheckCallChanges(std::string& calls, int nBells, bool check, CallChangeMode mode);

  // The method list ends at its first -1.
  bool NamesMethods() const { return m_nMethodIDs[0] != -1; }
  // For a call-change composition: its number of bells and whole pulls between changes.
  int CallChangeBells() const;
  int CallChangePulls() const;

  bool m_bLoading;
  bool m_bCallChanges;
  int m_nStopAtRounds;
  bool m_bRandom;
  bool m_bCallPlace;
  int m_nCompID;
  std::string m_strName;
  std::array<int, kCompMaxMethods> m_nMethodIDs;
  std::string m_strText;
  std::string m_strCompiled;
  unsigned char m_nObsBell;
};

// The calling convention chosen in the options (called up when there are none).
CallChangeMode GetCallChangeModeOption();
