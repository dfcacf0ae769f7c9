#!/usr/bin/env python3
"""Writes the method library of the install tree: data/ms.mu and the files of data/MsLib.

The library is in the plain-text format the Add Method dialog reads: one file per class and
stage, named by its class letter and number of bells (P plain methods, S Surprise, T Treble Bob,
D Delight, O principles such as Stedman, which take no lead-end calls), a heading line, one
method a line (its name without blanks, a blank, its place notation), and "Zzz" at the end.
Each notation is the method's published place notation: a lead-head code letter (which says
whether the lead end is 12 or 1N), then "&" and the half lead, which is mirrored; Grandsire
and Stedman, which are not mirrored, are written out whole with no code.

Run from anywhere: python3 tools/make_ms_library.py (writes them);
with --check DATA_DIR it only compares and fails when they differ.
"""

import os
import sys

LIBRARIES = [
    ("P5.txt", "Plain Doubles", [
        ("Plainbob", "p &5.1.5.1.5"),
        ("Grandsire", "3.1.5.1.5.1.5.1.5.1"),
    ]),
    ("P6.txt", "Plain Minor", [
        ("Plainbob", "a &x16x16x16"),
        ("Littlebob", "c &x16x14"),
    ]),
    ("P7.txt", "Plain Triples", [
        ("Plainbob", "p &7.1.7.1.7.1.7"),
        ("Grandsire", "3.1.7.1.7.1.7.1.7.1.7.1.7.1"),
    ]),
    ("P8.txt", "Plain Major", [
        ("Plainbob", "a &x18x18x18x18"),
        ("Littlebob", "e &x18x14"),
    ]),
    ("P9.txt", "Plain Caters", [
        ("Grandsire", "3.1.9.1.9.1.9.1.9.1.9.1.9.1.9.1.9.1"),
    ]),
    ("P10.txt", "Plain Royal", [
        ("Plainbob", "a &x10x10x10x10x10"),
    ]),
    ("P11.txt", "Plain Cinques", [
        ("Grandsire", "3.1.e.1.e.1.e.1.e.1.e.1.e.1.e.1.e.1.e.1.e.1"),
    ]),
    ("P12.txt", "Plain Maximus", [
        ("Plainbob", "a &x1tx1tx1tx1tx1tx1t"),
    ]),
    ("S6.txt", "Surprise Minor", [
        ("Cambridge", "b &x36x14x12x36x14x56"),
        ("London", "d &36x36.14x12x36.14x14.36"),
    ]),
    ("S8.txt", "Surprise Major", [
        ("Bristol", "m &x58x14.58x58.36.14x14.58x14x18"),
        ("Cambridge", "b &x38x14x1258x36x14x58x16x78"),
        ("Lincolnshire", "b &x38x14x58x16x14x58x36x78"),
        ("London", "f &38x38.14x12x38.14x14.58.16x16.58"),
        ("Pudsey", "b &x58x16x12x38x14x58x16x78"),
        ("Rutland", "f &x38x14x58x16x14x38x34x18"),
        ("Superlative", "b &x36x14x58x36x14x58x36x78"),
        ("Yorkshire", "b &x38x14x58x16x12x38x14x78"),
    ]),
    ("S10.txt", "Surprise Royal", [
        ("Bristol", "m &x50x14.50x50.36.14x70.58.16x16.70x16x10"),
        ("Cambridge", "b &x30x14x1250x36x1470x58x16x70x18x90"),
        ("Yorkshire", "b &x30x14x50x16x1270x38x14x50x16x90"),
    ]),
    ("S12.txt", "Surprise Maximus", [
        ("Bristol", "m &x5tx14.5tx5t.36.14x7t.58.16x9t.70.18x18.9tx18x1t"),
        ("Cambridge", "b &x3tx14x125tx36x147tx58x169tx70x18x9tx10xet"),
        ("Yorkshire", "b &x3tx14x5tx16x127tx38x149tx50x16x7tx18xet"),
    ]),
    ("T6.txt", "Treble Bob Minor", [
        ("Kent", "m &34x34.16x12x16x12x16"),
        ("Oxford", "m &x34x16x12x16x12x16"),
    ]),
    ("T8.txt", "Treble Bob Major", [
        ("Kent", "m &34x34.18x12x18x12x18x12x18"),
        ("Oxford", "m &x34x18x12x18x12x18x12x18"),
    ]),
    ("T10.txt", "Treble Bob Royal", [
        ("Kent", "m &34x34.10x12x10x12x10x12x10x12x10"),
        ("Oxford", "m &x34x10x12x10x12x10x12x10x12x10"),
    ]),
    ("T12.txt", "Treble Bob Maximus", [
        ("Kent", "m &34x34.1tx12x1tx12x1tx12x1tx12x1tx12x1t"),
        ("Oxford", "m &x34x1tx12x1tx12x1tx12x1tx12x1tx12x1t"),
    ]),
    ("D6.txt", "Delight Minor", [
        ("Morningexercise", "m &x34x16x12x36x14x56"),
        ("Woodbine", "m &x34x14x12x16x12x16"),
    ]),
    ("D8.txt", "Delight Major", [
        ("Burnopfield", "d &x38x14x1256x16x34x18x56x78"),
        ("Conistonbluebird", "b &x38x14x12x18x12x58.14x16.78"),
        ("Cooktownorchid", "a &x38x14x1256x18x12x58x16x78"),
        ("Dordrecht", "d &x38x14x1256x16x34x18x1234x78"),
        ("Wedding", "d &x38x14x1256x16x34x18x12x78"),
    ]),
    ("D10.txt", "Delight Royal", [
        ("Anniversary", "b &56x56.10x12x30x14x50x16x70x18x90"),
        ("Christmas", "b &x30x14x50x16x70x18x12x10.34x14.90"),
        ("Oswald", "g &34x34.10x12x30x14x50x16x70x18x90"),
        ("Triton", "f &30x30.14x12x10x12x50.14x14.70.16x18.90"),
    ]),
    ("D12.txt", "Delight Maximus", [
        ("Avon", "m &x5tx14.5tx5t.30.14x70.1t.36x9t.30.18x18.9tx18x1t"),
        ("Christmas", "b &x3tx14x5tx16x7tx18x9tx10x12x1t.34x14.et"),
        ("Oswald", "g &34x34.1tx12x3tx14x5tx16x7tx18x9tx10xet"),
        ("Snowtiger", "f &3tx5t.14x5tx3tx12x1txetx10x18x9t.18x10.et"),
    ]),
    ("O5.txt", "Stedman Doubles", [
        ("Stedman", "3.1.5.3.1.3.1.3.5.1.3.1"),
    ]),
    ("O7.txt", "Stedman Triples", [
        ("Stedman", "3.1.7.3.1.3.1.3.7.1.3.1"),
    ]),
    ("O9.txt", "Stedman Caters", [
        ("Stedman", "3.1.9.3.1.3.1.3.9.1.3.1"),
    ]),
    ("O11.txt", "Stedman Cinques", [
        ("Stedman", "3.1.e.3.1.3.1.3.e.1.3.1"),
    ]),
]


def library_files():
    """The files the recipe makes, as paths relative to data/ and their bytes."""
    files = {}
    index = ["! The method libraries: a file in MsLib, a tab, and what it holds."]
    for name, description, methods in LIBRARIES:
        index.append(name + "\t" + description)
        lines = [description] + [m + " " + pn for m, pn in methods] + ["Zzz"]
        files["MsLib/" + name] = "".join(line + "\r\n" for line in lines).encode()
    index.append("Zzz")
    files["ms.mu"] = "".join(line + "\r\n" for line in index).encode()
    return files


def check(root):
    """Fails when data/ holds library files other than the ones the recipe makes now."""
    wanted = library_files()
    folder = os.path.join(root, "MsLib")
    present = {"MsLib/" + f for f in os.listdir(folder)} if os.path.isdir(folder) else set()
    present.add("ms.mu")
    faults = []
    for rel in sorted(present | set(wanted)):
        path = os.path.join(root, rel)
        if rel not in wanted:
            faults.append(rel + " is not made by the recipe")
        elif not os.path.isfile(path):
            faults.append(rel + " is missing")
        else:
            with open(path, "rb") as f:
                if f.read() != wanted[rel]:
                    faults.append(rel + " differs from what the recipe makes now")
    for fault in faults:
        print("make_ms_library: " + fault + ": run tools/make_ms_library.py", file=sys.stderr)
    return 1 if faults else 0


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        return check(sys.argv[2])
    if len(sys.argv) != 1:
        print("usage: make_ms_library.py [--check DATA_DIR]", file=sys.stderr)
        return 2
    os.makedirs(os.path.join(root, "MsLib"), exist_ok=True)
    for rel, data in library_files().items():
        with open(os.path.join(root, rel), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
