#include "methods/method_voices.h"

#include "methods/method.h"
#include "platform/folders.h"
#include "platform/paths.h"

namespace {

// Registers nothing, so a method never holds a voice handle it would have to free.
class NullMethodVoices : public IMethodVoices {
 public:
  void LoadNamedVoice(CMethod&) override {}
  void FreeNamedVoice(CMethod& method) override { method.m_bVoiceLoaded = 0; }
  void LoadBellNumberPrompts(int) override {}
  void FreeBellNumberPrompts(bool) override {}
};

NullMethodVoices g_nullVoices;
IMethodVoices* g_voices = nullptr;  // UI thread only

}  // namespace

IMethodVoices& GetMethodVoices() { return g_voices ? *g_voices : g_nullVoices; }

void SetMethodVoices(IMethodVoices* voices) { g_voices = voices; }

std::optional<std::string> ResolveVoiceFile(const std::string& stored) {
  return ResolveUnder(g_strInstallDir.empty() ? GetInstallDir() : g_strInstallDir, stored);
}
