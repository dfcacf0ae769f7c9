/*
 * Tests the sound front end, CSound, against the RecordingEngine and RecordingSoundWindows of
 * recording_engine.h, which keep each call as text and answer from the `results` table, matched by
 * the whole call first and then by its first word. Each test sets the failures it wants in
 * `results`, drives the sound, then compares `engine.Take()` or `engine.Only(verb)`, the window
 * calls and the texts in `prompts` with the expected lists. The SoundTest fixture gives default
 * options, cleared prompts and a zero failure count; Start and StartWithBells also forget the
 * calls made while starting. Take empties the log, so each expectation sees only the calls since
 * the one before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "methods/method.h"
#include "recording_engine.h"

namespace {

using Calls = std::vector<std::string>;

// The text ErrorText gives for code 1023, as ErrorTexts checks; it ends each report of a voice
// file that will not register.
const std::string kWavText = "WAV file is missing or corrupt (1023).";

// Init(7, true) gives "init 7 8 0": window 7, the blending buffer type 8 and no MIDI from default
// options. Each prompt file is then registered in table order, and quiet.wav is played last.
TEST_F(SoundTest, StartingRegistersTheFourteenPromptsThenSaysQuiet) {
  sound.Init(7, true);
  Calls expected = {"init 7 8 0"};
  for (const char* file : g_szPromptFiles) expected.push_back("register " + std::string(file));
  expected.push_back("play prompts\\quiet.wav");
  EXPECT_EQ(engine.Take(), expected);
  EXPECT_TRUE(prompts.Texts().empty());
  // The methods now load their voices through the sound.
  GetMethodVoices().LoadBellNumberPrompts(2);
  EXPECT_EQ(engine.Take(), (Calls{"register Prompts\\1.wav", "register Prompts\\2.wav"}));
}

// Without blending the buffer type is 2, and the MIDI option turns the last field to 1.
TEST_F(SoundTest, StartingWithoutBlendingAsksForStaticBuffersAndMidiWhenChosen) {
  options->SetUseMidi(true);
  sound.Init(3, false);
  EXPECT_EQ(engine.Take().front(), "init 3 2 1");
}

// Registering fails for two prompts; each is reported by its file name alone, and the rest keep
// working.
TEST_F(SoundTest, AMissingPromptIsReportedAndTheOthersStillWork) {
  engine.results["register prompts\\quiet.wav"] = BS_E_BAD_WAV;
  engine.results["register prompts\\bob.wav"] = BS_E_BAD_WAV;
  sound.Init(7, true);
  EXPECT_EQ(prompts.Texts(), (Calls{"bs_register_voice bob.wav failed: " + kWavText,
                                    "bs_register_voice quiet.wav failed: " + kWavText}));
  // quiet.wav failed to register, so nothing is played at start.
  EXPECT_TRUE(engine.Only("play").empty());  // nothing said at start
  sound.PlayPrompt(PROMPT_GO);
  EXPECT_EQ(engine.Only("play"), Calls{"play prompts\\go.wav"});
}

// "init" matches by first word, so the whole "init 7 8 0" call fails.
TEST_F(SoundTest, AnEngineThatWillNotStartLeavesTheProgramSilent) {
  engine.results["init"] = BS_E_DIRECTSOUND_CREATE;
  sound.Init(7, true);
  EXPECT_EQ(prompts.Texts(),
            Calls{"Sound is not working! (bs_init failed): Internal error (1007). Please restart "
                  "Vesk.\nCode: BS_E_DIRECTSOUND_CREATE."});
  // The failed start is shown with the error icon and kept on top.
  EXPECT_EQ(prompts.Requests()[0].icon, PromptIcon::Error);
  EXPECT_TRUE(prompts.Requests()[0].stayOnTop);
  engine.Take();
  // After a failed start none of these calls reaches the engine; only the bells view is focused
  // again.
  sound.InitBells(8, "Bells\\tbell.bdf", 57);
  sound.RingBell(0, true, true, false);
  sound.SetPan(0);
  sound.PlayPrompt(PROMPT_GO);
  sound.SpeakCallChange(3, 5);
  sound.LoadBellNumberPrompts(8);
  EXPECT_FALSE(sound.IsSpeaking());
  EXPECT_TRUE(engine.Take().empty());
  EXPECT_EQ(windows.calls, Calls{"focus"});
}

// Volume by stroke, muffling and the two reductions, for a person's and the program's blow.
TEST_F(SoundTest, VolumeTable) {
  struct Case {
    bool muffled, reduceProgram, reduceBells;
    int person, program;
  };
  const Case cases[] = {
      {false, false, false, 100, 100}, {false, false, true, 93, 93},
      {false, true, false, 100, 93},   {false, true, true, 98, 91},
      {true, false, false, 93, 93},    {true, false, true, 86, 86},
      {true, true, false, 93, 86},     {true, true, true, 91, 84},
  };
  // Each blow sends a volume call before its ring, so the expected list pairs them.
  StartWithBells(8);
  for (const Case& c : cases) {
    options->SetReduceProgramBells(c.reduceProgram);
    options->SetReduceBellVolume(c.reduceBells);
    // Muffled at backstroke, rung at backstroke; then muffled at handstroke, rung there.
    options->SetMuffledBackstroke(c.muffled);
    options->SetMuffledHandstroke(false);
    sound.RingBell(2, true, false, true);
    sound.RingBell(5, false, false, true);
    options->SetMuffledBackstroke(false);
    options->SetMuffledHandstroke(c.muffled);
    sound.RingBell(2, true, true, false);
    sound.RingBell(5, false, true, false);
    const std::string p = std::to_string(c.person), q = std::to_string(c.program);
    EXPECT_EQ(engine.Take(), (Calls{"volume 2 " + p, "ring 2", "volume 5 " + q, "ring 5",
                                    "volume 2 " + p, "ring 2", "volume 5 " + q, "ring 5"}))
        << c.muffled << c.reduceProgram << c.reduceBells;
  }
  // Only the muffled stroke is quieter; the replay's blows (neither stroke) never are.
  options->SetMuffledHandstroke(true);
  // The last case left both reductions on: person's muffled handstroke 91, program's backstroke
  // 91, program's muffled handstroke 84, and a blow on neither stroke 91.
  sound.RingBell(0, true, true, false);
  sound.RingBell(0, false, false, true);
  sound.RingBell(0, false, true, false);
  sound.RingBell(0, false, false, false);
  EXPECT_EQ(engine.Only("volume"),
            (Calls{"volume 0 91", "volume 0 91", "volume 0 84", "volume 0 91"}));
}

// Every ring fails and every volume call fails too; only the ring failures are reported.
TEST_F(SoundTest, OnlyTheFirstThreeFailedBlowsAreReported) {
  StartWithBells(6);
  engine.results["ring"] = BS_E_DIRECTSOUND_PLAY;
  engine.results["volume"] = BS_E_DIRECTSOUND_VOLUME;  // ignored
  for (int i = 0; i < 5; ++i) sound.RingBell(1, true, true, false);
  // All five blows still reach the engine, and g_nRingBellFailures counts all five, but only three
  // messages are shown.
  EXPECT_EQ(engine.Only("ring").size(), 5u);
  EXPECT_EQ(prompts.Texts(), Calls(3, "bs_ring_bell failed: Internal error (1012). Please "
                                      "restart Vesk.\nCode: BS_E_DIRECTSOUND_PLAY."));
  EXPECT_EQ(g_nRingBellFailures, 5);
}

// Before any bells are built, blows, pans and mono make no engine calls.
TEST_F(SoundTest, NoBlowsOrPansBeforeTheBellsAreBuilt) {
  Start();
  sound.RingBell(0, true, true, false);
  sound.SetPan(1);
  sound.SetMono(true);
  EXPECT_TRUE(engine.Take().empty());
}

// The pans given to bells 0..n-1, in the order they are set.
Calls Pans(const std::vector<std::pair<int, int>>& bellPan) {
  // Builds the expected pan calls in the order given, since the order in which bells are panned is
  // part of what is checked.
  Calls calls;
  for (auto [bell, pan] : bellPan)
    calls.push_back("pan " + std::to_string(bell) + " " + std::to_string(pan));
  return calls;
}

// Each case uses a fresh CSound so that mode, mono and the anticlockwise option are read anew; the
// calls made while building are forgotten, so only SetPan(listener) is compared.
TEST_F(SoundTest, PansInEveryMode) {
  struct Case {
    int n, mode, listener;
    bool anticlockwise, mono;
    std::vector<std::pair<int, int>> pans;
  };
  // In a circle of eight, the listener's bell sits at 459 and the next at -459, then outward to
  // ±1108. Five bells in a line step 375, that is 1500/4, from -750 to 750; eight step about 214.
  // Mono puts every bell at 0. Mode 7 with listener 4 is expected to spread bells 0..4 in bell
  // order, and a single bell in a line sits at -750.
  const Case cases[] = {
      {8, PAN_CIRCLE, 0, false, false,
       {{0, 459}, {1, -459}, {2, -1108}, {3, -1108}, {4, -459}, {5, 459}, {6, 1108}, {7, 1108}}},
      {8, PAN_CIRCLE, 0, true, false,
       {{0, 459}, {1, 1108}, {2, 1108}, {3, 459}, {4, -459}, {5, -1108}, {6, -1108}, {7, -459}}},
      // The listener's bell just right of centre, the rest around the circle from it.
      {8, PAN_CIRCLE, 6, false, false,
       {{6, 459}, {7, -459}, {0, -1108}, {1, -1108}, {2, -459}, {3, 459}, {4, 1108}, {5, 1108}}},
      // Twelve bells spread no wider than ten.
      {12, PAN_CIRCLE, 0, false, false,
       {{0, 388}, {1, -388}, {2, -1060}, {3, -1448}, {4, -1448}, {5, -1060},
        {6, -388}, {7, 388}, {8, 1060}, {9, 1448}, {10, 1448}, {11, 1060}}},
      {8, PAN_LINE, 3, false, false,
       {{0, -750}, {1, -536}, {2, -322}, {3, -108}, {4, 106}, {5, 320}, {6, 534}, {7, 748}}},
      {5, PAN_LINE, 0, true, false, {{0, 750}, {1, 375}, {2, 0}, {3, -375}, {4, -750}}},
      // The crescent starts from the bell after the listener's.
      {5, PAN_CRESCENT, 1, false, false, {{2, -750}, {3, -375}, {4, 0}, {0, 375}, {1, 750}}},
      {5, 7, 4, false, false, {{0, -750}, {1, -375}, {2, 0}, {3, 375}, {4, 750}}},
      {6, PAN_CIRCLE, 2, false, true, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
      {1, PAN_LINE, 0, false, false, {{0, -750}}},
  };
  for (const Case& c : cases) {
    options->SetAnticlockwise(c.anticlockwise);
    CSound fresh;
    fresh.Init(1, true);
    fresh.SetPanMode(c.mode);
    fresh.SetMono(c.mono);
    fresh.InitBells(c.n, "b.bdf", 50);
    engine.Take();
    fresh.SetPan(c.listener);
    EXPECT_EQ(engine.Take(), Pans(c.pans)) << c.n << " bells, mode " << c.mode;
  }
}

// The default mode is a circle, so setting it again makes no calls. A change re-pans around
// listener 2: the crescent of four starts at bell 3 and steps 500 from -750.
TEST_F(SoundTest, PanModeAndMonoRepanAroundTheLastListener) {
  StartWithBells(4);
  sound.SetPan(2);
  engine.Take();
  sound.SetPanMode(PAN_CIRCLE);  // no change
  EXPECT_TRUE(engine.Take().empty());
  sound.SetPanMode(PAN_CRESCENT);
  EXPECT_EQ(engine.Take(), Pans({{3, -750}, {0, -250}, {1, 250}, {2, 750}}));
  // SetMono re-pans even when the value does not change.
  sound.SetMono(false);  // the same, and still re-panned
  EXPECT_EQ(engine.Take().size(), 4u);
  sound.SetMono(true);
  EXPECT_EQ(engine.Take(), Pans({{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
}

// The line pans four bells from listener 0. The crescent starts from bell 1 at -750, which fails,
// so one more pan is made, then none, and one message.
TEST_F(SoundTest, AFailedPanIsReportedOnceAndEndsThePanning) {
  StartWithBells(4);
  engine.results["pan 1 -750"] = BS_E_DIRECTSOUND_PAN;
  sound.SetPanMode(PAN_LINE);
  sound.SetPanMode(PAN_CRESCENT);  // bell 1 first: listener is 0
  EXPECT_EQ(engine.Only("pan").size(), 4u + 1u);
  EXPECT_EQ(prompts.Texts(), Calls{"bs_change_pan failed: Internal error (1011). Please restart "
                                   "Vesk.\nCode: BS_E_DIRECTSOUND_PAN."});
}

// The build sends one bells call, then six circle pans, the first at 449 for six bells. The window
// shows the wait cursor around the build and focuses the bells view after it.
TEST_F(SoundTest, BuildingTheBells) {
  options->SetScale("2212212");
  Start();
  sound.InitBells(6, "Bells\\hbell.bdf", 57);
  const Calls calls = engine.Take();
  ASSERT_EQ(calls.size(), 7u);
  EXPECT_EQ(calls[0], "bells Bells\\hbell.bdf 6 57 2212212");
  EXPECT_EQ(calls[1], "pan 0 449");  // the circle starts at the listener
  EXPECT_EQ(windows.calls, (Calls{"wait", "end wait", "focus"}));
  EXPECT_EQ(sound.Bells(), 6);

  // A pitch the set cannot reach: "Error" and the pitch text, and silence after.
  for (int code : {BS_E_PITCH_NOT_COVERED, BS_E_DIRECTSOUND_FREQUENCY, BS_E_PITCH_SHIFT_RANGE}) {
    engine.results["bells"] = code;
    prompts.Clear();
    sound.InitBells(6, "Bells\\hbell.bdf", 99);
    EXPECT_EQ(prompts.Texts(), Calls{"Error: Pitch is too high/low for this number of bells\n"
                                     "using the current bell sound files."});
  }
  // Any other build failure is reported with the call's name, and the bells are then not loaded,
  // so the blow makes no call.
  engine.results["bells"] = BS_E_BAD_BDF;
  prompts.Clear();
  sound.InitBells(6, "Bells\\gone.bdf", 57);
  EXPECT_EQ(prompts.Texts(), Calls{"bs_init_bells failed: BDF file is missing or corrupt (1002)"});
  engine.Take();
  sound.RingBell(0, true, true, false);
  EXPECT_TRUE(engine.Take().empty());
}

// The engine is sent at most 250 scale steps; 300 come in.
TEST_F(SoundTest, ALongScaleIsCutForTheEngine) {
  options->SetScale(std::string(300, '2'));
  Start();
  sound.InitBells(5, "b.bdf", 50);
  EXPECT_EQ(engine.Take()[0], "bells b.bdf 5 50 " + std::string(250, '2'));
}

// With the card mixing and no blending, only the first build opens the loading dialog and pauses
// 200 ms; the second and a blending sound show only the wait cursor.
TEST_F(SoundTest, TheLoadingBoxShowsOnlyForAFirstBuildMixedByTheCard) {
  engine.hwMixing = 1;
  Start(/*blend=*/false);
  sound.InitBells(6, "b.bdf", 57);
  sound.InitBells(8, "b.bdf", 57);
  EXPECT_EQ(windows.calls, (Calls{"wait", "open dialog", "pause 200", "close dialog", "end wait",
                                  "focus", "wait", "end wait", "focus"}));
  CSound blending;
  blending.Init(1, true);
  windows.calls.clear();
  blending.InitBells(6, "b.bdf", 57);
  EXPECT_EQ(windows.calls, (Calls{"wait", "end wait", "focus"}));
}

// Before each build MIDI is closed and opened again with the device, patch and channel from the
// options; the default scale is 2212221.
TEST_F(SoundTest, MidiIsReopenedWithTheOptionsBeforeEachBuild) {
  options->SetUseMidi(true);
  options->SetMidiDevice(2);
  options->SetMidiPatch(9);
  options->SetMidiChannel(4);
  engine.usingMidi = true;
  Start();
  sound.InitBells(6, "b.bdf", 57);
  EXPECT_EQ(engine.Take(),
            (Calls{"closemidi", "openmidi 2 9 4", "bells b.bdf 6 57 2212221", "pan 0 449",
                   "pan 1 -449", "pan 2 -900", "pan 3 -450", "pan 4 449", "pan 5 900"}));
  // A code 1032 failure is reported with the engine's own MIDI text in front; a bad device is
  // reported as a failed bs_open_midi. Neither stops the build.
  engine.results["openmidi"] = BS_E_MIDI_CALL_FAILED;
  sound.InitBells(6, "b.bdf", 57);
  engine.results["openmidi"] = BS_E_MIDI_BAD_DEVICE;
  sound.InitBells(6, "b.bdf", 57);
  EXPECT_EQ(prompts.Texts(),
            (Calls{"The MIDI port is busy.: Internal MIDI error (1032).",
                   "bs_open_midi failed: The specified MIDI device does not exist: please choose "
                   "a valid MIDI output device from Options/Sound Options"}));
  EXPECT_TRUE(sound.BellsLoaded());  // the build goes on
}

// A call change plays the first bell's number, then "to", then the second's; a second bell of 0
// plays "lead" in place of a number.
TEST_F(SoundTest, CallChangesAreSpokenBellToBell) {
  Start();
  sound.LoadBellNumberPrompts(8);
  engine.Take();
  sound.SpeakCallChange(3, 5);
  EXPECT_EQ(engine.Only("play"),
            (Calls{"play Prompts\\3.wav", "play prompts\\to.wav", "play Prompts\\5.wav"}));
  engine.Take();
  sound.SpeakCallChange(4, 0);
  EXPECT_EQ(engine.Only("play"), (Calls{"play Prompts\\4.wav", "play prompts\\lead.wav"}));
  engine.Take();
  // In call change mode 2 the "to" is left out.
  options->SetCallChangeMode(2);  // called by place: no "to"
  sound.SpeakCallChange(4, 6);
  EXPECT_EQ(engine.Only("play"), (Calls{"play Prompts\\4.wav", "play Prompts\\6.wav"}));
  engine.Take();
  // Bells beyond the spoken numbers say nothing of themselves.
  sound.SpeakCallChange(25, 30);
  sound.SpeakCallChange(0, -1);
  EXPECT_EQ(engine.Only("play"), Calls{"play prompts\\lead.wav"});
}

// While ServiceVoices reports speaking, PlayBellNumber only services the voices and plays nothing.
TEST_F(SoundTest, ABellNumberIsSpokenOnlyIntoSilence) {
  Start();
  sound.LoadBellNumberPrompts(8);
  sound.LoadShortBellNumberPrompts(8);
  engine.Take();
  engine.speaking = 1;
  sound.PlayBellNumber(3, false);
  EXPECT_EQ(engine.Take(), Calls{"service"});
  // IsSpeaking asks the engine each time, so it follows `engine.speaking` at once.
  EXPECT_TRUE(sound.IsSpeaking());
  engine.speaking = 0;
  EXPECT_FALSE(sound.IsSpeaking());
  engine.Take();
  // Plays the long 3 and the short 3; no short form exists for 9, and 25 and 0 play nothing.
  sound.PlayBellNumber(3, false);
  sound.PlayBellNumber(3, true);
  sound.PlayBellNumber(9, true);   // no short form beyond eight
  sound.PlayBellNumber(25, false);
  sound.PlayBellNumber(0, false);
  EXPECT_EQ(engine.Only("play"), (Calls{"play Prompts\\3.wav", "play Prompts\\3short.wav"}));
}

// A failed play of a prompt is reported with the code's text.
TEST_F(SoundTest, AFullVoiceQueueIsReported) {
  Start();
  engine.results["play"] = BS_E_VOICE_QUEUE_FULL;
  sound.PlayPrompt(PROMPT_BOB);
  EXPECT_EQ(prompts.Texts(), Calls{"bs_play_voice failed: Internal error (1022). Please restart "
                                   "Vesk.\nCode: BS_E_VOICE_QUEUE_FULL."});
}

// Twelve numbers are registered even though 5 fails, and the failure is reported by its path.
TEST_F(SoundTest, BellNumbersLoadOnceAndTheFirstEightStayForTheLearner) {
  Start();
  engine.results["register Prompts\\5.wav"] = BS_E_BAD_WAV;
  sound.LoadBellNumberPrompts(12);
  EXPECT_EQ(engine.Only("register").size(), 12u);
  EXPECT_EQ(prompts.Texts(), Calls{"Cannot load .wav file for Prompts\\5.wav: " + kWavText});
  engine.results.clear();
  engine.Take();
  // A second load registers only the one that failed before and the rest up to 24, the last spoken
  // number.
  sound.LoadBellNumberPrompts(30);  // 5 and 13..24 only
  Calls expected = {"register Prompts\\5.wav"};
  for (int b = 13; b <= 24; ++b) expected.push_back("register Prompts\\" + std::to_string(b) + ".wav");
  EXPECT_EQ(engine.Take(), expected);

  // Freeing without `all` keeps 1 to 8, so the 16 numbers 9 to 24 go, starting at 9; a second call
  // finds nothing left.
  sound.FreeBellNumberPrompts(false);
  const Calls freed = engine.Take();
  ASSERT_EQ(freed.size(), 16u);
  EXPECT_EQ(freed.front(), "free Prompts\\9.wav");
  sound.FreeBellNumberPrompts(false);
  EXPECT_TRUE(engine.Take().empty());
  sound.FreeBellNumberPrompts(true);
  EXPECT_EQ(engine.Take().size(), 8u);

  // Short forms stop at eight, so 12 registers only 1short to 8short.
  sound.LoadShortBellNumberPrompts(12);
  EXPECT_EQ(engine.Only("register").size(), 8u);
  EXPECT_EQ(engine.Only("register").back(), "register Prompts\\8short.wav");
  // Each failed free is reported, yet the list is emptied, so a second free makes no calls.
  engine.results["free"] = BS_E_VOICE_NOT_FOUND;
  prompts.Clear();
  sound.FreeShortBellNumberPrompts();
  EXPECT_EQ(prompts.Texts().size(), 8u);
  engine.Take();
  sound.FreeShortBellNumberPrompts();  // emptied even when the free failed
  EXPECT_TRUE(engine.Take().empty());
}

// A method with no voice file plays a prompt in its place: changemethod.wav, or nexttime.wav when
// the last argument is true.
TEST_F(SoundTest, MethodNamesAreSpokenFromTheirOwnVoiceOrAPrompt) {
  Start();
  CMethod silent;
  silent.m_strName = "Grandsire";
  GetMethodVoices().LoadNamedVoice(silent);  // no voice file: nothing registered
  sound.PlayNamedVoice(silent, false);
  sound.PlayNamedVoice(silent, true);
  EXPECT_EQ(engine.Take(), (Calls{"play prompts\\changemethod.wav", "play prompts\\nexttime.wav"}));

  // Only a voice file that is there is handed to the engine.
  std::filesystem::create_directories(install.Path() + "/MethodNames");
  std::ofstream(install.Path() + "/MethodNames/Plain Bob.wav") << "RIFF";
  CMethod named;
  named.m_strName = "Plain Bob";
  named.m_strVoiceFile = "MethodNames\\Plain Bob.wav";
  GetMethodVoices().LoadNamedVoice(named);
  ASSERT_NE(named.m_bVoiceLoaded, 0);
  const Calls registered = engine.Take();
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0], "register " + install.Path() + "/MethodNames/Plain Bob.wav");
  GetMethodVoices().LoadNamedVoice(named);  // already loaded
  EXPECT_TRUE(engine.Take().empty());
  sound.PlayNamedVoice(named, true);
  // The registered path, with "register " cut off, names the voice in play and free.
  EXPECT_EQ(engine.Take(), Calls{"play " + registered[0].substr(9)});
  GetMethodVoices().FreeNamedVoice(named);
  EXPECT_EQ(named.m_bVoiceLoaded, 0);
  EXPECT_EQ(engine.Take(), Calls{"free " + registered[0].substr(9)});

  // A voice file outside the install folder is never opened.
  CMethod stray;
  stray.m_strName = "Stray";
  stray.m_strVoiceFile = "..\\..\\etc\\passwd";
  GetMethodVoices().LoadNamedVoice(stray);
  EXPECT_TRUE(engine.Take().empty());
  EXPECT_EQ(stray.m_bVoiceLoaded, 0);
  EXPECT_EQ(prompts.Texts(), Calls{"Cannot load .wav file for Stray: " + kWavText});
}

// While `local` lives, the methods load through it; once it is gone, GetMethodVoices answers with
// a set that registers nothing.
TEST_F(SoundTest, TheMethodsHearTheSoundOnlyWhileItLives) {
  std::filesystem::create_directories(install.Path() + "/MethodNames");
  std::ofstream(install.Path() + "/MethodNames/x.wav") << "RIFF";
  {
    CSound local;
    local.Init(1, true);
    IMethodVoices* installed = &GetMethodVoices();
    CMethod m;
    m.m_strVoiceFile = "MethodNames\\x.wav";
    installed->LoadNamedVoice(m);
    EXPECT_NE(m.m_bVoiceLoaded, 0);
  }
  CMethod m;
  m.m_strVoiceFile = "MethodNames\\x.wav";
  engine.Take();
  GetMethodVoices().LoadNamedVoice(m);  // the silent set again
  EXPECT_EQ(m.m_bVoiceLoaded, 0);
  EXPECT_TRUE(engine.Take().empty());
}

// Codes 1004, 1014 and 1016 share the pitch text; internal errors carry their code both in
// brackets and by name.
TEST_F(SoundTest, ErrorTexts) {
  struct Case {
    int code;
    const char* text;
  };
  const char* pitch =
      "Pitch is too high/low for this number of bells\nusing the current bell sound files.";
  const Case cases[] = {
      {1001, "Internal error (1001). Please restart Vesk.\nCode: BS_E_ALREADY_INITIALISED."},
      {1002, "BDF file is missing or corrupt (1002)"},
      {1004, pitch},
      {1009, "Another program has exclusive use of sound!"},
      {1014, pitch},
      {1016, pitch},
      {1018, "Internal error (1018). Please restart Vesk.\nCode: BS_E_INV_SCALE."},
      {1023, "WAV file is missing or corrupt (1023)."},
      {1025, "Internal error (1025). Please restart Vesk.\nCode: BS_E_INV_MIXBUFTYPE."},
      {1026, "Could not get information about your MIDI devices.  Please choose the sound card "
             "for bell sounds"},
      {1027, "Internal MIDI error (1027). Please report this to Vesk support and then choose the "
             "sound card for bell sounds."},
      {1028, "There are no MIDI devices in your computer.  Please choose the sound card for bell "
             "sounds."},
      {1030, "Internal MIDI error (1030). Please report this to Vesk support and then choose the "
             "sound card for bell sounds."},
      {1031, "MIDI channel out of range (1031). Channel number must be between 1 and 16"},
      {1032, "Internal MIDI error (1032)."},
  };
  for (const Case& c : cases) EXPECT_EQ(sound.ErrorText(c.code), c.text) << c.code;
  // Every internal error names its own code.
  for (int code = 1001; code <= 1032; ++code) {
    const std::string& text = sound.ErrorText(code);
    if (text.rfind("Internal", 0) == 0) {
      EXPECT_NE(text.find("(" + std::to_string(code) + ")"), std::string::npos) << code;
    }
  }
  // A report joins the call's name and the code's text with ": " and uses the default caption.
  sound.ReportError("bs_ring_bell failed", 1009);
  ASSERT_EQ(prompts.Requests().size(), 1u);
  EXPECT_EQ(prompts.Requests()[0].text,
            "bs_ring_bell failed: Another program has exclusive use of sound!");
  EXPECT_EQ(prompts.Requests()[0].caption, kDefaultCaption);
  // A code outside 1001..1032 reads as "Unknown error."
  sound.ReportError("x", 999);  // never passed, and never read beyond the table
  EXPECT_EQ(prompts.Texts().back(), "x: Unknown error.");
}

// A started sound ends the engine when it is destroyed; one never started makes no call.
TEST_F(SoundTest, TheEngineStopsWithTheSound) {
  {
    CSound local;
    local.Init(1, true);
    engine.Take();
  }
  EXPECT_EQ(engine.Take(), Calls{"exit"});
  { CSound neverStarted; }
  EXPECT_TRUE(engine.Take().empty());
}

}  // namespace
