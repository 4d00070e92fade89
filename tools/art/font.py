#!/usr/bin/env python3
"""Makes assets/fonts/game_subset.ttf: the CJK font cut down to the glyphs the game shows.

    python3 tools/art/font.py                       # (generate.py runs this too)
    python3 tools/art/font.py --inventory PATH      # also refresh the words taken from the
                                                    # content inventory (sections 7 and A)

The characters come from:
- tools/art/font_strings.txt: the interface words (achievement names, panel texts,
  help sheet, phone descriptions, menu labels, tips) and a generous set of spare
  words for texts still to be written;
- every non-ASCII character in data/ (scenes, templates, tables, audio names) and
  in the game and engine sources (string literals);
- printable ASCII and the full-width punctuation.

The source font is Debian's fonts-wqy-microhei (WenQuanYi Micro Hei, Apache 2.0
or GPLv3 with the font exception). pyftsubset does the cutting.
"""

from __future__ import annotations

import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SOURCE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
OUT = os.path.join(ROOT, "assets", "fonts", "game_subset.ttf")
STRINGS = os.path.join(HERE, "font_strings.txt")
PUNCT = "，。！？：；、“”‘’（）《》【】…—～·％＋－×÷→←↑↓①②③④⑤★☆●○■□◆"
SCAN_DIRS = [("data", (".json", ".txt", ".md")), ("game", (".cpp", ".hpp", ".h")), ("engine", (".cpp", ".hpp", ".h"))]
INV_BEGIN = "# --- from the content inventory (sections 7 and Appendix A); refreshed with --inventory ---"
INV_END = "# --- end of the content inventory part ---"


def inventory_lines(path: str) -> list[str]:
    """The lines of sections 7 and Appendix A of the content inventory that hold CJK text."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    keep = []
    for m in re.finditer(r"^## (7\. |Appendix A)", text, re.M):
        end = text.find("\n## ", m.end())
        keep.append(text[m.start(): end if end > 0 else len(text)])
    lines = []
    for block in keep:
        for line in block.splitlines():
            cjk = "".join(ch for ch in line if ord(ch) > 0x7F)
            if cjk:
                lines.append(cjk)
    return lines


def refresh_inventory(path: str) -> None:
    with open(STRINGS, encoding="utf-8") as f:
        text = f.read()
    a, b = text.index(INV_BEGIN), text.index(INV_END)
    block = "\n".join(inventory_lines(path))
    text = text[: a + len(INV_BEGIN)] + "\n" + block + "\n" + text[b:]
    with open(STRINGS, "w", encoding="utf-8") as f:
        f.write(text)


def collect() -> str:
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars.update(PUNCT)
    with open(STRINGS, encoding="utf-8") as f:
        for line in f:
            if not line.startswith("# "):
                chars.update(line.rstrip("\n"))
    for d, exts in SCAN_DIRS:
        for dirpath, _, files in os.walk(os.path.join(ROOT, d)):
            for fn in sorted(files):
                if fn.endswith(exts):
                    with open(os.path.join(dirpath, fn), encoding="utf-8", errors="ignore") as f:
                        chars.update(ch for ch in f.read() if ord(ch) > 0x7F)
    # the non-printing characters that turn up in sources are not glyphs
    chars = {ch for ch in chars if ch.isprintable() and ch not in "\ufeff\u200b"}
    return "".join(sorted(chars))


def build(inventory: str | None = None) -> None:
    if inventory:
        refresh_inventory(inventory)
    text = collect()
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as f:
        f.write(text)
        chars_file = f.name
    try:
        subprocess.run(["pyftsubset", SOURCE, "--font-number=0", f"--text-file={chars_file}",
                        f"--output-file={OUT}", "--layout-features=*", "--no-hinting",
                        "--name-IDs=*", "--name-languages=*", "--notdef-outline", "--no-recalc-timestamp"],
                       check=True)
    finally:
        os.unlink(chars_file)
    cjk = sum(1 for ch in text if ord(ch) > 0x2E80)
    print(f"font: {len(text)} characters ({cjk} CJK), {os.path.getsize(OUT) / 1024:.0f} KB -> "
          f"{os.path.relpath(OUT, ROOT)}")


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--inventory", help="path of content-inventory.md, to refresh its words")
    args = ap.parse_args()
    build(args.inventory)
    return 0


if __name__ == "__main__":
    sys.exit(main())
