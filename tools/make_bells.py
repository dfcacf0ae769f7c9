#!/usr/bin/env python3
"""Makes the bell set data/Bells/tbell.bdf and its WAVE samples by additive synthesis of the
partials of a tuned church bell. Deterministic: the same recipe always gives the same files.

    tools/make_bells.py [install tree folder, default data]

Each sample is named by its strike pitch on the MIDI note scale (the note the bell is heard at,
an octave below its nominal partial) and may be retuned to the pitches listed beside it in the
bell-definition file, never more than ten semitones up. Partials that would pass 21 kHz once
retuned to the highest pitch of their sample are left out, so retuned bells do not alias.
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 44100
PEAK = 0.3  # the loudest frame of a sample

# Partials of a bell relative to its nominal: (frequency ratio, level, decay time as a share of
# the bell's base decay). The hum rings longest; the upper partials die away quickly.
PARTIALS = [
    (0.250, 0.30, 1.00),  # hum
    (0.500, 0.42, 0.62),  # prime (strike note region)
    (0.595, 0.38, 0.48),  # tierce, a minor third above the prime
    (0.750, 0.12, 0.36),  # quint
    (1.000, 1.00, 0.30),  # nominal
    (1.255, 0.22, 0.18),  # deciem
    (1.500, 0.30, 0.14),  # superquint
    (2.000, 0.22, 0.09),  # octave nominal
    (2.520, 0.12, 0.06),
    (3.030, 0.07, 0.04),
]

# Strike pitch of each sample, the highest and the lowest pitch made from it, and its length.
SAMPLES = [
    (45, 50, 21, 5.0),
    (57, 62, 51, 4.0),
    (69, 74, 63, 3.2),
    (81, 86, 75, 2.6),
    (93, 98, 87, 2.2),
    (105, 115, 99, 1.8),
]


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def bell(strike_pitch, highest, seconds, seed):
    rnd = random.Random(seed)
    nominal = midi_hz(strike_pitch + 12)
    base_decay = 2.4 * math.sqrt(220.0 / nominal) + 0.4
    n = int(seconds * RATE)
    out = [0.0] * n
    for ratio, level, share in PARTIALS:
        f = nominal * ratio
        if f * 2.0 ** ((highest - strike_pitch) / 12.0) >= 21000.0 or f >= RATE * 0.45:
            continue
        tau = base_decay * share
        # Each partial is a close pair a fraction of a hertz apart, so it beats slowly as real
        # bells do.
        beat = 0.3 + rnd.random() * 0.6
        phase1, phase2 = rnd.random() * 2 * math.pi, rnd.random() * 2 * math.pi
        w1 = 2 * math.pi * f / RATE
        w2 = 2 * math.pi * (f + beat) / RATE
        k = math.exp(-1.0 / (tau * RATE))
        amp = level
        for i in range(n):
            out[i] += amp * (0.6 * math.sin(w1 * i + phase1) + 0.4 * math.sin(w2 * i + phase2))
            amp *= k
            if amp < 1e-5:
                break
    # The clapper's strike: a few milliseconds of decaying noise.
    strike = int(0.004 * RATE)
    for i in range(strike):
        out[i] += 0.25 * (rnd.random() * 2 - 1) * math.exp(-i / (0.0012 * RATE))
    # A short rise so the first frame does not click, and a fade at the end.
    rise = int(0.0015 * RATE)
    for i in range(rise):
        out[i] *= i / rise
    fade = int(0.25 * RATE)
    for i in range(fade):
        out[n - 1 - i] *= i / fade
    peak = max(abs(v) for v in out)
    # Bells overlap as they ring: a modest level leaves room for a whole peal of them.
    return [v * PEAK / peak for v in out]


def write_wave(path, values):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(v * 32767))) for v in values))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    folder = os.path.join(root, "Bells")
    os.makedirs(folder, exist_ok=True)
    lines = [
        "BDF\tVesk tower bells",
        "# Made by tools/make_bells.py by additive synthesis of a bell's partials.",
        "# wave file\tpitch\thighest\tlowest",
    ]
    for pitch, highest, lowest, seconds in SAMPLES:
        name = "tbell%d.wav" % pitch
        write_wave(os.path.join(folder, name), bell(pitch, highest, seconds, seed=pitch))
        lines.append("%s\t%d\t%d\t%d" % (name, pitch, highest, lowest))
    with open(os.path.join(folder, "tbell.bdf"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
