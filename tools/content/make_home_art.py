#!/usr/bin/env python3
"""Writes the home screen's and the reward popup's art as SVG: the home backdrop, the
feature buttons and their glyphs, the avatars, the live gifts, the currency bar, the reward
frames and the ranking badges.

Deterministic: the same script always writes the same bytes. Colours are the art guide's
palette; one glyph table draws every button, so a change of style is one edit here.
    tools/content/make_home_art.py content/art
"""
import sys
from pathlib import Path

from svgkit import svg

ROSE = "#ee6a9c"
ROSE_DARK = "#c94f80"
BLUSH = "#f7b5cf"
BLUSH_DARK = "#e58fb0"
CREAM = "#fff7fa"
LILAC = "#9d93b3"
LILAC_DARK = "#7d7394"
PLUM = "#5a3d55"
GOLD = "#f6c343"
GOLD_DARK = "#d9a21f"
SKY = "#8fd3f0"
MINT = "#9ee0c4"

HEAD_COUNT = 20
HAIR = ["#5a3d55", "#c9853f", "#f2d27a", "#8a4b2f", "#2f2a3a", "#d9677f", "#9d93b3",
        "#e8a35c", "#6b4a3a", "#b24a5f"]
SKIN = ["#fde3d3", "#f6cfb4", "#e8b48f", "#c98d64", "#9c6646"]
BG = [BLUSH, SKY, MINT, "#f8d9a0", "#d9c8f0"]


def panel(w, h, fill, edge, radius=None):
    r = radius if radius is not None else min(w, h) // 10
    return (f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="{r}" fill="{fill}" '
            f'stroke="{edge}" stroke-width="4"/>')


def pill(w, h, fill, edge):
    r = h // 2
    return (panel(w, h, fill, edge, r) +
            f'<rect x="10" y="8" width="{w - 20}" height="{h // 2 - 10}" rx="{(h // 2 - 10) // 2}" '
            f'fill="#ffffff" fill-opacity="0.18"/>')


def circle_button(size, fill, edge):
    c = size / 2
    return (f'<circle cx="{c}" cy="{c}" r="{c - 3}" fill="{fill}" stroke="{edge}" stroke-width="4"/>'
            f'<ellipse cx="{c}" cy="{c * 0.62}" rx="{c * 0.62}" ry="{c * 0.3}" fill="#ffffff" '
            f'fill-opacity="0.18"/>')


def heart(cx, cy, s, fill):
    return (f'<path d="M{cx} {cy + s * 0.9} C{cx - s * 1.4} {cy - s * 0.1} {cx - s * 0.7} '
            f'{cy - s * 1.1} {cx} {cy - s * 0.35} C{cx + s * 0.7} {cy - s * 1.1} {cx + s * 1.4} '
            f'{cy - s * 0.1} {cx} {cy + s * 0.9} Z" fill="{fill}"/>')


def star(cx, cy, r, fill):
    import math
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}"/>'


# Glyphs on a 100 x 100 box, white on the button colour.
GLYPHS = {
    "dress": '<path d="M38 14 L62 14 L60 30 L80 86 L20 86 L40 30 Z" fill="#fff"/>'
             '<path d="M40 30 L60 30" stroke="{c}" stroke-width="4"/>',
    "pk": '<path d="M20 78 L64 34 L70 40 L26 84 Z M80 78 L36 34 L30 40 L74 84 Z" fill="#fff"/>'
          '<circle cx="67" cy="30" r="9" fill="#fff"/><circle cx="33" cy="30" r="9" fill="#fff"/>',
    "live": '<rect x="14" y="26" width="56" height="48" rx="10" fill="#fff"/>'
            '<path d="M72 40 L88 30 L88 70 L72 60 Z" fill="#fff"/><circle cx="30" cy="40" r="6" fill="{c}"/>',
    "events": '<path d="M30 18 H70 V40 C70 56 58 62 50 62 C42 62 30 56 30 40 Z" fill="#fff"/>'
              '<rect x="44" y="62" width="12" height="12" fill="#fff"/><rect x="32" y="74" width="36" height="10" rx="4" fill="#fff"/>',
    "sign": '<rect x="18" y="24" width="64" height="60" rx="8" fill="#fff"/>'
            '<rect x="18" y="24" width="64" height="16" rx="6" fill="{d}"/>'
            '<path d="M34 60 L46 70 L68 48" stroke="{c}" stroke-width="7" fill="none" stroke-linecap="round"/>',
    "photo": '<rect x="12" y="30" width="76" height="52" rx="10" fill="#fff"/>'
             '<rect x="34" y="20" width="32" height="14" rx="4" fill="#fff"/>'
             '<circle cx="50" cy="56" r="15" fill="{c}"/><circle cx="50" cy="56" r="8" fill="#fff"/>',
    "ootd": '<path d="M50 16 L82 38 L70 48 L70 86 L30 86 L30 48 L18 38 Z" fill="#fff"/>'
            + star(50, 62, 12, "{c}"),
    "moments": '<circle cx="50" cy="50" r="34" fill="#fff"/>' + heart(50, 52, 18, "{c}"),
    "collect": '<rect x="18" y="40" width="64" height="44" rx="6" fill="#fff"/>'
               '<rect x="12" y="28" width="76" height="16" rx="5" fill="#fff"/>'
               '<rect x="45" y="28" width="10" height="56" fill="{c}"/>'
               '<path d="M50 28 C40 10 24 16 34 28 M50 28 C60 10 76 16 66 28" stroke="#fff" stroke-width="6" fill="none"/>',
    "add": '<path d="M44 18 H56 V44 H82 V56 H56 V82 H44 V56 H18 V44 H44 Z" fill="#fff"/>',
    "dialog": '<path d="M16 22 H84 V66 H44 L28 82 V66 H16 Z" fill="#fff"/>'
              '<circle cx="34" cy="44" r="5" fill="{c}"/><circle cx="50" cy="44" r="5" fill="{c}"/>'
              '<circle cx="66" cy="44" r="5" fill="{c}"/>',
}

# Home buttons: (file name, glyph, fill, edge).
ROUND_BUTTONS = [
    ("btn_events", "events", GOLD, GOLD_DARK), ("btn_sign", "sign", ROSE, ROSE_DARK),
    ("btn_photo", "photo", "#a77bd8", "#8559b8"), ("btn_ootd", "ootd", "#f08a5d", "#cf6a3f"),
    ("btn_moments", "moments", ROSE, ROSE_DARK), ("btn_collect", "collect", "#7bbfe0", "#5a9dbf"),
    ("btn_add", "add", ROSE, ROSE_DARK), ("btn_dialog", "dialog", LILAC, LILAC_DARK),
]
BAR_BUTTONS = [("btn_dress", "dress", ROSE, ROSE_DARK), ("btn_pk", "pk", "#7b6fd0", "#5c51ad"),
               ("btn_live", "live", "#f08a5d", "#cf6a3f")]


def glyph(name, fill, edge, x, y, size):
    body = GLYPHS[name].replace("{c}", fill).replace("{d}", edge)
    return f'<g transform="translate({x} {y}) scale({size / 100})">{body}</g>'


def home_backdrop():
    w, h = 1080, 1920
    body = ('<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="#fde4ee"/><stop offset="0.62" stop-color="#f8d3e2"/>'
            f'<stop offset="0.63" stop-color="#eab9cd"/><stop offset="1" stop-color="#e2a9c0"/>'
            '</linearGradient></defs>'
            f'<rect width="{w}" height="{h}" fill="url(#g)"/>')
    # A boutique wall: an arched window, two low rails with hangers (clear of the side
    # buttons), a round rug.
    body += (f'<path d="M340 1180 V560 C340 380 740 380 740 560 V1180 Z" fill="#fff7fa" fill-opacity="0.7" '
             f'stroke="{BLUSH_DARK}" stroke-width="6"/>'
             f'<path d="M540 420 V1180 M340 800 H740" stroke="{BLUSH_DARK}" stroke-width="5"/>')
    for x0 in (40, 800):
        body += f'<rect x="{x0}" y="1200" width="240" height="10" rx="5" fill="{LILAC_DARK}"/>'
        for i, colour in enumerate((ROSE, GOLD, SKY, MINT)):
            cx = x0 + 30 + i * 60
            body += (f'<path d="M{cx} 1205 V1225" stroke="{LILAC_DARK}" stroke-width="4"/>'
                     f'<path d="M{cx - 26} 1290 L{cx} 1225 L{cx + 26} 1290 L{cx + 22} 1430 L{cx - 22} 1430 Z" '
                     f'fill="{colour}" fill-opacity="0.55"/>')
    body += (f'<ellipse cx="540" cy="1560" rx="420" ry="90" fill="{BLUSH}" fill-opacity="0.8" '
             f'stroke="{BLUSH_DARK}" stroke-width="6"/>')
    for i, (x, y) in enumerate(((262, 410), (930, 460), (250, 1000), (860, 1040), (520, 260))):
        body += star(x, y, 18 if i % 2 else 12, "#ffffff")
    return svg(w, h, body)


# Avatar looks: each head takes a hairstyle, a hair colour, a skin tone, a ground and an
# accessory from lists of coprime lengths, so no two of the twenty heads look alike.
STYLES = ["bob", "long", "bun", "ponytail", "twin"]
ACCESSORIES = ["none", "bow", "flower", "glasses"]


def avatar(i):
    size = 160
    k = i - 1
    style, extra = STYLES[k % len(STYLES)], ACCESSORIES[k % len(ACCESSORIES)]
    hair = HAIR[(k * 3 + k // 10 * 5) % len(HAIR)]
    skin, bg = SKIN[(k * 2) % len(SKIN)], BG[(k // 4 + k) % len(BG)]
    shirt = [ROSE, LILAC, SKY, MINT, GOLD][(k * 2 + 1) % 5]
    edge = f' stroke="{PLUM}" stroke-opacity="0.35" stroke-width="3"'
    body = f'<circle cx="80" cy="80" r="78" fill="{bg}"/>'
    # hair behind the head
    if style == "long":
        body += f'<path d="M34 70 C34 20 126 20 126 70 V150 H34 Z" fill="{hair}"{edge}/>'
    elif style == "ponytail":
        body += f'<path d="M112 50 C150 60 150 120 128 140 C132 110 124 84 106 70 Z" fill="{hair}"{edge}/>'
    elif style == "twin":
        body += (f'<path d="M40 60 C14 80 16 128 30 146 C38 120 42 96 50 78 Z" fill="{hair}"{edge}/>'
                 f'<path d="M120 60 C146 80 144 128 130 146 C122 120 118 96 110 78 Z" fill="{hair}"{edge}/>')
    elif style == "bun":
        body += f'<circle cx="80" cy="22" r="20" fill="{hair}"{edge}/>'
    body += f'<path d="M30 152 C30 116 130 116 130 152 Z" fill="{shirt}"{edge}/>'
    body += f'<rect x="70" y="100" width="20" height="22" fill="{skin}"/>'
    body += f'<ellipse cx="80" cy="60" rx="{44 if style == "bob" else 40}" ry="44" fill="{hair}"{edge}/>'
    if style == "bob":
        body += f'<path d="M36 60 V108 H56 V70 Z M124 60 V108 H104 V70 Z" fill="{hair}"/>'
    body += f'<ellipse cx="80" cy="76" rx="31" ry="35" fill="{skin}"/>'
    # fringe: swept, straight or parted by style
    fringes = {
        "bob": "M48 64 C50 34 110 34 112 64 L112 58 C96 50 64 50 48 58 Z",
        "long": "M48 66 C54 32 106 32 112 66 C96 52 84 44 70 60 C62 52 54 56 48 66 Z",
        "bun": "M50 62 C56 36 104 36 110 62 C92 54 68 54 50 62 Z",
        "ponytail": "M48 66 C52 30 112 30 112 62 C88 50 64 46 48 66 Z",
        "twin": "M48 62 C54 34 106 34 112 62 L100 56 L92 64 L80 54 L68 64 L60 56 Z",
    }
    body += f'<path d="{fringes[style]}" fill="{hair}"/>'
    body += (f'<ellipse cx="68" cy="80" rx="5" ry="6" fill="{PLUM}"/><ellipse cx="92" cy="80" rx="5" ry="6" fill="{PLUM}"/>'
             f'<circle cx="70" cy="78" r="1.8" fill="#ffffff"/><circle cx="94" cy="78" r="1.8" fill="#ffffff"/>'
             f'<circle cx="60" cy="92" r="6" fill="{ROSE}" fill-opacity="0.35"/>'
             f'<circle cx="100" cy="92" r="6" fill="{ROSE}" fill-opacity="0.35"/>'
             f'<path d="M72 97 Q80 104 88 97" stroke="{ROSE_DARK}" stroke-width="3" fill="none" stroke-linecap="round"/>')
    if extra == "bow":
        body += (f'<path d="M96 30 L118 18 L116 44 Z M96 30 L76 20 L80 44 Z" fill="{ROSE}" stroke="{ROSE_DARK}" '
                 f'stroke-width="2" transform="translate(6 0)"/><circle cx="102" cy="31" r="5" fill="{ROSE_DARK}"/>')
    elif extra == "flower":
        body += "".join(f'<circle cx="{48 + 9 * dx}" cy="{40 + 9 * dy}" r="7" fill="#ffffff"/>'
                        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        body += f'<circle cx="48" cy="40" r="6" fill="{GOLD}"/>'
    elif extra == "glasses":
        body += (f'<circle cx="68" cy="80" r="11" fill="none" stroke="{PLUM}" stroke-width="3"/>'
                 f'<circle cx="92" cy="80" r="11" fill="none" stroke="{PLUM}" stroke-width="3"/>'
                 f'<path d="M79 80 H81" stroke="{PLUM}" stroke-width="3"/>')
    return svg(size, size, body)


def gift(i):
    colours = [(ROSE, GOLD), (SKY, ROSE), (GOLD, LILAC), (MINT, ROSE)][i - 1]
    body = (f'<rect x="14" y="44" width="92" height="66" rx="8" fill="{colours[0]}"/>'
            f'<rect x="8" y="30" width="104" height="22" rx="6" fill="{colours[0]}"/>'
            f'<rect x="52" y="30" width="16" height="80" fill="{colours[1]}"/>'
            f'<path d="M60 30 C44 4 22 14 40 30 M60 30 C76 4 98 14 80 30" stroke="{colours[1]}" '
            f'stroke-width="8" fill="none"/>' + star(94, 22, 10, "#ffffff"))
    return svg(120, 120, body)


def rank_badge(theme, index):
    colours = [ROSE, GOLD, SKY, MINT, LILAC, "#f08a5d"]
    fill = colours[index % len(colours)]
    body = (f'<circle cx="100" cy="100" r="94" fill="{fill}" stroke="{PLUM}" stroke-opacity="0.3" '
            f'stroke-width="6"/><circle cx="100" cy="100" r="72" fill="{CREAM}"/>'
            f'<path d="M64 70 H136 V96 C136 122 118 132 100 132 C82 132 64 122 64 96 Z" fill="{fill}"/>'
            f'<rect x="92" y="132" width="16" height="14" fill="{fill}"/>'
            f'<rect x="74" y="144" width="52" height="12" rx="5" fill="{fill}"/>' +
            star(100, 96, 16, "#ffffff"))
    return svg(200, 200, body)


def write(folder, name, text):
    (folder / (name + ".svg")).write_text(text)


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else "content/art")
    home, reward = root / "home", root / "reward"
    for f in (home, reward, home / "head"):
        f.mkdir(parents=True, exist_ok=True)

    write(home, "home_bg", home_backdrop())
    for name, g, fill, edge in ROUND_BUTTONS:
        write(home, name, svg(140, 140, circle_button(140, fill, edge) + glyph(g, fill, edge, 30, 26, 80)))
    for name, g, fill, edge in BAR_BUTTONS:
        write(home, name, svg(300, 150, pill(300, 150, fill, edge) + glyph(g, fill, edge, 26, 27, 96)))
    write(home, "red_dot", svg(40, 40, f'<circle cx="20" cy="20" r="17" fill="#ff4d6a" stroke="#ffffff" stroke-width="4"/>'))
    write(home, "top_bar", svg(200, 120, panel(200, 120, CREAM, BLUSH_DARK, 40)))
    write(home, "name_bar", svg(200, 72, pill(200, 72, CREAM, BLUSH_DARK)))
    write(home, "moments_ban", svg(300, 140, panel(300, 140, "#fff7fa", BLUSH_DARK, 36)))
    write(home, "avatar_frame", svg(176, 176, f'<circle cx="88" cy="88" r="82" fill="none" stroke="{GOLD}" stroke-width="10"/>'))
    write(home, "doll_shadow", svg(300, 60, f'<ellipse cx="150" cy="30" rx="146" ry="26" fill="{PLUM}" fill-opacity="0.18"/>'))
    for i in range(1, HEAD_COUNT + 1):
        write(home / "head", f"avatar{i}", avatar(i))
    for i in range(1, 5):
        write(home, f"gift_{i}", gift(i))

    write(reward, "coin_bar", svg(200, 88, pill(200, 88, "#5a3d55", "#3f2a3c").replace('fill-opacity="0.18"', 'fill-opacity="0.12"')))
    write(reward, "reward_frame", svg(240, 240, panel(240, 240, CREAM, BLUSH_DARK, 48) +
                                       f'<path d="M4 72 V50 C4 24 24 4 50 4 H190 C216 4 236 24 236 50 V72 Z" fill="{BLUSH}"/>'))
    write(reward, "cell_bg", svg(120, 120, panel(120, 120, "#ffffff", BLUSH, 24)))
    write(reward, "glow", svg(240, 240, '<defs><radialGradient id="r"><stop offset="0" stop-color="#fff3b0"/>'
                                         '<stop offset="1" stop-color="#fff3b0" stop-opacity="0"/></radialGradient></defs>'
                                         '<circle cx="120" cy="120" r="118" fill="url(#r)"/>'))
    write(reward, "dress_mark", svg(64, 64, f'<circle cx="32" cy="32" r="28" fill="{ROSE}" stroke="#fff" stroke-width="4"/>'
                                          + glyph("dress", ROSE, ROSE_DARK, 14, 14, 36)))
    write(reward, "count_ban", svg(120, 56, pill(120, 56, PLUM, "#3f2a3c")))
    # The diamond of the item list (reward kind 1001), the counters' diamond drawn larger.
    write(reward, "live_1001", svg(110, 110, '<g transform="scale(1.1458)"><path d="M24 14 H72 L90 36 '
                                   'L48 86 L6 36 Z" fill="#5ad1f0"/><path d="M6 36 H90 L72 14 H24 Z" '
                                   'fill="#9be6f7"/><path d="M34 36 L48 86 L62 36 Z" fill="#3fb6d9"/></g>'))
    for index, theme in enumerate(range(11, 17)):
        write(reward, f"rank_{theme}", rank_badge(theme, index))


if __name__ == "__main__":
    main()
