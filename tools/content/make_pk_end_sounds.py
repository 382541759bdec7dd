#!/usr/bin/env python3
"""Writes the duel result's two jingles, "level_WIN" and "level_LOSE", as 16-bit mono WAV
files under the ".mp3" names the game loads by (the audio reader tells the format by its
bytes). Deterministic; drawn with the frame sounds' glide tone.
    tools/content/make_pk_end_sounds.py content/sounds/pk_end
"""
import struct
import sys
import wave
from pathlib import Path

from make_frame_sounds import RATE, tone

SOUNDS = {
    # A rising major arpeggio that lands on a held high note.
    "level_WIN": [(0.12, 523, 523, 0.4), (0.12, 659, 659, 0.4), (0.12, 784, 784, 0.4),
                  (0.45, 1047, 1047, 0.45)],
    # Two falling steps and a low, soft end.
    "level_LOSE": [(0.2, 494, 466, 0.38), (0.2, 440, 415, 0.36), (0.5, 349, 330, 0.34)],
}


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "content/sounds/pk_end")
    folder.mkdir(parents=True, exist_ok=True)
    for name, parts in SOUNDS.items():
        samples = tone(parts)
        with wave.open(str(folder / (name + ".mp3")), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))


if __name__ == "__main__":
    main()
