"""Head icons for the HUD's enemy bars: one per enemy identity, plus the player's.

Each icon is a head and shoulders on a round badge in the identity's own colour,
so that it reads at 64 x 64: the badge colour, the headgear and the face differ
from one identity to the next. Drawn at 128 x 128.
"""

from __future__ import annotations

import math

from kit import INK, PAL, Canvas, darker, lighter, mix, smooth, star_points

G = "heads"
S = 128
CX, CY = 64, 68  # face centre
RX, RY = 29, 33  # face radii


def badge(c: Canvas, col) -> None:
    c.circle(64, 64, 60, darker(col, 0.25), olw=3.0, shade=0, hi=0, save="badge")
    c.circle(64, 64, 52, col, ol=None, shade=0.0, hi=0.0)
    c.circle(64, 64, 52, lighter(col, 0.12), ol=None, shade=0, hi=0, alpha=0)


def shoulders(c: Canvas, col, collar=None) -> None:
    c.poly(smooth([(14, 140), (18, 116), (40, 102), (88, 102), (110, 116), (114, 140)], n=5), col, sd=8, clip="badge")
    if collar:
        c.poly([(50, 100), (64, 118), (78, 100)], collar, olw=1.8, shade=0, hi=0, clip="badge")


def face(c: Canvas, skin, rx=RX, ry=RY, cx=CX, cy=CY, ears=True) -> None:
    if ears:
        c.ellipse(cx - rx, cy + 2, 7, 9, skin, olw=2.2, shade=0.2, hi=0)
        c.ellipse(cx + rx, cy + 2, 7, 9, skin, olw=2.2, shade=0.2, hi=0)
    c.ellipse(cx, cy, rx, ry, skin, sd=8, hd=5, save="face")


def eyes(c: Canvas, kind="dot", y=66, dx=11, col="black", cx=CX) -> None:
    if kind == "dot":
        for k in (-1, 1):
            c.ellipse(cx + k * dx, y, 3.4, 4.2, col, ol=None, shade=0, hi=0)
            c.circle(cx + k * dx + 1, y - 1.5, 1.2, "white", ol=None, shade=0, hi=0)
    elif kind == "wide":
        for k in (-1, 1):
            c.ellipse(cx + k * dx, y, 6, 7, "white", olw=1.6, shade=0, hi=0)
            c.circle(cx + k * dx + k, y + 1, 3.2, col, ol=None, shade=0, hi=0)
    elif kind == "narrow":
        for k in (-1, 1):
            c.line([(cx + k * dx - 5, y), (cx + k * dx + 5, y)], col, 2.8, ol=None)
    elif kind == "closed":
        for k in (-1, 1):
            c.line(smooth([(cx + k * dx - 6, y - 1), (cx + k * dx, y + 3), (cx + k * dx + 6, y - 1)], closed=False, n=4), col, 2.4, ol=None)
    elif kind == "shades":
        c.rect(cx - dx - 10, y - 6, cx - dx + 8, y + 6, "black", r=4, olw=1.6, shade=0, hi=0)
        c.rect(cx + dx - 8, y - 6, cx + dx + 10, y + 6, "black", r=4, olw=1.6, shade=0, hi=0)
        c.line([(cx - dx + 8, y - 2), (cx + dx - 8, y - 2)], "black", 2.2, ol=None)
        c.line([(cx - dx - 6, y - 3), (cx - dx, y - 3)], "white", 1.6, ol=None, alpha=180)
        c.line([(cx + dx - 4, y - 3), (cx + dx + 2, y - 3)], "white", 1.6, ol=None, alpha=180)
    elif kind == "round_shades":
        for k in (-1, 1):
            c.circle(cx + k * dx, y, 8, (40, 30, 60), olw=1.8, shade=0, hi=0)
            c.circle(cx + k * dx - 3, y - 3, 2, "white", ol=None, shade=0, hi=0, alpha=200)
        c.line([(cx - dx + 8, y - 1), (cx + dx - 8, y - 1)], "gold", 2.0, ol=None)
    elif kind == "glow":
        for k in (-1, 1):
            c.poly([(cx + k * dx - 7, y - 4 + (2 if k > 0 else 0)), (cx + k * dx + 7, y - 4 + (2 if k < 0 else 0)), (cx + k * dx, y + 4)],
                   col, olw=1.6, shade=0, hi=0)
    elif kind == "teary":
        for k in (-1, 1):
            c.ellipse(cx + k * dx, y, 7, 8, "black", olw=1.2, shade=0, hi=0)
            c.circle(cx + k * dx - 2, y - 3, 2.6, "white", ol=None, shade=0, hi=0)
            c.circle(cx + k * dx + 2, y + 3, 1.4, "white", ol=None, shade=0, hi=0)
            c.ellipse(cx + k * dx, y + 8, 5, 2.5, (140, 200, 250), ol=None, shade=0, hi=0)
    elif kind == "blank":
        for k in (-1, 1):
            c.ellipse(cx + k * dx, y, 5, 3.5, (240, 240, 255), ol=None, shade=0, hi=0)


def brows(c: Canvas, kind="angry", y=56, dx=11, col="black", w=3.2, cx=CX) -> None:
    if kind == "angry":
        for k in (-1, 1):
            c.line([(cx + k * (dx + 7), y - 3), (cx + k * (dx - 5), y + 2)], col, w, ol=None)
    elif kind == "sad":
        for k in (-1, 1):
            c.line([(cx + k * (dx + 7), y + 2), (cx + k * (dx - 5), y - 3)], col, w, ol=None)
    elif kind == "flat":
        for k in (-1, 1):
            c.line([(cx + k * (dx + 6), y), (cx + k * (dx - 5), y)], col, w, ol=None)
    elif kind == "thick":
        for k in (-1, 1):
            c.line([(cx + k * (dx + 8), y - 2), (cx + k * (dx - 6), y + 2)], col, w + 2.4, ol=None)


def mouth(c: Canvas, kind="flat", y=86, cx=CX, w=9) -> None:
    if kind == "flat":
        c.line([(cx - w, y), (cx + w, y)], INK, 2.4, ol=None)
    elif kind == "smile":
        c.line(smooth([(cx - w, y - 2), (cx, y + 3), (cx + w, y - 2)], closed=False, n=4), INK, 2.4, ol=None)
    elif kind == "frown":
        c.line(smooth([(cx - w, y + 2), (cx, y - 3), (cx + w, y + 2)], closed=False, n=4), INK, 2.4, ol=None)
    elif kind == "grin":
        c.poly(smooth([(cx - w - 3, y - 4), (cx + w + 3, y - 4), (cx + w - 1, y + 3), (cx, y + 6), (cx - w + 1, y + 3)], n=3), "white", olw=1.8, shade=0, hi=0)
        c.line([(cx - w, y), (cx + w, y)], INK, 1.2, ol=None)
    elif kind == "open":
        c.ellipse(cx, y + 1, w * 0.8, w * 0.7, "deep_red", olw=1.8, shade=0, hi=0)
        c.ellipse(cx, y + 4, w * 0.5, w * 0.3, "pink", ol=None, shade=0, hi=0)
    elif kind == "smirk":
        c.line(smooth([(cx - w, y), (cx + 2, y + 1), (cx + w, y - 4)], closed=False, n=4), INK, 2.4, ol=None)
    elif kind == "fangs":
        c.poly([(cx - w - 2, y - 3), (cx + w + 2, y - 3), (cx, y + 5)], "deep_red", olw=1.8, shade=0, hi=0)
        c.poly([(cx - w + 1, y - 3), (cx - w + 5, y - 3), (cx - w + 3, y + 3)], "white", ol=None, shade=0, hi=0)
        c.poly([(cx + w - 5, y - 3), (cx + w - 1, y - 3), (cx + w - 3, y + 3)], "white", ol=None, shade=0, hi=0)


def nose(c: Canvas, skin, y=76, cx=CX) -> None:
    c.ellipse(cx, y, 4, 3.2, darker(skin, 0.18), ol=None, shade=0, hi=0)


def cheeks(c: Canvas, y=78, dx=18, cx=CX) -> None:
    for k in (-1, 1):
        c.ellipse(cx + k * dx, y, 5, 3, "pink", ol=None, shade=0, hi=0, alpha=150)


def human(c: Canvas, bg, skin, outfit, collar=None):
    badge(c, bg)
    shoulders(c, outfit, collar)
    face(c, skin)


# ---- the identities -------------------------------------------------------------

def axe_1(c):
    human(c, (150, 40, 48), "skin", "black", "white")
    c.poly(smooth([(28, 48), (36, 30), (64, 22), (92, 30), (100, 48)], closed=False, n=6) + [(100, 48), (28, 48)], "black", sd=5)
    c.ellipse(64, 48, 46, 8, "black", sd=3)
    c.rect(34, 38, 94, 46, "red", ol=None, shade=0, hi=0)
    brows(c, "angry")
    eyes(c, "dot")
    nose(c, "skin")
    c.poly(smooth([(46, 84), (64, 78), (82, 84), (74, 86), (64, 83), (54, 86)], n=3), "black", olw=1.2, shade=0, hi=0)
    mouth(c, "flat", y=91, w=6)


def axe_2(c):
    human(c, (168, 74, 40), "skin_tan", (60, 56, 64), "red")
    c.poly(smooth([(30, 52), (38, 34), (70, 28), (98, 40), (106, 52)], n=6), (112, 108, 116), sd=6)
    c.ellipse(80, 52, 30, 6, darker((112, 108, 116), 0.1), olw=2.0, shade=0.2, hi=0)
    brows(c, "flat")
    eyes(c, "narrow", y=66)
    nose(c, "skin_tan")
    c.line([(74, 72), (88, 84)], "deep_red", 2.2, ol=None)
    c.line([(76, 80), (82, 76)], "deep_red", 1.4, ol=None)
    c.line([(79, 83), (85, 79)], "deep_red", 1.4, ol=None)
    mouth(c, "smirk", y=87)
    c.line([(68, 87), (84, 92)], "cream", 2.0, olw=0.8)
    for k in range(9):
        c.circle(50 + (k % 5) * 7, 94 + (k // 5) * 4, 0.9, darker("skin_tan", 0.4), ol=None, shade=0, hi=0)


def axe_3(c):
    human(c, (126, 36, 96), "skin", (40, 36, 50), "white")
    c.ellipse(64, 44, 22, 8, lighter("skin", 0.2), ol=None, shade=0, hi=0, alpha=140, clip="face")
    c.rect(33, 46, 95, 56, "red", r=3, clip=None, olw=1.8)
    c.poly([(92, 50), (106, 44), (104, 60)], "red", olw=1.6, shade=0, hi=0)
    brows(c, "thick", y=62)
    eyes(c, "dot", y=70)
    nose(c, "skin")
    mouth(c, "grin", y=88)
    c.rect(66, 84, 71, 89, (60, 30, 40), ol=None, shade=0, hi=0)


def gambler_1(c):
    human(c, (40, 120, 70), "skin", (240, 236, 220), "black")
    c.rect(32, 40, 96, 50, "black", ol=None, shade=0, hi=0, clip="face")
    brows(c, "flat", y=58)
    eyes(c, "narrow", y=66)
    nose(c, "skin")
    mouth(c, "smirk", y=86)
    c.line([(74, 88), (92, 94)], "white", 3.4, olw=1.0)
    c.circle(93, 94, 2, "orange", ol=None, shade=0, hi=0)
    c.poly([(26, 50), (102, 50), (112, 60), (16, 60)], (60, 200, 110), olw=2.0, shade=0.1, hi=0.3, alpha=230)
    c.rect(30, 42, 98, 51, darker("green", 0.3), r=3, olw=1.8)


def gambler_2(c):
    human(c, (30, 140, 150), "skin_tan", (80, 40, 100), None)
    c.poly(smooth([(34, 56), (36, 36), (64, 28), (96, 36), (98, 56), (84, 42), (50, 42)], n=5), "black", sd=4, hi=0.4, hd=4)
    for k in range(3):
        c.line([(46 + k * 12, 34), (60 + k * 12, 44)], (90, 90, 110), 1.6, ol=None)
    eyes(c, "round_shades", y=66)
    nose(c, "skin_tan")
    mouth(c, "smile", y=88)
    for k in range(9):
        a = math.pi * (0.2 + 0.6 * k / 8)
        c.circle(64 + math.cos(a) * 30, 90 + math.sin(a) * 20, 3.2, "gold", olw=1.0, shade=0, hi=0.3)


def gambler_3(c):
    human(c, (120, 130, 40), "skin_dark", (200, 60, 60), "white")
    for k in range(12):
        a = math.pi * (1.05 + 0.9 * k / 11)
        c.circle(64 + math.cos(a) * 34, 48 + math.sin(a) * 18, 14, "black", sd=3, hi=0)
    c.circle(64, 40, 20, "black", ol=None, shade=0, hi=0)
    c.poly([(74, 14), (92, 18), (86, 40), (68, 36)], "cream", olw=1.6, shade=0, hi=0)
    c.text(80, 27, "A", 10, "red")
    brows(c, "sad", y=58, w=2.6)
    eyes(c, "wide", y=67)
    nose(c, "skin_dark")
    mouth(c, "grin", y=88, w=11)


def boss(c):
    badge(c, (92, 44, 130))
    shoulders(c, (200, 160, 60), "deep_red")
    face(c, "skin", rx=32, ry=34)
    c.poly(smooth([(32, 62), (30, 40), (48, 24), (80, 24), (98, 40), (96, 62), (90, 44), (64, 38), (38, 44)], n=5), (50, 30, 50), sd=4)
    c.poly([(38, 30), (46, 6), (56, 22), (64, 2), (72, 22), (82, 6), (90, 30)], "gold", sd=4, hd=3)
    c.circle(64, 22, 6, "red", olw=1.6, shade=0, hi=0.3)
    eyes(c, "shades", y=64)
    c.poly(smooth([(36, 80), (44, 100), (64, 108), (84, 100), (92, 80), (80, 90), (64, 86), (48, 90)], n=5), (50, 30, 50), sd=3)
    mouth(c, "grin", y=92, w=8)


def hiphop(c):
    human(c, (236, 130, 40), "skin_dark", (110, 60, 160), None)
    c.poly(smooth([(30, 54), (34, 32), (64, 24), (94, 32), (98, 54)], n=5), "yellow", sd=5)
    c.rect(22, 44, 42, 52, "yellow", r=3, olw=1.8)  # the peak, turned back
    c.rect(28, 60, 38, 80, "black", r=4, olw=1.8)
    c.rect(90, 60, 100, 80, "black", r=4, olw=1.8)
    c.line(smooth([(32, 60), (40, 30), (64, 20), (88, 30), (96, 60)], closed=False), "dark", 3.0, olw=1.2)
    eyes(c, "shades", y=66)
    nose(c, "skin_dark")
    mouth(c, "smirk", y=88)
    c.line(smooth([(40, 104), (64, 118), (88, 104)], closed=False), "gold", 4.0, olw=1.2)
    c.circle(64, 118, 6, "gold", olw=1.4, shade=0, hi=0.3)


def bramo(c):
    human(c, (130, 84, 50), "skin", (90, 110, 60), None)
    c.poly(smooth([(32, 52), (36, 32), (64, 24), (92, 32), (96, 52)], n=5), "red", sd=5)
    for k in range(6):
        c.circle(44 + k * 8, 38 + (k % 2) * 6, 1.8, "white", ol=None, shade=0, hi=0)
    c.poly([(94, 44), (112, 40), (106, 58)], "red", olw=1.6, shade=0, hi=0)
    c.poly(smooth([(34, 74), (40, 102), (64, 112), (88, 102), (94, 74), (80, 88), (48, 88)], n=5), (170, 90, 40), sd=3)
    brows(c, "angry", y=57, col=(120, 60, 30))
    eyes(c, "dot", y=66)
    c.ellipse(75, 66, 8, 7, "black", olw=1.2, shade=0, hi=0)
    c.line([(66, 58), (98, 52)], "black", 2.0, ol=None)
    mouth(c, "frown", y=90, w=6)


def footballer(c):
    badge(c, (200, 50, 50))
    shoulders(c, "red", "yellow")
    face(c, "skin")
    c.poly(smooth([(36, 52), (40, 38), (64, 32), (88, 38), (92, 52), (64, 44)], n=5), "black", sd=2, hi=0)
    c.rect(34, 46, 94, 54, "white", r=3, olw=1.8)
    c.poly(star_points(104, 100, 8, 3.5, 5, rot=-math.pi / 2), "yellow", olw=1.2, shade=0, hi=0)
    brows(c, "sad", y=60)
    eyes(c, "dot", y=68)
    nose(c, "skin")
    mouth(c, "frown", y=88)
    c.poly(smooth([(90, 56), (95, 66), (90, 70), (85, 66)], n=4), (160, 210, 250), olw=1.2, shade=0, hi=0)


def masked(c):
    badge(c, (60, 70, 110))
    shoulders(c, (40, 40, 50), None)
    face(c, (40, 38, 48), ears=False)
    c.rect(36, 58, 92, 74, "red", r=6, olw=1.8, clip="face")
    eyes(c, "wide", y=66, col="black")
    brows(c, "angry", y=56, col=(20, 18, 26))
    for k in range(4):
        c.line([(44 + k * 12, 84), (48 + k * 12, 96)], (60, 58, 70), 1.4, ol=None)


def nailong(c):
    badge(c, (250, 226, 140))
    c.poly([(44, 40), (40, 18), (54, 34)], "cream", olw=2.0, shade=0, hi=0)
    c.poly([(84, 40), (88, 18), (74, 34)], "cream", olw=2.0, shade=0, hi=0)
    c.ellipse(64, 70, 40, 36, "yellow", sd=9)
    c.ellipse(64, 84, 22, 14, "cream", ol=None, shade=0, hi=0)
    eyes(c, "dot", y=62, dx=15)
    cheeks(c, y=76, dx=26)
    c.ellipse(64, 82, 9, 7, "deep_red", olw=1.6, shade=0, hi=0)
    c.ellipse(64, 85, 5, 3, "pink", ol=None, shade=0, hi=0)


def tavi(c):
    human(c, (170, 70, 170), "skin", (60, 40, 80), "gold")
    c.poly([(52, 42), (56, 6), (64, 0), (72, 6), (76, 42)], (150, 60, 220), sd=3)
    for k in range(4):
        c.line([(58 + k * 4, 8 + k * 8), (70 - k * 2, 12 + k * 8)], lighter((150, 60, 220), 0.3), 1.4, ol=None)
    for k in (-1, 1):
        for j in range(2):
            c.line([(64 + k * 16, 74 + j * 6), (64 + k * 26, 74 + j * 6)], (60, 200, 220), 2.4, ol=None, clip="face")
    eyes(c, "shades", y=64)
    nose(c, "skin")
    mouth(c, "smile", y=88)


def swing_fist(c):
    badge(c, (50, 100, 200))
    shoulders(c, (240, 240, 240), None)
    face(c, "skin_tan")
    for k in range(7):
        x = 34 + k * 10
        c.poly([(x - 6, 40), (x + 2, 10 + (k % 2) * 8), (x + 6, 40)], "black", olw=1.6, shade=0, hi=0)
    c.poly(smooth([(30, 80), (28, 50), (40, 34), (64, 30), (88, 34), (100, 50), (98, 80), (88, 78), (86, 52), (64, 44), (42, 52), (40, 78)], n=4),
           "red", sd=5)
    brows(c, "angry", y=58)
    eyes(c, "dot", y=66)
    nose(c, "skin_tan")
    c.rect(50, 82, 78, 92, "cyan" if "cyan" in PAL else (80, 220, 230), r=4, olw=1.8)


def bronze(c, fat: bool):
    """The bronze men: metal skin with a hard shine; the fat one laughs, the lean one glares."""
    col = PAL["bronze"] if fat else (176, 112, 56)
    badge(c, (120, 80, 40) if fat else (64, 74, 70))
    shoulders(c, darker(col, 0.1), None)
    if fat:
        face(c, col, rx=37, ry=32, cy=70)
        for k in (-1, 1):
            c.ellipse(64 + k * 24, 84, 10, 8, lighter(col, 0.25), ol=None, shade=0, hi=0)
    else:
        c.ellipse(64, 28, 11, 9, col, olw=2.2, sd=3)  # the topknot
        c.rect(56, 34, 72, 40, "gold", r=2, olw=1.6)
        face(c, col, rx=26, ry=35)
    for k in range(3):
        c.circle(52 + k * 12, 44, 2.6, darker(col, 0.35), ol=None, shade=0, hi=0)
    c.poly([(44, 48), (58, 40), (62, 46), (48, 56)], lighter(col, 0.6), ol=None, shade=0, hi=0, alpha=180, clip="face")
    c.line([(80, 52), (86, 64)], lighter(col, 0.6), 2.4, ol=None, alpha=160)
    if fat:
        eyes(c, "closed", y=66, col=darker(col, 0.6))
        brows(c, "flat", y=57, col=darker(col, 0.55))
        nose(c, col, y=77)
        mouth(c, "grin", y=90, w=12)
    else:
        brows(c, "thick", y=58, col=darker(col, 0.6))
        eyes(c, "glow", y=67, col=(255, 230, 150))
        nose(c, col)
        mouth(c, "flat", y=89, w=7)


def god(c):
    badge(c, (120, 190, 240))
    c.circle(64, 52, 44, "gold", ol=None, shade=0, hi=0, alpha=170)
    c.circle(64, 52, 38, (120, 190, 240), ol=None, shade=0, hi=0)
    shoulders(c, "white", "gold")
    face(c, (250, 236, 220))
    c.poly(smooth([(34, 54), (40, 30), (64, 22), (88, 30), (94, 54), (80, 40), (48, 40)], n=5), "white", sd=4)
    c.ellipse(64, 52, 3, 6, "red", olw=1.2, shade=0, hi=0)
    eyes(c, "closed", y=68)
    mouth(c, "smile", y=88, w=6)


def demon(c):
    badge(c, (70, 20, 30))
    shoulders(c, (30, 20, 30), "red")
    c.poly(smooth([(36, 48), (22, 22), (28, 6), (34, 24), (48, 40)], n=3), "black", sd=3, hi=0.3)
    c.poly(smooth([(92, 48), (106, 22), (100, 6), (94, 24), (80, 40)], n=3), "black", sd=3, hi=0.3)
    face(c, (200, 50, 50))
    c.poly(smooth([(34, 50), (44, 32), (64, 28), (84, 32), (94, 50), (64, 40)], n=4), "black", sd=2)
    eyes(c, "glow", y=64, col="yellow")
    brows(c, "angry", y=56)
    mouth(c, "fangs", y=88)


def thief(c):
    human(c, (50, 60, 80), "skin", (50, 50, 60), None)
    c.poly(smooth([(32, 56), (34, 32), (64, 22), (94, 32), (96, 56)], n=5), (40, 40, 48), sd=5)
    for k in range(5):
        c.line([(40 + k * 12, 30), (40 + k * 12, 54)], (60, 60, 70), 1.6, ol=None)
    c.rect(32, 50, 96, 58, (60, 60, 70), r=3, olw=1.8)
    c.poly(smooth([(36, 62), (64, 60), (92, 62), (90, 74), (64, 70), (38, 74)], n=3), "black", olw=1.6, shade=0, hi=0)
    for k in (-1, 1):
        c.circle(64 + k * 12, 67, 2.8, "white", ol=None, shade=0, hi=0)
    nose(c, "skin", y=78)
    mouth(c, "smirk", y=88)
    for k in range(12):
        c.circle(46 + (k % 6) * 7, 94 + (k // 6) * 5, 1.0, darker("skin", 0.45), ol=None, shade=0, hi=0)


def beggar(c):
    human(c, (170, 150, 90), "skin_tan", (130, 110, 80), None)
    c.rect(72, 108, 88, 122, (90, 120, 160), olw=1.6, clip="badge")
    c.poly(smooth([(32, 60), (28, 46), (40, 40), (50, 48), (56, 38), (66, 46), (74, 36), (86, 46), (98, 44), (96, 60), (64, 48)], n=3), (90, 70, 50), sd=3)
    c.ellipse(64, 42, 48, 9, (226, 190, 110), sd=3)
    c.poly(smooth([(42, 40), (48, 20), (80, 20), (86, 40)], n=4), (226, 190, 110), sd=4)
    c.line([(42, 34), (86, 34)], "red", 2.0, ol=None)
    brows(c, "sad", y=58, col=(90, 70, 50))
    eyes(c, "dot", y=67)
    nose(c, "skin_tan")
    mouth(c, "frown", y=89, w=7)
    c.ellipse(48, 82, 5, 3, darker("skin_tan", 0.35), ol=None, shade=0, hi=0, alpha=160)


def believer(c):
    badge(c, (110, 100, 130))
    hood = (120, 116, 126)
    c.poly(smooth([(18, 124), (24, 70), (38, 36), (64, 24), (90, 36), (104, 70), (110, 124)], n=5), hood, sd=10, clip="badge")
    c.ellipse(64, 72, 24, 28, (40, 34, 50), olw=2.0, shade=0, hi=0, save="face")
    c.ellipse(64, 80, 20, 16, "skin", ol=None, shade=0, hi=0, alpha=90, clip="face")
    eyes(c, "blank", y=68, dx=9)
    mouth(c, "open", y=88, w=6)
    c.line([(64, 100), (64, 124)], darker(hood, 0.3), 2.0, ol=None)


def cat(c, col, bg, mood):
    badge(c, bg)
    c.poly([(30, 60), (30, 20), (58, 44)], col, olw=2.2, shade=0.2, hi=0)
    c.poly([(98, 60), (98, 20), (70, 44)], col, olw=2.2, shade=0.2, hi=0)
    c.poly([(34, 52), (34, 30), (50, 44)], "pink", ol=None, shade=0, hi=0)
    c.poly([(94, 52), (94, 30), (78, 44)], "pink", ol=None, shade=0, hi=0)
    c.ellipse(64, 72, 40, 32, col, sd=8, save="face")
    for k in (-1, 0, 1):
        c.line([(64 + k * 9, 42), (64 + k * 8, 52)], darker(col, 0.4), 2.6, ol=None)
    c.ellipse(64, 86, 18, 12, lighter(col, 0.5), ol=None, shade=0, hi=0)
    if mood == "shout":
        eyes(c, "angry" if False else "wide", y=66, dx=16)
        brows(c, "angry", y=56, dx=16)
        c.ellipse(64, 90, 11, 10, "deep_red", olw=1.8, shade=0, hi=0)
        c.ellipse(64, 95, 6, 3.5, "pink", ol=None, shade=0, hi=0)
    else:
        eyes(c, "teary", y=68, dx=16)
        brows(c, "sad", y=56, dx=16, w=2.6)
        c.line(smooth([(58, 90), (64, 86), (70, 90)], closed=False, n=3), INK, 2.0, ol=None)
    c.poly([(60, 80), (68, 80), (64, 84)], "pink", olw=1.0, shade=0, hi=0)
    for k in (-1, 1):
        for j in (-1, 1):
            c.line([(64 + k * 22, 84 + j * 3), (64 + k * 40, 82 + j * 6)], "white", 1.3, ol=None)


def quillo(c):
    human(c, (120, 190, 60), "skin", (60, 80, 120), None)
    for k in range(9):
        a = math.pi * (1.0 + k / 8)
        x0, y0 = 64 + math.cos(a) * 26, 50 + math.sin(a) * 22
        x1, y1 = 64 + math.cos(a) * 50, 44 + math.sin(a) * 42
        c.poly([(x0 - 7, y0), (x1, y1), (x0 + 7, y0)], (50, 170, 70), olw=1.8, shade=0.2, hi=0.1)
    c.ellipse(64, 44, 30, 12, (50, 170, 70), ol=None, shade=0, hi=0)
    c.rect(36, 40, 92, 48, "dark", r=3, olw=1.4)
    for k in (-1, 1):
        c.circle(64 + k * 13, 44, 9, (160, 220, 240), olw=2.0, shade=0, hi=0.3)
    brows(c, "flat", y=60)
    eyes(c, "dot", y=68)
    nose(c, "skin")
    mouth(c, "grin", y=88)


def venerable(c):
    badge(c, (210, 160, 50))
    shoulders(c, (220, 120, 40), "gold")
    for k in range(9):
        a = math.pi * (0.15 + 0.7 * k / 8)
        c.circle(64 + math.cos(a) * 36, 98 + math.sin(a) * 14, 4, "dark_wood", olw=1.0, shade=0, hi=0.3)
    face(c, "skin")
    c.ellipse(56, 44, 14, 6, "white", ol=None, shade=0, hi=0, alpha=140, clip="face")
    c.circle(64, 48, 3, "red", olw=1.0, shade=0, hi=0)
    for k in (-1, 1):
        c.line(smooth([(64 + k * 4, 58), (64 + k * 16, 56), (64 + k * 26, 66)], closed=False), "white", 4.0, olw=1.2)
    eyes(c, "closed", y=66)
    c.poly(smooth([(46, 82), (52, 78), (64, 80), (76, 78), (82, 82), (76, 108), (64, 120), (52, 108)], n=4), "white", sd=4, hi=0)
    c.line([(58, 84), (64, 86), (70, 84)], INK, 1.8, ol=None)


def player(c):
    human(c, (36, 46, 90), "skin", (30, 30, 36), "white")
    c.line([(44, 104), (58, 124)], "white", 6, olw=1.4)  # the white scarf
    c.poly(smooth([(32, 62), (30, 40), (46, 26), (70, 22), (92, 30), (98, 52), (96, 62), (88, 44), (60, 38), (40, 46)], n=5), "black", sd=3, hi=0.35, hd=4)
    for k in range(3):
        c.line([(50 + k * 12, 30), (70 + k * 10, 40)], (80, 80, 100), 1.6, ol=None)
    brows(c, "flat", y=58)
    eyes(c, "dot", y=66)
    nose(c, "skin")
    mouth(c, "smirk", y=88)


IDENTITIES = [
    # value, enemy_name member, file name, drawing
    (0, "斧头_1", "axe_1", axe_1),
    (1, "斧头_2", "axe_2", axe_2),
    (2, "斧头_3", "axe_3", axe_3),
    (3, "赌徒_1", "gambler_1", gambler_1),
    (4, "赌徒_2", "gambler_2", gambler_2),
    (5, "赌徒_3", "gambler_3", gambler_3),
    (6, "大军", "boss", boss),
    (7, "hiphop", "hiphop", hiphop),
    (8, "Bramo", "bramo", bramo),
    (9, "国足", "footballer", footballer),
    (10, "蒙面男", "masked_man", masked),
    (11, "奶龙", "milk_dragon", nailong),
    (12, "Tavi", "tavi", tavi),
    (13, "摇摆拳", "swing_fist", swing_fist),
    (14, "胖铜人", "fat_bronze_man", lambda c: bronze(c, True)),
    (15, "铜人", "bronze_man", lambda c: bronze(c, False)),
    (16, "一念神", "god", god),
    (17, "一念魔", "demon", demon),
    (18, "小偷", "thief", thief),
    (19, "乞丐", "beggar", beggar),
    (20, "信徒", "believer", believer),
    (21, "嘴替猫", "mouthpiece_cat", lambda c: cat(c, PAL["orange"], (250, 190, 110), "shout")),
    (22, "Quillo", "quillo", quillo),
    (23, "委屈猫", "sulking_cat", lambda c: cat(c, (150, 150, 164), (150, 200, 240), "sad")),
    (24, "尊者", "venerable", venerable),
]


def write_table() -> None:
    """data/art/head_icons.json: the HUD's head list, one entry per enemy_name member, in value order."""
    import json
    import os
    from sink import ROOT
    rows = [{"name": member, "value": value, "head_icon": f"head_{fname}"} for value, member, fname, _ in IDENTITIES]
    path = os.path.join(ROOT, "data", "art", "head_icons.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"head_List": rows}, f, ensure_ascii=False, indent=1)
        f.write("\n")


def build(s) -> None:
    write_table()
    for value, member, fname, draw in IDENTITIES:
        c = Canvas(S, S, olw=2.4)
        draw(c)
        s.ui(G, f"head_{fname}", c.result(), ui_size=(64, 64), note=f"enemy_name {value} {member}")
    c = Canvas(S, S, olw=2.4)
    player(c)
    s.ui(G, "head_player", c.result(), ui_size=(96, 96), note="the player's portrait beside the health bar")
