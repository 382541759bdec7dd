"""Geometry and SVG helpers of the doll generator (make_doll.py).

Shapes are written in doll space: skeleton units, y up, the origin on the floor between
the feet. An element is a small dict; `svg_of` draws a list of them into one picture whose
box is the elements' bounds.
"""

import math


# --------------------------------------------------------------------------- colours

def hex_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb_hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v))) for v in rgb)


def mix(a, b, t):
    ra, rb = hex_rgb(a), hex_rgb(b)
    return rgb_hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def darker(c, t=0.35):
    # Towards a plum shade, never pure black.
    return mix(c, "#3a2438", t)


def lighter(c, t=0.4):
    return mix(c, "#ffffff", t)


# --------------------------------------------------------------------------- curves

def catmull(points, closed=True, n=6):
    """Samples a Catmull-Rom curve through the points."""
    pts = list(points)
    out = []
    count = len(pts) if closed else len(pts) - 1
    for i in range(count):
        p0 = pts[(i - 1) % len(pts)] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % len(pts)]
        p3 = pts[(i + 2) % len(pts)] if closed or i + 2 < len(pts) else pts[-1]
        for k in range(n):
            t = k / n
            t2, t3 = t * t, t * t * t
            out.append(tuple(
                0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                       + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in (0, 1)))
    if not closed:
        out.append(pts[-1])
    return out


def mirror(points):
    return [(-x, y) for x, y in points]


def sym(right):
    """A closed outline from its right half (x >= 0), listed top to bottom."""
    return list(right) + mirror(list(reversed(right)))


def ellipse(cx, cy, rx, ry, n=28, a0=0.0, a1=360.0):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + (0 if a1 - a0 >= 360 else 1))]


def rotate(points, deg, ox=0.0, oy=0.0):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [(ox + (x - ox) * c - (y - oy) * s, oy + (x - ox) * s + (y - oy) * c) for x, y in points]


def shift(points, dx, dy):
    return [(x + dx, y + dy) for x, y in points]


def limb(centre, widths, cap=True):
    """A tube along a centre line with half widths per point, rounded at both ends."""
    left, right = [], []
    for i, (x, y) in enumerate(centre):
        a = centre[max(i - 1, 0)]
        b = centre[min(i + 1, len(centre) - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        d = math.hypot(dx, dy) or 1
        nx, ny = -dy / d, dx / d
        w = widths[i]
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    out = left
    if cap:
        (x, y), w = centre[-1], widths[-1]
        a = centre[-2]
        ang = math.degrees(math.atan2(y - a[1], x - a[0]))
        out = out + [(x + w * math.cos(math.radians(ang + 90 - 180 * k / 6)),
                      y + w * math.sin(math.radians(ang + 90 - 180 * k / 6))) for k in range(1, 6)]
    out = out + list(reversed(right))
    if cap:
        (x, y), w = centre[0], widths[0]
        b = centre[1]
        ang = math.degrees(math.atan2(y - b[1], x - b[0]))
        out = out + [(x + w * math.cos(math.radians(ang + 90 - 180 * k / 6)),
                      y + w * math.sin(math.radians(ang + 90 - 180 * k / 6))) for k in range(1, 6)]
    return out


# --------------------------------------------------------------------------- clipping

def clip_half(poly, a, b, c):
    """Keeps the part of the polygon where a*x + b*y + c >= 0."""
    out = []
    n = len(poly)
    for i in range(n):
        p, q = poly[i], poly[(i + 1) % n]
        fp, fq = a * p[0] + b * p[1] + c, a * q[0] + b * q[1] + c
        if fp >= 0:
            out.append(p)
        if (fp >= 0) != (fq >= 0):
            t = fp / (fp - fq)
            out.append((p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t))
    return out


def clip_convex(poly, window):
    """The polygon cut to a convex, counter-clockwise window."""
    if area(window) < 0:
        window = list(reversed(window))
    out = poly
    for i in range(len(window)):
        (x1, y1), (x2, y2) = window[i], window[(i + 1) % len(window)]
        out = clip_half(out, -(y2 - y1), x2 - x1, (y2 - y1) * x1 - (x2 - x1) * y1)
        if not out:
            break
    return out


def area(poly):
    return 0.5 * sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
                     for i in range(len(poly)))


def inside(poly, x, y):
    hit = False
    n = len(poly)
    for i in range(n):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def edge_distance(poly, x, y):
    best = 1e9
    n = len(poly)
    for i in range(n):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % n]
        dx, dy = x2 - x1, y2 - y1
        L = dx * dx + dy * dy
        t = 0 if L == 0 else max(0, min(1, ((x - x1) * dx + (y - y1) * dy) / L))
        best = min(best, math.hypot(x - x1 - t * dx, y - y1 - t * dy))
    return best


def bounds(poly):
    xs = [p[0] for p in poly]
    ys = [p[1] for p in poly]
    return min(xs), min(ys), max(xs), max(ys)


def cut_y(poly, top=None, bottom=None):
    if top is not None:
        poly = clip_half(poly, 0, -1, top)
    if bottom is not None and poly:
        poly = clip_half(poly, 0, 1, -bottom)
    return poly


# --------------------------------------------------------------------------- elements

def fill(points, colour, opacity=1.0):
    return {"kind": "poly", "pts": points, "fill": colour, "opacity": opacity}


def outline(points, colour, width=3.0, closed=True):
    return {"kind": "line" if not closed else "ring", "pts": points, "stroke": colour, "width": width}


def line(points, colour, width=3.0, opacity=1.0):
    return {"kind": "line", "pts": points, "stroke": colour, "width": width, "opacity": opacity}


def circle(x, y, r, colour, opacity=1.0):
    return {"kind": "circle", "x": x, "y": y, "r": r, "fill": colour, "opacity": opacity}


def patterned(poly, colours, pattern, seed=0):
    """Pattern shapes inside the polygon (no clipping in the rasteriser: cut here)."""
    if not poly or len(poly) < 3:
        return []
    x0, y0, x1, y1 = bounds(poly)
    out = []
    kind = pattern.get("kind", "plain")
    c2 = pattern.get("colour", colours[1])
    step = pattern.get("step", 22)
    if kind in ("hstripes", "vstripes", "dstripes", "checks"):
        bands = []
        w = step * pattern.get("ratio", 0.45)
        span = max(x1 - x0, y1 - y0) * 2 + step * 2
        dirs = {"hstripes": [(0, 1)], "vstripes": [(1, 0)], "dstripes": [(0.7071, 0.7071)],
                "checks": [(0, 1), (1, 0)]}[kind]
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        for nx, ny in dirs:
            tx, ty = -ny, nx
            k = -span / 2
            while k < span / 2:
                a, b = k, k + w
                band = [(cx + nx * a - tx * span, cy + ny * a - ty * span),
                        (cx + nx * b - tx * span, cy + ny * b - ty * span),
                        (cx + nx * b + tx * span, cy + ny * b + ty * span),
                        (cx + nx * a + tx * span, cy + ny * a + ty * span)]
                cut = clip_convex(poly, band)
                if len(cut) >= 3:
                    bands.append(fill(cut, c2, 0.55 if kind == "checks" else pattern.get("opacity", 1.0)))
                k += step
        out += bands
    elif kind in ("dots", "flowers", "hearts", "stars"):
        r = pattern.get("r", 5)
        row = 0
        y = y0 + step / 2
        while y < y1:
            x = x0 + step / 2 + (step / 2 if row % 2 else 0)
            while x < x1:
                if inside(poly, x, y) and edge_distance(poly, x, y) > r + 2:
                    if kind == "dots":
                        out.append(circle(x, y, r, c2))
                    elif kind == "flowers":
                        for k in range(5):
                            a = math.radians(90 + 72 * k)
                            out.append(circle(x + math.cos(a) * r * 0.9, y + math.sin(a) * r * 0.9, r * 0.62, c2))
                        out.append(circle(x, y, r * 0.45, pattern.get("centre", "#ffe17a")))
                    elif kind == "hearts":
                        out.append(fill(heart(x, y, r * 1.2), c2))
                    else:
                        out.append(fill(star(x, y, r * 1.3, r * 0.55), c2))
                x += step
            y += step * 0.87
            row += 1
    return out


def heart(x, y, s):
    pts = []
    for i in range(32):
        t = 2 * math.pi * i / 32
        hx = 16 * math.sin(t) ** 3
        hy = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((x + hx * s / 16, y + hy * s / 16))
    return pts


def star(x, y, r1, r2, n=5, rot=90):
    return [(x + (r1 if i % 2 == 0 else r2) * math.cos(math.radians(rot + 180 * i / n)),
             y + (r1 if i % 2 == 0 else r2) * math.sin(math.radians(rot + 180 * i / n))) for i in range(2 * n)]


def cloth(poly, colours, pattern=None, shade_side=1, line_w=3.0, shade=True):
    """A flat garment panel: fill, pattern, one shade, one highlight, outline."""
    if not poly or len(poly) < 3:
        return []
    main = colours[0]
    out = [fill(poly, main)]
    if pattern:
        out += patterned(poly, colours, pattern)
    x0, y0, x1, y1 = bounds(poly)
    if shade:
        cx = x0 + (x1 - x0) * (0.68 if shade_side > 0 else 0.32)
        part = clip_half(poly, shade_side, 0.12, -shade_side * cx - 0.12 * (y0 + y1) / 2)
        if len(part) >= 3:
            out.append(fill(part, darker(main, 0.5), 0.22))
        hx = x0 + (x1 - x0) * (0.2 if shade_side > 0 else 0.8)
        band = clip_convex(poly, [(hx - 4, y0 - 1), (hx + 3, y0 - 1), (hx + 3, y1 + 1), (hx - 4, y1 + 1)])
        if len(band) >= 3:
            out.append(fill(band, "#ffffff", 0.18))
    out.append(outline(poly, darker(main, 0.45), line_w))
    return out


def skin_part(polys, base="#ffffff", line_c="#c9a4a0", line_w=3.0):
    """Parts that join as one shape: outlines below, fills above (no seams)."""
    out = [outline(p, line_c, line_w) for p in polys]
    out += [fill(p, base) for p in polys]
    return out


# --------------------------------------------------------------------------- pictures

def element_bounds(elements):
    xs, ys = [], []
    for e in elements:
        pad = e.get("width", 0) / 2 + 1
        if e["kind"] == "circle":
            xs += [e["x"] - e["r"] - 1, e["x"] + e["r"] + 1]
            ys += [e["y"] - e["r"] - 1, e["y"] + e["r"] + 1]
        else:
            for x, y in e["pts"]:
                xs += [x - pad, x + pad]
                ys += [y - pad, y + pad]
    return min(xs), min(ys), max(xs), max(ys)


def f(v):
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else s


def svg_body(elements, ox, oy):
    """SVG elements with doll space mapped to picture space (x - ox, oy - y)."""
    out = []
    for e in elements:
        op = e.get("opacity", 1.0)
        opa = "" if op >= 1 else ' opacity="%s"' % f(op) if op * 10 % 1 == 0 else ' opacity="%.2f"' % op
        if e["kind"] == "circle":
            out.append('<circle cx="%s" cy="%s" r="%s" fill="%s"%s/>' % (f(e["x"] - ox), f(oy - e["y"]), f(e["r"]), e["fill"], opa))
            continue
        pts = " ".join("%s,%s" % (f(x - ox), f(oy - y)) for x, y in e["pts"])
        if e["kind"] == "poly":
            out.append('<polygon points="%s" fill="%s"%s/>' % (pts, e["fill"], opa))
        elif e["kind"] == "ring":
            out.append('<polygon points="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"%s/>'
                       % (pts, e["stroke"], f(e["width"]), opa))
        else:
            out.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" '
                       'stroke-linecap="round"%s/>' % (pts, e["stroke"], f(e["width"]), opa))
    return "\n".join(out)


def svg_of(elements, margin=2):
    """(svg text, left, bottom, width, height) of the picture that holds the elements."""
    x0, y0, x1, y1 = element_bounds(elements)
    left = math.floor(x0) - margin
    bottom = math.floor(y0) - margin
    w = math.ceil(x1) + margin - left
    h = math.ceil(y1) + margin - bottom
    top = bottom + h
    text = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">\n%s\n</svg>\n'
            % (w, h, svg_body(elements, left, top)))
    return text, left, bottom, w, h


def icon_svg(elements, size=160, margin=8, backdrop=None):
    """The item alone, trimmed and centred on a transparent square."""
    x0, y0, x1, y1 = element_bounds(elements)
    side = max(x1 - x0, y1 - y0) + 2 * margin
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    left, top = cx - side / 2, cy + side / 2
    back = ""
    if backdrop:
        back = svg_body(backdrop, left, top) + "\n"
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %s %s">\n%s%s\n</svg>\n'
            % (size, size, f(side), f(side), back, svg_body(elements, left, top)))
