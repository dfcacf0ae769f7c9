#!/usr/bin/env python3
"""Writes the method library of the install tree: data/ms.mu and the files of data/MsLib.

The library is in the plain-text format the Add Method dialog reads: one file per class and
stage, named by its class letter and number of bells (P plain methods, S Surprise, T Treble Bob),
a heading line, one method a line (its name without blanks, a blank, its place notation),
and "Zzz" at the end. Each notation is the method's published place notation: a lead-head
code letter (which says whether the lead end is 12 or 1N), then "&" and the half lead, which
is mirrored; Grandsire, which is not mirrored, is written out whole with no code.

Run from the repository's root: python3 tools/make_ms_library.py
"""

import os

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
    ]),
    ("T8.txt", "Treble Bob Major", [
        ("Kent", "m &34x34.18x12x18x12x18x12x18"),
    ]),
]


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    folder = os.path.join(root, "MsLib")
    os.makedirs(folder, exist_ok=True)
    index = ["! The method libraries: a file in MsLib, a tab, and what it holds."]
    for name, description, methods in LIBRARIES:
        index.append(name + "\t" + description)
        lines = [description] + [m + " " + pn for m, pn in methods] + ["Zzz"]
        with open(os.path.join(folder, name), "w", newline="") as f:
            f.write("".join(line + "\r\n" for line in lines))
    index.append("Zzz")
    with open(os.path.join(root, "ms.mu"), "w", newline="") as f:
        f.write("".join(line + "\r\n" for line in index))


if __name__ == "__main__":
    main()
