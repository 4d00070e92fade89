"""Interface art: bars, buttons, icons, panels, the phone, the achievement paper, the joystick.

Sizes are pixels of the 1920 x 1080 reference canvas. Panels, bar frames and
rectangular buttons are drawn for 9-slice stretching: their corners hold all
the detail and their edges are uniform, with the border given in the manifest.
The look: red lacquer and gold trim, cream paper, the same ink outline as the
world sprites.
"""

from __future__ import annotations

import math
import random

from PIL import Image, ImageChops, ImageDraw
from kit import INK, PAL, Canvas, darker, lighter, mix, smooth, star_points, tile_noise, to_image

G = "ui"
GOLD = PAL["gold"]
LACQUER = (176, 38, 44)


# ---- bars ---------------------------------------------------------------------

def bar_frame(W=560, H=64, col=(44, 34, 52)):
    c = Canvas(W, H, olw=3.0)
    c.rect(4, 6, W - 4, H - 6, GOLD, r=(H - 12) / 2, sd=4, hd=3)
    c.rect(12, 13, W - 12, H - 13, col, r=(H - 26) / 2, olw=2.0, shade=0, hi=0)
    c.rect(14, 15, W - 14, 22, lighter(col, 0.15), r=3, ol=None, shade=0, hi=0, alpha=120)
    return c.result()


def bar_fill(col, W=520, H=36):
    """A bar's fill: flat colour with a lighter top band, square ends (the fill is cut by fill amount)."""
    import numpy as np
    y = np.linspace(0, 1, H)[:, None]
    base = np.array(col, float)
    top = np.array(lighter(col, 0.45), float)
    bot = np.array(darker(col, 0.3), float)
    arr = np.where(y[..., None] < 0.35, top + (base - top) * (y[..., None] / 0.35), base + (bot - base) * ((y[..., None] - 0.35) / 0.65))
    arr = np.repeat(arr, W, axis=1)
    arr[: max(2, H // 9), :] = lighter(col, 0.7)  # the gleam line
    stripes = ((np.arange(W)[None, :] + np.arange(H)[:, None]) // 14) % 2 == 0
    arr = np.where(stripes[..., None], arr * 1.0, arr * 0.92)
    alpha = np.full((H, W), 255.0)
    return to_image(arr, alpha)


def enemy_bar_frame(W=400, H=84):
    """The enemy bar: a round socket for the 64 px head on the left, then a thin bar."""
    c = Canvas(W, H, olw=2.8)
    c.rect(60, 26, W - 6, H - 26, GOLD, r=(H - 52) / 2, sd=3, hd=2)
    c.rect(68, 32, W - 14, H - 32, (44, 34, 52), r=(H - 64) / 2, olw=1.6, shade=0, hi=0)
    c.circle(42, H / 2, 39, GOLD, sd=5, hd=3)
    c.circle(42, H / 2, 33, (44, 34, 52), olw=1.8, shade=0, hi=0)
    return c.result()


# ---- buttons -------------------------------------------------------------------

def round_button(S=180, pressed=False, col=LACQUER):
    c = Canvas(S, S, olw=3.2)
    cx = cy = S / 2
    dy = 5 if pressed else 0
    if not pressed:
        c.circle(cx, cy + 6, S / 2 - 8, darker(col, 0.55), shade=0, hi=0)
    c.circle(cx, cy + dy, S / 2 - 8, GOLD, sd=5, hd=4)
    face = darker(col, 0.2) if pressed else col
    c.circle(cx, cy + dy, S / 2 - 18, face, olw=2.0, sd=10 if not pressed else 4, hd=8 if not pressed else 2, shade=0.25, hi=0.25)
    return c.result()


def rect_button(W=360, H=120, pressed=False, col=LACQUER):
    c = Canvas(W, H, olw=3.2)
    dy = 5 if pressed else 0
    if not pressed:
        c.rect(6, 14, W - 6, H - 4, darker(col, 0.55), r=26, shade=0, hi=0)
    c.rect(6, 8 + dy, W - 6, H - 10 + dy, GOLD, r=26, sd=4, hd=3)
    face = darker(col, 0.2) if pressed else col
    c.rect(16, 17 + dy, W - 16, H - 19 + dy, face, r=18, olw=2.0, sd=8 if not pressed else 3, hd=6, shade=0.22, hi=0.22)
    return c.result()


def cd_overlay(S=180):
    """The cooldown cover drawn over a round button with a radial fill."""
    c = Canvas(S, S, olw=0)
    c.circle(S / 2, S / 2, S / 2 - 18, (20, 12, 28), ol=None, shade=0, hi=0, alpha=170)
    return c.result()


# ---- icons (cream glyphs with ink, sit on the round buttons) ------------------------

ICON = PAL["cream"]


def icon_canvas(S=128):
    return Canvas(S, S, olw=3.0)


def icon_attack():
    """A fist punching, with a card flicking off it."""
    c = icon_canvas()
    c.poly([(80, 20), (108, 28), (96, 62), (70, 54)], "white", sd=3)
    c.circle(92, 42, 7, "red", ol=None, shade=0, hi=0)
    c.rect(18, 50, 46, 84, ICON, r=6, sd=4)
    c.rect(40, 42, 92, 98, ICON, r=14, sd=8)
    for k in range(3):
        c.line([(54 + k * 12, 48), (54 + k * 12, 64)], darker(ICON, 0.45), 2.2, ol=None)
    c.rect(44, 66, 76, 82, lighter(ICON, 0.2), r=6, olw=2.4, shade=0, hi=0)
    for k in range(3):
        c.line([(6, 58 + k * 12), (16, 58 + k * 12)], "yellow", 3.0, olw=1.4)
    return c.result()


def icon_run():
    """A running shoe with speed lines."""
    c = icon_canvas()
    for k in range(3):
        c.line([(10, 50 + k * 14), (34 - k * 6, 50 + k * 14)], "yellow", 4, olw=1.6)
    c.poly(smooth([(36, 90), (40, 48), (60, 40), (72, 56), (104, 66), (116, 80), (114, 92)], n=5), ICON, sd=6)
    c.rect(34, 88, 118, 100, "red", r=5, olw=2.6)
    for k in range(3):
        c.line([(58 + k * 9, 52 + k * 4), (66 + k * 9, 46 + k * 4)], "red", 2.4, ol=None)
    return c.result()


def icon_eye_laser():
    """An eye firing a beam."""
    c = icon_canvas()
    c.poly([(62, 58), (124, 46), (124, 74), (62, 66)], (255, 90, 80), olw=2.4, shade=0, hi=0.2)
    c.poly([(62, 60), (124, 56), (124, 64), (62, 64)], "white", ol=None, shade=0, hi=0)
    eye = smooth([(6, 62), (34, 38), (62, 62), (34, 86)], n=6)
    c.poly(eye, "white", sd=4, hi=0)
    c.circle(36, 62, 15, "red", olw=2.2, shade=0.2, hi=0.2)
    c.circle(36, 62, 7, "black", ol=None, shade=0, hi=0)
    c.circle(32, 58, 3, "white", ol=None, shade=0, hi=0)
    c.poly(star_points(62, 62, 14, 5, 4), "yellow", olw=1.6, shade=0, hi=0)
    return c.result()


def icon_card_check():
    """Three fanned cards and a magnifier."""
    c = icon_canvas()
    for k, ang in enumerate((-22, 0, 22)):
        a = math.radians(ang)
        w, h = 40, 56
        corners = [(-w / 2, -h), (w / 2, -h), (w / 2, 0), (-w / 2, 0)]
        pts = [(52 + x * math.cos(a) - y * math.sin(a), 102 + x * math.sin(a) + y * math.cos(a) - 10) for x, y in corners]
        c.poly(pts, "white", sd=3, hi=0)
        mx = sum(p[0] for p in pts) / 4
        my = sum(p[1] for p in pts) / 4
        c.circle(mx, my - 4, 6, "red" if k != 1 else "black", ol=None, shade=0, hi=0)
    c.line([(96, 70), (118, 96)], "dark_wood", 10)
    c.circle(86, 58, 22, "gold", sd=4, hd=3)
    c.circle(86, 58, 15, (190, 232, 240), olw=2.0, shade=0, hi=0.3)
    return c.result()


def icon_shoe_shine():
    """A glossy shoe with a brush and sparkles."""
    c = icon_canvas()
    c.poly(smooth([(14, 96), (12, 62), (30, 52), (58, 66), (96, 72), (118, 88), (116, 100)], n=5), (50, 40, 60), sd=6, hi=0.35)
    c.rect(12, 96, 118, 106, "dark_wood", r=4, olw=2.4)
    c.ellipse(90, 82, 12, 4, "white", ol=None, shade=0, hi=0, alpha=220)
    c.rect(62, 20, 110, 36, "wood", r=6)
    for k in range(6):
        c.line([(66 + k * 8, 36), (66 + k * 8, 48)], ICON, 3.0, olw=1.2)
    c.poly(star_points(30, 36, 14, 4, 4), "yellow", olw=1.6, shade=0, hi=0)
    c.poly(star_points(48, 20, 8, 2.5, 4), "white", olw=1.2, shade=0, hi=0)
    return c.result()


def icon_gun():
    """The shoot button (after the boss cutscene): a pistol."""
    c = icon_canvas()
    c.poly([(14, 40), (110, 40), (110, 62), (56, 62), (50, 100), (26, 100), (32, 62), (14, 62)], "steel", sd=5)
    c.rect(96, 34, 106, 42, "steel", olw=2.0)
    c.line(smooth([(48, 62), (52, 76), (62, 70)], closed=False), "steel", 3, olw=1.6)
    c.rect(30, 66, 46, 96, "dark_wood", r=3, olw=2.0)
    c.poly(star_points(118, 50, 10, 3, 5), "yellow", olw=1.4, shade=0, hi=0)
    return c.result()


def icon_settings():
    c = icon_canvas()
    pts = []
    for k in range(16):
        r = 50 if k % 2 == 0 else 40
        a = math.tau * k / 16
        for d in (-0.09, 0.09):
            pts.append((64 + math.cos(a + d) * r, 64 + math.sin(a + d) * r))
    c.poly(pts, ICON, sd=6)
    c.circle(64, 64, 16, LACQUER, olw=2.6, shade=0, hi=0)
    return c.result()


def icon_phone():
    c = icon_canvas()
    c.rect(34, 10, 94, 118, "dark", r=12, sd=4)
    c.rect(40, 22, 88, 100, (120, 200, 240), r=4, olw=2.0, shade=0, hi=0.3)
    c.circle(64, 109, 4, "steel", olw=1.4, shade=0, hi=0)
    c.poly(star_points(64, 60, 16, 6, 5, rot=-math.pi / 2), "yellow", olw=1.8, shade=0, hi=0)
    return c.result()


def icon_achievement():
    """A rolled scroll with a red seal."""
    c = icon_canvas()
    c.rect(26, 22, 102, 106, "paper", r=4, sd=5)
    c.ellipse(64, 22, 42, 9, lighter("paper", 0.3), olw=2.6)
    c.ellipse(64, 106, 42, 9, darker("paper", 0.1), olw=2.6)
    for k in range(4):
        c.line([(40, 42 + k * 14), (88 - (k % 2) * 12, 42 + k * 14)], darker("paper", 0.5), 2.4, ol=None)
    c.circle(88, 92, 14, "red", olw=2.4)
    c.text(88, 92, "成", 14, "cream")
    return c.result()


def icon_help():
    c = icon_canvas()
    c.circle(64, 64, 50, ICON, sd=6)
    c.text(64, 60, "?", 72, LACQUER, stroke=0)
    return c.result()


def icon_close():
    c = icon_canvas()
    c.line([(32, 32), (96, 96)], ICON, 16)
    c.line([(96, 32), (32, 96)], ICON, 16)
    return c.result()


def icon_pause():
    c = icon_canvas()
    c.rect(34, 26, 56, 102, ICON, r=5, sd=3)
    c.rect(72, 26, 94, 102, ICON, r=5, sd=3)
    return c.result()


def icon_note(on: bool):
    """Music: a pair of notes; muted adds a red slash."""
    c = icon_canvas()
    c.poly([(46, 26), (104, 14), (104, 30), (46, 42)], ICON, olw=3.0, sd=2, hi=0)
    c.rect(44, 30, 52, 92, ICON, olw=3.0, shade=0, hi=0)
    c.rect(96, 18, 104, 80, ICON, olw=3.0, shade=0, hi=0)
    c.ellipse(38, 94, 15, 11, ICON, sd=4)
    c.ellipse(90, 82, 15, 11, ICON, sd=4)
    if not on:
        mute_slash(c)
    return c.result()


def icon_speaker(on: bool):
    """Effects: a loudspeaker with waves; muted adds a red slash and no waves."""
    c = icon_canvas()
    c.poly([(14, 48), (38, 48), (66, 22), (66, 106), (38, 80), (14, 80)], ICON, sd=5)
    if on:
        for k, r in enumerate((18, 32, 46)):
            pts = [(66 + math.cos(a) * r, 64 + math.sin(a) * r) for a in [(-0.8 + 1.6 * i / 10) for i in range(11)]]
            c.line(pts, ICON, 6, olw=2.4)
    else:
        mute_slash(c)
    return c.result()


def mute_slash(c: Canvas):
    c.line([(18, 110), (110, 18)], "red", 10, olw=3.0)


def icon_sanlian(kind: str):
    """The phone's three little reward icons that pulse while it is open: like, coin, star."""
    c = Canvas(96, 96, olw=2.6)
    if kind == "like":
        c.rect(14, 44, 30, 84, (236, 110, 140), r=4)
        c.poly(smooth([(32, 84), (32, 46), (46, 34), (50, 14), (60, 16), (60, 38), (80, 40), (84, 50), (80, 84)], n=4), (236, 110, 140), sd=5)
    elif kind == "coin":
        c.circle(48, 48, 36, "gold", sd=6)
        c.circle(48, 48, 26, lighter("gold", 0.2), olw=2.0, shade=0, hi=0)
        c.text(48, 48, "币", 30, darker("gold", 0.55))
    else:
        c.poly(star_points(48, 50, 40, 17, 5, rot=-math.pi / 2), "yellow", sd=6)
    return c.result()


# ---- buffs --------------------------------------------------------------------

def buff_badge(col, S=96):
    c = Canvas(S, S, olw=2.8)
    c.rect(4, 4, S - 4, S - 4, GOLD, r=18, sd=3, hd=2)
    c.rect(10, 10, S - 10, S - 10, col, r=13, olw=1.6, sd=8, hd=5)
    return c


def buff_shield():
    c = buff_badge((40, 110, 170))
    c.poly(smooth([(48, 18), (74, 26), (72, 56), (48, 80), (24, 56), (22, 26)], n=4), (130, 220, 250), sd=6)
    c.rect(38, 34, 58, 62, "dark", r=4, olw=1.8)
    c.circle(48, 40, 3, (130, 220, 250), ol=None, shade=0, hi=0)
    return c.result()


def buff_laser():
    c = buff_badge((150, 30, 40))
    c.poly([(20, 30), (80, 58), (76, 66), (16, 40)], (255, 120, 100), olw=2.0, shade=0, hi=0)
    c.line([(22, 35), (78, 62)], "white", 3.0, ol=None)
    c.poly(star_points(24, 34, 16, 5, 4), "yellow", olw=1.8, shade=0, hi=0)
    c.poly(star_points(74, 62, 10, 3, 4), "white", olw=1.4, shade=0, hi=0)
    return c.result()


def buff_endurance():
    c = buff_badge((40, 130, 70))
    c.rect(22, 30, 70, 66, ICON, r=6, sd=4)
    c.rect(70, 40, 78, 56, ICON, r=2, olw=2.2)
    c.rect(27, 35, 58, 61, (90, 230, 110), r=3, olw=1.6, shade=0, hi=0.3)
    c.poly([(50, 32), (36, 50), (46, 50), (42, 64), (58, 44), (48, 44)], "yellow", olw=1.6, shade=0, hi=0)
    return c.result()


def buff_phantom():
    c = buff_badge((90, 60, 150))
    for k, a in enumerate((70, 130, 255)):
        x = 30 + k * 12
        c.circle(x, 36, 9, (200, 190, 255), ol=INK if k == 2 else None, olw=1.8, shade=0, hi=0, alpha=a)
        c.poly(smooth([(x - 10, 76), (x - 8, 50), (x, 46), (x + 8, 50), (x + 10, 76)], n=3), (200, 190, 255), ol=INK if k == 2 else None, olw=1.8, shade=0, hi=0, alpha=a)
    c.text(76, 80, "120", 13, "yellow", stroke=1.4)
    return c.result()


# ---- sliders, toggles, tick, key caps ---------------------------------------------

def slider_track(W=480, H=32):
    c = Canvas(W, H, olw=2.4)
    c.rect(3, 5, W - 3, H - 5, (44, 34, 52), r=(H - 10) / 2, shade=0, hi=0)
    return c.result()


def slider_fill(W=480, H=32):
    c = Canvas(W, H, olw=2.4)
    c.rect(3, 5, W - 3, H - 5, GOLD, r=(H - 10) / 2, sd=4, hd=3)
    return c.result()


def slider_knob(S=64):
    c = Canvas(S, S, olw=2.8)
    c.circle(S / 2, S / 2, S / 2 - 5, GOLD, sd=6, hd=4)
    c.circle(S / 2, S / 2, S / 2 - 15, LACQUER, olw=1.8, shade=0.2, hi=0.2)
    return c.result()


def toggle(on: bool, W=128, H=68):
    c = Canvas(W, H, olw=2.8)
    col = (70, 200, 110) if on else (110, 104, 118)
    c.rect(4, 6, W - 4, H - 6, col, r=(H - 12) / 2, sd=5, hd=3)
    x = W - H / 2 if on else H / 2
    c.circle(x, H / 2, H / 2 - 11, "white", sd=5, hd=2)
    return c.result()


def tick(S=72):
    c = Canvas(S, S, olw=3.0)
    c.line([(12, 38), (28, 56), (62, 14)], (80, 200, 90), 11)
    return c.result()


def tick_box(S=72):
    c = Canvas(S, S, olw=2.6)
    c.rect(8, 8, S - 8, S - 8, lighter("paper", 0.2), r=8, sd=3, hd=2)
    c.rect(14, 14, S - 14, S - 14, darker("paper", 0.12), r=5, ol=None, shade=0, hi=0)
    return c.result()


def key_cap(W=84, H=84):
    c = Canvas(W, H, olw=2.6)
    c.rect(4, 8, W - 4, H - 4, darker(PAL["cream"], 0.4), r=12, shade=0, hi=0)
    c.rect(4, 4, W - 4, H - 12, PAL["cream"], r=12, sd=4, hd=3)
    return c.result()


# ---- panels (9-slice) -----------------------------------------------------------

def corner_knot(c: Canvas, x, y, s, col):
    """A small gold fret ornament at a panel corner."""
    c.rect(x - s, y - s, x + s, y + s, col, r=3, sd=2, hd=1, olw=2.0)
    c.rect(x - s * 0.45, y - s * 0.45, x + s * 0.45, y + s * 0.45, darker(col, 0.35), ol=None, shade=0, hi=0)


def panel(kind: str, S=480, B=80):
    themes = {
        "pause": ((120, 32, 40), (78, 20, 30), GOLD),
        "victory": ((200, 56, 44), (150, 34, 36), (252, 210, 80)),
        "defeat": ((58, 56, 76), (38, 36, 52), (170, 168, 190)),
        "help": (PAL["paper"], darker(PAL["paper"], 0.15), PAL["dark_wood"]),
        "bug": ((40, 40, 50), (28, 28, 36), (140, 140, 150)),
    }
    face, inner, trim = themes[kind]
    c = Canvas(S, S, olw=3.2)
    c.rect(8, 8, S - 8, S - 8, trim, r=34, sd=6, hd=4)
    c.rect(22, 22, S - 22, S - 22, face, r=24, olw=2.4, shade=0, hi=0)
    c.rect(44, 44, S - 44, S - 44, inner, r=12, olw=2.0, shade=0, hi=0)
    c.rect(48, 48, S - 48, S - 48, mix(inner, face, 0.4), r=10, ol=None, shade=0, hi=0)
    for x in (30, S - 30):
        for y in (30, S - 30):
            corner_knot(c, x, y, 14, trim)
    return c.result()


def ribbon(col=(200, 50, 44), W=600, H=120):
    """A title ribbon for panels (9-slice: the folded tails are in the side borders)."""
    c = Canvas(W, H, olw=3.0)
    for side in (0, 1):
        x0 = 6 if side == 0 else W - 90
        pts = [(x0, 40), (x0 + 84, 40), (x0 + 84, 108), (x0, 108), (x0 + 24, 74)] if side == 0 else \
            [(x0, 40), (x0 + 84, 40), (x0 + 60, 74), (x0 + 84, 108), (x0, 108)]
        c.poly(pts, darker(col, 0.3), sd=4, hi=0)
    c.rect(54, 12, W - 54, 92, col, r=8, sd=8, hd=5)
    c.line([(62, 22), (W - 62, 22)], GOLD, 3.0, ol=None)
    c.line([(62, 82), (W - 62, 82)], GOLD, 3.0, ol=None)
    return c.result()


# ---- phone ------------------------------------------------------------------------

def phone_frame(W=620, H=1140):
    """The phone of the skill panel: body and bezel; the screen is see-through (the
    wallpaper is its own texture, drawn under the toggles)."""
    c = Canvas(W, H, olw=3.6)
    c.rect(10, 10, W - 10, H - 10, (40, 36, 48), r=70, sd=10, hd=6)
    c.rect(24, 24, W - 24, H - 24, (20, 18, 26), r=58, ol=None, shade=0, hi=0)
    c.rect(4, 240, 12, 330, (60, 56, 70), r=3, olw=2.0)
    c.rect(W - 12, 200, W - 4, 260, (60, 56, 70), r=3, olw=2.0)
    c.rect(W / 2 - 70, 38, W / 2 + 70, 66, (10, 8, 14), r=14, ol=None, shade=0, hi=0)
    c.circle(W / 2 + 40, 52, 7, (40, 60, 90), ol=None, shade=0, hi=0)
    img = c.result()
    # punch the screen out
    from PIL import ImageDraw
    m = img.getchannel("A")
    d = ImageDraw.Draw(m)
    d.rounded_rectangle((40, 80, W - 40, H - 60), radius=36, fill=0)
    img.putalpha(m)
    return img


def phone_screen(W=540, H=1000):
    """The phone's wallpaper: an evening-sky gradient with a faint city and a status bar."""
    import numpy as np
    from kit import vgradient
    arr = vgradient(W, H, [(0, (60, 40, 110)), (0.55, (200, 90, 110)), (1, (250, 170, 90))])
    rng = random.Random(701)
    alpha = np.full((H, W), 255.0)
    img = to_image(arr, alpha)
    c = Canvas(W, H, olw=0, ss=2)
    c.img = img.resize((W * 2, H * 2))
    x = 0
    while x < W:
        w = rng.randint(40, 90)
        h = rng.randint(120, 300)
        c.flat("rect", (x, H - h, x + w - 4, H + 4), (70, 40, 90), alpha=200)
        for k in range(6):
            wx = x + rng.randint(6, max(8, w - 14))
            wy = H - rng.randint(20, h - 10)
            c.flat("rect", (wx, wy, wx + 6, wy + 8), (255, 210, 120), alpha=200)
        x += w
    c.flat("rect", (0, 0, W, 44), (0, 0, 0), alpha=90)
    c.text(28, 22, "20:24", 20, "white", anchor="lm")
    c.flat("rect", (W - 70, 14, W - 28, 30), (255, 255, 255), alpha=220, r=3)
    c.text(W / 2, 140, "星核手机", 44, "white", stroke=1.5, stroke_fill=(70, 40, 90))
    img = c.result()
    from PIL import ImageDraw
    m = Image_new_mask(W, H, 36)
    img.putalpha(m)
    return img


def Image_new_mask(W, H, r):
    from PIL import Image, ImageDraw
    m = Image.new("L", (W, H), 0)
    ImageDraw.Draw(m).rounded_rectangle((0, 0, W - 1, H - 1), radius=r, fill=255)
    return m


def phone_row(W=500, H=120):
    """One skill row on the phone: a rounded card behind the icon, the name and the switch."""
    c = Canvas(W, H, olw=2.4)
    c.rect(4, 6, W - 4, H - 6, (250, 246, 240), r=26, sd=4, hd=2, alpha=235)
    return c.result()


# ---- achievement paper, pop-up, hand -------------------------------------------------

def paper_texture(W, H, seed):
    import numpy as np
    n = tile_noise(W, H, seed, (max(1, W // 64), max(1, H // 64)), octaves=4)
    base = np.array(PAL["paper"], float)
    arr = base[None, None, :] * (0.9 + 0.14 * n[..., None])
    return arr


def achievement_paper(W=900, H=1400):
    """A long sheet that the hand slides in: torn-ish edges, a rolled top and a red title seal.
    9-slice with the roll in the top border."""
    import numpy as np
    from PIL import Image
    c = Canvas(W, H, olw=3.0, ss=2)
    rng = random.Random(801)
    edge_l = [(30 + rng.uniform(-4, 4), y) for y in range(120, H - 40, 40)]
    edge_r = [(W - 30 + rng.uniform(-4, 4), y) for y in range(H - 40, 119, -40)]
    pts = [(30, 100)] + edge_l + [(40, H - 24), (W / 2, H - 14), (W - 40, H - 24)] + edge_r + [(W - 30, 100)]
    c.poly(pts, PAL["paper"], sd=10, hd=6, save="sheet")
    tex = to_image(paper_texture(W * 2, H * 2, 802))
    tex.putalpha(c.saved["sheet"].point(lambda v: int(v * 0.55)))
    c.img.alpha_composite(tex)
    for y0 in (50, H - 78):
        c.rect(10, y0, W - 10, y0 + 70, lighter("paper", 0.1), r=34, sd=12, hd=8)
        c.rect(0, y0 + 10, 28, y0 + 60, "dark_wood", r=8)
        c.rect(W - 28, y0 + 10, W, y0 + 60, "dark_wood", r=8)
    c.circle(W - 110, 260, 44, (200, 40, 40), alpha=200, shade=0, hi=0)
    c.text(W - 110, 260, "成就", 30, "cream")
    c.line([(60, 168), (W - 60, 168)], "deep_red", 3.0, ol=None)
    c.line([(60, 176), (W - 60, 176)], "deep_red", 1.5, ol=None)
    return c.result()


def achievement_popup(W=640, H=150):
    """The unlock pop-up: a small paper banner with a gold medal on the left."""
    c = Canvas(W, H, olw=3.0)
    c.rect(20, 16, W - 20, H - 16, PAL["paper"], r=18, sd=6, hd=4)
    c.rect(30, 26, W - 30, H - 26, PAL["paper"], r=12, ol=darker("paper", 0.35), olw=1.6, shade=0, hi=0)
    c.circle(76, H / 2, 44, GOLD, sd=6, hd=4)
    c.poly(star_points(76, H / 2 + 2, 28, 12, 5, rot=-math.pi / 2), LACQUER, olw=2.0, shade=0.2, hi=0.2)
    return c.result()


def hand(kind: str):
    """A cartoon hand in a white glove: pointing up (tutorial) or gripping from above (takes the
    achievements paper away)."""
    W, H = (220, 240) if kind == "point" else (260, 220)
    c = Canvas(W, H, olw=3.2)
    glove = (250, 248, 244)
    crease = darker(glove, 0.25)
    if kind == "point":
        c.rect(72, 196, 152, 238, LACQUER, r=10)
        c.rect(64, 184, 160, 206, glove, r=10, sd=4)
        # the fist: palm with three curled fingers stacked on the right
        c.poly(smooth([(60, 188), (54, 140), (66, 108), (104, 100), (146, 104), (166, 132), (164, 188)], n=5), glove, sd=10, hd=6)
        for k in range(3):
            y = 108 + k * 26
            c.rect(112, y, 172, y + 28, glove, r=13, sd=5, hd=3)
            c.line([(124, y + 14), (140, y + 14)], crease, 2.0, ol=None)
        # the thumb across the palm
        c.poly(smooth([(58, 150), (50, 124), (70, 118), (112, 134), (108, 150), (72, 156)], n=4), glove, sd=5, hd=3)
        # the index finger, up
        c.rect(76, 12, 112, 124, glove, r=18, sd=7, hd=5)
        c.line([(84, 62), (104, 62)], crease, 2.0, ol=None)
        c.line([(84, 92), (104, 92)], crease, 2.0, ol=None)
        c.ellipse(94, 30, 9, 12, lighter(glove, 0.4), ol=None, shade=0, hi=0, alpha=140)
    else:
        c.rect(96, 0, 170, 60, LACQUER, r=10)
        c.rect(88, 46, 178, 70, glove, r=10)
        c.poly(smooth([(70, 60), (200, 60), (214, 130), (60, 130)], n=4), glove, sd=10)
        for k in range(4):
            x = 70 + k * 36
            c.rect(x, 110, x + 32, 190, glove, r=15, sd=5)
            c.line([(x + 8, 160), (x + 24, 160)], crease, 2.0, ol=None)
        c.poly(smooth([(210, 80), (248, 110), (238, 140), (200, 120)], n=3), glove, sd=4)
    return c.result()


def joystick_ring(S=320):
    c = Canvas(S, S, olw=3.2)
    c.circle(S / 2, S / 2, S / 2 - 8, (250, 240, 220), shade=0, hi=0, alpha=90)
    c.circle(S / 2, S / 2, S / 2 - 30, (40, 30, 50), ol=(250, 240, 220), olw=3.0, shade=0, hi=0, alpha=110)
    for k in range(4):
        a = math.tau * k / 4
        x, y = S / 2 + math.cos(a) * (S / 2 - 19), S / 2 + math.sin(a) * (S / 2 - 19)
        pts = [(x + math.cos(a) * 8, y + math.sin(a) * 8),
               (x + math.cos(a + 2.3) * 9, y + math.sin(a + 2.3) * 9),
               (x + math.cos(a - 2.3) * 9, y + math.sin(a - 2.3) * 9)]
        c.poly(pts, "cream", olw=2.0, shade=0, hi=0)
    return c.result()


def joystick_knob(S=150):
    c = Canvas(S, S, olw=3.2)
    c.circle(S / 2, S / 2 + 4, S / 2 - 8, darker(LACQUER, 0.5), shade=0, hi=0)
    c.circle(S / 2, S / 2, S / 2 - 8, GOLD, sd=6, hd=4)
    c.circle(S / 2, S / 2, S / 2 - 20, LACQUER, olw=2.0, sd=10, hd=8)
    return c.result()


def combo_label(W=220, H=100):
    """The static label beside the combo number."""
    c = Canvas(W, H, olw=3.0)
    c.text(W / 2, H / 2, "连击", 64, "yellow", stroke=4.0, stroke_fill=INK)
    return c.result()


MENU_TITLE = "街头赌神"  # a proposed title; change it here and rerun


def focus_ring(W=240, H=120, r=30, band=12):
    """The keyboard and pad focus: a bright outlined band, hollow inside."""
    c = Canvas(W, H, olw=3.0)
    c.rect(5, 5, W - 5, H - 5, (110, 235, 255), r=r, shade=0, hi=0)
    img = c.result()
    hole = Image.new("L", (W, H), 0)
    ImageDraw.Draw(hole).rounded_rectangle((band, band, W - band, H - band), radius=r - band // 2, fill=255)
    alpha = ImageChops.subtract(img.getchannel("A"), hole)
    img.putalpha(alpha)
    return img


def menu_logo(W=960, H=420):
    """The main menu's title: gold characters on a red lacquer plaque, fanned cards behind its
    top right corner and a stack of chips in front of its bottom left corner."""
    c = Canvas(W, H, olw=3.6)
    for k, ang in enumerate((-24, -8, 8, 24)):
        a = math.radians(ang)
        w, h = 110, 160
        cx, cy = W - 300 + k * 50, 210
        corners = [(-w / 2, -h), (w / 2, -h), (w / 2, 0), (-w / 2, 0)]
        pts = [(cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)) for x, y in corners]
        c.poly(pts, "cream" if k % 2 == 0 else "deep_red", sd=6, hi=0)
        mx = sum(p[0] for p in pts) / 4
        my = sum(p[1] for p in pts) / 4
        if k % 2 == 0:
            c.text(mx + (pts[0][0] - mx) * 0.6, my + (pts[0][1] - my) * 0.75, "A", 30, "red")
        else:
            c.text(mx + (pts[0][0] - mx) * 0.3, my + (pts[0][1] - my) * 0.6, "赌", 30, "gold")
    c.rect(50, 130, W - 50, 370, LACQUER, r=30, sd=12, hd=8)
    c.rect(66, 146, W - 66, 354, darker(LACQUER, 0.15), r=20, ol=GOLD, olw=3.0, shade=0, hi=0)
    c.text(W / 2, 250, MENU_TITLE, 150, GOLD, stroke=7, stroke_fill=INK)
    for k in range(5):
        y = 392 - k * 24
        c.ellipse(96, y + 12, 62, 16, (150, 30, 30), olw=2.6, shade=0, hi=0)
        c.rect(34, y, 158, y + 12, "red" if k % 2 == 0 else "blue", ol=None, shade=0, hi=0)
        c.ellipse(96, y, 62, 16, "red" if k % 2 == 0 else "blue", olw=2.6, shade=0, hi=0.2)
        for j in range(3):
            c.rect(50 + j * 40, y + 1, 60 + j * 40, y + 11, "white", ol=None, shade=0, hi=0)
    c.poly(star_points(W - 90, 150, 30, 10, 4), "white", olw=2.4, shade=0, hi=0)
    c.poly(star_points(200, 140, 20, 7, 4), "yellow", olw=2.0, shade=0, hi=0)
    return c.result()


def build(s) -> None:
    s.ui(G, "bar_frame", bar_frame(), slice9=(40, 0, 40, 0), note="frame of the health, energy and shield bars")
    s.ui(G, "bar_fill_health", bar_fill((222, 52, 52)), note="horizontal fill")
    s.ui(G, "bar_fill_energy", bar_fill((60, 130, 230)), note="horizontal fill")
    s.ui(G, "bar_fill_shield", bar_fill((90, 210, 230)), note="horizontal fill")
    s.ui(G, "bar_fill_enemy", bar_fill((222, 52, 52), W=320, H=20), note="enemy bar fill")
    s.ui(G, "enemy_bar_frame", enemy_bar_frame(), note="head socket centred at (42, 42), 64 px head")
    s.ui(G, "btn_round", round_button(), note="touch buttons; icons 128 px on top")
    s.ui(G, "btn_round_pressed", round_button(pressed=True))
    s.ui(G, "btn_rect", rect_button(), slice9=(40, 40, 40, 40))
    s.ui(G, "btn_rect_pressed", rect_button(pressed=True), slice9=(40, 40, 40, 40))
    s.ui(G, "btn_rect_gold", rect_button(col=(206, 140, 40)), slice9=(40, 40, 40, 40), note="the main menu's play button")
    s.ui(G, "btn_rect_gold_pressed", rect_button(pressed=True, col=(206, 140, 40)), slice9=(40, 40, 40, 40))
    s.ui(G, "cd_overlay", cd_overlay(), note="radial fill over a round button")
    for name, fn in (("icon_attack", icon_attack), ("icon_run", icon_run), ("icon_eye_laser", icon_eye_laser),
                     ("icon_card_check", icon_card_check), ("icon_shoe_shine", icon_shoe_shine), ("icon_gun", icon_gun),
                     ("icon_settings", icon_settings), ("icon_phone", icon_phone), ("icon_achievement", icon_achievement),
                     ("icon_help", icon_help), ("icon_close", icon_close), ("icon_pause", icon_pause)):
        s.ui(G, name, fn())
    s.ui(G, "icon_music_on", icon_note(True), ui_size=(80, 80), note="bgm_icon_true")
    s.ui(G, "icon_music_off", icon_note(False), ui_size=(80, 80), note="bgm_icon_fales")
    s.ui(G, "icon_sfx_on", icon_speaker(True), ui_size=(80, 80), note="sxf_icon_true")
    s.ui(G, "icon_sfx_off", icon_speaker(False), ui_size=(80, 80), note="sxf_icon_fales")
    s.ui(G, "buff_shield", buff_shield(), note="护盾")
    s.ui(G, "buff_laser", buff_laser(), note="激光")
    s.ui(G, "buff_endurance", buff_endurance(), note="续航")
    s.ui(G, "buff_phantom", buff_phantom(), note="幻影")
    s.ui(G, "slider_track", slider_track(), slice9=(16, 0, 16, 0))
    s.ui(G, "slider_fill", slider_fill(), slice9=(16, 0, 16, 0))
    s.ui(G, "slider_knob", slider_knob())
    s.ui(G, "toggle_on", toggle(True))
    s.ui(G, "toggle_off", toggle(False))
    s.ui(G, "tick", tick(), note="Complite_icon of an achievement row")
    s.ui(G, "tick_box", tick_box())
    s.ui(G, "key_cap", key_cap(), slice9=(20, 20, 20, 24), note="keyboard hints; the game writes the key")
    for k in ("pause", "victory", "defeat", "help", "bug"):
        s.ui(G, f"panel_{k}", panel(k), slice9=(80, 80, 80, 80))
    s.ui(G, "ribbon_red", ribbon(), slice9=(100, 0, 100, 0), note="panel title")
    s.ui(G, "ribbon_grey", ribbon((96, 92, 110)), slice9=(100, 0, 100, 0), note="defeat title")
    s.ui(G, "phone_frame", phone_frame(), note="screen opening (40, 80)-(580, 1080), see-through")
    s.ui(G, "phone_screen", phone_screen(), note="wallpaper under the phone frame")
    s.ui(G, "phone_row", phone_row(), slice9=(30, 30, 30, 30), note="one skill row")
    for k in ("like", "coin", "star"):
        s.ui(G, f"sanlian_{k}", icon_sanlian(k), note="sanlian_an decoration")
    s.ui(G, "achievement_paper", achievement_paper(), slice9=(60, 320, 60, 100), note="the achievements sheet")
    s.ui(G, "achievement_popup", achievement_popup(), slice9=(130, 40, 40, 40), note="unlock pop-up; text to the right of the medal")
    s.ui(G, "hand_point", hand("point"), note="tutorial pointer; fingertip at (94, 14)")
    s.ui(G, "hand_hold", hand("hold"), note="the hand that carries the achievements paper")
    s.ui(G, "joystick_ring", joystick_ring())
    s.ui(G, "joystick_knob", joystick_knob())
    s.ui(G, "combo_label", combo_label(), note="连击")
    s.ui(G, "focus_ring", focus_ring(), slice9=(40, 40, 40, 40), note="keyboard and pad focus, stretched over the focused control")
    s.ui(G, "menu_logo", menu_logo(), note=f"main menu title, reads {MENU_TITLE} (a proposal)")
