/*
 * Lists every failure the bell-sound engine can return, numbered 1001 to 1032 without gaps beside
 * 0 for success. The front end's error texts are a list indexed by code minus 1001, so a code
 * added or reordered here needs its text at the same place in that list.
 */
#pragma once
// Result codes of the bell-sound engine (0 is success).

constexpr int BS_E_ALREADY_INITIALISED = 1001;
constexpr int BS_E_BAD_BDF = 1002;
constexpr int BS_E_BAD_DIR = 1003;
// This code, BS_E_DIRECTSOUND_FREQUENCY and BS_E_PITCH_SHIFT_RANGE are the pitch failures: the
// front end shows one shared pitch text for all three and titles their message plain Error.
constexpr int BS_E_PITCH_NOT_COVERED = 1004;
constexpr int BS_E_BELL_OUT_OF_RANGE = 1005;
constexpr int BS_E_DIRECTSOUND_BUFFER = 1006;
constexpr int BS_E_DIRECTSOUND_CREATE = 1007;
constexpr int BS_E_DIRECTSOUND_GET_STATUS = 1008;
constexpr int BS_E_DIRECTSOUND_COOPERATIVE = 1009;
constexpr int BS_E_DIRECTSOUND_NULL = 1010;
constexpr int BS_E_DIRECTSOUND_PAN = 1011;
constexpr int BS_E_DIRECTSOUND_PLAY = 1012;
constexpr int BS_E_DIRECTSOUND_RESTART = 1013;
constexpr int BS_E_DIRECTSOUND_FREQUENCY = 1014;
constexpr int BS_E_DIRECTSOUND_VOLUME = 1015;
constexpr int BS_E_PITCH_SHIFT_RANGE = 1016;
constexpr int BS_E_INV_NBELLS = 1017;
constexpr int BS_E_INV_SCALE = 1018;
constexpr int BS_E_MEMORY_ALLOC_FAIL = 1019;
constexpr int BS_E_NOT_INITIALISED = 1020;
constexpr int BS_E_VOICE_NOT_FOUND = 1021;
constexpr int BS_E_VOICE_QUEUE_FULL = 1022;
constexpr int BS_E_BAD_WAV = 1023;
constexpr int BS_E_NO_BDF_FOUND = 1024;
constexpr int BS_E_INV_MIXBUFTYPE = 1025;
constexpr int BS_E_MIDI_GET_CAPS = 1026;
constexpr int BS_E_MIDI_NOT_SELECTED = 1027;
constexpr int BS_E_MIDI_NO_DEVICES = 1028;
constexpr int BS_E_MIDI_BAD_DEVICE = 1029;
constexpr int BS_E_MIDI_NOT_OPEN = 1030;
constexpr int BS_E_MIDI_BAD_CHANNEL = 1031;
constexpr int BS_E_MIDI_CALL_FAILED = 1032;
