// The keyboard: what each character, key-down and key-up asks of the document, the sound and
// the windows, on a document whose handlers are replaced by recorders; then a few keys on the
// real document.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../platform/test_temp_dir.h"
#include "platform/event_time.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/user_prompts.h"
#include "resources/command_ids.h"
#include "ringing/hints.h"
#include "ringing/ringing_sound.h"
#include "ringing/vesk3_doc.h"
#include "shell/key_dispatch.h"
#include "shell/key_event_time.h"

namespace {

using Log = std::vector<std::string>;

// The document's handlers, recorded; a blow turns the bell's stroke over, Start starts.
class RecordingDoc : public CVesk3Doc {
 public:
  // Every recorder writes into one shared log held by reference, so the log must outlive the
  // document, and the order of entries across recorders is the order of the calls.
  explicit RecordingDoc(Log& log) : m_log(log) {}
  // Each command is logged and accepted. Start flips the ringing flag, so later keys in the same
  // case see ringing begun: in the bell-keys-with-Start case the first key-down starts and the
  // next ones strike.
  bool OnCommand(int id) override {
    m_log.push_back("cmd " + std::to_string(id));
    if (id == ID_RINGING_START) m_actions.m_bRinging = !m_actions.m_bRinging;
    return true;
  }
  // Flipping the stroke after each blow lets the key up/down mode decide, from the bell's due
  // stroke, whether a key-down or a release rings it, or whether a release only takes the bell.
  bool OnPersonStrike(int bell, bool external) override {
    m_log.push_back("strike " + std::to_string(bell) + (external ? " ext" : ""));
    m_bHandstrokeNext[bell] = !m_bHandstrokeNext[bell];
    return true;
  }
  void TakePersonBell(int bell) override { m_log.push_back("take " + std::to_string(bell)); }
  void DoNextAction() override { m_log.push_back("next action"); }
  void OnRingingResetConnections() override { m_log.push_back("reset connections"); }
  void WriteStrikingFile() override { m_log.push_back("striking file"); }
  // Answers from the case's canGo field, which decides whether g in rounds gives Go or does
  // nothing.
  bool CanGo() override { return canGo; }
  bool canGo = false;

 private:
  Log& m_log;
};

// Installs itself as the process-wide ringing sound for its lifetime, so the dispatcher reaches it
// without being handed it. IsSpeaking is logged to show when a key polls the voices.
class RecordingSound : public IRingingSound {
 public:
  explicit RecordingSound(Log& log) : m_log(log) { SetRingingSound(this); }
  ~RecordingSound() override { SetRingingSound(nullptr); }
  void RingBell(int bell, bool, bool, bool) override { m_log.push_back("ring " + std::to_string(bell)); }
  void PlayBellNumber(int, bool) override {}
  void PlayPrompt(SoundPrompt p) override { m_log.push_back("prompt " + std::to_string(p)); }
  void SpeakCallChange(int, int) override {}
  bool IsSpeaking() override {
    m_log.push_back("speaking?");
    return false;
  }
  void SetPan(int) override {}

 private:
  Log& m_log;
};

// Stands in for the frame and panes; each of the five calls leaves its own word in the log.
class RecordingWindows : public IKeyWindows {
 public:
  explicit RecordingWindows(Log& log) : m_log(log) {}
  void OnViewBlueLine() override { m_log.push_back("blue line"); }
  void OnReviewStriking() override { m_log.push_back("review"); }
  void ChooseLeadManualBell() override { m_log.push_back("choose lead"); }
  void FocusMethodList() override { m_log.push_back("method list"); }
  void DropDownCompositions() override { m_log.push_back("compositions"); }

 private:
  Log& m_log;
};

// Attached as a view, it turns every hint the document broadcasts into "hint <id> <value>", the
// same text Hint() builds for the expected logs.
class HintLog : public CView {
 public:
  explicit HintLog(Log& log) : m_log(log) {}
  void OnUpdate(CView*, long hint, uintptr_t p) override {
    m_log.push_back("hint " + std::to_string(hint) + " " + std::to_string(p));
  }

 private:
  Log& m_log;
};

// A fresh profile and user folder for each document.
class KeyTest : public ::testing::Test {
 protected:
  // Points the install and user folders at fresh temporary directories and the profile at a
  // vesk.ini inside the user one. Option changes such as peal time land there, and each test
  // starts from the same empty state.
  KeyTest() {
    g_strInstallDir = install.Path();
    g_strUserDataDir = user.Path();
    std::filesystem::create_directories(user.Path() + "/Options");
    GetProfile().SetPath(user.File("vesk.ini"));
  }
  TempDir install, user;
  RecordingPrompts prompts;  // a fresh user has no option file yet
};

// Repeat is a key-down whose repeat flag is set, as an auto-repeating held key sends.
enum class Input { Char, Down, Repeat, Up };
struct Key {
  Input input;
  int code;
};
Key Ch(int c) { return {Input::Char, c}; }
Key Down(int c) { return {Input::Down, c}; }
Key Repeat(int c) { return {Input::Repeat, c}; }
Key Up(int c) { return {Input::Up, c}; }

// Cases fill these fields by position. A case that sets a late field, such as expectPeal, must
// spell out every field before it, so the field order here is part of every row of kCases.
struct KeyCase {
  const char* name;
  std::vector<Key> keys;
  Log expected;
  bool ringing = false;
  int bells = 8;
  int leadBell = 0;
  bool upDown = false;
  bool bellKeysWithStart = false;
  bool autoStart = false;
  bool inChanges = false;
  bool goCalled = false;
  bool canGo = false;
  int pealTime = 180;
  int tenorNote = 10;
  int expectPeal = -1;   // checked when 0 or more
  int expectTenor = -1;  // checked when 0 or more
};

// These build exactly the strings the recorders push, so expected logs compare as text; Hint's
// value defaults to 0, the value the option hints are expected to carry.
std::string Cmd(int id) { return "cmd " + std::to_string(id); }
std::string Hint(long hint, int p = 0) {
  return "hint " + std::to_string(hint) + " " + std::to_string(p);
}

// Each row names the case, the keys in order and the full expected log. Strike indexes count from
// 0, so shift G's "strike 5" is the sixth bell. With lead manual bell 6 of 8, j f r u are keyboard
// bells 1 to 4: j strikes index 6, f index 7, and r and u wrap round to 0 and 1. The pitch cases
// keep the tenor note within 0 to 23 and send no hint at a limit. The speed cases still send their
// hint at 60 and 360 while the time stays put.
const KeyCase kCases[] = {
    // Not ringing: Shift and a letter.
    {"shift G rings the sixth bell", {Ch('G')}, {"strike 5", "speaking?"}},
    {"shift F is keyboard bell 2", {Ch('F')}, {"strike 1"}},
    {"caps J is keyboard bell 1", {Ch('J')}, {"strike 0"}},
    {"shift R rings bell 16 on 16", {Ch('R')}, {"strike 15", "speaking?"}, false, 16},
    {"shift K beyond the ring still services the voices", {Ch('K')}, {"speaking?"}, false, 6},
    {"shift S speaks go, next time", {Ch('S')}, {"prompt 0", "prompt 5"}},
    {"shift T U V W X speak", {Ch('T'), Ch('U'), Ch('V'), Ch('W'), Ch('X')},
     {"prompt 7", "prompt 8", "prompt 3", "prompt 1", "prompt 4"}},
    {"shift Y resets the connections", {Ch('Y')}, {"reset connections"}},
    {"shift Z does nothing", {Ch('Z')}, {}},
    // Ringing: upper case is lower case.
    {"shift G while ringing is Go", {Ch('G')}, {Cmd(ID_RINGING_GO)}, true, 8, 0, false, false,
     false, false, false, true},
    {"g not ringing starts", {Ch('g')}, {Cmd(ID_RINGING_START)}},
    {"g in rounds that can go gives Go", {Ch('g')}, {Cmd(ID_RINGING_GO)}, true, 8, 0, false,
     false, false, false, false, true},
    {"g in changes calls a bob", {Ch('g')}, {Cmd(ID_CALLS_BOB)}, true, 8, 0, false, false, false,
     true},
    {"g after Go was called calls a bob", {Ch('g')}, {Cmd(ID_CALLS_BOB)}, true, 8, 0, false,
     false, false, false, true},
    {"g in rounds that cannot go does nothing", {Ch('g')}, {}, true},
    {"calls, plain, stop at rounds, pause, silence",
     {Ch('a'), Ch(';'), Ch('x'), Ch('y'), Ch('p'), Ch('.'), Ch('w'), Ch('q')},
     {Cmd(ID_CALLS_BOB), Cmd(ID_CALLS_SINGLE), Cmd(ID_CALLS_CALL_X), Cmd(ID_CALLS_CALL_Y),
      Cmd(ID_CALLS_PLAIN_LEAD), Cmd(ID_RINGING_STOP_AT_ROUNDS), Cmd(ID_RINGING_PAUSE),
      Cmd(ID_RINGING_SILENCE)},
     true},
    {"method keys 1 and 8", {Ch('1'), Ch('8')}, {Hint(HINT_METHOD_KEY, 0), Hint(HINT_METHOD_KEY, 7)}},
    {"frame and pane keys", {Ch('l'), Ch('s'), Ch(2), Ch(13), Ch(20)},
     {"blue line", "review", "choose lead", "method list", "compositions"}},
    {"control keys of the document", {Ch(6), Ch(12), Ch(18), Ch(21)},
     {"striking file", Cmd(ID_RINGING_SHOW_BLUE_LINE), Cmd(ID_RINGING_RESET_STRIKING_RECORDS),
      Cmd(ID_RINGING_KEY_STARTS_BELL_MOVEMENT)}},
    {"escape is the next action, other keys nothing", {Ch(27), Ch('z'), Ch(0), Ch(200)},
     {"next action"}},
    // Keyboard bells from the lead manual bell.
    {"lead manual bell 6 of 8", {Ch('j'), Ch('f'), Ch('r'), Ch('u')},
     {"strike 6", "strike 7", "strike 0", "strike 1"}, true, 8, 6},
    {"shift R while ringing is keyboard bell 3", {Ch('R')}, {"strike 2"}, true},
    // Speed and pitch, with their limits.
    {"faster", {Ch('k')}, {Hint(HINT_OPTIONS_CHANGED)}, false, 8, 0, false, false, false, false,
     false, false, 180, 10, 179},
    {"faster at the lower limit still sends its hint", {Ch('k')}, {Hint(HINT_OPTIONS_CHANGED)},
     false, 8, 0, false, false, false, false, false, false, 60, 10, 60},
    {"slower at the upper limit", {Ch('d')}, {Hint(HINT_OPTIONS_CHANGED)}, false, 8, 0, false,
     false, false, false, false, false, 360, 10, 360},
    {"higher pitch", {Ch('>')}, {Hint(HINT_SOUND_CHANGED)}, false, 8, 0, false, false, false,
     false, false, false, 180, 22, -1, 23},
    {"higher pitch at 23 does nothing", {Ch('>')}, {}, false, 8, 0, false, false, false, false,
     false, false, 180, 23, -1, 23},
    {"lower pitch", {Ch('<')}, {Hint(HINT_SOUND_CHANGED)}, false, 8, 0, false, false, false,
     false, false, false, 180, 1, -1, 0},
    {"lower pitch at 0 does nothing", {Ch('<')}, {}, false, 8, 0, false, false, false, false,
     false, false, 180, 0, -1, 0},
    // The key up/down mode.
    {"up/down: the characters of keyboard bells do nothing", {Ch('j'), Ch('f')}, {}, true, 8, 0,
     true},
    {"up/down: a held key rings one backstroke, its release the handstroke",
     {Up('J'), Down('J'), Repeat('J'), Repeat('J'), Down('J'), Up('J')},
     {"strike 0", "strike 0", "strike 0"}, true, 8, 0, true},
    {"up/down: a release due a backstroke takes the bell without a blow",
     {Up('F'), Down('F'), Up('F'), Up('F')}, {"strike 1", "strike 1", "strike 1", "take 1"},
     true, 8, 0, true},
    {"up/down: only keyboard bells go on", {Down('G'), Up('G'), Down('A'), Up('A')}, {}, true, 8,
     0, true},
    {"up/down: from the lead manual bell", {Up('R')}, {"strike 0"}, true, 6, 4, true},
    {"up/down off: key-downs do nothing", {Down('J'), Up('J')}, {}, true},
    // Bell keys with Start, in the key up/down mode.
    {"bell keys with Start: a key-down starts and rings nothing",
     {Down('J'), Repeat('J'), Down('F'), Up('J'), Up('F'), Down('F')},
     {Cmd(ID_RINGING_START), "strike 0", "strike 1", "strike 1"}, false, 8, 0, true, true},
    {"bell keys with Start: not with Auto Start on", {Down('J'), Up('J')}, {"strike 0"}, false,
     8, 0, true, true, true},
    {"bell keys with Start: not while the option is off", {Up('J')}, {"strike 0"}, false, 8, 0,
     true, false},
};

// Joins the fixture's fresh folders with the case parameter.
class KeyCases : public KeyTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyCases, CallWhatTheKeyMeans) {
  const KeyCase& c = GetParam();
  Log log;
  RecordingDoc doc(log);
  RecordingSound sound(log);
  RecordingWindows windows(log);
  HintLog hints(log);
  doc.AddView(&hints);
  doc.m_nBells = c.bells;
  doc.m_nLeadManualBell = c.leadBell;
  doc.m_actions.m_bRinging = c.ringing;
  doc.m_actions.m_bAutoStart = c.autoStart;
  doc.m_actions.m_bGoCalled = c.goCalled;
  doc.m_bInChanges = c.inChanges;
  doc.canGo = c.canGo;
  // Every bell starts due a handstroke, so the up/down cases run from a known stroke.
  for (bool& h : doc.m_bHandstrokeNext) h = true;
  doc.m_options.SetKeyUpDownAction(c.upDown);
  doc.m_options.SetBellKeysWithStart(c.bellKeysWithStart);
  // Peal time and tenor note are kept per number of bells, so they are set, and later read, with
  // the case's bell count.
  doc.m_options.SetPealTime(c.bells, c.pealTime);
  doc.m_options.SetTenorNote(c.bells, c.tenorNote);

  // Only the document and windows are wired in; the sound is found through the global that
  // RecordingSound set.
  CKeyDispatch keys;
  keys.SetDocument(&doc);
  keys.SetWindows(&windows);
  for (const Key& k : c.keys) {
    switch (k.input) {
      // Repeat goes to OnKeyDown with the repeat flag set; characters and key transitions take
      // separate entry points.
      case Input::Char: keys.OnKeyChar(k.code); break;
      case Input::Down: keys.OnKeyDown(k.code, false); break;
      case Input::Repeat: keys.OnKeyDown(k.code, true); break;
      case Input::Up: keys.OnKeyUp(k.code); break;
    }
  }
  // The whole log is compared in order, so an extra call, such as an unexpected speaking? poll,
  // fails the case as surely as a missing one.
  EXPECT_EQ(log, c.expected);
  // A negative expectation means the case does not check that option.
  if (c.expectPeal >= 0) {
    EXPECT_EQ(doc.m_options.GetPealTime(c.bells), c.expectPeal);
  }
  if (c.expectTenor >= 0) {
    EXPECT_EQ(doc.m_options.GetTenorNote(c.bells), c.expectTenor);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so every
                           // other character of the case name becomes '_'. For example, "shift T U
                           // V W X speak" becomes shift_T_U_V_W_X_speak, and names must still
                           // differ after that change.
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// Here the handstroke flags start false, so a key-down that is let through strikes at once.
TEST_F(KeyTest, HeldFlagsAreClearedAndSetAsAWhole) {
  Log log;
  RecordingDoc doc(log);
  doc.m_actions.m_bRinging = true;
  doc.m_options.SetKeyUpDownAction(true);
  for (bool& h : doc.m_bHandstrokeNext) h = false;
  CKeyDispatch keys;
  keys.SetDocument(&doc);
  keys.ResetKeyStates(true);
  keys.OnKeyDown('J', false);  // held since the start: ignored until it has come up once
  EXPECT_TRUE(log.empty());
  keys.ResetKeyStates(false);  // Auto Start switched off
  keys.OnKeyDown('J', false);
  EXPECT_EQ(log, Log{"strike 0"});
  // Only the key for keyboard bell 1 is now marked held; bell 2's key stays as the reset left it.
  EXPECT_TRUE(keys.IsKeyHeld(0));
  EXPECT_FALSE(keys.IsKeyHeld(1));
}

// With ringing on, 'j' would be bell 1 and the bob key would call. Emptying both entries to '\0'
// must not make a NUL character match either of them, and 'j' no longer rings.
TEST_F(KeyTest, AnEmptiedKeyMapEntryMatchesNoKey) {
  Log log;
  RecordingDoc doc(log);
  doc.m_actions.m_bRinging = true;
  doc.m_options.SetKey(KEY_BELL_1, '\0');
  doc.m_options.SetKey(KEY_BOB, '\0');
  CKeyDispatch keys;
  keys.SetDocument(&doc);
  keys.OnKeyChar(0);
  keys.OnKeyChar('j');
  EXPECT_TRUE(log.empty());
}

// OnKeyChar returns whether it took the character; a false return leaves it to the menu
// accelerators.
TEST_F(KeyTest, CharactersItDoesNotServeAreLeftForTheMenus) {
  Log log;
  RecordingDoc doc(log);
  RecordingSound sound(log);
  RecordingWindows windows(log);
  CKeyDispatch keys;
  keys.SetDocument(&doc);
  keys.SetWindows(&windows);
  struct Case {
    int ch;
    bool taken;
  };
  // Its own: the key map, Shift and a letter, the seven control characters and Escape; not:
  // Ctrl+N, Ctrl+O, Ctrl+P and Ctrl+S (the menus' shortcuts), nor a key with no action.
  for (const Case c : {Case{'j', true}, Case{'q', true}, Case{'G', true}, Case{'Z', true},
                       Case{2, true}, Case{12, true}, Case{13, true}, Case{21, true},
                       Case{27, true}, Case{14, false}, Case{15, false}, Case{16, false},
                       Case{19, false}, Case{'z', false}, Case{0, false}, Case{200, false}}) {
    EXPECT_EQ(keys.OnKeyChar(c.ch), c.taken) << c.ch;
  }
}

// With no document set, characters are refused and key transitions do nothing, while
// OnAccelerator(9) is still reported as handled.
TEST_F(KeyTest, WithoutADocumentKeysDoNothing) {
  CKeyDispatch keys;
  EXPECT_FALSE(keys.OnKeyChar('j'));
  keys.OnKeyDown('J', false);
  keys.OnKeyUp('J');
  EXPECT_TRUE(keys.OnAccelerator(9, false));
}

TEST(Accelerators, FunctionKeysNameTheRingingCommands) {
  // Indexed by function-key number, so F0, F1 and F13 name no command. The second argument asks
  // for the shifted form, which turns F7 into Call Y and leaves F5 without a command.
  const int byKey[] = {0,  0, ID_RINGING_SILENCE, ID_RINGING_PAUSE, ID_RINGING_RESET_CONNECTIONS,
                       ID_CALLS_BOB, ID_CALLS_SINGLE, ID_CALLS_CALL_X, ID_CALLS_PLAIN_LEAD,
                       ID_RINGING_START, ID_RINGING_AUTO_START, ID_RINGING_GO,
                       ID_RINGING_BACK_TO_START, 0};
  for (int f = 0; f < 14; ++f) EXPECT_EQ(AcceleratorCommand(f, false), byKey[f]) << "F" << f;
  EXPECT_EQ(AcceleratorCommand(7, true), ID_CALLS_CALL_Y);
  EXPECT_EQ(AcceleratorCommand(5, true), 0);
}

// The real document behind the keys.
class RealDocSound : public IRingingSound {
 public:
  RealDocSound() { SetRingingSound(this); }
  ~RealDocSound() override { SetRingingSound(nullptr); }
  void RingBell(int bell, bool manual, bool, bool) override { rung.push_back({bell, manual}); }
  void PlayBellNumber(int, bool) override {}
  void PlayPrompt(SoundPrompt) override {}
  void SpeakCallChange(int, int) override {}
  bool IsSpeaking() override { return false; }
  void SetPan(int) override {}
  std::vector<std::pair<int, bool>> rung;
};

// 'f' is keyboard bell 2, so the real document rings bell index 1 as a manual blow. The
// EventTimeScope of 1234 makes the struck hint for that bell carry 1234 as its value. log.back()
// is checked because other hints may come first.
TEST_F(KeyTest, OnTheRealDocumentABellKeyRingsStampedWithItsKeyEvent) {
  RealDocSound sound;
  Log log;
  HintLog hints(log);
  CVesk3Doc doc;
  doc.AddView(&hints);
  CKeyDispatch keys;
  keys.SetDocument(&doc);
  {
    EventTimeScope pressed(1234);
    keys.OnKeyChar('f');
  }
  ASSERT_EQ(sound.rung.size(), 1u);
  EXPECT_EQ(sound.rung[0], (std::pair<int, bool>{1, true}));
  EXPECT_EQ(log.back(), Hint(HINT_BELL_STRUCK + 1, 1234));
}

// On the real document Bob and Pause are not available while not ringing, so their keys change no
// flag; Silence is set regardless.
TEST_F(KeyTest, OnTheRealDocumentGreyedCommandsAreDropped) {
  RealDocSound sound;
  CVesk3Doc doc;
  CKeyDispatch keys;
  keys.SetDocument(&doc);
  keys.OnKeyChar('a');  // Bob while not ringing
  keys.OnKeyChar('w');  // Pause while not ringing
  EXPECT_FALSE(doc.m_actions.m_bCall[0] || doc.m_actions.m_bCall[1] || doc.m_actions.m_bCall[2] ||
               doc.m_actions.m_bCall[3] || doc.m_actions.m_bCall[4]);
  EXPECT_FALSE(doc.m_actions.m_bPause);
  keys.OnKeyChar('q');  // Silence works at any time
  EXPECT_TRUE(doc.m_actions.m_bSilence);
}

}  // namespace

namespace {

// KeyEventStampMs takes the window system's millisecond stamp, the current time and the clock base
// in nanoseconds, and the handler's own reading to fall back on. Here base is 5000.3 ms and now is
// 9000.7 ms, so a stamp of 8980 gives 8980 - 5000.3 rounded down, 3979. A stamp older than 8000,
// ahead of now, zero, or before the base falls back to 4000.
TEST(KeyEventTime, TheWindowSystemsStampIsTrustedOnlyWhenItIsOfOurClock) {
  constexpr int64_t kMs = 1'000'000;
  const int64_t base = 5'000 * kMs + 300'000;  // GetTimeMs() 0, part way through a millisecond
  const int64_t now = 9'000 * kMs + 700'000;   // the handler starts at GetTimeMs() 4000
  struct Case {
    uint32_t event;
    uint32_t expected;
  };
  const Case cases[] = {
      {9'000, 3'999},  // this millisecond: the stamp counts from the start of it
      {8'980, 3'979},  // pressed 20 ms before the handler ran
      {8'000, 2'999},  // a second late: still trusted
      {7'999, 4'000},  // older: another clock
      {9'001, 4'000},  // ahead: another clock
      {0, 4'000},      // no stamp
      {5'000, 4'000},  // before the clock began
  };
  for (const Case& c : cases) EXPECT_EQ(KeyEventStampMs(c.event, now, base, 4'000), c.expected) << c.event;
}

// Now sits 10 ms past a turn of 2^32 ms, so the stamp 2^32 - 10, taken modulo 2^32, is 20 ms
// before now. Counted from a base 100000 ms back, that gives 99980.
TEST(KeyEventTime, StampsWrapWithTheWindowSystemsClock) {
  constexpr int64_t kMs = 1'000'000;
  const int64_t now = ((int64_t{1} << 32) + 10) * kMs;  // just past a turn of the 32-bit stamps
  const int64_t base = now - 100'000 * kMs;
  EXPECT_EQ(KeyEventStampMs(0xFFFFFFFFu - 9, now, base, 100'000), 100'000u - 20u);
}

}  // namespace
