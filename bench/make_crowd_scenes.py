#!/usr/bin/env python3
"""Writes the crowd scenes the crowd benchmark plays: the fight-test street
with the player (driven by the bot, taking no damage) and N brawlers in one
room, for each N given.

    make_crowd_scenes.py OUT_DIR [N ...]     (default N: 1 5 20 50 100 200 1000)

Each scene is OUT_DIR/Crowd_N.json. The brawlers stand on a grid that fills
the room's floor from both ends, so every one of them is on screen and in the
fight from the first frame."""
import json
import os
import sys

DEFAULT_COUNTS = [1, 5, 20, 50, 100, 200, 1000]


def crowd_scene(base, count):
    objects = [o for o in base["objects"] if o.get("template") != "Brawler"]
    left, right = -6.5, 6.5
    rows = 5
    columns = max(1, (count + rows - 1) // rows)
    ids = []
    for i in range(count):
        column, row = divmod(i, rows)
        # Alternate ends of the room so small crowds flank the player.
        t = (column + 0.5) / columns
        x = left + (right - left) * (t if column % 2 else 1.0 - t)
        if abs(x + 3.0) < 0.8:  # keep clear of where the player stands
            x += 1.6
        y = -1.5 + 2.0 * row / (rows - 1)
        ids.append("@brawler_%d" % i)
        objects.append({"template": "Brawler", "id": "brawler_%d" % i,
                        "name": "Brawler_%d" % i, "position": [round(x, 3), round(y, 3), 0]})
    for o in objects:
        for c in o.get("components", []):
            if c.get("type") == "Game_Data":
                c["unhurt"] = True  # the fight goes on for the whole run
            if c.get("type") == "Bound_Manager":
                c["Level_Enemy"] = [{"Level_Name": "Crowd_%d" % count, "characters": ids}]
    return {"objects": objects}


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = argv[1]
    counts = [int(a) for a in argv[2:]] or DEFAULT_COUNTS
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "data", "scenes", "Fight_Test.json"), encoding="utf-8") as f:
        base = json.load(f)
    os.makedirs(out, exist_ok=True)
    for n in counts:
        path = os.path.join(out, "Crowd_%d.json" % n)
        text = json.dumps(crowd_scene(base, n), ensure_ascii=False, indent=1)
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old != text:  # leave unchanged files alone so builds stay quiet
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
