#!/usr/bin/env python3
"""Writes the starter rows of the 22 loaded config sheets and the texts their cells name.

    python3 tools/content/make_tables.py

The sheets in content/tables keep their settings and header rows (the first lines of each
file, copied as they stand); only the data rows are replaced. Texts go to
content/i18n/terms.csv: a term already in the file has its texts updated in place, a new
term is appended, other rows are left alone. The output depends on nothing but this file
(a fixed random seed), so running it twice gives the same files. The CSV files are the
source of truth; this script is only how the big sheets were made.
See content/tables/README.md for the id ranges and the asset names the cells imply.
"""

import csv
import io
import json
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
TABLES = os.path.join(ROOT, "content", "tables")
TERMS = os.path.join(ROOT, "content", "i18n", "terms.csv")

rng = random.Random(20240101)
terms = {}  # term id -> (English, Simplified Chinese), in insertion order


def term(key, en, zh):
    key = str(key)
    if key in terms and terms[key] != (en, zh):
        raise SystemExit(f"term {key} given two texts")
    terms[key] = (en, zh)
    return int(key)


# --------------------------------------------------------------------------- slots

# Unlock roles: (UnlockType, UnlockType2, UnlockType3, isActive).
ROLES = {
    "F": (0, 0, 0, True),    # free
    "R": (1, 1, 1, True),    # reward request
    "RB": (1, 0, 1, True),   # reward request, free under switch B
    "G": (2, 2, 2, True),    # gems (or a 12-hour rental)
    "GB": (2, 1, 2, True),   # gems, reward request under switch B
    "T": (3, 3, 3, True),    # rental only; owned through suits and rewards
    "Ti": (3, 3, 3, False),  # as T, and hidden until owned (sign-in pieces)
}
P8 = ["F", "F", "R", "G", "T", "RB", "GB", "Ti"]
P6 = ["F", "F", "R", "G", "T", "RB"]
P5_ACC = ["F", "R", "G", "T", "GB"]
P5_FACE = ["F", "F", "R", "G", "T"]
P4 = ["F", "R", "G", "T"]

# id, icon folder, category, movement, gem price, duel points (free, reward, gems),
# English and Chinese name, piece pattern.
SLOTS = [
    (1, "1_skin", 1, 1, 40, (1, 2, 4), "Skin", "肤色", None),
    (2, "hair", 1, 1, 80, (3, 6, 10), "Hair", "发型", P8),
    (3, "top", 2, 2, 70, (3, 6, 10), "Top", "上衣", P8),
    (4, "bottom", 2, 2, 70, (3, 6, 10), "Bottom", "下装", P8),
    (5, "dress", 2, 2, 90, (3, 6, 10), "Dress", "连衣裙", P8),
    (6, "coat", 2, 2, 80, (3, 6, 10), "Coat", "外套", P6),
    (7, "jacket", 2, 2, 80, (3, 6, 10), "Jacket", "夹克", P6),
    (8, "socks", 3, 3, 30, (2, 4, 7), "Socks", "袜子", P6),
    (9, "shoes", 3, 3, 50, (2, 4, 7), "Shoes", "鞋子", P6),
    (10, "bag", 3, 3, 50, (2, 4, 7), "Bag", "包包", P5_ACC),
    (11, "hat", 3, 3, 40, (2, 4, 7), "Hat", "帽子", P5_ACC),
    (12, "glasses", 3, 3, 40, (2, 4, 7), "Glasses", "眼镜", P5_ACC),
    (13, "earring", 3, 3, 30, (2, 4, 7), "Earrings", "耳饰", P5_ACC),
    (14, "necklace", 3, 3, 40, (2, 4, 7), "Necklace", "项链", P5_ACC),
    (15, "bracelet", 3, 3, 30, (2, 4, 7), "Bracelet", "手链", P5_ACC),
    (16, "handheld", 3, 3, 40, (2, 4, 7), "Handheld", "手持物", P5_ACC),
    (17, "hairpin", 3, 3, 30, (2, 4, 7), "Hair accessory", "发饰", P5_ACC),
    (18, "back", 4, 4, 100, (2, 5, 8), "Back layer", "背饰", P4),
    (19, "front", 4, 4, 100, (2, 5, 8), "Front layer", "前景", P4),
    (20, "facedeco", 4, 4, 40, (2, 5, 8), "Face deco", "脸饰", P4),
    (21, "eyes", 1, 1, 20, (1, 2, 4), "Eyes", "眼睛", P5_FACE),
    (22, "brows", 1, 1, 20, (1, 2, 4), "Brows", "眉毛", P5_FACE),
    (23, "mouth", 1, 1, 20, (1, 2, 4), "Mouth", "嘴巴", P5_FACE),
    (24, "blush", 1, 1, 20, (1, 2, 4), "Blush", "腮红", P5_FACE),
    (25, "lashes", 1, 1, 20, (1, 2, 4), "Lashes", "睫毛", P5_FACE),
    (26, "eyeshadow", 1, 1, 20, (1, 2, 4), "Eyeshadow", "眼影", P5_FACE),
]
SLOT = {s[0]: s for s in SLOTS}
NEVER_EMPTY = [2, 24, 23, 26, 21, 22, 25]
# Slots a worn piece pushes out ("_" list); mirrors the dress-up screen's conflict marks.
CONFLICT = {3: "5", 4: "5", 5: "3_4_6", 6: "5_7", 7: "6"}

# Doll slots of the body (first slot row): tinted with the skin colour, and six lists
# shown or hidden by the skin's keys.
BODY_SLOTS = "body&head&neck&armL&armR&legL&legR&handL&thumbL&handR&thumbR&handL4&nose"
BODY_KEYED = ["cheek", "freckles", "nails", "shadow_body", "highlight_face", "line_body"]


def piece_id(slot, n):
    return 100000 + slot * 100 + n


pieces = {}  # id -> dict(slot, role, themes)
for sid, _name, _cat, _mov, _cost, _scores, _en, _zh, pattern in SLOTS:
    if pattern is None:
        continue
    for n, role in enumerate(pattern, start=1):
        pieces[piece_id(sid, n)] = {"slot": sid, "role": role, "themes": []}


# The wardrobe grows past the starter pattern to these counts per slot, so every tab
# scrolls. The added pieces come last and draw from their own random source, so the
# sheets made from the starter pieces stay as they were.
WARDROBE_SIZE = {s: 16 for s in (2, 3, 4, 5)}
WARDROBE_SIZE.update({s: 12 for s in range(6, 27)})
EXTRA_ROLES = ["F", "R", "G", "RB", "GB", "T", "R", "G"]


def grown_pieces():
    r = random.Random(16)
    extra = {}
    for sid, *_rest, pattern in SLOTS:
        if pattern is None:
            continue
        for n in range(len(pattern) + 1, WARDROBE_SIZE[sid] + 1):
            role = EXTRA_ROLES[(n - len(pattern) - 1) % len(EXTRA_ROLES)]
            themes = sorted(r.sample(THEME_IDS, r.choice([1, 1, 2]))) if r.random() < 0.35 else []
            extra[piece_id(sid, n)] = {"slot": sid, "role": role, "themes": themes}
    return extra


def role_piece(slot, role, nth=0):
    found = [pid for pid, p in sorted(pieces.items()) if p["slot"] == slot and p["role"] == role]
    return found[nth]


DEFAULT_PIECE = {s: piece_id(s, 1) for s in [2, 3, 4] + list(range(21, 27))}

# --------------------------------------------------------------------------- skins

# id, colour, Key0 (cheek), Key1 (freckles), Key2 (nails), Key4, Key5, Key6, role
SKINS = [
    (1, "FFE6D5", 100, 0, 100, 100, 60, 80, "F"),
    (2, "F6D0B1", 100, 0, 100, 100, 60, 80, "F"),
    (3, "E8B48E", 80, 0, 100, 100, 70, 80, "F"),
    (4, "C98F66", 80, 100, 100, 100, 70, 90, "R"),
    (5, "A46B47", 60, 0, 100, 90, 80, 90, "G"),
    (6, "7A4A2E", 60, 0, 100, 90, 80, 100, "T"),
    (7, "FFD6E0", 100, 100, 0, 100, 50, 70, "GB"),
    (8, "DDE7FF", 100, 0, 0, 100, 50, 70, "RB"),
]
SKIN_IDS = [s[0] for s in SKINS]
FREE_SKINS = [s[0] for s in SKINS if s[8] == "F"]

# --------------------------------------------------------------------------- names

SYLLABLES = [
    ("a", "阿"), ("be", "贝"), ("ca", "卡"), ("da", "达"), ("el", "艾"), ("fi", "菲"),
    ("ga", "嘉"), ("ha", "哈"), ("i", "伊"), ("jo", "乔"), ("ki", "琪"), ("la", "拉"),
    ("li", "莉"), ("lu", "露"), ("ma", "玛"), ("mi", "米"), ("na", "娜"), ("ni", "妮"),
    ("no", "诺"), ("o", "欧"), ("pa", "帕"), ("ri", "瑞"), ("ro", "罗"), ("sa", "莎"),
    ("se", "瑟"), ("ta", "塔"), ("ti", "蒂"), ("va", "瓦"), ("ve", "薇"), ("wen", "雯"),
    ("ya", "雅"), ("yo", "尤"), ("ze", "泽"), ("lin", "琳"), ("mei", "梅"), ("sol", "索"),
    ("vin", "文"), ("ko", "珂"), ("ru", "如"), ("en", "恩"), ("tam", "坦"), ("qui", "奎"),
]
used_names = set()


def invent_name():
    while True:
        parts = [rng.choice(SYLLABLES) for _ in range(rng.choice([2, 2, 3]))]
        en = "".join(p[0] for p in parts).capitalize()
        if len(en) >= 4 and en not in used_names:
            used_names.add(en)
            return en, "".join(p[1] for p in parts)


RANDOM_NAMES = [invent_name()[0] for _ in range(60)]

# --------------------------------------------------------------------------- themes

THEMES = [
    (1, ("Beach Day", "海滩日"), ("Sunset Stroll", "日落漫步")),
    (2, ("Campus Style", "校园风"), ("Library Date", "图书馆约会")),
    (3, ("City Night", "都市之夜"), ("Rooftop Party", "天台派对")),
    (4, ("Garden Tea", "花园下午茶"), ("Rose Picnic", "玫瑰野餐")),
    (5, ("Winter Walk", "冬日散步"), ("Snowy Cabin", "雪中小屋")),
    (6, ("Music Festival", "音乐节"), ("Stage Rehearsal", "舞台彩排")),
    (7, ("Office Chic", "职场时尚"), ("Coffee Break", "咖啡时光")),
    (8, ("Sports Day", "运动日"), ("Morning Run", "晨跑")),
    (9, ("Royal Ball", "皇家舞会"), ("Palace Garden", "宫廷花园")),
    (10, ("Rainy Day", "雨天"), ("Puddle Jump", "踩水坑")),
]
THEME_IDS = [t[0] for t in THEMES]

# Duel themes a piece suits ("_" list), for the wardrobe's liked marks.
for pid, p in sorted(pieces.items()):
    if pid in DEFAULT_PIECE.values():
        continue
    if rng.random() < 0.35:
        p["themes"] = sorted(rng.sample(THEME_IDS, rng.choice([1, 1, 2])))

# --------------------------------------------------------------------------- outfits

EMPTY = -1


def pick(slot, roles, r):
    options = [pid for pid, p in sorted(pieces.items()) if p["slot"] == slot and p["role"] in roles]
    return r.choice(options)


def make_outfit(r, roles, accessories=0.4, layers=0.25, skins=None):
    """26 values, slot 1 first; never two pieces that push each other out."""
    o = [EMPTY] * 26

    def put(slot, value):
        o[slot - 1] = value

    put(1, r.choice(skins or SKIN_IDS))
    put(2, pick(2, roles, r))
    if r.random() < 0.35:
        put(5, pick(5, roles, r))
    else:
        put(3, pick(3, roles, r))
        put(4, pick(4, roles, r))
        outer = r.random()
        if outer < 0.25:
            put(6, pick(6, roles, r))
        elif outer < 0.45:
            put(7, pick(7, roles, r))
    if r.random() < 0.5:
        put(8, pick(8, roles, r))
    if r.random() < 0.9:
        put(9, pick(9, roles, r))
    for s in range(10, 18):
        if r.random() < accessories:
            put(s, pick(s, roles, r))
    for s in (18, 19, 20):
        if r.random() < layers:
            put(s, pick(s, roles, r))
    for s in range(21, 27):
        put(s, pick(s, roles, r))
    return o


def text(outfit):
    return "#".join(str(v) for v in outfit)


ALL_ROLES = set(ROLES)
DEFAULT_DRESSUP = [1, DEFAULT_PIECE[2], DEFAULT_PIECE[3], DEFAULT_PIECE[4]] + [EMPTY] * 22
DEFAULT_DRESSUP[9 - 1] = piece_id(9, 1)
for s in range(21, 27):
    DEFAULT_DRESSUP[s - 1] = DEFAULT_PIECE[s]

# --------------------------------------------------------------------------- people

people = {}  # id -> (name term, outfit)


def add_person(pid, outfit):
    en, zh = invent_name()
    people[pid] = (term(5000 + pid, en, zh), outfit)


# 1-60: the contestants of the 30 live shows, two per show.
for pid in range(1, 61):
    add_person(pid, make_outfit(rng, ALL_ROLES))
# 101-106: weak duel opponents in free pieces; 107-112: strong ones in paid pieces.
for pid in range(101, 107):
    add_person(pid, make_outfit(rng, {"F"}, accessories=0.25, layers=0.1, skins=FREE_SKINS))
for pid in range(107, 113):
    add_person(pid, make_outfit(rng, {"R", "RB", "G", "GB", "T"}, accessories=0.7, layers=0.6))
WEAK = list(range(101, 107))
STRONG = list(range(107, 113))

# Suits: 1-3 trophy suits, 4-6 diamond suits, 7-9 video suits. A suit's character wears
# the suit's pieces; 0 keeps the try-on's home piece (skin, face, and the basics a suit
# without them needs), -1 leaves the slot empty.
SUIT_PIECES = {
    1: [(3, "T"), (4, "T"), (9, "T"), (10, "T"), (11, "T")],
    2: [(2, "T"), (5, "T"), (8, "T"), (13, "T"), (14, "T")],
    3: [(7, "T"), (12, "T"), (15, "T"), (16, "T"), (17, "T"), (18, "T")],
    4: [(3, "G"), (4, "G"), (9, "G"), (10, "G"), (11, "G")],
    5: [(5, "G"), (8, "G"), (13, "G"), (14, "G"), (18, "G")],
    6: [(2, "G"), (6, "G"), (12, "G"), (3, "GB"), (4, "GB")],
    7: [(3, "R"), (4, "R"), (9, "R"), (10, "R"), (11, "R")],
    8: [(5, "R"), (8, "R"), (13, "R"), (16, "R"), (19, "R")],
    9: [(2, "R"), (7, "R"), (17, "R"), (3, "RB"), (4, "RB")],
}
SUIT_KIND = {1: 0, 2: 0, 3: 0, 4: 1, 5: 1, 6: 1, 7: 2, 8: 2, 9: 2}
suit_ids = {}
for suit, spec in SUIT_PIECES.items():
    ids = [role_piece(slot, role) for slot, role in spec]
    suit_ids[suit] = ids
    outfit = [EMPTY] * 26
    outfit[0] = 0
    for s in range(21, 27):
        outfit[s - 1] = 0
    slots = {pieces[i]["slot"] for i in ids}
    if 2 not in slots:
        outfit[1] = 0
    if 5 not in slots and not ({3, 4} & slots):
        outfit[2] = outfit[3] = 0
    for i in ids:
        outfit[pieces[i]["slot"] - 1] = i
    add_person(200 + suit, outfit)

SIGN_IN_PIECES = [role_piece(s, "Ti") for s in (2, 3, 4, 5)]
RATE_PIECES = [role_piece(6, "T"), role_piece(19, "T")]

# --------------------------------------------------------------------------- photo studio

BACKGROUNDS = [1] + list(range(101, 116))  # 112-115 are the OOTD topics' backgrounds
POSES = list(range(1001, 1009))
STICKERS = list(range(2001, 2031))  # 2027-2030 appear only through templates
TEMPLATE_ONLY = [2027, 2028, 2029, 2030]
TEMPLATES = [10000, 10001, 10002, 10003, 10004]
OOTD_BACKGROUNDS = {1: 112, 2: 113, 3: 114, 4: 115}


def bg_name(bid):
    return f"bg_{bid}"


sticker_rows = []  # id, bgImg, type, unlockType, prices, score, isActive, templateInfo
bg_unlock = {1: (0, 0), 101: (0, 0), 102: (0, 0), 103: (0, 0), 104: (0, 0), 105: (1, 0),
             106: (1, 0), 107: (1, 0), 108: (2, 30), 109: (2, 40), 110: (2, 60), 111: (3, 0)}
for bid in BACKGROUNDS:
    kind, price = bg_unlock.get(bid, (0, 0))
    score = {0: 2, 1: 4, 2: 6, 3: 8}[kind]
    sticker_rows.append((bid, bg_name(bid), 0, kind, price, score, True, ""))
pose_unlock = [(0, 0), (0, 0), (0, 0), (1, 0), (1, 0), (2, 30), (2, 50), (3, 0)]
for pid, (kind, price) in zip(POSES, pose_unlock):
    sticker_rows.append((pid, "", 1, kind, price, {0: 2, 1: 3, 2: 5, 3: 6}[kind], True, ""))
for i, sid in enumerate(STICKERS):
    if sid in TEMPLATE_ONLY:
        kind, price, active = 0, 0, False
    else:
        kind, price = [(0, 0), (0, 0), (1, 0), (2, 20), (0, 0), (2, 40), (1, 0), (3, 0)][i % 8]
        active = True
    sticker_rows.append((sid, "", 2, kind, price, {0: 1, 1: 2, 2: 3, 3: 4}[kind], active, ""))
TEMPLATE_INFO = {
    10001: "101|0#100#1#0#0|2001#90#1#-16000#16000|2002#90#-1#16000#16000",
    10002: "103|0#110#1#-3000#0|2010#120#1#15000#-12000|2027#100#1#-15000#-14000",
    10003: "105|0#100#-1#0#0|2028#100#1#0#20000|2005#80#1#-18000#0|2006#80#1#18000#0",
    10004: "108|0#90#1#0#-2000|2029#110#1#-14000#15000|2030#110#-1#14000#15000|2012#70#1#0#-18000",
}
template_unlock = {10000: (0, 0), 10001: (0, 0), 10002: (0, 0), 10003: (1, 0), 10004: (2, 50)}
for tid in TEMPLATES:
    kind, price = template_unlock[tid]
    sticker_rows.append((tid, "", 3, kind, price, 0, True, TEMPLATE_INFO.get(tid, "")))
ACTIVE_STICKERS = [s for s in STICKERS if s not in TEMPLATE_ONLY]

# --------------------------------------------------------------------------- tags

TAGS = [  # id, kind (0 theme tag, 1 never offered to the player, 2 general), active, texts
    (1, 0, True, "Casual", "休闲"), (2, 0, True, "Sweet", "甜美"), (3, 0, True, "Cool", "酷飒"),
    (4, 0, True, "Elegant", "优雅"), (5, 0, True, "Street", "街头"), (6, 0, True, "Vintage", "复古"),
    (7, 0, True, "Party", "派对"), (8, 0, True, "Sporty", "运动"), (9, 2, True, "Daily", "日常"),
    (10, 2, True, "Travel", "旅行"), (11, 2, True, "Selfie", "自拍"), (12, 2, True, "Friends", "好友"),
    (13, 1, True, "Featured", "精选"), (14, 0, False, "Festival", "节日"),
]
POST_TAGS = [t[0] for t in TAGS if t[2]]

# --------------------------------------------------------------------------- writing


def read_header(path):
    """The settings rows and the three header rows, as the lines stand in the file."""
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().splitlines(keepends=True)
    count = 0
    header = []
    for line in lines:
        header.append(line if line.endswith("\n") else line + "\n")
        if not line.startswith("#!"):
            count += 1
        if count == 3:
            return header
    raise SystemExit(f"{path}: no header rows")


def write_sheet(name, rows):
    path = os.path.join(TABLES, name + ".csv")
    out = io.StringIO()
    out.writelines(read_header(path))
    writer = csv.writer(out, lineterminator="\n")
    for row in rows:
        writer.writerow(["true" if c is True else "false" if c is False else c for c in row])
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(out.getvalue())


def sheets():
    # default_language: device language number + 1 -> localisation language.
    write_sheet("default_language", [
        (1, "US", "English", "English"),
        (7, "CN", "ChineseSimplified", "简体中文"),
        (11, "US", "English", "English"),
        (41, "CN", "ChineseSimplified", "简体中文"),
        (42, "TW", "ChineseSimplified", "简体中文"),
    ])

    rows = []
    for sid, _c, k0, k1, k2, k4, k5, k6, role in SKINS:
        a, b, c, active = ROLES[role]
        rows.append((sid, 1, a, b, c, "", active))
    for pid, p in sorted({**pieces, **grown_pieces()}.items()):
        a, b, c, active = ROLES[p["role"]]
        rows.append((pid, p["slot"], a, b, c, "_".join(map(str, p["themes"])), active))
    write_sheet("dressup", rows)

    rows = []
    for sid, folder, cat, mov, cost, (free, ad, dia), en, zh, _pattern in SLOTS:
        body = [BODY_SLOTS] + BODY_KEYED if sid == 1 else [""] * 7
        default = {5: f"{DEFAULT_PIECE[3]}_{DEFAULT_PIECE[4]}"}.get(sid, DEFAULT_PIECE.get(sid, ""))
        rows.append((sid, cat, "brevan", 1 if sid == 5 else 0, mov, term(1000 + sid, en, zh),
                     folder, *body, default, CONFLICT.get(sid, ""), cost, free, ad, dia))
    write_sheet("slot", rows)

    write_sheet("ClashEquip", [
        ("dress_body", "null", "top_body#top_armL#top_armR#lsts_body#lsts_legL#lsts_legR"),
        ("lsts_body", "coat_body", "top_armL#top_armR"),
        ("coat_body", "null", "top_armL#top_armR"),
        ("hat", "null", "hairpin"),
    ])

    face = "#".join(str(s) for s in range(21, 27))
    write_sheet("random_dressup", [
        (1, f"1#2#3#4#9#{face}"),
        (2, f"1#2#5#9#11#14#{face}"),
        (3, f"1#2#3#4#7#8#9#10#{face}"),
        (4, f"2#5#8#9#13#17#{face}"),
        (5, f"1#2#3#4#6#9#12#16#{face}"),
    ])

    write_sheet("Skin", [(sid, k1, k2, k0, "", k4, k5, k6, colour)
                         for sid, colour, k0, k1, k2, k4, k5, k6, _role in SKINS])

    write_sheet("RandomName", [(i, n) for i, n in enumerate(RANDOM_NAMES, start=1)])

    events = [  # id, phase, hours, cost, title, description
        (11, 1, 72, 0, ("Spring Bloom", "春日花开"), ("Dress in flowers and pastel colours.", "用花朵与粉彩装点你的造型。")),
        (12, 1, 72, 20, ("Denim Days", "丹宁时光"), ("Show off your best denim look.", "展示你最棒的丹宁穿搭。")),
        (13, 2, 48, 30, ("Starry Gala", "星光晚会"), ("Shine on the red carpet tonight.", "今晚在红毯上闪耀吧。")),
        (14, 2, 48, 0, ("Picnic Party", "野餐派对"), ("A sunny look for a day outdoors.", "为户外的一天准备明媚造型。")),
        (15, 3, 96, 40, ("Ice Princess", "冰雪公主"), ("Cool tones and sparkling details.", "冷色调与闪亮细节。")),
        (16, 3, 96, 50, ("Neon Street", "霓虹街头"), ("Bold colours for the city lights.", "用大胆的色彩点亮城市。")),
    ]
    show_roles = [(3, "R"), (4, "R"), (3, "F", 1), (4, "F", 1), (5, "R"), (5, "G"), (9, "R"),
                  (10, "R"), (11, "F"), (13, "R"), (14, "R"), (18, "R"), (16, "G"), (2, "G")]
    rows = []
    for n, (eid, phase, hours, cost, title, desc) in enumerate(events):
        shown = []
        for spec in show_roles:
            slot, role = spec[0], spec[1]
            nth = spec[2] if len(spec) > 2 else 0
            shown.append(role_piece(slot, role, nth))
        rng.shuffle(shown)
        shown = shown[: 10 + n % 3]
        # Every event lists a top and a bottom to replace the starting basics.
        for slot in (3, 4):
            if not any(pieces[i]["slot"] == slot for i in shown):
                shown.append(role_piece(slot, "R"))
        low = "_".join(map(str, sorted(rng.sample(WEAK, 3))))
        high = "_".join(map(str, sorted(rng.sample(STRONG, 3))))
        rows.append((eid, phase, hours, term(2000 + eid, *title), term(2100 + eid, *desc),
                     f"event_{eid}_1#event_{eid}_2", f"rank_bg_{eid}", f"rank_top_{eid}",
                     ["FFFFFF#FFE27A", "3B2A5C#FFFFFF", "FFFFFF#7AD7FF"][n % 3], cost, low, high,
                     "#".join(map(str, shown))))
    write_sheet("EventTheme", rows)

    rows = []
    for rank in range(1, 101):
        if rank == 100:  # the player's row; its start score is the passer-by's
            vip, start, chance, gain = 0, 30, 0, "0_0"
        else:
            vip = 30 if rank <= 10 else 15 if rank <= 50 else 5
            start = 2500 - 25 * (rank - 1)
            chance = 60 if rank <= 10 else 45 if rank <= 50 else 30
            gain = "20_80" if rank <= 10 else "10_50" if rank <= 50 else "5_30"
        reward = {1: "1001_1500&1002_5", 2: "1001_1000&1002_3", 3: "1001_600&1002_2"}.get(rank)
        if reward is None:
            reward = ("1001_400" if rank <= 10 else "1001_250" if rank <= 25
                      else "1001_100" if rank <= 50 else "1001_50")
        avatars = "_".join(map(str, sorted(rng.sample(range(1, 21), 4))))
        names = "_".join(map(str, sorted(rng.sample(range(1, 61), 4))))
        rows.append((rank, vip, avatars, names, start, reward, chance, gain, ""))
    write_sheet("Ranking", rows)

    write_sheet("Globals", [
        ("defaultCion", "300", "", ""),
        ("defaultGift", "0#3#2#1#1", "", ""),
        ("Default_dressup", text(DEFAULT_DRESSUP), "", ""),
        ("photoDefaultBg", bg_name(1), "", ""),
        ("rateRewards", "#".join(map(str, RATE_PIECES)), "", ""),
        ("PK_minScore", "30", "", ""),
        ("giftValue", "0#10#20#50#100", "5#20#50#100#200", ""),
        ("liveBasicRewards", "30#50", "", ""),
        ("liveShow", "dance1_dance2_dance3", "", ""),
        ("liveGiftChance", "40_25_15_8_3", "", ""),
        ("liveGiftTime", "10_15_20_25_30", "", ""),
        ("liveDiamond", "20", "", ""),
        ("commentID", "_".join(str(c) for c in comment_terms()), "", ""),
        ("clickFeedback", "tap1_tap2_tap3", "", ""),
        ("dailyRewards", "100", "", ""),
        ("signinRewards", "", "#".join(map(str, SIGN_IN_PIECES)), ""),
        ("defaultModel", "1#2#3#4#5", "idle1_dance1_dance2_dance3_idle1", ""),
    ])

    face_slots = "#".join(str(s) for s in range(21, 27))
    write_sheet("random_characterA", [
        (1, 50, f"1#2#3#4#9#10#11#{face_slots}", 2, 1),
        (2, 30, f"1#2#5#8#9#13#14#18#{face_slots}", 3, 2),
        (3, 20, f"1#2#3#4#6#9#12#15#16#19#{face_slots}", 4, 3),
    ])

    rows = []
    for tid, first, second in THEMES:
        vip = 1 if tid in (3, 9) else 0
        pools = [sorted(rng.sample(WEAK, 3)), sorted(rng.sample(WEAK, 3)),
                 sorted(rng.sample(STRONG, 3)), sorted(rng.sample(STRONG, 3))]
        low, low2, high, high2 = ("_".join(map(str, p)) for p in pools)
        titles = f"{term(3000 + tid * 10 + 1, *first)}#{term(3000 + tid * 10 + 2, *second)}"
        rows.append((tid, titles, f"pk_slt_{tid}_1#pk_slt_{tid}_2", f"pk_{tid}_1#pk_{tid}_2",
                     vip, low, low2, high, high2))
    write_sheet("Theme", rows)

    rows = []
    for show in range(1, 31):
        left, right = 2 * show - 1, 2 * show
        title_en, title_zh, bubble_en, bubble_zh = LIVE_SHOWS[show - 1]
        bubble = term(4000 + show * 10 + 1, bubble_en, bubble_zh)
        title = term(4000 + show * 10 + 2, title_en, title_zh)
        fans = f"{rng.randint(20, 990) / 10:.1f}K#{rng.randint(20, 990) / 10:.1f}K"
        viewers = f"{rng.randint(5, 300) / 10:.1f}K#{rng.randint(5, 300) / 10:.1f}K"
        rows.append((show, left, fans, viewers, f"live_{show}_1#live_{show}_2",
                     f"{bubble}#{title}", f"{left}#{right}", "", 1000 + 40 * show,
                     1200 + 30 * show, 1, 1, 0))
    write_sheet("liveTheme", rows)

    write_sheet("People", [(pid, name, 1, text(outfit), pid, pid)
                           for pid, (name, outfit) in sorted(people.items())])

    suit_values = {1: 3, 2: 6, 3: 10}
    discounts = {4: 80, 5: 70, 6: 60}
    shown_in_pack = {2, 4, 5, 6}
    rows = []
    for suit in range(1, 10):
        kind = SUIT_KIND[suit]
        ids = suit_ids[suit]
        rows.append((suit, kind, 200 + suit, suit_values.get(suit, 0), discounts.get(suit, 0),
                     "#".join(map(str, ids)) if kind == 2 else "", suit in shown_in_pack,
                     "#".join(map(str, ids[:4])) if suit in shown_in_pack else ""))
    write_sheet("collection", rows)

    tasks = [  # id = the counter that drives it; target at most the counter's cap
        (1, 2, 20, ("Rent 2 pieces for 12 hours", "租借2件服饰")),
        (2, 3, 40, ("Win 3 outfit duels", "赢得3场搭配对决")),
        (3, 100, 30, ("Send gifts worth 100 in live shows", "在直播中送出价值100的礼物")),
        (4, 200, 50, ("Spend 200 diamonds", "消耗200颗钻石")),
        (5, 3, 20, ("Save your home outfit 3 times", "保存3次主页搭配")),
        (6, 2, 40, ("Win 2 live shows", "赢得2场直播")),
        (7, 2, 30, ("Play 2 ranking duels", "参加2场排行榜对决")),
        (8, 1, 20, ("Post a photo to Moments", "在朋友圈发布1张照片")),
        (9, 3, 20, ("Like 3 posts in Moments", "在朋友圈点赞3次")),
    ]
    write_sheet("DailyTask", [(tid, term(6000 + tid, *txt), tid, target, reward)
                              for tid, target, reward, txt in tasks])

    write_sheet("sticker", sticker_rows)

    write_sheet("moment", moment_rows())

    write_sheet("tag", [(tid, kind, term(7000 + tid, en, zh), active)
                        for tid, kind, active, en, zh in TAGS])

    write_sheet("AsyLoadingEffect", [
        (1, "live", 1, "middle#Live_StageGlow"),
        (2, "live", 0, "middle#Live_Spotlight"),
        (3, "live", 0, "middle#Live_Confetti"),
    ])

    rows = []
    for phase in range(1, 5):
        recommended = sorted({pick(s, {"F", "R", "G", "T"}, rng) for s in rng.sample(range(2, 18), 7)})
        stickers = sorted(rng.sample(ACTIVE_STICKERS, 3))
        images = (f"ootd_start_{phase}#ootd_title_{phase}#{bg_name(OOTD_BACKGROUNDS[phase])}"
                  f"#ootd_banner_{phase}")
        rows.append((phase, phase, "#".join(map(str, recommended)), images,
                     "#".join(map(str, stickers))))
    write_sheet("ootd", rows)

    rows = []
    for rank in range(1, 101):
        if rank == 100:
            start, chance, gain = 5, 0, "0_0"
        else:
            start = max(3, int(600 * 0.96 ** (rank - 1)))
            chance = 40 if rank <= 10 else 30 if rank <= 50 else 20
            gain = "2_12" if rank <= 10 else "1_6" if rank <= 50 else "0_3"
        avatars = "_".join(map(str, sorted(rng.sample(range(1, 21), 4))))
        names = "_".join(map(str, sorted(rng.sample(range(1, 61), 4))))
        rows.append((rank, avatars, names, start, chance, gain, ""))
    write_sheet("ootdRank", rows)


LIVE_SHOWS = [
    ("Morning Coffee Look", "晨间咖啡造型", "Who wore it better?", "谁穿得更好看？"),
    ("Pastel Dreams", "粉彩梦境", "Soft colours only!", "只要柔和色彩！"),
    ("Street Snap", "街拍时刻", "Strike a pose!", "摆个姿势！"),
    ("Rainy Window", "雨窗时光", "Stay cosy today.", "今天要舒适。"),
    ("Weekend Brunch", "周末早午餐", "Brunch is served!", "早午餐来啦！"),
    ("Concert Night", "演唱会之夜", "Feel the beat!", "感受节拍！"),
    ("Flower Market", "花市漫步", "Bloom with style.", "时尚绽放。"),
    ("Ski Lodge", "滑雪小屋", "Warm and chic.", "温暖又时髦。"),
    ("Gallery Opening", "画廊开幕", "Art meets fashion.", "艺术遇见时尚。"),
    ("Beach Bonfire", "海边篝火", "Sun, sand, style!", "阳光沙滩好造型！"),
    ("Tea Party", "茶会", "Pinkies up!", "优雅举杯！"),
    ("Night Market", "夜市", "Bright lights tonight!", "今夜灯火璀璨！"),
    ("Study Date", "学习约会", "Smart and cute.", "聪明又可爱。"),
    ("Garden Wedding", "花园婚礼", "Something blue?", "来点蓝色？"),
    ("Dance Studio", "舞蹈教室", "Ready to move?", "准备好跳舞了吗？"),
    ("Camping Trip", "露营之旅", "Into the woods!", "走进森林！"),
    ("Fashion Week", "时装周", "Runway ready!", "T台就绪！"),
    ("Autumn Leaves", "秋叶", "Cosy layers.", "温暖叠穿。"),
    ("Rooftop Sunset", "天台日落", "Golden hour glow.", "黄金时刻。"),
    ("Ice Rink", "溜冰场", "Glide in style.", "优雅滑行。"),
    ("Retro Diner", "复古餐厅", "Milkshake time!", "奶昔时间！"),
    ("Harbour Walk", "港口散步", "Sea breeze look.", "海风造型。"),
    ("Birthday Bash", "生日派对", "Party time!", "派对时间！"),
    ("Bookshop Corner", "书店一角", "Quiet and chic.", "安静又时髦。"),
    ("Carnival Day", "嘉年华", "Colours everywhere!", "处处是色彩！"),
    ("Snow Festival", "雪祭", "Winter wonderland.", "冬日仙境。"),
    ("Picnic Hill", "野餐山坡", "Lunch outdoors!", "户外午餐！"),
    ("Movie Premiere", "电影首映", "Lights, camera!", "灯光，开拍！"),
    ("Starlit Cruise", "星光游轮", "Sail away tonight.", "今夜启航。"),
    ("Grand Finale", "终极决赛", "The final show!", "最终对决！"),
]

COMMENTS = [
    ("Love this look!", "好喜欢这套！"), ("So cute!", "太可爱了！"),
    ("That hair is amazing.", "发型太赞了。"), ("Go go go!", "加油加油！"),
    ("Left side wins!", "左边赢！"), ("Right side is better!", "右边更好！"),
    ("Where can I get those shoes?", "那双鞋哪里买？"), ("Perfect colours.", "配色完美。"),
    ("I'm sending a gift!", "我要送礼物！"), ("Best show today.", "今天最棒的直播。"),
    ("What a style!", "好有型！"), ("Queen of fashion!", "时尚女王！"),
    ("So elegant.", "好优雅。"), ("I want that dress.", "我想要那条裙子。"),
    ("Amazing accessories!", "配饰太棒了！"), ("Hello from the other side!", "来自远方的问候！"),
    ("This is so close!", "比分好接近！"), ("Don't give up!", "不要放弃！"),
    ("Stunning!", "惊艳！"), ("Ten out of ten.", "满分十分。"),
]


def comment_terms():
    return [term(8000 + i, en, zh) for i, (en, zh) in enumerate(COMMENTS, start=1)]


def moment_rows():
    rows = []
    for mid in range(1, 73):
        bucket = (mid - 1) % 3
        likes = [rng.randint(1000, 9800), rng.randint(100, 999), rng.randint(0, 99)][bucket]
        theme_tag = (mid - 1) % 8 + 1
        tags = [theme_tag]
        if rng.random() < 0.45:
            extra = rng.choice([t for t in POST_TAGS if t != theme_tag])
            tags.append(extra)
        stickers = rng.sample(ACTIVE_STICKERS, rng.randint(0, 4))
        elements = [0] + stickers
        rng.shuffle(elements)
        moves = []
        for index, eid in enumerate(elements):
            if eid == 0:
                x, y, scale = rng.randint(-30, 30) * 100, rng.randint(-20, 20) * 100, rng.randint(90, 115)
            else:
                x, y = rng.randint(-200, 200) * 100, rng.randint(-200, 200) * 100
                scale = rng.randint(60, 140) * rng.choice([1, 1, 1, -1])
            # Recipes keep element y 4000 above the studio's (the feed shifts them down).
            moves.append({"index": index, "id": eid, "pos": f"{x}#{y + 4000}", "scale": scale})
        record = {
            "id": mid,
            "sizePath": rng.randint(0, 2),
            "bgPath": rng.choice(BACKGROUNDS),
            "posePath": rng.choice(POSES) if rng.random() < 0.7 else -1,
            "dressPath": text(make_outfit(rng, ALL_ROLES)),
            "momentsInfo": None,
            "moveDataList": moves,
        }
        rows.append((mid, likes, "#".join(map(str, tags)),
                     json.dumps(record, separators=(",", ":"), ensure_ascii=False)))
    return rows


def write_terms():
    with open(TERMS, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    header, body = rows[0], rows[1:]
    if header[:3] != ["Key", "English", "ChineseSimplified"]:
        raise SystemExit(f"{TERMS}: unexpected header {header}")
    seen = set()
    for row in body:
        if row and row[0] in terms:
            en, zh = terms[row[0]]
            row[1:3] = [en, zh]
            seen.add(row[0])
    for key, (en, zh) in terms.items():
        if key not in seen:
            body.append([key, en, zh])
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(header)
    writer.writerows(body)
    with open(TERMS, "w", encoding="utf-8", newline="") as f:
        f.write(out.getvalue())


if __name__ == "__main__":
    sheets()
    write_terms()
