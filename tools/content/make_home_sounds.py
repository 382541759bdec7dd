#!/usr/bin/env python3
"""Writes the music loops of home and dress-up as 16-bit mono WAV files: "s0", the calm
loop of home and of dressing for oneself, and "s1", the brisker loop of dressing for a duel.

Each loop is a melody over a bass line and soft chord pads, built from the frame's tone
maker, and ends where it starts so it loops without a click. Deterministic: the same
script always writes the same bytes. The files keep the ".mp3" names the game loads by.
    tools/content/make_home_sounds.py content/sounds/home
"""
import struct
import sys
import wave
from pathlib import Path

from make_frame_sounds import RATE, tone

# Note names to Hz (equal temperament, A4 = 440); "-" is a rest.
NAMES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hz(note):
    name, octave = note[:-1], int(note[-1])
    semis = NAMES[name[0]] + (1 if name.endswith("#") else 0) + 12 * (octave - 4)
    return 440.0 * 2 ** (semis / 12)


def line(notes, beat, volume):
    """notes: "E5:1 G5:0.5 -:0.5 ..." (note:beats); each note a tone with its own envelope."""
    parts = []
    for item in notes.split():
        note, beats = item.split(":")
        seconds = float(beats) * beat
        if note == "-":
            parts.append((seconds, 0, 0, 0.0))
        else:
            f = hz(note)
            parts.append((seconds, f, f, volume))
    return tone(parts)


def mix(*tracks):
    n = max(len(t) for t in tracks)
    out = [0.0] * n
    for t in tracks:
        for i, s in enumerate(t):
            out[i] += s
    peak = max(1e-9, max(abs(s) for s in out))
    gain = min(1.0, 0.8 / peak)
    return [s * gain for s in out]


def chords(names, beats_each, beat, volume):
    """Soft pads: the three notes of each chord held together for beats_each beats."""
    voices = [[], [], []]
    for chord in names.split():
        for v, note in enumerate(chord.split("/")):
            voices[v].append(f"{note}:{beats_each}")
    return [line(" ".join(v), beat, volume) for v in voices]


# s0: 84 beats a minute, four bars in F major; a lullaby-like tune.
S0_BEAT = 60 / 84
S0_MELODY = ("A4:1 C5:1 F5:1.5 E5:0.5 D5:1 C5:1 A4:2 "
             "Bb4:1 D5:1 G5:1.5 F5:0.5 E5:1 C5:1 G4:2 "
             "A4:1 C5:1 F5:1.5 G5:0.5 A5:1 G5:1 F5:2 "
             "D5:1 E5:1 C5:1.5 A4:0.5 G4:1 A4:1 F4:2").replace("Bb4", "A#4")
S0_BASS = "F3:4 D3:4 G3:4 C3:4 F3:4 D3:4 G3:4 C3:4"
S0_PADS = "F4/A4/C5 D4/F4/A4 G4/A#4/D5 C4/E4/G4 F4/A4/C5 D4/F4/A4 G4/A#4/D5 C4/E4/G4"

# s1: 120 beats a minute, four bars in A minor driven by eighth notes.
S1_BEAT = 60 / 120
S1_MELODY = ("E5:0.5 A5:0.5 C6:0.5 A5:0.5 B5:1 G5:1 "
             "A5:0.5 E5:0.5 C5:0.5 E5:0.5 F5:1 D5:1 "
             "E5:0.5 A5:0.5 C6:0.5 D6:0.5 E6:1 D6:0.5 C6:0.5 "
             "B5:0.5 G5:0.5 E5:0.5 G5:0.5 A5:2 ") * 2
S1_BASS = ("A2:0.5 A3:0.5 " * 4 + "F2:0.5 F3:0.5 " * 4 + "C3:0.5 C4:0.5 " * 4 +
           "G2:0.5 G3:0.5 " * 4) * 2
S1_PADS = "A4/C5/E5 F4/A4/C5 C5/E5/G5 G4/B4/D5 A4/C5/E5 F4/A4/C5 C5/E5/G5 G4/B4/D5"


def loop(melody, bass, pads, beat):
    return mix(line(melody, beat, 0.35), line(bass, beat, 0.3), *chords(pads, 4, beat, 0.08))


MUSIC = {
    "s0": (S0_MELODY, S0_BASS, S0_PADS, S0_BEAT),
    "s1": (S1_MELODY, S1_BASS, S1_PADS, S1_BEAT),
}


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "content/sounds/home")
    folder.mkdir(parents=True, exist_ok=True)
    for name, (melody, bass, pads, beat) in MUSIC.items():
        samples = loop(melody, bass, pads, beat)
        with wave.open(str(folder / (name + ".mp3")), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))


if __name__ == "__main__":
    main()
