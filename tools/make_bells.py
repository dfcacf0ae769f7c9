#!/usr/bin/env python3
"""Makes the bell sets of the install tree by additive synthesis of a bell's partials: the
tower bells data/Bells/tbell.bdf and the handbells data/Bells/hbell.bdf, each with its WAVE
samples. Deterministic: the same recipe always gives the same files.

    tools/make_bells.py [install tree folder, default data]

Each sample is named by its strike pitch on the MIDI note scale (the note the bell is heard
at) and may be retuned to the pitches listed beside it in the bell-definition file: up to
two semitones up and three down (the lowest sample further down, the highest further up). Together they cover every bell of 3 to 24 bells for every tenor note the options
offer (MIDI 45 to 68) in the scales people ring. Partials that would pass 20 kHz once retuned
to the highest pitch of their sample are left out, so retuned bells do not alias.

Every sample starts sounding at its first frame, and all are brought to one loudness (the
level of their first half second), so that a ring sounds even from treble to tenor.
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 44100
LOUDNESS = 0.085  # RMS of a sample's first half second (about -21 dBFS)
PEAK_LIMIT = 0.5  # no frame louder than this: room for a whole ring of overlapping bells
TOP = 20000.0     # highest frequency kept once a sample is retuned as high as it goes

# Strike pitch of each sample, the highest and the lowest pitch made from it. A sample made
# faster or slower dies away faster or slower, so each covers only a few semitones either side
# and a ring stays even.
SAMPLES = [(45, 47, 21)] + [(p, p + 2, p - 3) for p in range(51, 111, 6)] + [(111, 115, 108)]


def sample_seconds(pitch):
    """Long enough for the bell to die away; low bells ring longer."""
    return 6.0 * 0.75 ** ((pitch - 45) / 12.0)


class BellKind:
    """A kind of bell: its partials relative to a reference partial, how long it rings, and
    the sound of the clapper's strike."""

    def __init__(self, name, description, reference_offset, partials, decay, strike):
        self.name = name
        self.description = description
        # Semitones from the strike pitch to the reference partial (the tower bell's nominal
        # is an octave above the note it is heard at; a handbell is heard at its fundamental).
        self.reference_offset = reference_offset
        # (frequency ratio to the reference, level at the strike, decay time as a share of the
        # bell's base decay, depth of its slow beat: 0 none)
        self.partials = partials
        self.decay = decay      # base decay time in seconds, from the reference frequency
        self.strike = strike    # (number of clang partials, their level, their decay in s, noise level)


TOWER = BellKind(
    "tbell", "Vesk tower bells", 12,
    [
        (0.250, 0.35, 1.00, 0.25),  # hum, two octaves below the nominal: rings longest
        (0.500, 0.40, 0.70, 0.25),  # prime, the note the bell is named by
        (0.5946, 0.45, 0.55, 0.20),  # tierce, a minor third above the prime
        (0.750, 0.10, 0.40, 0.10),  # quint
        (1.000, 1.00, 0.32, 0.15),  # nominal: the strike note is heard from here
        (1.255, 0.25, 0.20, 0.10),  # deciem
        (1.335, 0.08, 0.18, 0.0),   # undeciem
        (1.500, 0.45, 0.15, 0.10),  # superquint
        (2.000, 0.35, 0.11, 0.05),  # octave nominal
        (2.520, 0.16, 0.08, 0.0),
        (2.670, 0.12, 0.07, 0.0),
        (3.010, 0.12, 0.06, 0.0),
        (3.360, 0.08, 0.05, 0.0),
        (3.730, 0.06, 0.04, 0.0),
        (4.060, 0.05, 0.035, 0.0),
        (4.490, 0.04, 0.03, 0.0),
        (5.010, 0.03, 0.025, 0.0),
    ],
    lambda f: 2.6 * math.sqrt(220.0 / f) + 0.5,
    (24, 0.05, 0.018, 0.10),
)

HANDBELL = BellKind(
    "hbell", "Vesk handbells", 0,
    [
        (1.000, 1.00, 1.00, 0.12),  # fundamental: the note it is heard at
        (3.000, 0.42, 0.36, 0.08),  # the twelfth a handbell is tuned to
        (5.420, 0.12, 0.16, 0.0),
        (8.380, 0.05, 0.09, 0.0),
        (11.600, 0.02, 0.06, 0.0),
    ],
    lambda f: 2.2 * math.sqrt(440.0 / f) + 0.4,
    # A leather clapper: a soft knock, little clang.
    (8, 0.015, 0.012, 0.03),
)


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def add_partial(out, f, level, tau, beat_depth, rnd):
    """Adds one decaying partial. With a beat depth it is a close pair a fraction of a hertz
    apart, so it swells and fades slowly as a real bell's partials do."""
    n = len(out)
    beat = 0.25 + rnd.random() * 0.7
    w1 = 2 * math.pi * f / RATE
    w2 = 2 * math.pi * (f + beat) / RATE
    p1, p2 = rnd.random() * 2 * math.pi, rnd.random() * 2 * math.pi
    a1, a2 = 1.0 - beat_depth, beat_depth
    k = math.exp(-1.0 / (tau * RATE))
    amp = level
    sin = math.sin
    for i in range(n):
        out[i] += amp * (a1 * sin(w1 * i + p1) + a2 * sin(w2 * i + p2))
        amp *= k
        if amp < 1e-6:
            break


def bell(kind, strike_pitch, highest, seconds, seed):
    rnd = random.Random(seed)
    reference = midi_hz(strike_pitch + kind.reference_offset)
    top_shift = 2.0 ** ((highest - strike_pitch) / 12.0)
    base_decay = kind.decay(reference)
    n = int(seconds * RATE)
    out = [0.0] * n

    def audible(f):
        return f * top_shift < TOP and f < RATE * 0.45

    for ratio, level, share, beat_depth in kind.partials:
        f = reference * ratio
        if audible(f):
            add_partial(out, f, level, base_decay * share, beat_depth, rnd)

    # The clapper's strike: a clang of many high, inharmonic modes that die within a few tens
    # of milliseconds, and a short knock of noise.
    count, level, tau, noise = kind.strike
    for _ in range(count):
        f = reference * (4.0 + rnd.random() * 14.0)
        if audible(f):
            add_partial(out, f, level * (0.5 + rnd.random()), tau * (0.5 + rnd.random()), 0.0, rnd)
    knock = int(0.003 * RATE)
    smooth = 0.0
    for i in range(knock):
        # Noise smoothed a little, so the knock is bright without being a click.
        smooth = 0.6 * smooth + 0.4 * (rnd.random() * 2 - 1)
        out[i] += noise * smooth * math.exp(-i / (0.001 * RATE))

    # Fade the very first frames in over half a millisecond (no click, but no silence
    # either), and the last quarter second out.
    rise = int(0.0005 * RATE)
    for i in range(rise):
        out[i] *= (i + 1) / (rise + 1)
    fade = int(0.25 * RATE)
    for i in range(fade):
        out[n - 1 - i] *= i / fade

    half = int(0.5 * RATE)
    rms = math.sqrt(sum(v * v for v in out[:half]) / half)
    gain = LOUDNESS / rms
    peak = max(abs(v) for v in out)
    gain = min(gain, PEAK_LIMIT / peak)
    return [v * gain for v in out]


def write_wave(path, values):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(v * 32767))) for v in values))


def make_set(kind, folder):
    lines = [
        "BDF\t%s" % kind.description,
        "# Made by tools/make_bells.py by additive synthesis of a bell's partials.",
        "# wave file\tpitch\thighest\tlowest",
    ]
    for pitch, highest, lowest in SAMPLES:
        name = "%s%d.wav" % (kind.name, pitch)
        # Handbells ring shorter than tower bells.
        length = sample_seconds(pitch) * (1.0 if kind is TOWER else 0.8)
        write_wave(os.path.join(folder, name), bell(kind, pitch, highest, length, seed=pitch))
        lines.append("%s\t%d\t%d\t%d" % (name, pitch, highest, lowest))
    with open(os.path.join(folder, kind.name + ".bdf"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    folder = os.path.join(root, "Bells")
    os.makedirs(folder, exist_ok=True)
    for kind in (TOWER, HANDBELL):
        make_set(kind, folder)


if __name__ == "__main__":
    main()
