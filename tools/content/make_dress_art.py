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
}


def background(name, scene, seed):
    """A muted 1080 x 1920 backdrop: a gradient, a floor and a few simple shapes."""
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
        scene = "room" if name == "0" else SCENES[i % len(SCENES)]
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
