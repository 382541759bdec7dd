#!/usr/bin/env python3
"""Writes the sign-in and task popups' art as SVG: the popup frame, the reward-day card
with its day badge, the task row, the progress bars, the claim, go and advert buttons,
the claimed and ready marks, and the countdown's clock band.

Deterministic: the same script always writes the same bytes. Shapes and colours come from
the home generator, so the popups keep the home screen's style.
    tools/content/make_daily_art.py content/art
"""
import sys
from pathlib import Path

from make_home_art import (BLUSH, BLUSH_DARK, CREAM, GOLD, GOLD_DARK, LILAC, LILAC_DARK, MINT,
                           PLUM, ROSE, ROSE_DARK, panel, pill, star)
from svgkit import sparkle, svg


def frame():
    """The popup's sheet, 960 x 1680, with a rose header band and a few sparkles."""
    body = (panel(960, 1680, CREAM, BLUSH_DARK, 60) +
            f'<rect x="30" y="30" width="900" height="150" rx="46" fill="{BLUSH}"/>' +
            sparkle(90, 105, 22, "#ffffff", 0.9) + sparkle(870, 105, 22, "#ffffff", 0.9) +
            sparkle(150, 70, 12, "#ffffff", 0.7) + sparkle(810, 140, 12, "#ffffff", 0.7))
    return svg(960, 1680, body)


def card():
    """A reward-day card, 200 x 280: a cream tile under a blush band for the day."""
    body = (panel(200, 280, "#ffffff", BLUSH_DARK, 26) +
            f'<rect x="10" y="10" width="180" height="54" rx="18" fill="{BLUSH}"/>')
    return svg(200, 280, body)


def row():
    """One task's row, 880 x 190."""
    return svg(880, 190, panel(880, 190, "#ffffff", BLUSH, 34))


def bar_back(w, h):
    return svg(w, h, pill(w, h, "#f1e3ea", BLUSH_DARK))


def bar_fill(w, h, fill, edge):
    return svg(w, h, pill(w, h, fill, edge))


def button(fill, edge, w=200, h=84):
    return svg(w, h, pill(w, h, fill, edge))


def video_button():
    """The make-up button, 180 x 72: a gold pill with the play glyph."""
    body = (pill(180, 72, GOLD, GOLD_DARK) +
            '<circle cx="90" cy="36" r="24" fill="#ffffff"/>'
            f'<path d="M82 24 L104 36 L82 48 Z" fill="{GOLD_DARK}"/>')
    return svg(180, 72, body)


def check():
    """The claimed mark, 110 x 110: a mint disc with a white tick."""
    return svg(110, 110, f'<circle cx="55" cy="55" r="51" fill="{MINT}" stroke="#5fbf97" '
                         'stroke-width="4"/><path d="M30 56 L48 74 L82 38" stroke="#ffffff" '
                         'stroke-width="11" fill="none" stroke-linecap="round" '
                         'stroke-linejoin="round"/>')


def ready():
    """The ready-to-claim mark, 44 x 44: a gold star on a rose dot."""
    return svg(44, 44, f'<circle cx="22" cy="22" r="20" fill="{ROSE}"/>' + star(22, 23, 13, GOLD))


def clock_band():
    """The countdown's band, 420 x 70, with a clock face on its left."""
    body = (pill(420, 70, LILAC, LILAC_DARK) +
            '<circle cx="38" cy="35" r="22" fill="#ffffff"/>'
            f'<path d="M38 22 V35 L48 42" stroke="{PLUM}" stroke-width="5" fill="none" '
            'stroke-linecap="round"/>')
    return svg(420, 70, body)


def gift():
    """The bonus chest, 130 x 120."""
    body = (f'<rect x="10" y="44" width="110" height="70" rx="12" fill="{ROSE}" stroke="{ROSE_DARK}" '
            'stroke-width="4"/>'
            f'<rect x="4" y="26" width="122" height="30" rx="10" fill="{BLUSH}" stroke="{BLUSH_DARK}" '
            'stroke-width="4"/>'
            f'<rect x="56" y="26" width="18" height="88" fill="{GOLD}"/>'
            f'<path d="M65 26 C48 0 26 10 44 26 M65 26 C82 0 104 10 86 26" stroke="{GOLD_DARK}" '
            'stroke-width="6" fill="none"/>')
    return svg(130, 120, body)


def write(folder, name, text):
    (folder / (name + ".svg")).write_text(text)


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else "content/art")
    folder = root / "daily"
    folder.mkdir(parents=True, exist_ok=True)
    write(folder, "frame", frame())
    write(folder, "card", card())
    write(folder, "row", row())
    write(folder, "bar_back", bar_back(800, 40))
    write(folder, "bar_fill", bar_fill(800, 40, ROSE, ROSE_DARK))
    write(folder, "task_back", bar_back(400, 36))
    write(folder, "task_fill", bar_fill(400, 36, GOLD, GOLD_DARK))
    write(folder, "btn_claim", button(ROSE, ROSE_DARK))
    write(folder, "btn_go", button(LILAC, LILAC_DARK))
    write(folder, "btn_video", video_button())
    write(folder, "check", check())
    write(folder, "ready", ready())
    write(folder, "clock", clock_band())
    write(folder, "gift", gift())


if __name__ == "__main__":
    main()
