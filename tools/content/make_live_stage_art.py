#!/usr/bin/env python3
"""Writes the live stage's own art as SVG: the two stage halves shown until a show's
pictures load, the contestants' banners, the score bar with its divider and glows, the
3-2-1 digits, the gift bar, the like button, the gift banner, the choice highlights and
the closing view.

Deterministic: the same script always writes the same bytes. Colours are the art guide's
palette; the left contestant is rose, the right a cool periwinkle, as in the duels.
    tools/content/make_live_stage_art.py content
"""
import math
import random
import sys
from pathlib import Path

from svgkit import svg, sparkle

ROSE = "#ee6a9c"
ROSE_DARK = "#c94f80"
BLUSH = "#f7b5cf"
CREAM = "#fff7fa"
LILAC = "#9d93b3"
LILAC_DARK = "#7f7696"
PLUM = "#5a3d55"
PLUM_DARK = "#3f2a3c"
GOLD = "#f6c343"
GOLD_DARK = "#d9a21f"
BLUE = "#7d8fe0"
BLUE_DARK = "#5f70c4"
NIGHT = "#140c17"


def rrect(x, y, w, h, r, fill, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}" fill="{fill}"{extra}/>'


def panel(w, h, fill, edge, r=None, band=True, opacity=1.0):
    """A rounded panel with a 4-unit darker outline and the soft highlight band."""
    r = r if r is not None else min(w, h) / 10
    body = rrect(2, 2, w - 4, h - 4, r, fill,
                 f' stroke="{edge}" stroke-width="4" fill-opacity="{opacity:.2f}"')
    if band:
        body += rrect(10, 8, w - 20, max(6, h * 0.28), max(2, r - 6), "#ffffff", ' fill-opacity="0.18"')
    return body


def pill(w, h, fill, edge, opacity=1.0):
    return panel(w, h, fill, edge, r=h / 2 - 2, opacity=opacity)


def heart_path(cx, cy, s):
    return (f"M{cx:.1f} {cy + 0.9 * s:.1f} "
            f"C{cx - 1.3 * s:.1f} {cy - 0.1 * s:.1f} {cx - 0.7 * s:.1f} {cy - 1.1 * s:.1f} {cx:.1f} {cy - 0.45 * s:.1f} "
            f"C{cx + 0.7 * s:.1f} {cy - 1.1 * s:.1f} {cx + 1.3 * s:.1f} {cy - 0.1 * s:.1f} {cx:.1f} {cy + 0.9 * s:.1f} Z")


def heart(cx, cy, s, fill, opacity=1.0, edge=None):
    stroke = f' stroke="{edge}" stroke-width="4" stroke-linejoin="round"' if edge else ""
    return f'<path d="{heart_path(cx, cy, s)}" fill="{fill}" fill-opacity="{opacity:.2f}"{stroke}/>'


def radial(gid, colour, inner=0.9, outer=0.0):
    return (f'<defs><radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="0" stop-color="{colour}" stop-opacity="{inner}"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="{outer}"/></radialGradient></defs>')


def stage_half(top, bottom, light, seed):
    """A muted stage: a gradient wall, curtain folds, two spotlight cones and a floor."""
    rnd = random.Random(seed)
    body = ('<defs><linearGradient id="w" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            '</linearGradient>'
            '<linearGradient id="cone" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{light}" stop-opacity="0.55"/>'
            f'<stop offset="1" stop-color="{light}" stop-opacity="0"/></linearGradient></defs>'
            '<rect width="1080" height="1920" fill="url(#w)"/>')
    for i in range(9):
        x = i * 135
        body += f'<rect x="{x}" y="0" width="70" height="1380" fill="#ffffff" fill-opacity="0.05"/>'
    for cx in (300, 780):
        body += f'<path d="M{cx - 40} 0 L{cx + 40} 0 L{cx + 260} 1440 L{cx - 260} 1440 Z" fill="url(#cone)"/>'
    body += f'<rect x="0" y="1380" width="1080" height="540" fill="{bottom}"/>'
    body += f'<ellipse cx="540" cy="1420" rx="520" ry="70" fill="#ffffff" fill-opacity="0.12"/>'
    for _ in range(18):
        x, y = rnd.uniform(30, 1050), rnd.uniform(40, 1300)
        body += sparkle(x, y, rnd.uniform(8, 18), "#ffffff", rnd.uniform(0.25, 0.5))
    return svg(1080, 1920, body)


def head_ban(colour, edge):
    body = pill(360, 120, CREAM, edge, opacity=0.92)
    body += f'<circle cx="62" cy="60" r="52" fill="{colour}" stroke="{edge}" stroke-width="4"/>'
    return svg(360, 120, body)


def small_heart():
    return svg(40, 40, heart(20, 20, 16, ROSE, 1.0, ROSE_DARK))


def small_eye():
    body = (f'<path d="M2 20 Q20 2 38 20 Q20 38 2 20 Z" fill="{CREAM}" stroke="{LILAC_DARK}" stroke-width="3"/>'
            f'<circle cx="20" cy="20" r="7" fill="{PLUM}"/>')
    return svg(40, 40, body)


def bar(colour, edge):
    return svg(1080, 64, rrect(0, 4, 1080, 56, 8, colour) + rrect(0, 8, 1080, 14, 6, "#ffffff", ' fill-opacity="0.22"')
               + f'<rect x="0" y="58" width="1080" height="6" fill="{edge}"/>')


def divider():
    body = rrect(22, 0, 16, 100, 8, "#ffffff", f' stroke="{GOLD_DARK}" stroke-width="3"')
    body += sparkle(30, 50, 28, GOLD, 0.95)
    return svg(60, 100, body)


def divider_glow():
    return svg(140, 140, radial("g", GOLD, 0.8) + '<circle cx="70" cy="70" r="70" fill="url(#g)"/>'
               + sparkle(70, 70, 40, "#ffffff", 0.9))


def glow_burst(colour, size, rays):
    c = size / 2
    body = radial("g", colour, 0.75) + f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#g)"/>'
    for k in range(rays):
        a = 2 * math.pi * k / rays
        body += sparkle(c + math.cos(a) * c * 0.55, c + math.sin(a) * c * 0.55, size * 0.1, "#ffffff", 0.8)
    return svg(size, size, body)


def band(colour):
    body = ('<defs><linearGradient id="b" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{colour}" stop-opacity="0"/>'
            f'<stop offset="0.5" stop-color="{colour}" stop-opacity="0.7"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></linearGradient></defs>'
            '<rect width="64" height="160" fill="url(#b)"/>')
    return svg(64, 160, body)


def light_line():
    body = ('<defs><linearGradient id="l" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0"/>'
            '<stop offset="0.5" stop-color="#ffffff" stop-opacity="0.95"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient></defs>'
            '<rect x="4" width="12" height="160" rx="6" fill="url(#l)"/>')
    return svg(20, 160, body)


def marker(colour, edge):
    body = (f'<path d="M10 6 L70 6 Q76 6 72 12 L44 58 Q40 64 36 58 L8 12 Q4 6 10 6 Z" fill="{colour}" '
            f'stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>' + heart(40, 24, 11, "#ffffff"))
    return svg(80, 66, body)


def bubble(w, h, fill, edge, tail_x):
    body = rrect(2, 2, w - 4, h - 26, (h - 26) / 2 - 2, fill, f' stroke="{edge}" stroke-width="4"')
    body += (f'<path d="M{tail_x - 18} {h - 26} L{tail_x} {h - 2} L{tail_x + 18} {h - 26} Z" fill="{fill}" '
             f'stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>'
             f'<rect x="{tail_x - 16}" y="{h - 30}" width="32" height="8" fill="{fill}"/>')
    return svg(w, h, body)


def like_hint():
    """The bubble over the like button: a heart and three taps."""
    body = bubble(260, 150, CREAM, ROSE_DARK, 200)
    body_inner = heart(80, 60, 30, ROSE, 1.0, ROSE_DARK)
    for k, x in enumerate((140, 175, 210)):
        body_inner += f'<circle cx="{x}" cy="62" r="{9 - k}" fill="{ROSE}" fill-opacity="{0.9 - 0.2 * k:.1f}"/>'
    return body.replace("</svg>", body_inner + "</svg>")


def floor_glow(colour):
    return svg(460, 140, radial("g", colour, 0.85) + '<ellipse cx="230" cy="70" rx="230" ry="70" fill="url(#g)"/>'
               + '<ellipse cx="230" cy="70" rx="150" ry="36" fill="#ffffff" fill-opacity="0.35"/>')


def digit(n):
    body = radial("g", GOLD, 0.6) + '<circle cx="180" cy="180" r="180" fill="url(#g)"/>'
    body += f'<circle cx="180" cy="180" r="130" fill="{ROSE}" stroke="{CREAM}" stroke-width="12"/>'
    # Digits as strokes: the rasteriser draws no text.
    strokes = {
        1: "M150 120 L192 96 L192 264",
        2: "M128 134 C128 84 232 84 232 134 C232 180 128 210 128 264 L236 264",
        3: "M130 110 C150 80 230 84 228 128 C226 166 180 172 168 174 C190 174 234 182 232 222 "
           "C230 270 150 276 128 244",
    }[n]
    for colour, width in ((ROSE_DARK, 46), (CREAM, 30)):
        body += (f'<path d="{strokes}" fill="none" stroke="{colour}" stroke-width="{width}" '
                 'stroke-linecap="round" stroke-linejoin="round"/>')
    for k in range(6):
        a = 2 * math.pi * k / 6 + 0.4
        body += sparkle(180 + math.cos(a) * 160, 180 + math.sin(a) * 160, 18, "#ffffff", 0.9)
    return svg(360, 360, body)


def down_plate():
    body = ('<defs><linearGradient id="d" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{NIGHT}" stop-opacity="0"/>'
            f'<stop offset="0.35" stop-color="{NIGHT}" stop-opacity="0.55"/>'
            f'<stop offset="1" stop-color="{NIGHT}" stop-opacity="0.75"/></linearGradient></defs>'
            '<rect width="1080" height="300" fill="url(#d)"/>')
    return svg(1080, 300, body)


def gift_cell():
    return svg(150, 150, panel(150, 150, CREAM, BLUSH, 30, opacity=0.95))


def badge():
    return svg(56, 56, f'<circle cx="28" cy="28" r="25" fill="{ROSE}" stroke="{CREAM}" stroke-width="4"/>')


def like_button():
    body = f'<circle cx="90" cy="90" r="86" fill="{ROSE}" stroke="{ROSE_DARK}" stroke-width="4"/>'
    body += f'<ellipse cx="90" cy="40" rx="56" ry="20" fill="#ffffff" fill-opacity="0.18"/>'
    body += heart(90, 96, 40, CREAM)
    return svg(180, 180, body)


def like_glow(colour):
    return svg(260, 260, radial("g", colour, 0.7) + '<circle cx="130" cy="130" r="130" fill="url(#g)"/>'
               + "".join(heart(130 + math.cos(a) * 96, 130 + math.sin(a) * 96, 14, "#ffffff", 0.85)
                         for a in (0.3, 1.5, 2.7, 3.9, 5.1)))


def gift_hint():
    """Four gift boxes, greyed, and a small lock: the gifts open with the race."""
    body = pill(640, 140, PLUM, PLUM_DARK, opacity=0.7)
    for k in range(4):
        x = 60 + k * 120
        body += rrect(x, 40, 80, 70, 10, LILAC, f' stroke="{LILAC_DARK}" stroke-width="4"')
        body += f'<rect x="{x + 34}" y="40" width="12" height="70" fill="{LILAC_DARK}"/>'
        body += f'<rect x="{x}" y="58" width="80" height="10" fill="{LILAC_DARK}"/>'
    body += (f'<path d="M546 66 v-10 a22 22 0 0 1 44 0 v10" fill="none" stroke="{GOLD}" stroke-width="8"/>'
             + rrect(536, 66, 64, 48, 8, GOLD, f' stroke="{GOLD_DARK}" stroke-width="4"'))
    return svg(640, 140, body)


def banner():
    body = ('<defs><linearGradient id="bn" x1="0" y1="0" x2="1" y2="0">'
            f'<stop offset="0" stop-color="{ROSE}"/><stop offset="1" stop-color="{BLUSH}" stop-opacity="0.3"/>'
            '</linearGradient></defs>'
            f'<rect x="2" y="2" width="576" height="106" rx="52" fill="url(#bn)" stroke="{CREAM}" stroke-width="4"/>')
    return svg(580, 110, body)


def combo_ban():
    return svg(200, 80, pill(200, 80, GOLD, GOLD_DARK))


def time_ban():
    return svg(160, 60, pill(160, 60, PLUM, PLUM_DARK, opacity=0.85))


def back_button():
    body = f'<circle cx="45" cy="45" r="41" fill="{PLUM}" fill-opacity="0.6" stroke="{CREAM}" stroke-width="4"/>'
    body += f'<path d="M52 26 L32 45 L52 64" fill="none" stroke="{CREAM}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>'
    return svg(90, 90, body)


def title_ban():
    return svg(600, 96, pill(600, 96, ROSE, ROSE_DARK, opacity=0.95))


def comet(colour):
    body = ('<defs><linearGradient id="c" x1="0" y1="0" x2="1" y2="0">'
            f'<stop offset="0" stop-color="{colour}" stop-opacity="0"/>'
            f'<stop offset="1" stop-color="{colour}" stop-opacity="0.95"/></linearGradient></defs>'
            '<path d="M0 40 L90 22 L90 58 Z" fill="url(#c)"/>'
            f'<circle cx="96" cy="40" r="22" fill="{colour}"/>' + sparkle(96, 40, 20, "#ffffff", 0.95))
    return svg(120, 80, body)


def landing(colour):
    body = radial("g", colour, 0.8) + '<circle cx="100" cy="100" r="100" fill="url(#g)"/>'
    for k in range(8):
        a = 2 * math.pi * k / 8
        body += sparkle(100 + math.cos(a) * 62, 100 + math.sin(a) * 62, 18, "#ffffff", 0.9)
    return svg(200, 200, body)


def closing_plate():
    """The closing view: a crown over a ribbon, sparkles around."""
    rnd = random.Random(61)
    body = panel(640, 300, CREAM, BLUSH, 60, opacity=0.95)
    body += (f'<path d="M220 190 L240 90 L290 140 L320 70 L350 140 L400 90 L420 190 Z" fill="{GOLD}" '
             f'stroke="{GOLD_DARK}" stroke-width="5" stroke-linejoin="round"/>'
             + rrect(214, 188, 212, 26, 8, GOLD_DARK)
             + f'<circle cx="320" cy="160" r="12" fill="{ROSE}"/>'
             + "".join(heart(x, 250, 16, ROSE, 1.0, ROSE_DARK) for x in (260, 320, 380)))
    for _ in range(10):
        body += sparkle(rnd.uniform(60, 580), rnd.uniform(40, 200), rnd.uniform(10, 20), GOLD, 0.9)
    return svg(640, 300, body)


def skip_button():
    body = pill(220, 96, LILAC, LILAC_DARK)
    for x in (86, 122):
        body += f'<path d="M{x} 30 L{x + 30} 48 L{x} 66 Z" fill="{CREAM}"/>'
    return svg(220, 96, body)


def main():
    content = Path(sys.argv[1] if len(sys.argv) > 1 else "content")
    out = content / "art" / "live_stage"
    out.mkdir(parents=True, exist_ok=True)

    def write(name, text):
        (out / f"{name}.svg").write_text(text)

    write("stage_left", stage_half("#6d4a78", "#3a2540", BLUSH, 11))
    write("stage_right", stage_half("#4d5588", "#272c4a", "#c9d1ff", 12))
    write("head_ban_red", head_ban(ROSE, ROSE_DARK))
    write("head_ban_blue", head_ban(BLUE, BLUE_DARK))
    write("icon_heart", small_heart())
    write("icon_eye", small_eye())
    write("title_ban", title_ban())
    write("bar_red", bar(ROSE, ROSE_DARK))
    write("bar_blue", bar(BLUE, BLUE_DARK))
    write("divider", divider())
    write("divider_glow", divider_glow())
    write("time_ban", time_ban())
    write("combo_ban", combo_ban())
    write("marker", marker(GOLD, GOLD_DARK))
    write("bubble", bubble(560, 140, CREAM, BLUSH, 280))
    write("like_hint", like_hint())
    write("floor_red", floor_glow(ROSE))
    write("floor_blue", floor_glow(BLUE))
    write("glow_red_1", glow_burst(ROSE, 140, 4))
    write("glow_red_2", glow_burst(ROSE, 220, 6))
    write("glow_blue_1", glow_burst(BLUE, 140, 4))
    write("glow_blue_2", glow_burst(BLUE, 220, 6))
    write("band_red", band(ROSE))
    write("band_blue", band(BLUE))
    write("band_gold", band(GOLD))
    write("light_line", light_line())
    for n in (1, 2, 3):
        write(f"num_{n}", digit(n))
    write("down_plate", down_plate())
    write("gift_cell", gift_cell())
    write("badge", badge())
    write("like_btn", like_button())
    write("like_glow_1", like_glow(ROSE))
    write("like_glow_2", like_glow(GOLD))
    write("gift_hint", gift_hint())
    write("banner", banner())
    write("back_btn", back_button())
    write("comet_red", comet(ROSE))
    write("comet_blue", comet(BLUE))
    write("land_red", landing(ROSE))
    write("land_blue", landing(BLUE))
    write("closing", closing_plate())
    write("skip_btn", skip_button())


if __name__ == "__main__":
    main()
