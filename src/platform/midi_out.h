#pragma once
// MIDI output: the device list, one open device, short messages and reset, with the classic
// result codes (0 is success) whose texts the sound engine shows.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

using MMRESULT = uint32_t;
constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
constexpr MMRESULT MMSYSERR_ALLOCATED = 4;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_NODRIVER = 6;
constexpr MMRESULT MMSYSERR_NOMEM = 7;
constexpr MMRESULT MMSYSERR_BADERRNUM = 9;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;

class IMidiOut {
 public:
  virtual ~IMidiOut() = default;
  virtual unsigned GetNumDevs() = 0;
  virtual MMRESULT GetDevName(unsigned device, std::string* name) = 0;
  virtual MMRESULT Open(unsigned device) = 0;
  // A packed short message: status in the low byte, then the data bytes.
  virtual MMRESULT ShortMsg(uint32_t message) = 0;
  // All notes off and all controllers reset on every channel.
  virtual MMRESULT Reset() = 0;
  virtual MMRESULT Close() = 0;
};

// The text of a result code; false (and the text for MMSYSERR_BADERRNUM) for an unknown code.
bool MidiErrorText(MMRESULT result, std::string* text);

// The MIDI output in use: RtMidi (ALSA sequencer) unless a test installed another.
IMidiOut& GetMidiOut();
void SetMidiOut(IMidiOut* midi);  // nullptr restores the RtMidi one

// A MIDI output for tests: a list of device names, every message kept, and failures on demand.
// Installs itself for its lifetime.
class RecordingMidiOut : public IMidiOut {
 public:
  explicit RecordingMidiOut(std::vector<std::string> devices = {"Test Synth"});
  ~RecordingMidiOut() override;

  unsigned GetNumDevs() override;
  MMRESULT GetDevName(unsigned device, std::string* name) override;
  MMRESULT Open(unsigned device) override;
  MMRESULT ShortMsg(uint32_t message) override;
  MMRESULT Reset() override;
  MMRESULT Close() override;

  std::vector<std::string> devices;
  std::vector<uint32_t> messages;  // short messages sent, in order
  std::vector<std::string> calls;  // "open 1", "reset", "close"
  int openDevice = -1;
  MMRESULT failCaps = 0, failOpen = 0, failShortMsg = 0, failClose = 0;

 private:
  IMidiOut* m_previous;
};
