#!/usr/bin/env python3
"""Writes the dress-up screens' art as SVG, and the rule file that packs it.

    python3 tools/content/make_dress_art.py

Reads slot.csv (tab order by category), Theme.csv, EventTheme.csv and ootd.csv (the
backgrounds and banners they name) and the wardrobe icons of content/doll/icons/, and
writes content/art/dress/: the cell frames by unlock kind, the slot tab faces (each slot's
first piece drawn small on a tab), the category tabs, the buttons, marks and popups of the
dress-up and saved-looks screens, the wear effects' sparkles, and the photo backgrounds
(1080 x 1920) with the OOTD banners. Deterministic: the same tables give the same files.
"""

import csv
import json
import math
import os
import random
import re
import shutil

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
TABLES = os.path.join(ROOT, "content", "tables")
ICONS = os.path.join(ROOT, "content", "doll", "icons")
OUT = os.path.join(ROOT, "content", "art", "dress")
DRESS = "Assets/Marquetta/DynamicAssets/Ui/Dress/"
PHOTO = "Assets/Marquetta/DynamicAssets/Ui/Photo/"

ROSE, BLUSH, CREAM, LILAC, PLUM, GOLD, NIGHT = (
    "#ee6a9c", "#f7b5cf", "#fff7fa", "#9d93b3", "#5a3d55", "#f6c343", "#140c17")
# Frames by unlock kind: free, reward (video), gems, trophies.
KIND_COLOURS = {"": ("#fff7fa", "#e9cfdc"), "1": ("#f1edff", "#9d93b3"),
                "2": ("#ffeef5", "#ee6a9c"), "3": ("#fff6dc", "#e2a92a")}
# Category faces: a glyph per category (skin and face, clothes, accessories, layers).
CATEGORY_NAMES = {1: "face", 2: "clothes", 3: "accessories", 4: "layers"}


def table(name):
    with open(os.path.join(TABLES, name + ".csv"), encoding="utf-8") as f:
        rows = [r for r in csv.reader(f) if r and not r[0].startswith("#!")]
    keys = rows[1]
    return [dict(zip(keys, r)) for r in rows[3:]]


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{body}</svg>\n')


def rrect(x, y, w, h, r, fill, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}" fill="{fill}"{extra}/>'


def panel(w, h, fill, edge, r=None, band=True):
    """A rounded panel with a 4-unit outline and a soft highlight band."""
    r = r if r is not None else min(w, h) // 10
    body = rrect(0, 0, w, h, r, edge) + rrect(4, 4, w - 8, h - 8, max(r - 4, 0), fill)
    if band:
        body += rrect(10, 8, w - 20, max(h // 3, 8), max(r - 8, 0), "#ffffff",
                      ' fill-opacity="0.18"')
    return body


def icon_body(path, x, y, size):
    """The inner shapes of a wardrobe icon, placed in a square at (x, y)."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    m = re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', text)
    vw = float(m.group(1)) if m else 160.0
    inner = text[text.index(">") + 1:text.rindex("</svg>")]
    s = size / vw
    return f'<g transform="translate({x},{y}) scale({s:.5f})">{inner}</g>'


def star_path(cx, cy, r_out, r_in, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / points)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def heart_path(cx, cy, s):
    return (f"M{cx},{cy + s * 0.9} C{cx - s * 1.4},{cy} {cx - s * 0.9},{cy - s} {cx},{cy - s * 0.35} "
            f"C{cx + s * 0.9},{cy - s} {cx + s * 1.4},{cy} {cx},{cy + s * 0.9} Z")


# Glyphs of the top bar's round buttons, drawn in a 120 x 120 box.
GLYPHS = {
    # reset: a circular arrow
    "btn_reset": '<path d="M60 30 A30 30 0 1 1 32 52" fill="none" stroke="#ffffff" stroke-width="10" '
                 'stroke-linecap="round"/><path d="M18 40 L38 56 L44 32 Z" fill="#ffffff"/>',
    # random: a die
    "btn_random": rrect(32, 32, 56, 56, 12, "#ffffff") +
                  "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="{ROSE}"/>'
                          for x, y in ((46, 46), (74, 46), (60, 60), (46, 74), (74, 74))),
    # saved looks: a hanger
    "btn_load": '<path d="M60 44 C60 30 76 32 74 42 C73 48 60 48 60 56 L24 80 H96 L60 56" fill="none" '
                'stroke="#ffffff" stroke-width="8" stroke-linejoin="round" stroke-linecap="round"/>',
    # photo: a camera
    "btn_photo": rrect(24, 42, 72, 50, 10, "#ffffff") + rrect(46, 32, 28, 14, 5, "#ffffff") +
                 f'<circle cx="60" cy="67" r="15" fill="{ROSE}"/><circle cx="60" cy="67" r="8" fill="#ffffff"/>',
    # back: a chevron
    "btn_back": '<path d="M70 30 L40 60 L70 90" fill="none" stroke="#ffffff" stroke-width="12" '
                'stroke-linecap="round" stroke-linejoin="round"/>',
}


def round_button(name, fill):
    body = (f'<circle cx="60" cy="60" r="58" fill="{darker(fill)}"/>'
            f'<circle cx="60" cy="60" r="54" fill="{fill}"/>'
            f'<ellipse cx="60" cy="32" rx="38" ry="18" fill="#ffffff" fill-opacity="0.18"/>'
            + GLYPHS[name])
    return svg(120, 120, body)


def darker(colour, f=0.8):
    c = colour.lstrip("#")
    r, g, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02x%02x%02x" % (int(r * f), int(g * f), int(b * f))


def mix(a, b, t):
    a, b = a.lstrip("#"), b.lstrip("#")
    va = [int(a[i:i + 2], 16) for i in (0, 2, 4)]
    vb = [int(b[i:i + 2], 16) for i in (0, 2, 4)]
    return "#%02x%02x%02x" % tuple(int(x + (y - x) * t) for x, y in zip(va, vb))


# ------------------------------------------------------------------ backgrounds

SCENES = ["room", "street", "stage", "studio", "beach", "garden", "night", "cafe"]
SCENE_COLOURS = {
    "room": ("#fde8ef", "#f3c9d9"), "street": ("#e6eefb", "#c9d6ee"),
    "stage": ("#efe4fb", "#cdb8ea"), "studio": ("#fff4ec", "#f0d8c8"),
    "beach": ("#e2f6fb", "#fbe7c6"), "garden": ("#eaf7e6", "#cfe9c8"),
    "night": ("#3b2d52", "#6d5a8c"), "cafe": ("#f8ecdf", "#e6cdb3"),
    "dressing": ("#fbe6ee", "#f4cfdd"), "sunset": ("#f8c9a8", "#f29fb5"),
    "library": ("#f3e6d8", "#e2cdb6"), "citynight": ("#2f2747", "#5a4a78"),
    "rooftop": ("#43365f", "#8a6f9e"), "snow": ("#eaf3fb", "#d2e2f2"),
    "cabin": ("#dfe9f5", "#c3d3e8"), "office": ("#eef0f6", "#d7dbe8"),
    "field": ("#e3f2fb", "#cbe7c2"), "ballroom": ("#f6e9f4", "#e4cde6"),
    "rain": ("#d5dce8", "#b9c4d6"),
}
# Each duel theme's and event's picture shows what its title says (term ids in Theme.csv
# and EventTheme.csv); names not listed here take the scene list in turn.
TITLE_SCENES = {
    "pk_1_1": "beach", "pk_1_2": "sunset",          # Beach Day, Sunset Stroll
    "pk_2_1": "street", "pk_2_2": "library",        # Campus Style, Library Date
    "pk_3_1": "citynight", "pk_3_2": "rooftop",     # City Night, Rooftop Party
    "pk_4_1": "garden", "pk_4_2": "garden",         # Garden Tea, Rose Picnic
    "pk_5_1": "snow", "pk_5_2": "cabin",            # Winter Walk, Snowy Cabin
    "pk_6_1": "stage", "pk_6_2": "stage",           # Music Festival, Stage Rehearsal
    "pk_7_1": "office", "pk_7_2": "cafe",           # Office Chic, Coffee Break
    "pk_8_1": "field", "pk_8_2": "field",           # Sports Day, Morning Run
    "pk_9_1": "ballroom", "pk_9_2": "garden",       # Royal Ball, Palace Garden
    "pk_10_1": "rain", "pk_10_2": "rain",           # Rainy Day, Puddle Jump
    "event_11_1": "garden", "event_11_2": "garden",  # Spring Bloom
    "event_12_1": "street", "event_12_2": "street",  # Denim Days
    "event_13_1": "ballroom", "event_13_2": "night",  # Starry Gala
    "event_14_1": "garden", "event_14_2": "field",   # Picnic Party
    "event_15_1": "snow", "event_15_2": "snow",      # Ice Princess
    "event_16_1": "citynight", "event_16_2": "citynight",  # Neon Street
}


def snowflakes(rnd, n, top=0, bottom=1300):
    return "".join(f'<circle cx="{rnd.randint(0, 1080)}" cy="{rnd.randint(top, bottom)}" '
                   f'r="{rnd.randint(3, 8)}" fill="#ffffff" fill-opacity="0.8"/>' for _ in range(n))


def skyline(rnd, ground, lit):
    """A row of buildings standing on `ground`, their windows lit at night."""
    body = ""
    for i in range(6):
        x, h = 40 + i * 175, rnd.randint(500, 900)
        body += rrect(x, ground - h, 150, h, 12, "#4a3d6a" if lit else "#b9c7e6")
        for wy in range(ground - h + 50, ground - 40, 120):
            for wx in (x + 30, x + 84):
                on = rnd.random() < 0.6
                fill = ("#ffd97a" if on else "#6b5c8c") if lit else "#ffffff"
                body += rrect(wx, wy, 36, 54, 6, fill, ' fill-opacity="0.8"')
    return body


def string_lights(y, colours):
    body = f'<path d="M0 {y} Q270 {y + 90} 540 {y} T1080 {y}" fill="none" stroke="#2a2238" stroke-width="4"/>'
    for i in range(13):
        x = 40 + i * 82
        dy = 90 * (1 - ((x % 540) / 270 - 1) ** 2) / 2
        body += f'<circle cx="{x}" cy="{y + dy + 10:.0f}" r="12" fill="{colours[i % len(colours)]}"/>'
    return body


def dressing_room():
    """The wardrobe's own room: striped wall, an arched window with curtains, a standing
    mirror, a wainscot and a wooden floor with a rug under the doll."""
    wall, floor = "#f7d6e2", "#e9c3b6"
    body = ('<defs><linearGradient id="g0" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#fdeef3"/><stop offset="1" stop-color="#f5d2df"/>'
            '</linearGradient><linearGradient id="g0f" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{floor}"/><stop offset="1" stop-color="#dfb3a6"/>'
            '</linearGradient><linearGradient id="g0s" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#dff1fb"/><stop offset="1" stop-color="#fbe3ec"/>'
            '</linearGradient></defs>'
            '<rect width="1080" height="1920" fill="url(#g0)"/>')
    # wallpaper stripes
    for x in range(0, 1080, 90):
        body += f'<rect x="{x + 30}" y="0" width="30" height="1120" fill="#ffffff" fill-opacity="0.22"/>'
    # wainscot with its rail and panels
    body += f'<rect x="0" y="900" width="1080" height="220" fill="{wall}"/>'
    body += f'<rect x="0" y="892" width="1080" height="16" fill="{darker(wall, 0.93)}"/>'
    for x in range(30, 1080, 180):
        body += rrect(x, 940, 140, 140, 10, "none", f' stroke="{darker(wall, 0.9)}" stroke-width="4"')
    # floor with planks
    body += '<rect x="0" y="1120" width="1080" height="800" fill="url(#g0f)"/>'
    body += f'<rect x="0" y="1112" width="1080" height="12" fill="{darker(floor, 0.85)}"/>'
    for y in (1190, 1290, 1420, 1580):
        body += f'<rect x="0" y="{y}" width="1080" height="4" fill="{darker(floor, 0.9)}"/>'
    # the arched window, sky and a cloud
    wx, wy, ww, wh = 80, 300, 260, 460
    frame = "#ffffff"
    body += (f'<path d="M{wx} {wy + wh} V{wy + ww // 2} A{ww // 2} {ww // 2} 0 0 1 {wx + ww} {wy + ww // 2} '
             f'V{wy + wh} Z" fill="url(#g0s)" stroke="{frame}" stroke-width="16"/>')
    body += (f'<ellipse cx="{wx + 110}" cy="{wy + 260}" rx="60" ry="22" fill="#ffffff" fill-opacity="0.9"/>'
             f'<ellipse cx="{wx + 150}" cy="{wy + 246}" rx="44" ry="26" fill="#ffffff" fill-opacity="0.9"/>')
    body += (f'<path d="M{wx + ww // 2} {wy} V{wy + wh} M{wx} {wy + 300} H{wx + ww}" stroke="{frame}" '
             'stroke-width="10"/>')
    body += rrect(wx - 30, wy + wh, ww + 60, 24, 8, "#ffffff")
    # curtains with tie-backs
    rose, rose_dark = "#f5b3cb", "#dd8fad"
    body += rrect(wx - 60, wy - 60, ww + 120, 22, 11, "#c98aa4")
    for side in (0, 1):
        x0 = wx - 50 if side == 0 else wx + ww - 30
        d = (f"M{x0} {wy - 40} H{x0 + 80} C{x0 + 70} {wy + 160} {x0 + (90 if side == 0 else -10)} {wy + 250} "
             f"{x0 + 40} {wy + 300} C{x0 + 60} {wy + 400} {x0 + 90} {wy + 520} {x0 + 90} {wy + 560} "
             f"H{x0 - 10} C{x0 - 10} {wy + 520} {x0 + 20} {wy + 400} {x0 + 40} {wy + 300} "
             f"C{x0 - 10} {wy + 250} {x0} {wy + 160} {x0} {wy - 40} Z")
        body += f'<path d="{d}" fill="{rose}" stroke="{rose_dark}" stroke-width="3"/>'
        body += f'<path d="M{x0 + 20} {wy - 30} V{wy + 280}" stroke="#ffffff" stroke-opacity="0.3" stroke-width="8"/>'
        body += rrect(x0 + 18, wy + 290, 44, 18, 9, GOLD)
    # a standing mirror to the right of the doll
    mx, my = 770, 470
    body += f'<ellipse cx="{mx}" cy="{my + 200}" rx="118" ry="210" fill="#e6b4c8" stroke="#c98aa4" stroke-width="6"/>'
    body += f'<ellipse cx="{mx}" cy="{my + 200}" rx="96" ry="188" fill="#eaf4fa"/>'
    body += (f'<path d="M{mx - 50} {my + 80} L{mx + 10} {my + 20} M{mx - 60} {my + 140} L{mx + 30} {my + 50}" '
             'stroke="#ffffff" stroke-width="12" stroke-linecap="round" stroke-opacity="0.8"/>')
    body += (f'<path d="M{mx - 70} {my + 600} L{mx - 20} {my + 405} M{mx + 70} {my + 600} L{mx + 20} {my + 405}" '
             'stroke="#c98aa4" stroke-width="12" stroke-linecap="round"/>')
    # a plant in a pot by the window
    px, py = 250, 1050
    for a, c in ((-30, "#8cc79a"), (0, "#7bb98a"), (30, "#8cc79a"), (-60, "#9fd3a9"), (60, "#9fd3a9")):
        body += (f'<ellipse cx="{px}" cy="{py - 70}" rx="22" ry="70" fill="{c}" '
                 f'transform="rotate({a} {px} {py})"/>')
    body += f'<path d="M{px - 50} {py} H{px + 50} L{px + 38} {py + 80} H{px - 38} Z" fill="#f6f0e6" stroke="#d9c8b4" stroke-width="4"/>'
    # the rug under the doll
    body += (f'<ellipse cx="540" cy="1250" rx="330" ry="64" fill="#f7b5cf" stroke="#e58fb0" stroke-width="6"/>'
             f'<ellipse cx="540" cy="1250" rx="280" ry="44" fill="none" stroke="#ffffff" stroke-opacity="0.6" '
             'stroke-width="6" stroke-dasharray="18 12"/>')
    # a few soft sparkles, the game's signature
    for x, y in ((560, 180), (930, 1010), (90, 1000)):
        body += f'<path d="{star_path(x, y, 22, 8, 4, 0)}" fill="#ffffff" fill-opacity="0.6"/>'
    return svg(1080, 1920, body)


def background(name, scene, seed):
    """A muted 1080 x 1920 backdrop: a gradient, a floor and a few simple shapes."""
    if scene == "dressing":
        return dressing_room()
    rnd = random.Random(seed)
    top, bottom = SCENE_COLOURS[scene]
    gid = "g" + re.sub(r"\W", "", name)
    body = (f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient></defs><rect width="1080" height="1920" fill="url(#{gid})"/>')
    floor = darker(bottom, 0.92)
    if scene == "room":
        body += rrect(140, 380, 360, 460, 24, "#ffffff", ' fill-opacity="0.55"')
        body += rrect(600, 300, 330, 330, 165, "#ffffff", ' fill-opacity="0.35"')
        body += f'<rect x="0" y="1320" width="1080" height="600" fill="{floor}"/>'
        body += rrect(700, 1080, 260, 260, 20, darker(top, 0.9), ' fill-opacity="0.7"')
    elif scene == "street":
        for i in range(6):
            x, h = 40 + i * 175, rnd.randint(500, 900)
            body += rrect(x, 1300 - h, 150, h, 12, mix(top, bottom, 0.4 + 0.1 * (i % 3)))
            for wy in range(1300 - h + 50, 1260, 120):
                body += rrect(x + 30, wy, 36, 54, 6, "#ffffff", ' fill-opacity="0.6"')
                body += rrect(x + 84, wy, 36, 54, 6, "#ffffff", ' fill-opacity="0.6"')
        body += f'<rect x="0" y="1300" width="1080" height="620" fill="{floor}"/>'
    elif scene == "stage":
        body += f'<path d="M0 0 H220 C200 600 160 1100 0 1300 Z" fill="{ROSE}" fill-opacity="0.55"/>'
        body += f'<path d="M1080 0 H860 C880 600 920 1100 1080 1300 Z" fill="{ROSE}" fill-opacity="0.55"/>'
        body += f'<ellipse cx="540" cy="1500" rx="520" ry="160" fill="#ffffff" fill-opacity="0.35"/>'
        body += f'<rect x="0" y="1500" width="1080" height="420" fill="{floor}"/>'
    elif scene == "studio":
        body += f'<ellipse cx="540" cy="1400" rx="600" ry="240" fill="#ffffff" fill-opacity="0.5"/>'
        body += f'<circle cx="540" cy="700" r="380" fill="#ffffff" fill-opacity="0.25"/>'
    elif scene == "beach":
        body += f'<circle cx="820" cy="420" r="130" fill="{GOLD}" fill-opacity="0.6"/>'
        body += '<rect x="0" y="1000" width="1080" height="300" fill="#9fd8ea"/>'
        body += '<rect x="0" y="1300" width="1080" height="620" fill="#f6dfb6"/>'
    elif scene == "garden":
        for i in range(7):
            x = 60 + i * 160 + rnd.randint(-20, 20)
            body += f'<circle cx="{x}" cy="1180" r="{rnd.randint(110, 170)}" fill="#a9d89b" fill-opacity="0.8"/>'
        body += '<rect x="0" y="1250" width="1080" height="670" fill="#bfe3ae"/>'
    elif scene == "night":
        for _ in range(40):
            body += (f'<circle cx="{rnd.randint(0, 1080)}" cy="{rnd.randint(0, 1100)}" '
                     f'r="{rnd.randint(2, 6)}" fill="#ffffff" fill-opacity="0.7"/>')
        body += f'<circle cx="240" cy="360" r="110" fill="#fff3c4" fill-opacity="0.85"/>'
        body += f'<rect x="0" y="1350" width="1080" height="570" fill="{darker(bottom, 0.8)}"/>'
    elif scene == "cafe":
        body += f'<rect x="0" y="0" width="1080" height="260" fill="{ROSE}" fill-opacity="0.25"/>'
        for i in range(9):
            body += f'<path d="M{i * 120} 260 h120 l-60 70 Z" fill="{ROSE}" fill-opacity="0.35"/>'
        body += rrect(120, 520, 360, 520, 24, "#ffffff", ' fill-opacity="0.5"')
        body += f'<rect x="0" y="1320" width="1080" height="600" fill="{floor}"/>'
    elif scene == "sunset":
        body += f'<circle cx="540" cy="1000" r="220" fill="#ffd27a" fill-opacity="0.85"/>'
        body += '<rect x="0" y="1000" width="1080" height="300" fill="#c99bc4"/>'
        for y in (1060, 1120, 1190):
            body += f'<rect x="{rnd.randint(200, 500)}" y="{y}" width="{rnd.randint(160, 320)}" height="10" rx="5" fill="#ffd27a" fill-opacity="0.6"/>'
        body += '<rect x="0" y="1300" width="1080" height="620" fill="#f2cfa8"/>'
    elif scene == "library":
        for x in (40, 720):
            body += rrect(x, 300, 320, 1000, 10, "#b98a6a")
            for sy in range(340, 1260, 160):
                body += f'<rect x="{x + 16}" y="{sy + 120}" width="288" height="16" fill="#9b6f52"/>'
                bx = x + 24
                while bx < x + 290:
                    bw = rnd.randint(20, 36)
                    col = rnd.choice([ROSE, "#7d8fe0", "#9ee0c4", GOLD, LILAC, "#f08a5d"])
                    body += f'<rect x="{bx}" y="{sy + 120 - rnd.randint(80, 110)}" width="{bw}" height="{sy + 120 - (sy + 120 - 110)}" fill="{col}" fill-opacity="0.8"/>'
                    bx += bw + 4
        body += f'<rect x="0" y="1300" width="1080" height="620" fill="{floor}"/>'
    elif scene == "citynight":
        for _ in range(30):
            body += (f'<circle cx="{rnd.randint(0, 1080)}" cy="{rnd.randint(0, 500)}" '
                     f'r="{rnd.randint(2, 5)}" fill="#ffffff" fill-opacity="0.7"/>')
        body += f'<circle cx="820" cy="260" r="90" fill="#fff3c4" fill-opacity="0.9"/>'
        body += skyline(rnd, 1300, True)
        body += '<rect x="0" y="1300" width="1080" height="620" fill="#3a3052"/>'
        for x in range(60, 1080, 240):
            body += f'<rect x="{x}" y="1400" width="120" height="12" rx="6" fill="#ffd97a" fill-opacity="0.5"/>'
    elif scene == "rooftop":
        for _ in range(30):
            body += (f'<circle cx="{rnd.randint(0, 1080)}" cy="{rnd.randint(0, 700)}" '
                     f'r="{rnd.randint(2, 5)}" fill="#ffffff" fill-opacity="0.7"/>')
        body += skyline(rnd, 1150, True).replace('#4a3d6a', '#3a2f55')
        body += string_lights(520, [GOLD, ROSE, "#9ee0c4", "#ffffff"])
        body += '<rect x="0" y="1150" width="1080" height="40" fill="#8a6f9e"/>'
        body += '<rect x="0" y="1190" width="1080" height="730" fill="#b89aa8"/>'
    elif scene in ("snow", "cabin"):
        body += snowflakes(rnd, 60)
        if scene == "cabin":
            body += '<path d="M160 1300 V900 L420 680 L680 900 V1300 Z" fill="#b07a5a" stroke="#8a5a40" stroke-width="6"/>'
            body += '<path d="M120 920 L420 650 L720 920 L690 940 L420 700 L150 940 Z" fill="#ffffff"/>'
            body += rrect(260, 960, 120, 110, 8, "#ffd97a") + rrect(470, 1040, 110, 260, 8, "#7a4f38")
        else:
            for x in (120, 860):
                body += f'<path d="M{x} 1300 L{x - 90} 1300 L{x} 900 L{x + 90} 1300 Z" fill="#8fb8a8"/>'
                body += f'<path d="M{x - 60} 1150 L{x} 980 L{x + 60} 1150 Z" fill="#ffffff" fill-opacity="0.8"/>'
        body += '<ellipse cx="540" cy="1330" rx="760" ry="90" fill="#ffffff"/>'
        body += '<rect x="0" y="1330" width="1080" height="590" fill="#f4f8fc"/>'
    elif scene == "office":
        for col in range(4):
            for row in range(3):
                body += rrect(80 + col * 240, 260 + row * 300, 200, 260, 8, "#cfe3f5", ' fill-opacity="0.9"')
        body += '<rect x="0" y="1150" width="1080" height="40" fill="#b9bfd2"/>'
        body += rrect(640, 1000, 360, 30, 6, "#9a8f8a") + rrect(900, 880, 60, 120, 6, "#8cc79a")
        body += f'<rect x="0" y="1190" width="1080" height="730" fill="{floor}"/>'
    elif scene == "field":
        body += f'<circle cx="860" cy="300" r="110" fill="{GOLD}" fill-opacity="0.7"/>'
        for x, r in ((200, 60), (280, 44), (700, 52), (770, 38)):
            body += f'<circle cx="{x}" cy="{420 + r // 2}" r="{r}" fill="#ffffff" fill-opacity="0.8"/>'
        body += '<rect x="0" y="1080" width="1080" height="840" fill="#a9d89b"/>'
        body += '<path d="M0 1240 Q540 1140 1080 1240 V1380 Q540 1280 0 1380 Z" fill="#f08a5d" fill-opacity="0.55"/>'
        for y in (1270, 1320):
            body += f'<path d="M0 {y} Q540 {y - 100} 1080 {y}" fill="none" stroke="#ffffff" stroke-width="6"/>'
    elif scene == "ballroom":
        for x in (90, 990):
            body += f'<rect x="{x - 50}" y="200" width="100" height="1100" fill="#ffffff" fill-opacity="0.6"/>'
            body += f'<rect x="{x - 70}" y="180" width="140" height="40" fill="#ffffff" fill-opacity="0.7"/>'
        body += '<path d="M200 0 H880 V140 Q540 260 200 140 Z" fill="#d9a9d0" fill-opacity="0.6"/>'
        for cx in (540,):
            body += f'<path d="M{cx} 0 V120" stroke="{GOLD}" stroke-width="6"/>'
            body += f'<path d="M{cx - 120} 150 Q{cx} 260 {cx + 120} 150 Z" fill="{GOLD}" fill-opacity="0.85"/>'
            for i in range(7):
                body += f'<circle cx="{cx - 105 + i * 35}" cy="{190 + (i % 2) * 18}" r="9" fill="#fff3c4"/>'
        body += '<rect x="0" y="1300" width="1080" height="620" fill="#e7cfe0"/>'
        for i in range(-6, 8):
            body += f'<path d="M{540 + i * 60} 1300 L{540 + i * 200} 1920" stroke="#ffffff" stroke-opacity="0.5" stroke-width="4"/>'
    elif scene == "rain":
        for x, r in ((260, 130), (420, 110), (700, 150), (880, 110)):
            body += f'<circle cx="{x}" cy="240" r="{r}" fill="#a9b4c8" fill-opacity="0.8"/>'
        for _ in range(70):
            x, y = rnd.randint(0, 1080), rnd.randint(300, 1280)
            body += f'<path d="M{x} {y} l-10 36" stroke="#7d8fb8" stroke-width="4" stroke-linecap="round" stroke-opacity="0.7"/>'
        body += f'<rect x="0" y="1300" width="1080" height="620" fill="{floor}"/>'
        for cx, rx in ((300, 200), (780, 160)):
            body += f'<ellipse cx="{cx}" cy="{rnd.randint(1420, 1560)}" rx="{rx}" ry="40" fill="#9fb3d6" fill-opacity="0.8"/>'
    # a few soft sparkles, the game's signature
    for _ in range(6):
        x, y = rnd.randint(60, 1020), rnd.randint(120, 1200)
        body += f'<path d="{star_path(x, y, 22, 8, 4, 0)}" fill="#ffffff" fill-opacity="0.5"/>'
    return svg(1080, 1920, body)


def banner(name, seed):
    """The OOTD look's banner (a wide ribbon)."""
    rnd = random.Random(seed)
    hue = [ROSE, "#b48fe0", "#6fc3df", "#f0a05a"][seed % 4]
    body = (f'<path d="M0 20 H900 L860 80 L900 140 H0 L40 80 Z" fill="{darker(hue)}"/>'
            f'<path d="M8 26 H884 L848 80 L884 134 H8 L44 80 Z" fill="{hue}"/>'
            f'<rect x="60" y="34" width="780" height="24" rx="12" fill="#ffffff" fill-opacity="0.18"/>')
    for i in range(3):
        body += f'<path d="{star_path(120 + i * 330 + rnd.randint(0, 40), 80, 16, 6)}" fill="#ffffff" fill-opacity="0.7"/>'
    return svg(900, 160, body)


# ------------------------------------------------------------------ the writer


class Writer:
    """Writes SVG sources under `out` and keeps their bundle entries."""

    def __init__(self, out=OUT):
        self.out = out
        self.assets = []

    def put(self, rel, text, path, border=None, kind=None):
        full = os.path.join(self.out, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
        entry = {"path": path, "source": rel}
        if border:
            entry["settings"] = {"border": border}
        if kind:
            entry["kind"] = kind
        self.assets.append(entry)


def main():
    if os.path.isdir(OUT):
        shutil.rmtree(OUT)
    os.makedirs(OUT)
    slots = table("slot")
    dressup = table("dressup")
    w = Writer()

    # Cell frames by the unlock kind of the chosen column (plain for free pieces and skins).
    for kind, (fill, edge) in KIND_COLOURS.items():
        name = "dressup_frm_nml" + ("_" + kind if kind else "")
        w.put(f"type/{name}.svg", svg(200, 200, panel(200, 200, fill, edge, 24, band=False)),
              DRESS + f"type/{name}.png", [30, 30, 30, 30])

    # Slot tabs: category number _ tab position, plain and selected, with the slot's icon.
    by_cat = {}
    for s in slots:
        by_cat.setdefault(int(s["mainType"]), []).append(s)
    first_piece = {}
    for d in dressup:
        first_piece.setdefault(d["SlotID"], d["id"])
    for cat, rows in sorted(by_cat.items()):
        for pos, s in enumerate(rows, start=1):
            folder = os.path.join(ICONS, s["SlotName"])
            piece = "1" if s["id"] == "1" else first_piece.get(s["id"])
            icon = os.path.join(folder, f"{piece}.svg")
            for sel in (False, True):
                fill, edge = (ROSE, darker(ROSE)) if sel else (CREAM, BLUSH)
                body = panel(140, 140, fill, edge, 28)
                if os.path.exists(icon):
                    body += rrect(18, 18, 104, 104, 52, "#ffffff", ' fill-opacity="0.85"') if sel else ""
                    body += icon_body(icon, 22, 22, 96)
                name = f"{cat}_{pos}" + ("_sel" if sel else "")
                w.put(f"type/{name}.svg", svg(140, 140, body), DRESS + f"type/{name}.png")

    # Category tabs: a pill with the category's glyph drawn from its first slot's icon.
    for cat, rows in sorted(by_cat.items()):
        s = rows[1] if cat == 1 and len(rows) > 1 else rows[0]
        piece = first_piece.get(s["id"])
        icon = os.path.join(ICONS, s["SlotName"], f"{piece}.svg")
        for sel in (False, True):
            fill, edge = (ROSE, darker(ROSE)) if sel else (CREAM, BLUSH)
            body = panel(220, 110, fill, edge, 40)
            if os.path.exists(icon):
                body += icon_body(icon, 65, 5, 100)
            name = f"big_{cat}" + ("_sel" if sel else "")
            w.put(f"ui/{name}.svg", svg(220, 110, body), DRESS + f"ui/{name}.png")

    # Top bar buttons, the save and photo buttons, the banner and the wardrobe panel.
    for name, fill in (("btn_reset", LILAC), ("btn_random", ROSE), ("btn_load", "#b48fe0"),
                       ("btn_photo", "#6fc3df"), ("btn_back", LILAC)):
        w.put(f"ui/{name}.svg", round_button(name, fill), DRESS + f"ui/{name}.png")
    w.put("ui/btn_save.svg", svg(360, 120, panel(360, 120, ROSE, darker(ROSE), 60)),
          DRESS + "ui/btn_save.png", [60, 40, 60, 40])
    w.put("ui/btn_moments.svg", svg(360, 120, panel(360, 120, "#6fc3df", darker("#6fc3df"), 60)),
          DRESS + "ui/btn_moments.png", [60, 40, 60, 40])
    w.put("ui/banner.svg", svg(760, 120, panel(760, 120, BLUSH, darker(BLUSH), 60)),
          DRESS + "ui/banner.png", [60, 40, 60, 40])
    w.put("ui/wardrobe_bg.svg", svg(200, 200, panel(200, 200, CREAM, BLUSH, 48, band=False)),
          DRESS + "ui/wardrobe_bg.png", [60, 60, 60, 60])
    # The slot tab row's right edge: tabs that scroll on slide under the panel's cream.
    w.put("ui/tab_fade.svg", svg(36, 150, '<defs><linearGradient id="f" x1="0" y1="0" x2="1" y2="0">'
          f'<stop offset="0" stop-color="{CREAM}" stop-opacity="0"/>'
          f'<stop offset="1" stop-color="{CREAM}" stop-opacity="0.8"/></linearGradient></defs>'
          '<rect width="36" height="150" fill="url(#f)"/>'), DRESS + "ui/tab_fade.png")
    w.put("ui/counter_bg.svg", svg(240, 80, panel(240, 80, "#ffffff", BLUSH, 40, band=False)),
          DRESS + "ui/counter_bg.png", [40, 30, 40, 30])
    w.put("ui/popup_bg.svg", svg(200, 200, panel(200, 200, CREAM, ROSE, 40)),
          DRESS + "ui/popup_bg.png", [50, 50, 50, 50])
    w.put("ui/score_bg.svg", svg(200, 80, panel(200, 80, PLUM, darker(PLUM), 40, band=False)),
          DRESS + "ui/score_bg.png", [40, 30, 40, 30])

    # Cell marks: worn tick and glow, liked heart, new dot, conflict sign, rent tag and
    # the three unlock buttons (reward, gems, trophies).
    w.put("mark/check.svg", svg(56, 56, f'<circle cx="28" cy="28" r="26" fill="{ROSE}"/>'
          '<path d="M15 29 L25 39 L42 19" fill="none" stroke="#ffffff" stroke-width="7" '
          'stroke-linecap="round" stroke-linejoin="round"/>'), DRESS + "mark/check.png")
    w.put("mark/check1.svg", svg(200, 200, rrect(2, 2, 196, 196, 24, "none",
          f' stroke="{ROSE}" stroke-width="8"')), DRESS + "mark/check1.png", [30, 30, 30, 30])
    w.put("mark/like.svg", svg(56, 56, f'<path d="{heart_path(28, 28, 22)}" fill="{ROSE}" '
          'stroke="#ffffff" stroke-width="4"/>'), DRESS + "mark/like.png")
    w.put("mark/new.svg", svg(80, 44, rrect(0, 0, 80, 44, 22, "#ff5c7a") +
          '<path d="M18 32 V12 L32 32 V12 M42 12 H52 M42 22 H50 M42 32 H52 M42 12 V32 '
          'M58 12 L62 32 L66 20 L70 32 L74 12" fill="none" stroke="#ffffff" stroke-width="3.5" '
          'stroke-linecap="round" stroke-linejoin="round"/>'), DRESS + "mark/new.png")
    w.put("mark/red.svg", svg(36, 36, '<circle cx="18" cy="18" r="16" fill="#ff5c7a" '
          'stroke="#ffffff" stroke-width="4"/>'), DRESS + "mark/red.png")
    w.put("mark/huchi.svg", svg(56, 56, f'<circle cx="28" cy="28" r="25" fill="{LILAC}" '
          'stroke="#ffffff" stroke-width="4"/><path d="M18 28 H38 M30 20 L38 28 L30 36" fill="none" '
          'stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'),
          DRESS + "mark/huchi.png")
    w.put("mark/rent.svg", svg(180, 48, rrect(0, 0, 180, 48, 24, PLUM, ' fill-opacity="0.85"')),
          DRESS + "mark/rent.png", [24, 20, 24, 20])
    w.put("mark/video.svg", svg(64, 64, f'<circle cx="32" cy="32" r="30" fill="{LILAC}"/>'
          '<path d="M25 19 L47 32 L25 45 Z" fill="#ffffff"/>'), DRESS + "mark/video.png")
    w.put("mark/gem.svg", svg(64, 64, f'<circle cx="32" cy="32" r="30" fill="{ROSE}"/>'
          '<path d="M20 25 H44 L50 32 L32 50 L14 32 Z" fill="#bff0fb"/>'
          '<path d="M14 32 H50" stroke="#5ad1f0" stroke-width="3"/>'), DRESS + "mark/gem.png")
    w.put("mark/trophy.svg", svg(64, 64, f'<circle cx="32" cy="32" r="30" fill="{GOLD}"/>'
          '<path d="M21 17 H43 V27 C43 35 37 39 32 39 C27 39 21 35 21 27 Z M29 39 H35 V45 H40 V49 '
          'H24 V45 H29 Z" fill="#ffffff"/>'), DRESS + "mark/trophy.png")

    # Wear effects: a sparkle, a heart and a confetti chip.
    w.put("eff/sparkle.svg", svg(64, 64, f'<path d="{star_path(32, 32, 30, 9, 4, 0)}" fill="{GOLD}"/>'
          f'<path d="{star_path(32, 32, 14, 5, 4, 0)}" fill="#ffffff"/>'), DRESS + "eff/sparkle.png")
    w.put("eff/heart.svg", svg(64, 64, f'<path d="{heart_path(32, 32, 26)}" fill="{ROSE}"/>'),
          DRESS + "eff/heart.png")
    w.put("eff/confetti.svg", svg(40, 40, rrect(6, 12, 28, 16, 4, BLUSH)), DRESS + "eff/confetti.png")
    w.put("eff/ring.svg", svg(200, 200, f'<circle cx="100" cy="100" r="90" fill="none" '
          f'stroke="{GOLD}" stroke-width="10" stroke-opacity="0.8"/>'), DRESS + "eff/ring.png")

    # Saved looks: the slot card, its chosen frame, the empty face and the chosen tick.
    w.put("archive/slot.svg", svg(300, 520, panel(300, 520, "#ffffff", BLUSH, 36, band=False)),
          DRESS + "archive/slot.png", [50, 50, 50, 50])
    w.put("archive/ban.svg", svg(300, 520, rrect(3, 3, 294, 514, 36, "none",
          f' stroke="{ROSE}" stroke-width="10"')), DRESS + "archive/ban.png", [50, 50, 50, 50])
    w.put("archive/normal.svg", svg(200, 200, f'<circle cx="100" cy="100" r="90" fill="{CREAM}" '
          f'stroke="{BLUSH}" stroke-width="8" stroke-dasharray="22 14"/>'
          f'<path d="M100 60 V140 M60 100 H140" stroke="{BLUSH}" stroke-width="14" '
          'stroke-linecap="round"/>'), DRESS + "archive/normal.png")
    w.put("archive/panel_bg.svg", svg(200, 200, panel(200, 200, CREAM, ROSE, 50)),
          DRESS + "archive/panel_bg.png", [60, 60, 60, 60])

    # Backgrounds: "0" for the wardrobe, the duel themes' and events' scenes, the OOTD
    # looks' backgrounds (all JPG paths) and the OOTD banners (PNG).
    names = ["0"]
    for row in table("Theme"):
        names += [p for p in row["Img"].split("#") if p]
    for row in table("EventTheme"):
        names += [p for p in row["BannerImg"].split("#") if p]
    banners = []
    for row in table("ootd"):
        parts = row["buttonImg"].split("#")
        if len(parts) > 2:
            names.append(parts[2])
        if len(parts) > 3:
            banners.append(parts[3])
    seen = set()
    for i, name in enumerate(names):
        if name in seen:
            continue
        seen.add(name)
        scene = "dressing" if name == "0" else TITLE_SCENES.get(name, SCENES[i % len(SCENES)])
        w.put(f"photo/{name}.svg", background(name, scene, i), PHOTO + f"{name}.jpg")
    for i, name in enumerate(banners):
        w.put(f"photo/{name}.svg", banner(name, i), PHOTO + f"{name}.png")

    rules = {"archives": [
        {"name": "dress_ui", "assets": [a for a in w.assets if not a["path"].startswith(PHOTO)]},
        {"name": "photo_bg", "assets": [a for a in w.assets if a["path"].startswith(PHOTO)]},
    ]}
    with open(os.path.join(OUT, "bundle.json"), "w", encoding="utf-8") as f:
        json.dump(rules, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
