"""Shapes the art generators share: the SVG wrapper and the four-point sparkle."""


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>\n')


def sparkle(cx, cy, r, fill, opacity=1.0):
    """A four-point star: long arms of r, a waist of r / 4."""
    w = r / 4
    pts = [(cx, cy - r), (cx + w, cy - w), (cx + r, cy), (cx + w, cy + w),
           (cx, cy + r), (cx - w, cy + w), (cx - r, cy), (cx - w, cy - w)]
    d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z"
    return f'<path d="{d}" fill="{fill}" fill-opacity="{opacity:.2f}"/>'
