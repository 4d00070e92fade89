"""Backdrops: three parallax layers of the evening street, the floors, the underpass and the boss hall.

All of them tile horizontally: each layer is a row of pieces whose widths add up
to the tile width exactly, and anything that hangs over an edge is drawn again on
the other side. World placement (y of the bottom edge) is in the manifest note.
"""

from __future__ import annotations

import math
import random

import numpy as np

from kit import INK, PAL, Canvas, darker, lighter, mix, smooth, star_points, tile_noise, to_image, vgradient

G = "backdrops"
SKY = [(0.0, (44, 36, 92)), (0.45, (120, 64, 128)), (0.75, (222, 110, 104)), (1.0, (250, 176, 96))]
WINDOW_LIT = (255, 214, 130)
WINDOW_DARK = (70, 56, 92)
SIGNS = ["兰州拉面", "便利店", "麻辣烫", "奶茶", "手机维修", "五金店", "理发", "烧烤", "大药房", "饺子馆",
         "网吧", "水果", "火锅", "包子铺", "彩票", "超市"]


def _wrap(c: Canvas, x0: float, x1: float, draw) -> None:
    """Draws at x and again one tile left or right when the piece crosses an edge."""
    draw(0)
    if x0 < 0:
        draw(c.w)
    if x1 > c.w:
        draw(-c.w)


def _split(total: int, rng: random.Random, lo: int, hi: int, step: int = 8) -> list:
    """Widths between lo and hi (multiples of step) that add up to total exactly."""
    out = []
    left = total
    while left > hi:
        w = rng.randrange(lo, hi + 1, step)
        if left - w < lo:
            w = left - lo
        out.append(w)
        left -= w
    out.append(left)
    return out


def tiled_row(W: int, H: int, pieces: list, draw_piece, olw: float, margin: int = 96):
    """Draws a row of pieces so that it tiles: each piece is drawn where it is and one tile
    to the left and right, on a canvas a margin wider on each side, and the middle is kept.
    Every piece gets its own random stream, so its copies are identical."""
    c = Canvas(W + 2 * margin, H, olw=olw, ss=2)
    for off in (-W, 0, W):
        for x, w, seed, extra in pieces:
            x0 = x + off + margin
            if x0 + w + margin < 0 or x0 - margin > W + 2 * margin:
                continue
            draw_piece(c, x0, w, random.Random(seed), extra)
    return c.result().crop((margin, 0, margin + W, H))


# ---- far: sky and skyline -------------------------------------------------------------

def far_skyline(W=1024, H=240):
    """Sky gradient (opaque) with a low sun glow and far towers; 50 px a unit."""
    arr = vgradient(W, H, SKY)
    yy, xx = np.mgrid[0:H, 0:W]
    sun_x, sun_y = W * 0.3, H * 0.78
    dx = np.minimum(np.abs(xx - sun_x), W - np.abs(xx - sun_x))  # wraps, so the tile meets itself
    d = np.sqrt((dx / (W * 0.35)) ** 2 + ((yy - sun_y) / (H * 0.5)) ** 2)
    glow = np.clip(1 - d, 0, 1) ** 2
    arr = arr + glow[..., None] * (np.array([255, 200, 120]) - arr) * 0.6
    img = to_image(arr, np.full((H, W), 255.0))
    c = Canvas(W, H, olw=0, ss=2)
    c.img = img.resize((W * 2, H * 2))
    c.circle(sun_x, sun_y, 22, (255, 226, 160), ol=None, shade=0, hi=0)
    rng = random.Random(1001)
    # clouds
    for k in range(7):
        x, y = rng.uniform(0, W), rng.uniform(H * 0.12, H * 0.45)
        w = rng.uniform(60, 140)

        def cloud(dx, x=x, y=y, w=w):
            c.flat("ellipse", (x + dx, y, w, 7), (236, 150, 150), alpha=120)
            c.flat("ellipse", (x + dx - w * 0.2, y - 5, w * 0.5, 6), (250, 190, 170), alpha=110)
        _wrap(c, x - w, x + w, cloud)
    # two ranks of towers
    for rank, (col, base, hmin, hmax) in enumerate((((110, 76, 140), H, 50, 140), ((86, 60, 120), H, 30, 90))):
        x = 0
        for w in _split(W, rng, 24, 64, 4):
            h = rng.randint(hmin, hmax)
            top = base - h
            c.flat("rect", (x, top, x + w + 0.5, H), col)
            if rng.random() < 0.3:
                c.flat("poly", [(x + w * 0.2, top), (x + w * 0.5, top - 14), (x + w * 0.8, top)], col)
            if rng.random() < 0.25:
                c.flat("rect", (x + w / 2 - 1, top - 16, x + w / 2 + 1, top), col)
                c.flat("ellipse", (x + w / 2, top - 17, 1.6, 1.6), (255, 90, 90))
            for j in range(int(w * h / 260)):
                wx = x + rng.randint(2, max(3, w - 4))
                wy = top + rng.randint(4, max(5, h - 4))
                if wy < H - 2:
                    c.flat("rect", (wx, wy, wx + 2, wy + 2), mix(WINDOW_LIT, col, 0.35 if rank == 0 else 0.2))
            x += w
    # a TV tower far left of centre: the city's landmark
    tx = W * 0.62
    col = (96, 66, 128)
    c.flat("poly", [(tx - 10, H), (tx - 2, H - 170), (tx + 2, H - 170), (tx + 10, H)], col)
    c.flat("ellipse", (tx, H - 120, 12, 12), col)
    c.flat("ellipse", (tx, H - 160, 7, 7), col)
    c.flat("rect", (tx - 1, H - 210, tx + 1, H - 165), col)
    c.flat("ellipse", (tx, H - 211, 2, 2), (255, 90, 90))
    return c.result()


# ---- mid: apartment blocks ---------------------------------------------------------

def mid_buildings(W=2048, H=360):
    """Old apartment blocks with balconies, air conditioners, lit windows and vertical neon."""
    rng = random.Random(1101)
    palette = [(168, 120, 128), (150, 116, 140), (186, 138, 116), (136, 120, 150), (176, 150, 140)]
    pieces, x = [], 0
    for w in _split(W, rng, 168, 320, 8):
        pieces.append((x, w, rng.randrange(1 << 30), None))
        x += w

    def piece(c, x, w, rng, _):
        col = mix(rng.choice(palette), (96, 72, 124), 0.42)
        if rng.random() < 0.3:  # a gap: the far skyline shows through
            return
        h = rng.randint(130, 330)
        top = H - h
        c.rect(x, top, x + w, H + 10, col, ol=darker(col, 0.55), olw=1.6, shade=0.0, hi=0.0)
        c.flat("rect", (x + w - 14, top, x + w, H), darker(col, 0.18))  # side in shade
        c.flat("rect", (x, top, x + w, top + 10), lighter(col, 0.15))
        # rooftop clutter
        if rng.random() < 0.6:
            tx = x + rng.randint(20, w - 60)
            c.rect(tx, top - 34, tx + 36, top - 6, (120, 110, 130), olw=1.4, shade=0.2, hi=0.1)
            c.flat("rect", (tx + 4, top - 6, tx + 8, top), (90, 80, 100))
            c.flat("rect", (tx + 28, top - 6, tx + 32, top), (90, 80, 100))
        if rng.random() < 0.5:
            ax = x + rng.randint(10, w - 20)
            c.line([(ax, top), (ax, top - 40)], (80, 70, 90), 1.6, ol=None)
            c.line([(ax - 8, top - 30), (ax + 8, top - 30)], (80, 70, 90), 1.4, ol=None)
        # windows in a grid
        cols = max(2, (w - 30) // 44)
        gap = (w - 24) / cols
        for fy in range(top + 24, H - 30, 52):
            for k in range(cols):
                wx = x + 12 + k * gap + 6
                lit = rng.random() < 0.45
                c.rect(wx, fy, wx + gap - 16, fy + 30, mix(WINDOW_LIT, col, 0.15) if lit else WINDOW_DARK, r=1,
                       ol=darker(col, 0.55), olw=1.2, shade=0, hi=0)
                if lit and rng.random() < 0.4:
                    c.flat("rect", (wx + 2, fy + 2, wx + (gap - 16) / 2, fy + 28), (240, 160, 110), alpha=200)
                if rng.random() < 0.22:  # air conditioner
                    c.rect(wx + gap - 30, fy + 32, wx + gap - 8, fy + 46, (220, 216, 210), olw=1.2, shade=0.2, hi=0)
                if rng.random() < 0.12:  # laundry on a pole
                    c.line([(wx - 4, fy + 6), (wx + gap - 12, fy + 6)], (90, 80, 90), 1.2, ol=None)
                    for j in range(3):
                        cc = rng.choice([(230, 90, 90), (90, 150, 230), (240, 230, 200)])
                        c.rect(wx + j * 10, fy + 6, wx + j * 10 + 8, fy + 18, cc, olw=1.0, shade=0, hi=0)
                if rng.random() < 0.12:  # a balcony rail
                    c.rect(wx - 6, fy + 20, wx + gap - 10, fy + 34, darker(col, 0.3), olw=1.2, shade=0, hi=0)
                    for j in range(int((gap - 4) // 6)):
                        c.flat("rect", (wx - 4 + j * 6, fy + 22, wx - 2 + j * 6, fy + 34), lighter(col, 0.1))
        # a vertical neon sign on some blocks
        if rng.random() < 0.55:
            word = rng.choice(["旅馆", "酒店", "足浴", "网吧", "茶楼", "棋牌", "歌厅", "电玩"])
            sx = x + (w - 40 if rng.random() < 0.5 else 10)
            sy = top + rng.randint(30, 80)
            neon = rng.choice([(255, 90, 110), (110, 230, 255), (255, 220, 90), (150, 255, 140)])
            glow = c.layer()
            glow.flat("rect", (sx - 6, sy - 6, sx + 36, sy + 30 + 36 * len(word)), neon)
            c.paste(glow, blur=6, alpha=0.45)
            c.rect(sx, sy, sx + 30, sy + 24 + 36 * len(word), (50, 30, 60), r=3, olw=1.6, shade=0, hi=0)
            for j, ch in enumerate(word):
                c.text(sx + 15, sy + 28 + j * 36, ch, 26, neon, stroke=0)

    return tiled_row(W, H, pieces, piece, olw=2.0)


# ---- near: shopfronts ----------------------------------------------------------------

def shopfronts(W=2048, H=330):
    """The row of shops along the street: signboards, lit counters, shutters, lanterns."""
    rng = random.Random(1201)
    facades = [(224, 196, 168), (206, 160, 140), (170, 190, 190), (230, 214, 180), (200, 170, 190), (190, 176, 150)]
    sign_cols = [((190, 40, 40), (255, 220, 90)), ((40, 90, 170), (255, 255, 255)), ((40, 130, 80), (255, 240, 200)),
                 ((240, 190, 60), (150, 30, 30)), ((120, 50, 140), (255, 210, 240)), ((230, 110, 40), (255, 255, 230))]
    widths = [256] * 8
    signs = list(SIGNS)
    rng.shuffle(signs)
    pieces, x = [], 0
    for i, w in enumerate(widths):
        pieces.append((x, w, rng.randrange(1 << 30), i))
        x += w

    def piece(c, x, w, rng, i):
        col = mix(facades[i % len(facades)], (120, 90, 140), 0.18)
        h = rng.choice([270, 290, 310, 330])
        top = H - h
        ground = H - 160  # top of the ground-floor shop
        c.rect(x, top, x + w, H + 10, col, ol=darker(col, 0.6), olw=1.8, shade=0, hi=0)
        c.flat("rect", (x + w - 12, top, x + w, H), darker(col, 0.2))
        c.rect(x - 2, top - 8, x + w + 2, top + 8, lighter(col, 0.1), olw=1.6, shade=0.2, hi=0.1)
        # upper floor windows
        for k in range(2):
            wx = x + 30 + k * 110
            c.rect(wx, top + 26, wx + 86, ground - 70, WINDOW_LIT if rng.random() < 0.5 else (110, 100, 140), r=2,
                   ol=darker(col, 0.6), olw=1.6, shade=0, hi=0)
            c.flat("rect", (wx + 42, top + 26, wx + 44, ground - 70), darker(col, 0.5))
            c.rect(wx - 4, ground - 72, wx + 90, ground - 64, lighter(col, 0.15), olw=1.2, shade=0, hi=0)
            if rng.random() < 0.5:
                c.rect(wx + 50, ground - 62, wx + 86, ground - 40, (228, 224, 218), olw=1.4, shade=0.2, hi=0)
                c.line([(wx + 56, ground - 51), (wx + 80, ground - 51)], (170, 170, 170), 1.0, ol=None)
        # signboard
        bg, fg = sign_cols[i % len(sign_cols)]
        sy0, sy1 = ground - 56, ground - 6
        glow = c.layer()
        glow.flat("rect", (x + 8, sy0 - 4, x + w - 8, sy1 + 4), bg)
        c.paste(glow, blur=5, alpha=0.6)
        c.rect(x + 10, sy0, x + w - 10, sy1, bg, r=3, olw=2.0, shade=0.15, hi=0.15, sd=6, hd=4)
        word = signs[i % len(signs)]
        size = min(34, (w - 50) / max(1, len(word)))
        c.text(x + w / 2, (sy0 + sy1) / 2, word, size, fg, stroke=1.2, stroke_fill=darker(bg, 0.6))
        # the shop front
        fx0, fx1 = x + 14, x + w - 14
        kind = i % 3
        if kind == 0:  # open, lit counter
            c.rect(fx0, ground, fx1, H - 6, (255, 206, 130), olw=2.0, shade=0, hi=0)
            c.flat("rect", (fx0, ground, fx1, ground + 30), (255, 236, 180))
            for k in range(4):
                c.rect(fx0 + 12 + k * 56, ground + 40, fx0 + 52 + k * 56, ground + 92,
                       rng.choice([(220, 90, 70), (90, 150, 200), (240, 200, 80), (120, 180, 110)]), r=3, olw=1.4, shade=0.2, hi=0.1)
            c.rect(fx0, H - 60, fx1, H - 6, darker(col, 0.15), olw=1.8, shade=0.1, hi=0.1)
        elif kind == 1:  # glass door and window
            c.rect(fx0, ground, fx1, H - 6, (140, 170, 190), olw=2.0, shade=0, hi=0)
            c.flat("rect", (fx0 + 4, ground + 4, fx1 - 4, H - 10), (255, 220, 150), alpha=170)
            c.rect(x + w / 2 - 34, ground + 20, x + w / 2 + 34, H - 6, (120, 150, 170), olw=1.8, shade=0, hi=0.2)
            c.line([(x + w / 2, ground + 20), (x + w / 2, H - 6)], INK, 1.6, ol=None)
            c.rect(fx0 + 10, ground + 30, fx0 + 70, ground + 70, "white", r=3, olw=1.4, shade=0, hi=0)
            c.text(fx0 + 40, ground + 50, "营业中", 13, "red")
        else:  # half-rolled shutter
            c.rect(fx0, ground, fx1, H - 6, (255, 200, 120), olw=2.0, shade=0, hi=0)
            c.rect(fx0, ground, fx1, ground + 72, (150, 150, 160), olw=2.0, shade=0, hi=0)
            for k in range(9):
                c.line([(fx0, ground + 6 + k * 8), (fx1, ground + 6 + k * 8)], (120, 120, 134), 1.2, ol=None)
            c.rect(fx0 + 20, ground + 92, fx1 - 20, H - 28, (200, 110, 70), r=3, olw=1.6, shade=0.2, hi=0.1)
        # awning over some fronts
        if rng.random() < 0.5:
            a, b = rng.choice([("red", "cream"), ("green", "cream"), ("blue", "white"), ("orange", "cream")])
            n = 6
            sw = (w - 16) / n
            for k in range(n):
                cc = PAL[a] if k % 2 == 0 else PAL[b]
                xs = x + 8 + k * sw
                c.poly([(xs, ground - 2), (xs + sw, ground - 2), (xs + sw + 3, ground + 24), (xs + 3, ground + 24)], cc, olw=1.6, shade=0.1, hi=0.2, sd=3)
        # lanterns between shops
        if i % 2 == 0:
            lx = x + w
            top = H - 330
            for dx in (0,):
                c.line([(lx + dx, top + 60), (lx + dx, top + 80)], (60, 40, 40), 1.6, ol=None)
                glow = c.layer()
                glow.flat("ellipse", (lx + dx, top + 100, 26, 26), (255, 120, 80))
                c.paste(glow, blur=8, alpha=0.5)
                c.ellipse(lx + dx, top + 100, 16, 20, "red", olw=1.8, sd=5)
                c.rect(lx + dx - 8, top + 78, lx + dx + 8, top + 83, "gold", olw=1.2, shade=0, hi=0)
                c.rect(lx + dx - 8, top + 118, lx + dx + 8, top + 123, "gold", olw=1.2, shade=0, hi=0)

    img = tiled_row(W, H, pieces, piece, olw=2.4)
    kerb = Canvas(W, H, olw=0, ss=1)
    kerb.img = img
    kerb.flat("rect", (0, H - 10, W, H), (120, 100, 110))  # the kerb line at the foot of the shops
    return kerb.result()


# ---- floors -----------------------------------------------------------------------

def paving(W=512, H=280, seed=1301, base=(170, 150, 146), back=None):
    """Stone slabs in rows that narrow toward the back (the top): the street's pedestrian paving."""
    n = tile_noise(W, H, seed, (8, 4), octaves=4)
    arr = np.zeros((H, W, 3))
    arr[...] = base
    arr *= (0.92 + 0.14 * n[..., None])
    # light from the shops at the back and the sky: warmer at the back, darker at the front
    t = np.linspace(0, 1, H)[:, None, None]
    arr = arr * (1.04 - 0.16 * t) + np.array([30, 12, 0]) * (1 - t) * 0.5
    img = to_image(arr, np.full((H, W), 255.0))
    c = Canvas(W, H, olw=0, ss=2)
    c.img = img.resize((W * 2, H * 2))
    rng = random.Random(seed)
    y = 22.0
    row_h = 26.0
    rows = []
    while y < H:
        rows.append((y, min(H, y + row_h)))
        y += row_h
        row_h *= 1.16
    joint = darker(base, 0.5)
    c.flat("rect", (0, 0, W, 22), darker(base, 0.25))  # the kerb at the back
    c.flat("rect", (0, 0, W, 6), lighter(base, 0.2))
    for k, (y0, y1) in enumerate(rows):
        c.line([(-4, y0), (W + 4, y0)], joint, 1.6 + k * 0.25, ol=None, alpha=200)
        slab = 64 if k < 2 else 128
        off = (k % 2) * slab / 2
        xx = off
        while xx < W + slab:
            c.line([(xx, y0), (xx, y1)], joint, 1.4 + k * 0.2, ol=None, alpha=190)
            xx += slab
        for j in range(3):
            sx, sy = rng.uniform(0, W), rng.uniform(y0 + 3, y1 - 3)
            rx, ry = rng.uniform(3, 12), rng.uniform(1, 3)
            _wrap(c, sx - rx, sx + rx, lambda dx: c.flat("ellipse", (sx + dx, sy, rx, ry), darker(base, 0.25), alpha=110))
    return c.result()


def road(W=512, H=280, seed=1401):
    """Asphalt with a kerb at the back and dashed lane marks, for the rooms with traffic."""
    n = tile_noise(W, H, seed, (16, 8), octaves=4)
    base = np.array([96, 88, 104], float)
    arr = base[None, None, :] * (0.85 + 0.25 * n[..., None])
    t = np.linspace(0, 1, H)[:, None, None]
    arr = arr * (1.06 - 0.16 * t)
    img = to_image(arr, np.full((H, W), 255.0))
    c = Canvas(W, H, olw=0, ss=2)
    c.img = img.resize((W * 2, H * 2))
    c.flat("rect", (0, 0, W, 30), (168, 150, 148))
    c.flat("rect", (0, 26, W, 36), (120, 108, 118))
    c.flat("rect", (0, 0, W, 6), (200, 184, 176))
    for x in range(0, W, 128):
        c.flat("rect", (x + 16, 136, x + 96, 146), (236, 226, 200), alpha=230)
    c.flat("rect", (0, H - 16, W, H - 10), (236, 200, 90), alpha=220)
    rng = random.Random(seed)
    for k in range(6):
        sx, sy, rx, ry = rng.uniform(0, W), rng.uniform(50, H - 30), rng.uniform(10, 30), rng.uniform(2, 5)
        _wrap(c, sx - rx, sx + rx, lambda dx: c.flat("ellipse", (sx + dx, sy, rx, ry), (60, 54, 70), alpha=120))
    return c.result()


def crosswalk(W=340, H=280, seed=1451):
    """The road of the market crossing (room 4), which runs into the depth: asphalt between two
    kerbs with zebra bars along the traffic, laid over the paving at x 90-93."""
    n = tile_noise(W, H, seed, (8, 8), octaves=3)
    base = np.array([96, 88, 104], float)
    arr = base[None, None, :] * (0.85 + 0.25 * n[..., None])
    t = np.linspace(0, 1, H)[:, None, None]
    arr = arr * (1.06 - 0.16 * t)
    img = to_image(arr, np.full((H, W), 255.0))
    c = Canvas(W, H, olw=0, ss=2)
    c.img = img.resize((W * 2, H * 2))
    for x0 in (0, W - 14):
        c.flat("rect", (x0, 0, x0 + 14, H), (168, 150, 148))
        c.flat("rect", (x0 + (10 if x0 == 0 else 0), 0, x0 + (14 if x0 == 0 else 4), H), (120, 108, 118))
    for k in range(7):
        x = 34 + k * 40
        c.flat("rect", (x, 30, x + 22, H - 24), (240, 234, 220), alpha=235)
    c.flat("rect", (14, 8, W - 14, 14), (240, 234, 220), alpha=200)
    c.flat("rect", (14, H - 14, W - 14, H - 8), (240, 234, 220), alpha=200)
    return c.result()


def playground(W=512, H=280, seed=1501):
    """The pitch of room 3: green rubber court with white lines and a red running track at the back."""
    n = tile_noise(W, H, seed, (16, 8), octaves=3)
    arr = np.zeros((H, W, 3))
    arr[...] = (70, 150, 96)
    arr *= (0.93 + 0.1 * n[..., None])
    arr[:40] = np.array([196, 86, 70]) * (0.95 + 0.08 * n[:40, :, None])
    t = np.linspace(0, 1, H)[:, None, None]
    arr = arr * (1.04 - 0.14 * t)
    img = to_image(arr, np.full((H, W), 255.0))
    c = Canvas(W, H, olw=0, ss=2)
    c.img = img.resize((W * 2, H * 2))
    c.flat("rect", (0, 0, W, 6), (220, 210, 200))
    for y in (14, 27):
        c.flat("rect", (0, y, W, y + 2), (250, 240, 230), alpha=220)
    c.flat("rect", (0, 40, W, 44), (250, 250, 240), alpha=230)
    c.flat("rect", (0, H - 20, W, H - 16), (250, 250, 240), alpha=230)
    return c.result()


# ---- underpass ----------------------------------------------------------------------

def underpass_wall(W=1024, H=360):
    """The tunnel wall of the lower storey: ceiling lights, tiles, posters and graffiti (opaque)."""
    c = Canvas(W, H, olw=2.0, ss=2)
    tile = (132, 150, 150)
    c.flat("rect", (0, 0, W, H), (70, 64, 80))
    c.flat("rect", (0, 60, W, H), tile)
    # tiles
    for y in range(60, H, 24):
        c.line([(0, y), (W, y)], darker(tile, 0.25), 1.2, ol=None)
    for x in range(0, W, 24):
        c.line([(x, 60), (x, H)], darker(tile, 0.2), 1.0, ol=None)
    c.flat("rect", (0, H - 70, W, H - 52), (200, 150, 60))  # a yellow band
    c.flat("rect", (0, H - 52, W, H), darker(tile, 0.3))
    # ceiling lights, every 256 px so the tile repeats cleanly
    for x in range(128, W, 256):
        glow = c.layer()
        glow.flat("ellipse", (x, 60, 110, 60), (255, 250, 220))
        c.paste(glow, blur=12, alpha=0.45)
        c.rect(x - 70, 36, x + 70, 48, (250, 250, 236), r=4, olw=1.6, shade=0, hi=0)
    c.flat("rect", (0, 0, W, 34), (50, 44, 60))
    for x in range(0, W, 64):
        c.flat("rect", (x, 28, x + 60, 34), (60, 54, 72))
    rng = random.Random(1601)
    posters = [("夜市", (230, 90, 70)), ("演唱会", (70, 110, 200)), ("寻人", (240, 230, 200)), ("招聘", (240, 200, 80))]
    for k, (word, col) in enumerate(posters):
        px = 90 + k * 256
        c.rect(px, 110, px + 90, 230, col, r=2, olw=2.0, shade=0.1, hi=0.1, sd=5)
        c.text(px + 45, 136, word, 20, "white" if col != (240, 230, 200) else "red", stroke=1.0)
        c.rect(px + 12, 160, px + 78, 218, lighter(col, 0.3), r=2, olw=1.4, shade=0, hi=0)
    for k in range(3):
        gx = 262 + k * 256  # between the posters
        c.text(gx, 200, ["冲", "666", "爽"][k], 46, rng.choice([(250, 90, 160), (90, 220, 200), (250, 200, 60)]),
               stroke=2.0, stroke_fill=(40, 30, 50))
    c.rect(W - 330, 244, W - 180, 280, (40, 120, 70), r=4, olw=1.8, shade=0, hi=0)
    c.text(W - 255, 262, "出口  Exit  →", 16, "white")
    # grime streaks
    for k in range(14):
        x = rng.uniform(0, W - 8)
        c.flat("rect", (x, 60, x + rng.uniform(2, 6), 60 + rng.uniform(30, 120)), (60, 60, 60), alpha=50)
    return c.result()


def underpass_floor(W=512, H=280):
    """Worn concrete tiles of the underpass floor, with a puddle reflecting the lights."""
    img = paving(W, H, seed=1701, base=(120, 118, 126))
    c = Canvas(W, H, olw=0, ss=2)
    c.img = img.resize((W * 2, H * 2))
    c.flat("ellipse", (330, 170, 70, 12), (150, 170, 190), alpha=150)
    c.flat("ellipse", (320, 168, 30, 4), (230, 240, 250), alpha=160)
    return c.result()


# ---- boss hall ------------------------------------------------------------------------

def boss_hall_wall(W=1024, H=460):
    """The boss's gambling hall: red walls, gold pillars, big lanterns and dragon banners (opaque)."""
    arr = vgradient(W, H, [(0, (60, 16, 26)), (0.6, (130, 30, 40)), (1, (100, 24, 34))])
    img = to_image(arr, np.full((H, W), 255.0))
    c = Canvas(W, H, olw=2.4, ss=2)
    c.img = img.resize((W * 2, H * 2))
    # wall panels with a gold fret border
    for x in range(0, W, 256):
        c.rect(x + 60, 110, x + 196, H - 70, (150, 36, 46), r=4, ol=(220, 170, 70), olw=2.0, shade=0, hi=0)
        c.rect(x + 72, 122, x + 184, H - 82, (120, 28, 38), r=3, ol=(200, 150, 60), olw=1.2, shade=0, hi=0)
        c.circle(x + 128, 230, 40, (200, 150, 60), olw=2.0, shade=0.2, hi=0.2)
        c.circle(x + 128, 230, 32, (150, 36, 46), ol=None, shade=0, hi=0)
        c.text(x + 128, 230, "福" if (x // 256) % 2 == 0 else "财", 40, (240, 200, 90))
    # pillars (between panels)
    for x in range(0, W + 1, 256):
        for dx in ((0,) if x < W else ()) if False else (0,):
            px = x
            c.rect(px - 20, 60, px + 20, H, (200, 60, 50), sd=10, hd=6, sdir=(1, 0), olw=2.2)
            c.rect(px - 26, 60, px + 26, 84, (230, 180, 70), olw=2.0)
            c.rect(px - 26, H - 40, px + 26, H - 20, (230, 180, 70), olw=2.0)
            c.line(smooth([(px - 20, 120), (px + 18, 170), (px - 18, 230), (px + 18, 290), (px - 18, 350)], closed=False),
                   (240, 200, 90), 4, olw=1.4)
    # ceiling beam and lanterns
    c.rect(-10, 20, W + 10, 62, (90, 30, 30), olw=2.4, shade=0.2, hi=0.1)
    for x in range(0, W, 64):
        c.flat("rect", (x + 8, 28, x + 56, 54), (230, 180, 70), alpha=90)
    for x in range(128, W, 256):
        c.line([(x, 62), (x, 90)], (60, 30, 20), 2.0, ol=None)
        glow = c.layer()
        glow.flat("ellipse", (x, 120, 50, 46), (255, 150, 80))
        c.paste(glow, blur=10, alpha=0.55)
        c.ellipse(x, 118, 30, 30, "red", olw=2.2, sd=8)
        c.rect(x - 14, 86, x + 14, 92, "gold", olw=1.4, shade=0, hi=0)
        c.rect(x - 14, 144, x + 14, 150, "gold", olw=1.4, shade=0, hi=0)
        for k in range(5):
            c.line([(x - 6 + k * 3, 150), (x - 7 + k * 3.5, 170)], "gold", 1.4, ol=None)
    c.flat("rect", (0, H - 20, W, H), (70, 20, 26))
    return c.result()


def boss_hall_floor(W=512, H=280):
    """Polished black and red marble squares with a gold seam, for the boss hall."""
    c = Canvas(W, H, olw=0, ss=2)
    c.flat("rect", (0, 0, W, H), (60, 30, 40))
    y = 20.0
    h = 28.0
    k = 0
    while y < H:
        size = W / max(1, round(W / (h * 1.6)))  # whole squares per row, so the row tiles
        x = (k % 2) * size
        j = 0
        xx = -size + x
        while xx < W + size:
            col = (120, 40, 48) if (j % 2 == 0) else (74, 30, 44)
            c.flat("rect", (xx, y, xx + size, y + h), col)
            c.flat("rect", (xx, y, xx + size, y + 3), lighter(col, 0.2), alpha=150)
            xx += size
            j += 1
        c.flat("rect", (0, y - 0.6, W, y + 0.6), (220, 170, 70), alpha=150)
        y += h
        h *= 1.14
        k += 1
    c.flat("rect", (0, 0, W, 20), (90, 30, 30))
    c.flat("rect", (0, 16, W, 20), (230, 180, 70))
    return c.result()


def boss_dais(W=720, H=330):
    """The centrepiece at the back of the hall: a stage with chip towers and the boss's banner."""
    c = Canvas(W, H, olw=2.8, ss=2)
    # banner
    c.rect(190, 10, W - 190, 180, (40, 20, 40), r=6, sd=8, hd=4)
    c.rect(202, 22, W - 202, 168, (130, 30, 40), r=4, ol=(230, 180, 70), olw=2.4, shade=0, hi=0)
    c.text(W / 2, 78, "大军", 78, (250, 210, 90), stroke=3.0, stroke_fill=(60, 20, 20))
    c.text(W / 2, 142, "赌  场", 32, (250, 230, 200), stroke=1.5, stroke_fill=(60, 20, 20))
    for side in (-1, 1):
        x = W / 2 + side * 290
        for k in range(6):
            y = H - 60 - k * 22
            col = [(200, 40, 40), (40, 80, 180), (40, 140, 80), (30, 30, 40)][k % 4]
            c.ellipse(x, y + 10, 46, 12, darker(col, 0.3), olw=2.0, shade=0, hi=0)
            c.rect(x - 46, y - 2, x + 46, y + 10, col, ol=None, shade=0, hi=0)
            c.ellipse(x, y - 2, 46, 12, col, olw=2.0, shade=0, hi=0.2)
            for j in range(4):
                c.flat("rect", (x - 40 + j * 24, y, x - 34 + j * 24, y + 8), (245, 240, 230))
    # stage steps
    c.rect(60, H - 70, W - 60, H - 40, (200, 150, 60), r=3, sd=6, hd=3)
    c.rect(20, H - 40, W - 20, H - 6, (170, 40, 46), r=3, sd=8, hd=4)
    c.line([(30, H - 24), (W - 30, H - 24)], (230, 180, 70), 2.0, ol=None)
    return c.result()


def build(s) -> None:
    s.world(G, "layer_1_far_skyline", far_skyline(), ppu=50, pivot=(0.0, 0.0), tile="x", opaque=True,
            note="parallax layer_1 (factor 0.9); bottom at y 0.8, covers to y 5.6")
    s.world(G, "layer_2_mid_buildings", mid_buildings(), pivot=(0.0, 0.0), tile="x",
            note="parallax layer_2 (factor 0.6); bottom at y 1.5")
    s.world(G, "layer_3_shopfronts", shopfronts(), pivot=(0.0, 0.0), tile="x",
            note="parallax layer_3 (factor 0.3); bottom at y 0.8, the back edge of the street")
    s.world(G, "floor_street", paving(), pivot=(0.0, 0.0), tile="x", opaque=True,
            note="ground storey floor: bottom at y -1.95, top (the kerb) at y 0.85")
    s.world(G, "floor_road", road(), pivot=(0.0, 0.0), tile="x", opaque=True, note="rooms 0 and 4 (traffic); same placement")
    s.world(G, "floor_crossing", crosswalk(), pivot=(0.0, 0.0), opaque=True, note="the crossing road of room 4 over floor_street, x 89.8-93.2")
    s.world(G, "floor_playground", playground(), pivot=(0.0, 0.0), tile="x", opaque=True, note="room 3; same placement")
    s.world(G, "underpass_wall", underpass_wall(), pivot=(0.0, 0.0), tile="x", opaque=True,
            note="lower storey backdrop: bottom at y -6.25, top at y -2.65")
    s.world(G, "underpass_floor", underpass_floor(), pivot=(0.0, 0.0), tile="x", opaque=True,
            note="lower storey floor: bottom at y -9.05, top at y -6.25")
    s.world(G, "boss_hall_wall", boss_hall_wall(), pivot=(0.0, 0.0), tile="x", opaque=True,
            note="boss hall backdrop, x 120-146.4: bottom at y 0.85, top at y 5.45")
    s.world(G, "boss_hall_floor", boss_hall_floor(), pivot=(0.0, 0.0), tile="x", opaque=True,
            note="boss hall floor; same placement as floor_street")
    s.world(G, "boss_dais", boss_dais(), pivot=(0.5, 0.0), note="in front of the hall wall at x 133, bottom at y 0.85")
