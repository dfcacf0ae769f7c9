// How long the readers of outside files take on large hostile inputs, each of which a reader
// that is not linear in its input would take far longer over: a megabyte of composition
// comments, methods collections of tens of KB whose touches write out to millions of leads, a
// profile of 100,000 keys and a WAVE file of 100 MB of empty chunks. Prints seconds for each.

#include <time.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "methods/comp.h"
#include "methods/meth_comp.h"
#include "platform/byte_archive.h"
#include "platform/profile.h"
#include "platform/user_prompts.h"
#include "sound/wav_file.h"

namespace {

template <typename F>
double Seconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// This thread's CPU time: on a busy machine it shows the reader's own cost.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "vesk-bench-readers";
  fs::create_directories(dir);
  RecordingPrompts quiet;  // the refused collection's message: the bench prints only figures

  std::string comments;
  while (comments.size() < (1u << 20)) comments += "# a comment\r\nb";
  CComp comp;
  const double strip = Seconds([&] { comp.StripComments(comments); });
  std::printf("strip 1 MB of comments:        %8.3f s (%zu letters left)\n", strip, comments.size());

  // Collections of tens of KB whose touches write out to far more leads than a real one holds:
  // 31 touches of 531,441 leads (refused, as the collection's cap is two million) and 100 of
  // 19,683 (taken, just under the cap).
  struct Hostile {
    int touches;
    const char* text;
  };
  for (const Hostile& h : {Hostile{31, "9(9(9(9(9(9(b))))))"}, Hostile{100, "9(9(9(9(3(b)))))"}}) {
    CMethComp written;
    for (int i = 0; i < h.touches; ++i) {
      CComp touch;
      touch.m_strName = "Long";
      touch.m_strText = h.text;
      written.AddComp(touch);
    }
    CArchive out;
    written.Serialize(out);
    const std::string bytes = out.GetBytes();
    CMethComp read;
    bool taken = false;
    double cpu = 0;
    const double load = Seconds([&] {
      const double cpuStart = CpuSeconds();
      CArchive in(bytes);
      try {
        read.Serialize(in);
        taken = true;
      } catch (const CArchiveException&) {
      }
      cpu = CpuSeconds() - cpuStart;
    });
    std::printf("load a hostile collection of %zu KB: %8.3f s (CPU %.3f s; %d touches of %s, %s)\n",
                bytes.size() / 1024, load, cpu, h.touches, h.text, taken ? "taken" : "refused");
  }

  const std::string ini = (dir / "vesk.ini").string();
  {
    std::ofstream out(ini, std::ios::binary);
    out << "[Settings]\r\n";
    for (int i = 0; i < 100000; ++i) out << "Key" << i << "=" << i << "\r\n";
  }
  CProfile profile;
  const double keys = Seconds([&] { profile.SetPath(ini); });
  std::printf("read a profile of 100,000 keys: %8.3f s\n", keys);

  const std::string wav = (dir / "chunks.wav").string();
  {
    const uint32_t chunks = 100u * 1024 * 1024 / 8;
    std::string fmt = "fmt ";
    Put32(fmt, 16);
    const char pcm[16] = {1, 0, 1, 0, 0x40, 0x1F, 0, 0, (char)0x80, 0x3E, 0, 0, 2, 0, 16, 0};
    fmt.append(pcm, 16);
    std::string tail = fmt + "data";
    Put32(tail, 4);
    tail += std::string(4, '\0');
    std::string head = "RIFF";
    Put32(head, static_cast<uint32_t>(4 + uint64_t{chunks} * 8 + tail.size()));
    head += "WAVE";
    std::ofstream out(wav, std::ios::binary);
    out << head;
    const std::string block = std::string("junk") + std::string(4, '\0');
    std::string many;
    for (int i = 0; i < 8192; ++i) many += block;
    for (uint32_t i = 0; i < chunks / 8192; ++i) out << many;
    out << tail;
  }
  uint32_t length = 0;
  WaveFormatPtr format;
  WaveDataPtr data;
  int result = -1;
  const double scan = Seconds([&] { result = wav_load_file(wav, &length, &format, &data); });
  std::printf("load a WAVE of 100 MB of empty chunks: %8.3f s (result %d, %u bytes)\n", scan,
              result, length);
  fs::remove_all(dir);
  return 0;
}
