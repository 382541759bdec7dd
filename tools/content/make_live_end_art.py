#!/usr/bin/env python3
"""Writes the live show's result screen and comment rows' art as SVG: the result card, the
win and loss title banners, the rising glow and the confetti of a win, the gift list's
cells, the bonus pill, the two claim buttons, the hint panel, the comment bubble and the
viewers' emoji.

Deterministic: the same script always writes the same bytes. Shapes and colours come from
the home and duel result generators, so the screens stay one style.
    tools/content/make_live_end_art.py content/art
"""
import math
import sys
from pathlib import Path

from make_home_art import (BLUSH, BLUSH_DARK, CREAM, GOLD, GOLD_DARK, LILAC, LILAC_DARK, MINT,
                           PLUM, ROSE, ROSE_DARK, SKY, heart, panel, pill, star)
from svgkit import sparkle, svg

NIGHT = "#140c17"


def card():
    """The result card, 900 x 740, drawn to slice: a cream panel with a soft inner edge."""
    w, h = 900, 740
    body = (panel(w, h, CREAM, BLUSH_DARK, 90) +
            f'<rect x="16" y="16" width="{w - 32}" height="{h - 32}" rx="76" fill="none" '
            f'stroke="{BLUSH}" stroke-width="3" stroke-opacity="0.7"/>')
    return svg(w, h, body)


def title_banner(fill, edge, accent):
    """A ribbon for the result's title, 760 x 190, with a heart at each end."""
    body = (f'<path d="M8 60 L120 60 L120 170 L8 170 L50 115 Z" fill="{edge}"/>'
            f'<path d="M752 60 L640 60 L640 170 L752 170 L710 115 Z" fill="{edge}"/>'
            f'<rect x="90" y="20" width="580" height="130" rx="30" fill="{fill}" stroke="{edge}" '
            'stroke-width="6"/>'
            '<rect x="112" y="32" width="536" height="40" rx="20" fill="#ffffff" fill-opacity="0.18"/>'
            + heart(62, 36, 18, accent) + heart(698, 36, 18, accent))
    return svg(760, 190, body)


def glow_up():
    """A soft gold glow with rays fanning upward from below the title, 1000 x 800. The rays
    fade with distance through their gradient fill."""
    cx, cy = 500, 560
    rays = []
    for i in range(11):
        a = math.radians(-165 + i * 15)
        a0, a1 = a - math.radians(4), a + math.radians(4)
        p0 = (cx + 500 * math.cos(a0), cy + 500 * math.sin(a0))
        p1 = (cx + 500 * math.cos(a1), cy + 500 * math.sin(a1))
        rays.append(f'M{cx} {cy} L{p0[0]:.1f} {p0[1]:.1f} L{p1[0]:.1f} {p1[1]:.1f} Z')
    body = (f'<defs><radialGradient id="r" gradientUnits="userSpaceOnUse" cx="{cx}" cy="{cy}" r="490">'
            '<stop offset="0" stop-color="#fff6c8" stop-opacity="0.75"/>'
            '<stop offset="0.6" stop-color="#fff6c8" stop-opacity="0.3"/>'
            '<stop offset="1" stop-color="#fff6c8" stop-opacity="0"/></radialGradient>'
            f'<radialGradient id="g" gradientUnits="userSpaceOnUse" cx="{cx}" cy="{cy}" r="420">'
            '<stop offset="0" stop-color="#fff3b0" stop-opacity="0.9"/>'
            '<stop offset="0.5" stop-color="#fff3b0" stop-opacity="0.3"/>'
            '<stop offset="1" stop-color="#fff3b0" stop-opacity="0"/></radialGradient></defs>'
            f'<path d="{" ".join(rays)}" fill="url(#r)"/>'
            f'<circle cx="{cx}" cy="{cy}" r="420" fill="url(#g)"/>')
    for x, y, r in ((180, 260, 26), (820, 220, 30), (300, 120, 18), (700, 110, 20), (500, 60, 24)):
        body += sparkle(x, y, r, "#ffffff", 0.9)
    return svg(1000, 800, body)


def confetti():
    """Hearts, stars and ribbons falling across the top of the screen (caidai), 1080 x 560."""
    colours = [ROSE, GOLD, SKY, MINT, LILAC, BLUSH]
    body = []
    for i in range(30):
        x = 24 + (i * 359) % 1030
        y = 30 + (i * 151) % 480
        col = colours[i % len(colours)]
        rot = (i * 53) % 180 - 90
        kind = i % 4
        if kind == 0:
            body.append(f'<g transform="rotate({rot} {x} {y})">{heart(x, y, 16, col)}</g>')
        elif kind == 1:
            body.append(f'<rect x="{x}" y="{y}" width="18" height="32" rx="4" fill="{col}" '
                        f'transform="rotate({rot} {x + 9} {y + 16})"/>')
        elif kind == 2:
            body.append(star(x, y, 16, col))
        else:
            body.append(f'<path d="M{x} {y} q 14 -18 28 0 t 28 0" stroke="{col}" stroke-width="8" '
                        f'fill="none" stroke-linecap="round" transform="rotate({rot} {x + 28} {y})"/>')
    return svg(1080, 560, "".join(body))


def gift_cell():
    """One cell of the gift list, 150 x 170: a white tile with a plum band for the count."""
    body = (panel(150, 170, "#ffffff", BLUSH, 26) +
            f'<path d="M4 124 H146 V140 C146 156 134 166 120 166 H30 C16 166 4 156 4 140 Z" '
            f'fill="{PLUM}" fill-opacity="0.85"/>')
    return svg(150, 170, body)


def bonus_pill():
    return svg(320, 96, pill(320, 96, "#fff1c7", GOLD_DARK))


def button(fill, edge, w=400, h=130):
    return svg(w, h, pill(w, h, fill, edge))


def hint_panel():
    return svg(760, 170, panel(760, 170, "#fde4ee", BLUSH_DARK, 40))


def bubble():
    """The comment row's ground: night at a little over half strength, 200 x 76, to slice."""
    return svg(200, 76, f'<rect x="0" y="0" width="200" height="76" rx="38" fill="{NIGHT}" '
                        'fill-opacity="0.55"/>')


def emoji(kind):
    """The viewers' emoji, 96 x 96: a heart, a star, a laughing face and a clap of hands."""
    if kind == 1:
        body = heart(48, 46, 34, ROSE) + sparkle(70, 24, 10, "#ffffff")
    elif kind == 2:
        body = star(48, 50, 44, GOLD) + sparkle(72, 22, 8, "#ffffff")
    elif kind == 3:
        body = (f'<circle cx="48" cy="48" r="42" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="4"/>'
                f'<path d="M28 40 Q34 32 40 40 M56 40 Q62 32 68 40" stroke="{PLUM}" stroke-width="5" '
                'fill="none" stroke-linecap="round"/>'
                f'<path d="M26 54 Q48 84 70 54 Z" fill="{PLUM}"/>'
                f'<path d="M36 64 Q48 74 60 64 Z" fill="{ROSE}"/>')
    else:
        body = (f'<g transform="rotate(-18 40 52)"><rect x="22" y="22" width="34" height="58" rx="16" '
                f'fill="#f6cfb4" stroke="{ROSE_DARK}" stroke-width="3"/></g>'
                f'<g transform="rotate(18 56 52)"><rect x="40" y="22" width="34" height="58" rx="16" '
                f'fill="#fde3d3" stroke="{ROSE_DARK}" stroke-width="3"/></g>'
                + sparkle(16, 18, 10, GOLD) + sparkle(82, 16, 10, GOLD))
    return svg(96, 96, body)


def write(folder, name, text):
    (folder / (name + ".svg")).write_text(text)


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else "content/art")
    folder = root / "live_end"
    folder.mkdir(parents=True, exist_ok=True)
    write(folder, "card", card())
    write(folder, "title_win", title_banner(ROSE, ROSE_DARK, GOLD))
    write(folder, "title_lose", title_banner(LILAC, LILAC_DARK, BLUSH))
    write(folder, "glow_up", glow_up())
    write(folder, "caidai", confetti())
    write(folder, "gift_cell", gift_cell())
    write(folder, "bonus", bonus_pill())
    write(folder, "btn_claim", button(ROSE, ROSE_DARK))
    write(folder, "btn_next", button(GOLD, GOLD_DARK))
    write(folder, "hint", hint_panel())
    write(folder, "bubble", bubble())
    for kind in range(1, 5):
        write(folder, f"emoji_{kind}", emoji(kind))


if __name__ == "__main__":
    main()
