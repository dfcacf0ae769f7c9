// Benchmark: the load of the bell-swing animation. The program's main window with its bells
// view, 1920 x 1080, rings 16 bells on the real timers with the install tree's swinging bell
// pictures at 25 frames a second, the sound going to the Capture output at real-time pace with
// a click for every bell (run it under Xvfb with a screen that large:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench_animation_load [seconds]).
// It prints the UI thread's CPU time per second of ringing, with the animation and again with
// the bells' movement switched off, and for the computer's blows the onset error at the output:
// each onset against the time its blow was meant to sound (the time the clock stamped it with,
// plus the fixed output latency), as bench_striking_accuracy measures it.

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/timer.h>

#include "options/options.h"
#include "platform/audio_device.h"
#include "platform/capture_output.h"
#include "platform/clock.h"
#include "platform/event_time.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/ui/wx_ui_poster.h"
#include "platform/user_prompts.h"
#include "ringing/bells_view.h"
#include "ringing/hints.h"
#include "ringing/ringing_sound.h"
#include "ringing/ui/bells_view_wnd.h"
#include "ringing/vesk3_doc.h"
#include "shell/ui/main_frame.h"
#include "sound/sound.h"
#include "support/bench_stats.h"
#include "support/click_onsets.h"

namespace {

constexpr uint32_t kRate = 48000;
constexpr int kBells = 16;
constexpr int kPealMinutes = 150;  // a blow every 109 ms: the animation runs at 25 frames a second
int g_seconds = 20;

std::vector<uint32_t> g_stamps;  // each computer blow: when it is meant to sound

// The program's sound front end, noting when each blow is meant to sound.
class StampingSound : public IRingingSound {
 public:
  void RingBell(int bell, bool manual, bool hand, bool back) override {
    g_stamps.push_back(SoundStampMs());
    theSound.RingBell(bell, manual, hand, back);
  }
  void PlayBellNumber(int, bool) override {}
  void PlayPrompt(SoundPrompt) override {}
  void SpeakCallChange(int, int) override {}
  bool IsSpeaking() override { return false; }
  void SetPan(int bell) override { theSound.SetPan(bell); }
};

double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

struct Phase {
  const char* name;
  bool movement;
  double cpuMs = 0, seconds = 0;
  int movieTicks = 0, framesPerSecond = 0;
};

class BenchApp : public wxApp {
 public:
  bool OnInit() override {
    MarkUiThread();
    GetTimeMs();
    const std::filesystem::path stage = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "stage";
    if (!std::filesystem::exists(stage / "Bells/Pictures")) {
      std::printf("the staged install tree is needed beside the benchmark (build the program)\n");
      return false;
    }
    m_folder = (std::filesystem::temp_directory_path() / ("vesk-bench-animation-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(m_folder + "/Options");
    WriteClickSet(m_folder, kRate);
    g_strInstallDir = stage.string();
    g_strUserDataDir = m_folder;
    GetProfile().SetPath(m_folder + "/vesk.ini");
    std::filesystem::current_path(stage);
    SetUiPoster(&m_poster);
    SetRingingSound(&m_sound);

    CaptureOutput::Options options;
    options.realTime = true;
    options.maxFrames = static_cast<size_t>(kRate) * (2 * g_seconds + 30);
    auto out = std::make_unique<CaptureOutput>(options);
    m_capture = out.get();
    m_device = std::make_unique<AudioDevice>(std::move(out));
    InstallAudioDevice(m_device.get());

    m_doc = std::make_unique<CVesk3Doc>();
    m_doc->m_bFirstNewDocument = false;
    m_doc->OnNewDocument();
    m_doc->m_options.SetAutoGoRows(-1);
    m_doc->m_options.SetPealTime(kBells, kPealMinutes);
    m_doc->SetNumberOfBells(kBells);
    theSound.Init(1, true);
    m_frame = new CMainFrame();
    m_frame->SetDocument(m_doc.get());
    m_bellsView = std::make_unique<CBellsView>();
    auto* wnd = new CBellsViewWnd(m_frame->PaneParent(FramePane::Bells), *m_bellsView);
    m_frame->SetBellsViewWindow(wnd);
    m_doc->AddView(m_bellsView.get());
    m_bellsView->OnInitialUpdate();
    // The view sets up the options' bells: the clicks take their place.
    theSound.InitBells(kBells, m_folder + "/click.bdf", 48);
    if (!theSound.BellsLoaded()) {
      std::printf("the click set did not load\n");
      return false;
    }
    m_frame->SetSize(0, 0, 1920, 1080);
    m_frame->Show();
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Next(); });
    m_timer.StartOnce(1000);
    return true;
  }

  int OnExit() override {
    m_capture->Stop();
    m_doc->RemoveView(m_bellsView.get());
    m_bellsView.reset();
    theSound.Exit();
    InstallAudioDevice(nullptr);
    SetRingingSound(nullptr);
    SetUiPoster(nullptr);
    m_doc.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
    return wxApp::OnExit();
  }

  CaptureOutput* m_capture = nullptr;
  std::unique_ptr<AudioDevice> m_device;
  Phase m_phases[2] = {{"swinging bells, 25 frames a second", true}, {"bells' movement off", false}};
  int m_nBlowsAnimated = 0;  // blows rung in the first phase

 private:
  // Starts each phase, and ends it after its seconds of ringing.
  void Next() {
    if (m_stopping) {
      // The bells come to rest before the next phase starts.
      if (m_doc->m_actions.m_bRinging || m_bellsView->m_bRinging || m_bellsView->m_bStopRequested ||
          m_bellsView->m_bStanding) {
        m_timer.StartOnce(50);
        return;
      }
      m_stopping = false;
    } else if (m_step > 0) {
      Phase& p = m_phases[m_step - 1];
      p.cpuMs = ThreadCpuMs() - m_cpuAt;
      p.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_wallAt).count();
      p.movieTicks = m_bellsView->m_nMovieTicks - m_ticksAt;
      p.framesPerSecond = m_bellsView->m_nFramesPerSecond;
      m_doc->OnRingingStart();  // stops
      if (m_step == 1) m_nBlowsAnimated = static_cast<int>(g_stamps.size());
      m_stopping = true;
      m_timer.StartOnce(50);
      return;
    }
    if (m_step == 2) {
      m_frame->Destroy();
      return;
    }
    Phase& p = m_phases[m_step++];
    m_doc->m_viewStatus.m_bBellMovementOn = p.movement;
    m_doc->m_viewStatus.m_bUserBellMovementOn = p.movement;
    m_doc->UpdateAllViews(nullptr, HINT_LAYOUT_CHANGED);
    m_doc->OnRingingStart();
    m_cpuAt = ThreadCpuMs();
    m_wallAt = std::chrono::steady_clock::now();
    m_ticksAt = m_bellsView->m_nMovieTicks;
    m_timer.StartOnce(g_seconds * 1000);
  }

  WxUiPoster m_poster;
  StampingSound m_sound;
  RecordingPrompts m_prompts;
  std::string m_folder;
  std::unique_ptr<CVesk3Doc> m_doc;
  std::unique_ptr<CBellsView> m_bellsView;
  CMainFrame* m_frame = nullptr;
  wxTimer m_timer;
  int m_step = 0;
  bool m_stopping = false;
  double m_cpuAt = 0;
  std::chrono::steady_clock::time_point m_wallAt;
  int m_ticksAt = 0;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
  if (argc > 1) g_seconds = std::max(2, std::atoi(argv[1]));
  BenchApp* app = new BenchApp();
  wxApp::SetInstance(app);
  std::vector<float> samples;
  std::chrono::steady_clock::time_point captureStart;
  double latencyMs = 0;
  if (!wxEntryStart(argc, argv)) return 1;
  const bool ran = wxTheApp->CallOnInit();
  if (ran) {
    wxTheApp->OnRun();
    samples = app->m_capture->Samples();
    captureStart = app->m_capture->StartTime();
    latencyMs = std::chrono::duration<double, std::milli>(app->m_device->Latency()).count();
  }
  const Phase phases[2] = {app->m_phases[0], app->m_phases[1]};
  const int animatedBlows = app->m_nBlowsAnimated;
  if (ran) wxTheApp->OnExit();
  wxEntryCleanup();
  if (!ran) return 1;

  const std::vector<size_t> onsets = FindOnsets(samples);
  std::vector<double> errors[2];
  int unmatched = 0;
  for (size_t k = 0; k < g_stamps.size(); ++k) {
    const double ideal =
        std::chrono::duration<double>(StampToSteady(g_stamps[k]) - captureStart).count() * kRate + latencyMs * kRate / 1000.0;
    // The onset nearest the ideal frame.
    auto it = std::lower_bound(onsets.begin(), onsets.end(), static_cast<size_t>(std::max(0.0, ideal - kRate * 0.02)));
    if (it == onsets.end() || std::fabs(static_cast<double>(*it) - ideal) > kRate * 0.02) {
      ++unmatched;
      continue;
    }
    errors[static_cast<int>(k) < animatedBlows ? 0 : 1].push_back((static_cast<double>(*it) - ideal) * 1000.0 / kRate);
  }
  std::printf("%d bells ringing rounds at a blow every %d ms in a 1920 x 1080 window; fixed output latency %.2f ms\n",
              kBells, static_cast<int>(kPealMinutes * 60000.0 / (2500 * (2 * kBells + 1))), latencyMs);
  for (int i = 0; i < 2; ++i) {
    const Phase& p = phases[i];
    const ErrorFigures figures = SumUpErrors(errors[i]);
    std::printf("%s (%d frames a second, %d animation ticks):\n", p.name, p.framesPerSecond, p.movieTicks);
    std::printf("  UI thread CPU: %.1f ms per second of ringing (%.1f %%)\n", p.cpuMs / std::max(0.001, p.seconds),
                p.cpuMs / std::max(0.001, p.seconds) / 10.0);
    std::printf("  computer's blows: %zu; onset error median %+.3f ms, p99 |e| %.3f ms, max |e| %.3f ms\n",
                errors[i].size(), figures.median, figures.p99Abs, figures.maxAbs);
  }
  std::printf("blows without an onset within 20 ms: %d \n", unmatched);
  return 0;
}
