#!/usr/bin/env python3
"""Writes the photo studio's art as SVG, and the rule file that packs it.

    python3 tools/content/make_photo_art.py

Reads sticker.csv and writes content/art/photo/: the backgrounds the sticker table names
that the dress-up art does not already draw (1080 x 1920 JPG), the stickers (PNG, drawn
from a few shapes in the palette), the item list's thumbnails under PhotoSlt/ (frame sizes,
backgrounds, pose pictograms, stickers, template sketches), the studio's buttons, tab
faces, frames, edit handles and slider, and the mask material. Deterministic.
"""

import json
import math
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(__file__))
import make_dress_art as dress  # noqa: E402  (backgrounds, panels, palette)
from svgkit import sparkle, svg  # noqa: E402

ROOT = dress.ROOT
OUT = os.path.join(ROOT, "content", "art", "photo")
DRESS_PHOTO = os.path.join(ROOT, "content", "art", "dress", "photo")
PHOTO = "Assets/Marquetta/DynamicAssets/Ui/Photo/"
SLT = "Assets/Marquetta/DynamicAssets/Ui/PhotoSlt/"
UI = "Assets/Marquetta/DynamicAssets/Ui/PhotoMain/"
SHADER = "Assets/Marquetta/DynamicAssets/Shader/"
ROSE, BLUSH, CREAM, LILAC, PLUM, GOLD = (dress.ROSE, dress.BLUSH, dress.CREAM, dress.LILAC,
                                         dress.PLUM, dress.GOLD)
darker, rrect, panel = dress.darker, dress.rrect, dress.panel

# Sticker palettes: fill, accent.
PALETTES = [(ROSE, "#ffffff"), ("#6fc3df", "#fff7fa"), (GOLD, "#fff3c4")]
SIZES = {0: (540, 540), 1: (468, 624), 2: (540, 405)}


def inner(text):
    return text[text.index(">") + 1:text.rindex("</svg>")]


# ------------------------------------------------------------------ stickers


def heart(c, a):
    d = dress.heart_path(100, 104, 80)
    return (f'<path d="{d}" fill="{darker(c)}" transform="translate(0 4)"/>'
            f'<path d="{d}" fill="{c}"/><ellipse cx="72" cy="78" rx="18" ry="11" fill="{a}" '
            'fill-opacity="0.55" transform="rotate(-30 72 78)"/>')


def star(c, a):
    d = dress.star_path(100, 104, 88, 40)
    return (f'<path d="{d}" fill="{darker(c)}" transform="translate(0 5)"/><path d="{d}" fill="{c}"/>'
            f'<path d="{dress.star_path(100, 104, 40, 18)}" fill="{a}" fill-opacity="0.5"/>')


def bow(c, a):
    return (f'<path d="M100 100 L24 50 Q10 100 24 150 Z" fill="{c}" stroke="{darker(c)}" stroke-width="6"/>'
            f'<path d="M100 100 L176 50 Q190 100 176 150 Z" fill="{c}" stroke="{darker(c)}" stroke-width="6"/>'
            f'<path d="M92 108 L70 184 L92 176 L100 190 L108 108 Z" fill="{darker(c, 0.9)}"/>'
            f'<circle cx="100" cy="100" r="22" fill="{darker(c, 0.9)}" stroke="{darker(c)}" stroke-width="6"/>'
            f'<circle cx="94" cy="94" r="7" fill="{a}" fill-opacity="0.7"/>')


def flower(c, a):
    body = ""
    for i in range(5):
        ang = i * 72
        body += (f'<ellipse cx="100" cy="52" rx="34" ry="46" fill="{c}" stroke="{darker(c)}" '
                 f'stroke-width="5" transform="rotate({ang} 100 100)"/>')
    return body + f'<circle cx="100" cy="100" r="28" fill="{GOLD}" stroke="{darker(GOLD)}" stroke-width="5"/>'


def crown(c, a):
    return (f'<path d="M22 150 L30 60 L70 104 L100 40 L130 104 L170 60 L178 150 Z" fill="{GOLD}" '
            f'stroke="{darker(GOLD)}" stroke-width="7" stroke-linejoin="round"/>'
            f'<rect x="22" y="144" width="156" height="22" rx="8" fill="{darker(GOLD, 0.9)}"/>'
            f'<circle cx="100" cy="120" r="14" fill="{c}"/><circle cx="58" cy="126" r="10" fill="{c}"/>'
            f'<circle cx="142" cy="126" r="10" fill="{c}"/>')


def sparkles(c, a):
    return (sparkle(90, 96, 70, darker(c)) + sparkle(88, 92, 64, c) + sparkle(88, 92, 26, a, 0.8) +
            sparkle(156, 46, 30, c) + sparkle(150, 156, 22, c))


def cloud(c, a):
    return (f'<path d="M40 150 Q10 150 14 118 Q18 88 50 92 Q56 50 98 54 Q132 38 150 76 '
            f'Q190 76 188 114 Q186 150 152 150 Z" fill="#ffffff" stroke="{c}" stroke-width="8"/>'
            f'<circle cx="76" cy="112" r="7" fill="{PLUM}"/><circle cx="124" cy="112" r="7" fill="{PLUM}"/>'
            f'<path d="M88 130 Q100 140 112 130" fill="none" stroke="{PLUM}" stroke-width="5" '
            'stroke-linecap="round"/>'
            f'<ellipse cx="62" cy="128" rx="10" ry="6" fill="{ROSE}" fill-opacity="0.5"/>'
            f'<ellipse cx="138" cy="128" rx="10" ry="6" fill="{ROSE}" fill-opacity="0.5"/>')


def rainbow(c, a):
    body = ""
    for i, col in enumerate([ROSE, GOLD, "#8fd48a", "#6fc3df", "#b48fe0"]):
        r = 84 - i * 13
        body += (f'<path d="M{100 - r} 150 A{r} {r} 0 0 1 {100 + r} 150" fill="none" '
                 f'stroke="{col}" stroke-width="14"/>')
    return body + (f'<circle cx="28" cy="152" r="20" fill="#ffffff" stroke="{LILAC}" stroke-width="4"/>'
                   f'<circle cx="172" cy="152" r="20" fill="#ffffff" stroke="{LILAC}" stroke-width="4"/>')


def lollipop(c, a):
    body = f'<rect x="94" y="100" width="12" height="92" rx="6" fill="{CREAM}" stroke="{LILAC}" stroke-width="4"/>'
    body += f'<circle cx="100" cy="76" r="64" fill="{c}" stroke="{darker(c)}" stroke-width="6"/>'
    for r in (46, 28, 12):
        body += f'<circle cx="100" cy="76" r="{r}" fill="none" stroke="{a}" stroke-width="7" stroke-opacity="0.8"/>'
    return body


def glasses(c, a):
    return (f'<path d="M16 84 H184" stroke="{PLUM}" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M20 84 Q20 150 60 150 Q96 150 94 84 Z" fill="{c}" stroke="{PLUM}" stroke-width="7"/>'
            f'<path d="M106 84 Q104 150 140 150 Q180 150 180 84 Z" fill="{c}" stroke="{PLUM}" stroke-width="7"/>'
            f'<path d="M36 98 L54 98" stroke="{a}" stroke-width="7" stroke-linecap="round" stroke-opacity="0.8"/>'
            f'<path d="M122 98 L140 98" stroke="{a}" stroke-width="7" stroke-linecap="round" stroke-opacity="0.8"/>')


SHAPES = [heart, star, bow, flower, crown, sparkles, cloud, rainbow, lollipop, glasses]


def sticker(sid):
    k = sid - 2001
    shape = SHAPES[k % len(SHAPES)]
    c, a = PALETTES[(k // len(SHAPES)) % len(PALETTES)]
    return shape(c, a)


# ------------------------------------------------------------------ pose pictograms

# (left arm, right arm, left leg, right leg) in degrees from straight down; head tilt.
POSES = {
    1: (-40, 15, 8, -8, 6, "hip"), 2: (15, 160, 8, -8, -6, "peace"), 3: (20, -10, 6, -6, 14, ""),
    4: (165, -165, 6, -6, 4, ""), 5: (40, -40, 70, -10, 0, "sit"), 6: (-14, 14, 4, -4, -8, ""),
    7: (140, -140, 6, -6, 3, ""), 8: (10, -35, 14, -4, 7, ""),
}


def limb(x, y, length, angle, colour, width=16):
    rad = math.radians(angle)
    x2, y2 = x + math.sin(rad) * length, y + math.cos(rad) * length
    return (f'<path d="M{x:.1f} {y:.1f} L{x2:.1f} {y2:.1f}" stroke="{colour}" stroke-width="{width}" '
            'stroke-linecap="round"/>')


def pose_icon(n):
    arm_l, arm_r, leg_l, leg_r, tilt, extra = POSES.get(n, (20, -20, 6, -6, 0, ""))
    fig = PLUM
    body = panel(160, 160, CREAM, BLUSH, 28, band=False)
    arm = ROSE
    body += f'<circle cx="80" cy="32" r="15" fill="{arm}" transform="rotate({tilt} 80 60)"/>'
    body += f'<path d="M80 54 L80 96" stroke="{fig}" stroke-width="20" stroke-linecap="round"/>'
    # arms hang from the shoulders (the doll's left is the picture's right), in rose so
    # that they read over the body
    if extra == "hip":
        body += ('<path d="M92 58 L116 80 L94 96" fill="none" stroke="%s" stroke-width="11" '
                 'stroke-linecap="round" stroke-linejoin="round"/>' % arm)
    else:
        body += limb(92, 58, 42, -arm_l, arm, 11)
    body += limb(68, 58, 42, -arm_r, arm, 11)
    if extra == "peace":
        rad = math.radians(-arm_r)
        ex, ey = 68 + math.sin(rad) * 42, 58 + math.cos(rad) * 42
        body += limb(ex, ey, 14, 200, GOLD, 6) + limb(ex, ey, 14, 160, GOLD, 6)
    body += limb(86, 98, 44, -leg_l, fig, 14) + limb(74, 98, 44, -leg_r, fig, 14)
    if extra == "sit":
        body += rrect(40, 128, 80, 12, 6, LILAC)
    return svg(160, 160, body)


# ------------------------------------------------------------------ thumbnails


def card(size, content, fill=CREAM, edge=BLUSH):
    return svg(size, size, panel(size, size, fill, edge, 28, band=False) + content)


def background_thumb(name, scene, seed):
    body = inner(dress.background(name, scene, seed))
    s = 136 / 1920
    return svg(160, 160, panel(160, 160, "#ffffff", BLUSH, 28, band=False) +
               f'<g transform="translate({80 - 540 * s:.2f} 12) scale({s:.5f})">{body}</g>')


def sticker_thumb(sid):
    return svg(160, 160, panel(160, 160, CREAM, BLUSH, 28, band=False) +
               f'<g transform="translate(20 20) scale(0.6)">{sticker(sid)}</g>')


def size_thumb(i):
    w, h = SIZES[i]
    s = 110 / max(w, h)
    fw, fh = w * s, h * s
    x, y = 80 - fw / 2, 80 - fh / 2
    return svg(160, 160, panel(160, 160, CREAM, BLUSH, 28, band=False) +
               rrect(round(x, 1), round(y, 1), round(fw, 1), round(fh, 1), 8, "#ffffff",
                     f' stroke="{ROSE}" stroke-width="6"') +
               f'<circle cx="80" cy="80" r="10" fill="{BLUSH}"/>')


def template_thumb(row, bg_scenes):
    info = row["templateInfo"]
    if not info:
        # the blank template: an empty frame with a cross-out
        return svg(160, 160, panel(160, 160, CREAM, BLUSH, 28, band=False) +
                   rrect(34, 34, 92, 92, 10, "none", f' stroke="{LILAC}" stroke-width="6" '
                         'stroke-dasharray="14 8"'))
    parts = info.split("|")
    name, scene, seed = bg_scenes.get(parts[0], ("bg_1", "studio", 0))
    body = inner(dress.background(name, scene, seed))
    s = 136 / 1920
    out = (panel(160, 160, "#ffffff", ROSE, 28, band=False) +
           f'<g transform="translate({80 - 540 * s:.2f} 12) scale({s:.5f})">{body}</g>')
    k = 136 / 1080  # the element positions, at the thumbnail's scale (x 100 in the text)
    for entry in parts[1:]:
        f = entry.split("#")
        if len(f) < 5:
            continue
        eid, x, y = int(f[0]), float(f[3]) / 100 * k * 0.5, -float(f[4]) / 100 * k * 0.5
        if eid == 0:
            out += (f'<circle cx="{80 + x:.1f}" cy="{62 + y:.1f}" r="9" fill="{ROSE}"/>'
                    f'<path d="M{80 + x:.1f} {72 + y:.1f} L{80 + x:.1f} {104 + y:.1f}" '
                    f'stroke="{PLUM}" stroke-width="12" stroke-linecap="round"/>')
        else:
            out += (f'<g transform="translate({80 + x - 14:.1f} {80 + y - 14:.1f}) scale(0.14)">'
                    f'{sticker(eid)}</g>')
    return svg(160, 160, out)


# ------------------------------------------------------------------ the studio's UI


def round_button(glyph, fill):
    return svg(120, 120, f'<circle cx="60" cy="60" r="56" fill="{darker(fill)}"/>'
               f'<circle cx="60" cy="60" r="52" fill="{fill}"/>'
               '<ellipse cx="60" cy="34" rx="36" ry="16" fill="#ffffff" fill-opacity="0.18"/>' + glyph)


GLYPHS = {
    "btn_flip": '<path d="M56 30 V90 M28 40 L50 84 H28 Z M64 40 L92 84 H64 Z" fill="#ffffff" '
                'stroke="#ffffff" stroke-width="5" stroke-linejoin="round"/>',
    "btn_reset": '<path d="M84 52 A26 26 0 1 1 72 36" fill="none" stroke="#ffffff" stroke-width="9" '
                 'stroke-linecap="round"/><path d="M64 24 L82 36 L64 48 Z" fill="#ffffff"/>',
    "btn_front": rrect(30, 30, 44, 44, 8, "#ffffff", ' fill-opacity="0.55"') +
                 rrect(46, 46, 44, 44, 8, "#ffffff"),
    "btn_back_layer": rrect(46, 46, 44, 44, 8, "#ffffff", ' fill-opacity="0.55"') +
                      rrect(30, 30, 44, 44, 8, "#ffffff"),
    "btn_camera": rrect(24, 42, 72, 50, 10, "#ffffff") + rrect(46, 32, 28, 14, 5, "#ffffff") +
                  '<circle cx="60" cy="67" r="15" fill="#6fc3df"/><circle cx="60" cy="67" r="8" fill="#ffffff"/>',
}


def frame_svg(w, h):
    """The frame over the photo: a thin white border with corner marks."""
    body = rrect(3, 3, w - 6, h - 6, 6, "none", ' stroke="#ffffff" stroke-width="4" stroke-opacity="0.9"')
    for cx, cy, sx, sy in ((0, 0, 1, 1), (w, 0, -1, 1), (0, h, 1, -1), (w, h, -1, -1)):
        body += (f'<path d="M{cx + sx * 4} {cy + sy * 60} V{cy + sy * 4} H{cx + sx * 60}" fill="none" '
                 f'stroke="{ROSE}" stroke-width="10" stroke-linecap="round"/>')
    return svg(w, h, body)


def main():
    if os.path.isdir(OUT):
        shutil.rmtree(OUT)
    os.makedirs(OUT)
    rows = dress.table("sticker")
    w = dress.Writer(OUT)

    # Backgrounds and their thumbnails; the dress-up art draws those the OOTD table names.
    bg_scenes = {}
    for i, row in enumerate(r for r in rows if r["stickerType"] == "0"):
        name = row["bgImg"]
        scene = dress.SCENES[(i + 3) % len(dress.SCENES)]
        if name == "bg_1":
            scene = "studio"
        bg_scenes[row["id"]] = (name, scene, 100 + i)
        if not os.path.exists(os.path.join(DRESS_PHOTO, name + ".svg")):
            w.put(f"bg/{name}.svg", dress.background(name, scene, 100 + i), PHOTO + f"{name}.jpg")
        w.put(f"slt/{row['id']}.svg", background_thumb(name, scene, 100 + i), SLT + f"{row['id']}.png")

    for row in rows:
        sid = int(row["id"])
        kind = row["stickerType"]
        if kind == "1":
            w.put(f"slt/{sid}.svg", pose_icon(sid - 1000), SLT + f"{sid}.png")
        elif kind == "2":
            w.put(f"sticker/{sid}.svg", svg(200, 200, sticker(sid)), PHOTO + f"{sid}.png")
            w.put(f"slt/{sid}.svg", sticker_thumb(sid), SLT + f"{sid}.png")
        elif kind == "3":
            w.put(f"slt/{sid}.svg", template_thumb(row, bg_scenes), SLT + f"{sid}.png")
    for i in SIZES:
        w.put(f"slt/size_{i}.svg", size_thumb(i), SLT + f"size_{i}.png")

    # The studio's own UI.
    for name, fill in (("btn_flip", "#6fc3df"), ("btn_reset", LILAC), ("btn_front", ROSE),
                       ("btn_back_layer", "#b48fe0"), ("btn_camera", ROSE)):
        w.put(f"ui/{name}.svg", round_button(GLYPHS[name], fill), UI + f"{name}.png")
    w.put("ui/photo_btn.svg", svg(360, 120, panel(360, 120, ROSE, darker(ROSE), 60)),
          UI + "photo_btn.png", [60, 40, 60, 40])
    w.put("ui/tab.svg", svg(180, 100, panel(180, 100, CREAM, BLUSH, 40)), UI + "tab.png",
          [44, 40, 44, 40])
    w.put("ui/tab_sel.svg", svg(180, 100, panel(180, 100, ROSE, darker(ROSE), 40)),
          UI + "tab_sel.png", [44, 40, 44, 40])
    w.put("ui/list_bg.svg", svg(200, 200, panel(200, 200, CREAM, BLUSH, 48, band=False)),
          UI + "list_bg.png", [60, 60, 60, 60])
    w.put("ui/cell_check.svg", svg(160, 160, rrect(3, 3, 154, 154, 28, "none",
          f' stroke="{ROSE}" stroke-width="8"')), UI + "cell_check.png", [36, 36, 36, 36])
    w.put("ui/lock.svg", svg(56, 56, f'<circle cx="28" cy="28" r="26" fill="{PLUM}" fill-opacity="0.8"/>'
          '<path d="M19 26 V21 A9 9 0 0 1 37 21 V26" fill="none" stroke="#ffffff" stroke-width="5"/>'
          '<rect x="15" y="26" width="26" height="18" rx="4" fill="#ffffff"/>'), UI + "lock.png")
    w.put("ui/bubble.svg", svg(200, 80, panel(200, 64, PLUM, darker(PLUM), 32, band=False) +
          f'<path d="M88 62 L100 78 L112 62 Z" fill="{PLUM}"/>'), UI + "bubble.png")
    w.put("ui/handles.svg", svg(120, 120, rrect(3, 3, 114, 114, 10, "none",
          f' stroke="#ffffff" stroke-width="5" stroke-dasharray="14 8"')), UI + "handles.png",
          [24, 24, 24, 24])
    w.put("ui/del.svg", svg(64, 64, f'<circle cx="32" cy="32" r="29" fill="{ROSE}" stroke="#ffffff" '
          'stroke-width="4"/><path d="M22 22 L42 42 M42 22 L22 42" stroke="#ffffff" stroke-width="7" '
          'stroke-linecap="round"/>'), UI + "del.png")
    w.put("ui/slider_bg.svg", svg(40, 200, rrect(8, 0, 24, 200, 12, BLUSH)), UI + "slider_bg.png",
          [16, 16, 16, 16])
    w.put("ui/slider_fill.svg", svg(40, 200, rrect(8, 0, 24, 200, 12, ROSE)), UI + "slider_fill.png",
          [16, 16, 16, 16])
    w.put("ui/slider_knob.svg", svg(72, 72, f'<circle cx="36" cy="36" r="32" fill="#ffffff" '
          f'stroke="{ROSE}" stroke-width="6"/>'), UI + "slider_knob.png")
    for i, (fw, fh) in SIZES.items():
        w.put(f"ui/cut{i + 1}.svg", frame_svg(fw, fh), UI + f"cut{i + 1}.png")
    w.put("GuideMask.mat", json.dumps({"shader": "UI/MaskedWindow",
                                       "floats": {"_SliderX": 540, "_SliderY": 540},
                                       "vectors": {"_Center": [0, 40, 0, 0]}}) + "\n",
          SHADER + "GuideMask.mat", kind="material")

    rules = {"archives": [
        {"name": "photo_main", "assets": [a for a in w.assets
                                          if not a["path"].startswith((PHOTO, SLT))]},
        {"name": "photo_items", "assets": [a for a in w.assets if a["path"].startswith((PHOTO, SLT))]},
    ]}
    with open(os.path.join(OUT, "bundle.json"), "w", encoding="utf-8") as f:
        json.dump(rules, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
