#!/usr/bin/env python3
"""Writes every fighter skeleton, the effects skeleton, the animator
controllers and the effect template (see tools/fighters/README.md).

    python3 tools/fighters/generate.py           # write the files
    python3 tools/fighters/generate.py --check   # exit 1 if a file is not up to date
    python3 tools/fighters/generate.py --assets TREE --out DIR
        # effect textures looked up in TREE/assets, files written under DIR

Deterministic: the same sources (and the same effect textures on disk) give
the same bytes.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.dirname(os.path.dirname(HERE))

import clip as clipmod  # noqa: E402
import kinds  # noqa: E402
from rig import slot_layout  # noqa: E402
from shapes import outline_of  # noqa: E402


def skeleton_file(kind):
    P = kind["parts"]
    rig = P.rig
    slots, outlines = slot_layout(rig)
    slot_names = [s["name"] for s in slots]
    rig.set_shapes([atts for _, atts in kind["skins"]])
    skins = []
    for name, atts in kind["skins"]:
        out = {}
        for slot in slot_names:
            if slot.endswith("_ol") and slot[:-3] in outlines:
                src = atts.get(slot[:-3])
                if src:
                    grown = {n: outline_of(a) for n, a in src.items() if a}
                    grown = {n: a for n, a in grown.items() if a}
                    if grown:
                        out[slot] = grown
            elif slot in atts:
                out[slot] = {n: a for n, a in atts[slot].items() if a}
        unknown = set(atts) - set(slot_names)
        if unknown:
            raise KeyError("%s/%s: no slots %s" % (kind["file"], name, sorted(unknown)))
        skins.append({"name": name, "attachments": out})
    anims = {n: clipmod.build(c, rig, outlines, slot_names) for n, c in kind["anims"].items()}
    return {"format": "skeleton/1", "bones": rig.bones, "slots": slots, "skins": skins, "animations": anims}


def _compact(obj):
    return json.dumps(obj, ensure_ascii=False, separators=(",", ":"))


def _dump(obj, depth, pad):
    """Objects and lists open one line per entry down to `depth` levels; below
    that an entry stays on one line. Keeps files small and diffs readable."""
    if depth <= 0 or not isinstance(obj, (dict, list)) or not obj:
        return _compact(obj)
    inner = pad + " "
    if isinstance(obj, dict):
        items = [inner + json.dumps(k, ensure_ascii=False) + ":" + _dump(v, depth - 1, inner) for k, v in obj.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    items = [inner + _dump(v, depth - 1, inner) for v in obj]
    return "[\n" + ",\n".join(items) + "\n" + pad + "]"


# How deep a file opens up before entries stay on one line.
DEPTH = {"other": 5}


def dump(obj, depth=DEPTH["other"]):
    return _dump(obj, depth, "") + "\n"


def dump_skeleton(obj):
    """Bones and slots one per line; skins and animations one slot or bone per line."""
    parts = []
    for k, v in obj.items():
        d = {"bones": 1, "slots": 1, "skins": 3, "animations": 3}.get(k, 0)
        parts.append(" " + json.dumps(k, ensure_ascii=False) + ":" + _dump(v, d, " "))
    return "{\n" + ",\n".join(parts) + "\n}\n"


def outputs(assets_root=ROOT):
    files = {}
    for make in kinds.ALL:
        k = make()
        files["data/skeletons/%s.json" % k["file"]] = dump_skeleton(skeleton_file(k))
    import effects
    for path, obj in effects.outputs(assets_root).items():
        files[path] = dump_skeleton(obj) if path.startswith("data/skeletons/") else dump(obj)
    import animators
    for path, obj in animators.outputs().items():
        files[path] = dump(obj)
    import skill_objects
    for path, obj in skill_objects.outputs().items():
        files[path] = dump(obj)
    import sheets
    for path, obj in sheets.outputs().items():
        files[path] = dump(obj)
    return files


def _option(argv, name, default):
    if name in argv:
        i = argv.index(name)
        if i + 1 < len(argv):
            return argv[i + 1]
    return default


def main(argv):
    check = "--check" in argv
    # --assets ROOT: look for the effect textures (and data/art/manifest.json)
    # under another tree; --out DIR: write there instead of the repository.
    assets = os.path.abspath(_option(argv, "--assets", ROOT))
    out = os.path.abspath(_option(argv, "--out", ROOT))
    stale = []
    for rel, text in outputs(assets).items():
        path = os.path.join(out, rel)
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            continue
        if check:
            stale.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        print("wrote", rel)
    if stale:
        print("out of date (run python3 tools/fighters/generate.py):\n  " + "\n  ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
