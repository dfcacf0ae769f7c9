// Benchmark: key press to sound. The program's main window, key dispatch, ringing document and
// sound front end, with the sound going to the Capture output at real-time pace; xdotool presses
// the first keyboard bell ("j") many times through the display server (run it under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench_key_to_sound [presses]).
// For each blow: from the key event's time (the display server's stamp, as the program takes
// it) to the frame at which the blow starts in the Capture output, and how late the UI thread
// handled the key. The bell set is a click, so that its first frame marks the onset exactly.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <wx/app.h>
#include <wx/timer.h>

#include "platform/audio_device.h"
#include "platform/capture_output.h"
#include "platform/clock.h"
#include "platform/event_time.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/user_prompts.h"
#include "ringing/hints.h"
#include "ringing/vesk3_doc.h"
#include "shell/ui/main_frame.h"
#include "sound/sound.h"
#include "support/bench_stats.h"
#include "support/click_onsets.h"

namespace {

constexpr uint32_t kRate = 48000;
int g_presses = 500;
constexpr int kPressGapMs = 40;

struct Blow {
  uint32_t stamp;                 // the key event's time, GetTimeMs() scale
  std::chrono::steady_clock::time_point handled;
};
std::vector<Blow> g_blows;

class BlowRecorder : public CView {
 public:
  void OnUpdate(CView*, long hint, uintptr_t p) override {
    if (BellOfHint(hint) >= 0) g_blows.push_back({static_cast<uint32_t>(p), std::chrono::steady_clock::now()});
  }
};

class BenchApp : public wxApp {
 public:
  bool OnInit() override {
    MarkUiThread();
    GetTimeMs();
    m_folder = (std::filesystem::temp_directory_path() / ("vesk-bench-keys-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(m_folder + "/Options");
    WriteClickSet(m_folder, kRate);
    g_strInstallDir = m_folder;
    g_strUserDataDir = m_folder;
    GetProfile().SetPath(m_folder + "/vesk.ini");

    CaptureOutput::Options options;
    options.realTime = true;
    options.maxFrames = static_cast<size_t>(kRate) * (g_presses * kPressGapMs / 1000 + 30);
    auto out = std::make_unique<CaptureOutput>(options);
    m_capture = out.get();
    m_device = std::make_unique<AudioDevice>(std::move(out));
    InstallAudioDevice(m_device.get());

    m_doc = std::make_unique<CVesk3Doc>();
    m_doc->AddView(&m_recorder);
    theSound.Init(1, true);
    theSound.InitBells(m_doc->m_nBells, m_folder + "/click.bdf", 48);
    if (!theSound.BellsLoaded()) {
      std::printf("the click set did not load\n");
      return false;
    }
    m_frame = new CMainFrame();
    m_frame->SetDocument(m_doc.get());
    m_frame->Show();
    m_start.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { StartPresses(); });
    m_start.StartOnce(500);
    return true;
  }

  int OnExit() override {
    m_capture->Stop();
    theSound.Exit();
    InstallAudioDevice(nullptr);
    m_doc->RemoveView(&m_recorder);
    m_doc.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
    return wxApp::OnExit();
  }

  CaptureOutput* m_capture = nullptr;
  std::unique_ptr<AudioDevice> m_device;

 private:
  void StartPresses() {
    m_frame->Raise();  // takes the keyboard focus
    m_sender = std::thread([this] {
      std::string command = "xdotool key --delay " + std::to_string(kPressGapMs);
      for (int i = 0; i < g_presses; ++i) command += " j";
      if (std::system((command + " 2>/dev/null").c_str()) != 0) std::printf("xdotool failed\n");
      CallAfter([this] {
        m_sender.join();
        m_end.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_frame->Destroy(); });
        m_end.StartOnce(500);  // the last blows are rendered
      });
    });
  }

  std::string m_folder;
  RecordingPrompts m_prompts;  // the spoken prompts are not part of this folder
  std::unique_ptr<CVesk3Doc> m_doc;
  BlowRecorder m_recorder;
  CMainFrame* m_frame = nullptr;
  wxTimer m_start, m_end;
  std::thread m_sender;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
  if (argc > 1) g_presses = std::max(1, std::atoi(argv[1]));
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) {
    std::printf("xdotool is needed\n");
    return 1;
  }
  BenchApp* app = new BenchApp();
  wxApp::SetInstance(app);
  std::vector<float> samples;
  std::chrono::steady_clock::time_point captureStart;
  double latencyMs = 0;
  if (!wxEntryStart(argc, argv)) return 1;
  if (wxTheApp->CallOnInit()) {
    wxTheApp->OnRun();
    samples = app->m_capture->Samples();
    captureStart = app->m_capture->StartTime();
    latencyMs = std::chrono::duration<double, std::milli>(app->m_device->Latency()).count();
    wxTheApp->OnExit();
  }
  wxEntryCleanup();

  const std::vector<size_t> onsets = FindOnsets(samples);
  std::vector<double> toSound, handlerLate;
  int unmatched = 0;
  for (const Blow& b : g_blows) {
    const auto eventTime = StampToSteady(b.stamp);
    handlerLate.push_back(std::chrono::duration<double, std::milli>(b.handled - eventTime).count());
    const double eventFrame = std::chrono::duration<double>(eventTime - captureStart).count() * kRate;
    // The first onset from the event on (a blow never sounds before its key).
    auto it = std::lower_bound(onsets.begin(), onsets.end(), static_cast<size_t>(std::max(0.0, eventFrame)));
    if (it == onsets.end() || (*it - eventFrame) / kRate > 0.030) {
      ++unmatched;
      continue;
    }
    toSound.push_back((static_cast<double>(*it) - eventFrame) * 1000.0 / kRate);
  }
  std::printf("key press to sound, %d presses by xdotool %d ms apart (first keyboard bell, not ringing)\n",
              g_presses, kPressGapMs);
  std::printf("  blows rung: %zu, onsets found: %zu, blows without an onset within 30 ms: %d\n",
              g_blows.size(), onsets.size(), unmatched);
  std::printf("  fixed output latency (Capture): %.2f ms\n", latencyMs);
  std::printf("  key event to onset: median %.3f ms, p99 %.3f ms, max %.3f ms\n", Percentile(toSound, 0.5),
              Percentile(toSound, 0.99), toSound.empty() ? 0.0 : *std::max_element(toSound.begin(), toSound.end()));
  std::printf("  beyond the fixed latency: median %.3f ms, p99 %.3f ms\n", Percentile(toSound, 0.5) - latencyMs,
              Percentile(toSound, 0.99) - latencyMs);
  std::printf("  key event to the handler's end (UI thread): median %.3f ms, p99 %.3f ms\n",
              Percentile(handlerLate, 0.5), Percentile(handlerLate, 0.99));
  return 0;
}
