"""Props and stage objects of the street, the playground and the market (side view, 100 px a unit)."""

from __future__ import annotations

import math
import random

from kit import INK, PAL, Canvas, darker, lighter, mix, smooth, star_points, strip

G = "props"


def cylinder(c: Canvas, x0, y0, x1, y1, col, *, bands=(), ey=None, top=True, save=None):
    """An upright drum from (x0, y0) to (x1, y1): body, rims and a top ellipse."""
    cx = (x0 + x1) / 2
    rx = (x1 - x0) / 2
    ey = ey if ey is not None else rx * 0.32
    c.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], col, ol=None, shade=0, hi=0)
    c.ellipse(cx, y1, rx, ey, col, shade=0, hi=0, save=save)
    c.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], col, shade=0.32, hi=0.25, sd=rx * 0.5, hd=rx * 0.28,
           save=save, sdir=(1, 0))
    for by in bands:
        c.poly(smooth([(x0 - 1.5, by - 3), (cx, by + ey * 0.9 - 3), (x1 + 1.5, by - 3), (x1 + 1.5, by + 3),
                       (cx, by + ey * 0.9 + 3), (x0 - 1.5, by + 3)], n=4), darker(col, 0.35), olw=1.6, shade=0.0, hi=0.0)
    if top:
        c.ellipse(cx, y0, rx, ey, lighter(col, 0.15), shade=0.0, hi=0.0)
        c.ellipse(cx, y0, rx * 0.8, ey * 0.7, darker(col, 0.2), ol=None, shade=0, hi=0)


def barrel(kind: str, W=68, H=88):
    c = Canvas(W, H, olw=2.2)
    if kind == "oil":
        cylinder(c, 8, 12, W - 8, H - 8, "blue", bands=(30, 58))
        c.text(W / 2, 46, "油", 16, "white", stroke=1.2)
    else:  # the exploding barrel
        cylinder(c, 8, 12, W - 8, H - 8, "red", bands=(28, 66))
        c.poly([(W / 2, 32), (W / 2 + 13, 56), (W / 2 - 13, 56)], "yellow", olw=1.6, shade=0, hi=0)
        c.poly(smooth([(W / 2, 38), (W / 2 + 5, 48), (W / 2, 53), (W / 2 - 5, 48)], n=4), "red", ol=None, shade=0, hi=0)
    return c.result()


def gas_tank(W=60, H=96):
    """A liquefied-gas cylinder as street cooks use: round shoulders, a guard ring, a valve."""
    c = Canvas(W, H, olw=2.2)
    body = smooth([(10, H - 10), (8, 40), (14, 26), (W / 2, 20), (W - 14, 26), (W - 8, 40), (W - 10, H - 10)], n=6)
    c.rect(12, H - 16, W - 12, H - 5, "dark", r=2)
    c.poly(body, "orange", shade=0.32, hi=0.25, sd=14, hd=8, sdir=(1, 0), save="tank")
    c.rect(8, 50, W - 8, 66, "white", ol=None, shade=0, hi=0, clip="tank")
    c.text(W / 2, 58, "液化气", 10, "red")
    c.rect(W / 2 - 12, 8, W / 2 + 12, 22, "steel", r=3)  # guard ring
    c.rect(W / 2 - 5, 2, W / 2 + 5, 12, "gold", r=2)  # valve
    c.rect(W / 2 + 4, 5, W / 2 + 12, 9, "gold", r=1, olw=1.4)
    return c.result()


def crate(W=92, H=88):
    c = Canvas(W, H, olw=2.4)
    c.rect(6, 8, W - 6, H - 6, "wood", r=2, sd=8, hd=5)
    for y in (30, 52):
        c.line([(10, y), (W - 10, y)], darker("wood", 0.45), 1.6, ol=None)
    c.line([(14, 16), (W - 14, H - 14)], "dark_wood", 8, olw=1.6)
    c.rect(6, 8, W - 6, 18, lighter("wood", 0.2), r=2, olw=2.0)
    c.rect(6, H - 16, W - 6, H - 6, "wood", r=2, olw=2.0)
    c.rect(6, 8, 16, H - 6, lighter("wood", 0.1), r=2, olw=2.0)
    c.rect(W - 16, 8, W - 6, H - 6, "wood", r=2, olw=2.0)
    for x, y in ((11, 13), (W - 11, 13), (11, H - 11), (W - 11, H - 11)):
        c.circle(x, y, 1.8, "steel", olw=1.0, shade=0, hi=0)
    return c.result()


def crate_pieces(S=64):
    """Broken crate: four pieces (long plank, short plank, corner, splinter) in one strip."""
    frames = []
    shapes = [
        [(6, 26), (58, 22), (60, 34), (8, 38)],
        [(14, 24), (44, 26), (46, 38), (18, 36), (12, 32)],
        [(10, 12), (30, 12), (30, 30), (50, 30), (50, 50), (10, 50)],
        [(8, 34), (30, 26), (56, 30), (34, 36), (20, 40)],
    ]
    for k, pts in enumerate(shapes):
        c = Canvas(S, S, olw=2.0)
        c.poly(pts, "wood" if k != 2 else lighter("wood", 0.1), sd=4, hd=3)
        if k < 2:
            c.line([(pts[0][0] + 4, (pts[0][1] + pts[-1][1]) / 2), (pts[1][0] - 6, (pts[1][1] + pts[2][1]) / 2)],
                   darker("wood", 0.4), 1.2, ol=None)
        frames.append(c.result())
    return strip(frames)


def trash_bin(W=64, H=92):
    c = Canvas(W, H, olw=2.2)
    body = [(10, 30), (W - 10, 30), (W - 13, H - 6), (13, H - 6)]
    c.poly(body, "green", shade=0.3, hi=0.25, sd=10, sdir=(1, 0), save="bin")
    c.rect(18, 44, W - 18, 70, "white", r=4, ol=None, shade=0, hi=0, alpha=230, clip="bin")
    c.text(W / 2, 52, "可回收", 8, "green")
    # recycle arrows, simplified
    c.poly(star_points(W / 2, 63, 6, 3, 3, rot=-math.pi / 2), "green", ol=None, shade=0, hi=0)
    c.poly(smooth([(6, 32), (8, 20), (W / 2, 10), (W - 8, 20), (W - 6, 32)], n=6), lighter("green", 0.1), shade=0.25, hi=0.3)
    c.rect(W / 2 - 10, 5, W / 2 + 10, 11, "dark", r=3, olw=1.6)
    return c.result()


def awning(c: Canvas, x0, x1, y, depth, a, b, scallops=6):
    """A striped shop awning with a scalloped edge."""
    w = (x1 - x0) / scallops
    for k in range(scallops):
        col = a if k % 2 == 0 else b
        xs = x0 + k * w
        c.poly([(xs + 4, y), (xs + w + 4, y), (xs + w, y + depth), (xs, y + depth)], col, olw=1.8, shade=0.1, hi=0.2, sd=3)
        c.ellipse(xs + w / 2, y + depth, w / 2, w * 0.28, col, olw=1.8, shade=0.25, hi=0.0)


def kebab_stand(W=270, H=290):
    """The kebab cart: a charcoal grill with skewers, a striped awning high enough for the cook
    (kebab_vendor) to show between awning and grill, and a sign board."""
    c = Canvas(W, H, olw=2.4)
    d = 50  # everything under the awning sits this much lower than a plain cart
    c.rect(30, 120 + d, W - 30, H - 36, "steel", r=4, sd=10)
    c.rect(36, 128 + d, W - 36, H - 44, lighter("steel", 0.1), r=3, olw=1.6, shade=0.0, hi=0.0)
    c.text(W / 2, 172 + d, "新疆羊肉串", 26, "red", stroke=1.4, stroke_fill="white")
    for x in (62, W - 62):
        c.circle(x, H - 28, 20, "dark", sd=8)
        c.circle(x, H - 28, 8, "steel", shade=0, hi=0)
    c.rect(22, 104 + d, W - 22, 124 + d, "dark", r=3)
    for k in range(10):
        x = 40 + k * 20
        c.line([(x - 6, 98 + d), (x + 10, 104 + d)], "cream", 2.0, olw=0.9)
        for j in range(3):
            c.circle(x - 2 + j * 4.5, 99 + d + j * 1.5, 3.2, "wood" if j != 1 else "deep_red", olw=0.9, shade=0, hi=0)
    for k in range(5):
        c.circle(44 + k * 45, 118 + d, 4, "orange", ol=None, shade=0, hi=0)
    c.rect(26, 28, 34, 104 + d, "steel", r=2, olw=1.8)
    c.rect(W - 34, 28, W - 26, 104 + d, "steel", r=2, olw=1.8)
    awning(c, 12, W - 12, 22, 22, "red", "cream", 8)
    c.rect(70, 2, W - 70, 24, "deep_red", r=4)
    c.text(W / 2, 13, "烤串", 17, "yellow", stroke=1.0)
    return c.result()


def vendor(kind: str, W=96, H=120, hit=False, bob=0.0):
    """A stall keeper seen from the waist up (behind a counter): kebab cook or shawarma cook."""
    c = Canvas(W, H, olw=2.2)
    skin = "skin_tan" if kind == "kebab" else "skin"
    shirt = "white" if kind == "kebab" else (240, 180, 80)
    y = bob
    c.poly(smooth([(14, H), (18, 70 + y), (W / 2, 60 + y), (W - 18, 70 + y), (W - 14, H)], n=6), shirt, sd=10)
    c.poly([(W / 2 - 14, 62 + y), (W / 2 + 14, 62 + y), (W / 2, 86 + y)], skin, olw=1.6, shade=0, hi=0)
    c.rect(W / 2 - 22, 76 + y, W / 2 + 22, H, "red" if kind == "kebab" else "cream", r=4, olw=1.8, shade=0.2, hi=0.1)
    c.ellipse(W / 2, 40 + y, 22, 25, skin, sd=7)
    c.circle(W / 2 - 22, 42 + y, 5, skin, olw=1.6, shade=0, hi=0)
    c.circle(W / 2 + 22, 42 + y, 5, skin, olw=1.6, shade=0, hi=0)
    if kind == "kebab":
        c.poly(smooth([(W / 2 - 20, 28 + y), (W / 2 - 14, 10 + y), (W / 2 + 14, 10 + y), (W / 2 + 20, 28 + y)], n=4), "white", olw=1.8)
        c.ellipse(W / 2, 29 + y, 22, 4, "white", olw=1.6, shade=0, hi=0)
        c.poly(smooth([(W / 2 - 12, 55 + y), (W / 2, 50 + y), (W / 2 + 12, 55 + y), (W / 2, 59 + y)], n=3), "black", olw=1.0, shade=0, hi=0)
    else:
        c.poly(smooth([(W / 2 - 22, 34 + y), (W / 2 - 16, 16 + y), (W / 2 + 16, 16 + y), (W / 2 + 22, 34 + y), (W / 2, 26 + y)], n=4), "black", olw=1.6, shade=0, hi=0.2)
        c.rect(W / 2 - 23, 24 + y, W / 2 + 23, 30 + y, "red", r=2, olw=1.4, shade=0, hi=0)
    if hit:
        c.line([(W / 2 - 12, 38 + y), (W / 2 - 5, 42 + y), (W / 2 - 12, 46 + y)], "black", 2.2, ol=None)
        c.line([(W / 2 + 12, 38 + y), (W / 2 + 5, 42 + y), (W / 2 + 12, 46 + y)], "black", 2.2, ol=None)
        c.ellipse(W / 2, 56 + y, 6, 5, "deep_red", olw=1.2, shade=0, hi=0)
        c.poly(star_points(W - 14, 20, 10, 4, 5), "yellow", olw=1.4, shade=0, hi=0)
    else:
        c.circle(W / 2 - 8, 40 + y, 2.6, "black", ol=None, shade=0, hi=0)
        c.circle(W / 2 + 8, 40 + y, 2.6, "black", ol=None, shade=0, hi=0)
        c.line([(W / 2 - 8, 52 + y), (W / 2, 55 + y), (W / 2 + 8, 52 + y)], "deep_red", 1.8, ol=None)
    return c.result()


def shawarma_stand(W=250, H=250):
    """The shawarma stall: a counter with a turning meat cone, a menu board and a canopy."""
    c = Canvas(W, H, olw=2.4)
    c.rect(14, 30, W - 14, 48, "dark_wood", r=3)
    awning(c, 8, W - 8, 44, 20, "orange", "cream", 7)
    c.text(W / 2, 22, "沙威玛", 28, "yellow", stroke=2.0, stroke_fill="deep_red")
    c.rect(20, 60, 28, 150, "steel", olw=1.8)
    c.rect(W - 28, 60, W - 20, 150, "steel", olw=1.8)
    # the cone on its spit
    c.rect(168, 70, 172, 152, "steel", ol=INK, olw=1.2, shade=0, hi=0)
    c.poly(smooth([(150, 82), (190, 82), (186, 118), (180, 146), (160, 146), (154, 118)], n=5), (190, 110, 60), sd=10)
    for k in range(5):
        c.line([(153 + k, 90 + k * 12), (187 - k, 92 + k * 12)], darker((190, 110, 60), 0.35), 1.6, ol=None)
    c.rect(150, 146, 190, 154, "steel", olw=1.6)
    c.ellipse(170, 160, 22, 6, "orange", ol=None, shade=0, hi=0, alpha=160)
    # counter
    c.rect(10, 150, W - 10, H - 10, "red", r=4, sd=12)
    c.rect(10, 150, W - 10, 164, "cream", r=3, olw=2.0)
    c.rect(28, 176, 128, H - 24, "cream", r=4, olw=1.8, shade=0.1, hi=0)
    c.text(78, 192, "正宗", 14, "red")
    c.text(78, 214, "¥15", 18, "deep_red")
    c.circle(176, 204, 26, "yellow", olw=2.0)
    c.text(176, 204, "香", 24, "red")
    return c.result()


def market_stand(W=290, H=230):
    """A fruit and vegetable stall: crates of produce under a striped umbrella canopy."""
    c = Canvas(W, H, olw=2.4)
    rng = random.Random(501)
    c.rect(W / 2 - 4, 40, W / 2 + 4, 140, "steel", olw=1.8)
    c.poly(smooth([(10, 56), (W / 2, 8), (W - 10, 56)], closed=False, n=8) + [(W - 10, 56), (10, 56)], "green", sd=10)
    for k in range(7):
        x = 10 + k * (W - 20) / 6
        c.line([(W / 2, 10), (x, 56)], darker("green", 0.3), 1.4, ol=None)
    c.rect(8, 50, W - 8, 60, "cream", r=3, olw=1.8)
    c.rect(20, 120, W - 20, H - 10, "dark_wood", r=3, sd=10)
    c.rect(26, 190, W - 26, 210, "cream", r=3, olw=1.6, shade=0, hi=0)
    c.text(W / 2, 200, "新鲜水果  便宜卖", 14, "red")
    crates = [(28, "red"), (96, "orange"), (164, "yellow"), (232 - 12, "green")]
    for x, fruit in crates:
        c.rect(x, 132, x + 60, 176, "wood", r=2, olw=2.0, sd=5)
        c.line([(x + 4, 154), (x + 56, 154)], darker("wood", 0.4), 1.2, ol=None)
        for j in range(7):
            fx = x + 8 + (j % 4) * 14 + (j // 4) * 7
            fy = 128 - (j // 4) * 9 + rng.uniform(-1, 1)
            r = 8 if fruit != "green" else 10
            c.circle(fx, fy, r, fruit, olw=1.4, sd=3, hd=2)
            if fruit in ("red", "orange"):
                c.line([(fx, fy - r), (fx + 2, fy - r - 3)], "green", 1.6, ol=None)
    c.rect(40, 82, 110, 112, "cream", r=4, olw=1.8)
    c.text(75, 97, "特价", 17, "red")
    return c.result()


def shawarma_item(W=56, H=56):
    """A wrapped shawarma roll: flatbread, a foil collar and filling peeking out."""
    c = Canvas(W, H, olw=2.0)
    c.poly(smooth([(10, 42), (16, 12), (32, 6), (46, 14), (46, 40), (28, 50)], n=5), (232, 196, 130), sd=6)
    c.poly(smooth([(16, 14), (28, 9), (40, 14), (30, 20)], n=4), "green", olw=1.4, shade=0, hi=0.2)
    c.circle(22, 14, 3.5, "red", olw=1.0, shade=0, hi=0)
    c.poly([(8, 32), (48, 26), (48, 46), (28, 52), (10, 46)], "steel", sd=4)
    c.line([(12, 38), (46, 33)], lighter("steel", 0.5), 1.4, ol=None)
    return c.result()


def kid_car(W=170, H=130):
    """The coin-operated ride-on toy car of the playground: round, yellow and red, on a base."""
    c = Canvas(W, H, olw=2.4)
    c.rect(10, H - 22, W - 10, H - 6, "blue", r=6)
    c.poly(smooth([(18, 92), (20, 62), (44, 56), (62, 30), (112, 28), (130, 54), (156, 62), (158, 92)], n=6), "yellow", sd=12, save="car")
    c.poly(smooth([(70, 36), (108, 35), (120, 54), (66, 54)], n=3), (170, 220, 240), olw=1.8, shade=0, hi=0.35)
    c.rect(18, 74, 158, 82, "red", ol=None, shade=0, hi=0, clip="car")
    c.circle(144, 70, 6, "white", olw=1.4, shade=0, hi=0)
    c.circle(44, 98, 15, "dark", sd=5)
    c.circle(44, 98, 6, "steel", shade=0, hi=0)
    c.circle(132, 98, 15, "dark", sd=5)
    c.circle(132, 98, 6, "steel", shade=0, hi=0)
    c.circle(92, 66, 11, "red", olw=1.8)
    c.text(92, 66, "投", 11, "white")
    c.text(W / 2, H - 14, "快乐童年", 11, "yellow")
    return c.result()


def nailong_seated(W=76, H=84):
    """The kid riding the toy: a round yellow milk dragon, sitting, arms up."""
    c = Canvas(W, H, olw=2.2)
    c.ellipse(W / 2, 58, 28, 24, "yellow", sd=8)
    c.ellipse(W / 2, 62, 16, 14, "cream", ol=None, shade=0, hi=0)
    c.line([(14, 50), (6, 34)], "yellow", 10)
    c.line([(W - 14, 50), (W - 6, 34)], "yellow", 10)
    c.ellipse(W / 2, 30, 26, 22, "yellow", sd=7)
    c.poly([(W / 2 - 16, 12), (W / 2 - 10, 2), (W / 2 - 6, 12)], "cream", olw=1.6, shade=0, hi=0)
    c.poly([(W / 2 + 6, 12), (W / 2 + 10, 2), (W / 2 + 16, 12)], "cream", olw=1.6, shade=0, hi=0)
    c.circle(W / 2 - 9, 28, 3.6, "black", ol=None, shade=0, hi=0)
    c.circle(W / 2 + 9, 28, 3.6, "black", ol=None, shade=0, hi=0)
    c.circle(W / 2 - 8, 27, 1.2, "white", ol=None, shade=0, hi=0)
    c.circle(W / 2 + 10, 27, 1.2, "white", ol=None, shade=0, hi=0)
    c.ellipse(W / 2, 38, 7, 5, "deep_red", olw=1.2, shade=0, hi=0)
    c.ellipse(W / 2 - 17, 35, 4, 2.5, "pink", ol=None, shade=0, hi=0)
    c.ellipse(W / 2 + 17, 35, 4, 2.5, "pink", ol=None, shade=0, hi=0)
    return c.result()


def swing_frame(W=220, H=240):
    """The playground swing's A-frame (the seat hangs from the bar, drawn separately)."""
    c = Canvas(W, H, olw=2.4)
    for x0, x1 in ((16, 40), (W - 16, W - 40)):
        c.line([(x0, H - 6), (x1 + (8 if x0 < W / 2 else -8), 18)], "red", 9)
        c.line([(x0 + (30 if x0 < W / 2 else -30), H - 6), (x1 + (8 if x0 < W / 2 else -8), 18)], darker("red", 0.2), 9)
    c.line([(40, 16), (W - 40, 16)], "steel", 10)
    c.circle(W / 2, 20, 4, "dark", olw=1.2, shade=0, hi=0)
    return c.result()


def swing_seat(W=80, H=170):
    """The swing's seat with its two chains; pivot at the top (the bar)."""
    c = Canvas(W, H, olw=1.8)
    for x in (14, W - 14):
        for k in range(14):
            y = 4 + k * 10.5
            c.ellipse(x, y + 5, 3, 5.5, "steel", olw=1.2, shade=0, hi=0)
    c.rect(4, H - 22, W - 4, H - 8, "blue", r=4, sd=4)
    return c.result()


def cat_seated(W=70, H=70, colour="orange"):
    """The cat minion sitting on the swing, an orange tabby with its mouth open to speak."""
    c = Canvas(W, H, olw=2.0)
    col = PAL[colour]
    c.ellipse(W / 2, 50, 20, 17, col, sd=6)
    c.line(smooth([(W / 2 + 18, 58), (W - 4, 50), (W - 8, 36)], closed=False), col, 6)
    c.poly([(W / 2 - 20, 22), (W / 2 - 18, 4), (W / 2 - 6, 14)], col, olw=1.8, shade=0, hi=0)
    c.poly([(W / 2 + 20, 22), (W / 2 + 18, 4), (W / 2 + 6, 14)], col, olw=1.8, shade=0, hi=0)
    c.ellipse(W / 2, 26, 21, 16, col, sd=5)
    for k in (-1, 1):
        c.line([(W / 2 + k * 8, 13), (W / 2 + k * 6, 19)], darker(col, 0.4), 2, ol=None)
    c.circle(W / 2 - 8, 24, 3, "black", ol=None, shade=0, hi=0)
    c.circle(W / 2 + 8, 24, 3, "black", ol=None, shade=0, hi=0)
    c.ellipse(W / 2, 33, 5, 4, "deep_red", olw=1.2, shade=0, hi=0)
    for k in (-1, 1):
        c.line([(W / 2 + k * 12, 30), (W / 2 + k * 22, 28)], "white", 1.0, ol=None)
    return c.result()


def first_frame(img, frames):
    """The first frame of a strip of `frames` frames."""
    return img.crop((0, 0, img.width // frames, img.height))


def sand_pile(n=4, W=190, H=84):
    """The sand pile: whole, then scattered as it is destroyed (strip, left to right)."""
    frames = []
    rng0 = random.Random(601)
    pebbles = [(rng0.uniform(30, W - 30), rng0.uniform(0.3, 0.9)) for _ in range(10)]
    for i in range(n):
        c = Canvas(W, H, olw=2.2)
        k = 1 - i / (n - 1) * 0.8
        hgt = 58 * k + 6
        spread = 1 + i * 0.12
        pts = smooth([(W / 2 - 84 * spread, H - 6), (W / 2 - 50, H - 6 - hgt * 0.6), (W / 2 - 8, H - 6 - hgt),
                      (W / 2 + 30, H - 6 - hgt * 0.85), (W / 2 + 84 * spread, H - 6), (W / 2, H - 2)], n=6)
        pts = [(max(3, min(W - 3, x)), y) for x, y in pts]
        c.poly(pts, (226, 186, 120), sd=10, hd=6, save="sand")
        for px, py in pebbles:
            y = H - 6 - hgt * py * 0.7
            c.circle(px, y, 2.2, darker((226, 186, 120), 0.35), ol=None, shade=0, hi=0, clip="sand")
        if i == 0:
            c.line([(W / 2 + 20, H - 60), (W / 2 + 34, H - 86)], "red", 4, olw=1.4)  # a toy spade
            c.poly([(W / 2 + 12, H - 62), (W / 2 + 28, H - 56), (W / 2 + 24, H - 44), (W / 2 + 10, H - 48)], "red", olw=1.6)
        if i > 0:
            for j in range(4 + i * 2):
                rr = random.Random(j * 7 + i)
                x = rr.uniform(8, W - 8)
                c.circle(x, H - 6 - rr.uniform(0, 10), rr.uniform(2, 5), (226, 186, 120), olw=1.2, shade=0, hi=0.2)
        frames.append(c.result())
    return strip(frames)


def football(S=56):
    c = Canvas(S, S, olw=2.0)
    r = S / 2 - 4
    c.circle(S / 2, S / 2, r, "white", sd=7, save="ball")
    pent = [(S / 2 + math.cos(-math.pi / 2 + k * math.tau / 5) * r * 0.36, S / 2 + math.sin(-math.pi / 2 + k * math.tau / 5) * r * 0.36) for k in range(5)]
    c.poly(pent, "black", ol=None, shade=0, hi=0)
    for k in range(5):
        a = -math.pi / 2 + k * math.tau / 5
        x, y = S / 2 + math.cos(a) * r * 0.98, S / 2 + math.sin(a) * r * 0.98
        c.circle(x, y, r * 0.3, "black", ol=None, shade=0, hi=0, clip="ball")
        c.line([pent[k], (S / 2 + math.cos(a) * r * 0.7, S / 2 + math.sin(a) * r * 0.7)], "black", 1.4, ol=None)
    c.circle(S / 2 - r * 0.4, S / 2 - r * 0.45, r * 0.18, "white", ol=None, shade=0, hi=0, alpha=200)
    return c.result()


def basketball(S=56):
    c = Canvas(S, S, olw=2.0)
    r = S / 2 - 4
    cx = cy = S / 2
    c.circle(cx, cy, r, "orange", sd=7, save="ball")
    c.line([(cx - r, cy), (cx + r, cy)], INK, 1.6, ol=None, clip="ball")
    c.line([(cx, cy - r), (cx, cy + r)], INK, 1.6, ol=None, clip="ball")
    c.line(smooth([(cx - r * 0.6, cy - r), (cx - r * 0.3, cy), (cx - r * 0.6, cy + r)], closed=False), INK, 1.6, ol=None, clip="ball")
    c.line(smooth([(cx + r * 0.6, cy - r), (cx + r * 0.3, cy), (cx + r * 0.6, cy + r)], closed=False), INK, 1.6, ol=None, clip="ball")
    return c.result()


def goal(W=170, H=290):
    """A football goal seen along the street: near post low, far post high, net behind (left)."""
    c = Canvas(W, H, olw=2.4)
    near_x, near_y = 124, H - 8  # foot of the near post
    far_x, far_y = 150, 110  # foot of the far post
    hgt = 104
    back = -80  # the net's depth, toward the outside of the pitch
    nt = [(near_x, near_y - hgt), (far_x, far_y - hgt)]  # crossbar ends
    nb = [(near_x + back, near_y - 10), (far_x + back, far_y - 16)]  # where the net meets the ground
    c.poly([nt[0], nt[1], nb[1], nb[0]], (236, 236, 244), ol=None, shade=0, hi=0, alpha=60)
    c.poly([nt[0], (near_x, near_y), nb[0]], (236, 236, 244), ol=None, shade=0, hi=0, alpha=50)
    for k in range(13):
        u = k / 12
        top = (nt[0][0] + (nt[1][0] - nt[0][0]) * u, nt[0][1] + (nt[1][1] - nt[0][1]) * u)
        bot = (nb[0][0] + (nb[1][0] - nb[0][0]) * u, nb[0][1] + (nb[1][1] - nb[0][1]) * u)
        c.line([top, bot], "white", 1.4, ol=None, alpha=210)
    for k in range(1, 8):
        u = k / 8
        p0 = (nt[0][0] + (nb[0][0] - nt[0][0]) * u, nt[0][1] + (nb[0][1] - nt[0][1]) * u)
        p1 = (nt[1][0] + (nb[1][0] - nt[1][0]) * u, nt[1][1] + (nb[1][1] - nt[1][1]) * u)
        c.line([p0, p1], "white", 1.4, ol=None, alpha=210)
    c.line([nb[0], nb[1]], "steel", 4, olw=1.6)
    c.line([(far_x, far_y), (far_x, far_y - hgt)], darker("white", 0.15), 8)
    c.line([(far_x, far_y - hgt), (near_x, near_y - hgt)], "white", 8)
    c.line([(near_x, near_y), (near_x, near_y - hgt)], "white", 9)
    c.line([(near_x + 2, near_y - 4), (near_x + 2, near_y - hgt + 4)], darker("white", 0.2), 2.5, ol=None)
    return c.result()


def ring(c: Canvas, cx, cy, rx, ry, col, w, olw=2.0):
    pts = [(cx + math.cos(a) * rx, cy + math.sin(a) * ry) for a in [math.tau * k / 48 for k in range(49)]]
    c.line(pts, col, w, olw=olw)


def hoop(W=150, H=350):
    """The basketball stand: a pole, a backboard and a rim with its net (net drawn separately too)."""
    c = Canvas(W, H, olw=2.4)
    c.rect(14, H - 24, 70, H - 6, "dark", r=4)
    c.line([(40, H - 20), (40, 90), (70, 70)], "blue", 10)
    c.rect(64, 14, W - 8, 96, "white", r=3, sd=6)
    c.rect(92, 48, W - 36, 82, "white", ol="red", olw=2.4, shade=0, hi=0)
    c.rect(100, 92, 112, 100, "steel", olw=1.6)
    ring(c, 106, 100, 24, 6, "orange", 3.5)
    return c.result()


def hoop_net(n=3, W=64, H=64):
    """The hoop's net: still, swishing (a ball drops through), settling."""
    frames = []
    for i in range(n):
        c = Canvas(W, H, olw=1.2)
        sway = [0, 6, -3][i]
        stretch = [0, 10, 3][i]
        top = [(6 + k * 10.4, 6) for k in range(6)]
        bottom = [(W / 2 - 14 + k * 5.6 + sway, 44 + stretch) for k in range(6)]
        for a, b in zip(top, bottom):
            c.line([a, b], "white", 1.6, olw=0.8)
        for a, b in zip(top, bottom[::-1]):
            c.line([a, b], "white", 1.6, olw=0.8)
        ring(c, W / 2, 6, W / 2 - 6, 4, "orange", 3.0, olw=1.6)
        frames.append(c.result())
    return strip(frames)


def score_board(W=250, H=160):
    """The pitch score board: two number windows (the game writes the scores) and a title."""
    c = Canvas(W, H, olw=2.4)
    c.rect(40, 100, 50, H - 4, "steel", olw=1.8)
    c.rect(W - 50, 100, W - 40, H - 4, "steel", olw=1.8)
    c.rect(8, 8, W - 8, 112, "navy", r=8, sd=8)
    c.rect(W / 2 - 46, 2, W / 2 + 46, 28, "red", r=6)
    c.text(W / 2, 15, "比分", 17, "yellow", stroke=1.0)
    for x in (24, W - 104):
        c.rect(x, 38, x + 80, 102, (20, 16, 26), r=4, olw=1.8, shade=0, hi=0)
    c.text(W / 2, 70, ":", 28, "yellow")
    c.text(64, 108, "", 1, "white")
    return c.result()


def car(body, W=300, H=136, kind="sedan", trim=None):
    """A city car in side view, facing left (the code mirrors it)."""
    c = Canvas(W, H, olw=2.6)
    shadow = c.layer()
    shadow.ellipse(W / 2, H - 8, W / 2 - 14, 7, (30, 18, 40), ol=None, shade=0, hi=0)
    c.paste(shadow, blur=2, alpha=0.5)
    if kind == "taxi":
        roof = [(86, 50), (110, 20), (200, 20), (232, 50)]
    else:
        roof = [(80, 52), (108, 20), (196, 20), (236, 52)]
    hull = smooth([(12, 98), (14, 70), (40, 56), (80, 52), (236, 52), (280, 60), (292, 78), (290, 104), (14, 108)], n=6)
    c.poly(roof, body, sd=6, hd=4)
    c.poly(hull, body, sd=12, hd=6, save="hull")
    glass = (128, 176, 214)
    c.poly([(92, 50), (114, 26), (150, 26), (150, 50)], glass, olw=2.0, shade=0, hi=0.3)
    c.poly([(158, 50), (158, 26), (192, 26), (220, 50)], glass, olw=2.0, shade=0, hi=0.3)
    c.line([(154, 52), (154, 100)], darker(body, 0.4), 1.6, ol=None)
    c.line([(16, 78), (290, 80)], lighter(body, 0.3), 2.2, ol=None, clip="hull")
    c.rect(130, 62, 144, 66, "steel", r=2, olw=1.0, shade=0, hi=0)
    c.rect(196, 62, 210, 66, "steel", r=2, olw=1.0, shade=0, hi=0)
    c.ellipse(18, 76, 6, 7, "yellow", olw=1.4, shade=0, hi=0)  # headlight (front is left)
    c.rect(282, 66, 292, 78, "red", r=2, olw=1.4, shade=0, hi=0)
    c.rect(8, 94, 40, 104, "steel", r=3, olw=1.6)
    c.rect(264, 94, 294, 104, "steel", r=3, olw=1.6)
    if kind == "taxi":
        c.rect(138, 8, 178, 20, "yellow", r=3, olw=1.8)
        c.text(158, 14, "TAXI", 8, "black")
        c.rect(60, 72, 250, 80, trim or "white", ol=None, shade=0, hi=0, clip="hull")
    if kind == "police":
        c.rect(142, 10, 152, 20, "blue", r=2, olw=1.4)
        c.rect(152, 10, 162, 20, "red", r=2, olw=1.4)
    for x in (70, 232):
        c.circle(x, 104, 22, "black", sd=6)
        c.circle(x, 104, 11, "steel", sd=3)
        c.circle(x, 104, 3, "dark", ol=None, shade=0, hi=0)
    return c.result()


def car_front(body, W=210, H=180):
    """A car coming straight at the camera, for the road crossing where traffic runs into the depth."""
    c = Canvas(W, H, olw=2.6)
    shadow = c.layer()
    shadow.ellipse(W / 2, H - 10, W / 2 - 10, 9, (30, 18, 40), ol=None, shade=0, hi=0)
    c.paste(shadow, blur=2, alpha=0.5)
    for x in (36, W - 36):
        c.rect(x - 16, H - 44, x + 16, H - 8, "black", r=6, sd=4)
    c.poly(smooth([(40, 64), (60, 22), (W - 60, 22), (W - 40, 64)], n=4), body, sd=6, hd=4)
    c.poly(smooth([(60, 60), (74, 30), (W - 74, 30), (W - 60, 60)], n=3), (128, 176, 214), olw=2.0, shade=0, hi=0.3)
    c.rect(14, 60, W - 14, H - 30, body, r=20, sd=10, hd=6)
    c.rect(24, 116, W - 24, 134, darker(body, 0.45), r=6, olw=1.8, shade=0, hi=0)
    for k in range(6):
        c.line([(40 + k * 26, 118), (40 + k * 26, 132)], "steel", 2.0, ol=None)
    for x in (40, W - 40):
        glow = c.layer()
        glow.circle(x, 92, 20, (255, 240, 180), ol=None, shade=0, hi=0)
        c.paste(glow, blur=5, alpha=0.7)
        c.ellipse(x, 92, 18, 12, (255, 246, 210), olw=2.0, shade=0, hi=0)
    c.rect(W / 2 - 26, 140, W / 2 + 26, 154, "white", r=2, olw=1.6, shade=0, hi=0)
    c.text(W / 2, 147, "京A·8888", 9, "navy")
    c.rect(8, H - 40, W - 8, H - 26, "steel", r=5, olw=1.8)
    c.rect(4, 64, 18, 78, body, r=3, olw=1.6)
    c.rect(W - 18, 64, W - 4, 78, body, r=3, olw=1.6)
    return c.result()


def fall_marker(W=240, H=80):
    """The warning ring on the floor where one of the boss's weights will land."""
    c = Canvas(W, H, olw=2.0)
    c.ellipse(W / 2, H / 2, W / 2 - 6, H / 2 - 6, (230, 50, 50), shade=0, hi=0, alpha=90)
    c.ellipse(W / 2, H / 2, W / 2 - 20, H / 2 - 14, (230, 50, 50), ol=(255, 230, 120), olw=2.0, shade=0, hi=0, alpha=60)
    for k in range(8):
        a = math.tau * k / 8
        x, y = W / 2 + math.cos(a) * (W / 2 - 14), H / 2 + math.sin(a) * (H / 2 - 11)
        c.circle(x, y, 3, (255, 230, 120), ol=None, shade=0, hi=0)
    return c.result()


def bus_shelter(W=360, H=280):
    """The bus stop of the first street: roof, posts, a back panel with an ad and a bench."""
    c = Canvas(W, H, olw=2.4)
    c.rect(20, 36, 28, H - 8, "steel", olw=1.8)
    c.rect(W - 28, 36, W - 20, H - 8, "steel", olw=1.8)
    c.rect(36, 60, W - 36, H - 70, (150, 200, 220), r=2, olw=2.0, shade=0, hi=0.0, alpha=130)
    c.rect(W - 150, 70, W - 46, H - 80, "cream", r=3, olw=2.0, shade=0.1, hi=0)
    c.text(W - 98, 96, "夜市美食节", 14, "red")
    c.circle(W - 98, 140, 26, "orange", olw=1.8)
    c.text(W - 98, 140, "吃", 26, "white", stroke=1.2)
    c.rect(50, 76, 170, 130, "navy", r=3, olw=1.8, shade=0, hi=0)
    c.text(110, 92, "公交站", 15, "white")
    for k, route in enumerate(("11路  夜市", "26路  体育场", "8路  地下通道")):
        c.text(58, 108 + k * 9, route, 7, "cream", anchor="lm")
    c.rect(40, H - 64, W - 40, H - 52, "wood", r=3, olw=2.0)
    c.rect(56, H - 52, 62, H - 8, "steel", olw=1.4)
    c.rect(W - 62, H - 52, W - 56, H - 8, "steel", olw=1.4)
    c.rect(6, 20, W - 6, 42, "blue", r=4, sd=6)
    c.rect(6, 20, W - 6, 26, lighter("blue", 0.3), r=3, ol=None, shade=0, hi=0)
    return c.result()


def bus_stop_sign(W=80, H=260):
    """The stop's sign pole (the shelter's second mask sprite)."""
    c = Canvas(W, H, olw=2.2)
    c.rect(W / 2 - 4, 50, W / 2 + 4, H - 6, "steel", olw=1.8)
    c.rect(8, 8, W - 8, 70, "white", r=6, sd=5)
    c.rect(12, 12, W - 12, 34, "blue", r=4, olw=1.4, shade=0, hi=0)
    c.text(W / 2, 23, "公交", 13, "white")
    c.text(W / 2, 52, "夜市站", 12, "navy")
    return c.result()


def pillar(W=110, H=400):
    """An underpass pillar: concrete with a tiled band and a torn poster."""
    c = Canvas(W, H, olw=2.4)
    col = (150, 144, 150)
    c.rect(14, 18, W - 14, H - 12, col, sd=16, hd=8, sdir=(1, 0), save="p")
    c.rect(6, 4, W - 6, 24, lighter(col, 0.1), r=2)
    c.rect(6, H - 22, W - 6, H - 4, darker(col, 0.1), r=2)
    for k in range(6):
        y = H - 120 + k * 16
        c.line([(16, y), (W - 16, y)], darker(col, 0.25), 1.0, ol=None, clip="p")
    c.rect(18, H - 124, W - 18, H - 28, (120, 160, 160), ol=None, shade=0, hi=0, alpha=90, clip="p")
    c.rect(26, 110, W - 26, 190, "cream", r=2, olw=1.6, shade=0.05, hi=0)
    c.poly([(W - 26, 170), (W - 26, 190), (W - 46, 190)], col, olw=1.4, shade=0, hi=0)
    c.text(W / 2, 130, "寻猫", 16, "red")
    c.circle(W / 2, 156, 12, "orange", olw=1.2, shade=0, hi=0)
    c.line([(24, 60), (40, 80), (34, 96)], darker(col, 0.4), 1.2, ol=None)
    return c.result()


def stair_barrier(W=240, H=90):
    """The barrier across the stairs down until the first room is cleared: red-white boards."""
    c = Canvas(W, H, olw=2.2)
    for x in (24, W - 24):
        c.rect(x - 5, 20, x + 5, H - 12, "steel", olw=1.8)
        c.rect(x - 16, H - 14, x + 16, H - 4, "dark", r=3)
    c.rect(8, 20, W - 8, 44, "white", r=4, save="board")
    for k in range(-2, 14):
        x = 8 + k * 24
        c.poly([(x, 44), (x + 12, 20), (x + 24, 20), (x + 12, 44)], "red", ol=None, shade=0, hi=0, clip="board")
    c.rect(W / 2 - 40, 50, W / 2 + 40, 72, "yellow", r=3, olw=1.8)
    c.text(W / 2, 61, "禁止通行", 13, "black")
    return c.result()


def stairs_down(W=240, H=150):
    """The opening of the stairs down to the underpass, set into the front pavement."""
    c = Canvas(W, H, olw=2.4)
    c.rect(10, 10, W - 10, H - 6, (70, 62, 74), r=3, sd=0.1, shade=0)
    for k in range(6):
        y = 18 + k * 21
        shade = mix((150, 140, 146), (50, 44, 58), k / 6)
        c.rect(16, y, W - 16, y + 14, shade, r=1, olw=1.4, shade=0, hi=0.2)
    for x in (10, W - 10):
        c.line([(x, H - 6), (x, 4)], "steel", 5, olw=1.6)
    c.line([(10, 4), (W - 10, 4)], "steel", 5, olw=1.6)
    c.rect(W / 2 - 40, 0, W / 2 + 40, 16, "green", r=3, olw=1.8)
    c.text(W / 2, 8, "地下通道", 10, "white")
    return c.result()


def street_lamp(W=90, H=330):
    c = Canvas(W, H, olw=2.2)
    c.rect(W / 2 - 5, 40, W / 2 + 5, H - 10, "dark", olw=1.8)
    c.rect(W / 2 - 14, H - 20, W / 2 + 14, H - 4, "dark", r=3)
    glow = c.layer()
    glow.circle(W / 2, 34, 34, (255, 214, 120), ol=None, shade=0, hi=0)
    c.paste(glow, blur=8, alpha=0.6)
    c.poly([(W / 2 - 22, 28), (W / 2 + 22, 28), (W / 2 + 12, 12), (W / 2 - 12, 12)], "dark", olw=2.0)
    c.ellipse(W / 2, 32, 16, 7, (255, 236, 170), olw=1.8, shade=0, hi=0)
    return c.result()


def lantern(W=70, H=110):
    """A red paper lantern with a gold cap and tassel."""
    c = Canvas(W, H, olw=2.2)
    c.line([(W / 2, 0), (W / 2, 14)], "gold", 2.0, olw=1.0)
    c.rect(W / 2 - 12, 12, W / 2 + 12, 20, "gold", r=2, olw=1.6)
    c.ellipse(W / 2, 50, 30, 32, "red", sd=10, save="l")
    for k in (-18, -8, 8, 18):
        c.line(smooth([(W / 2 + k * 0.5, 20), (W / 2 + k, 50), (W / 2 + k * 0.5, 80)], closed=False), "deep_red", 1.4, ol=None, clip="l")
    c.text(W / 2, 50, "福", 22, "gold")
    c.rect(W / 2 - 12, 80, W / 2 + 12, 88, "gold", r=2, olw=1.6)
    for k in range(5):
        c.line([(W / 2 - 6 + k * 3, 88), (W / 2 - 7 + k * 3.5, H - 4)], "red", 1.6, olw=0.8)
    return c.result()


def traffic_light(W=70, H=300):
    c = Canvas(W, H, olw=2.2)
    c.rect(W / 2 - 4, 80, W / 2 + 4, H - 6, "dark", olw=1.6)
    c.rect(14, 6, W - 14, 96, "dark", r=8)
    for k, col in enumerate(("red", "yellow", "green")):
        c.circle(W / 2, 22 + k * 28, 10, darker(col, 0.5) if k else col, olw=1.4, shade=0, hi=0.2)
    return c.result()


def build(s) -> None:
    s.world(G, "barrel", barrel("oil"), pivot=(0.5, 0.5), note="throwable (Drop_Item_Control); pivot at the centre")
    s.world(G, "barrel_explosive", barrel("explosive"), pivot=(0.5, 0.5), note="exploding prop")
    s.world(G, "gas_tank", gas_tank(), pivot=(0.5, 0.5), note="exploding prop")
    s.world(G, "crate", crate(), pivot=(0.5, 0.0))
    s.world(G, "crate_pieces", crate_pieces(), frames=4, pivot=(0.5, 0.5), note="debris: plank, short plank, corner, splinter")
    s.world(G, "trash_bin", trash_bin(), pivot=(0.5, 0.5), note="throwable prop")
    s.world(G, "kebab_stand", kebab_stand(), pivot=(0.5, 0.0))
    s.world(G, "kebab_vendor", vendor("kebab"), pivot=(0.5, 0.0), note="the stand's boss sprite, drawn behind the stand with its feet 1.4 above the stand's; the code flashes it red")
    frames = [vendor("shawarma", bob=0), vendor("shawarma", bob=2), vendor("shawarma", hit=True)]
    s.world(G, "shawarma_vendor", strip(frames), frames=3, pivot=(0.5, 0.0),
            note="frames: idle, idle (breath), hit; shaweima_boss loops 0-1, shaweima_build shows 2; behind the stand, feet 0.6 above the stand's")
    s.world(G, "shawarma_stand", shawarma_stand(), pivot=(0.5, 0.0))
    s.world(G, "market_stand", market_stand(), pivot=(0.5, 0.0))
    s.world(G, "shawarma_item", shawarma_item(), pivot=(0.5, 0.5), note="spins in flight")
    s.world(G, "kid_car", kid_car(), pivot=(0.5, 0.0), note="the ride-on toy; the kid sits at about (0, 0.75)")
    s.world(G, "kid_seated", nailong_seated(), pivot=(0.5, 0.0), note="the milk dragon riding the toy")
    s.world(G, "swing_frame", swing_frame(), pivot=(0.5, 0.0))
    s.world(G, "swing_seat", swing_seat(), pivot=(0.5, 1.0), note="pivot at the bar, 0.2 below the frame's top")
    s.world(G, "cat_seated", cat_seated(), pivot=(0.5, 0.0), note="the cat on the swing")
    sand = sand_pile()
    s.world(G, "sand_pile", sand, frames=4, pivot=(0.5, 0.0), note="idle shows frame 0; Destroy_sand runs 0-3")
    s.world(G, "sand_pile_idle", first_frame(sand, 4), pivot=(0.5, 0.0), note="frame 0 of sand_pile, for a plain sprite")
    s.world(G, "football", football(), pivot=(0.5, 0.5), note="the ball of room 3 (radius 0.25)")
    s.world(G, "basketball", basketball(), pivot=(0.5, 0.5), note="the ball's basketball form")
    s.world(G, "goal_left", goal().transpose(0), pivot=(0.3, 0.0), note="left goal; the near post stands on the pivot")
    s.world(G, "goal_right", goal(), pivot=(0.7, 0.0), note="right goal")
    s.world(G, "hoop", hoop(), pivot=(0.27, 0.0), note="rim centre at (0.4, 2.5) from the pivot")
    net = hoop_net()
    s.world(G, "hoop_net", net, frames=3, pivot=(0.5, 1.0), note="hangs from the rim; Enter_hollo runs 0-2")
    s.world(G, "hoop_net_idle", first_frame(net, 3), pivot=(0.5, 1.0), note="frame 0 of hoop_net, for a plain sprite")
    s.world(G, "score_board", score_board(), pivot=(0.5, 0.0), note="number windows centred at (-0.61, 1.1) and (0.61, 1.1)")
    for name, col, kind in (("car_red", "red", "sedan"), ("car_blue", "blue", "sedan"), ("car_white", "white", "sedan"),
                            ("car_taxi", (74, 170, 110), "taxi"), ("car_black", (50, 46, 60), "sedan")):
        s.world(G, name, car(col, kind=kind), pivot=(0.5, 0.0), note="faces left")
    s.world(G, "car_front_red", car_front("red"), pivot=(0.5, 0.0), note="road crossing: a car driving toward the camera")
    s.world(G, "car_front_blue", car_front("blue"), pivot=(0.5, 0.0), note="road crossing, the other lane")
    s.world(G, "fall_marker", fall_marker(), pivot=(0.5, 0.5), note="where a falling weight will land (range 1.1)")
    s.world(G, "bus_shelter", bus_shelter(), pivot=(0.5, 0.0), note="Mask_Wall main sprite")
    s.world(G, "bus_stop_sign", bus_stop_sign(), pivot=(0.5, 0.0), note="Mask_Wall second sprite")
    s.world(G, "pillar", pillar(), pivot=(0.5, 0.0), note="underpass pillar (Alphe_mask)")
    s.world(G, "stair_barrier", stair_barrier(), pivot=(0.5, 0.0))
    s.world(G, "stairs_down", stairs_down(), pivot=(0.5, 0.0), note="set into the front pavement at x 19-21")
    s.world(G, "street_lamp", street_lamp(), pivot=(0.5, 0.0))
    s.world(G, "lantern", lantern(), pivot=(0.5, 1.0), note="hangs from its string")
    s.world(G, "traffic_light", traffic_light(), pivot=(0.5, 0.0))
