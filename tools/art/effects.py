"""Effects: hit sparks, dust, explosion, smoke, fire, laser, shield, cards and skill objects."""

from __future__ import annotations

import math
import random

from kit import (INK, PAL, Canvas, blob_points, darker, lighter, mix, rgb, smooth, star_points, strip)

G = "effects"
HOT_INK = (96, 30, 30)  # a warmer outline for fire-like effects


def _ease(t: float) -> float:
    return 1 - (1 - t) * (1 - t)


def _glow(c: Canvas, draw, blur: float, alpha: float = 0.8) -> None:
    g = c.layer()
    draw(g)
    c.paste(g, blur=blur, alpha=alpha)


# ---- hit sparks ---------------------------------------------------------------

def hit_1(n=4, S=128):
    """A bright impact star that flashes open, breaks into shards and fades."""
    frames = []
    rng = random.Random(11)
    shard_dirs = [rng.uniform(0, math.tau) for _ in range(7)]
    for i in range(n):
        t = i / (n - 1)
        c = Canvas(S, S, olw=1.6)
        cx = cy = S / 2
        if i < 2:
            r = S * (0.30 + 0.16 * i)
            pts = star_points(cx, cy, r, r * 0.38, 8, rot=0.2 + i * 0.1)
            _glow(c, lambda g: g.poly(pts, "orange", ol=None, shade=0, hi=0), 6, 0.7)
            c.poly(pts, "yellow", shade=0.0, hi=0.0)
            c.poly(star_points(cx, cy, r * 0.62, r * 0.26, 8, rot=0.2 + i * 0.1), "white", ol=None, shade=0, hi=0)
            c.circle(cx, cy, r * 0.18, (255, 255, 255), ol=None, shade=0, hi=0)
        else:
            k = 1 - (t - 0.5) * 1.2
            for a in shard_dirs:
                d = S * (0.22 + 0.18 * t)
                x, y = cx + math.cos(a) * d, cy + math.sin(a) * d
                L = S * 0.16 * k
                w = S * 0.05 * k
                px, py = -math.sin(a) * w, math.cos(a) * w
                pts = [(x + math.cos(a) * L, y + math.sin(a) * L), (x + px, y + py),
                       (x - math.cos(a) * L * 0.5, y - math.sin(a) * L * 0.5), (x - px, y - py)]
                c.poly(pts, "yellow" if i == 2 else "orange", shade=0, hi=0, olw=1.4)
            c.circle(cx, cy, S * 0.1 * k, "white", ol=None, shade=0, hi=0, alpha=int(200 * k))
        frames.append(c.result())
    return strip(frames)


def hit_2(n=4, S=128):
    """A slash: a curved crescent swipe across the point, hot red with a white core."""
    frames = []
    acx, acy, R = S * 0.36, S * 0.92, S * 0.5
    for i in range(n):
        t = i / (n - 1)
        c = Canvas(S, S, olw=1.6)
        a0, a1 = math.radians(-112), math.radians(-112 + [40, 95, 100, 100][i])
        thick = S * [0.04, 0.11, 0.08, 0.035][i]
        outer, inner = [], []
        for k in range(25):
            u = k / 24
            a = a0 + (a1 - a0) * u
            th = math.sin(math.pi * u) ** 0.8 * thick
            outer.append((acx + math.cos(a) * (R + th), acy + math.sin(a) * (R + th)))
            inner.append((acx + math.cos(a) * (R - th * 0.3), acy + math.sin(a) * (R - th * 0.3)))
        pts = outer + inner[::-1]
        _glow(c, lambda g: g.poly(pts, "red", ol=None, shade=0, hi=0), 5, 0.7)
        c.poly(pts, ["white", "white", "cream", "orange"][i], shade=0, hi=0, ol=PAL["deep_red"], olw=1.8)
        if i in (1, 2):
            mx, my = acx + math.cos((a0 + a1) / 2) * R, acy + math.sin((a0 + a1) / 2) * R
            c.poly(star_points(mx, my, S * (0.2 if i == 1 else 0.12), S * 0.05, 4, rot=0.3), "yellow", shade=0, hi=0, olw=1.4)
            for k in range(5):
                a = -0.9 + k * 0.45
                r0, r1 = S * 0.2, S * (0.3 + 0.08 * i)
                c.line([(mx + math.cos(a) * r0, my + math.sin(a) * r0), (mx + math.cos(a) * r1, my + math.sin(a) * r1)],
                       "white", 2.0, olw=1.0)
        frames.append(c.result())
    return strip(frames)


def hit_3(n=4, S=128):
    """A comic impact bubble: a jagged burst with speed lines, red-orange with a yellow heart."""
    frames = []
    rng = random.Random(31)
    jag = [rng.uniform(0.75, 1.0) for _ in range(22)]
    for i in range(n):
        t = i / (n - 1)
        c = Canvas(S, S, olw=1.8)
        cx = cy = S / 2
        s = [0.55, 1.0, 0.9, 0.6][i]
        R = S * 0.42 * s
        pts = []
        for k in range(22):
            a = math.tau * k / 22 + 0.1
            r = R * (jag[k] if k % 2 == 0 else 0.55)
            pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
        col = ["yellow", "orange", "red", "deep_red"][i]
        alpha = [255, 255, 235, 170][i]
        c.poly(pts, col, shade=0.2, hi=0.25, alpha=alpha)
        inner = [((x - cx) * 0.55 + cx, (y - cy) * 0.55 + cy) for x, y in pts]
        c.poly(inner, "yellow" if i < 3 else "orange", ol=None, shade=0, hi=0.3, alpha=alpha)
        if i in (1, 2):
            for k in range(8):
                a = math.tau * k / 8 + 0.3
                r0, r1 = R * 1.05, R * (1.25 + 0.1 * i)
                c.line([(cx + math.cos(a) * r0, cy + math.sin(a) * r0),
                        (cx + math.cos(a) * r1, cy + math.sin(a) * r1)], "white", 2.2, olw=1.0)
        frames.append(c.result())
    return strip(frames)


# ---- dust and smoke ----------------------------------------------------------

def _puff(c: Canvas, x, y, r, col, rng, alpha=255, ol=INK, olw=1.6):
    c.poly(smooth(blob_points(x, y, r, rng, n=9, wobble=0.12), n=5), col, shade=0.3, hi=0.3, ol=ol,
           olw=olw, alpha=alpha, sd=r * 0.35, hd=r * 0.25)


def dust(n, W, H, seed, spread, rise, count, size, col, final_alpha=90):
    """Puffs thrown out from the floor point (bottom centre) that swell, drift and fade."""
    rng = random.Random(seed)
    parts = []
    for k in range(count):
        side = -1 if k % 2 == 0 else 1
        parts.append((side * rng.uniform(0.15, 1.0), rng.uniform(0.2, 1.0), rng.uniform(0.6, 1.0), rng.randrange(1 << 30)))
    parts.sort(key=lambda p: -p[1])
    frames = []
    for i in range(n):
        t = i / (n - 1)
        c = Canvas(W, H, olw=1.6)
        e = _ease(t)
        for dx, up, sz, s2 in parts:
            x = W / 2 + dx * spread * (0.25 + 0.75 * e)
            y = H - size * 0.6 - up * rise * e
            r = size * sz * (0.45 + 0.7 * e) * (1 - 0.25 * t * t)
            a = int(255 - (255 - final_alpha) * t * t)
            _puff(c, x, y, r, mix(col, "white", 0.15 * (1 - t)), random.Random(s2), alpha=a,
                  ol=darker(col, 0.75), olw=1.4)
        frames.append(c.result())
    return strip(frames)


def burst_smoke(n=5, W=96, H=128):
    """A dark smoke puff rising from a burning fighter, with a few embers."""
    rng = random.Random(51)
    frames = []
    embers = [(rng.uniform(-0.3, 0.3), rng.uniform(0.2, 0.9)) for _ in range(5)]
    for i in range(n):
        t = i / (n - 1)
        c = Canvas(W, H, olw=1.6)
        e = _ease(t)
        for k in range(3):
            x = W / 2 + (k - 1) * 10 * (1 + e)
            y = H - 24 - e * 60 - k * 14
            r = (12 + 10 * e) * (1 - 0.2 * k)
            a = int(235 * (1 - 0.65 * t))
            _puff(c, x, y, r, mix("dark", "grey", 0.35 + 0.3 * t), random.Random(100 + k), alpha=a)
        for ex, ey in embers:
            x = W / 2 + ex * W * (0.5 + e)
            y = H - 20 - ey * 80 * (0.3 + e)
            r = 3.2 * (1 - t) + 0.8
            c.circle(x, y, r, "yellow" if t < 0.5 else "orange", ol=HOT_INK, olw=0.8, shade=0, hi=0)
        frames.append(c.result())
    return strip(frames)


def speed_smoke(n=4, W=128, H=96):
    """The phantom trail: cool violet streaks and puffs left behind a dash."""
    frames = []
    col = (168, 150, 236)
    for i in range(n):
        t = i / (n - 1)
        c = Canvas(W, H, olw=1.4)
        for k, yy in enumerate((0.3, 0.55, 0.78)):
            L = W * (0.75 - 0.45 * t) * (1 - 0.15 * k)
            x1 = W * 0.92 - t * W * 0.15
            y = H * yy
            c.line([(x1 - L, y), (x1, y)], lighter(col, 0.4), 5 - 3 * t, ol=darker(col, 0.6), olw=1.2,
                   alpha=int(255 * (1 - 0.6 * t)))
        rng = random.Random(71)
        for k in range(3):
            x = W * (0.62 + 0.12 * k) - t * 26
            y = H * (0.42 + 0.18 * (k % 2))
            r = 10 + 8 * t - k * 2
            _puff(c, x, y, r, col, rng, alpha=int(240 * (1 - 0.7 * t)), ol=darker(col, 0.6), olw=1.3)
        frames.append(c.result())
    return strip(frames)


def explode(n=8, S=256):
    """An exploding prop: flash, fireball with a jagged rim, rolling dark smoke."""
    rng = random.Random(81)
    lobes = [(rng.uniform(0, math.tau), rng.uniform(0.35, 0.6), rng.uniform(0.7, 1.0), rng.randrange(1 << 30)) for _ in range(9)]
    frames = []
    for i in range(n):
        t = i / (n - 1)
        c = Canvas(S, S, olw=2.2)
        cx, cy = S / 2, S * 0.6
        e = _ease(min(1, t * 1.5))
        if i == 0:
            pts = star_points(cx, cy, S * 0.3, S * 0.12, 10)
            _glow(c, lambda g: g.circle(cx, cy, S * 0.28, "yellow", ol=None, shade=0, hi=0), 10, 0.9)
            c.poly(pts, "white", shade=0, hi=0, ol=HOT_INK)
            frames.append(c.result())
            continue
        smoke_k = max(0.0, (t - 0.25) / 0.75)
        R = S * (0.2 + 0.2 * e)
        # smoke lobes (behind), rising as the fire dies
        for a, d, sz, s2 in lobes:
            x = cx + math.cos(a) * R * d * 1.6
            y = cy + math.sin(a) * R * d * 1.1 - smoke_k * S * 0.18
            r = R * 0.55 * sz * (1 + 0.4 * smoke_k)
            col = mix("orange", "dark", min(1, 0.2 + smoke_k * 1.2))
            _puff(c, x, y, r, col, random.Random(s2), alpha=int(255 * (1 - 0.55 * smoke_k ** 1.5)), olw=2.0)
        fire_k = max(0.0, 1 - t * 1.35)
        if fire_k > 0:
            fr = R * (0.9 + 0.2 * e) * (0.4 + 0.6 * fire_k)
            pts = smooth(blob_points(cx, cy - smoke_k * 20, fr, random.Random(90 + i), n=11, wobble=0.2), n=5)
            _glow(c, lambda g: g.poly(pts, "orange", ol=None, shade=0, hi=0), 8, 0.6 * fire_k)
            c.poly(pts, "orange", ol=HOT_INK, shade=0.25, hi=0.2)
            inner = smooth(blob_points(cx - fr * 0.1, cy - fr * 0.15 - smoke_k * 20, fr * 0.62, random.Random(95 + i), n=9, wobble=0.15), n=5)
            c.poly(inner, "yellow", ol=None, shade=0, hi=0.4)
            if i < 4:
                c.circle(cx - fr * 0.15, cy - fr * 0.22, fr * 0.28, "white", ol=None, shade=0, hi=0)
        # flying debris: splinters thrown up and out, falling back as the clip goes on
        if 1 <= i <= 5:
            for k in range(5):
                a = -math.pi * (0.15 + 0.7 * k / 4)
                d = S * (0.22 + 0.5 * t)
                x = cx + math.cos(a) * d
                y = cy + math.sin(a) * d * 0.8 + (t * 2.2) ** 2 * 30
                rot = k * 1.3 + t * 6
                L, w = 9, 4
                pts = [(x + math.cos(rot) * L - math.sin(rot) * w, y + math.sin(rot) * L + math.cos(rot) * w),
                       (x - math.cos(rot) * L - math.sin(rot) * w, y - math.sin(rot) * L + math.cos(rot) * w),
                       (x - math.cos(rot) * L + math.sin(rot) * w, y - math.sin(rot) * L - math.cos(rot) * w),
                       (x + math.cos(rot) * L + math.sin(rot) * w, y + math.sin(rot) * L - math.cos(rot) * w)]
                c.poly(pts, "wood", olw=1.6, shade=0.3, hi=0)
        frames.append(c.result())
    return strip(frames)


def fire(n=6, W=96, H=128):
    """A looping flame for burning fighters and props: tongues that sway and flicker."""
    frames = []
    for i in range(n):
        ph = math.tau * i / n
        c = Canvas(W, H, olw=1.8)

        def tongue(cx, base, h, w, phase, col, ol=HOT_INK, alpha=255):
            pts = []
            steps = 10
            for k in range(steps + 1):
                y = base - h * k / steps
                sway = math.sin(phase + k * 0.7) * w * 0.25 * k / steps
                half = w * 0.5 * math.sin(math.pi * (0.5 + 0.5 * k / steps)) ** 0.8
                pts.append((cx + half + sway, y))
            left = []
            for k in range(steps, -1, -1):
                y = base - h * k / steps
                sway = math.sin(phase + k * 0.7) * w * 0.25 * k / steps
                half = w * 0.5 * math.sin(math.pi * (0.5 + 0.5 * k / steps)) ** 0.8
                left.append((cx - half + sway, y))
            c.poly(pts + left, col, ol=ol, shade=0.15, hi=0.0, alpha=alpha, sd=w * 0.15)

        base = H - 10
        _glow(c, lambda g: g.ellipse(W / 2, base - 40, 34, 46, "orange", ol=None, shade=0, hi=0), 10, 0.45)
        tongue(W * 0.32, base, 58 + 8 * math.sin(ph + 1), 30, ph + 2, "red")
        tongue(W * 0.68, base, 62 + 8 * math.sin(ph + 3), 30, ph + 4, "red")
        tongue(W * 0.5, base, 96 + 10 * math.sin(ph), 44, ph, "orange")
        tongue(W * 0.5, base, 60 + 6 * math.sin(ph + 0.5), 28, ph + 1, "yellow", ol=None)
        c.ellipse(W * 0.5, base - 12, 12, 10, (255, 250, 220), ol=None, shade=0, hi=0)
        frames.append(c.result())
    return strip(frames)


# ---- laser and shield ---------------------------------------------------------

def laser_core(W=64, H=24):
    """The beam's core, drawn along x and tiling in x: white centre, red edges."""
    c = Canvas(W, H, olw=0)
    c.flat("rect", (-2, H * 0.18, W + 2, H * 0.82), (230, 40, 48))
    c.flat("rect", (-2, H * 0.32, W + 2, H * 0.68), (255, 150, 120))
    c.flat("rect", (-2, H * 0.42, W + 2, H * 0.58), (255, 255, 240))
    return c.result()


def laser_glow(W=64, H=64):
    """A soft red halo drawn under the core; tiles in x."""
    import numpy as np
    from kit import to_image
    y = (np.arange(H) + 0.5 - H / 2) / (H / 2)
    a = np.clip(1 - np.abs(y), 0, 1) ** 2.2 * 200
    arr = np.zeros((H, W, 3))
    arr[..., 0], arr[..., 1], arr[..., 2] = 255, 70, 60
    return to_image(arr, np.repeat(a[:, None], W, axis=1))


def laser_flare(n=4, S=128):
    """Where the beam starts (the eyes) or strikes: a pulsing red-white star."""
    frames = []
    for i in range(n):
        k = [0.8, 1.0, 0.85, 0.95][i]
        c = Canvas(S, S, olw=1.4)
        cx = cy = S / 2
        _glow(c, lambda g: g.circle(cx, cy, S * 0.3 * k, (255, 60, 60), ol=None, shade=0, hi=0), 10, 0.8)
        c.poly(star_points(cx, cy, S * 0.42 * k, S * 0.09, 4, rot=i * 0.2), (255, 120, 110), ol=None, shade=0, hi=0)
        c.poly(star_points(cx, cy, S * 0.28 * k, S * 0.07, 4, rot=math.pi / 4 + i * 0.2), (255, 200, 190), ol=None, shade=0, hi=0)
        c.circle(cx, cy, S * 0.12 * k, "white", ol=None, shade=0, hi=0)
        frames.append(c.result())
    return strip(frames)


def shield_bubble(S=256):
    """The phone-case shield round the player: a pale cyan bubble, see-through, with a rim."""
    import numpy as np
    from kit import to_image
    yy, xx = np.mgrid[0:S, 0:S]
    cx = cy = S / 2 - 0.5
    R = S / 2 - 6
    d = np.sqrt((xx - cx) ** 2 + (yy - cy) ** 2) / R
    inside = d <= 1
    alpha = np.where(inside, 40 + 150 * d ** 6, 0)
    rim = np.clip(1 - np.abs(d - 1) * R / 3.0, 0, 1)
    alpha = np.maximum(alpha, rim * 235)
    col = np.zeros((S, S, 3))
    col[..., 0], col[..., 1], col[..., 2] = 120, 220, 255
    # a hexagon pattern, faint, like the case's honeycomb
    hexa = (np.sin(xx / 9.0) + np.sin((xx * 0.5 + yy * 0.866) / 9.0) + np.sin((xx * 0.5 - yy * 0.866) / 9.0))
    lines = (np.abs(hexa) < 0.12) & inside
    alpha = np.where(lines, np.maximum(alpha, 30 + 50 * d ** 2), alpha)
    # highlight upper left
    hl = np.exp(-(((xx - cx + R * 0.42) ** 2) / (R * 0.16) ** 2 + ((yy - cy + R * 0.5) ** 2) / (R * 0.09) ** 2))
    col = col + hl[..., None] * (255 - col)
    alpha = np.maximum(alpha, hl * 230 * inside)
    edge = np.clip(1 - np.abs(d - 1.0) * R / 1.6, 0, 1)
    col = col * (1 - edge[..., None] * 0.5) + edge[..., None] * np.array([40, 90, 140]) * 0.5
    return to_image(col, alpha)


# ---- cards --------------------------------------------------------------------

def suit(c: Canvas, kind: str, x, y, s, col, ol=INK, olw=1.2):
    """A card suit centred at (x, y), s tall."""
    if kind == "heart":
        r = s * 0.27
        c.circle(x - r * 0.95, y - s * 0.15, r, col, ol=ol, olw=olw, shade=0, hi=0.3)
        c.circle(x + r * 0.95, y - s * 0.15, r, col, ol=ol, olw=olw, shade=0, hi=0.3)
        c.poly([(x - s * 0.52, y - s * 0.08), (x + s * 0.52, y - s * 0.08), (x, y + s * 0.5)], col, ol=ol, olw=olw, shade=0, hi=0)
        c.circle(x - r * 0.95, y - s * 0.15, r, col, ol=None, shade=0, hi=0.3)
        c.circle(x + r * 0.95, y - s * 0.15, r, col, ol=None, shade=0, hi=0)
        c.poly([(x - s * 0.5, y - s * 0.1), (x + s * 0.5, y - s * 0.1), (x, y + s * 0.46)], col, ol=None, shade=0, hi=0)
    elif kind == "spade":
        r = s * 0.25
        c.poly([(x - s * 0.2, y + s * 0.5), (x + s * 0.2, y + s * 0.5), (x, y + s * 0.1)], col, ol=ol, olw=olw, shade=0, hi=0)
        c.circle(x - r * 0.95, y + s * 0.1, r, col, ol=ol, olw=olw, shade=0, hi=0)
        c.circle(x + r * 0.95, y + s * 0.1, r, col, ol=ol, olw=olw, shade=0, hi=0)
        c.poly([(x - s * 0.5, y + s * 0.05), (x + s * 0.5, y + s * 0.05), (x, y - s * 0.5)], col, ol=ol, olw=olw, shade=0, hi=0)
        c.circle(x - r * 0.95, y + s * 0.1, r, col, ol=None, shade=0, hi=0)
        c.circle(x + r * 0.95, y + s * 0.1, r, col, ol=None, shade=0, hi=0)
        c.poly([(x - s * 0.48, y + s * 0.06), (x + s * 0.48, y + s * 0.06), (x, y - s * 0.47)], col, ol=None, shade=0, hi=0)
    elif kind == "club":
        r = s * 0.22
        c.poly([(x - s * 0.2, y + s * 0.5), (x + s * 0.2, y + s * 0.5), (x, y)], col, ol=ol, olw=olw, shade=0, hi=0)
        for dx, dy in ((0, -0.22), (-0.24, 0.1), (0.24, 0.1)):
            c.circle(x + dx * s, y + dy * s, r, col, ol=ol, olw=olw, shade=0, hi=0)
        for dx, dy in ((0, -0.22), (-0.24, 0.1), (0.24, 0.1)):
            c.circle(x + dx * s, y + dy * s, r, col, ol=None, shade=0, hi=0)
        c.circle(x, y + 0.02 * s, r * 0.7, col, ol=None, shade=0, hi=0)
    else:
        c.poly([(x, y - s * 0.5), (x + s * 0.36, y), (x, y + s * 0.5), (x - s * 0.36, y)], col, ol=ol, olw=olw, shade=0, hi=0.3)


def _card_base(W, H, border, face):
    c = Canvas(W, H, olw=2.0)
    c.rect(3, 3, W - 3, H - 3, face, r=8, shade=0.0, hi=0.0, save="card")
    c.rect(7, 7, W - 7, H - 7, border, r=5, ol=None, shade=0, hi=0, clip="card")
    c.rect(10, 10, W - 10, H - 10, face, r=4, ol=None, shade=0, hi=0)
    return c


def card_face(kind: str, W=72, H=100):
    if kind == "player":
        c = _card_base(W, H, "gold", "cream")
        c.text(15, 20, "A", 17, "red", stroke=0)
        suit(c, "heart", 15, 35, 11, "red", olw=0.8)
        suit(c, "heart", W / 2, H / 2 + 4, 34, "red", olw=1.6)
        c.text(W - 15, H - 20, "A", 17, "red", stroke=0)
        c.poly(star_points(W / 2, H / 2 - 2, 6, 2.5, 4), "white", ol=None, shade=0, hi=0)
    elif kind == "enemy":
        c = _card_base(W, H, "purple", "cream")
        c.text(15, 20, "J", 17, "dark", stroke=0)
        suit(c, "club", 15, 35, 11, "dark", olw=0.8)
        # a grinning jack's mask
        c.ellipse(W / 2, H / 2 + 4, 20, 24, "purple", olw=1.6)
        c.circle(W / 2 - 8, H / 2 - 2, 4.5, "yellow", olw=1.0, shade=0, hi=0)
        c.circle(W / 2 + 8, H / 2 - 2, 4.5, "yellow", olw=1.0, shade=0, hi=0)
        c.line([(W / 2 - 10, H / 2 + 12), (W / 2, H / 2 + 17), (W / 2 + 10, H / 2 + 12)], "white", 2.4, olw=1.0)
        c.text(W - 15, H - 20, "J", 17, "dark", stroke=0)
    else:  # the boss's card: black and gold, a chip in the middle
        c = Canvas(W, H, olw=2.0)
        c.rect(3, 3, W - 3, H - 3, "black", r=8, shade=0, hi=0, save="card")
        c.rect(7, 7, W - 7, H - 7, "gold", r=5, ol=None, shade=0, hi=0, clip="card")
        c.rect(10, 10, W - 10, H - 10, (48, 26, 52), r=4, ol=None, shade=0, hi=0)
        c.text(15, 20, "K", 17, "gold", stroke=0)
        suit(c, "spade", 15, 35, 11, "gold", olw=0.8)
        c.circle(W / 2, H / 2 + 4, 21, "red", olw=1.6, shade=0.25, hi=0.2)
        for k in range(8):
            a = math.tau * k / 8
            c.rect(W / 2 + math.cos(a) * 17 - 2.5, H / 2 + 4 + math.sin(a) * 17 - 2.5,
                   W / 2 + math.cos(a) * 17 + 2.5, H / 2 + 4 + math.sin(a) * 17 + 2.5, "white", ol=None, shade=0, hi=0)
        c.circle(W / 2, H / 2 + 4, 11, "gold", olw=1.2, shade=0.2, hi=0.2)
        c.text(W / 2, H / 2 + 4, "军", 13, "deep_red")
        c.text(W - 15, H - 20, "K", 17, "gold", stroke=0)
    return c.result()


def card_back(W=72, H=100):
    c = _card_base(W, H, "gold", "deep_red")
    for k in range(-6, 12):
        x = 10 + k * 9
        c.line([(x, 10), (x + 80, 90)], "red", 2.0, ol=None, clip="card")
        c.line([(x + 80, 10), (x, 90)], "red", 2.0, ol=None, clip="card")
    c.rect(10, 10, W - 10, H - 10, "gold", r=4, ol=None, shade=0, hi=0, alpha=0)
    c.ellipse(W / 2, H / 2, 15, 19, "gold", olw=1.4, shade=0.2, hi=0.2)
    c.text(W / 2, H / 2, "赌", 17, "deep_red")
    return c.result()


def card_check(W=320, H=220):
    """The card-check skill: the player fans out a hand of giant cards and inspects them."""
    c = Canvas(W, H, olw=2.4)
    cx, cy = W * 0.42, H * 0.92
    faces = [("cream", "heart", "red", "A"), ("cream", "spade", "dark", "K"), ("cream", "diamond", "red", "Q"),
             ("cream", "club", "dark", "J"), ("cream", "heart", "red", "10")]
    for k, (face, s, col, label) in enumerate(faces):
        ang = math.radians(-40 + k * 20)
        w, h = 70, 100
        corners = [(-w / 2, -h), (w / 2, -h), (w / 2, 0), (-w / 2, 0)]
        pts = [(cx + x * math.cos(ang) - y * math.sin(ang), cy + x * math.sin(ang) + y * math.cos(ang) - 40) for x, y in corners]
        c.poly(pts, face, shade=0.15, hi=0.0, sd=4)
        mx = sum(p[0] for p in pts) / 4
        my = sum(p[1] for p in pts) / 4
        inset = [((x - mx) * 0.82 + mx, (y - my) * 0.86 + my) for x, y in pts]
        c.poly(inset, "gold", ol=None, shade=0, hi=0, alpha=70)
        suit(c, s, mx, my - 8, 28, col, olw=1.4)
        tx = pts[0][0] * 0.8 + pts[2][0] * 0.2
        ty = pts[0][1] * 0.8 + pts[2][1] * 0.2
        c.text(tx, ty, label, 13, col)
    # the magnifier
    mx, my = W * 0.72, H * 0.36
    c.line([(mx + 30, my + 30), (mx + 66, my + 70)], "dark_wood", 14)
    c.circle(mx, my, 40, "gold", olw=2.4, shade=0.3, hi=0.3)
    c.circle(mx, my, 31, (190, 232, 240), olw=1.6, shade=0.0, hi=0.0, alpha=200)
    c.text(mx, my + 2, "验", 34, "deep_red", stroke=1.2, stroke_fill="white")
    c.ellipse(mx - 14, my - 14, 8, 5, "white", ol=None, shade=0, hi=0, alpha=200)
    return c.result()


def card_wave(W=560, H=150):
    """The card check's blow along the floor: cards shooting up out of the street in a row."""
    c = Canvas(W, H, olw=2.0)
    rng = random.Random(141)
    kinds = ["heart", "spade", "diamond", "club"]
    for k in range(9):
        x = 34 + k * 62
        h = 86 + rng.uniform(-10, 22)
        ang = math.radians(rng.uniform(-14, 14))
        w = 52
        corners = [(-w / 2, -h), (w / 2, -h), (w / 2, 0), (-w / 2, 0)]
        base = H - 8
        pts = [(x + px * math.cos(ang) - py * math.sin(ang), base + px * math.sin(ang) + py * math.cos(ang)) for px, py in corners]
        face = k % 3 != 1
        c.poly(pts, "cream" if face else "deep_red", shade=0.2, hi=0.1, sd=4)
        mx = sum(p[0] for p in pts) / 4
        my = sum(p[1] for p in pts) / 4
        if face:
            s = kinds[k % 4]
            suit(c, s, mx, my - 6, 24, "red" if s in ("heart", "diamond") else "dark", olw=1.2)
        else:
            c.text(mx, my, "赌", 20, "gold")
        c.line([(x - 30, base + 2), (x + 30, base + 2)], "paper", 4, olw=1.2)
    return c.result()


# ---- skill objects --------------------------------------------------------------

def shoe(W=220, H=130):
    """The shoe-shine skill's giant leather shoe, gleaming; toe to the right."""
    c = Canvas(W, H, olw=2.6)
    c.poly(smooth([(12, H - 22), (60, H - 20), (140, H - 18), (W - 14, H - 20), (W - 4, H - 30), (W - 8, H - 12),
                   (140, H - 8), (60, H - 9), (12, H - 10)], n=6), "dark_wood", shade=0.3, hi=0.1)
    c.rect(12, H - 36, 56, H - 8, "dark_wood", r=3)
    upper = smooth([(16, H - 24), (12, 60), (18, 34), (44, 30), (90, 48), (116, 40), (160, 56), (196, 72),
                    (W - 8, 92), (W - 10, H - 26), (120, H - 22), (60, H - 28)], n=8)
    c.poly(upper, (44, 34, 52), shade=0.3, hi=0.3, save="shoe", sd=12, hd=6)
    c.poly(smooth([(20, 40), (44, 34), (88, 50), (80, 56), (40, 46)], n=6), (20, 14, 24), ol=None, shade=0, hi=0)
    c.poly(smooth([(92, 50), (116, 42), (150, 56), (136, 66), (104, 64)], n=6), (60, 48, 70), olw=1.8, shade=0.2, hi=0.0)
    for k in range(3):
        x = 104 + k * 12
        c.line([(x - 6, 49 + k * 3), (x + 6, 57 + k * 3)], "cream", 2.4, olw=1.0)
    c.line(smooth([(22, H - 34), (80, H - 36), (150, H - 32), (W - 16, H - 34)], closed=False), (90, 76, 96), 1.8, ol=None, clip="shoe")
    c.ellipse(176, 80, 22, 6, "white", ol=None, shade=0, hi=0, alpha=230, clip="shoe")
    c.ellipse(26, 62, 5, 14, "white", ol=None, shade=0, hi=0, alpha=150, clip="shoe")
    c.poly(star_points(196, 70, 16, 4, 4), "white", olw=1.4, shade=0, hi=0)
    c.poly(star_points(132, 36, 10, 3, 4), "yellow", olw=1.2, shade=0, hi=0)
    return c.result()


def shoe_brush(W=140, H=80):
    """The shine brush that scrubs the shoe during the skill."""
    c = Canvas(W, H, olw=2.2)
    for k in range(14):
        x = 22 + k * 7
        c.line([(x, 44), (x + 2, 70)], "cream", 3.2, olw=1.0)
    c.rect(12, 24, W - 12, 48, "wood", r=10)
    c.rect(30, 10, W - 30, 26, "red", r=6)
    return c.result()


def chip_weight(W=260, H=160):
    """The boss's falling weight: a giant casino chip, seen a little from above."""
    c = Canvas(W, H, olw=2.8)
    cx, cy, rx, ry = W / 2, 62, W / 2 - 10, 46
    thick = 40
    c.rect(cx - rx, cy, cx + rx, cy + thick, "deep_red", ol=None, shade=0, hi=0)
    c.ellipse(cx, cy + thick, rx, ry, "deep_red", shade=0.35, hi=0.0, save="side")
    c.rect(cx - rx, cy, cx + rx, cy + thick, "deep_red", ol=None, shade=0, hi=0)
    for k in range(-3, 4):
        x = cx + k * rx * 0.3
        c.rect(x - 9, cy, x + 9, cy + thick + ry * math.sqrt(max(0, 1 - (k * 0.3) ** 2)) - 2, "white", ol=None, shade=0, hi=0, clip="side")
    c.line([(cx - rx, cy), (cx - rx, cy + thick)], INK, 2.8, ol=None)
    c.line([(cx + rx, cy), (cx + rx, cy + thick)], INK, 2.8, ol=None)
    c.ellipse(cx, cy, rx, ry, "red", shade=0.0, hi=0.0, save="top")
    for k in range(8):
        a = math.tau * k / 8 + math.pi / 8
        x, y = cx + math.cos(a) * rx * 0.86, cy + math.sin(a) * ry * 0.86
        c.ellipse(x, y, 12, 8, "white", ol=None, shade=0, hi=0, clip="top")
    c.ellipse(cx, cy, rx * 0.64, ry * 0.64, "cream", olw=2.0, shade=0.15, hi=0.1)
    c.ellipse(cx, cy, rx * 0.52, ry * 0.52, "gold", olw=1.4, shade=0.2, hi=0.3)
    c.text(cx, cy + 1, "10000", 26, "deep_red", stroke=1.0, stroke_fill="cream")
    c.ellipse(cx - rx * 0.5, cy - ry * 0.55, 20, 5, "white", ol=None, shade=0, hi=0, alpha=150, clip="top")
    return c.result()


def iron_weight(W=200, H=200):
    """A classic iron balance weight with a ring handle, stamped with its mass (an alternative)."""
    c = Canvas(W, H, olw=2.8)
    c.line(smooth([(W / 2 - 26, 70), (W / 2 - 30, 36), (W / 2, 18), (W / 2 + 30, 36), (W / 2 + 26, 70)], closed=False),
           (74, 70, 86), 14)
    body = smooth([(54, 64), (W - 54, 64), (W - 30, 110), (W - 14, H - 16), (14, H - 16), (30, 110)], n=6)
    c.poly(body, (74, 70, 86), shade=0.3, hi=0.25, sd=18)
    c.rect(44, 58, W - 44, 72, (96, 92, 108), r=4, olw=2.2)
    c.text(W / 2, H * 0.64, "10吨", 46, "gold", stroke=2, stroke_fill=INK)
    return c.result()


def shadow_blob(W=128, H=40):
    """A soft floor shadow under fighters, props and falling things."""
    import numpy as np
    from kit import to_image
    yy, xx = np.mgrid[0:H, 0:W]
    d = np.sqrt(((xx - W / 2 + 0.5) / (W / 2)) ** 2 + ((yy - H / 2 + 0.5) / (H / 2)) ** 2)
    a = np.clip(1 - d, 0, 1) ** 0.7 * 150
    arr = np.zeros((H, W, 3))
    arr[...] = (40, 22, 44)
    return to_image(arr, a)


# ---- the fat bronze man's bullet ---------------------------------------------

def bronze_bullet(W=72, H=32):
    """The fat bronze man's shot: a hot bronze slug with a short glowing trail; flies to the right."""
    c = Canvas(W, H, olw=1.6)
    cy = H / 2
    _glow(c, lambda g: g.ellipse(W * 0.55, cy, W * 0.4, H * 0.32, (255, 170, 70), ol=None, shade=0, hi=0), 5, 0.7)
    c.poly([(4, cy - 3), (W * 0.5, cy - 7), (W * 0.5, cy + 7), (4, cy + 3)], (255, 200, 110), ol=None, shade=0, hi=0, alpha=170)
    c.ellipse(W * 0.66, cy, W * 0.2, H * 0.26, "bronze", shade=0.35, hi=0.4)
    c.ellipse(W * 0.7, cy - 2.5, W * 0.08, H * 0.08, (255, 236, 190), ol=None, shade=0, hi=0)
    return c.result()


def bronze_bullet_shards(S=96):
    """The slug breaking up on a hit: a bronze flash with flying chips."""
    c = Canvas(S, S, olw=1.4)
    cx = cy = S / 2
    _glow(c, lambda g: g.circle(cx, cy, S * 0.26, (255, 170, 70), ol=None, shade=0, hi=0), 8, 0.8)
    c.poly(star_points(cx, cy, S * 0.36, S * 0.12, 6, rot=0.3), (255, 214, 140), ol=None, shade=0, hi=0)
    rng = random.Random(61)
    for i in range(7):
        a = i / 7 * 2 * math.pi + rng.uniform(-0.3, 0.3)
        r = S * rng.uniform(0.28, 0.42)
        x, y, k = cx + math.cos(a) * r, cy + math.sin(a) * r, rng.uniform(4, 7)
        c.poly([(x - k, y), (x, y - k * 0.7), (x + k, y + k * 0.2), (x - k * 0.2, y + k * 0.8)], "bronze", shade=0.3, hi=0.3)
    return c.result()


def build(s) -> None:
    s.world(G, "hit_vxf_1", hit_1(), frames=4, fps=13.3, pivot=(0.5, 0.5), note="0.3 s")
    s.world(G, "hit_vxf_2", hit_2(), frames=4, fps=13.3, pivot=(0.5, 0.5), note="0.3 s")
    s.world(G, "hit_vxf_3", hit_3(), frames=4, fps=13.3, pivot=(0.5, 0.5), note="0.3 s")
    s.world(G, "smoke_vxf", dust(5, 128, 96, 41, spread=44, rise=34, count=6, size=24, col="paper"),
            frames=5, fps=12.5, pivot=(0.5, 0.0), note="0.4 s, pivot on the floor")
    s.world(G, "smoke_vxf_big", dust(6, 256, 160, 43, spread=92, rise=60, count=10, size=40, col="paper"),
            frames=6, fps=10, pivot=(0.5, 0.0), note="0.6 s, pivot on the floor")
    s.world(G, "Explode_vxf", explode(), frames=8, fps=10, pivot=(0.5, 0.4), note="0.8 s")
    s.world(G, "Burst_smoke", burst_smoke(), frames=5, fps=10, pivot=(0.5, 0.0), note="0.5 s")
    s.world(G, "speed_smoke", speed_smoke(), frames=4, fps=10, pivot=(0.8, 0.5), note="0.4 s; the dash runs to the right, mirror for left")
    s.world(G, "fire", fire(), frames=6, fps=12, pivot=(0.5, 0.0), note="loop")
    s.world(G, "laser_core", laser_core(), pivot=(0.0, 0.5), tile="x", note="stretch or tile along the beam")
    s.world(G, "laser_glow", laser_glow(), pivot=(0.0, 0.5), tile="x", note="under the core, wider")
    s.world(G, "laser_flare", laser_flare(), frames=4, fps=16, pivot=(0.5, 0.5), note="at the eyes and where the beam hits; loop")
    s.world(G, "shield_bubble", shield_bubble(), pivot=(0.5, 0.5), note="centre it on the body, about 0.9 above the feet; the code sets its alpha")
    s.world(G, "player_card", card_face("player"), ppu=200, pivot=(0.5, 0.5))
    s.world(G, "enemy_card", card_face("enemy"), ppu=200, pivot=(0.5, 0.5))
    s.world(G, "boss_card", card_face("boss"), ppu=200, pivot=(0.5, 0.5))
    s.world(G, "card_back", card_back(), ppu=200, pivot=(0.5, 0.5))
    s.world(G, "card_check", card_check(), pivot=(0.42, 0.0), note="the card-check object at the player's feet")
    s.world(G, "card_check_wave", card_wave(), pivot=(0.0, 0.0), note="the blow: 5.6 wide, starts at the player and runs ahead")
    s.world(G, "shoe", shoe(), pivot=(0.5, 0.0), note="lands toe forward; mirror for left")
    s.world(G, "shoe_brush", shoe_brush(), pivot=(0.5, 0.5))
    s.world(G, "chip_weight", chip_weight(), pivot=(0.5, 0.0), note="the boss's falling weight; attack range 1.1")
    s.world(G, "iron_weight", iron_weight(), pivot=(0.5, 0.0), note="alternative falling weight")
    s.world(G, "shadow_blob", shadow_blob(), pivot=(0.5, 0.5), note="floor shadow; scale to the caster")
    s.world(G, "bronze_bullet", bronze_bullet(), pivot=(0.66, 0.5), note="the fat bronze man's bullet, nose to the right; mirror for left")
    s.world(G, "bronze_bullet_shards", bronze_bullet_shards(), pivot=(0.5, 0.5), note="the bullet breaking up on a hit (Bullet_drop)")
