#!/usr/bin/env python3
"""Writes the live show's choice and gift-banner sounds as 16-bit mono WAV files, with the
frame's tone maker: the backing chime of the contestant choice and the five banner
sounds, brighter and longer the dearer the gift.

Deterministic: the same script always writes the same bytes. The files keep the ".mp3"
names the game loads by; the audio reader tells the format by its bytes.
    tools/content/make_live_fx_sounds.py
"""

from make_frame_sounds import write_sounds

SOUNDS = {
    # The player backs a contestant: a quick rising chime.
    "choosepeople": [(0.06, 660, 660, 0.4), (0.06, 880, 880, 0.4), (0.18, 1320, 1320, 0.45)],
    # Banners: a like, then gifts 1 to 4.
    "gift1": [(0.05, 1400, 1600, 0.3), (0.08, 1900, 1900, 0.3)],
    "gift2": [(0.07, 784, 784, 0.35), (0.12, 1046, 1046, 0.35)],
    "gift3": [(0.07, 880, 880, 0.38), (0.07, 1175, 1175, 0.38), (0.16, 1568, 1568, 0.4)],
    "gift4": [(0.08, 659, 659, 0.4), (0.08, 880, 880, 0.4), (0.08, 1046, 1046, 0.4),
              (0.22, 1318, 1318, 0.42)],
    "gift5": [(0.1, 200, 600, 0.45), (0.08, 1046, 1046, 0.4), (0.08, 1318, 1318, 0.4),
              (0.3, 1568, 2093, 0.42)],
}


def main():
    write_sounds(SOUNDS, "content/sounds/live_fx")


if __name__ == "__main__":
    main()
