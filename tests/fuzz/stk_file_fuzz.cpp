// Striking files: any bytes either open as a .stk file or are refused with the record untouched;
// a record that opens saves and opens again, and writes its .csv and Lowndes forms.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "striking/stk_file.h"
#include "striking/striking_files.h"
#include "support/fuzz_support.h"

namespace {

// The record's arrays are allocated once at their full size: keep one for the whole run.
CStrikingStats& Record() {
  static auto* stats = new CStrikingStats();
  return *stats;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ScriptedPrompts prompts(data, size);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CStrikingStats& stats = Record();
  stats.Init(6, true);
  stats.AddBlow(0, 1, true, 0.0f, 0, 1000);

  const std::string path = fuzz::WriteInput("fuzz.stk", bytes);
  StrikingLineStyles styles{};
  if (!RestoreStrikingFile(stats, path, &styles)) {
    if (stats.m_nBlows != 1 || !stats.m_bLive) fuzz::Fail("a refused file changed the record");
    return 0;
  }
  if (stats.m_nBells < 1 || stats.m_nBells > 24 || stats.m_nBlows > MAX_STRIKING_BLOWS ||
      stats.m_nRows > MAX_STRIKING_ROWS)
    fuzz::Fail("a file put the record out of range");

  // What opened is written again and opens again, as the same number of blows and rows.
  StkContents again;
  if (!ParseStkFile(StkFileText(stats, styles), again))
    fuzz::Fail("a record that opened does not open again once saved");
  if (again.nBlows != stats.m_nBlows || again.nRows != stats.m_nRows)
    fuzz::Fail("a record saved again lost blows or rows");
  CsvFileText(stats);
  LowndesFileText(stats, "20260101000000");
  return 0;
}
