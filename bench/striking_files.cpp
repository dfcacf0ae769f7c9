// The striking record's heavy jobs: rebuilding rows from 50,000 blows of free ringing on 12
// bells (plain hunt with human timing), and writing and reading a full record of 350,000 blows
// as a .stk file (plus its .csv and Lowndes forms). Prints the times.
//
//   bench_striking_files

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/bell_chars.h"
#include "platform/user_prompts.h"
#include "striking/sp_striking_buffer.h"
#include "striking/striking_files.h"
#include "striking/striking_stats.h"

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed time on the steady clock, in milliseconds, unaffected by changes to the wall clock.
double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Gives the striking buffer a 12-bell record to fill; main reads m_stats afterwards for its row
// and blow counts.
class Owner : public IStrikingRecordOwner {
 public:
  CStrikingStats& GetStrikingRecord() override { return m_stats; }
  int GetStrikingBells() const override { return 12; }
  CStrikingStats m_stats;
};

struct Blow {
  int bell;
  uint32_t time;
};

// Plain hunt on 12 at 200 ms a blow, a handstroke gap of one blow, 25 ms RMS of human error.
std::vector<Blow> FreeRinging(int blows) {
  constexpr int kBells = 12;
  constexpr double kInterval = 200;
  std::mt19937 random(1);
  std::normal_distribution<double> jitter(0.0, 25.0);
  std::string row = Rounds(kBells);
  std::vector<Blow> out;
  // Rows of 12 take 2400 ms each, and every even-numbered row after row 0 starts a further 200 ms
  // late, so row 2 starts at 5000 + 2 × 2400 + 200 = 10000.
  double start = 5000;
  for (int r = 0; static_cast<int>(out.size()) < blows; ++r) {
    if (r > 0 && r % 2 == 0) start += kInterval;
    for (int p = 0; p < kBells; ++p)
      out.push_back({BellIndex(row[p]), static_cast<uint32_t>(std::lround(
                                            start + p * kInterval + jitter(random)))});
    start += kBells * kInterval;
    // Even rows swap every pair; odd rows keep the first and last places and swap places 2–3 up to
    // 10–11 (counting from 1), which gives plain hunt.
    for (int p = r % 2 == 0 ? 0 : 1; p + 1 < kBells; p += 2) std::swap(row[p], row[p + 1]);
  }
  // 50,000 blows need 4,167 rows, which make 50,004 blows, so the last four are cut.
  out.resize(static_cast<std::size_t>(blows));
  // Jitter can put a blow before the one rung ahead of it; the stable sort gives the buffer time
  // order and keeps equal times in row order.
  std::stable_sort(out.begin(), out.end(), [](const Blow& a, const Blow& b) { return a.time < b.time; });
  return out;
}

}  // namespace

int main() {
  RecordingPrompts prompts;  // no message box may wait for anyone

  {
    const std::vector<Blow> blows = FreeRinging(50000);
    auto owner = std::make_unique<Owner>();
    CSPStrikingBuffer buffer;
    buffer.Init(owner.get());
    const auto start = Clock::now();
    for (const Blow& b : blows) buffer.AddBlow(b.bell, b.time);
    // The flush is timed with the blows, so the figure includes any work the buffer leaves to the
    // end.
    buffer.Flush(0xFFFFFFFF);
    const double ms = MsSince(start);
    std::printf("reconstruct 50,000 blows on 12 bells: %.1f ms (%.2f us a blow), %d rows, %d blows "
                "recorded, interval %d ms\n",
                ms, ms * 1000 / 50000, owner->m_stats.m_nRows, owner->m_stats.m_nBlows,
                buffer.Interval());
  }

  auto stats = std::make_unique<CStrikingStats>();
  stats->Init(12, true);
  stats->SetInterval(200);
  // A full record built directly: places 0 to 11 in turn, 200 ms apart from 1000 ms; the second
  // argument alternates between 1 and 0 row by row, and every third blow gets an error from −30 to
  // +30.
  for (int i = 0; i < MAX_STRIKING_BLOWS; ++i) {
    const int place = i % 12;
    const uint32_t t = 1000 + 200u * static_cast<uint32_t>(i);
    stats->AddBlow(place, (i / 12) % 2 == 0 ? 1 : 0, place == 0,
                   static_cast<float>(place) + 0.01f * static_cast<float>(i % 37), place, t);
    if (i % 3 == 0) stats->SetError(place, (i / 12) % 2 == 0 ? 1 : 0, (i % 61) - 30, t);
  }
  StrikingLineStyles styles{};
  for (int b = 0; b < 24; ++b) styles.index[b] = -1;

  const std::string folder =
      (std::filesystem::temp_directory_path() / "vesk_bench_striking_files").string();
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/full.stk";

  auto start = Clock::now();
  // Format alone, then the save that repeats it with the write, then a read from disk into a fresh
  // record, then a parse of the text already in memory.
  const std::string text = StkFileText(*stats, styles);
  const double format = MsSince(start);
  start = Clock::now();
  const bool saved = SaveStrikingFile(*stats, path, "20260101000000", styles);
  const double save = MsSince(start);
  start = Clock::now();
  auto read = std::make_unique<CStrikingStats>();
  const bool restored = RestoreStrikingFile(*read, path, nullptr);
  const double restore = MsSince(start);
  start = Clock::now();
  StkContents contents;
  const bool parsed = ParseStkFile(text, contents);
  const double parse = MsSince(start);
  std::printf("full record, 350,000 blows, .stk of %.1f MB:\n", text.size() / 1e6);
  std::printf("  format %.1f ms; save (format + atomic write) %.1f ms%s\n", format, save,
              saved ? "" : " FAILED");
  // An open that succeeds but brings back fewer blows than were saved prints FAILED too.
  std::printf("  open (read + check + commit) %.1f ms%s; parse alone %.1f ms%s\n", restore,
              restored && read->m_nBlows == MAX_STRIKING_BLOWS ? "" : " FAILED", parse,
              parsed ? "" : " FAILED");

  start = Clock::now();
  // These saves differ from the .stk one only in the path's extension, so the form written follows
  // it.
  const bool csv = SaveStrikingFile(*stats, folder + "/full.csv", "20260101000000", styles);
  const double csvMs = MsSince(start);
  start = Clock::now();
  const bool lowndes = SaveStrikingFile(*stats, folder + "/full.txt", "20260101000000", styles);
  const double lowndesMs = MsSince(start);
  std::printf("  save as .csv %.1f ms%s; as Lowndes %.1f ms%s\n", csvMs, csv ? "" : " FAILED",
              lowndesMs, lowndes ? "" : " FAILED");
  std::filesystem::remove_all(folder);
  return 0;
}
