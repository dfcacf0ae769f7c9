// Bells as MIDI notes: a program change when the output opens, then one note-on per blow.

#include <algorithm>
#include <cstring>
#include <string>

#include "sound/bell_sound_state.h"

// Set only once Open and the program change have both succeeded; cleared by bs_close_midi and
// ResetMidiState.
bool g_bsMidiOpen = false;
// The note number for each bell index, filled by BuildBells with the tenor in the last entry.
int g_bsMidiNotes[BS_MAX_BELLS] = {};
int g_bsMidiDevice = -1;
int g_bsMidiProgram = -1;
// Stored 0-based: a channel of 1 passed to bs_open_midi is kept as 0.
int g_bsMidiChannel = -1;
int g_bsMidiVelocity = 111;
MMRESULT g_bsLastMidiError = 0;
char g_bsMidiErrorText[128] = "";
char g_bsMidiDeviceNames[BS_MAX_MIDI_DEVICES][32] = {};

namespace {

// Data bytes of MIDI messages are 0..127; a program or note outside that is held at the edge.
uint32_t DataByte(int value) { return static_cast<uint32_t>(std::clamp(value, 0, 127)); }

// The status goes in the low byte, followed by the two data bytes. Note-on, channel 0, note 60,
// velocity 111 gives 0x6F3C90.
uint32_t ShortMessage(uint32_t status, int data1, int data2) {
  return status | DataByte(data1) << 8 | DataByte(data2) << 16;
}

}  // namespace

// One failed name query nulls the out pointer and returns the error. Names are cut to 31
// characters and zero-terminated.
int bs_list_midi_devices(char (**names)[32]) {
  IMidiOut& midi = GetMidiOut();
  const unsigned n = std::min<unsigned>(midi.GetNumDevs(), BS_MAX_MIDI_DEVICES);
  for (unsigned i = 0; i < n; ++i) {
    std::string name;
    if (midi.GetDevName(i, &name) != MMSYSERR_NOERROR) {
      *names = nullptr;
      return BS_E_MIDI_GET_CAPS;
    }
    std::memset(g_bsMidiDeviceNames[i], 0, sizeof(g_bsMidiDeviceNames[i]));
    std::strncpy(g_bsMidiDeviceNames[i], name.c_str(), sizeof(g_bsMidiDeviceNames[i]) - 1);
  }
  *names = g_bsMidiDeviceNames;
  return static_cast<int>(n);
}

int bs_open_midi(int device, int program, int channel) {
  IMidiOut& midi = GetMidiOut();
  const unsigned count = midi.GetNumDevs();
  if (!g_bsInitialised) return BS_E_NOT_INITIALISED;
  if (!g_bsUseMidi) return BS_E_MIDI_NOT_SELECTED;
  if (count == 0) return BS_E_MIDI_NO_DEVICES;
  // A negative device becomes a large unsigned value and is refused here too.
  if (static_cast<unsigned>(device) >= count) return BS_E_MIDI_BAD_DEVICE;
  if (channel < 1 || channel > 16) return BS_E_MIDI_BAD_CHANNEL;
  // An output still open is closed first rather than lost.
  if (g_bsMidiOpen && bs_close_midi() != 0) return BS_E_MIDI_CALL_FAILED;
  if (MMRESULT r = midi.Open(static_cast<unsigned>(device))) {
    g_bsLastMidiError = r;
    return BS_E_MIDI_CALL_FAILED;
  }
  g_bsMidiProgram = program;
  g_bsMidiDevice = device;
  g_bsMidiChannel = channel - 1;
  g_bsMidiVelocity = 111;
  // 0xC0 is the MIDI program change. A program outside 0..127 is held at the edge by DataByte.
  if (MMRESULT r = midi.ShortMsg(ShortMessage(0xC0u | static_cast<uint32_t>(g_bsMidiChannel), program, 0))) {
    g_bsLastMidiError = r;
    midi.Close();  // not counted as open, so not left open either
    return BS_E_MIDI_CALL_FAILED;
  }
  g_bsMidiOpen = true;
  return 0;
}

int bs_close_midi() {
  if (!g_bsInitialised) return BS_E_NOT_INITIALISED;
  if (!g_bsUseMidi) return BS_E_MIDI_NOT_SELECTED;
  if (!g_bsMidiOpen) return 0;
  IMidiOut& midi = GetMidiOut();
  midi.Reset();
  // A failed Close leaves the output counted as open, with its device, program and channel
  // unchanged.
  if (MMRESULT r = midi.Close()) {
    g_bsLastMidiError = r;
    return BS_E_MIDI_CALL_FAILED;
  }
  g_bsMidiDevice = g_bsMidiProgram = g_bsMidiChannel = -1;
  g_bsMidiOpen = false;
  return 0;
}

// The bell index is not checked here; bs_ring_bell checks it first.
int MidiNoteOn(int bell, int velocity) {
  if (!g_bsMidiOpen) return BS_E_MIDI_NOT_OPEN;
  const uint32_t status = 0x90u | static_cast<uint32_t>(g_bsMidiChannel);
  if (MMRESULT r = GetMidiOut().ShortMsg(ShortMessage(status, g_bsMidiNotes[bell], velocity))) {
    g_bsLastMidiError = r;
    return BS_E_MIDI_CALL_FAILED;
  }
  return 0;
}

// The text lives in a static buffer until the next call.
const char* bs_midi_error_text() {
  std::string text;
  MidiErrorText(g_bsLastMidiError, &text);
  std::memset(g_bsMidiErrorText, 0, sizeof(g_bsMidiErrorText));
  std::strncpy(g_bsMidiErrorText, text.c_str(), sizeof(g_bsMidiErrorText) - 1);
  return g_bsMidiErrorText;
}


// Does not close the device; bs_exit calls bs_close_midi before this.
void ResetMidiState() {
  g_bsMidiOpen = false;
  g_bsMidiDevice = g_bsMidiProgram = g_bsMidiChannel = -1;
  g_bsLastMidiError = 0;
  g_bsMidiVelocity = 111;
}
