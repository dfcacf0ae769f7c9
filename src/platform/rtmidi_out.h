#pragma once
// MIDI output through RtMidi (the ALSA sequencer on Linux). Where no sequencer can be reached
// it offers no devices.

#include <memory>
#include <mutex>

#include "platform/midi_out.h"

class RtMidiOut;

class RtMidiOutput : public IMidiOut {
 public:
  RtMidiOutput();
  ~RtMidiOutput() override;

  unsigned GetNumDevs() override;
  MMRESULT GetDevName(unsigned device, std::string* name) override;
  MMRESULT Open(unsigned device) override;
  MMRESULT ShortMsg(uint32_t message) override;
  MMRESULT Reset() override;
  MMRESULT Close() override;

 private:
  RtMidiOut* Client();

  std::unique_ptr<RtMidiOut> m_client;
  bool m_tried = false;
  bool m_open = false;
  bool m_failed = false;  // set by the client's error callback during the call under way
};
