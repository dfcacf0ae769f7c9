#pragma once
// The sound front end's voice calls that methods and compositions make: a method's name
// voice, and the spoken bell numbers that call changes need. The sound front end installs
// itself here; until it does (and in tests that do not care) a null voice set stands in,
// which registers nothing.

#include <cstddef>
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

// The file that speaks a method's name, or nullopt (the method stays silent). A relative path
// is taken in the install folder and must stay inside it; an absolute one (as Browse stores
// for a file chosen elsewhere) is taken as it is; a drive ("C:...") cannot be opened here.
// The stored path comes from a collection someone may have sent, so only a regular file of
// a voice's size is given: a folder, FIFO or device would hang or fail the sound loader.
std::optional<std::string> ResolveVoiceFile(const std::string& stored);

// Far above a spoken name (a few seconds of sound) but small enough to load at once.
inline constexpr std::size_t kMaxVoiceFileBytes = std::size_t{16} << 20;
