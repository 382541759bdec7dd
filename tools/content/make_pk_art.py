#!/usr/bin/env python3
"""Writes the duel screens' art as SVG: the theme choice (backdrop, tiles and their frames,
the highlight, the spread glow, the start button), the versus splash halves, the VS emblem
and the score reveal's slider band with its badges.

Deterministic: the same script always writes the same bytes. Colours are the art guide's
palette; the opponent's side is a cool periwinkle against the player's rose. The tile
pictures are crops of the duel backgrounds in content/art/dress/photo, so a tile always
matches the scene it stands for.
    tools/content/make_pk_art.py content
"""
import random
import re
import sys
from pathlib import Path

from svgkit import svg, sparkle

ROSE = "#ee6a9c"
ROSE_DARK = "#c94f80"
BLUSH = "#f7b5cf"
BLUSH_DARK = "#e58fb0"
CREAM = "#fff7fa"
LILAC = "#9d93b3"
LILAC_DARK = "#7f7696"
PLUM = "#5a3d55"
GOLD = "#f6c343"
GOLD_DARK = "#d9a21f"
BLUE = "#7d8fe0"
BLUE_DARK = "#5f70c4"

THEMES = range(1, 11)  # Theme rows 1-10, two scenes each
TILE = (280, 300)      # tile picture
CROP = (140, 560, 800, 857)  # the part of a 1080 x 1920 backdrop a tile shows


def rrect(x, y, w, h, r, fill, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}" fill="{fill}"{extra}/>'


def panel(w, h, fill, edge, r=None, band=True):
    """A rounded panel with a 4-unit darker outline and the soft highlight band."""
    r = r if r is not None else min(w, h) / 10
    body = rrect(2, 2, w - 4, h - 4, r, fill, f' stroke="{edge}" stroke-width="4"')
    if band:
        body += rrect(10, 8, w - 20, max(6, h * 0.28), max(2, r - 6), "#ffffff", ' fill-opacity="0.18"')
    return body


def pill(w, h, fill, edge):
    return panel(w, h, fill, edge, r=h / 2 - 2)


def heart(cx, cy, s, fill, opacity=1.0, turn=0):
    d = (f"M0 {0.9 * s:.1f} C{-1.3 * s:.1f} {-0.1 * s:.1f} {-0.7 * s:.1f} {-1.1 * s:.1f} 0 {-0.45 * s:.1f} "
         f"C{0.7 * s:.1f} {-1.1 * s:.1f} {1.3 * s:.1f} {-0.1 * s:.1f} 0 {0.9 * s:.1f} Z")
    return (f'<path transform="translate({cx:.1f} {cy:.1f}) rotate({turn:.0f})" d="{d}" '
            f'fill="{fill}" fill-opacity="{opacity:.2f}"/>')


def choose_bg():
    """Blush to cream with faint diagonal ribbons, hearts and sparkles."""
    rnd = random.Random(102)
    body = ('<defs><linearGradient id="cb" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{BLUSH}"/><stop offset="1" stop-color="{CREAM}"/>'
            '</linearGradient></defs><rect width="1080" height="1920" fill="url(#cb)"/>')
    for i in range(-2, 8):
        x = i * 260
        body += (f'<path d="M{x} 0 L{x + 120} 0 L{x - 480} 1920 L{x - 600} 1920 Z" '
                 f'fill="#ffffff" fill-opacity="0.16"/>')
    for _ in range(26):
        x, y = rnd.uniform(30, 1050), rnd.uniform(30, 1890)
        if rnd.random() < 0.5:
            body += heart(x, y, rnd.uniform(14, 26), "#ffffff", rnd.uniform(0.35, 0.6), rnd.uniform(-25, 25))
        else:
            body += sparkle(x, y, rnd.uniform(12, 24), rnd.choice(["#ffffff", GOLD]), rnd.uniform(0.4, 0.7))
    return svg(1080, 1920, body)


def theme_icon(theme):
    """The theme's glyph, drawn within +-40 units around (0, 0)."""
    o = f'stroke="{PLUM}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'
    if theme == 1:  # beach: the sun over a wave
        return (f'<circle cx="0" cy="-6" r="20" fill="{GOLD}" {o}/>'
                f'<path d="M-34 22 Q-17 8 0 22 T34 22" fill="none" {o.replace("4", "6", 1)}/>')
    if theme == 2:  # campus: an open book
        return (f'<path d="M0 -18 Q-18 -28 -36 -22 V22 Q-18 16 0 26 Z" fill="{CREAM}" {o}/>'
                f'<path d="M0 -18 Q18 -28 36 -22 V22 Q18 16 0 26 Z" fill="{BLUSH}" {o}/>')
    if theme == 3:  # city night: a crescent moon and a star
        return (f'<path d="M6 -30 A30 30 0 1 0 30 16 A24 24 0 1 1 6 -30 Z" fill="{GOLD}" {o}/>'
                + sparkle(22, -18, 12, "#ffffff"))
    if theme == 4:  # garden tea: a teacup
        return (f'<path d="M-30 -12 H22 V4 Q22 26 -4 26 Q-30 26 -30 4 Z" fill="{CREAM}" {o}/>'
                f'<path d="M22 -6 Q36 -6 34 6 Q32 16 20 14" fill="none" {o}/>'
                f'<circle cx="-4" cy="6" r="7" fill="{ROSE}"/>')
    if theme == 5:  # winter: a snowflake
        arms = "".join(f'<path d="M0 0 L0 -32 M0 -20 L-9 -28 M0 -20 L9 -28" transform="rotate({a})" '
                       f'fill="none" stroke="{BLUE_DARK}" stroke-width="6" stroke-linecap="round"/>'
                       for a in range(0, 360, 60))
        return arms
    if theme == 6:  # music festival: a double note
        return (f'<path d="M-16 18 V-22 L24 -30 V10" fill="none" {o.replace("4", "7", 1)}/>'
                f'<ellipse cx="-22" cy="20" rx="11" ry="8" fill="{ROSE}" {o}/>'
                f'<ellipse cx="18" cy="12" rx="11" ry="8" fill="{ROSE}" {o}/>')
    if theme == 7:  # office: a briefcase
        return (f'<rect x="-32" y="-14" width="64" height="40" rx="8" fill="{LILAC}" {o}/>'
                f'<path d="M-12 -14 V-24 H12 V-14" fill="none" {o}/>'
                f'<rect x="-6" y="0" width="12" height="8" rx="2" fill="{GOLD}"/>')
    if theme == 8:  # sports: a ball
        return (f'<circle cx="0" cy="0" r="28" fill="#ffffff" {o}/>'
                f'<path d="M-28 0 H28 M0 -28 Q-16 0 0 28 M0 -28 Q16 0 0 28" fill="none" {o}/>')
    if theme == 9:  # royal ball: a crown
        return (f'<path d="M-32 20 L-28 -20 L-12 -2 L0 -28 L12 -2 L28 -20 L32 20 Z" fill="{GOLD}" {o}/>'
                f'<circle cx="0" cy="8" r="6" fill="{ROSE}"/>')
    # rainy day: an umbrella
    return (f'<path d="M-34 0 Q0 -44 34 0 Z" fill="{BLUE}" {o}/>'
            f'<path d="M0 0 V24 Q0 32 -8 30" fill="none" {o}/>')


def tile_picture(theme, scene, photo_dir):
    """A crop of the duel backdrop of that theme and scene, with the theme's glyph."""
    text = (photo_dir / f"pk_{theme}_{scene}.svg").read_text()
    inner = re.sub(r"^\s*<svg[^>]*>", "", text, count=1)
    inner = re.sub(r"</svg>\s*$", "", inner)
    x, y, w, h = CROP
    k = w / TILE[0]  # backdrop units per tile pixel
    cx, cy = x + w / 2, y + h - 64 * k
    badge = (f'<g transform="translate({cx:.1f} {cy:.1f}) scale({k:.3f})">'
             f'<circle cx="0" cy="0" r="48" fill="{CREAM}" fill-opacity="0.92" stroke="{BLUSH_DARK}" '
             f'stroke-width="4"/>{theme_icon(theme)}</g>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{TILE[0]}" height="{TILE[1]}" '
            f'viewBox="{x} {y} {w} {h}">{inner}{badge}</svg>\n')


def tile_frame():
    return svg(300, 376, panel(300, 376, CREAM, BLUSH_DARK, 30, band=False))


def tile_check():
    """The highlight: a rose frame with a soft outer glow and gold corner sparkles."""
    body = rrect(4, 4, 312, 388, 34, "none", f' stroke="{ROSE}" stroke-opacity="0.35" stroke-width="8"')
    body += rrect(12, 12, 296, 372, 30, "none", f' stroke="{ROSE}" stroke-width="10"')
    for cx, cy in ((22, 22), (298, 22), (22, 374), (298, 374)):
        body += sparkle(cx, cy, 18, GOLD)
    return svg(320, 396, body)


def kuosan():
    """The spread glow around the landed tile: gold rings fading outward, a few sparkles."""
    body = ""
    for i, op in enumerate((0.9, 0.55, 0.3, 0.15)):
        inset = 20 + i * 14
        body += rrect(inset, inset, 380 - 2 * inset, 460 - 2 * inset, 40, "none",
                      f' stroke="{GOLD}" stroke-opacity="{op}" stroke-width="6"')
    for cx, cy, r in ((40, 70, 22), (340, 40, 18), (350, 400, 24), (30, 420, 16), (190, 14, 14)):
        body += sparkle(cx, cy, r, "#ffffff")
    return svg(380, 460, body)


def vs_emblem(w=220, h=170):
    """A gold V and S on a rose burst: drawn as shapes, so no font is needed."""
    cx, cy = w / 2, h / 2
    pts = []
    for k in range(16):
        r = (h * 0.5 if k % 2 == 0 else h * 0.36)
        import math
        a = math.pi * 2 * k / 16
        pts.append((cx + r * math.cos(a) * w / h, cy + r * math.sin(a)))
    burst = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z"
    body = f'<path d="{burst}" fill="{ROSE}" stroke="{ROSE_DARK}" stroke-width="4"/>'
    s = h / 170
    v = (f"M{cx - 86 * s:.1f} {cy - 44 * s:.1f} L{cx - 60 * s:.1f} {cy - 44 * s:.1f} "
         f"L{cx - 40 * s:.1f} {cy + 14 * s:.1f} L{cx - 20 * s:.1f} {cy - 44 * s:.1f} "
         f"L{cx + 6 * s:.1f} {cy - 44 * s:.1f} L{cx - 26 * s:.1f} {cy + 46 * s:.1f} "
         f"L{cx - 54 * s:.1f} {cy + 46 * s:.1f} Z")
    sx = cx + 48 * s
    sp = (f"M{sx + 34 * s:.1f} {cy - 34 * s:.1f} C{sx + 20 * s:.1f} {cy - 50 * s:.1f} {sx - 36 * s:.1f} {cy - 50 * s:.1f} "
          f"{sx - 36 * s:.1f} {cy - 20 * s:.1f} C{sx - 36 * s:.1f} {cy + 6 * s:.1f} {sx + 30 * s:.1f} {cy - 4 * s:.1f} "
          f"{sx + 30 * s:.1f} {cy + 20 * s:.1f} C{sx + 30 * s:.1f} {cy + 44 * s:.1f} {sx - 22 * s:.1f} {cy + 48 * s:.1f} "
          f"{sx - 38 * s:.1f} {cy + 30 * s:.1f}")
    body += f'<path d="{v}" fill="{GOLD}" stroke="{PLUM}" stroke-width="{5 * s:.1f}" stroke-linejoin="round"/>'
    body += (f'<path d="{sp}" fill="none" stroke="{PLUM}" stroke-width="{26 * s:.1f}" stroke-linecap="round"/>'
             f'<path d="{sp}" fill="none" stroke="{GOLD}" stroke-width="{16 * s:.1f}" stroke-linecap="round"/>')
    return svg(w, h, body)


def head_frame(fill):
    return svg(200, 200, f'<circle cx="100" cy="100" r="98" fill="{CREAM}"/>'
                         f'<circle cx="100" cy="100" r="86" fill="none" stroke="{fill}" stroke-width="12"/>')


def splash_half(fill, edge, left):
    """One slanted half of the versus splash, with speed lines."""
    if left:
        d = "M0 0 H1080 V760 L0 1040 Z"
    else:
        d = "M0 280 L1080 0 V1040 H0 Z"
    body = f'<path d="{d}" fill="{fill}" stroke="{edge}" stroke-width="8"/>'
    rnd = random.Random(7 if left else 8)
    for _ in range(14):
        y = rnd.uniform(330, 700)
        x = rnd.uniform(0, 700)
        body += rrect(x, y, rnd.uniform(160, 380), 10, 5, "#ffffff", f' fill-opacity="{rnd.uniform(0.2, 0.4):.2f}"')
    return svg(1080, 1040, body)


def crown():
    body = (f'<path d="M8 70 L14 18 L36 44 L50 8 L64 44 L86 18 L92 70 Z" fill="{GOLD}" '
            f'stroke="{GOLD_DARK}" stroke-width="4" stroke-linejoin="round"/>'
            f'<rect x="8" y="66" width="84" height="12" rx="4" fill="{GOLD_DARK}"/>'
            f'<circle cx="50" cy="52" r="7" fill="{ROSE}"/>')
    return svg(100, 84, body)


def broken_heart():
    body = heart(45, 44, 32, LILAC, 1.0)
    body += f'<path d="M45 16 L38 34 L50 44 L40 60 L45 74" fill="none" stroke="{CREAM}" stroke-width="6" stroke-linejoin="round"/>'
    return svg(90, 84, body)


def draw_star():
    import math
    pts = []
    for k in range(10):
        r = 42 if k % 2 == 0 else 18
        a = -math.pi / 2 + math.pi * k / 5
        pts.append((45 + r * math.cos(a), 46 + r * math.sin(a)))
    d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z"
    return svg(90, 90, f'<path d="{d}" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="4" stroke-linejoin="round"/>')


def main():
    content = Path(sys.argv[1] if len(sys.argv) > 1 else "content")
    out = content / "art" / "pk"
    photo = content / "art" / "dress" / "photo"
    out.mkdir(parents=True, exist_ok=True)

    def write(name, text):
        (out / f"{name}.svg").write_text(text)

    write("choose_bg", choose_bg())
    for t in THEMES:
        for k in (1, 2):
            write(f"pk_slt_{t}_{k}", tile_picture(t, k, photo))
    write("tile_frame", tile_frame())
    write("tile_check", tile_check())
    write("tab_normal", svg(276, 64, pill(276, 64, LILAC, LILAC_DARK)))
    write("tab_check", svg(276, 64, pill(276, 64, ROSE, ROSE_DARK)))
    write("kuosan", kuosan())
    write("vs", vs_emblem())
    write("vs_small", vs_emblem(120, 92))
    write("head_frame_red", head_frame(ROSE))
    write("head_frame_blue", head_frame(BLUE))
    write("name_bar", svg(220, 60, pill(220, 60, PLUM, "#3f2a3c")))
    write("start_btn", svg(440, 150, pill(440, 150, ROSE, ROSE_DARK)))
    write("splash_left", splash_half(ROSE, ROSE_DARK, True))
    write("splash_right", splash_half(BLUE, BLUE_DARK, False))
    write("bar_blue", svg(480, 64, pill(480, 64, BLUE, BLUE_DARK)))
    write("bar_red", svg(480, 64, rrect(4, 6, 472, 52, 8, ROSE) + rrect(10, 10, 460, 14, 6, "#ffffff", ' fill-opacity="0.18"')))
    write("wait_ban", svg(460, 170, panel(460, 170, CREAM, BLUSH_DARK, 40)))
    write("crown", crown())
    write("heart_broken", broken_heart())
    write("star_draw", draw_star())
    write("title_ban", svg(640, 110, pill(640, 110, CREAM, BLUSH_DARK)))


if __name__ == "__main__":
    main()
