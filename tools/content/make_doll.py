#!/usr/bin/env python3
"""Writes the doll and its whole wardrobe as skeletons and vector art.

    python3 tools/content/make_doll.py

Reads the pieces from content/tables/dressup.csv and the slots from slot.csv, and writes
content/doll/: the base doll (brevan_slt/24301001/), one skeleton folder per piece (pieces/
<slot>/<id>/, packed as brevan/<id>/; a back-layer piece may add <id>f/), the wardrobe cell
icons (icons/<SlotName>/<id>.svg) and the rule file bundle.json. Everything is drawn in doll
space (skeleton units, y up, origin on the floor between the feet) and stored as SVG that
the packer draws to PNG. Deterministic: the same tables give the same files.
"""

import csv
import json
import math
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(__file__))
from dollgeo import (catmull, circle, clip_half, cloth, cut_y, darker, ellipse, fill, heart,  # noqa: E402
                     icon_svg, lighter, limb, line, mirror, mix, outline, patterned, rotate,
                     shift, skin_part, star, svg_of, sym)

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
TABLES = os.path.join(ROOT, "content", "tables")
OUT = os.path.join(ROOT, "content", "doll")
DYN = "Assets/Marquetta/DynamicAssets"
BASE_ID = "24301001"

# --------------------------------------------------------------------------- skeleton

# Bones in setup pose (doll space positions; no setup rotation), parents first.
BONES = [
    ("root", None, 0, 0), ("hip", "root", 0, 800), ("chest", "hip", 0, 1000),
    ("neck", "chest", 0, 1212), ("head", "neck", 0, 1285),
    ("armL", "chest", 97, 1188), ("handL", "armL", 136, 800),
    ("armR", "chest", -97, 1188), ("handR", "armR", -136, 800),
    ("legL", "hip", 46, 800), ("legR", "hip", -46, 800),
]
BONE_POS = {b[0]: (b[2], b[3]) for b in BONES}

# Doll slots, back to front, with their bones. "back", "backf" and "front" stay empty on
# the doll: the layer pieces draw them in skeletons of their own.
SLOTS = [
    ("front", "root"), ("back", "chest"),
    ("hairback", "head"),
    ("legR", "legR"), ("legL", "legL"), ("socks_legR", "legR"), ("socks_legL", "legL"),
    ("lsts_legR", "legR"), ("lsts_legL", "legL"), ("shoes_R", "legR"), ("shoes_L", "legL"),
    ("body", "chest"), ("shadow_body", "chest"), ("line_body", "chest"), ("inner", "chest"), ("neck", "neck"),
    ("lsts_body", "hip"), ("top_body", "chest"), ("dress_skirt", "hip"), ("dress_body", "chest"),
    ("jacket_body", "chest"), ("coat_tail", "hip"), ("coat_body", "chest"),
    ("armR", "armR"), ("armL", "armL"), ("handR", "handR"), ("handL", "handL"), ("nails", "handL"),
    ("top_armR", "armR"), ("top_armL", "armL"), ("coat_armR", "armR"), ("coat_armL", "armL"),
    ("bracelet", "armL"), ("bag", "handR"), ("handheld", "handL"),
    ("thumbR", "handR"), ("thumbL", "handL"), ("handL4", "handL"),
    ("necklace", "chest"), ("backf", "chest"),
    ("head", "head"), ("earring", "head"), ("cheek", "head"), ("freckles", "head"),
    ("highlight_face", "head"), ("nose", "head"), ("eyeshadow", "head"), ("eyes", "head"),
    ("lashes", "head"), ("brows", "head"), ("blush", "head"), ("mouth", "head"),
    ("facedeco", "head"), ("glasses", "head"), ("bang", "head"), ("hat", "head"), ("hairpin", "head"),
]
SLOT_BONE = dict(SLOTS)
SLOT_INDEX = {s[0]: i for i, s in enumerate(SLOTS)}
WIDTH, HEIGHT = 600, 1500

# --------------------------------------------------------------------------- animations

def rot(bone, keys):
    return (bone, "rotate", keys)


def move(bone, keys):
    return (bone, "translate", keys)


def breathe(T, amount=1.0):
    """The slow idle sway every pose loop keeps."""
    h = T / 2
    return [rot("chest", [(0, 0), (h, 1.2 * amount), (T, 0)]),
            move("hip", [(0, 0, 0), (h, 0, -3 * amount), (T, 0, 0)]),
            rot("head", [(0, 0), (h, -1.5 * amount), (T, 0)]),
            rot("armL", [(0, 0), (h, 1.5 * amount), (T, 0)]),
            rot("armR", [(0, 0), (h, -1.5 * amount), (T, 0)])]


def hold(T, **angles):
    """A pose held with a breath: each bone keeps its angle plus a small sway."""
    out = []
    for bone, a in angles.items():
        if isinstance(a, tuple):
            out.append(move(bone, [(0, a[0], a[1]), (T / 2, a[0], a[1] - 3), (T, a[0], a[1])]))
        else:
            out.append(rot(bone, [(0, a), (T / 2, a + (1.5 if a >= 0 else -1.5)), (T, a)]))
    used = set(angles)
    return out + [t for t in breathe(T, 0.6) if t[0] not in used]


def wave(bone, base, amp, start, period, count):
    keys = [(0, 0), (start, base)]
    t = start
    for i in range(count):
        keys += [(t + period / 2, base + amp), (t + period, base)]
        t += period
    return keys


ANIMATIONS = {
    "idle1": breathe(2.4),
    "idle0": breathe(3.0, 0.4),
    # Reactions to a new piece: a hop with arms out; a sway of the hips.
    "fankui1": [move("root", [(0, 0, 0), (0.15, 0, -10), (0.35, 0, 34), (0.55, 0, 0), (0.7, 0, -4), (0.8, 0, 0)]),
                rot("armL", [(0, 0), (0.3, 28), (0.6, 6), (0.8, 0)]),
                rot("armR", [(0, 0), (0.3, -28), (0.6, -6), (0.8, 0)]),
                rot("head", [(0, 0), (0.3, 6), (0.8, 0)])],
    "fankui2": [rot("hip", [(0, 0), (0.2, 4), (0.45, -4), (0.7, 2), (0.9, 0)]),
                rot("chest", [(0, 0), (0.2, -3), (0.45, 3), (0.9, 0)]),
                rot("armL", [(0, 0), (0.25, 40), (0.6, 30), (0.9, 0)]),
                rot("armR", [(0, 0), (0.25, -12), (0.9, 0)]),
                rot("head", [(0, 0), (0.3, -7), (0.9, 0)])],
    # Photo poses: clear silhouettes held with a breath.
    "pose1": hold(2.0, armL=32, handL=-40, head=6, hip=2),                  # hand on hip
    "pose2": hold(2.0, armR=-150, handR=20, head=-6, armL=8),                # peace sign
    "pose3": hold(2.0, head=12, chest=-5, hip=3, armR=-10, armL=20),         # looking back
    "pose4": hold(2.0, armL=165, armR=-165, head=4),                         # arms up
    "pose5": hold(2.0, root=(0, 60), legL=30, legR=-8, armL=40, armR=-40),   # sitting on air
    "pose6": hold(2.0, armL=-14, armR=14, head=-8, chest=2),                 # shy
    "pose7": hold(2.0, armL=140, handL=-60, armR=-140, handR=60, head=3),    # hands behind the head
    "pose8": hold(2.0, hip=4, chest=-6, head=7, legL=8, armR=-35),           # leaning
    # Home tap reactions.
    "tap1": [rot("armL", wave("armL", 150, 18, 0.25, 0.3, 3)), rot("head", [(0, 0), (0.3, 6), (1.15, 6), (1.4, 0)]),
             rot("armL", [(1.15, 150), (1.4, 0)])],
    "tap2": [move("root", [(0, 0, 0), (0.2, 0, 40), (0.4, 0, 0), (0.6, 0, 25), (0.8, 0, 0)]),
             rot("hip", [(0, 0), (0.2, -6), (0.6, 6), (0.8, 0)]),
             rot("armL", [(0, 0), (0.2, 50), (0.4, 20), (0.6, 50), (0.8, 0)]),
             rot("armR", [(0, 0), (0.2, -50), (0.4, -20), (0.6, -50), (0.8, 0)])],
    "tap3": [rot("head", [(0, 0), (0.15, 8), (0.3, -6), (0.45, 8), (0.6, -6), (0.8, 0)]),
             rot("chest", [(0, 0), (0.2, 2), (0.5, -2), (0.8, 0)]),
             rot("armR", [(0, 0), (0.25, -120), (0.6, -120), (0.8, 0)]),
             rot("handR", [(0, 0), (0.25, 40), (0.6, 40), (0.8, 0)])],
    # Live show dances (looped).
    "dance1": [rot("hip", [(0, 0), (0.5, 5), (1.0, 0), (1.5, -5), (2.0, 0)]),
               rot("armL", [(0, 20), (0.5, 120), (1.0, 20), (1.5, 60), (2.0, 20)]),
               rot("armR", [(0, -60), (0.5, -20), (1.0, -120), (1.5, -20), (2.0, -60)]),
               move("root", [(0, 0, 0), (0.25, 0, 18), (0.5, 0, 0), (0.75, 0, 18), (1.0, 0, 0),
                             (1.25, 0, 18), (1.5, 0, 0), (1.75, 0, 18), (2.0, 0, 0)]),
               rot("head", [(0, 0), (0.5, -6), (1.5, 6), (2.0, 0)])],
    "dance2": [rot("armL", [(0, 160), (0.4, 140), (0.8, 160), (1.2, 140), (1.6, 160)]),
               rot("armR", [(0, -160), (0.4, -140), (0.8, -160), (1.2, -140), (1.6, -160)]),
               rot("hip", [(0, -4), (0.4, 4), (0.8, -4), (1.2, 4), (1.6, -4)]),
               rot("legL", [(0, 0), (0.4, 10), (0.8, 0), (1.6, 0)]),
               rot("legR", [(0, 0), (0.8, 0), (1.2, -10), (1.6, 0)])],
    "dance3": [rot("chest", [(0, 0), (0.3, 6), (0.6, 0), (0.9, -6), (1.2, 0)]),
               rot("armL", [(0, 30), (0.3, 90), (0.6, 30), (0.9, 10), (1.2, 30)]),
               rot("armR", [(0, -10), (0.3, -30), (0.6, -10), (0.9, -90), (1.2, -10)]),
               rot("head", [(0, 0), (0.3, 8), (0.9, -8), (1.2, 0)]),
               move("root", [(0, 0, 0), (0.3, -20, 10), (0.6, 0, 0), (0.9, 20, 10), (1.2, 0, 0)])],
    # Live show greeting and score reactions, duel results.
    "dazhaohu": [rot("armL", wave("armL", 145, 20, 0.25, 0.3, 3) + [(1.4, 0)]),
                 rot("head", [(0, 0), (0.3, 7), (1.1, 7), (1.4, 0)]),
                 rot("hip", [(0, 0), (0.3, -2), (1.4, 0)])],
    "xingfeng": [move("root", [(0, 0, 0), (0.2, 0, 45), (0.4, 0, 0), (0.6, 0, 45), (0.8, 0, 0)]),
                 rot("armL", [(0, 0), (0.2, 165), (0.6, 150), (0.8, 0)]),
                 rot("armR", [(0, 0), (0.2, -165), (0.6, -150), (0.8, 0)]),
                 rot("head", [(0, 0), (0.2, 5), (0.8, 0)])],
    "shibai": [rot("head", [(0, 0), (0.3, -4), (1.2, -4), (1.5, 0)]),
               move("head", [(0, 0, 0), (0.3, 0, -12), (1.2, 0, -12), (1.5, 0, 0)]),
               rot("chest", [(0, 0), (0.3, -3), (1.2, -3), (1.5, 0)]),
               move("hip", [(0, 0, 0), (0.3, 0, -14), (1.2, 0, -14), (1.5, 0, 0)]),
               rot("armL", [(0, 0), (0.3, -6), (1.2, -6), (1.5, 0)]),
               rot("armR", [(0, 0), (0.3, 6), (1.2, 6), (1.5, 0)])],
    "feiwen": [rot("armR", [(0, 0), (0.35, -160), (0.7, -160), (1.0, -95), (1.3, -95), (1.6, 0)]),
               rot("handR", [(0, 0), (0.35, 30), (0.7, 30), (1.0, -20), (1.6, 0)]),
               rot("head", [(0, 0), (0.35, -8), (1.0, 4), (1.6, 0)]),
               move("root", [(0, 0, 0), (1.0, 0, 0), (1.15, 0, 14), (1.3, 0, 0)])],
}


def animation_json():
    out = {}
    for name, timelines in ANIMATIONS.items():
        bones = {}
        for bone, kind, keys in timelines:
            tl = bones.setdefault(bone, {})
            entries = tl.setdefault(kind, [])
            for k in keys:
                entries.append({"time": round(k[0], 3), "angle": k[1]} if kind == "rotate"
                               else {"time": round(k[0], 3), "x": k[1], "y": k[2]})
        for tl in bones.values():
            for kind, entries in tl.items():
                # One key per time, in time order (later keys win).
                by_time = {}
                for e in entries:
                    by_time[e["time"]] = e
                tl[kind] = [by_time[t] for t in sorted(by_time)]
        out[name] = {"bones": bones}
    return out


def bones_json():
    out = []
    for name, parent, x, y in BONES:
        b = {"name": name}
        if parent:
            px, py = BONE_POS[parent]
            b.update({"parent": parent, "x": x - px, "y": y - py})
        out.append(b)
    return out


# --------------------------------------------------------------------------- body

SKIN_LINE = "#cfa9a6"   # outline of the skin parts; the skin colour multiplies it
SKIN_SHADE = "#f1e3e3"

TORSO_R = [(0, 1216), (28, 1215), (62, 1206), (90, 1198), (101, 1185), (100, 1162), (92, 1135),
           (85, 1105), (82, 1078), (75, 1048), (63, 1015), (56, 985), (57, 950), (66, 910),
           (80, 868), (88, 835), (86, 800), (70, 772), (38, 754), (0, 748)]


def torso_hw(y):
    prof = [(1185, 101), (1162, 100), (1135, 92), (1105, 85), (1078, 82), (1048, 75), (1015, 63),
            (985, 56), (950, 57), (910, 66), (868, 80), (835, 88), (800, 86), (772, 72)]
    if y >= prof[0][0]:
        return prof[0][1]
    for (ya, wa), (yb, wb) in zip(prof, prof[1:]):
        if ya >= y >= yb:
            return wa + (wb - wa) * (ya - y) / (ya - yb)
    return prof[-1][1]


def smooth_sym(right, n=5):
    pts = sym([p for p in right])
    dedup = [pts[0]]
    for p in pts[1:]:
        if abs(p[0] - dedup[-1][0]) > 0.01 or abs(p[1] - dedup[-1][1]) > 0.01:
            dedup.append(p)
    if abs(dedup[0][0] - dedup[-1][0]) < 0.01 and abs(dedup[0][1] - dedup[-1][1]) < 0.01:
        dedup.pop()
    return catmull(dedup, True, n)


TORSO = smooth_sym(TORSO_R)

ARM_C = [(97, 1190), (112, 1100), (122, 1010), (128, 930), (133, 850), (136, 806)]
ARM_W = [17, 15, 13, 11, 10, 9]
LEG_C = [(46, 800), (50, 700), (48, 560), (44, 445), (42, 360), (38, 240), (34, 130), (32, 72)]
LEG_W = [42, 36, 29, 21, 23, 18, 13, 10]
FOOT = [(22, 80), (22, 48), (20, 20), (20, 2), (27, -1), (34, 6), (40, 25), (44, 50), (43, 80)]
LEG_TILT = {"L": 2.5, "R": 0.0}


def side(points, s):
    """Points drawn for the doll's left (+x) as given, for the right mirrored."""
    return points if s == "L" else mirror(points)


def leg_frame(points, s):
    pts = side(points, s)
    hx, hy = BONE_POS["leg" + s]
    return rotate(pts, LEG_TILT[s] if s == "L" else -LEG_TILT["L"] * 0, hx, hy)


def arm_part(s, y_top=None, y_end=None, ease=0.0, cap_end=True, flare=0.0, top_extra=0.0):
    c, w = along(ARM_C, ARM_W, y_top, y_end)
    if top_extra:
        c = [(c[0][0] - 4, c[0][1] + top_extra)] + c
        w = [w[0] + 2] + w
    w = [wi + ease + flare * i / max(1, len(w) - 1) for i, wi in enumerate(w)]
    return side(limb(c, w, cap=cap_end), s)


def leg_part(s, y_top=None, y_end=None, ease=0.0, flare=0.0, cap_end=True):
    c, w = along(LEG_C, LEG_W, y_top, y_end)
    w = [wi + ease + flare * i / max(1, len(w) - 1) for i, wi in enumerate(w)]
    return leg_frame(limb(c, w, cap=cap_end), s)


def along(centre, widths, y_top=None, y_end=None):
    """The part of a centre line between two heights, interpolated at the cuts, densified."""
    pts = []
    for i in range(len(centre) - 1):
        (x1, y1), (x2, y2) = centre[i], centre[i + 1]
        for k in range(4):
            t = k / 4
            pts.append((x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, widths[i] + (widths[i + 1] - widths[i]) * t))
    pts.append((*centre[-1], widths[-1]))
    lo = y_end if y_end is not None else -1e9
    hi = y_top if y_top is not None else 1e9
    out = []
    for i, (x, y, w) in enumerate(pts):
        if lo <= y <= hi:
            out.append((x, y, w))
        if i + 1 < len(pts):
            x2, y2, w2 = pts[i + 1]
            for cut in (hi, lo):
                if (y - cut) * (y2 - cut) < 0:
                    t = (y - cut) / (y - y2)
                    out.append((x + (x2 - x) * t, cut, w + (w2 - w) * t))
    out.sort(key=lambda p: -p[1])
    return [(p[0], p[1]) for p in out], [p[2] for p in out]


def body_parts():
    parts = {}
    parts["body"] = skin_part([TORSO], line_c=SKIN_LINE) + [
        fill(clip_half(TORSO, 1, 0, -62), SKIN_SHADE, 0.8)]
    parts["neck"] = [fill(catmull([(-21, 1300), (-22, 1250), (-26, 1216), (-34, 1206), (34, 1206), (26, 1216),
                                   (22, 1250), (21, 1300)], False, 4), "#ffffff"),
                     line(catmull([(-21, 1300), (-22, 1250), (-27, 1214)], False, 4), SKIN_LINE, 3),
                     line(catmull([(21, 1300), (22, 1250), (27, 1214)], False, 4), SKIN_LINE, 3),
                     fill([(-21, 1290), (21, 1290), (20, 1262), (0, 1252), (-20, 1262)], SKIN_SHADE, 0.9)]
    for s in "LR":
        parts["arm" + s] = skin_part([arm_part(s)], line_c=SKIN_LINE)
        parts["leg" + s] = skin_part([leg_part(s), leg_frame(catmull(FOOT, True, 4), s)], line_c=SKIN_LINE)
        hand = catmull([(128, 812), (146, 808), (150, 780), (149, 752), (144, 730), (136, 722),
                        (128, 728), (126, 756), (125, 790)], True, 4)
        parts["hand" + s] = skin_part([side(hand, s)], line_c=SKIN_LINE)
        thumb = limb([(127, 790), (122, 770), (122, 756)], [5, 4.5, 4])
        parts["thumb" + s] = skin_part([side(thumb, s)], line_c=SKIN_LINE)
    fingers = [limb([(129 + 5 * k, 738), (130 + 5 * k, 724)], [3.2, 3]) for k in range(4)]
    parts["handL4"] = skin_part(fingers, line_c=SKIN_LINE, line_w=2)
    parts["nails"] = [fill(ellipse(130.5 + 5 * k, 722.5, 2.4, 2.8, 10), "#f08aa8") for k in range(4)]
    parts["shadow_body"] = [line(catmull([(sx * 66, 1080), (sx * 44, 1062), (sx * 18, 1068)], False, 5), "#c99a96", 2.5, 0.6)
                            for sx in (-1, 1)] + [fill(ellipse(0, 1212, 24, 5, 16), "#b07d7d", 0.2)]
    # A plain camisole and shorts the bare doll wears, under every outfit.
    cami = [(0, 1120), (30, 1124), (36, 1186), (42, 1186), (66, 1118), (torso_hw(1080) + 2, 1080),
            (torso_hw(1040) + 2, 1040), (torso_hw(1000) + 2, 1000), (torso_hw(975) + 2, 975), (0, 970)]
    shorts = [(0, 905), (torso_hw(905) + 2, 905), (torso_hw(860) + 2, 860), (torso_hw(820) + 2, 815),
              (70, 768), (36, 752), (0, 745)]
    parts["inner"] = cloth(smooth_sym(cami, 3), ["#fbe3ec", "#ffffff", "#f7b5cf"], None) + \
        cloth(smooth_sym(shorts, 3), ["#fbe3ec", "#ffffff", "#f7b5cf"], None)
    parts["line_body"] = [line(catmull([(-58, 1172), (-30, 1180), (-10, 1178)], False, 4), "#c89a96", 2.5),
                          line(catmull([(58, 1172), (30, 1180), (10, 1178)], False, 4), "#c89a96", 2.5),
                          line([(0, 952), (0, 940)], "#c89a96", 2.5)]
    head = catmull([(0, 1266), (30, 1276), (58, 1302), (74, 1338), (80, 1375), (76, 1420), (58, 1452),
                    (30, 1470), (0, 1474), (-30, 1470), (-58, 1452), (-76, 1420), (-80, 1375),
                    (-74, 1338), (-58, 1302), (-30, 1276)], True, 5)
    ears = [ellipse(78, 1350, 10, 17, 16), ellipse(-78, 1350, 10, 17, 16)]
    parts["head"] = skin_part(ears + [head], line_c=SKIN_LINE) + [
        line(catmull([(80, 1356), (84, 1350), (80, 1340)], False, 3), SKIN_LINE, 2),
        line(catmull([(-80, 1356), (-84, 1350), (-80, 1340)], False, 3), SKIN_LINE, 2)]
    parts["nose"] = [line(catmull([(3, 1334), (6, 1318), (1, 1313)], False, 4), "#d2aaa4", 2.5)]
    parts["cheek"] = [fill(ellipse(x, 1312, 19, 10, 20), "#f59a9a", 0.35) for x in (-50, 50)]
    parts["freckles"] = [circle(x + dx, 1320 + dy, 1.8, "#b8795a", 0.8)
                         for x in (-44, 44) for dx, dy in ((-8, 2), (0, -3), (8, 1), (-3, 6), (5, 7))]
    parts["highlight_face"] = [fill(ellipse(-22, 1432, 14, 8, 16), "#ffffff", 0.45),
                               fill(ellipse(5, 1322, 2.5, 5, 10), "#ffffff", 0.7),
                               fill(ellipse(52, 1320, 8, 4, 12), "#ffffff", 0.4)]
    return parts


# --------------------------------------------------------------------------- palette

CLOTH = ["#ee6a9c", "#8fc9f2", "#ffe17a", "#9fe0c4", "#b9a3e3", "#ff8a73", "#3d4a7a", "#fbfbfb",
         "#e04a4a", "#5b7fb8", "#f7b5cf", "#4f8a5b", "#c8955f", "#3a3340", "#3fa7a3", "#f59b42",
         "#a33a55", "#d9d3e8", "#7d4a8a", "#fff0c8"]
ACCENT = ["#ffffff", "#3d4a7a", "#ee6a9c", "#fff0c8", "#5a3d55", "#ffe17a", "#f7b5cf", "#8fc9f2"]
HAIR = ["#8a5a3c", "#f2d27a", "#3b3040", "#f59ac0", "#b89be0", "#b5523b", "#d9d6e3", "#7fb6e8",
        "#8fd6b8", "#d9a15a", "#e6a79a", "#454b80", "#c96a8f", "#6b4a3a", "#fff1b8", "#9a7bd1"]
PATTERNS = [None, {"kind": "dots", "step": 24, "r": 4.5}, {"kind": "hstripes", "step": 26},
            None, {"kind": "flowers", "step": 30, "r": 6}, {"kind": "checks", "step": 28},
            {"kind": "vstripes", "step": 20, "ratio": 0.3}, {"kind": "hearts", "step": 30, "r": 6},
            None, {"kind": "stars", "step": 30, "r": 6}, {"kind": "dstripes", "step": 24}]


def colours(n, offset=0, pal=CLOTH):
    main = pal[(n * 7 + offset) % len(pal)]
    second = ACCENT[(n * 3 + offset) % len(ACCENT)]
    if second.lower() == main.lower() or abs(sum(int(main[i:i + 2], 16) for i in (1, 3, 5)) -
                                             sum(int(second[i:i + 2], 16) for i in (1, 3, 5))) < 90:
        second = "#ffffff" if sum(int(main[i:i + 2], 16) for i in (1, 3, 5)) < 500 else "#5a3d55"
    return [main, second, mix(main, second, 0.5)]


def pattern(n, offset=0):
    return PATTERNS[(n * 5 + offset) % len(PATTERNS)]


# --------------------------------------------------------------------------- garments

def neckline(style):
    """Right-half points of a neckline, from the centre front up to the shoulder."""
    return {
        "crew": [(0, 1192), (18, 1196), (30, 1212)],
        "scoop": [(0, 1145), (26, 1158), (40, 1190), (46, 1206)],
        "v": [(0, 1118), (20, 1160), (34, 1210)],
        "boat": [(0, 1198), (40, 1200), (64, 1205)],
        "square": [(0, 1150), (34, 1150), (38, 1205)],
        "high": [(0, 1214), (22, 1226), (26, 1232)],
    }[style]


def top_shape(neck="crew", hem=900, ease=6, flare=6, dip=6, strap=False, off=False):
    right = []
    if off:
        right = [(0, 1130), (50, 1140), (96 + ease, 1150)]
    elif strap:
        right = [(0, 1100), (36, 1112), (40, 1200), (52, 1200), (62, 1110), (88, 1120)]
    else:
        right = list(neckline(neck)) + [(62, 1206 + ease * 0.3), (90, 1198 + ease * 0.5), (101 + ease, 1185)]
    ys = [1160, 1130, 1100, 1070, 1040, 1010, 980, 950, 920, 890, 860, 830, 800]
    for y in ys:
        if y > hem and y < right[-1][1]:
            right.append((torso_hw(y) + ease, y))
    right.append((torso_hw(hem) + ease + flare, hem))
    right.append((torso_hw(hem) * 0.5, hem - dip * 0.6))
    right.append((0, hem - dip))
    return smooth_sym(right, 4)


def skirt_shape(hem=700, flare=60, waist=985, dip=8, scallop=0):
    """A skirt from the waist to the hem: sides that clear the hips, a curved hem."""
    top_w = torso_hw(waist) + 4
    hem_w = torso_hw(830) + flare
    right = []
    for i in range(9):
        t = i / 8
        y = waist + (hem - waist) * t
        x = max(torso_hw(min(y, 1000)) + 5 if y > 760 else 0, top_w + (hem_w - top_w) * t ** 0.8)
        right.append((x, y))
    right = catmull(right, False, 3)
    hem_pts = []
    k = 16
    for i in range(1, k):
        x = hem_w - 2 * hem_w * i / k
        y = hem - dip * (1 - (x / hem_w) ** 2)
        if scallop and i % 2 == 1:
            y += scallop
        hem_pts.append((x, y))
    return right + hem_pts + mirror(list(reversed(right)))


def pleats(hem, flare, n, colour, waist=985):
    out = []
    hw = torso_hw(830) + flare
    for i in range(1, n):
        x = -hw + 2 * hw * i / n
        xt = x * (torso_hw(waist) + 4) / hw
        out.append(line([(xt, waist - 14), (x * 0.98, hem + 4)], colour, 2, 0.55))
    return out


def sleeve(s, length, ease=4, puff=0.0, colour_set=None, pat=None, cuff=None):
    ends = {"cap": 1125, "short": 1075, "elbow": 990, "three": 900, "long": 818}
    y_end = ends[length]
    poly = arm_part(s, None, y_end, ease, cap_end=False, flare=puff, top_extra=14)
    out = cloth(poly, colour_set, pat, 1 if s == "L" else -1)
    if cuff:
        c, w = along(ARM_C, ARM_W, y_end + 14, y_end)
        cp = side(limb(c, [wi + ease + puff + 1 for wi in w], cap=False), s)
        out += cloth(cp, [cuff, cuff, cuff], None, shade=False)
    return out


def trouser_legs(s, hem=70, ease=8, flare=0, colour_set=None, pat=None):
    poly = leg_part(s, 812, hem, ease, flare, cap_end=False)
    return cloth(poly, colour_set, pat, 1 if s == "L" else -1)


def waist_part(bottom=740, colour_set=None, pat=None, ease=5):
    right = [(0, 990), (torso_hw(990) + ease, 990), (torso_hw(930) + ease, 930),
             (torso_hw(870) + ease + 1, 870), (torso_hw(830) + ease + 2, 830),
             (torso_hw(800) + ease, 790), (60, bottom + 10), (20, bottom), (0, bottom - 2)]
    return cloth(smooth_sym(right, 4), colour_set, pat)


def buttons(xs_ys, colour):
    out = []
    for x, y in xs_ys:
        out.append(circle(x, y, 4.5, darker(colour, 0.4)))
        out.append(circle(x, y, 3.2, colour))
    return out


def belt(y, colour, ease=6, h=14):
    hw = torso_hw(y) + ease
    poly = [(-hw, y + h / 2), (hw, y + h / 2), (hw, y - h / 2), (-hw, y - h / 2)]
    return cloth(poly, [colour, colour, colour], None, shade=False)


# --------------------------------------------------------------------------- per slot

def make_hair(n):
    """bang (front, over the face) and hairback (behind the body)."""
    colour = HAIR[(n - 1) % len(HAIR)]
    style = ["long", "bob", "pony", "twin", "wavy", "bun", "short", "braid"][(n - 1) % 8]
    fringe = ["straight", "side", "centre", "straight", "wispy", "side", "centre", "wispy"][(n * 3) % 8]
    shade, light, edge = darker(colour, 0.25), lighter(colour, 0.45), darker(colour, 0.5)

    # Front: a cap over the skull with side locks framing the face and the fringe.
    lock = {"short": 1330, "bob": 1300, "bun": 1320}.get(style, 1285)
    if fringe == "straight":
        fr = [(60, 1404)] + [(60 - 120 * i / 10, 1404 + (6 if i % 2 else 0)) for i in range(1, 10)] + [(-60, 1404)]
    elif fringe == "side":
        fr = [(60, 1392), (30, 1408), (0, 1426), (-30, 1444), (-58, 1452)]
    elif fringe == "centre":
        fr = [(60, 1388), (34, 1410), (12, 1440), (0, 1458), (-12, 1440), (-34, 1410), (-60, 1388)]
    else:
        fr = [(60, 1398), (44, 1412), (30, 1400), (14, 1414), (0, 1402), (-14, 1414), (-30, 1400),
              (-44, 1412), (-60, 1398)]
    # The cap from the right side over the top to the left, the left lock, the fringe from
    # left to right, the right lock.
    poly = [(92 * math.cos(math.radians(a)), 1378 + 108 * math.sin(math.radians(a)))
            for a in [-20 + 220 * i / 24 for i in range(25)]]
    poly += [(-86, 1340), (-88, lock + 20), (-80, lock), (-70, lock + 18), (-66, 1360), (-62, 1400)]
    poly += list(reversed(fr))
    poly += [(62, 1400), (66, 1360), (70, lock + 18), (80, lock), (88, lock + 20)]
    poly = catmull(poly, True, 3)
    bang = [fill(poly, colour),
            fill(clip_half(poly, -1, 0.3, 20 - 0.3 * 1420), shade, 0.35),
            line(catmull([(-50, 1450), (-20, 1468), (20, 1468), (50, 1450)], False, 4), light, 7, 0.55),
            outline(poly, edge, 3)]
    extra_front = []
    if style == "bun":
        b = ellipse(0, 1500, 40, 34, 24)
        extra_front = [fill(b, colour), fill(clip_half(b, -1, 0, 10), shade, 0.3),
                       line(catmull([(-24, 1510), (0, 1524), (24, 1510)], False, 4), light, 5, 0.5), outline(b, edge, 3)]
        bang = extra_front + bang

    # Back: the mass behind the head and shoulders.
    back = []
    top = [(100 * math.cos(math.radians(a)), 1380 + 112 * math.sin(math.radians(a))) for a in range(0, 181, 12)]
    if style in ("long", "wavy", "braid"):
        end = 980 if style != "braid" else 1150
        w = 118 if style == "wavy" else 108
        body = catmull(list(top) + [(-100, 1380), (-106, 1300), (-w, 1180), (-w - 4, 1080), (-w + 4, end),
                                    (-50, end - 24), (0, end - 8), (50, end - 24), (w - 4, end), (w + 4, 1080),
                                    (w, 1180), (106, 1300)], True, 3)
        back.append(body)
        if style == "braid":
            braid = []
            for k in range(7):
                braid.append(ellipse(96 + k * 2, 1150 - k * 40, 20, 24, 16))
            back += braid
    elif style in ("bob", "short", "bun"):
        end = {"bob": 1262, "short": 1300, "bun": 1290}[style]
        w = {"bob": 104, "short": 96, "bun": 96}[style]
        body = catmull(list(top) + [(-100, 1380), (-w, 1320), (-w + 6, end), (-60, end + 14), (0, end + 30),
                                    (60, end + 14), (w - 6, end), (w, 1320)], True, 3)
        back.append(body)
    elif style == "pony":
        body = catmull(list(top) + [(-100, 1380), (-96, 1320), (-86, 1290), (86, 1290), (96, 1320)], True, 3)
        tail = catmull([(60, 1460), (120, 1440), (150, 1340), (146, 1200), (126, 1080), (108, 1060),
                        (112, 1180), (104, 1320), (70, 1420)], True, 4)
        back += [tail, body]
    elif style == "twin":
        body = catmull(list(top) + [(-100, 1380), (-96, 1320), (-86, 1290), (86, 1290), (96, 1320)], True, 3)
        tails = []
        for sx in (1, -1):
            tails.append(catmull([(sx * 80, 1440), (sx * 140, 1420), (sx * 168, 1320), (sx * 160, 1160),
                                  (sx * 140, 1040), (sx * 124, 1060), (sx * 134, 1180), (sx * 124, 1330),
                                  (sx * 90, 1390)], True, 4))
        back += tails + [body]
    hb = []
    for p in back:
        hb += [fill(p, colour), fill(clip_half(p, 1, 0, 0), shade, 0.3), outline(p, edge, 3)]
    if style == "twin":
        for sx in (1, -1):
            bow = [(sx * 86, 1430), (sx * 110, 1452), (sx * 110, 1410)]
            hb += [fill(bow, ACCENT[n % len(ACCENT)]), outline(bow, darker(ACCENT[n % len(ACCENT)]), 2)]
    return {"bang": bang, "hairback": hb}


def make_top(n):
    cs = colours(n, 1)
    pat = pattern(n, 1)
    if n == 1:  # the default top: a rose tee with white dots
        cs, pat = ["#ee6a9c", "#ffffff", "#f7b5cf"], {"kind": "dots", "step": 24, "r": 4.5}
    kinds = ["tee", "blouse", "tank", "sweater", "crop", "offshoulder", "hoodie", "shirt"]
    kind = kinds[(n - 1) % len(kinds)]
    parts = {}
    if kind == "tee":
        body = top_shape("crew", 880, 6)
        parts["top_body"] = cloth(body, cs, pat)
        for s in "LR":
            parts["top_arm" + s] = sleeve(s, "short", 6, 3, cs, pat)
    elif kind == "blouse":
        body = top_shape("v", 890, 7, 10)
        collar_r = [(0, 1118), (20, 1160), (34, 1212), (58, 1196), (40, 1150)]
        parts["top_body"] = cloth(body, cs, pat) + cloth(smooth_sym(collar_r, 3), [cs[1], cs[1], cs[1]], None, shade=False)
        for s in "LR":
            parts["top_arm" + s] = sleeve(s, "elbow", 7, 8, cs, pat, cuff=cs[1])
    elif kind == "tank":
        body = top_shape("scoop", 900, 4, 5, strap=True)
        parts["top_body"] = cloth(body, cs, pat)
    elif kind == "sweater":
        body = top_shape("high", 860, 10, 4)
        parts["top_body"] = cloth(body, cs, pat) + belt(872, darker(cs[0], 0.15), 12, 16)
        for s in "LR":
            parts["top_arm" + s] = sleeve(s, "long", 8, 4, cs, pat, cuff=darker(cs[0], 0.15))
    elif kind == "crop":
        body = top_shape("square", 1010, 5, 2)
        parts["top_body"] = cloth(body, cs, pat)
        for s in "LR":
            parts["top_arm" + s] = sleeve(s, "cap", 6, 6, cs, pat)
    elif kind == "offshoulder":
        body = top_shape("crew", 900, 6, 8, off=True)
        parts["top_body"] = cloth(body, cs, pat) + [line([(-104, 1146), (104, 1146)], cs[1], 5)]
        for s in "LR":
            c, w = along(ARM_C, ARM_W, 1135, 1040)
            parts["top_arm" + s] = cloth(side(limb(c, [wi + 9 for wi in w], cap=False), s), cs, pat)
    elif kind == "hoodie":
        body = top_shape("crew", 850, 12, 4)
        hood = smooth_sym([(0, 1190), (40, 1200), (60, 1218), (50, 1236), (0, 1228)], 3)
        pocket = smooth_sym([(0, 930), (50, 930), (62, 880), (0, 876)], 3)
        parts["top_body"] = cloth(body, cs, pat) + cloth(hood, [cs[1]] * 3, None, shade=False) + \
            [outline(pocket, darker(cs[0], 0.4), 3)] + [line([(-10, 1190), (-12, 1130)], cs[1], 3),
                                                        line([(10, 1190), (12, 1130)], cs[1], 3)]
        for s in "LR":
            parts["top_arm" + s] = sleeve(s, "long", 10, 5, cs, pat, cuff=darker(cs[0], 0.2))
    else:  # shirt
        body = top_shape("v", 870, 7, 6)
        collar = smooth_sym([(0, 1120), (20, 1165), (30, 1214), (52, 1200), (36, 1160)], 3)
        parts["top_body"] = cloth(body, cs, pat) + cloth(collar, ["#ffffff"] * 3, None, shade=False) + \
            buttons([(0, 1080), (0, 1020), (0, 960), (0, 900)], cs[1])
        for s in "LR":
            parts["top_arm" + s] = sleeve(s, "three", 7, 3, cs, pat, cuff="#ffffff")
    return parts


def make_bottom(n):
    cs = colours(n, 4)
    pat = pattern(n, 4)
    if n == 1:  # the default skirt: lilac pleats
        cs, pat = ["#b9a3e3", "#ffffff", "#d9d3e8"], None
    kinds = ["pleated", "jeans", "aline", "shorts", "tutu", "wide", "pencil", "skater"]
    kind = kinds[(n - 1) % len(kinds)]
    parts = {}
    if kind == "pleated":
        sk = skirt_shape(700, 40)
        parts["lsts_body"] = cloth(sk, cs, pat) + pleats(700, 40, 8, darker(cs[0], 0.4)) + belt(980, cs[1], 5, 12)
    elif kind == "aline":
        sk = skirt_shape(560, 70)
        parts["lsts_body"] = cloth(sk, cs, pat) + buttons([(0, 940), (0, 880), (0, 820)], cs[1])
    elif kind == "tutu":
        sk = skirt_shape(690, 90, scallop=10)
        layer = skirt_shape(730, 70, scallop=8)
        parts["lsts_body"] = cloth(sk, [lighter(cs[0], 0.3)] * 3, None) + cloth(layer, cs, pat) + belt(982, cs[1], 5, 14)
    elif kind == "pencil":
        sk = skirt_shape(520, 4)
        parts["lsts_body"] = cloth(sk, cs, pat) + [line([(20, 560), (22, 520)], darker(cs[0], 0.4), 2.5)]
    elif kind == "skater":
        sk = skirt_shape(720, 70, dip=14)
        parts["lsts_body"] = cloth(sk, cs, pat) + pleats(720, 70, 6, darker(cs[0], 0.35)) + belt(980, darker(cs[0], 0.3), 5, 16)
    else:
        hem = {"jeans": 70, "shorts": 690, "wide": 60}[kind]
        ease = {"jeans": 6, "shorts": 9, "wide": 10}[kind]
        flare = {"jeans": 0, "shorts": 4, "wide": 26}[kind]
        parts["lsts_body"] = waist_part(730, cs, pat) + belt(982, darker(cs[0], 0.3), 6, 12)
        for s in "LR":
            legs = trouser_legs(s, hem, ease, flare, cs, pat)
            if kind == "jeans":
                legs += [line(leg_frame([(30, 780), (30, 90)], s), lighter(cs[0], 0.3), 2, 0.6)]
            parts["lsts_leg" + s] = legs
    return parts


def make_dress(n):
    cs = colours(n, 2)
    pat = pattern(n, 2)
    kinds = ["sun", "gown", "mini", "puff", "halter", "tiered", "sweater", "slip"]
    kind = kinds[(n - 1) % len(kinds)]
    parts = {}
    hem, flare, neck, strap = {
        "sun": (600, 70, "square", True), "gown": (40, 210, "v", False), "mini": (760, 46, "scoop", False),
        "puff": (640, 80, "square", False), "halter": (460, 60, "v", True), "tiered": (420, 120, "crew", True),
        "sweater": (700, 14, "high", False), "slip": (380, 40, "v", True)}[kind]
    bodice = top_shape(neck, 960, 4, 2, dip=0, strap=strap)
    body = cloth(bodice, cs, pat)
    if kind == "puff":
        for s in "LR":
            c, w = along(ARM_C, ARM_W, 1205, 1110)
            body += cloth(side(limb(c, [wi + 14 for wi in w], cap=True), s), [cs[1]] * 3, None)
    if kind == "sweater":
        for s in "LR":
            c, w = along(ARM_C, ARM_W, 1200, 1120)
            body += cloth(side(limb(c, [wi + 8 for wi in w], cap=True), s), cs, pat)
    body += belt(962, cs[1], 4, 12)
    parts["dress_body"] = body
    skirt = skirt_shape(hem, flare, waist=968, dip=10 if kind != "gown" else 20)
    sk = cloth(skirt, cs, pat)
    if kind == "tiered":
        for k, h in enumerate((760, 600)):
            sk += [line([(-(torso_hw(830) + flare * (0.4 + 0.25 * k)), h), (torso_hw(830) + flare * (0.4 + 0.25 * k), h)],
                        darker(cs[0], 0.35), 3)]
    if kind in ("gown", "puff"):
        sk += pleats(hem, flare, 6, darker(cs[0], 0.3), waist=968)
    parts["dress_skirt"] = sk
    return parts


def make_coat(n):
    cs = colours(n, 5)
    pat = [None, {"kind": "checks", "step": 34}, None, {"kind": "hstripes", "step": 30, "ratio": 0.2}][n % 4]
    kinds = ["trench", "duffle", "puffer", "long"]
    kind = kinds[(n - 1) % len(kinds)]
    ease = 14 if kind != "puffer" else 22
    hem = {"trench": 520, "duffle": 700, "puffer": 820, "long": 330}[kind]
    right = [(0, 1000), (20, 1110), (36, 1214), (64, 1210 + ease * 0.2), (92, 1202), (104 + ease * 0.6, 1188)]
    for y in (1150, 1100, 1050, 1000, 965):
        right.append((torso_hw(y) + ease, y))
    right += [(torso_hw(960) + ease, 960), (20, 960), (8, 970)]
    # Open front: two panels meeting at the waist.
    panel = catmull(right[1:], True, 3)
    body = cloth(panel, cs, pat, 1) + cloth(mirror(panel), cs, pat, -1)
    lapel = catmull([(18, 1100), (34, 1208), (56, 1188), (40, 1110)], True, 3)
    body += cloth(lapel, [darker(cs[0], 0.12)] * 3, None, shade=False) + \
        cloth(mirror(lapel), [darker(cs[0], 0.12)] * 3, None, shade=False)
    if kind == "puffer":
        for y in (1120, 1050):
            body += [line([(-torso_hw(y) - ease, y), (-14, y)], darker(cs[0], 0.3), 2.5),
                     line([(14, y), (torso_hw(y) + ease, y)], darker(cs[0], 0.3), 2.5)]
    body += buttons([(22, 1060), (22, 1000), (-22, 1060), (-22, 1000)], cs[1])
    parts = {"coat_body": body}
    tail_r = [(10, 968), (torso_hw(960) + ease, 968), (torso_hw(870) + ease + 8, 870),
              (torso_hw(830) + ease + 14 + (800 - hem) * 0.08, hem), (6, hem)]
    tail = catmull(tail_r, True, 3)
    parts["coat_tail"] = cloth(tail, cs, pat, 1) + cloth(mirror(tail), cs, pat, -1)
    if kind == "trench":
        parts["coat_tail"] += belt(952, darker(cs[0], 0.25), ease + 2, 16)
    for s in "LR":
        parts["coat_arm" + s] = sleeve(s, "long", 9 if kind != "puffer" else 14, 4, cs, pat, cuff=darker(cs[0], 0.2))
    return parts


def make_jacket(n):
    cs = colours(n, 9)
    pat = [None, {"kind": "dots", "step": 22, "r": 3}, None, {"kind": "vstripes", "step": 18, "ratio": 0.3}][n % 4]
    kinds = ["denim", "leather", "blazer", "bolero", "cardigan", "varsity"]
    kind = kinds[(n - 1) % len(kinds)]
    hem = {"denim": 960, "leather": 980, "blazer": 880, "bolero": 1080, "cardigan": 900, "varsity": 940}[kind]
    ease = 10
    right = [(18, 1100), (34, 1214), (64, 1210), (92, 1202), (104 + ease * 0.5, 1188)]
    for y in (1150, 1100, 1050, 1000, 950, 900, 860):
        if y > hem:
            right.append((torso_hw(y) + ease, y))
    right += [(torso_hw(hem) + ease, hem), (26, hem), (14, hem + 40)]
    panel = catmull(right, True, 3)
    body = cloth(panel, cs, pat, 1) + cloth(mirror(panel), cs, pat, -1)
    if kind in ("denim", "blazer", "leather"):
        lapel = catmull([(18, 1100), (34, 1210), (58, 1192), (38, 1120)], True, 3)
        body += cloth(lapel, [darker(cs[0], 0.15)] * 3, None, shade=False) + \
            cloth(mirror(lapel), [darker(cs[0], 0.15)] * 3, None, shade=False)
    if kind == "varsity":
        body += belt(hem + 8, cs[1], ease, 14)
    parts = {"jacket_body": body}
    length = "long" if kind != "bolero" else "elbow"
    for s in "LR":
        parts["coat_arm" + s] = sleeve(s, length, 8, 3, cs, pat, cuff=cs[1] if kind == "varsity" else None)
    return parts


def make_socks(n):
    cs = colours(n, 3, ACCENT + CLOTH)
    pat = [{"kind": "hstripes", "step": 18}, None, {"kind": "dots", "step": 16, "r": 3}, None][n % 4]
    kinds = ["ankle", "knee", "thigh", "tights", "frilly", "over"]
    kind = kinds[(n - 1) % len(kinds)]
    top = {"ankle": 130, "knee": 420, "thigh": 620, "tights": 812, "frilly": 140, "over": 520}[kind]
    parts = {}
    for s in "LR":
        leg = leg_part(s, top, None, 2.5)
        foot = leg_frame(catmull([(x + (1 if x > 30 else -1) * 2, y) for x, y in FOOT], True, 4), s)
        tone = cs if kind != "tights" else [mix(cs[0], "#ffffff", 0.2), cs[1], cs[2]]
        el = skin_part([leg, foot], tone[0], darker(tone[0], 0.45))
        if pat:
            el += patterned(leg, tone, pat)
        if kind in ("frilly", "knee", "over"):
            c, w = along(LEG_C, LEG_W, top + 6, top - 10)
            el += cloth(leg_frame(limb(c, [wi + 6 for wi in w], cap=False), s), [tone[1]] * 3, None, shade=False)
        parts["socks_leg" + s] = el
    return parts


def make_shoes(n):
    cs = colours(n, 6) if n != 1 else ["#ee6a9c", "#ffffff", "#f7b5cf"]
    kinds = ["flats", "heels", "boots", "sneakers", "sandals", "kneeboots"]
    kind = kinds[(n - 1) % len(kinds)]
    parts = {}
    for s in "LR":
        foot = [(x + (3 if x > 30 else -3), y) for x, y in FOOT]
        if kind == "flats":
            shoe = catmull([(20, 44), (19, 16), (24, -3), (36, 2), (45, 28), (46, 48), (36, 36)], True, 4)
            el = cloth(leg_frame(shoe, s), cs, None, 1)
            el += [fill(leg_frame(ellipse(27, 32, 6, 4, 12), s), cs[1])]
        elif kind == "heels":
            shoe = catmull([(19, 50), (18, 16), (24, -3), (38, 2), (46, 32), (47, 70), (38, 56)], True, 4)
            heel = [(44, 60), (50, 62), (50, -4), (46, -4)]
            el = cloth(leg_frame(heel, s), [darker(cs[0], 0.2)] * 3, None, shade=False) + cloth(leg_frame(shoe, s), cs, None, 1)
            el += [line(leg_frame([(20, 78), (46, 80)], s), cs[0], 4)]
        elif kind in ("boots", "kneeboots"):
            top = 190 if kind == "boots" else 430
            leg = leg_part(s, top, 60, 6, cap_end=False)
            shoe = leg_frame(catmull([(16, 90), (16, 14), (24, -5), (40, 0), (50, 30), (50, 90)], True, 4), s)
            heel = leg_frame([(42, 30), (52, 30), (52, -6), (44, -6)], s)
            el = cloth(heel, [darker(cs[0], 0.3)] * 3, None, shade=False) + cloth(leg, cs, None, 1) + cloth(shoe, cs, None, 1)
            c, w = along(LEG_C, LEG_W, top + 4, top - 14)
            el += cloth(leg_frame(limb(c, [wi + 9 for wi in w], cap=False), s), [darker(cs[0], 0.15)] * 3, None, shade=False)
        elif kind == "sneakers":
            shoe = catmull([(16, 70), (15, 14), (22, -6), (44, -4), (52, 20), (50, 70)], True, 4)
            sole = leg_frame([(14, 8), (52, 8), (52, -8), (14, -8)], s)
            el = cloth(leg_frame(shoe, s), ["#fbfbfb", cs[0], cs[0]], None, 1)
            el += [fill(leg_frame(catmull([(20, 50), (30, 30), (46, 30), (44, 52)], True, 3), s), cs[0])]
            el += cloth(sole, [cs[0]] * 3, None, shade=False)
        else:  # sandals
            el = []
            for y in (70, 40, 12):
                el += [line(leg_frame([(18, y), (46, y + 2)], s), cs[0], 5)]
            el += cloth(leg_frame(catmull([(18, 4), (22, -4), (40, -2), (46, 6), (30, 8)], True, 3), s), cs, None, shade=False)
        parts["shoes_" + s] = el
    return parts


def make_bag(n):
    cs = colours(n, 8)
    kinds = ["tote", "clutch", "heart", "bucket", "basket", "star", "round"]
    kind = kinds[(n - 1) % len(kinds)]
    hx, hy = -150, 690
    out = []
    if kind == "tote":
        body = [(hx - 44, hy + 10), (hx + 40, hy + 10), (hx + 34, hy - 64), (hx - 38, hy - 64)]
        out += [line(catmull([(hx - 26, hy + 8), (hx - 10, hy + 64), (hx + 16, hy + 64), (hx + 22, hy + 8)], False, 5), darker(cs[0], 0.3), 6)]
        out += cloth(body, cs, pattern(n, 2))
    elif kind == "clutch":
        body = catmull([(hx - 40, hy + 50), (hx + 30, hy + 50), (hx + 30, hy + 10), (hx - 40, hy + 10)], True, 2)
        flap = [(hx - 40, hy + 50), (hx + 30, hy + 50), (hx - 5, hy + 24)]
        out += cloth(body, cs, None) + cloth(flap, [cs[1]] * 3, None, shade=False) + [circle(hx - 5, hy + 26, 5, "#f6c343")]
    elif kind == "heart":
        out += [line(catmull([(hx - 20, hy - 6), (hx - 8, hy + 56), (hx + 14, hy + 56), (hx + 20, hy - 6)], False, 5), darker(cs[0], 0.3), 5)]
        out += cloth(heart(hx, hy - 30, 40), cs, None)
    elif kind == "bucket":
        body = catmull([(hx - 34, hy), (hx + 34, hy), (hx + 40, hy - 70), (hx - 40, hy - 70)], True, 2)
        out += [line(catmull([(hx - 30, hy), (hx, hy + 60), (hx + 30, hy)], False, 6), darker(cs[0], 0.3), 5)]
        out += cloth(body, cs, {"kind": "vstripes", "step": 14, "ratio": 0.35}) + belt_at(hx, hy - 10, 38, cs[1])
    elif kind == "basket":
        body = catmull([(hx - 46, hy + 4), (hx + 46, hy + 4), (hx + 36, hy - 56), (hx - 36, hy - 56)], True, 2)
        out += [line(catmull([(hx - 40, hy + 4), (hx, hy + 66), (hx + 40, hy + 4)], False, 6), "#a8794a", 6)]
        out += cloth(body, ["#d9a864", "#a8794a", "#c2905a"], {"kind": "checks", "step": 12})
        out += [circle(hx + 20, hy + 8, 9, cs[0]), circle(hx - 6, hy + 10, 8, cs[1])]
    elif kind == "star":
        out += [line([(hx, hy + 50), (hx, hy + 10)], darker(cs[0], 0.3), 4)]
        out += cloth(star(hx, hy - 24, 46, 22), cs, None)
    else:
        out += [line(catmull([(hx - 24, hy - 14), (hx, hy + 56), (hx + 24, hy - 14)], False, 6), darker(cs[0], 0.3), 5)]
        out += cloth(ellipse(hx, hy - 36, 40, 40, 30), cs, pattern(n, 1)) + [circle(hx, hy - 36, 12, cs[1])]
    return {"bag": out}


def belt_at(x, y, hw, colour):
    return cloth([(x - hw, y + 6), (x + hw, y + 6), (x + hw, y - 6), (x - hw, y - 6)], [colour] * 3, None, shade=False)


def make_hat(n):
    cs = colours(n, 10)
    kinds = ["beret", "sunhat", "cap", "witch", "beanie", "bunny", "tophat", "bucket"]
    kind = kinds[(n - 1) % len(kinds)]
    out = []
    if kind == "beret":
        b = catmull([(-100, 1440), (-80, 1500), (0, 1530), (90, 1510), (110, 1460), (60, 1430), (-40, 1430)], True, 5)
        out += cloth(b, cs, pattern(n)) + [fill(ellipse(10, 1534, 6, 8, 10), darker(cs[0], 0.2))]
    elif kind == "sunhat":
        brim = ellipse(0, 1450, 170, 34, 40)
        crown = catmull([(-78, 1450), (-70, 1520), (0, 1540), (70, 1520), (78, 1450)], True, 5)
        out += cloth(brim, cs, None) + cloth(crown, cs, None) + belt_at(0, 1462, 76, cs[1])
        out += [fill(ellipse(54, 1468, 14, 14, 16), cs[1]), fill(ellipse(70, 1462, 11, 11, 14), lighter(cs[1], 0.3))]
    elif kind == "cap":
        crown = catmull([(-94, 1430), (-88, 1500), (0, 1535), (88, 1500), (94, 1430)], True, 5)
        bill = catmull([(-94, 1432), (-20, 1412), (60, 1400), (130, 1410), (100, 1440)], True, 4)
        out += cloth(crown, cs, None) + cloth(bill, [darker(cs[0], 0.1)] * 3, None) + [circle(0, 1536, 6, cs[1])]
    elif kind == "witch":
        brim = ellipse(0, 1446, 150, 26, 36)
        cone = [(-72, 1450), (72, 1450), (40, 1560), (70, 1640), (10, 1590)]
        out += cloth(brim, cs, None) + cloth(catmull(cone, True, 4), cs, None) + belt_at(0, 1464, 70, cs[1])
        out += [fill(star(20, 1520, 12, 5), "#f6c343")]
    elif kind == "beanie":
        b = catmull([(-98, 1410), (-92, 1490), (0, 1540), (92, 1490), (98, 1410)], True, 5)
        out += cloth(b, cs, {"kind": "vstripes", "step": 14, "ratio": 0.3}) + belt_at(0, 1418, 98, darker(cs[0], 0.15))
        out += [fill(ellipse(0, 1552, 20, 18, 18), cs[1]), outline(ellipse(0, 1552, 20, 18, 18), darker(cs[1]), 3)]
    elif kind == "bunny":
        band = catmull([(-96, 1420), (-70, 1480), (0, 1500), (70, 1480), (96, 1420), (70, 1466), (0, 1486), (-70, 1466)], True, 4)
        for sx in (-1, 1):
            ear = catmull([(sx * 20, 1490), (sx * 10, 1600), (sx * 34, 1680), (sx * 58, 1600), (sx * 52, 1480)], True, 5)
            inner = catmull([(sx * 28, 1500), (sx * 22, 1590), (sx * 34, 1650), (sx * 46, 1590), (sx * 44, 1500)], True, 4)
            out += cloth(ear, cs, None) + [fill(inner, "#f7b5cf")]
        out += cloth(band, cs, None)
    elif kind == "tophat":
        brim = ellipse(0, 1462, 110, 18, 30)
        tube = [(-62, 1464), (62, 1464), (58, 1600), (-58, 1600)]
        out += cloth(tube, cs, None) + belt_at(0, 1480, 62, cs[1]) + cloth(brim, cs, None)
    else:
        b = catmull([(-130, 1410), (-84, 1470), (-70, 1530), (70, 1530), (84, 1470), (130, 1410)], True, 5)
        out += cloth(b, cs, pattern(n, 3))
    return {"hat": out}


def make_glasses(n):
    cs = colours(n, 11, ["#3a3340", "#ee6a9c", "#f6c343", "#5b7fb8", "#a33a55", "#4f8a5b", "#7d4a8a", "#c8955f"])
    kinds = ["round", "cat", "heart", "star", "aviator", "square"]
    kind = kinds[(n - 1) % len(kinds)]
    tint = ["#ffffff", "#3a3340", "#ee6a9c", "#8fc9f2"][n % 4]
    out = []
    for sx in (-1, 1):
        cx, cy = sx * 34, 1340
        if kind == "round":
            lens = ellipse(cx, cy, 25, 25, 28)
        elif kind == "cat":
            lens = catmull([(cx - sx * 24, cy + 8), (cx + sx * 28, cy + 18), (cx + sx * 24, cy - 10), (cx, cy - 18), (cx - sx * 22, cy - 10)], True, 4)
        elif kind == "heart":
            lens = heart(cx, cy, 28)
        elif kind == "star":
            lens = star(cx, cy, 30, 15)
        elif kind == "aviator":
            lens = catmull([(cx - sx * 24, cy + 14), (cx + sx * 24, cy + 14), (cx + sx * 20, cy - 14), (cx - sx * 10, cy - 20)], True, 4)
        else:
            lens = [(cx - 24, cy + 18), (cx + 24, cy + 18), (cx + 24, cy - 16), (cx - 24, cy - 16)]
        out += [fill(lens, tint, 0.35 if tint == "#ffffff" else 0.6), outline(lens, cs[0], 5)]
    out += [line([(-10, 1344), (0, 1348), (10, 1344)], cs[0], 4), line([(-58, 1346), (-80, 1352)], cs[0], 4),
            line([(58, 1346), (80, 1352)], cs[0], 4)]
    return {"glasses": out}


def make_earring(n, spread=80):
    """The pair at the ears; the wardrobe icon draws it with the two close together, so
    the pieces fill their cell instead of two dots a head apart."""
    # Six colours: with seven, colours() gave every pair the same one.
    cs = colours(n + (n - 1) // 6 * 3, 12, ["#f6c343", "#ee6a9c", "#8fc9f2", "#9fe0c4", "#b9a3e3", "#e04a4a"])
    kinds = ["pearl", "hoop", "heart", "star", "drop", "tassel"]
    kind = kinds[(n - 1) % len(kinds)]
    if kind == "pearl":
        spread = min(spread, 12)
    out = []
    for sx in (-1, 1):
        x, y = sx * spread, 1328
        if kind == "pearl":
            out += [circle(x, y, 8, darker(cs[0], 0.3)), circle(x, y, 6.5, cs[0]), circle(x - 2, y + 2, 2, "#ffffff")]
        elif kind == "hoop":
            ring = ellipse(x, y - 14, 14, 16, 24)
            out += [outline(ring, darker(cs[0], 0.3), 6), outline(ring, cs[0], 3.5)]
        elif kind == "heart":
            out += [line([(x, y + 4), (x, y - 8)], "#f6c343", 2.5)] + cloth(heart(x, y - 18, 12), cs, None, shade=False)
        elif kind == "star":
            out += [line([(x, y + 4), (x, y - 8)], "#f6c343", 2.5)] + cloth(star(x, y - 18, 13, 6), cs, None, shade=False)
        elif kind == "drop":
            drop = catmull([(x, y), (x + 8, y - 20), (x, y - 30), (x - 8, y - 20)], True, 4)
            out += [line([(x, y + 4), (x, y - 4)], "#f6c343", 2.5)] + cloth(drop, cs, None, shade=False)
        else:
            out += [circle(x, y, 5, "#f6c343")] + cloth([(x - 6, y - 4), (x + 6, y - 4), (x + 9, y - 40), (x - 9, y - 40)], cs, {"kind": "vstripes", "step": 5, "ratio": 0.4}, shade=False)
    return {"earring": out}


def make_necklace(n):
    cs = colours(n, 13, ["#f6c343", "#fbfbfb", "#ee6a9c", "#8fc9f2", "#a33a55", "#9fe0c4", "#3a3340"])
    kinds = ["pearls", "pendant", "choker", "chain", "locket", "flowers"]
    kind = kinds[(n - 1) % len(kinds)]
    curve = catmull([(-34, 1208), (-26, 1170), (0, 1150), (26, 1170), (34, 1208)], False, 8)
    out = []
    if kind == "pearls":
        for x, y in curve[::2]:
            out += [circle(x, y, 5.5, darker(cs[0], 0.3)), circle(x, y, 4.3, cs[0])]
    elif kind == "choker":
        out += [line([(-24, 1238), (0, 1232), (24, 1238)], darker(cs[0], 0.3), 10), line([(-24, 1238), (0, 1232), (24, 1238)], cs[0], 7)]
        out += [fill(heart(0, 1222, 9), "#f6c343")]
    else:
        out += [line(curve, darker(cs[0], 0.2), 3)]
        if kind == "pendant":
            out += cloth(heart(0, 1138, 16), [cs[0] if cs[0] != "#f6c343" else "#ee6a9c"] * 3, None, shade=False)
        elif kind == "chain":
            out += [line(catmull([(-44, 1206), (0, 1120), (44, 1206)], False, 8), darker(cs[0], 0.2), 3)]
            out += cloth(star(0, 1116, 12, 5), [cs[0]] * 3, None, shade=False)
        elif kind == "locket":
            out += cloth(ellipse(0, 1134, 13, 15, 20), ["#f6c343"] * 3, None, shade=False) + [circle(0, 1134, 6, cs[0])]
        else:
            for x, y in curve[2:-2:3]:
                for k in range(5):
                    a = math.radians(90 + 72 * k)
                    out.append(circle(x + math.cos(a) * 4, y + math.sin(a) * 4, 3.2, cs[0]))
                out.append(circle(x, y, 2.2, "#ffe17a"))
    return {"necklace": out}


def make_bracelet(n):
    cs = colours(n, 14, ["#f6c343", "#ee6a9c", "#8fc9f2", "#9fe0c4", "#b9a3e3", "#fbfbfb", "#e04a4a"])
    kinds = ["bangle", "beads", "charm", "watch", "ribbon", "cuff"]
    kind = kinds[(n - 1) % len(kinds)]
    c, w = along(ARM_C, ARM_W, 840, 818)
    band = limb(c, [wi + 3 for wi in w], cap=False)
    out = []
    if kind == "beads":
        for k in range(5):
            out += [circle(124 + k * 5.5, 826 + (k % 2) * 3, 4, cs[k % 2])]
    elif kind == "watch":
        out += cloth(band, ["#5a3d55"] * 3, None, shade=False) + [circle(133, 828, 8, "#f6c343"), circle(133, 828, 6, "#fff7fa")]
    elif kind == "charm":
        out += cloth(band, [cs[0]] * 3, None, shade=False) + [fill(heart(136, 810, 8), cs[1])]
    elif kind == "ribbon":
        out += cloth(band, [cs[0]] * 3, None, shade=False) + cloth([(118, 840), (130, 828), (118, 816)], [cs[0]] * 3, None, shade=False)
    else:
        out += cloth(band, cs, {"kind": "dots", "step": 8, "r": 1.5} if kind == "cuff" else None, shade=False)
    return {"bracelet": out}


def make_handheld(n):
    cs = colours(n, 15)
    kinds = ["icecream", "flower", "fan", "lollipop", "balloon", "wand", "phone", "cup", "mirror", "bouquet"]
    kind = kinds[(n - 1) % len(kinds)]
    hx, hy = 138, 735  # where the fingers close
    out = []
    if kind == "icecream":
        cone = [(hx - 14, hy + 20), (hx + 14, hy + 20), (hx, hy - 40)]
        out += cloth(cone, ["#d9a15a"] * 3, {"kind": "checks", "step": 8}) + cloth(ellipse(hx, hy + 34, 20, 18, 20), cs, None)
        out += [circle(hx - 6, hy + 48, 8, lighter(cs[0], 0.3)), circle(hx + 8, hy + 46, 4, "#e04a4a")]
    elif kind == "flower":
        out += [line([(hx, hy - 30), (hx, hy + 70)], "#4f8a5b", 5)]
        for k in range(6):
            a = math.radians(60 * k)
            out += [circle(hx + math.cos(a) * 14, hy + 84 + math.sin(a) * 14, 11, cs[0])]
        out += [circle(hx, hy + 84, 8, "#ffe17a")]
    elif kind == "fan":
        fan = [(hx, hy)] + [(hx + 70 * math.cos(math.radians(a)), hy + 70 * math.sin(math.radians(a))) for a in range(40, 141, 10)]
        out += cloth(fan, cs, {"kind": "vstripes", "step": 14, "ratio": 0.3})
    elif kind == "lollipop":
        out += [line([(hx, hy - 20), (hx, hy + 60)], "#fbfbfb", 5)]
        out += cloth(ellipse(hx, hy + 84, 28, 28, 30), cs, {"kind": "dstripes", "step": 14})
    elif kind == "balloon":
        out += [line(catmull([(hx, hy - 10), (hx + 10, hy + 80), (hx - 6, hy + 160), (hx + 20, hy + 240)], False, 6), "#9d93b3", 2)]
        b = heart(hx + 20, hy + 280, 60) if n % 2 else ellipse(hx + 20, hy + 290, 44, 54, 30)
        out += cloth(b, cs, None)
    elif kind == "wand":
        out += [line([(hx, hy - 20), (hx + 12, hy + 80)], "#f6c343", 5)] + cloth(star(hx + 14, hy + 100, 24, 10), [cs[0]] * 3, None)
    elif kind == "phone":
        out += cloth([(hx - 16, hy + 34), (hx + 16, hy + 34), (hx + 16, hy - 26), (hx - 16, hy - 26)], cs, None, shade=False)
        out += [fill([(hx - 11, hy + 28), (hx + 11, hy + 28), (hx + 11, hy - 18), (hx - 11, hy - 18)], "#8fc9f2")]
    elif kind == "cup":
        out += cloth([(hx - 18, hy + 34), (hx + 18, hy + 34), (hx + 14, hy - 22), (hx - 14, hy - 22)], ["#fbfbfb"] * 3, None)
        out += belt_at(hx, hy + 4, 17, cs[0]) + cloth(ellipse(hx, hy + 38, 19, 6, 16), [cs[1]] * 3, None, shade=False)
    elif kind == "mirror":
        out += [line([(hx, hy - 24), (hx, hy + 40)], cs[0], 8)] + cloth(ellipse(hx, hy + 70, 30, 34, 28), [cs[0]] * 3, None)
        out += [fill(ellipse(hx, hy + 70, 22, 26, 24), "#d8eefc")]
    else:
        for k in range(-2, 3):
            out += [line([(hx, hy - 24), (hx + k * 14, hy + 70)], "#4f8a5b", 4)]
        for k in range(-2, 3):
            out += [circle(hx + k * 16, hy + 78 + (abs(k) * -6), 12, cs[k % 2]), circle(hx + k * 16, hy + 78 + (abs(k) * -6), 5, "#ffe17a")]
        out += cloth([(hx - 18, hy + 40), (hx + 18, hy + 40), (hx + 8, hy - 10), (hx - 8, hy - 10)], ["#fff0c8"] * 3, None, shade=False)
    return {"handheld": out}


def make_hairpin(n):
    cs = colours(n, 16, ["#ee6a9c", "#f6c343", "#8fc9f2", "#9fe0c4", "#b9a3e3", "#e04a4a", "#fbfbfb", "#ff8a73"])
    kinds = ["bow", "flower", "tiara", "clips", "star", "butterfly"]
    kind = kinds[(n - 1) % len(kinds)]
    x, y = 58, 1440
    out = []
    if kind == "bow":
        for sx in (-1, 1):
            out += cloth([(x, y), (x + sx * 30, y + 20), (x + sx * 32, y - 16)], cs, None)
        out += [circle(x, y, 8, darker(cs[0], 0.2))]
    elif kind == "flower":
        for k in range(5):
            a = math.radians(90 + 72 * k)
            out += [circle(x + math.cos(a) * 12, y + math.sin(a) * 12, 10, cs[0])]
        out += [circle(x, y, 7, "#ffe17a")]
    elif kind == "tiara":
        t = [(-60, 1452), (-40, 1500), (-20, 1472), (0, 1520), (20, 1472), (40, 1500), (60, 1452), (0, 1466)]
        out += cloth(catmull(t, True, 2), ["#f6c343"] * 3, None) + [circle(0, 1494, 6, cs[0]), circle(-34, 1478, 4, cs[0]), circle(34, 1478, 4, cs[0])]
    elif kind == "clips":
        for k in range(3):
            out += cloth([(x - 20 + k * 4, y - 10 - k * 18), (x + 14 + k * 4, y - 4 - k * 18), (x + 14 + k * 4, y - 12 - k * 18),
                          (x - 20 + k * 4, y - 18 - k * 18)], [cs[k % 2]] * 3, None, shade=False)
    elif kind == "star":
        out += cloth(star(x, y, 22, 10), cs, None) + cloth(star(x - 28, y + 18, 12, 5), [cs[1]] * 3, None, shade=False)
    else:
        for sx in (-1, 1):
            out += cloth(ellipse(x + sx * 14, y + 8, 14, 12, 16), cs, None) + cloth(ellipse(x + sx * 10, y - 10, 9, 8, 12), [cs[1]] * 3, None)
        out += [line([(x, y + 14), (x, y - 14)], "#5a3d55", 4)]
    return {"hairpin": out}


def make_facedeco(n):
    cs = colours(n, 17, ["#ee6a9c", "#f6c343", "#8fc9f2", "#9fe0c4", "#b9a3e3", "#e04a4a", "#ff8a73"])
    kinds = ["heart", "stars", "gems", "tear", "flower", "plaster"]
    kind = kinds[(n - 1) % len(kinds)]
    x, y = 50, 1316
    if kind == "heart":
        out = cloth(heart(x, y, 12), cs, None, shade=False, line_w=2)
    elif kind == "stars":
        out = cloth(star(x, y, 10, 4), cs, None, shade=False, line_w=2) + cloth(star(x + 14, y + 16, 6, 2.5), cs, None, shade=False, line_w=1.5)
    elif kind == "gems":
        out = []
        for k in range(3):
            out += [circle(x - 8 + k * 9, y + 16 - k * 6, 3.2, cs[k % 2]), circle(x - 9 + k * 9, y + 17 - k * 6, 1, "#ffffff")]
    elif kind == "tear":
        out = cloth(catmull([(x - 8, y + 30), (x - 2, y + 20), (x - 8, y + 10), (x - 14, y + 20)], True, 4), ["#8fc9f2"] * 3, None, shade=False, line_w=2)
    elif kind == "flower":
        out = [circle(x + math.cos(math.radians(90 + 72 * k)) * 6, y + math.sin(math.radians(90 + 72 * k)) * 6, 5, cs[0]) for k in range(5)]
        out += [circle(x, y, 3.5, "#ffe17a")]
    else:
        out = cloth(rotate([(x - 16, y + 5), (x + 16, y + 5), (x + 16, y - 5), (x - 16, y - 5)], -25, x, y), ["#f3c9a5"] * 3, None, shade=False, line_w=2)
    return {"facedeco": out}


EYE_COLOURS = ["#6b4a3a", "#4f8ac9", "#4f8a5b", "#8a5ac9", "#c95a8a", "#3a3340", "#c9953a", "#3fa7a3",
               "#e04a4a", "#7d9ad9", "#a36b4a", "#5a3d55"]


def eye_white(cx, cy, shape):
    h = {"round": 20, "almond": 16, "sleepy": 12, "big": 23}[shape]
    w = 25 if shape != "big" else 27
    return catmull([(cx - w, cy - 2), (cx - w * 0.5, cy + h), (cx + w * 0.5, cy + h * 1.05), (cx + w, cy + 2),
                    (cx + w * 0.4, cy - h * 0.8), (cx - w * 0.4, cy - h * 0.8)], True, 5)


def make_eyes(n):
    iris_c = EYE_COLOURS[(n - 1) % len(EYE_COLOURS)]
    shape = ["big", "round", "almond", "sleepy", "big", "round"][(n - 1) % 6]
    out = []
    for sx in (-1, 1):
        cx, cy = sx * 33, 1338
        white = eye_white(cx, cy, shape)
        out += [fill(white, "#ffffff"), outline(white, "#9d8a94", 2)]
        r = 17 if shape in ("big", "round") else 14
        iris = ellipse(cx - sx * 2, cy, r, r + 1, 24)
        from dollgeo import clip_convex
        ir = clip_convex(iris, white)
        if len(ir) >= 3:
            out += [fill(ir, iris_c), fill(clip_convex(ellipse(cx - sx * 2, cy + 4, r, r * 0.6, 20), white), darker(iris_c, 0.4), 0.5)]
            out += [fill(clip_convex(ellipse(cx - sx * 2, cy - 6, r * 0.7, r * 0.45, 16), white), lighter(iris_c, 0.45), 0.8)]
            out += [fill(clip_convex(ellipse(cx - sx * 2, cy, r * 0.45, r * 0.5, 16), white), "#2a1f2a")]
        out += [circle(cx - sx * 2 + 5, cy + 5, 4.5, "#ffffff"), circle(cx - sx * 2 - 5, cy - 5, 2, "#ffffff")]
        if n % 4 == 0:
            out += [fill(star(cx - sx * 2 - 4, cy + 6, 4, 1.7), "#ffffff")]
    return {"eyes": out}


def lash_line(sx, style):
    cx, cy = sx * 33, 1338
    upper = catmull([(cx - 28, cy), (cx - 13, cy + 21), (cx + 13, cy + 22), (cx + 29, cy + 5)], False, 5)
    if sx < 0:
        upper = [(2 * cx - x, y) for x, y in upper]
    thick = [(x, y + 3.5) for x, y in upper] + [(x, y - 2) for x, y in reversed(upper)]
    return upper, thick


def make_lashes(n):
    colour = ["#3a2438", "#5a3d55", "#3a2438", "#6b4a3a", "#3d4a7a", "#3a2438"][(n - 1) % 6]
    style = (n - 1) % 6
    out = []
    for sx in (-1, 1):
        upper, thick = lash_line(sx, style)
        out += [fill(thick, colour)]
        ox, oy = upper[-1] if sx > 0 else upper[-1]
        count = [3, 4, 2, 5, 3, 6][style]
        length = [10, 13, 8, 11, 15, 9][style]
        for k in range(count):
            x, y = upper[len(upper) - 1 - k * 3]
            out += [line([(x, y), (x + sx * length * 0.7, y + length * (0.6 - 0.1 * k))], colour, 2.5)]
        if style in (3, 5):
            lo = [(sx * 33 + sx * d, 1326 - abs(d) * 0.1) for d in (-10, 0, 10)]
            out += [line([(x, y), (x, y - 5)], colour, 1.5) for x, y in lo]
    return {"lashes": out}


def make_brows(n):
    colour = HAIR[(n - 1) % len(HAIR)]
    colour = darker(colour, 0.35)
    arch = [6, 10, 3, 12, 8, 2][(n - 1) % 6]
    thick = [3.5, 4.5, 3, 5, 4, 6][(n - 1) % 6]
    out = []
    for sx in (-1, 1):
        pts = catmull([(sx * 14, 1374), (sx * 32, 1380 + arch * 0.5), (sx * 52, 1376 + arch * 0.2 - 4)], False, 6)
        out += [line(pts, colour, thick)]
    return {"brows": out}


def make_mouth(n):
    colour = ["#e0607e", "#ee6a9c", "#c94a5a", "#f59b8a", "#a33a55", "#ff8a9a", "#d96a6a", "#b9507a"][(n - 1) % 8]
    kind = ["smile", "open", "pout", "grin", "smile", "tongue", "o", "smirk"][(n - 1) % 8]
    out = []
    if kind == "smile":
        lips = catmull([(-13, 1298), (0, 1292), (13, 1298), (6, 1289), (0, 1287), (-6, 1289)], True, 4)
        out += [fill(lips, colour), line(catmull([(-13, 1298), (0, 1293), (13, 1298)], False, 4), darker(colour, 0.4), 2)]
    elif kind == "open":
        m = catmull([(-14, 1298), (0, 1296), (14, 1298), (8, 1285), (0, 1282), (-8, 1285)], True, 4)
        out += [fill(m, darker(colour, 0.45)), fill(catmull([(-7, 1287), (0, 1284), (7, 1287), (0, 1290)], True, 3), "#f59a9a"),
                outline(m, darker(colour, 0.3), 2)]
    elif kind == "pout":
        out += [fill(ellipse(0, 1292, 8, 5, 16), colour), line([(-6, 1292), (6, 1292)], darker(colour, 0.4), 1.5)]
    elif kind == "grin":
        m = catmull([(-16, 1298), (0, 1295), (16, 1298), (8, 1286), (-8, 1286)], True, 4)
        out += [fill(m, "#ffffff"), outline(m, darker(colour, 0.3), 2.5)]
    elif kind == "tongue":
        m = catmull([(-12, 1297), (0, 1294), (12, 1297), (0, 1288)], True, 4)
        out += [fill(m, darker(colour, 0.3)), fill(ellipse(3, 1287, 5, 5, 12), "#f07a8a")]
    elif kind == "o":
        out += [fill(ellipse(0, 1292, 6, 7, 16), darker(colour, 0.4)), outline(ellipse(0, 1292, 6, 7, 16), colour, 2.5)]
    else:
        out += [line(catmull([(-10, 1292), (4, 1291), (14, 1298)], False, 4), darker(colour, 0.3), 3)]
    return {"mouth": out}


def make_blush(n):
    colour = ["#f58aa8", "#ff9a7a", "#f7b5cf", "#e07aa0", "#ffb08a", "#d98ad9"][(n - 1) % 6]
    kind = ["oval", "lines", "hearts", "round", "wide", "dots"][(n - 1) % 6]
    out = []
    for sx in (-1, 1):
        x, y = sx * 50, 1310
        if kind == "oval":
            out += [fill(ellipse(x, y, 15, 8, 20), colour, 0.55)]
        elif kind == "lines":
            out += [fill(ellipse(x, y, 15, 8, 20), colour, 0.35)] + \
                   [line([(x - 8 + k * 7, y - 4), (x - 4 + k * 7, y + 4)], darker(colour, 0.2), 2, 0.8) for k in range(3)]
        elif kind == "hearts":
            out += [fill(heart(x, y, 9), colour, 0.8)]
        elif kind == "round":
            out += [fill(ellipse(x, y, 11, 11, 20), colour, 0.5)]
        elif kind == "wide":
            out += [fill(ellipse(x - sx * 4, y + 4, 22, 8, 20), colour, 0.4)]
        else:
            out += [circle(x + dx, y + dy, 2.5, colour) for dx, dy in ((-6, 0), (0, 3), (6, 0), (0, -3))]
    return {"blush": out}


def make_eyeshadow(n):
    colour = ["#c9a0d9", "#f7b5cf", "#8fc9f2", "#ffd08a", "#9fe0c4", "#d98a6a", "#b9a3e3", "#ee6a9c",
              "#7d9ad9", "#f6c343", "#a37a9a", "#ff8a73"][(n - 1) % 12]
    out = []
    for sx in (-1, 1):
        cx, cy = sx * 33, 1338
        shadow = catmull([(cx - 26, cy + 2), (cx - 12, cy + 20), (cx + 14, cy + 22), (cx + 28, cy + 6), (cx + 12, cy + 12), (cx - 12, cy + 11)], True, 4)
        if sx < 0:
            shadow = [(2 * cx - x, y) for x, y in shadow]
        out += [fill(shadow, colour, 0.7)]
    return {"eyeshadow": out}


def make_back(n):
    """Slot 18: drawn behind the doll; some add a front part ("f") drawn before it."""
    cs = colours(n, 18)
    kinds = ["angel", "butterfly", "cape", "backpack", "bow", "fairy", "bat", "ribbons", "petals", "dragon"]
    kind = kinds[(n - 1) % len(kinds)]
    back, front = [], []
    if kind in ("angel", "fairy", "bat", "dragon", "butterfly"):
        for sx in (-1, 1):
            if kind == "angel":
                w = catmull([(sx * 30, 1130), (sx * 130, 1260), (sx * 260, 1340), (sx * 300, 1250), (sx * 250, 1120),
                             (sx * 180, 1000), (sx * 90, 1020)], True, 5)
                back += cloth(w, [lighter(cs[0], 0.6), cs[0], cs[0]], None, sx)
                for k in range(3):
                    back += [line(catmull([(sx * (80 + k * 40), 1060 + k * 30), (sx * (150 + k * 40), 1160 + k * 30)], False, 3), darker(cs[0], 0.2), 2, 0.5)]
            elif kind == "butterfly":
                up = catmull([(sx * 20, 1120), (sx * 160, 1300), (sx * 250, 1270), (sx * 210, 1120)], True, 5)
                low = catmull([(sx * 20, 1100), (sx * 200, 1060), (sx * 190, 920), (sx * 90, 960)], True, 5)
                back += cloth(up, cs, {"kind": "dots", "step": 40, "r": 10}, sx) + cloth(low, [cs[1], cs[0], cs[0]], None, sx)
            elif kind == "fairy":
                up = catmull([(sx * 20, 1130), (sx * 120, 1340), (sx * 180, 1300), (sx * 120, 1130)], True, 5)
                low = catmull([(sx * 20, 1100), (sx * 140, 1000), (sx * 110, 940)], True, 5)
                back += [fill(up, cs[0], 0.55), outline(up, darker(cs[0]), 3), fill(low, cs[1], 0.55), outline(low, darker(cs[1]), 3)]
            else:
                pts = [(sx * 30, 1140), (sx * 120, 1280), (sx * 280, 1300), (sx * 250, 1220), (sx * 270, 1140),
                       (sx * 220, 1080), (sx * 230, 1000), (sx * 150, 1060), (sx * 60, 1060)]
                back += cloth(pts, [cs[0] if kind == "dragon" else "#3a3340", cs[1], cs[1]], None, sx)
    elif kind == "cape":
        c = catmull([(-90, 1200), (90, 1200), (150, 700), (170, 300), (0, 270), (-170, 300), (-150, 700)], True, 5)
        back += cloth(c, cs, None, 1)
        front += cloth(catmull([(-70, 1214), (0, 1196), (70, 1214), (60, 1180), (0, 1170), (-60, 1180)], True, 4), [cs[0]] * 3, None) + \
            [circle(0, 1184, 9, "#f6c343")]
    elif kind == "backpack":
        back += cloth(catmull([(-90, 1160), (90, 1160), (96, 930), (-96, 930)], True, 2), cs, None, 1)
        back += cloth(catmull([(-60, 1040), (60, 1040), (64, 950), (-64, 950)], True, 2), [cs[1]] * 3, None)
        for sx in (-1, 1):
            front += cloth(limb([(sx * 62, 1200), (sx * 72, 1120), (sx * 70, 1040)], [8, 8, 8], cap=True), [darker(cs[0], 0.2)] * 3, None, shade=False)
    elif kind == "bow":
        # A big bow tied between the shoulder blades: loops wide enough to show past the
        # arms, in a bright colour (a dark one read as blobs behind the doll).
        cs = colours(n, 18, ["#ee6a9c", "#e04a4a", "#8fc9f2", "#b9a3e3", "#f6c343", "#9fe0c4"])
        for sx in (-1, 1):
            tail = [(sx * 14, 1150), (sx * 150, 880), (sx * 170, 820), (sx * 125, 855), (sx * 100, 810), (sx * 40, 1120)]
            back += cloth(tail, [cs[0]] * 3, None, sx)
            loop = catmull([(sx * 20, 1150), (sx * 150, 1245), (sx * 250, 1255), (sx * 272, 1165),
                            (sx * 245, 1085), (sx * 150, 1075)], True, 5)
            back += cloth(loop, cs, pattern(n), sx)
            back += [line(catmull([(sx * 60, 1150), (sx * 170, 1220), (sx * 230, 1180)], False, 4), darker(cs[0]), 3, 0.6)]
        back += [circle(0, 1150, 30, darker(cs[0], 0.2)), circle(0, 1150, 24, cs[0])]
    elif kind == "ribbons":
        for sx in (-1, 1):
            back += [line(catmull([(sx * 60, 1150), (sx * 180, 1100), (sx * 140, 900), (sx * 220, 700), (sx * 180, 500)], False, 8), cs[0], 14)]
            back += [line(catmull([(sx * 60, 1150), (sx * 180, 1100), (sx * 140, 900), (sx * 220, 700), (sx * 180, 500)], False, 8), lighter(cs[0], 0.4), 5)]
        front += [line(catmull([(-110, 1000), (0, 950), (110, 1000)], False, 6), cs[0], 12)]
    else:  # petals around the back
        for k in range(14):
            a = math.radians(k * 360 / 14)
            x, y = 230 * math.cos(a), 1050 + 330 * math.sin(a)
            back += cloth(rotate(ellipse(x, y, 22, 12, 14), k * 37, x, y), cs, None, shade=False)
    return back, front


def make_front(n):
    """Slot 19: a large setting drawn behind the doll (rainbow, balloons, ...)."""
    cs = colours(n, 19)
    kinds = ["rainbow", "balloons", "moon", "hearts", "arch", "bubbles", "halo", "clouds", "stars", "confetti"]
    kind = kinds[(n - 1) % len(kinds)]
    out = []
    if kind == "rainbow":
        for k, c in enumerate(["#e04a4a", "#f59b42", "#ffe17a", "#9fe0c4", "#8fc9f2", "#b9a3e3"]):
            r = 330 - k * 22
            arc = [(r * math.cos(math.radians(a)), 700 + r * math.sin(math.radians(a))) for a in range(0, 181, 6)]
            out += [line(arc, c, 22)]
    elif kind == "balloons":
        for k, (x, y) in enumerate([(-220, 1300), (-160, 1420), (-260, 1120), (200, 1350), (260, 1180)]):
            b = ellipse(x, y, 46, 56, 28)
            out += [line([(x, y - 56), (x * 0.6, 600)], "#9d93b3", 2)] + cloth(b, [CLOTH[(k * 3 + n) % len(CLOTH)]] * 3, None)
    elif kind == "moon":
        moon = ellipse(-180, 1320, 90, 90, 36)
        out += cloth(moon, ["#ffe17a"] * 3, None) + [fill(ellipse(-140, 1350, 80, 80, 32), "#fff7fa", 0.0)]
        out += [fill(star(x, y, 16, 7), "#f6c343") for x, y in ((160, 1400), (230, 1200), (-250, 1050), (200, 980))]
    elif kind == "hearts":
        for k, (x, y, s) in enumerate([(-220, 1250, 50), (220, 1300, 60), (-250, 950, 36), (240, 1000, 40), (-160, 1450, 30)]):
            out += cloth(heart(x, y, s), [CLOTH[(k + n) % 6]] * 3, None)
    elif kind == "arch":
        arc = [(230 * math.cos(math.radians(a)), 300 + 1200 * math.sin(math.radians(a)) / 1.0) for a in range(0, 181, 10)]
        out += [line(arc, "#4f8a5b", 10)]
        for x, y in arc[1:-1]:
            out += [circle(x + math.cos(k) * 18, y + math.sin(k) * 18, 13, cs[0]) for k in (0, 2.1, 4.2)] + [circle(x, y, 8, "#ffe17a")]
    elif kind == "bubbles":
        for k in range(16):
            x = -280 + (k * 97) % 560
            y = 500 + (k * 173) % 1000
            r = 14 + (k * 7) % 26
            out += [fill(ellipse(x, y, r, r, 24), cs[0], 0.3), outline(ellipse(x, y, r, r, 24), darker(cs[0], 0.2), 2.5),
                    circle(x - r * 0.35, y + r * 0.35, r * 0.2, "#ffffff")]
    elif kind == "halo":
        ring = ellipse(0, 1100, 300, 300, 60)
        out += [outline(ring, cs[0], 16), outline(ring, lighter(cs[0], 0.5), 5)]
        out += [fill(star(300 * math.cos(math.radians(a)), 1100 + 300 * math.sin(math.radians(a)), 18, 7), "#f6c343") for a in range(0, 360, 45)]
    elif kind == "clouds":
        for x, y in ((-220, 1350), (210, 1200), (-200, 800)):
            c = [ellipse(x + dx, y + dy, r, r * 0.8, 24) for dx, dy, r in ((-40, 0, 40), (0, 20, 50), (45, 0, 38))]
            out += skin_part(c, "#ffffff", "#c8d8ee")
    elif kind == "stars":
        for k in range(12):
            x = -290 + (k * 131) % 580
            y = 400 + (k * 211) % 1100
            out += cloth(star(x, y, 20 + k % 3 * 6, 9 + k % 3 * 2), [cs[k % 2]] * 3, None, shade=False)
    else:
        for k in range(40):
            x = -290 + (k * 67) % 580
            y = 300 + (k * 149) % 1300
            out += [fill(rotate([(x - 8, y - 4), (x + 8, y - 4), (x + 8, y + 4), (x - 8, y + 4)], k * 33, x, y), CLOTH[k % 10])]
    return out


FACE_DEFAULT = {21: make_eyes, 22: make_brows, 23: make_mouth, 24: make_blush, 25: make_lashes, 26: make_eyeshadow}
MAKERS = {2: make_hair, 3: make_top, 4: make_bottom, 5: make_dress, 6: make_coat, 7: make_jacket, 8: make_socks,
          9: make_shoes, 10: make_bag, 11: make_hat, 12: make_glasses, 13: make_earring, 14: make_necklace,
          15: make_bracelet, 16: make_handheld, 17: make_hairpin, 20: make_facedeco, **FACE_DEFAULT}


# --------------------------------------------------------------------------- writing

def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as fh:
        fh.write(text)


def write_skeleton(folder, parts, slot_names, with_animations):
    """Writes a skeleton of the doll's bones showing `parts` (slot -> elements)."""
    skin, slots = {}, []
    for slot in slot_names:
        elements = parts.get(slot)
        bone = SLOT_BONE[slot]
        entry = {"name": slot, "bone": bone}
        if elements:
            text, left, bottom, w, h = svg_of(elements)
            write(os.path.join(folder, slot + ".svg"), text)
            bx, by = BONE_POS[bone]
            skin[slot] = {slot: {"texture": slot + ".png", "x": round(left + w / 2 - bx, 2), "y": round(bottom + h / 2 - by, 2),
                                 "width": w, "height": h}}
            entry["attachment"] = slot
        slots.append(entry)
    data = {"skeleton": {"width": WIDTH, "height": HEIGHT}, "bones": bones_json(), "slots": slots, "skin": skin}
    if with_animations:
        data["animations"] = animation_json()
    write(os.path.join(folder, "fashion_SkeletonData.json"), json.dumps(data, separators=(",", ":")) + "\n")
    write(os.path.join(folder, "fashion_Material.mat"), json.dumps({"shader": "UI/Default"}) + "\n")


def ordered(parts):
    return [s for s, _b in SLOTS if s in parts]


def flat(parts):
    out = []
    for s in ordered(parts):
        out += parts[s]
    return out


def read_rows(name):
    with open(os.path.join(TABLES, name + ".csv"), encoding="utf-8") as fh:
        rows = list(csv.reader(fh))
    # A settings line may come first; then the descriptions, names and types rows.
    skip = 1 if rows[0][0].startswith("#!") else 0
    header, start = rows[skip + 1], skip + 3
    return [dict(zip(header, r)) for r in rows[start:] if r]


def rule(source, path, match, ext, kind=None):
    r = {"source": source, "path": path, "match": match, "extension": ext, "recursive": True}
    if kind:
        r["kind"] = kind
    return r


def main():
    slots = {int(r["id"]): r for r in read_rows("slot")}
    pieces = [(int(r["id"]), int(r["SlotID"])) for r in read_rows("dressup")]
    skins = [(int(r["id"]), r["Color"]) for r in read_rows("Skin")]
    if os.path.isdir(OUT):
        shutil.rmtree(OUT)

    body = body_parts()
    base = dict(body)
    base.update(make_hair(1))
    for sid, maker in FACE_DEFAULT.items():
        base.update(maker(1))
    write_skeleton(os.path.join(OUT, "base", BASE_ID), base, [s for s, _b in SLOTS], True)

    archives = {}
    for pid, slot in pieces:
        folder_name = slots[slot]["SlotName"]
        icon_path = os.path.join(OUT, "icons", folder_name, "%d.svg" % pid)
        if slot == 1:
            colour = "#" + dict(skins).get(pid, "FFE6D5")
            swatch = [fill(ellipse(0, 0, 60, 60, 40), colour), outline(ellipse(0, 0, 60, 60, 40), darker(colour, 0.3), 5),
                      fill(ellipse(-18, 20, 18, 12, 20), "#ffffff", 0.4)]
            write(icon_path, icon_svg(swatch))
            continue
        n = pid % 100
        piece_dir = os.path.join(OUT, "pieces", folder_name, str(pid))
        archives.setdefault(folder_name, True)
        if slot == 18:
            back, front = make_back(n)
            write_layer(piece_dir, back, "back")
            if front:
                write_layer(piece_dir + "f", front, "backf")
            write(icon_path, icon_svg(back + front))
            continue
        if slot == 19:
            out = make_front(n)
            write_layer(piece_dir, out, "front")
            write(icon_path, icon_svg(out))
            continue
        parts = MAKERS[slot](n)
        write_skeleton(piece_dir, parts, ordered(parts), False)
        elements = flat(make_earring(n, spread=24) if slot == 13 else parts)
        write(icon_path, icon_svg(elements))

    rules = {"archives": [
        {"name": "doll_base", "folders": [
            rule("base", DYN + "/brevan_slt", [".json"], ".asset", "skeleton"),
            rule("base", DYN + "/brevan_slt", [".mat"], ".mat"),
            rule("base", DYN + "/brevan_slt", [".svg"], ".png", "image")]},
        {"name": "dress_icons", "folders": [rule("icons", DYN + "/Ui/Dress", [".svg"], ".png", "image")]},
    ]}
    for folder_name in sorted(archives):
        src = "pieces/" + folder_name
        rules["archives"].append({"name": "doll_" + folder_name, "folders": [
            rule(src, DYN + "/brevan", [".json"], ".asset", "skeleton"),
            rule(src, DYN + "/brevan", [".mat"], ".mat"),
            rule(src, DYN + "/brevan", [".svg"], ".png", "image")]})
    write(os.path.join(OUT, "bundle.json"), json.dumps(rules, indent=2) + "\n")


def write_layer(folder, elements, slot):
    """A layer piece: a whole skeleton of the doll's bones with every animation."""
    write_skeleton(folder, {slot: elements}, [slot], True)


if __name__ == "__main__":
    main()
