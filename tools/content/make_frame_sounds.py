#!/usr/bin/env python3
"""Writes the frame's short interface sounds as 16-bit mono WAV files.

Deterministic: the same script always writes the same bytes. The files keep the
".mp3" names the game loads by; the audio reader tells the format by its bytes.
    tools/content/make_frame_sounds.py content/sounds/frame
"""
import math
import struct
import sys
import wave
from pathlib import Path

RATE = 22050


def tone(parts):
    """parts: (seconds, start Hz, end Hz, volume) glides, each with a soft attack and decay."""
    out = []
    for seconds, f0, f1, vol in parts:
        n = int(seconds * RATE)
        phase = 0.0
        for i in range(n):
            t = i / n
            freq = f0 + (f1 - f0) * t
            phase += 2 * math.pi * freq / RATE
            env = min(1.0, t * 40) * (1 - t) ** 2
            out.append(vol * env * math.sin(phase))
    return out


SOUNDS = {
    "click": [(0.06, 1400, 900, 0.5)],
    "popUp": [(0.09, 500, 900, 0.45), (0.08, 900, 1300, 0.35)],
    "congrats": [(0.1, 660, 660, 0.4), (0.1, 830, 830, 0.4), (0.1, 990, 990, 0.4), (0.3, 1320, 1320, 0.45)],
    "fly_diamond": [(0.07, 1500, 1800, 0.3), (0.07, 1900, 2300, 0.3), (0.1, 2400, 2600, 0.25)],
    # All the day's tasks done: two soft rising notes.
    "tip": [(0.08, 880, 880, 0.35), (0.14, 1175, 1175, 0.35)],
    # A camera shutter: a short high click, then a lower one.
    "photo": [(0.03, 3000, 2200, 0.45), (0.05, 1200, 700, 0.4)],
    # A piece put on: a soft swish rising into a chime.
    "dressup": [(0.08, 600, 1500, 0.25), (0.06, 1760, 1760, 0.35), (0.14, 2350, 2350, 0.3)],
}


def write_sounds(sounds, default_folder):
    """Writes each of `sounds` (name: tone parts) into the folder named on the command line."""
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else default_folder)
    folder.mkdir(parents=True, exist_ok=True)
    for name, parts in sounds.items():
        samples = tone(parts)
        with wave.open(str(folder / (name + ".mp3")), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32767)) for s in samples))


def main():
    write_sounds(SOUNDS, "content/sounds/frame")


if __name__ == "__main__":
    main()
