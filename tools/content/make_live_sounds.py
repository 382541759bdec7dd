#!/usr/bin/env python3
"""Writes the live show's music and sounds as 16-bit mono WAV files: "s2", the stage's
bright, gentle loop, and the short cues of the show (the 3-2-1 clock and the race start,
the five gift banners, the choice, the stage title and the result's diamonds).

Deterministic: the same script always writes the same bytes. The files keep the ".mp3"
names the game loads by; the audio reader tells the format by its bytes.
    tools/content/make_live_sounds.py content/sounds/live
"""
import struct
import sys
import wave
from pathlib import Path

from make_frame_sounds import RATE, tone
from make_home_sounds import chords, line, mix

SOUNDS = {
    # One step of the 3-2-1: a wooden tick and its softer tock.
    "clock": [(0.05, 2000, 1600, 0.4), (0.07, 1150, 1000, 0.3)],
    # The race starts: a quick rise into a held bright note.
    "countdown": [(0.12, 600, 1200, 0.35), (0.08, 1320, 1320, 0.4), (0.32, 1760, 1760, 0.42)],
    # The gift banners: the like, then gifts 1 to 4, each a little grander.
    "gift1": [(0.06, 900, 1300, 0.35), (0.12, 1760, 1760, 0.3)],
    "gift2": [(0.1, 784, 784, 0.38), (0.2, 1047, 1047, 0.38)],
    "gift3": [(0.06, 1568, 1568, 0.3), (0.06, 2093, 2093, 0.3), (0.06, 1568, 1568, 0.3),
              (0.18, 2637, 2637, 0.32)],
    "gift4": [(0.1, 523, 523, 0.4), (0.1, 659, 659, 0.4), (0.1, 784, 784, 0.4),
              (0.32, 1047, 1047, 0.42)],
    "gift5": [(0.4, 200, 1800, 0.38), (0.1, 2000, 2300, 0.3), (0.25, 1568, 1568, 0.32)],
    # The backed contestant lands in the spotlight: a swoosh into a soft hit.
    "intomune": [(0.16, 400, 1200, 0.32), (0.22, 1000, 700, 0.4)],
    # The stage's title card.
    "title": [(0.12, 659, 659, 0.38), (0.12, 880, 880, 0.38), (0.28, 1319, 1319, 0.4)],
    # A contestant picked.
    "choosepeople": [(0.05, 1200, 1600, 0.4), (0.14, 1760, 1760, 0.35)],
    # The bonus diamonds appear, and the result's diamonds count up.
    "diamondSwitch": [(0.05, 2000, 2600, 0.3), (0.05, 2600, 3200, 0.3), (0.12, 3000, 3000, 0.28)],
    "diamondUp": [(0.07, 1047, 1047, 0.33), (0.07, 1319, 1319, 0.33), (0.07, 1568, 1568, 0.33),
                  (0.16, 2093, 2093, 0.35)],
}

# s2: 120 beats a minute, four bars in C major over a bouncing bass; a short loop that ends
# on a decayed note, so it repeats without a click.
S2_BEAT = 60 / 120
S2_MELODY = ("E5:0.5 G5:0.5 C6:1 B5:0.5 A5:0.5 G5:1 "
             "F5:0.5 A5:0.5 C6:1 A5:0.5 G5:0.5 F5:1 "
             "E5:0.5 G5:0.5 A5:0.5 G5:0.5 E5:0.5 D5:0.5 C5:1 "
             "D5:0.5 E5:0.5 D5:0.5 B4:0.5 C5:2")
S2_BASS = ("C3:0.5 C4:0.5 " * 4 + "F2:0.5 F3:0.5 " * 4 + "A2:0.5 A3:0.5 " * 2 +
           "G2:0.5 G3:0.5 " * 2 + "G2:0.5 G3:0.5 " * 2 + "C3:0.5 C4:0.5 " * 2)
S2_PADS = "C4/E4/G4 F4/A4/C5 A3/C4/E4 G3/B3/D4"


def write(folder, name, samples):
    with wave.open(str(folder / (name + ".mp3")), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "content/sounds/live")
    folder.mkdir(parents=True, exist_ok=True)
    for name, parts in SOUNDS.items():
        write(folder, name, tone(parts))
    music = mix(line(S2_MELODY, S2_BEAT, 0.32), line(S2_BASS, S2_BEAT, 0.26),
                *chords(S2_PADS, 4, S2_BEAT, 0.07))
    write(folder, "s2", music)


if __name__ == "__main__":
    main()
