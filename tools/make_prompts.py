#!/usr/bin/env python3
"""Makes the spoken prompts, bell numbers and method names of the install tree with espeak-ng,
trimmed of silence by sox, as 16-bit mono WAVE files at 48 kHz (the rate the sound engine
mixes at, so nothing is resampled while ringing).

    tools/make_prompts.py [install tree folder, default data]

Needs the Debian packages espeak-ng and sox. The words are the recipe below; method names come
from tools/method_names.txt (one "file name<TAB>words" a line). The prompts and the bell
numbers share one folder, "prompts": the program asks for "prompts\\go.wav" and
"Prompts\\1.wav" and finds both there, as it looks folder names up ignoring case.
"""

import os
import subprocess
import sys
import tempfile

RATE = 48000
VOICE = "en-gb"   # a clear British English voice
SPEED = 150       # words a minute: calls must be understood over the bells
PEAK_DB = -3      # the loudest sample, in dB below full scale

# File name, then the words. "quiet" is a moment of silence, played once when the sound
# starts so that the output is running before the first bell.
PROMPTS = [
    ("go", "Go"),
    ("rounds", "Rounds"),
    ("restart", "Back to the start"),
    ("thatsall", "That's all"),
    ("stand", "Stand"),
    ("nexttime", "Change method next time"),
    ("changemethod", "Change method"),
    ("bob", "Bob"),
    ("single", "Single"),
    ("callx", "Call X"),
    ("cally", "Call Y"),
    ("to", "to"),
    ("lead", "lead"),
]

NUMBERS = ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
           "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
           "eighteen", "nineteen", "twenty", "twenty-one", "twenty-two", "twenty-three",
           "twenty-four"]

# The short forms, for the learner's prompts between blows: quicker.
SHORT_SPEED = 260


def speak(words, path, speed=SPEED):
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        subprocess.run(["espeak-ng", "-v", VOICE, "-s", str(speed), "-w", raw, words], check=True)
        trimmed = os.path.join(tmp, "trimmed.wav")
        # Trim the silence at both ends (a prompt must start at once, and the next one in the
        # queue starts when this one ends) and resample; then set the level and fade the last
        # 10 ms (a second pass, as the fade needs the trimmed length).
        subprocess.run(["sox", "-D", raw, trimmed, "silence", "1", "0.003", "-48d", "reverse",
                        "silence", "1", "0.003", "-48d", "reverse", "rate", "-v", str(RATE)],
                       check=True)
        effects = ["gain", "-n", str(PEAK_DB)]
        effects += ["fade", "t", "0", "-0", "0.01"]
        subprocess.run(["sox", "-D", trimmed, "-b", "16", "-c", "1", "-e", "signed-integer", path]
                       + effects, check=True)


def silence(path, seconds):
    subprocess.run(["sox", "-n", "-r", str(RATE), "-b", "16", "-c", "1", "-e", "signed-integer",
                    path, "trim", "0", str(seconds)], check=True)


def method_names(recipe):
    names = []
    if not os.path.exists(recipe):
        return names
    with open(recipe, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            file_name, words = line.split("\t", 1)
            # Names come from this recipe only, but keep them plain file names all the same.
            if "/" in file_name or "\\" in file_name or file_name.startswith("."):
                raise SystemExit("bad method name file: %r" % file_name)
            names.append((file_name, words))
    return names


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data")
    prompts = os.path.join(root, "prompts")
    os.makedirs(prompts, exist_ok=True)
    for name, words in PROMPTS:
        speak(words, os.path.join(prompts, name + ".wav"))
    silence(os.path.join(prompts, "quiet.wav"), 0.1)
    for bell, words in enumerate(NUMBERS, start=1):
        speak(words, os.path.join(prompts, "%d.wav" % bell))
        if bell <= 8:
            speak(words, os.path.join(prompts, "%dshort.wav" % bell), SHORT_SPEED)
    names = method_names(os.path.join(here, "method_names.txt"))
    if names:
        folder = os.path.join(root, "MethodNames")
        os.makedirs(folder, exist_ok=True)
        for file_name, words in names:
            speak(words, os.path.join(folder, file_name))


if __name__ == "__main__":
    main()
