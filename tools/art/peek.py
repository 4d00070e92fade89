#!/usr/bin/env python3
"""Shows a few textures enlarged on a checkerboard, for a close look while drawing.

    python3 tools/art/peek.py NAME [NAME ...] [--scale 2] [--out /tmp/peek.png]
"""

from __future__ import annotations

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import generate  # noqa: E402,F401
from PIL import Image  # noqa: E402

from contact_sheet import checker  # noqa: E402
from sink import ROOT  # noqa: E402


def main() -> int:
    ap = argparse.ArgumentParser()
    ap.add_argument("names", nargs="+")
    ap.add_argument("--scale", type=float, default=2.0)
    ap.add_argument("--out", default="/tmp/peek.png")
    ap.add_argument("--bg", default="checker", help="checker or a colour like #303030")
    args = ap.parse_args()
    with open(os.path.join(ROOT, "data", "art", "manifest.json"), encoding="utf-8") as f:
        by_name = {e["name"]: e for e in json.load(f)["textures"]}
    ims = []
    for n in args.names:
        im = Image.open(os.path.join(ROOT, by_name[n]["file"])).convert("RGBA")
        im = im.resize((int(im.width * args.scale), int(im.height * args.scale)), Image.NEAREST if args.scale >= 2 else Image.LANCZOS)
        ims.append(im)
    W = max(i.width for i in ims) + 20
    H = sum(i.height + 10 for i in ims) + 10
    out = checker(W, H) if args.bg == "checker" else Image.new("RGB", (W, H), args.bg)
    y = 10
    for im in ims:
        out.paste(im, (10, y), im)
        y += im.height + 10
    out.save(args.out)
    print(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
