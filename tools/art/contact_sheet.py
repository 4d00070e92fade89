#!/usr/bin/env python3
"""Draws every texture of data/art/manifest.json with its name, one sheet per group.

    python3 tools/art/contact_sheet.py            # writes docs/contact/art_sheet_<group>.png
    python3 tools/art/contact_sheet.py --group ui

Textures sit on a grey checkerboard so that their transparent parts show. Big
ones are scaled down to fit a cell; the label says when.
"""

from __future__ import annotations

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import generate  # noqa: E402,F401  (hands over to Debian's python3 if Pillow is missing)
from PIL import Image, ImageDraw  # noqa: E402

from kit import font  # noqa: E402
from sink import ROOT  # noqa: E402

SHEET_W = 2000
MAX_W, MAX_H = 900, 420


def checker(w: int, h: int) -> Image.Image:
    im = Image.new("RGB", (w, h), (168, 168, 172))
    d = ImageDraw.Draw(im)
    for y in range(0, h, 16):
        for x in range(0, w, 16):
            if (x // 16 + y // 16) % 2:
                d.rectangle((x, y, x + 15, y + 15), fill=(196, 196, 200))
    return im


def sheet(group: str, entries: list[dict], page: int) -> str:
    label_font = font(18)
    cells = []
    for e in entries:
        im = Image.open(os.path.join(ROOT, e["file"])).convert("RGBA")
        k = min(1.0, MAX_W / im.width, MAX_H / im.height)
        if k < 1.0:
            im = im.resize((max(1, int(im.width * k)), max(1, int(im.height * k))), Image.LANCZOS)
        size = e.get("world_size") or e.get("ui_size")
        unit = "u" if "world_size" in e else "px"
        text = f"{e['name']}  {e['size'][0]}x{e['size'][1]}"
        if "frames" in e:
            text += f"  {e['frames']}fr"
        text += f"  ({size[0]:g}x{size[1]:g}{unit})"
        if k < 1.0:
            text += f"  shown {k:.0%}"
        cells.append((im, text))
    # shelf packing, left to right
    x = y = 20
    row_h = 0
    places = []
    for im, text in cells:
        w = max(im.width, int(label_font.getlength(text)) + 8)
        h = im.height + 30
        if x + w > SHEET_W - 20:
            x = 20
            y += row_h + 20
            row_h = 0
        places.append((x, y))
        x += w + 24
        row_h = max(row_h, h)
    H = y + row_h + 20
    out = Image.new("RGB", (SHEET_W, H), (54, 48, 60))
    d = ImageDraw.Draw(out)
    for (im, text), (px, py) in zip(cells, places):
        bg = checker(im.width, im.height)
        out.paste(bg, (px, py + 26))
        out.paste(im, (px, py + 26), im)
        d.text((px, py), text, fill=(250, 236, 200), font=label_font)
    os.makedirs(os.path.join(ROOT, "docs", "contact"), exist_ok=True)
    name = f"art_sheet_{group}" + (f"_{page}" if page else "") + ".png"
    path = os.path.join(ROOT, "docs", "contact", name)
    out.save(path, optimize=True)
    return path


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--group", action="append", default=[])
    args = ap.parse_args()
    with open(os.path.join(ROOT, "data", "art", "manifest.json"), encoding="utf-8") as f:
        entries = json.load(f)["textures"]
    groups: dict[str, list[dict]] = {}
    for e in entries:
        groups.setdefault(e["group"], []).append(e)
    for g, es in groups.items():
        if args.group and g not in args.group:
            continue
        # keep each sheet to a size an image viewer shows whole
        page, chunk = 0, []
        budget = 0
        for e in es:
            h = min(MAX_H, e["size"][1]) + 50
            if chunk and budget + h > 2600:
                print(sheet(g, chunk, page))
                page, chunk, budget = page + 1, [], 0
            chunk.append(e)
            budget += h * min(1.0, (e["size"][0] + 40) / SHEET_W) + 20
        if chunk:
            print(sheet(g, chunk, page))
    return 0


if __name__ == "__main__":
    sys.exit(main())
