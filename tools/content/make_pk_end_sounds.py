#!/usr/bin/env python3
"""Writes the duel result's two jingles, "level_WIN" and "level_LOSE", as 16-bit mono WAV
files under the ".mp3" names the game loads by (the audio reader tells the format by its
bytes). Deterministic; drawn with the frame sounds' glide tone.
    tools/content/make_pk_end_sounds.py content/sounds/pk_end
"""

from make_frame_sounds import write_sounds

SOUNDS = {
    # A rising major arpeggio that lands on a held high note.
    "level_WIN": [(0.12, 523, 523, 0.4), (0.12, 659, 659, 0.4), (0.12, 784, 784, 0.4),
                  (0.45, 1047, 1047, 0.45)],
    # Two falling steps and a low, soft end.
    "level_LOSE": [(0.2, 494, 466, 0.38), (0.2, 440, 415, 0.36), (0.5, 349, 330, 0.34)],
}


def main():
    write_sounds(SOUNDS, "content/sounds/pk_end")


if __name__ == "__main__":
    main()
