#!/usr/bin/env python3
"""Writes the duel result screen's art as SVG: the light bands, glow, flower ring and
confetti behind the doll, the three title ribbons, the multiplier bar with its arrow, the
buttons, and the live gifts' icons the result pays (drawn as the home screen draws them).

Deterministic: the same script always writes the same bytes. Shapes and colours come from
the home generator, so the two screens stay one style.
    tools/content/make_pk_end_art.py content/art
"""
import math
import sys
from pathlib import Path

from make_home_art import (BLUSH, BLUSH_DARK, CREAM, GOLD, GOLD_DARK, LILAC, LILAC_DARK, MINT,
                           ROSE, ROSE_DARK, SKY, circle_button, gift, glyph, panel, pill,
                           star)
from svgkit import sparkle, svg


def light_band(colour):
    """Twenty-four soft rays from the centre of a 1000 x 1000 square. One picture holds
    both sets of twelve the band shows, so the turning band samples one layer, not two."""
    c = 500
    rays = []
    for i in range(24):
        a0 = math.radians(i * 15 - 6)
        a1 = math.radians(i * 15 + 6)
        p0 = (c + 520 * math.cos(a0), c + 520 * math.sin(a0))
        p1 = (c + 520 * math.cos(a1), c + 520 * math.sin(a1))
        rays.append(f'M{c} {c} L{p0[0]:.1f} {p0[1]:.1f} L{p1[0]:.1f} {p1[1]:.1f} Z')
    return svg(1000, 1000,
               '<defs><radialGradient id="f"><stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/>'
               '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
               '<mask id="m"><circle cx="500" cy="500" r="500" fill="url(#f)"/></mask></defs>'
               f'<path d="{" ".join(rays)}" fill="{colour}" fill-opacity="0.55" mask="url(#m)"/>')


def glow():
    return svg(800, 800,
               '<defs><radialGradient id="g"><stop offset="0" stop-color="#fff3b0" stop-opacity="0.95"/>'
               '<stop offset="0.55" stop-color="#fff3b0" stop-opacity="0.35"/>'
               '<stop offset="1" stop-color="#fff3b0" stop-opacity="0"/></radialGradient></defs>'
               '<circle cx="400" cy="400" r="398" fill="url(#g)"/>')


def flower_ring():
    """A ring of petals round the winner (yuanhua)."""
    body = []
    colours = [ROSE, GOLD, BLUSH, SKY, MINT, LILAC]
    for i in range(18):
        a = math.radians(i * 20)
        x, y = 450 + 400 * math.cos(a), 450 + 400 * math.sin(a)
        col = colours[i % len(colours)]
        body.append(f'<g transform="translate({x:.1f} {y:.1f}) rotate({i * 20})">'
                    f'<ellipse cx="0" cy="-14" rx="16" ry="26" fill="{col}"/>'
                    f'<ellipse cx="0" cy="14" rx="16" ry="26" fill="{col}"/>'
                    f'<ellipse cx="-14" cy="0" rx="26" ry="16" fill="{col}"/>'
                    f'<ellipse cx="14" cy="0" rx="26" ry="16" fill="{col}"/>'
                    f'<circle r="11" fill="{CREAM}"/></g>')
    return svg(900, 900, "".join(body))


def confetti():
    """Falling ribbons and sparkles across the top of the screen (caidai)."""
    colours = [ROSE, GOLD, SKY, MINT, LILAC, BLUSH]
    body = []
    for i in range(26):
        x = 30 + (i * 397) % 1020
        y = 40 + (i * 173) % 420
        col = colours[i % len(colours)]
        rot = (i * 47) % 180 - 90
        if i % 3 == 0:
            body.append(f'<path d="M{x} {y} q 14 -18 28 0 t 28 0" stroke="{col}" stroke-width="9" '
                        f'fill="none" stroke-linecap="round" transform="rotate({rot} {x + 28} {y})"/>')
        elif i % 3 == 1:
            body.append(f'<rect x="{x}" y="{y}" width="20" height="34" rx="4" fill="{col}" '
                        f'transform="rotate({rot} {x + 10} {y + 17})"/>')
        else:
            body.append(sparkle(x, y, 18, col))
    return svg(1080, 520, "".join(body))


def title_ribbon(fill, edge):
    """A ribbon banner for the result's title, 760 x 190."""
    body = (f'<path d="M8 60 L120 60 L120 170 L8 170 L50 115 Z" fill="{edge}"/>'
            f'<path d="M752 60 L640 60 L640 170 L752 170 L710 115 Z" fill="{edge}"/>'
            f'<rect x="90" y="20" width="580" height="130" rx="30" fill="{fill}" stroke="{edge}" '
            f'stroke-width="6"/>'
            f'<rect x="112" y="32" width="536" height="40" rx="20" fill="#ffffff" fill-opacity="0.18"/>'
            + star(60, 30, 16, GOLD) + star(700, 30, 16, GOLD))
    return svg(760, 190, body)


def reward_ban():
    return svg(560, 120, pill(560, 120, CREAM, BLUSH_DARK))


def bar():
    """The multiplier bar, 740 x 110: seven cells, one under each place the arrow rests (x2
    at the two turning points, then x3, x4 and x5 at the centre)."""
    w = 740
    cells = []
    colours = ["#fce0ea", BLUSH, "#f59cc0", ROSE, "#f59cc0", BLUSH, "#fce0ea"]
    for i, col in enumerate(colours):
        x = w // 2 + (i - 3) * 96 - 46
        cells.append(f'<rect x="{x}" y="18" width="92" height="74" rx="14" fill="{col}"/>')
    return svg(w, 110, panel(w, 110, CREAM, BLUSH_DARK, 54) + "".join(cells))


def arrow():
    return svg(70, 80, f'<path d="M6 6 H64 L35 74 Z" fill="{GOLD}" stroke="{GOLD_DARK}" '
                       'stroke-width="5" stroke-linejoin="round"/>')


def video_button():
    """A rose pill with the play glyph on its left, 560 x 140."""
    body = (pill(560, 140, ROSE, ROSE_DARK) +
            '<circle cx="80" cy="70" r="42" fill="#ffffff"/>'
            f'<path d="M66 48 L102 70 L66 92 Z" fill="{ROSE}"/>')
    return svg(560, 140, body)


def button(fill, edge, w=320, h=120):
    return svg(w, h, pill(w, h, fill, edge))


def round_button(name, fill, edge):
    return svg(160, 160, circle_button(160, fill, edge) + glyph(name, fill, edge, 35, 32, 90))


def green_mark():
    return svg(120, 120, '<rect x="4" y="4" width="112" height="112" rx="20" fill="#22c55e"/>'
                         '<path d="M30 62 L52 84 L92 40" stroke="#ffffff" stroke-width="12" '
                         'fill="none" stroke-linecap="round"/>')


def like():
    """Live gift 0, the like: a heart."""
    return svg(120, 120, f'<path d="M60 104 C-8 60 18 8 60 38 C102 8 128 60 60 104 Z" fill="{ROSE}"/>'
                         + star(92, 26, 10, "#ffffff"))


def write(folder, name, text):
    (folder / (name + ".svg")).write_text(text)


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else "content/art")
    folder = root / "pk_end"
    folder.mkdir(parents=True, exist_ok=True)
    write(folder, "account_light", light_band(GOLD))
    write(folder, "account_light1", light_band("#ffffff"))
    write(folder, "glow", glow())
    write(folder, "yuanhua", flower_ring())
    write(folder, "caidai", confetti())
    write(folder, "title_win", title_ribbon(ROSE, ROSE_DARK))
    write(folder, "title_lose", title_ribbon(LILAC, LILAC_DARK))
    write(folder, "title_draw", title_ribbon(GOLD, GOLD_DARK))
    write(folder, "reward_ban", reward_ban())
    write(folder, "bar", bar())
    write(folder, "arrow", arrow())
    write(folder, "btn_video", video_button())
    write(folder, "btn_rose", button(ROSE, ROSE_DARK))
    write(folder, "btn_lilac", button(LILAC, LILAC_DARK))
    write(folder, "btn_plain", button(CREAM, BLUSH_DARK, 400, 100))
    write(folder, "btn_dress", round_button("dress", ROSE, ROSE_DARK))
    write(folder, "btn_photo", round_button("photo", LILAC, LILAC_DARK))
    write(folder, "green", green_mark())
    write(folder, "gift_0", like())
    for i in range(1, 5):
        write(folder, f"gift_{i}", gift(i))


if __name__ == "__main__":
    main()
