#pragma once
// Quietens the sound libraries' probing of absent servers and devices (JACK, the ALSA PCM and
// sequencer), which otherwise prints to the user's terminal. Called before PortAudio starts and
// before the MIDI client is made; safe to call again.
void QuietenAudioProbes();
