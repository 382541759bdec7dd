#!/usr/bin/env python3
"""Writes the loading curtain's art as SVG: the backdrop, its scattered pattern, the hanger
emblem and the progress dot.

Deterministic: the same script always writes the same bytes (the pattern comes from a fixed
seed). Colours are the art guide's palette.
    tools/content/make_curtain_art.py content/art/start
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
GOLD = "#f6c343"

CANVAS = (1080, 1920)
PATTERN_SEED = 13
PATTERN_SHAPES = 46  # hearts and sparkles over the backdrop
EMBLEM = 420  # side of the emblem's square
DOT = 40


def heart(cx, cy, s, fill, opacity, turn):
    """A heart of width about 2s, tilted by `turn` degrees."""
    d = (f"M0 {0.9 * s:.1f} C{-1.3 * s:.1f} {-0.1 * s:.1f} {-0.7 * s:.1f} {-1.1 * s:.1f} 0 {-0.45 * s:.1f} "
         f"C{0.7 * s:.1f} {-1.1 * s:.1f} {1.3 * s:.1f} {-0.1 * s:.1f} 0 {0.9 * s:.1f} Z")
    return (f'<path transform="translate({cx:.1f} {cy:.1f}) rotate({turn:.0f})" d="{d}" '
            f'fill="{fill}" fill-opacity="{opacity:.2f}"/>')


def backdrop():
    """Blush at the top fading to cream at the bottom; stretched over the whole screen."""
    body = ('<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="512">'
            f'<stop offset="0" stop-color="{BLUSH}"/><stop offset="1" stop-color="{CREAM}"/>'
            '</linearGradient></defs><rect width="16" height="512" fill="url(#g)"/>')
    return svg(16, 512, body)


def pattern():
    """Faint hearts and sparkles, kept off the middle band where the emblem sits."""
    rng = random.Random(PATTERN_SEED)
    w, h = CANVAS
    shapes = []
    while len(shapes) < PATTERN_SHAPES:
        x, y = rng.uniform(40, w - 40), rng.uniform(40, h - 40)
        if abs(x - w / 2) < 330 and abs(y - h / 2) < 420:
            continue
        if rng.random() < 0.5:
            shapes.append(heart(x, y, rng.uniform(18, 34), "#ffffff", rng.uniform(0.35, 0.6),
                                rng.uniform(-25, 25)))
        else:
            shapes.append(sparkle(x, y, rng.uniform(14, 30), rng.choice(["#ffffff", GOLD]),
                                  rng.uniform(0.4, 0.7)))
    return svg(w, h, "".join(shapes))


def emblem():
    """A cream badge holding a rose dress on a hanger, with three gold sparkles."""
    c = EMBLEM / 2
    r = c - 20
    parts = [f'<circle cx="{c}" cy="{c}" r="{r}" fill="{CREAM}" stroke="{BLUSH_DARK}" stroke-width="4"/>']
    # The hanger: a hook and a shoulder bar.
    hook_y = c - 120
    bar_y = c - 62
    parts.append(f'<path d="M{c - 14} {hook_y + 6} C{c - 14} {hook_y - 18} {c + 18} {hook_y - 18} '
                 f'{c + 16} {hook_y + 4} C{c + 14} {hook_y + 18} {c} {hook_y + 18} {c} {bar_y - 28}" '
                 f'fill="none" stroke="{ROSE_DARK}" stroke-width="8" stroke-linecap="round"/>')
    parts.append(f'<path d="M{c} {bar_y - 28} L{c - 92} {bar_y} L{c + 92} {bar_y} Z" fill="none" '
                 f'stroke="{ROSE_DARK}" stroke-width="8" stroke-linejoin="round"/>')
    # The dress: straps, a fitted top, a flared skirt.
    top = bar_y + 2
    dress = (f"M{c - 34} {top} L{c - 20} {top} C{c - 14} {top + 20} {c + 14} {top + 20} {c + 20} {top} "
             f"L{c + 34} {top} L{c + 38} {top + 70} L{c + 30} {top + 92} L{c + 102} {top + 206} "
             f"C{c + 40} {top + 226} {c - 40} {top + 226} {c - 102} {top + 206} L{c - 30} {top + 92} "
             f"L{c - 38} {top + 70} Z")
    parts.append(f'<path d="{dress}" fill="{ROSE}" stroke="{ROSE_DARK}" stroke-width="4" '
                 'stroke-linejoin="round"/>')
    # The waist ribbon and the soft highlight band.
    parts.append(f'<path d="M{c - 31} {top + 84} L{c + 31} {top + 84} L{c + 29} {top + 100} '
                 f'L{c - 29} {top + 100} Z" fill="{BLUSH}"/>')
    parts.append(f'<path d="M{c - 14} {top + 112} L{c + 2} {top + 112} L{c - 30} {top + 196} '
                 f'L{c - 56} {top + 190} Z" fill="#ffffff" fill-opacity="0.18"/>')
    for x, y, s in ((c - 128, c - 96, 24), (c + 126, c - 40, 18), (c + 104, c + 112, 14)):
        parts.append(sparkle(x, y, s, GOLD))
    return svg(EMBLEM, EMBLEM, "".join(parts))


def dot():
    h = DOT / 2
    return svg(DOT, DOT, f'<circle cx="{h}" cy="{h}" r="{h - 2}" fill="{ROSE}"/>')


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "content/art/start")
    folder.mkdir(parents=True, exist_ok=True)
    for name, text in (("curtain_bg.svg", backdrop()), ("curtain_pattern.svg", pattern()),
                       ("curtain_emblem.svg", emblem()), ("curtain_dot.svg", dot())):
        (folder / name).write_text(text)


if __name__ == "__main__":
    main()
