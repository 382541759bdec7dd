#!/usr/bin/env python3
"""Writes the live show's art as SVG, with the bundle.json that packs it:

- the stage backgrounds "Ui/Photo/live_<k>_1" (left) and "live_<k>_2" (right) of the 30
  shows, drawn 720 x 1920 and stretched to the 1080 x 1920 the stage shows (wider than half
  the screen, so a background still covers its half while it slides with the score bar),
  packed under ".jpg" names;
- the contestant choice's cards, buttons, clock and highlights;
- the five full-screen gift effects' pieces (hearts, coffee cup, money, crown, rocket);
- the stage effects' glow, spotlight cone and confetti, and the gift flight's trails and
  landing bursts.

Every show gets its own scene (a streaming room, a stage or a photo studio) in its own
muted colours; the left half leans warm and the right half cool, each with its decor toward
its outer edge so the doll in the middle of the half stands clear.

Deterministic: the same script always writes the same bytes.
    tools/content/make_live_art.py content/art
"""
import colorsys
import json
import math
import random
import sys
from pathlib import Path

from make_home_art import (BLUSH, BLUSH_DARK, CREAM, GOLD, GOLD_DARK, LILAC, LILAC_DARK, MINT,
                           PLUM, ROSE, ROSE_DARK, SKY, circle_button, heart, pill, star)
from svgkit import sparkle, svg

SHOWS = 30
BG_W, BG_H = 720, 1920
# The stage shows each half 1080 wide: the picture is drawn that wide already, so the game
# copies it as it stands instead of stretching it every frame.
SHOWN_W = 1080
SKY_DARK = "#5fa9cf"
SCENES = ["room", "stage", "studio"]
# Pastel hues the shows cycle through (no olive or mustard).
HUES = [0.95, 0.04, 0.08, 0.55, 0.75, 0.48, 0.88, 0.62, 0.82, 0.40, 0.98, 0.70]


def hexc(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(c * 255))) for c in rgb)


def tone(hue, sat, light):
    return hexc(colorsys.hls_to_rgb(hue % 1.0, light, sat))


def show_palette(k, side):
    """Muted colours of one half: a hue per show, the left half warmer, the right cooler."""
    # The two halves take different pastels of the list, never the same one.
    hue = HUES[(k * 7 + (0 if side == 1 else 5)) % len(HUES)]
    return {
        "wall_top": tone(hue, 0.42, 0.84),
        "wall_bottom": tone(hue, 0.36, 0.74),
        "floor": tone(hue - 0.02, 0.30, 0.66),
        "floor_line": tone(hue - 0.02, 0.28, 0.58),
        "accent": tone(hue + 0.5, 0.45, 0.72),
        "accent_dark": tone(hue + 0.5, 0.35, 0.55),
        "soft": tone(hue, 0.35, 0.88),
        "deep": tone(hue, 0.25, 0.42),
    }


def gradient(gid, top, bottom, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            '</linearGradient>')


def outer_x(side, inset):
    """An x toward the half's outer edge (left edge for the left half)."""
    return inset if side == 1 else BG_W - inset


def room(k, side, p, rnd):
    """A streaming room: a window or shelf on the outer wall, a neon heart, a ring light,
    fairy lights along the top and a round rug."""
    body = []
    ox = outer_x(side, 150)
    if k % 2 == 0:
        # A tall window with a soft sky.
        body.append(f'<rect x="{ox - 110}" y="330" width="220" height="420" rx="20" fill="{p["soft"]}" '
                    f'stroke="{p["deep"]}" stroke-opacity="0.35" stroke-width="8"/>'
                    f'<path d="M{ox} 330 V750 M{ox - 110} 540 H{ox + 110}" stroke="{p["deep"]}" '
                    'stroke-opacity="0.35" stroke-width="8"/>')
    else:
        # Two shelves with books and a plant.
        for j, y in enumerate((420, 620)):
            body.append(f'<rect x="{ox - 130}" y="{y}" width="260" height="14" rx="6" '
                        f'fill="{p["deep"]}" fill-opacity="0.45"/>')
            bx = ox - 110
            for b in range(5):
                h = 60 + rnd.randint(0, 40)
                col = [p["accent"], p["soft"], p["accent_dark"], CREAM, BLUSH][(b + j + k) % 5]
                body.append(f'<rect x="{bx}" y="{y - h}" width="28" height="{h}" rx="4" fill="{col}" '
                            'fill-opacity="0.85"/>')
                bx += 34
            body.append(f'<ellipse cx="{ox + 90}" cy="{y - 40}" rx="34" ry="40" fill="{MINT}" '
                        'fill-opacity="0.8"/>'
                        f'<rect x="{ox + 70}" y="{y - 22}" width="40" height="22" rx="6" fill="{p["accent_dark"]}"/>')
    # The neon heart high on the inner wall.
    nx = BG_W - outer_x(side, 200)
    body.append(f'<g opacity="0.8">{heart(nx, 250, 46, "none")}</g>'.replace(
        'fill="none"', f'fill="none" stroke="{ROSE}" stroke-width="10" stroke-linejoin="round"'))
    body.append(f'<circle cx="{nx}" cy="240" r="90" fill="{ROSE}" fill-opacity="0.10"/>')
    # A ring light on its stand by the outer edge.
    rx = outer_x(side, 90)
    body.append(f'<path d="M{rx} 980 V1420" stroke="{p["deep"]}" stroke-opacity="0.55" stroke-width="8"/>'
                f'<path d="M{rx - 50} 1440 L{rx} 1400 L{rx + 50} 1440" stroke="{p["deep"]}" '
                'stroke-opacity="0.55" stroke-width="8" fill="none"/>'
                f'<circle cx="{rx}" cy="930" r="70" fill="none" stroke="{CREAM}" stroke-width="22"/>'
                f'<circle cx="{rx}" cy="930" r="70" fill="none" stroke="{p["deep"]}" '
                'stroke-opacity="0.25" stroke-width="3"/>')
    # Fairy lights.
    pts = []
    for i in range(9):
        x = 20 + i * 85
        y = 120 + 30 * math.sin(i * 0.9 + k)
        pts.append((x, y))
    d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts)
    body.append(f'<path d="{d}" stroke="{p["deep"]}" stroke-opacity="0.35" stroke-width="3" fill="none"/>')
    for i, (x, y) in enumerate(pts):
        col = [GOLD, ROSE, SKY, MINT][(i + k) % 4]
        body.append(f'<circle cx="{x:.1f}" cy="{y + 12:.1f}" r="10" fill="{col}" fill-opacity="0.9"/>')
    return body


def stage(k, side, p, rnd):
    """A stage: a curtain drape on the outer side, an arc of bulbs, a lit floor."""
    body = []
    if side == 1:
        d = "M0 0 H230 C190 300 250 700 150 1340 H0 Z"
        tie = (120, 860)
    else:
        d = f"M{BG_W} 0 H{BG_W - 230} C{BG_W - 190} 300 {BG_W - 250} 700 {BG_W - 150} 1340 H{BG_W} Z"
        tie = (BG_W - 120, 860)
    body.append(f'<path d="{d}" fill="{p["accent_dark"]}"/>')
    for i in range(4):
        x = (40 + i * 50) if side == 1 else (BG_W - 40 - i * 50)
        body.append(f'<path d="M{x} 0 C{x - 10} 400 {x + 10} 800 {x} 1300" stroke="{p["deep"]}" '
                    'stroke-opacity="0.25" stroke-width="6" fill="none"/>')
    body.append(f'<circle cx="{tie[0]}" cy="{tie[1]}" r="22" fill="{GOLD}" fill-opacity="0.85"/>')
    # A valance along the top.
    scallops = "".join(f'<circle cx="{x}" cy="70" r="48" fill="{p["accent_dark"]}" fill-opacity="0.8"/>'
                       for x in range(0, BG_W + 60, 90))
    body.append(f'<rect x="0" y="0" width="{BG_W}" height="70" fill="{p["accent_dark"]}" fill-opacity="0.8"/>'
                + scallops)
    # An arc of bulbs over the middle.
    for i in range(11):
        a = math.pi * (0.15 + 0.7 * i / 10)
        x = BG_W / 2 - 300 * math.cos(a)
        y = 420 - 190 * math.sin(a)
        body.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="13" fill="{GOLD}"/>'
                    f'<circle cx="{x:.1f}" cy="{y:.1f}" r="26" fill="{GOLD}" fill-opacity="0.2"/>')
    return body


def studio(k, side, p, rnd):
    """A photo studio: a paper backdrop sweep, a softbox on a stand, a plant and a stool."""
    body = []
    cx = BG_W / 2
    body.append(f'<path d="M{cx - 280} 260 H{cx + 280} V1330 C{cx + 280} 1420 {cx + 200} 1460 {cx + 120} 1460 '
                f'H{cx - 120} C{cx - 200} 1460 {cx - 280} 1420 {cx - 280} 1330 Z" fill="{p["soft"]}" '
                'fill-opacity="0.75"/>')
    body.append(f'<rect x="{cx - 300}" y="230" width="600" height="36" rx="18" fill="{p["deep"]}" '
                'fill-opacity="0.45"/>')
    sx = outer_x(side, 110)
    # An umbrella light on its stand, its dome facing the middle of the half.
    tilt = 30 if side == 1 else -30
    body.append(f'<path d="M{sx} 700 V1420" stroke="{p["deep"]}" stroke-opacity="0.55" stroke-width="8"/>'
                f'<path d="M{sx - 60} 1440 L{sx} 1400 L{sx + 60} 1440" stroke="{p["deep"]}" '
                'stroke-opacity="0.55" stroke-width="8" fill="none"/>'
                f'<g transform="rotate({tilt} {sx} 700)">'
                f'<path d="M{sx - 120} 700 A120 120 0 0 1 {sx + 120} 700 Z" fill="{CREAM}" '
                f'stroke="{p["deep"]}" stroke-opacity="0.3" stroke-width="6"/>'
                f'<path d="M{sx} 700 L{sx - 85} 615 M{sx} 700 L{sx} 580 M{sx} 700 L{sx + 85} 615" '
                f'stroke="{p["deep"]}" stroke-opacity="0.25" stroke-width="4"/></g>')
    px = BG_W - outer_x(side, 90)
    body.append(f'<rect x="{px - 40}" y="1330" width="80" height="90" rx="12" fill="{p["accent_dark"]}"/>')
    for i in range(5):
        a = math.radians(-150 + i * 30)
        body.append(f'<ellipse cx="{px + 60 * math.cos(a):.1f}" cy="{1300 + 70 * math.sin(a):.1f}" rx="22" '
                    f'ry="50" fill="{MINT}" fill-opacity="0.85" '
                    f'transform="rotate({-60 + i * 30} {px + 60 * math.cos(a):.1f} {1300 + 70 * math.sin(a):.1f})"/>')
    return body


def background(k, side):
    """Show k's half (1 left, 2 right)."""
    rnd = random.Random(k * 10 + side)
    p = show_palette(k, side)
    scene = SCENES[(k - 1) % len(SCENES)]
    floor_y = 1380
    body = ['<defs>' + gradient("w", p["wall_top"], p["wall_bottom"]) +
            gradient("f", p["floor"], p["floor_line"]) +
            '<radialGradient id="g" cx="0.5" cy="0.4" r="0.6"><stop offset="0" stop-color="#ffffff" '
            'stop-opacity="0.35"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>'
            '</defs>',
            f'<rect width="{BG_W}" height="{BG_H}" fill="url(#w)"/>']
    # A soft pattern on the wall: dots, stripes or diamonds by show.
    pattern = k % 3
    for y in range(200, floor_y, 120):
        for x in range(40, BG_W, 120):
            if pattern == 0:
                body.append(f'<circle cx="{x + (60 if (y // 120) % 2 else 0)}" cy="{y}" r="6" '
                            f'fill="#ffffff" fill-opacity="0.22"/>')
            elif pattern == 1:
                body.append(f'<rect x="{x}" y="{y - 60}" width="14" height="120" fill="#ffffff" '
                            'fill-opacity="0.10"/>')
            else:
                body.append(f'<path d="M{x} {y - 12} L{x + 12} {y} L{x} {y + 12} L{x - 12} {y} Z" '
                            'fill="#ffffff" fill-opacity="0.18"/>')
    body.append(f'<ellipse cx="{BG_W / 2}" cy="760" rx="420" ry="620" fill="url(#g)"/>')
    body += {"room": room, "stage": stage, "studio": studio}[scene](k, side, p, rnd)
    # The floor, with boards or a rug, and the doll's light on it.
    body.append(f'<rect x="0" y="{floor_y}" width="{BG_W}" height="{BG_H - floor_y}" fill="url(#f)"/>')
    body.append(f'<rect x="0" y="{floor_y - 10}" width="{BG_W}" height="14" fill="{p["deep"]}" fill-opacity="0.25"/>')
    if scene == "stage":
        for i in range(1, 7):
            y = floor_y + i * 85
            body.append(f'<path d="M0 {y} H{BG_W}" stroke="{p["deep"]}" stroke-width="4" '
                        'stroke-opacity="0.25"/>')
    else:
        body.append(f'<ellipse cx="{BG_W / 2}" cy="{floor_y + 180}" rx="300" ry="80" fill="{p["accent"]}" '
                    'fill-opacity="0.45"/>'
                    f'<ellipse cx="{BG_W / 2}" cy="{floor_y + 180}" rx="250" ry="60" fill="none" '
                    f'stroke="{CREAM}" stroke-opacity="0.5" stroke-width="6"/>')
    body.append(f'<ellipse cx="{BG_W / 2}" cy="{floor_y + 160}" rx="240" ry="50" fill="#ffffff" '
                'fill-opacity="0.22"/>')
    # A few sparkles in the air.
    for i in range(6):
        x = rnd.randint(60, BG_W - 60)
        y = rnd.randint(180, 1200)
        body.append(sparkle(x, y, rnd.randint(10, 20), "#ffffff", 0.5))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SHOWN_W}" height="{BG_H}" '
            f'viewBox="0 0 {BG_W} {BG_H}" preserveAspectRatio="none">{"".join(body)}</svg>\n')


# --- the contestant choice --------------------------------------------------------------------

def choose_card(fill, edge):
    """The frame behind each contestant: a tall rounded card with a soft inner light."""
    w, h = 460, 1000
    return svg(w, h,
               '<defs><linearGradient id="c" x1="0" y1="0" x2="0" y2="1">'
               f'<stop offset="0" stop-color="{CREAM}" stop-opacity="0.92"/>'
               f'<stop offset="1" stop-color="{fill}" stop-opacity="0.7"/></linearGradient></defs>'
               f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="46" fill="url(#c)" '
               f'stroke="{edge}" stroke-width="8"/>'
               f'<rect x="22" y="22" width="{w - 44}" height="{h - 44}" rx="34" fill="none" '
               f'stroke="#ffffff" stroke-opacity="0.5" stroke-width="4"/>')


def choose_button(fill, edge):
    w, h = 340, 130
    return svg(w, h, pill(w, h, fill, edge) +
               heart(w / 2, h / 2 - 4, 30, "#ffffff") +
               sparkle(w / 2 + 46, h / 2 - 30, 12, "#ffffff", 0.9))


def choose_glow(colour):
    """A halo round the chosen card: nested soft rims, the card covering their middle."""
    rims = "".join(f'<rect x="{i * 14}" y="{i * 14}" width="{620 - i * 28}" height="{1160 - i * 28}" '
                   f'rx="{110 - i * 12}" fill="{colour}" fill-opacity="0.3"/>' for i in range(4))
    return svg(620, 1160, rims +
               sparkle(40, 80, 30, "#ffffff") + sparkle(580, 1080, 30, "#ffffff") +
               sparkle(590, 140, 22, "#ffffff") + sparkle(30, 1020, 22, "#ffffff"))


def chosen_badge(fill, edge):
    body = (f'<circle cx="70" cy="70" r="62" fill="{fill}" stroke="{edge}" stroke-width="6"/>'
            '<path d="M40 72 L62 94 L102 50" stroke="#ffffff" stroke-width="14" fill="none" '
            'stroke-linecap="round" stroke-linejoin="round"/>')
    return svg(140, 140, body)


def clock():
    body = (circle_button(150, CREAM, BLUSH_DARK) +
            f'<circle cx="75" cy="75" r="60" fill="none" stroke="{ROSE}" stroke-width="8" '
            'stroke-dasharray="24 8"/>')
    return svg(150, 150, body)


def title_ribbon():
    w, h = 760, 130
    return svg(w, h,
               f'<path d="M40 30 H{w - 40} L{w - 4} {h / 2 + 10} L{w - 40} {h - 10} H40 L4 {h / 2 + 10} Z" '
               f'fill="{ROSE}" stroke="{ROSE_DARK}" stroke-width="6"/>'
               f'<rect x="70" y="40" width="{w - 140}" height="26" rx="13" fill="#ffffff" fill-opacity="0.18"/>'
               + sparkle(60, 22, 16, GOLD) + sparkle(w - 60, 22, 16, GOLD))


def caption_bar():
    return svg(520, 90, pill(520, 90, PLUM, "#3f2a3c"))


# --- the full-screen gift effects ------------------------------------------------------------

def fx_heart(fill, edge):
    return svg(200, 200,
               heart(100, 104, 72, edge) + heart(100, 100, 64, fill) +
               f'<ellipse cx="72" cy="70" rx="18" ry="12" fill="#ffffff" fill-opacity="0.45" '
               'transform="rotate(-30 72 70)"/>')


def fx_cup():
    body = (f'<path d="M60 150 H260 L240 330 C236 360 216 376 190 376 H130 C104 376 84 360 80 330 Z" '
            f'fill="{CREAM}" stroke="{BLUSH_DARK}" stroke-width="8"/>'
            f'<path d="M258 190 C330 190 330 290 248 292" stroke="{BLUSH_DARK}" stroke-width="16" fill="none"/>'
            f'<rect x="52" y="136" width="216" height="30" rx="14" fill="{ROSE}"/>'
            f'<ellipse cx="160" cy="152" rx="92" ry="10" fill="#8a4b2f"/>' +
            heart(160, 266, 34, ROSE) +
            '<ellipse cx="160" cy="390" rx="150" ry="22" fill="#ffffff" stroke="' + BLUSH_DARK +
            '" stroke-width="6"/>')
    for i, x in enumerate((120, 160, 200)):
        body += (f'<path d="M{x} 120 C{x - 22} 90 {x + 22} 70 {x} 40 C{x - 18} 20 {x + 10} 6 {x} -4" '
                 f'stroke="#ffffff" stroke-opacity="0.8" stroke-width="10" fill="none" stroke-linecap="round" '
                 f'transform="translate(0 {10 * (i % 2)})"/>')
    return svg(340, 420, f'<g transform="translate(0 10)">{body}</g>')


def fx_bill():
    body = (f'<rect x="6" y="6" width="228" height="118" rx="14" fill="{MINT}" stroke="#5fae8d" stroke-width="6"/>'
            '<rect x="22" y="22" width="196" height="86" rx="8" fill="none" stroke="#ffffff" '
            'stroke-opacity="0.7" stroke-width="4"/>'
            f'<circle cx="120" cy="65" r="30" fill="{CREAM}" stroke="#5fae8d" stroke-width="4"/>'
            + star(120, 66, 18, GOLD))
    return svg(240, 130, body)


def fx_coin():
    body = (f'<circle cx="60" cy="60" r="54" fill="{GOLD}" stroke="{GOLD_DARK}" stroke-width="6"/>'
            f'<circle cx="60" cy="60" r="38" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="5"/>'
            + star(60, 62, 22, "#ffffff"))
    return svg(120, 120, body)


def fx_crown():
    body = (f'<path d="M40 300 L20 100 L120 190 L200 60 L280 190 L380 100 L360 300 Z" fill="{GOLD}" '
            f'stroke="{GOLD_DARK}" stroke-width="10" stroke-linejoin="round"/>'
            f'<rect x="34" y="290" width="332" height="60" rx="18" fill="{GOLD}" stroke="{GOLD_DARK}" '
            'stroke-width="10"/>'
            f'<circle cx="20" cy="96" r="22" fill="{ROSE}"/><circle cx="200" cy="56" r="26" fill="{ROSE}"/>'
            f'<circle cx="380" cy="96" r="22" fill="{ROSE}"/>'
            f'<circle cx="120" cy="320" r="14" fill="{SKY}"/><circle cx="200" cy="320" r="16" fill="{ROSE}"/>'
            f'<circle cx="280" cy="320" r="14" fill="{MINT}"/>'
            '<path d="M70 260 L60 150" stroke="#ffffff" stroke-opacity="0.45" stroke-width="14" '
            'stroke-linecap="round"/>')
    return svg(400, 370, body)


def fx_rays(colour):
    c = 400
    rays = []
    for i in range(16):
        a0 = math.radians(i * 22.5 - 5)
        a1 = math.radians(i * 22.5 + 5)
        rays.append(f'M{c} {c} L{c + 400 * math.cos(a0):.1f} {c + 400 * math.sin(a0):.1f} '
                    f'L{c + 400 * math.cos(a1):.1f} {c + 400 * math.sin(a1):.1f} Z')
    return svg(800, 800,
               f'<defs><radialGradient id="f"><stop offset="0" stop-color="{colour}" stop-opacity="0.8"/>'
               f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient></defs>'
               f'<path d="{" ".join(rays)}" fill="url(#f)"/>'
               f'<circle cx="{c}" cy="{c}" r="160" fill="url(#f)"/>')


def fx_rocket():
    body = (f'<path d="M120 20 C180 80 196 180 180 300 H60 C44 180 60 80 120 20 Z" fill="{CREAM}" '
            f'stroke="{LILAC_DARK}" stroke-width="8"/>'
            f'<path d="M120 20 C150 50 166 80 172 110 H68 C74 80 90 50 120 20 Z" fill="{ROSE}"/>'
            f'<circle cx="120" cy="170" r="34" fill="{SKY}" stroke="{LILAC_DARK}" stroke-width="8"/>'
            '<circle cx="108" cy="158" r="10" fill="#ffffff" fill-opacity="0.7"/>'
            f'<path d="M60 230 L16 300 L62 296 Z" fill="{ROSE}" stroke="{ROSE_DARK}" stroke-width="6"/>'
            f'<path d="M180 230 L224 300 L178 296 Z" fill="{ROSE}" stroke="{ROSE_DARK}" stroke-width="6"/>'
            f'<rect x="84" y="296" width="72" height="26" rx="8" fill="{LILAC}" stroke="{LILAC_DARK}" '
            'stroke-width="6"/>')
    return svg(240, 330, body)


def fx_flame():
    return svg(120, 200,
               f'<path d="M60 196 C20 140 20 80 40 10 C52 50 68 50 80 10 C100 80 100 140 60 196 Z" fill="{GOLD}"/>'
               f'<path d="M60 170 C40 130 40 90 52 50 C58 80 64 80 70 50 C80 90 80 130 60 170 Z" fill="#ffffff" '
               'fill-opacity="0.8"/>')


def fx_sparkle(colour):
    return svg(80, 80, sparkle(40, 40, 38, colour))


# --- the stage effects and the gift flight -----------------------------------------------------

def stage_glow():
    """A wide soft light over the stage's top, gently pulsing."""
    return svg(1080, 900,
               '<defs><radialGradient id="g" cx="0.5" cy="0" r="1"><stop offset="0" stop-color="#fff3b0" '
               'stop-opacity="0.55"/><stop offset="0.5" stop-color="#f7b5cf" stop-opacity="0.25"/>'
               '<stop offset="1" stop-color="#f7b5cf" stop-opacity="0"/></radialGradient></defs>'
               '<rect width="1080" height="900" fill="url(#g)"/>')


def spotlight():
    """A cone of light from above, fading toward the floor, with its pool."""
    return svg(420, 1300,
               '<defs><linearGradient id="c" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff" '
               'stop-opacity="0.5"/><stop offset="1" stop-color="#ffffff" stop-opacity="0.04"/></linearGradient>'
               '<radialGradient id="p"><stop offset="0" stop-color="#ffffff" stop-opacity="0.35"/>'
               '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient></defs>'
               '<path d="M180 0 H240 L410 1220 H10 Z" fill="url(#c)"/>'
               '<ellipse cx="210" cy="1220" rx="208" ry="70" fill="url(#p)"/>')


def confetti_piece(colour, kind):
    if kind == 0:
        return svg(28, 44, f'<rect x="2" y="2" width="24" height="40" rx="5" fill="{colour}"/>')
    if kind == 1:
        return svg(36, 36, f'<circle cx="18" cy="18" r="15" fill="{colour}"/>')
    return svg(60, 30, f'<path d="M4 20 Q 17 2 30 16 T 56 12" stroke="{colour}" stroke-width="8" '
                       'fill="none" stroke-linecap="round"/>')


def trail(colour):
    """The flying gift's trail: a bright head with a fading tail behind it (to the right)."""
    return svg(260, 80,
               f'<defs><linearGradient id="t" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="{colour}" '
               f'stop-opacity="1"/><stop offset="1" stop-color="{colour}" stop-opacity="0"/></linearGradient></defs>'
               '<path d="M40 18 L256 34 L256 46 L40 62 Z" fill="url(#t)"/>'
               f'<circle cx="40" cy="40" r="30" fill="{colour}"/><circle cx="40" cy="40" r="16" fill="#ffffff"/>')


def landing(colour):
    """A burst where the gift lands on the score."""
    body = [f'<circle cx="110" cy="110" r="46" fill="{colour}" fill-opacity="0.45"/>']
    for i in range(8):
        a = math.radians(i * 45)
        body.append(f'<path d="M{110 + 54 * math.cos(a):.1f} {110 + 54 * math.sin(a):.1f} '
                    f'L{110 + 104 * math.cos(a):.1f} {110 + 104 * math.sin(a):.1f}" stroke="{colour}" '
                    'stroke-width="12" stroke-linecap="round"/>')
    body.append(sparkle(110, 110, 40, "#ffffff"))
    return svg(220, 220, "".join(body))


def write(folder, name, text):
    (folder / (name + ".svg")).write_text(text)


UI = "Assets/Marquetta/DynamicAssets/Ui/Live/"
PHOTO = "Assets/Marquetta/DynamicAssets/Ui/Photo/"


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else "content/art")
    folder = root / "live"
    bg = folder / "bg"
    ui = folder / "ui"
    for f in (folder, bg, ui):
        f.mkdir(parents=True, exist_ok=True)

    assets = []
    for k in range(1, SHOWS + 1):
        for side in (1, 2):
            name = f"live_{k}_{side}"
            write(bg, name, background(k, side))
            assets.append({"path": PHOTO + name + ".jpg", "source": f"bg/{name}.svg"})

    pieces = {
        "choose_card_red": choose_card(ROSE, ROSE_DARK),
        "choose_card_blue": choose_card(SKY, SKY_DARK),
        "choose_btn_red": choose_button(ROSE, ROSE_DARK),
        "choose_btn_blue": choose_button(SKY, SKY_DARK),
        "choose_glow_red": choose_glow(ROSE),
        "choose_glow_blue": choose_glow(SKY),
        "chosen_red": chosen_badge(ROSE, ROSE_DARK),
        "chosen_blue": chosen_badge(SKY, SKY_DARK),
        "clock": clock(),
        "choose_title": title_ribbon(),
        "caption_bar": caption_bar(),
        "fx_heart_rose": fx_heart(ROSE, ROSE_DARK),
        "fx_heart_blush": fx_heart(BLUSH, BLUSH_DARK),
        "fx_cup": fx_cup(),
        "fx_bill": fx_bill(),
        "fx_coin": fx_coin(),
        "fx_crown": fx_crown(),
        "fx_rays_gold": fx_rays("#fff3b0"),
        "fx_rays_rose": fx_rays(BLUSH),
        "fx_rocket": fx_rocket(),
        "fx_flame": fx_flame(),
        "fx_sparkle_gold": fx_sparkle(GOLD),
        "fx_sparkle_white": fx_sparkle("#ffffff"),
        "stage_glow": stage_glow(),
        "spotlight": spotlight(),
        "confetti_rose": confetti_piece(ROSE, 0),
        "confetti_gold": confetti_piece(GOLD, 1),
        "confetti_sky": confetti_piece(SKY, 2),
        "confetti_mint": confetti_piece(MINT, 0),
        "confetti_lilac": confetti_piece(LILAC, 2),
        "trail_red": trail(ROSE),
        "trail_blue": trail(SKY),
        "land_red": landing(ROSE),
        "land_blue": landing(SKY),
    }
    for name, text in pieces.items():
        write(ui, name, text)
        assets.append({"path": UI + name + ".png", "source": f"ui/{name}.svg"})

    bundle = {"archives": [{"name": "ui_live", "assets": assets}]}
    (folder / "bundle.json").write_text(json.dumps(bundle, indent=1) + "\n")


if __name__ == "__main__":
    main()
