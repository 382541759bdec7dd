#!/usr/bin/env python3
"""Writes the duel screens' sounds as 16-bit mono WAV files, with the frame's tone maker:
the roll and spin tick, the theme landing, the versus clash and the reveal's music loop.

Deterministic: the same script always writes the same bytes. The files keep the ".mp3"
names the game loads by; the audio reader tells the format by its bytes.
    tools/content/make_pk_sounds.py content/sounds/pk
"""

from make_frame_sounds import write_sounds

# A light four-bar loop in C major for the score reveal: melody notes of 0.25 s.
MELODY = [523, 659, 784, 659, 587, 698, 880, 698, 523, 659, 784, 1046, 988, 784, 659, 587]

SOUNDS = {
    # One tick of the opponent roll and of the highlight's spin.
    "choose": [(0.045, 1800, 1500, 0.35)],
    # The highlight lands: a bright rising pair.
    "pickTheme": [(0.08, 880, 880, 0.4), (0.08, 1175, 1175, 0.4), (0.22, 1760, 1760, 0.45)],
    # The versus splash: a low thump sweeping up into a clash.
    "pkCollision": [(0.12, 120, 260, 0.7), (0.1, 900, 2400, 0.45), (0.25, 1400, 700, 0.35)],
    "s3": [(0.25, f, f, 0.28) for f in MELODY],
}


def main():
    write_sounds(SOUNDS, "content/sounds/pk")


if __name__ == "__main__":
    main()
