"""Drawing kit shared by the art generators.

Everything is drawn on a supersampled canvas (SS times the final size) and
reduced with a box filter at the end, which gives clean anti-aliased edges.
Shapes are cel shaded the same way everywhere: a dark ink outline, a shadow
crescent on the lower right and a highlight crescent on the upper left, since
the street is lit by a low evening sun from the upper left. Using one kit for
every texture is what keeps the set looking like one game.
"""

from __future__ import annotations

import math
import random
from typing import Callable, Iterable, Sequence

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SS = 4  # supersampling factor
CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

# The shared palette. Shadows lean purple and lights lean warm yellow, like
# the evening street the game is set in.
INK = (42, 24, 36, 255)
SHADOW_TINT = (58, 30, 78)
LIGHT_TINT = (255, 238, 196)
PAL = {
    "red": (212, 58, 52), "deep_red": (150, 28, 40), "orange": (236, 128, 48),
    "gold": (240, 184, 64), "yellow": (250, 214, 84), "cream": (246, 228, 190),
    "paper": (238, 218, 172), "wood": (168, 104, 58), "dark_wood": (112, 64, 40),
    "green": (84, 164, 88), "teal": (52, 150, 150), "blue": (64, 120, 196),
    "navy": (40, 52, 96), "purple": (118, 70, 150), "pink": (236, 128, 150),
    "grey": (128, 124, 132), "steel": (150, 160, 172), "dark": (52, 44, 60),
    "white": (246, 242, 236), "skin": (244, 196, 150), "skin_tan": (212, 150, 104),
    "skin_dark": (150, 96, 64), "bronze": (196, 128, 60), "black": (34, 30, 40),
}


def rgb(c) -> tuple:
    """A colour as an (r, g, b) tuple from a palette name, '#rrggbb' or a tuple."""
    if isinstance(c, str):
        if c.startswith("#"):
            return tuple(int(c[i:i + 2], 16) for i in (1, 3, 5))
        return PAL[c]
    return tuple(c[:3])


def rgba(c, a: int = 255) -> tuple:
    if not isinstance(c, str) and len(c) == 4:
        return tuple(c)
    return rgb(c) + (a,)


def mix(a, b, t: float) -> tuple:
    a, b = rgb(a), rgb(b)
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def darker(c, k: float = 0.3) -> tuple:
    return mix(c, SHADOW_TINT, k)


def lighter(c, k: float = 0.3) -> tuple:
    return mix(c, LIGHT_TINT, k)


def font(size: float, index: int = 0) -> ImageFont.FreeTypeFont:
    return ImageFont.truetype(CJK_FONT, max(1, int(round(size))), index=index)


def _shift(m: Image.Image, dx: int, dy: int) -> Image.Image:
    out = Image.new("L", m.size, 0)
    out.paste(m, (dx, dy))
    return out


class Canvas:
    """An RGBA picture of w x h final pixels, drawn at SS times that size.

    Coordinates are in final pixels (floats allowed), y down.
    """

    def __init__(self, w: int, h: int, olw: float = 2.0, ss: int = SS):
        self.w, self.h, self.ss = w, h, ss
        self.W, self.H = w * ss, h * ss
        self.img = Image.new("RGBA", (self.W, self.H), (0, 0, 0, 0))
        self.olw = olw  # default outline width in final pixels
        self.saved: dict[str, Image.Image] = {}

    # ---- geometry -------------------------------------------------------
    def _p(self, pts) -> list:
        return [(x * self.ss, y * self.ss) for x, y in pts]

    def _bbox(self, kind: str, g) -> tuple:
        s = self.ss
        if kind == "poly":
            xs = [p[0] for p in g]
            ys = [p[1] for p in g]
            return min(xs) * s, min(ys) * s, max(xs) * s, max(ys) * s
        if kind == "ellipse":
            cx, cy, rx, ry = g
            return (cx - rx) * s, (cy - ry) * s, (cx + rx) * s, (cy + ry) * s
        if kind == "rect":
            return g[0] * s, g[1] * s, g[2] * s, g[3] * s
        raise ValueError(kind)

    def _draw_mask(self, d: ImageDraw.ImageDraw, kind: str, g, ox: float, oy: float,
                   grow: float, r: float) -> None:
        s = self.ss
        if kind == "poly":
            pts = [(x * s - ox, y * s - oy) for x, y in g]
            d.polygon(pts, fill=255)
            if grow > 0:
                d.line(pts + [pts[0]], fill=255, width=int(round(grow * 2)), joint="curve")
                for x, y in pts:
                    d.ellipse((x - grow, y - grow, x + grow, y + grow), fill=255)
        elif kind == "ellipse":
            cx, cy, rx, ry = g
            d.ellipse(((cx - rx) * s - ox - grow, (cy - ry) * s - oy - grow,
                       (cx + rx) * s - ox + grow, (cy + ry) * s - oy + grow), fill=255)
        else:
            x0, y0, x1, y1 = g[:4]
            box = (x0 * s - ox - grow, y0 * s - oy - grow, x1 * s - ox + grow, y1 * s - oy + grow)
            rad = r * s + grow if r > 0 else (grow if grow > 0 else 0)
            if rad > 0:
                d.rounded_rectangle(box, radius=rad, fill=255)
            else:
                d.rectangle(box, fill=255)

    # ---- the shaded shape ---------------------------------------------------
    def shape(self, kind: str, g, fill, *, ol=INK, olw: float | None = None,
              shade: float = 0.28, hi: float = 0.22, sd: float | None = None,
              hd: float | None = None, r: float = 0.0, alpha: int = 255,
              save: str | None = None, clip: str | None = None,
              sdir: tuple = (1, 1)) -> None:
        """A filled, outlined, cel-shaded shape.

        kind 'poly' (list of points), 'ellipse' (cx, cy, rx, ry) or 'rect'
        (x0, y0, x1, y1) with corner radius r. sd / hd are the shadow and
        highlight depths in final pixels (default: a share of the shape's
        size). save stores the shape's mask under a name; clip keeps the shape
        inside a stored mask.
        """
        s = self.ss
        olw = self.olw if olw is None else olw
        grow = olw * s if ol is not None else 0.0
        x0, y0, x1, y1 = self._bbox(kind, g)
        size = max(1.0, min(x1 - x0, y1 - y0))
        sd_px = (sd * s) if sd is not None else size * 0.2
        hd_px = (hd * s) if hd is not None else size * 0.12
        pad = grow + 4
        ox, oy = int(math.floor(x0 - pad)), int(math.floor(y0 - pad))
        bw, bh = int(math.ceil(x1 + pad)) - ox, int(math.ceil(y1 + pad)) - oy
        m = Image.new("L", (bw, bh), 0)
        self._draw_mask(ImageDraw.Draw(m), kind, g, ox, oy, 0, r)
        mg = None
        if ol is not None:
            mg = Image.new("L", (bw, bh), 0)
            self._draw_mask(ImageDraw.Draw(mg), kind, g, ox, oy, grow, r)
        if clip is not None:
            cm = self.saved[clip].crop((ox, oy, ox + bw, oy + bh))
            m = ImageChops.multiply(m, cm)
            if mg is not None:
                mg = ImageChops.multiply(mg, cm)
        layer = Image.new("RGBA", (bw, bh), (0, 0, 0, 0))
        if mg is not None:
            layer.paste(Image.new("RGBA", (bw, bh), rgba(ol)), (0, 0), mg)
        col = rgb(fill)
        layer.paste(Image.new("RGBA", (bw, bh), col + (255,)), (0, 0), m)
        if shade > 0 and sd_px >= 1:
            a = int(round(sd_px))
            sm = ImageChops.subtract(m, _shift(m, -a * sdir[0], -a * sdir[1]))
            layer.paste(Image.new("RGBA", (bw, bh), darker(col, shade) + (255,)), (0, 0), sm)
        if hi > 0 and hd_px >= 1:
            a = int(round(hd_px))
            hm = ImageChops.subtract(m, _shift(m, a * sdir[0], a * sdir[1]))
            if shade > 0 and sd_px >= 1:
                b = int(round(sd_px))
                hm = ImageChops.subtract(hm, ImageChops.subtract(m, _shift(m, -b * sdir[0], -b * sdir[1])))
            layer.paste(Image.new("RGBA", (bw, bh), lighter(col, hi) + (255,)), (0, 0), hm)
        if alpha < 255:
            la = layer.getchannel("A").point(lambda v: v * alpha // 255)
            layer.putalpha(la)
        ix0, iy0 = max(0, ox), max(0, oy)
        ix1, iy1 = min(self.W, ox + bw), min(self.H, oy + bh)
        if ix1 > ix0 and iy1 > iy0:
            part = layer.crop((ix0 - ox, iy0 - oy, ix1 - ox, iy1 - oy))
            self.img.alpha_composite(part, (ix0, iy0))
        if save is not None:
            full = Image.new("L", (self.W, self.H), 0)
            full.paste(m, (ox, oy))
            if save in self.saved:
                full = ImageChops.lighter(full, self.saved[save])
            self.saved[save] = full

    def poly(self, pts, fill, **kw) -> None:
        self.shape("poly", list(pts), fill, **kw)

    def ellipse(self, cx, cy, rx, ry, fill, **kw) -> None:
        self.shape("ellipse", (cx, cy, rx, ry), fill, **kw)

    def circle(self, cx, cy, r, fill, **kw) -> None:
        self.shape("ellipse", (cx, cy, r, r), fill, **kw)

    def rect(self, x0, y0, x1, y1, fill, r: float = 0.0, **kw) -> None:
        self.shape("rect", (x0, y0, x1, y1), fill, r=r, **kw)

    def flat(self, kind: str, g, fill, **kw) -> None:
        """A flat shape: no shading, no outline unless asked."""
        kw.setdefault("ol", None)
        self.shape(kind, g, fill, shade=0, hi=0, **kw)

    # ---- lines and text -------------------------------------------------
    def line(self, pts, fill, width: float, *, ol=INK, olw: float | None = None,
             alpha: int = 255, clip: str | None = None) -> None:
        """A round-capped stroke, with an ink border unless ol is None."""
        olw = self.olw if olw is None else olw
        layer = Image.new("RGBA", (self.W, self.H), (0, 0, 0, 0))
        d = ImageDraw.Draw(layer)
        p = self._p(pts)
        passes = []
        if ol is not None:
            passes.append((rgba(ol), width + 2 * olw))
        passes.append((rgba(fill, alpha), width))
        for col, w in passes:
            ws = w * self.ss
            d.line(p, fill=col, width=max(1, int(round(ws))), joint="curve")
            for x, y in (p[0], p[-1]):
                d.ellipse((x - ws / 2, y - ws / 2, x + ws / 2, y + ws / 2), fill=col)
        if clip is not None:
            layer.putalpha(ImageChops.multiply(layer.getchannel("A"), self.saved[clip]))
        self.img.alpha_composite(layer)

    def text(self, x, y, s: str, size: float, fill, *, anchor: str = "mm",
             stroke: float = 0.0, stroke_fill=INK, index: int = 0) -> None:
        d = ImageDraw.Draw(self.img)
        d.text((x * self.ss, y * self.ss), s, fill=rgba(fill), font=font(size * self.ss, index),
               anchor=anchor, stroke_width=int(round(stroke * self.ss)),
               stroke_fill=rgba(stroke_fill))

    # ---- layers ----------------------------------------------------------
    def layer(self) -> "Canvas":
        """A blank canvas of the same size, to compose and blur on its own."""
        return Canvas(self.w, self.h, self.olw, self.ss)

    def paste(self, other: "Canvas", blur: float = 0.0, alpha: float = 1.0) -> None:
        im = other.img
        if blur > 0:
            im = im.filter(ImageFilter.GaussianBlur(blur * self.ss))
        if alpha < 1.0:
            a = im.getchannel("A").point(lambda v: int(v * alpha))
            im = im.copy()
            im.putalpha(a)
        self.img.alpha_composite(im)

    def result(self) -> Image.Image:
        return self.img.reduce(self.ss) if self.ss > 1 else self.img.copy()


# ---- helpers for several generators ------------------------------------------

def star_points(cx, cy, r_out, r_in, n, rot=0.0) -> list:
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + math.pi * i / n
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def blob_points(cx, cy, r, rng: random.Random, n=14, wobble=0.18) -> list:
    """A lumpy closed outline around a centre (clouds, dust, sand)."""
    pts = []
    phase = rng.random() * math.tau
    for i in range(n):
        a = phase + math.tau * i / n
        rr = r * (1 + rng.uniform(-wobble, wobble))
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    return pts


def strip(frames: Sequence[Image.Image]) -> Image.Image:
    """Frames side by side, left to right."""
    w, h = frames[0].size
    out = Image.new("RGBA", (w * len(frames), h), (0, 0, 0, 0))
    for i, f in enumerate(frames):
        out.paste(f, (i * w, 0))
    return out


def vgradient(w: int, h: int, stops: Sequence[tuple]) -> np.ndarray:
    """An (h, w, 3) float array, colours interpolated between (t, colour) stops top to bottom."""
    t = np.linspace(0.0, 1.0, h)[:, None]
    ts = [s[0] for s in stops]
    out = np.zeros((h, 1, 3))
    for c in range(3):
        vals = [rgb(s[1])[c] for s in stops]
        out[:, 0, c] = np.interp(t[:, 0], ts, vals)
    return np.repeat(out, w, axis=1)


def tile_noise(w: int, h: int, seed: int, cells: tuple, octaves: int = 3) -> np.ndarray:
    """Smooth value noise in 0..1 that tiles in both directions (cells must divide evenly)."""
    rng = np.random.default_rng(seed)
    total = np.zeros((h, w))
    amp, norm = 1.0, 0.0
    cx, cy = cells
    for _ in range(octaves):
        grid = rng.random((cy, cx))
        ys = np.arange(h) * cy / h
        xs = np.arange(w) * cx / w
        y0 = np.floor(ys).astype(int)
        x0 = np.floor(xs).astype(int)
        fy = (ys - y0)[:, None]
        fx = (xs - x0)[None, :]
        fy = fy * fy * (3 - 2 * fy)
        fx = fx * fx * (3 - 2 * fx)
        y1, x1 = (y0 + 1) % cy, (x0 + 1) % cx
        a = grid[y0][:, x0]
        b = grid[y0][:, x1]
        c = grid[y1][:, x0]
        d = grid[y1][:, x1]
        total += amp * ((a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy)
        norm += amp
        amp *= 0.5
        cx, cy = cx * 2, cy * 2
    return total / norm


def to_image(arr: np.ndarray, alpha: np.ndarray | None = None) -> Image.Image:
    a = np.clip(arr, 0, 255).astype(np.uint8)
    im = Image.fromarray(a, "RGB").convert("RGBA")
    if alpha is not None:
        im.putalpha(Image.fromarray(np.clip(alpha, 0, 255).astype(np.uint8), "L"))
    return im


def wrap_x(img: Image.Image, draw: Callable[[Image.Image, int], None]) -> None:
    """Calls draw(img, dx) for dx in (-w, 0, w), so shapes crossing an edge wrap round."""
    for dx in (-img.width, 0, img.width):
        draw(img, dx)


def smooth(pts: Sequence[tuple], closed: bool = True, n: int = 8) -> list:
    """A Catmull-Rom curve through the points (n samples per segment)."""
    P = list(pts)
    m = len(P)
    out = []
    segs = m if closed else m - 1
    for i in range(segs):
        p0 = P[(i - 1) % m] if closed or i > 0 else P[0]
        p1 = P[i]
        p2 = P[(i + 1) % m]
        p3 = P[(i + 2) % m] if closed or i + 2 < m else P[-1]
        for k in range(n):
            t = k / n
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(2)))
    if not closed:
        out.append(tuple(P[-1]))
    return out
