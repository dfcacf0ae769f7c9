// Silent generation of whole touches by the ringing document, as the rows pane and the
// full-window blue line ask for them: a touch of Cambridge Surprise Maximus that never comes
// round within the 60,000-row limit, and its plain course (528 rows). Prints the time of each
// (median of 5 runs) and the process's peak memory.
//
//   bench_generate_touch

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "methods/comp.h"
#include "methods/meth_comp.h"
#include "methods/method.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/user_prompts.h"
#include "ringing/vesk3_doc.h"
#include "support/bench_methods.h"

namespace {

double PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

int AddPlainCourse(CMethComp& coll, int methodID, int stopAtRounds) {
  CComp comp;
  comp.m_strName = "Plain Course";
  comp.m_strText = std::string(1, MakeMethodCode(0)) + "p";
  comp.m_nMethodIDs[0] = methodID;
  comp.m_nStopAtRounds = stopAtRounds;
  return coll.AddComp(comp);
}

void Run(CVesk3Doc& doc, int compID, const char* label) {
  std::vector<double> ms;
  for (int run = 0; run < 5; ++run) {
    doc.SetComposition(doc.m_pMethComp.get(), compID, false);
    doc.SelectComposition(compID);
    const auto start = std::chrono::steady_clock::now();
    const bool ok = doc.GenerateTouch(kMaxTouchRows);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (!ok) {
      std::printf("%s: could not be generated\n", label);
      return;
    }
    ms.push_back(took.count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%s: %d rows, %d changes, last line \"%s\"\n", label, doc.m_nRows - 1,
              doc.m_nChanges, doc.m_rows[static_cast<std::size_t>(doc.m_nRows - 1)].c_str());
  std::printf("  time (median of 5): %.2f ms (min %.2f, max %.2f); %.0f rows per second\n", ms[2],
              ms[0], ms[4], (doc.m_nRows - 1) / (ms[2] / 1000.0));
}

}  // namespace

int main() {
  const auto dir = std::filesystem::temp_directory_path() / "vesk-bench-generate-touch";
  std::filesystem::create_directories(dir / "Options");
  g_strInstallDir = dir.string();
  g_strUserDataDir = dir.string();
  GetProfile().SetPath((dir / "vesk.ini").string());
  RecordingPrompts prompts;  // the missing option file and the truncation are not shown

  const double before = PeakMiB();
  {
    CVesk3Doc doc;
    doc.m_pMethComp = std::make_unique<CMethComp>();
    CMethod method = CambridgeSurpriseMaximus();
    const int id = doc.m_pMethComp->AddMethod(method, true);
    const int plain = AddPlainCourse(*doc.m_pMethComp, id, 0);
    const int endless = AddPlainCourse(*doc.m_pMethComp, id, 1000000);  // never reached
    const double made = PeakMiB();

    Run(doc, endless, "touch to the 60,000-row limit, 12 bells");
    Run(doc, plain, "plain course of Cambridge Surprise Maximus");
    std::printf("peak memory: %.1f MiB (%.1f MiB before the document, %.1f MiB once made)\n",
                PeakMiB(), before, made);
  }
  int truncated = 0;
  for (const auto& text : prompts.Texts())
    if (text.rfind("Touch truncated", 0) == 0) ++truncated;
  std::printf("truncation messages: %d (one per run of the long touch)\n", truncated);
  GetProfile().SetPath("");
  std::filesystem::remove_all(dir);
  return 0;
}
