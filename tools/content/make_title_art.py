#!/usr/bin/env python3
"""Writes the title screen's art as SVG: the backdrop with its runway and spotlight, the
sparkle field, the logo plate, the dress on its hanger, a heart and the start button.

Deterministic: the same script always writes the same bytes (the sparkles come from a
fixed seed). Colours are the art guide's palette.
    tools/content/make_title_art.py content/art/start
"""
import random
import sys
from pathlib import Path

from svgkit import svg, sparkle

ROSE = "#ee6a9c"
ROSE_DARK = "#c94f80"
BLUSH = "#f7b5cf"
BLUSH_DARK = "#e58fb0"
CREAM = "#fff7fa"
LILAC = "#9d93b3"
LILAC_LIGHT = "#d9d2ea"
PLUM = "#5a3d55"
GOLD = "#f6c343"
GOLD_DARK = "#d9a521"

CANVAS = (1080, 1920)
SPARKLE_SEED = 21
SPARKLES = 34
LOGO = (860, 300)
DRESS = (420, 620)
HEART = 96
BUTTON = (560, 160)


def heart_path(cx, cy, s):
    return (f"M{cx:.1f} {cy + 0.9 * s:.1f} C{cx - 1.3 * s:.1f} {cy - 0.1 * s:.1f} "
            f"{cx - 0.7 * s:.1f} {cy - 1.1 * s:.1f} {cx:.1f} {cy - 0.45 * s:.1f} "
            f"C{cx + 0.7 * s:.1f} {cy - 1.1 * s:.1f} {cx + 1.3 * s:.1f} {cy - 0.1 * s:.1f} "
            f"{cx:.1f} {cy + 0.9 * s:.1f} Z")


def backdrop():
    """Blush sky over a lilac runway with a spotlight where the dress hangs."""
    w, h = CANVAS
    body = (
        '<defs>'
        '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{BLUSH}"/><stop offset="0.62" stop-color="{CREAM}"/>'
        '</linearGradient>'
        '<radialGradient id="spot" cx="0.5" cy="0.5" r="0.5">'
        '<stop offset="0" stop-color="#ffffff" stop-opacity="0.85"/>'
        '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
        '<linearGradient id="floor" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{LILAC_LIGHT}"/><stop offset="1" stop-color="{LILAC}"/>'
        '</linearGradient></defs>'
        f'<rect width="{w}" height="{h}" fill="url(#sky)"/>'
        # curtains at both sides
        f'<path d="M0 0 H210 C170 420 150 900 120 1330 H0 Z" fill="{ROSE}" fill-opacity="0.9"/>'
        f'<path d="M0 0 H120 C90 420 70 900 50 1330 H0 Z" fill="{ROSE_DARK}" fill-opacity="0.6"/>'
        f'<path d="M{w} 0 H{w - 210} C{w - 170} 420 {w - 150} 900 {w - 120} 1330 H{w} Z" '
        f'fill="{ROSE}" fill-opacity="0.9"/>'
        f'<path d="M{w} 0 H{w - 120} C{w - 90} 420 {w - 70} 900 {w - 50} 1330 H{w} Z" '
        f'fill="{ROSE_DARK}" fill-opacity="0.6"/>'
        # the valance
        f'<path d="M0 0 H{w} V90 ' + " ".join(
            f"Q{x - 67.5:.1f} 170 {x - 135:.1f} 90" for x in range(w, 0, -135)) +
        f' V0 Z" fill="{ROSE_DARK}"/>'
        f'<ellipse cx="{w / 2}" cy="980" rx="470" ry="560" fill="url(#spot)"/>'
        # the runway, in perspective
        f'<path d="M380 1330 H700 L1080 1920 H0 Z" fill="url(#floor)"/>'
        f'<path d="M380 1330 H700 L720 1352 H360 Z" fill="#ffffff" fill-opacity="0.5"/>'
        f'<path d="M540 1330 L540 1920" stroke="#ffffff" stroke-opacity="0.35" stroke-width="6" '
        'stroke-dasharray="40 36"/>'
        f'<rect y="1326" width="{w}" height="8" fill="{BLUSH_DARK}" fill-opacity="0.5"/>'
    )
    return svg(w, h, body)


def sparkles():
    """Gold and white sparkles over the sky, off the middle where logo and dress sit."""
    rng = random.Random(SPARKLE_SEED)
    w, h = CANVAS
    shapes = []
    while len(shapes) < SPARKLES:
        x, y = rng.uniform(60, w - 60), rng.uniform(180, 1300)
        if 260 < x < 820 and 560 < y < 1280:
            continue
        fill = GOLD if rng.random() < 0.5 else "#ffffff"
        shapes.append(sparkle(x, y, rng.uniform(10, 26), fill, rng.uniform(0.55, 0.95)))
    return svg(w, h, "".join(shapes))


def logo():
    """The plate behind the game's name: a rose ribbon with folded tails and a gold rim."""
    w, h = LOGO
    body = (
        # tails
        f'<path d="M40 120 L140 110 L140 250 L40 260 L80 190 Z" fill="{ROSE_DARK}" '
        f'stroke="{PLUM}" stroke-opacity="0.35" stroke-width="4"/>'
        f'<path d="M{w - 40} 120 L{w - 140} 110 L{w - 140} 250 L{w - 40} 260 L{w - 80} 190 Z" '
        f'fill="{ROSE_DARK}" stroke="{PLUM}" stroke-opacity="0.35" stroke-width="4"/>'
        # band
        f'<rect x="100" y="40" width="{w - 200}" height="200" rx="40" fill="{ROSE}" '
        f'stroke="{ROSE_DARK}" stroke-width="6"/>'
        f'<rect x="124" y="60" width="{w - 248}" height="60" rx="30" fill="#ffffff" '
        'fill-opacity="0.18"/>'
        f'<rect x="116" y="56" width="{w - 232}" height="168" rx="30" fill="none" '
        f'stroke="{GOLD}" stroke-width="4" stroke-dasharray="2 14" stroke-linecap="round"/>'
        + sparkle(118, 42, 30, GOLD) + sparkle(w - 112, 236, 24, GOLD)
        + sparkle(w - 150, 36, 16, "#ffffff")
    )
    return svg(w, h, body)


def dress():
    """A party dress on a gold hanger: fitted bodice, bow at the waist, flared skirt."""
    w, h = DRESS
    cx = w / 2
    body = (
        # hanger
        f'<path d="M{cx} 60 C{cx} 20 {cx + 40} 20 {cx + 40} 44 C{cx + 40} 64 {cx} 64 {cx} 84" '
        f'fill="none" stroke="{GOLD_DARK}" stroke-width="10" stroke-linecap="round"/>'
        f'<path d="M{cx} 84 L{cx - 170} 160 H{cx + 170} Z" fill="none" stroke="{GOLD}" '
        'stroke-width="12" stroke-linejoin="round"/>'
        # straps and bodice
        f'<path d="M{cx - 70} 150 L{cx - 92} 300 H{cx + 92} L{cx + 70} 150 L{cx + 40} 150 '
        f'C{cx + 30} 200 {cx - 30} 200 {cx - 40} 150 Z" fill="{ROSE}" stroke="{ROSE_DARK}" '
        'stroke-width="4" stroke-linejoin="round"/>'
        # skirt
        f'<path d="M{cx - 92} 300 C{cx - 150} 420 {cx - 200} 520 {cx - 196} 590 '
        f'Q{cx} 620 {cx + 196} 590 C{cx + 200} 520 {cx + 150} 420 {cx + 92} 300 Z" '
        f'fill="{BLUSH}" stroke="{BLUSH_DARK}" stroke-width="4" stroke-linejoin="round"/>'
        # folds
        + "".join(
            f'<path d="M{cx + dx * 0.35:.1f} 312 Q{cx + dx * 0.8:.1f} 450 {cx + dx:.1f} 598" '
            f'fill="none" stroke="{BLUSH_DARK}" stroke-width="4" stroke-opacity="0.8"/>'
            for dx in (-120, -40, 40, 120))
        # hem dots
        + "".join(f'<circle cx="{cx + x}" cy="{586 + abs(x) * -0.02:.1f}" r="7" fill="#ffffff" '
                  'fill-opacity="0.8"/>' for x in range(-160, 161, 40))
        # bow
        + f'<path d="M{cx} 300 L{cx - 60} 270 L{cx - 60} 330 Z" fill="{ROSE_DARK}"/>'
        f'<path d="M{cx} 300 L{cx + 60} 270 L{cx + 60} 330 Z" fill="{ROSE_DARK}"/>'
        f'<circle cx="{cx}" cy="300" r="16" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="3"/>'
        # highlight on the bodice
        f'<path d="M{cx - 52} 180 L{cx - 66} 284" stroke="#ffffff" stroke-opacity="0.35" '
        'stroke-width="10" stroke-linecap="round"/>'
    )
    return svg(w, h, body)


def heart():
    s = HEART
    return svg(s, s, f'<path d="{heart_path(s / 2, s / 2 + 4, s * 0.42)}" fill="{ROSE}" '
                     f'stroke="{ROSE_DARK}" stroke-width="4"/>'
                     f'<circle cx="{s * 0.36:.1f}" cy="{s * 0.36:.1f}" r="{s * 0.07:.1f}" '
                     'fill="#ffffff" fill-opacity="0.6"/>')


def button():
    """The start button: a rose pill with the highlight band and a darker rim."""
    w, h = BUTTON
    r = h / 2
    return svg(w, h, f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="{r - 4}" '
                     f'fill="{ROSE}" stroke="{ROSE_DARK}" stroke-width="6"/>'
                     f'<rect x="28" y="16" width="{w - 56}" height="{h * 0.32:.0f}" '
                     f'rx="{h * 0.16:.0f}" fill="#ffffff" fill-opacity="0.18"/>')


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "content/art/start")
    for name, text in [("title_bg.svg", backdrop()), ("title_sparkles.svg", sparkles()),
                       ("title_logo.svg", logo()), ("title_dress.svg", dress()),
                       ("title_heart.svg", heart()), ("title_start_btn.svg", button())]:
        (folder / name).write_text(text)


if __name__ == "__main__":
    main()
