"""Vector-shape attachments and their outlines.

Every attachment is a plain dict in the skeleton file's format (see
docs/skeleton-format.md). Numbers are rounded to 4 decimals so the files stay
stable from run to run.
"""
import math

INK = "#1d1722"       # outline colour of every character part
OUTLINE = 0.024       # outline width in world units (about 3 px at the game's zoom)


def r4(v):
    """Rounds to 1/1000 of a unit (a tenth of a pixel at the game's zoom);
    whole numbers are written without a fraction."""
    v = round(float(v), 3)
    if v == int(v):
        return int(v)
    return v


def _place(att, x, y, rot):
    if x:
        att["x"] = r4(x)
    if y:
        att["y"] = r4(y)
    if rot:
        att["rotation"] = r4(rot)
    return att


def rect(w, h, radius=0.0, x=0.0, y=0.0, rot=0.0, color="#ffffff", seg=3):
    att = {"type": "rect", "width": r4(w), "height": r4(h)}
    if radius:
        att["radius"] = r4(min(radius, w / 2, h / 2))
        att["segments"] = seg
    att["color"] = color
    return _place(att, x, y, rot)


def ellipse(w, h, x=0.0, y=0.0, rot=0.0, color="#ffffff", seg=18):
    att = {"type": "ellipse", "width": r4(w), "height": r4(h), "segments": seg, "color": color}
    return _place(att, x, y, rot)


def poly(points, color="#ffffff", x=0.0, y=0.0, rot=0.0):
    pts = [[r4(px), r4(py)] for px, py in points]
    if not is_simple(pts):
        raise ValueError("polygon crosses itself: %r" % (pts,))
    att = {"type": "polygon", "points": pts, "color": color}
    return _place(att, x, y, rot)


def region(texture, w, h, uv=None, x=0.0, y=0.0, rot=0.0, color="#ffffff"):
    att = {"type": "region", "texture": texture, "width": r4(w), "height": r4(h)}
    if uv is not None:
        att["uv"] = [r4(u) for u in uv]
    att["color"] = color
    return _place(att, x, y, rot)


def capsule(length, thick, color, overlap=0.55, start=0.0):
    """A rounded limb along the bone's x axis from `start` to `length`,
    reaching a little past both joints so bends show no gap."""
    w = length - start + thick * overlap
    return rect(w, thick, thick / 2, x=(start + length) / 2, color=color, seg=3)


def taper(length, w0, w1, color, overlap=0.5, bulge=0.0):
    """A limb that narrows from w0 at the joint to w1 at the tip (a thigh, a
    forearm), as a rounded polygon along the bone's x axis."""
    a, b = -w0 * overlap * 0.5, length + w1 * overlap * 0.5
    pts = []
    n = 3
    # lower edge from the joint to the tip, round the tip, back along the upper edge
    for i in range(n + 1):
        t = i / n
        x = a + (b - a) * t
        hw = (w0 + (w1 - w0) * t) / 2 + bulge * math.sin(math.pi * t)
        pts.append((x, -hw))
    for i in range(1, 4):
        ang = -math.pi / 2 + math.pi * i / 4
        pts.append((b + math.cos(ang) * w1 / 2 * 0.8, math.sin(ang) * w1 / 2))
    for i in range(n, -1, -1):
        t = i / n
        x = a + (b - a) * t
        hw = (w0 + (w1 - w0) * t) / 2 + bulge * math.sin(math.pi * t)
        pts.append((x, hw))
    for i in range(1, 4):
        ang = math.pi / 2 + math.pi * i / 4
        pts.append((a + math.cos(ang) * w0 / 2 * 0.8, math.sin(ang) * w0 / 2))
    return poly(pts, color)


def blob(cx, cy, rx, ry, n=14, wobble=0.0, phase=0.0, color="#ffffff"):
    """A closed rounded outline (an ellipse, optionally lumpy)."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + wobble * math.sin(3 * a + phase)
        pts.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
    return poly(pts, color)


def star(cx, cy, r_out, r_in, n, rot=0.0, color="#ffffff"):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot) + math.pi * i / n
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return poly(pts, color)


# --- polygon helpers -------------------------------------------------------

def _area(pts):
    s = 0.0
    for i in range(len(pts)):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % len(pts)]
        s += x0 * y1 - x1 * y0
    return s / 2


def _cross(ax, ay, bx, by):
    return ax * by - ay * bx


def _segments_cross(p, q, r, s):
    """Proper crossing of segments pq and rs (shared end points do not count)."""
    d1 = _cross(q[0] - p[0], q[1] - p[1], r[0] - p[0], r[1] - p[1])
    d2 = _cross(q[0] - p[0], q[1] - p[1], s[0] - p[0], s[1] - p[1])
    d3 = _cross(s[0] - r[0], s[1] - r[1], p[0] - r[0], p[1] - r[1])
    d4 = _cross(s[0] - r[0], s[1] - r[1], q[0] - r[0], q[1] - r[1])
    return (d1 > 0) != (d2 > 0) and (d3 > 0) != (d4 > 0) and d1 * d2 < 0 and d3 * d4 < 0


def is_simple(pts):
    n = len(pts)
    if n < 3 or abs(_area(pts)) < 1e-9:
        return False
    for i in range(n):
        a, b = pts[i], pts[(i + 1) % n]
        for j in range(i + 2, n):
            if i == 0 and j == n - 1:
                continue
            c, d = pts[j], pts[(j + 1) % n]
            if _segments_cross(a, b, c, d):
                return False
    return True


def offset_polygon(pts, d):
    """Grows a simple polygon by d (mitred corners, limited to 2.5 d)."""
    n = len(pts)
    sign = 1.0 if _area(pts) > 0 else -1.0  # counter-clockwise: outward normal is (dy, -dx)
    out = []
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        e0 = (p1[0] - p0[0], p1[1] - p0[1])
        e1 = (p2[0] - p1[0], p2[1] - p1[1])
        l0 = math.hypot(*e0) or 1e-9
        l1 = math.hypot(*e1) or 1e-9
        n0 = (sign * e0[1] / l0, -sign * e0[0] / l0)
        n1 = (sign * e1[1] / l1, -sign * e1[0] / l1)
        mx, my = n0[0] + n1[0], n0[1] + n1[1]
        ml = math.hypot(mx, my)
        if ml < 1e-6:
            mx, my, ml = n0[0], n0[1], 1.0
        mx, my = mx / ml, my / ml
        cos_half = mx * n0[0] + my * n0[1]
        k = d / max(cos_half, 0.4)
        out.append((p1[0] + mx * k, p1[1] + my * k))
    return out


def outline_of(att, width=OUTLINE, color=INK):
    """The same shape grown by `width`, in the outline colour, for the slot behind."""
    t = att["type"]
    o = {k: v for k, v in att.items() if k in ("x", "y", "rotation")}
    if t == "rect":
        o.update(type="rect", width=r4(att["width"] + 2 * width), height=r4(att["height"] + 2 * width))
        if "radius" in att:
            o["radius"] = r4(att["radius"] + width)
            o["segments"] = att.get("segments", 3)
    elif t == "ellipse":
        o.update(type="ellipse", width=r4(att["width"] + 2 * width),
                 height=r4(att["height"] + 2 * width), segments=att.get("segments", 18))
    elif t == "polygon":
        grown = offset_polygon(att["points"], width)
        if not is_simple(grown):
            # Scale about the centroid instead: always simple for a simple outline.
            cx = sum(p[0] for p in att["points"]) / len(att["points"])
            cy = sum(p[1] for p in att["points"]) / len(att["points"])
            size = max(max(abs(p[0] - cx), abs(p[1] - cy)) for p in att["points"]) or 1
            k = 1 + width / size
            grown = [(cx + (p[0] - cx) * k, cy + (p[1] - cy) * k) for p in att["points"]]
        o.update(type="polygon", points=[[r4(a), r4(b)] for a, b in grown])
    else:
        return None
    o["color"] = color
    # keep the key order of the fill for readable files
    order = ["type", "points", "width", "height", "radius", "segments", "color", "x", "y", "rotation"]
    return {k: o[k] for k in order if k in o}


# --- colours ---------------------------------------------------------------

def hex_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb_hex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def shade(c, k):
    """Darker (k < 1) or lighter (k > 1, towards white) version of a colour."""
    r, g, b = hex_rgb(c)
    if k <= 1:
        return rgb_hex(r * k, g * k, b * k)
    t = k - 1
    return rgb_hex(r + (255 - r) * t, g + (255 - g) * t, b + (255 - b) * t)


def mix(a, b, t):
    ra, ga, ba = hex_rgb(a)
    rb, gb, bb = hex_rgb(b)
    return rgb_hex(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)
