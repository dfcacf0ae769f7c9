/*
 * Tests the engine's MIDI output against RecordingMidiOut, which records the device opened, the
 * calls made and each short message sent, and can be told to fail a call with a given system
 * result. Listing devices works before bs_init. Opening and closing need bs_init in MIDI mode, and
 * ringing also needs bells built and a device open. Expected messages are built with Msg.
 */
#include "engine_fixture.h"
#include "platform/midi_out.h"

namespace {

// Packs a MIDI short message with the status in the low byte and the two data bytes above it. For
// example, Msg(0xC9, 127) is a program change to 127 on channel 10.
uint32_t Msg(uint32_t status, uint32_t a, uint32_t b = 0) { return status | a << 8 | b << 16; }

class MidiTest : public EngineTest {
 protected:
  // Two devices, the second named longer than a 32-byte list entry can hold.
  RecordingMidiOut midi{{"Synth A", "A synthesiser with a very long name indeed"}};
};

}  // namespace

// Names are cut to 31 characters plus the terminator. Twelve devices are listed as ten, and a
// failing capabilities query gives an error and a null list.
TEST_F(MidiTest, DeviceListHoldsAtMostTenShortNames) {
  char (*names)[32] = nullptr;
  ASSERT_EQ(bs_list_midi_devices(&names), 2);  // works before the start, in either mode
  EXPECT_STREQ(names[0], "Synth A");
  EXPECT_STREQ(names[1], "A synthesiser with a very long ");
  midi.devices.assign(12, "x");
  EXPECT_EQ(bs_list_midi_devices(&names), 10);
  midi.failCaps = MMSYSERR_NODRIVER;
  EXPECT_EQ(bs_list_midi_devices(&names), BS_E_MIDI_GET_CAPS);
  EXPECT_EQ(names, nullptr);
}

TEST_F(MidiTest, OpenChecksItsArgumentsAndSendsTheProgram) {
  EXPECT_EQ(bs_open_midi(0, 1, 1), BS_E_NOT_INITIALISED);
  Start(true);
  EXPECT_TRUE(bs_using_midi());
  // Device indexes run from 0 to one less than the device count, and channels run from 1 to 16.
  EXPECT_EQ(bs_open_midi(2, 1, 1), BS_E_MIDI_BAD_DEVICE);
  EXPECT_EQ(bs_open_midi(-1, 1, 1), BS_E_MIDI_BAD_DEVICE);
  EXPECT_EQ(bs_open_midi(0, 1, 0), BS_E_MIDI_BAD_CHANNEL);
  EXPECT_EQ(bs_open_midi(0, 1, 17), BS_E_MIDI_BAD_CHANNEL);
  ASSERT_EQ(bs_open_midi(1, 128, 10), 0);  // patch 128 is held to the last program, 127
  EXPECT_EQ(midi.openDevice, 1);
  // Channel 10 is sent as 9 in the low half of the status byte, giving 0xC9.
  EXPECT_EQ(midi.messages, std::vector<uint32_t>{Msg(0xC9, 127)});
  ASSERT_EQ(bs_close_midi(), 0);
  // Closing resets the device before closing it and sets the device index back to -1.
  EXPECT_EQ((std::vector<std::string>{"open 1", "reset", "close"}), midi.calls);
  EXPECT_EQ(g_bsMidiDevice, -1);
  EXPECT_EQ(bs_close_midi(), 0);  // not open: nothing to do
  midi.devices.clear();
  EXPECT_EQ(bs_open_midi(0, 1, 1), BS_E_MIDI_NO_DEVICES);
}

TEST_F(MidiTest, FailedCallsKeepTheSystemsResult) {
  Start(true);
  midi.failOpen = MMSYSERR_ALLOCATED;
  // When a system call fails, its result is kept, so bs_midi_error_text gives the same text
  // MidiErrorText gives for that code.
  EXPECT_EQ(bs_open_midi(0, 5, 1), BS_E_MIDI_CALL_FAILED);
  std::string text;
  MidiErrorText(MMSYSERR_ALLOCATED, &text);
  EXPECT_EQ(std::string(bs_midi_error_text()), text);
  midi.failOpen = 0;
  midi.failShortMsg = MMSYSERR_ERROR;
  EXPECT_EQ(bs_open_midi(0, 5, 1), BS_E_MIDI_CALL_FAILED);
  EXPECT_EQ(midi.openDevice, -1);  // a failed program change leaves nothing open
  midi.failShortMsg = 0;
  ASSERT_EQ(bs_open_midi(0, 5, 1), 0);
  midi.failClose = MMSYSERR_INVALHANDLE;
  EXPECT_EQ(bs_close_midi(), BS_E_MIDI_CALL_FAILED);
  // A failed close leaves the engine marked as open.
  EXPECT_TRUE(g_bsMidiOpen);
  midi.failClose = 0;
}

// The scale steps 2, 2, 1, 2, 2, 2, 1 wrap round. From tenor 45, bell 9 sounds 45 and each lighter
// bell walks on: 47, 49, 50, 52, 54, 56, 57, then 59 and 61 after the wrap. Channel 2 gives status
// 0x91.
TEST_F(MidiTest, BlowsAreNoteOnsAtThePitchWalkAndVelocity) {
  Start(true);
  ASSERT_EQ(bs_init_bells(nullptr, 10, 45, "2212221"), 0);
  EXPECT_EQ(bs_ring_bell(0), BS_E_MIDI_NOT_OPEN);
  ASSERT_EQ(bs_open_midi(0, 14, 2), 0);
  midi.messages.clear();
  for (int bell = 9; bell >= 0; --bell) ASSERT_EQ(bs_ring_bell(bell), 0);
  ASSERT_EQ(bs_ring_bell(0), 0);  // struck again: a second note-on, no note-off
  std::vector<uint32_t> expected;
  for (int note : {45, 47, 49, 50, 52, 54, 56, 57, 59, 61, 61}) expected.push_back(Msg(0x91, note, 111));
  EXPECT_EQ(midi.messages, expected);

  const struct {
    int percent, velocity;
  } velocities[] = {{100, 127}, {93, 82}, {91, 69}, {86, 38}, {84, 25}, {0, 25}, {150, 127}};
  for (const auto& v : velocities) {
    midi.messages.clear();
    ASSERT_EQ(bs_change_volume(3, v.percent), 0);
    ASSERT_EQ(bs_ring_bell(3), 0);
    EXPECT_EQ(midi.messages, std::vector<uint32_t>{Msg(0x91, 56, v.velocity)}) << v.percent;
  }
  EXPECT_EQ(bs_change_pan(3, 5000), 0);  // nothing to pan

  // Notes walked above the top of the MIDI range are held at 127.
  ASSERT_EQ(bs_init_bells(nullptr, 24, 100, "2"), 0);
  midi.messages.clear();
  ASSERT_EQ(bs_ring_bell(0), 0);
  EXPECT_EQ(midi.messages, std::vector<uint32_t>{Msg(0x91, 127, 127)});
}

TEST_F(MidiTest, MidiCallsNeedMidiMode) {
  Start(false);
  // Without MIDI mode, open and close are refused.
  EXPECT_EQ(bs_open_midi(0, 1, 1), BS_E_MIDI_NOT_SELECTED);
  EXPECT_EQ(bs_close_midi(), BS_E_MIDI_NOT_SELECTED);
}
