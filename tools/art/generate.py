#!/usr/bin/env python3
"""Makes every texture of the game, the manifest that lists them and the font subset.

    python3 tools/art/generate.py                  # everything
    python3 tools/art/generate.py --only effects   # one generator: effects, props,
                                                   # backdrops, ui, heads, font
    python3 tools/art/contact_sheet.py             # then look at docs/contact/

Writes assets/textures/<group>/*.png, data/art/manifest.json and
assets/fonts/game_subset.ttf. Every random choice uses a fixed seed, so a rerun
with the same Pillow, numpy and fonttools writes the same bytes.
"""

from __future__ import annotations

import argparse
import concurrent.futures
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def _ensure_pillow() -> None:
    # The generators use Debian's python3-pil and python3-numpy. A python3 that
    # comes first on PATH (a pyenv, say) may lack them: hand over to Debian's.
    try:
        import numpy  # noqa: F401
        import PIL  # noqa: F401
    except ImportError:
        system = "/usr/bin/python3"
        if os.path.exists(system) and os.path.realpath(sys.executable) != os.path.realpath(system):
            os.execv(system, [system] + sys.argv)
        sys.exit("tools/art needs python3-pil and python3-numpy (scripts/setup installs them)")


_ensure_pillow()
sys.path.insert(0, HERE)

import sink  # noqa: E402

GENERATORS = ["effects", "props", "backdrops", "ui", "heads"]


def run_one(name: str) -> list[dict]:
    mod = __import__(name)
    s = sink.Sink()
    mod.build(s)
    return s.entries


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--only", action="append", default=[], help="one generator (repeatable)")
    ap.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    args = ap.parse_args()
    wanted = args.only or GENERATORS + ["font"]
    for w in wanted:
        if w not in GENERATORS + ["font"]:
            ap.error(f"unknown generator {w!r}")

    manifest_path = os.path.join(sink.ROOT, "data", "art", "manifest.json")
    old = []
    if os.path.exists(manifest_path):
        with open(manifest_path, encoding="utf-8") as f:
            old = json.load(f)["textures"]

    todo = [g for g in GENERATORS if g in wanted]
    results: dict[str, list[dict]] = {}
    with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {pool.submit(run_one, g): g for g in todo}
        for fut in concurrent.futures.as_completed(futures):
            results[futures[fut]] = fut.result()
            print(f"art: {futures[fut]}: {len(results[futures[fut]])} textures")

    if todo:
        made = {e["file"] for r in results.values() for e in r}
        keep = [e for e in old if e.get("generator") not in todo and e["file"] not in made]
        entries = list(keep)
        for g in todo:
            for e in results[g]:
                entries.append(dict(e, generator=g))
        names = [e["name"] for e in entries]
        dupes = sorted({n for n in names if names.count(n) > 1})
        if dupes:
            print("art: duplicate texture names:", ", ".join(dupes), file=sys.stderr)
            return 1
        entries.sort(key=lambda e: (e["group"], e["name"]))
        # Textures that no generator makes any more are stale: remove them.
        listed = {e["file"] for e in entries}
        for dirpath, _, files in os.walk(sink.TEXTURES):
            for fn in files:
                rel = os.path.relpath(os.path.join(dirpath, fn), sink.ROOT).replace(os.sep, "/")
                if fn.endswith(".png") and rel not in listed:
                    os.remove(os.path.join(dirpath, fn))
        os.makedirs(os.path.dirname(manifest_path), exist_ok=True)
        total = sum(os.path.getsize(os.path.join(sink.ROOT, e["file"])) for e in entries)
        with open(manifest_path, "w", encoding="utf-8") as f:
            json.dump({"ppu": sink.PPU, "reference_canvas": [1920, 1080], "textures": entries},
                      f, ensure_ascii=False, indent=1)
            f.write("\n")
        print(f"art: {len(entries)} textures, {total / 1e6:.2f} MB of PNG")

    if "font" in wanted:
        import font
        font.build()
    return 0


if __name__ == "__main__":
    sys.exit(main())
