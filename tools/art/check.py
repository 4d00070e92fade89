#!/usr/bin/env python3
"""Checks the generated art against what the game needs (exit 1 on a failure).

    python3 tools/art/check.py

- every manifest entry's file exists, is an RGBA PNG of the listed size, has an
  ASCII name, a unique texture name and a frame width that divides the strip;
- every texture the game plays by name exists: the effect states, the cards, the
  head icon of each of the 25 enemy identities (data/art/head_icons.json);
- textures marked as tiling meet at their left and right edges (the seam is no
  rougher than the picture's own column-to-column change);
- opaque textures have no transparent pixel;
- the font subset has a glyph for every character the font generator collects;
- the textures stay within the size budget.
"""

from __future__ import annotations

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import generate  # noqa: E402,F401  (hands over to Debian's python3 if Pillow is missing)
import numpy as np  # noqa: E402
from PIL import Image  # noqa: E402

import font  # noqa: E402
from sink import ROOT  # noqa: E402

BUDGET_MB = 15.0
ENEMY_NAMES = ["斧头_1", "斧头_2", "斧头_3", "赌徒_1", "赌徒_2", "赌徒_3", "大军", "hiphop", "Bramo", "国足",
               "蒙面男", "奶龙", "Tavi", "摇摆拳", "胖铜人", "铜人", "一念神", "一念魔", "小偷", "乞丐", "信徒",
               "嘴替猫", "Quillo", "委屈猫", "尊者"]
REQUIRED = ["hit_vxf_1", "hit_vxf_2", "hit_vxf_3", "smoke_vxf", "smoke_vxf_big", "Explode_vxf", "Burst_smoke",
            "speed_smoke", "player_card", "enemy_card", "boss_card", "card_back", "laser_core", "laser_glow",
            "shield_bubble", "buff_shield", "buff_laser", "buff_endurance", "buff_phantom",
            "icon_music_on", "icon_music_off", "icon_sfx_on", "icon_sfx_off", "layer_1_far_skyline",
            "layer_2_mid_buildings", "layer_3_shopfronts", "floor_street", "underpass_wall", "boss_hall_wall"]


def main() -> int:
    errors: list[str] = []
    with open(os.path.join(ROOT, "data", "art", "manifest.json"), encoding="utf-8") as f:
        entries = json.load(f)["textures"]
    names = [e["name"] for e in entries]
    for n in sorted({n for n in names if names.count(n) > 1}):
        errors.append(f"{n}: listed twice")
    total = 0
    for e in entries:
        path = os.path.join(ROOT, e["file"])
        where = e["name"]
        if not e["file"].isascii():
            errors.append(f"{where}: file name is not ASCII")
        if not os.path.exists(path):
            errors.append(f"{where}: {e['file']} is missing")
            continue
        total += os.path.getsize(path)
        im = Image.open(path)
        if im.mode != "RGBA":
            errors.append(f"{where}: mode {im.mode}, want RGBA")
        if list(im.size) != e["size"]:
            errors.append(f"{where}: size {im.size}, manifest says {e['size']}")
        if im.width % e.get("frames", 1):
            errors.append(f"{where}: {e['frames']} frames do not divide width {im.width}")
        a = np.asarray(im.convert("RGBA"), dtype=np.float64)
        if a[..., 3].max() == 0:
            errors.append(f"{where}: fully transparent")
        if e.get("opaque") and a[..., 3].min() < 255:
            errors.append(f"{where}: marked opaque but has transparent pixels")
        if e.get("tile") == "x":
            # Tiled, the last column sits next to the first: that step must look like the
            # steps inside the picture (where a wall or a joint can also fall).
            rgb = a[..., :3] * (a[..., 3:] / 255.0)
            steps = np.abs(np.diff(rgb, axis=1)).mean(axis=(0, 2))
            seam = np.abs(rgb[:, 0] - rgb[:, -1]).mean()
            if seam > max(2.0, steps.max() * 1.05):
                errors.append(f"{where}: left and right edges differ ({seam:.1f}; the roughest step inside is {steps.max():.1f})")
    for n in REQUIRED:
        if n not in names:
            errors.append(f"{n}: missing")
    with open(os.path.join(ROOT, "data", "art", "head_icons.json"), encoding="utf-8") as f:
        heads = {r["name"]: r["head_icon"] for r in json.load(f)["head_List"]}
    for n in ENEMY_NAMES:
        if n not in heads:
            errors.append(f"head icon for {n}: missing from head_icons.json")
        elif heads[n] not in names:
            errors.append(f"head icon for {n}: texture {heads[n]} missing")
    if len(set(heads.values())) != len(heads):
        errors.append("two identities share a head icon")
    from fontTools.ttLib import TTFont
    cmap = TTFont(font.OUT).getBestCmap()
    missing = [ch for ch in font.collect() if ord(ch) not in cmap]
    if missing:
        errors.append(f"font subset lacks {''.join(missing)}")
    font_kb = os.path.getsize(font.OUT) / 1024
    if font_kb > 1024:
        errors.append(f"font subset is {font_kb:.0f} KB")
    if total / 1e6 > BUDGET_MB:
        errors.append(f"textures take {total / 1e6:.1f} MB, over {BUDGET_MB} MB")
    for msg in errors:
        print("art check:", msg)
    print(f"art check: {len(entries)} textures, {total / 1e6:.2f} MB, font {font_kb:.0f} KB: "
          f"{'ok' if not errors else f'{len(errors)} problems'}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
