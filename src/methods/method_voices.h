#pragma once
// The sound front end's voice calls that methods and compositions make: a method's name
// voice, and the spoken bell numbers that call changes need. The sound front end installs
// itself here; until it does (and in tests that do not care) a null voice set stands in,
// which registers nothing.

#include <optional>
#include <string>

class CMethod;

class IMethodVoices {
 public:
  virtual ~IMethodVoices() = default;
  // When the method has no voice yet and names a voice file, registers it into
  // method.m_bVoiceLoaded.
  virtual void LoadNamedVoice(CMethod& method) = 0;
  // Frees the method's voice when it has one; its handle becomes 0 in either case.
  virtual void FreeNamedVoice(CMethod& method) = 0;
  // The spoken numbers of bells 1..n (call changes).
  virtual void LoadBellNumberPrompts(int nBells) = 0;
  // all: every bell's number; otherwise those of bells 9 to 24.
  virtual void FreeBellNumberPrompts(bool all) = 0;
};

IMethodVoices& GetMethodVoices();
void SetMethodVoices(IMethodVoices* voices);  // nullptr restores the null voice set

// The file that speaks a method's name. The stored path comes from a collection file that
// someone may have sent, so it is only ever taken under the install folder: an absolute
// path, a drive or ".." gives nullopt and the method stays silent.
std::optional<std::string> ResolveVoiceFile(const std::string& stored);
