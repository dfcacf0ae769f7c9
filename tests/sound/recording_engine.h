#pragma once
// A sound engine that keeps every call as a line of text and answers from a table, installed
// for its lifetime, with message boxes recorded and a throw-away options store.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../options/options_fixture.h"
#include "sound/sound.h"
#include "sound/sound_engine.h"
#include "sound/sound_windows.h"

class RecordingEngine : public ISoundEngine {
 public:
  RecordingEngine() { SetSoundEngine(this); }
  ~RecordingEngine() override { SetSoundEngine(nullptr); }

  int Init(WindowHandle window, uint32_t mixBufType, bool useMidi) override {
    return Call("init " + std::to_string(window) + " " + std::to_string(mixBufType) + " " +
                std::to_string(useMidi));
  }
  void Exit() override { Call("exit"); }
  int InitBells(const char* bdfPath, int nBells, int tenorPitch, const char* scale) override {
    return Call("bells " + std::string(bdfPath) + " " + std::to_string(nBells) + " " +
                std::to_string(tenorPitch) + " " + scale);
  }
  int RingBell(int bell) override { return Call("ring " + std::to_string(bell)); }
  int ChangeVolume(int bell, int v) override {
    return Call("volume " + std::to_string(bell) + " " + std::to_string(v));
  }
  int ChangePan(int bell, int pan) override {
    return Call("pan " + std::to_string(bell) + " " + std::to_string(pan));
  }
  int RegisterVoice(const char* wavPath, BS_VOICE_HANDLE* handle) override {
    const int r = Call("register " + std::string(wavPath));
    if (r == 0) {
      *handle = ++lastHandle;
      names[*handle] = wavPath;
    }
    return r;
  }
  int PlayVoice(BS_VOICE_HANDLE handle) override { return Call("play " + Name(handle)); }
  int FreeVoice(BS_VOICE_HANDLE handle) override { return Call("free " + Name(handle)); }
  int ServiceVoices() override {
    calls.push_back("service");
    return speaking;
  }
  int OpenMidi(int device, int program, int channel) override {
    return Call("openmidi " + std::to_string(device) + " " + std::to_string(program) + " " +
                std::to_string(channel));
  }
  int CloseMidi() override { return Call("closemidi"); }
  const char* MidiErrorText() override { return "The MIDI port is busy."; }
  bool UsingMidi() override { return usingMidi; }
  int HasHwMixing() override { return hwMixing; }

  // The calls since the last Take, then forgets them.
  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
  }
  // The calls that start with `verb`, since the last Take.
  std::vector<std::string> Only(const std::string& verb) const {
    std::vector<std::string> picked;
    for (const auto& c : calls)
      if (c.rfind(verb, 0) == 0) picked.push_back(c);
    return picked;
  }

  std::map<std::string, int> results;  // by whole call, else by its first word
  std::vector<std::string> calls;
  std::map<BS_VOICE_HANDLE, std::string> names;
  BS_VOICE_HANDLE lastHandle = 100;
  int speaking = 0;
  bool usingMidi = false;
  int hwMixing = 0;

 private:
  std::string Name(BS_VOICE_HANDLE handle) const {
    const auto it = names.find(handle);
    return it == names.end() ? std::to_string(handle) : it->second;
  }
  int Call(const std::string& call) {
    calls.push_back(call);
    if (auto it = results.find(call); it != results.end()) return it->second;
    if (auto it = results.find(call.substr(0, call.find(' '))); it != results.end())
      return it->second;
    return 0;
  }
};

// Keeps what the front end asked of the windows.
class RecordingSoundWindows : public ISoundWindows {
 public:
  RecordingSoundWindows() { SetSoundWindows(this); }
  ~RecordingSoundWindows() override { SetSoundWindows(nullptr); }
  void BeginWaitCursor() override { calls.push_back("wait"); }
  void EndWaitCursor() override { calls.push_back("end wait"); }
  bool OpenLoadDialog() override {
    calls.push_back("open dialog");
    return true;
  }
  void CloseLoadDialog() override { calls.push_back("close dialog"); }
  void Pause(int ms) override { calls.push_back("pause " + std::to_string(ms)); }
  void FocusBellsView() override { calls.push_back("focus"); }
  std::vector<std::string> calls;
};

class SoundTest : public OptionsFixture {
 protected:
  void SetUp() override {
    options = std::make_unique<COptions>();  // defaults: it has no file to read
    prompts.Clear();
    g_nRingBellFailures = 0;
  }
  // The engine started with every prompt, and the calls forgotten.
  void Start(bool blend = true) {
    sound.Init(7, blend);
    ASSERT_TRUE(sound.EngineStarted());
    engine.Take();
    prompts.Clear();
  }
  // Started, with n bells built and the calls forgotten.
  void StartWithBells(int n) {
    Start();
    sound.InitBells(n, "Bells\\tbell.bdf", 57);
    ASSERT_TRUE(sound.BellsLoaded());
    engine.Take();
  }

  RecordingEngine engine;
  RecordingSoundWindows windows;
  std::unique_ptr<COptions> options;
  CSound sound;
};
