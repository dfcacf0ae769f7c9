#include "platform/rtmidi_out.h"

#include <rtmidi/RtMidi.h>

#include <iostream>

#include "platform/audio_probes.h"

namespace {

// With an error callback installed RtMidi reports failures through it instead of throwing,
// so the callback notes them (never printing) for the call under way to return an error.
void NoteRtMidiError(RtMidiError::Type type, const std::string&, void* failed) {
  if (type != RtMidiError::WARNING && type != RtMidiError::DEBUG_WARNING)
    *static_cast<bool*>(failed) = true;
}

// The length of a short message from its status byte.
size_t ShortMessageLength(uint8_t status) {
  switch (status & 0xF0) {
    case 0xC0:
    case 0xD0: return 2;
    default: return 3;
  }
}

}  // namespace

RtMidiOutput::RtMidiOutput() = default;

RtMidiOutput::~RtMidiOutput() {
  if (m_open) Close();
}

RtMidiOut* RtMidiOutput::Client() {
  if (!m_tried) {
    m_tried = true;
    // Without a sequencer the ALSA library and RtMidi both print before RtMidi throws; the
    // user's terminal is kept clean of that.
    QuietenAudioProbes();
    std::streambuf* cerr = std::cerr.rdbuf(nullptr);
    try {
      m_client = std::make_unique<RtMidiOut>(RtMidi::UNSPECIFIED, "Vesk");
      m_client->setErrorCallback(&NoteRtMidiError, &m_failed);
    } catch (const RtMidiError&) {
      m_client.reset();  // no sequencer: no devices
    }
    std::cerr.rdbuf(cerr);
    std::cerr.clear();
  }
  return m_client.get();
}

unsigned RtMidiOutput::GetNumDevs() {
  RtMidiOut* c = Client();
  if (!c) return 0;
  try {
    return c->getPortCount();
  } catch (const RtMidiError&) {
    return 0;
  }
}

MMRESULT RtMidiOutput::GetDevName(unsigned device, std::string* name) {
  RtMidiOut* c = Client();
  if (!c) return MMSYSERR_NODRIVER;
  try {
    if (device >= c->getPortCount()) return MMSYSERR_BADDEVICEID;
    m_failed = false;
    *name = c->getPortName(device);
    return m_failed || name->empty() ? MMSYSERR_ERROR : MMSYSERR_NOERROR;
  } catch (const RtMidiError&) {
    return MMSYSERR_ERROR;
  }
}

MMRESULT RtMidiOutput::Open(unsigned device) {
  RtMidiOut* c = Client();
  if (!c) return MMSYSERR_NODRIVER;
  if (m_open) return MMSYSERR_ALLOCATED;
  try {
    if (device >= c->getPortCount()) return MMSYSERR_BADDEVICEID;
    m_failed = false;
    c->openPort(device, "Vesk bells");
    if (m_failed || !c->isPortOpen()) return MMSYSERR_ERROR;
  } catch (const RtMidiError&) {
    return MMSYSERR_ERROR;
  }
  m_open = true;
  return MMSYSERR_NOERROR;
}

MMRESULT RtMidiOutput::ShortMsg(uint32_t message) {
  if (!m_open) return MMSYSERR_INVALHANDLE;
  const unsigned char bytes[3] = {static_cast<unsigned char>(message),
                                  static_cast<unsigned char>(message >> 8),
                                  static_cast<unsigned char>(message >> 16)};
  try {
    m_failed = false;
    m_client->sendMessage(bytes, ShortMessageLength(bytes[0]));
  } catch (const RtMidiError&) {
    return MMSYSERR_ERROR;
  }
  return m_failed ? MMSYSERR_ERROR : MMSYSERR_NOERROR;
}

MMRESULT RtMidiOutput::Reset() {
  if (!m_open) return MMSYSERR_INVALHANDLE;
  for (uint32_t channel = 0; channel < 16; ++channel) {
    // All notes off (123), then reset all controllers (121).
    if (MMRESULT r = ShortMsg(0xB0 | channel | (123u << 8))) return r;
    if (MMRESULT r = ShortMsg(0xB0 | channel | (121u << 8))) return r;
  }
  return MMSYSERR_NOERROR;
}

MMRESULT RtMidiOutput::Close() {
  if (!m_open) return MMSYSERR_INVALHANDLE;
  try {
    m_failed = false;
    m_client->closePort();
  } catch (const RtMidiError&) {
    return MMSYSERR_ERROR;
  }
  m_open = false;
  return m_failed ? MMSYSERR_ERROR : MMSYSERR_NOERROR;
}
