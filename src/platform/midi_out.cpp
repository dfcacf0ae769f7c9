/*
 * Holds the installed MIDI output in an atomic pointer, with an RtMidi output built on first use
 * as the fallback. Also defines a recording fake that installs itself over whatever output was
 * there and keeps every call, open device and message for tests to inspect.
 */
#include "platform/midi_out.h"

#include <atomic>

#include "platform/rtmidi_out.h"

namespace {
std::atomic<IMidiOut*> g_midi{nullptr};
}  // namespace

// Known codes get their own text and true; any other code, MMSYSERR_BADERRNUM included, gets the
// unknown-code text and false.
bool MidiErrorText(MMRESULT result, std::string* text) {
  switch (result) {
    case MMSYSERR_NOERROR: *text = "The specified command was carried out."; return true;
    case MMSYSERR_ERROR: *text = "Undefined external error."; return true;
    case MMSYSERR_BADDEVICEID: *text = "A device ID has been used that is out of range for your system."; return true;
    case MMSYSERR_ALLOCATED: *text = "The specified device is already in use.  Wait until it is free, and then try again."; return true;
    case MMSYSERR_INVALHANDLE: *text = "The specified device handle is invalid."; return true;
    case MMSYSERR_NODRIVER: *text = "There is no driver installed on your system."; return true;
    case MMSYSERR_NOMEM: *text = "There is not enough memory available for this task."; return true;
    case MMSYSERR_INVALPARAM: *text = "An invalid parameter was passed to a system function."; return true;
    default: break;
  }
  *text = "An error number was specified that is not defined in the system.";
  return false;
}

IMidiOut& GetMidiOut() {
  // Acquire pairs with the release store in SetMidiOut, so an output installed on another thread
  // is seen fully built.
  if (IMidiOut* m = g_midi.load(std::memory_order_acquire)) return *m;
  static RtMidiOutput rtmidi;
  return rtmidi;
}

void SetMidiOut(IMidiOut* midi) { g_midi.store(midi, std::memory_order_release); }

RecordingMidiOut::RecordingMidiOut(std::vector<std::string> names)
    : devices(std::move(names)), m_previous(g_midi.load()) {
  SetMidiOut(this);
}

RecordingMidiOut::~RecordingMidiOut() { SetMidiOut(m_previous); }

unsigned RecordingMidiOut::GetNumDevs() { return static_cast<unsigned>(devices.size()); }

MMRESULT RecordingMidiOut::GetDevName(unsigned device, std::string* name) {
  if (failCaps) return failCaps;
  if (device >= devices.size()) return MMSYSERR_BADDEVICEID;
  *name = devices[device];
  return MMSYSERR_NOERROR;
}

MMRESULT RecordingMidiOut::Open(unsigned device) {
  // Logged before any failure, so tests see failed attempts too.
  calls.push_back("open " + std::to_string(device));
  if (failOpen) return failOpen;
  if (device >= devices.size()) return MMSYSERR_BADDEVICEID;
  // Only one device may be open at a time.
  if (openDevice >= 0) return MMSYSERR_ALLOCATED;
  openDevice = static_cast<int>(device);
  return MMSYSERR_NOERROR;
}

MMRESULT RecordingMidiOut::ShortMsg(uint32_t message) {
  // A closed port fails before the injected failure does; only successful messages are kept.
  if (openDevice < 0) return MMSYSERR_INVALHANDLE;
  if (failShortMsg) return failShortMsg;
  messages.push_back(message);
  return MMSYSERR_NOERROR;
}

MMRESULT RecordingMidiOut::Reset() {
  calls.push_back("reset");
  return openDevice < 0 ? MMSYSERR_INVALHANDLE : MMSYSERR_NOERROR;
}

MMRESULT RecordingMidiOut::Close() {
  calls.push_back("close");
  // An injected close failure leaves the device open.
  if (failClose) return failClose;
  if (openDevice < 0) return MMSYSERR_INVALHANDLE;
  openDevice = -1;
  return MMSYSERR_NOERROR;
}
