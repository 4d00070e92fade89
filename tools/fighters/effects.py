"""The visual effects every Spawn_vxf call shows.

One template (data/templates/Vxf_prefab.json) carries a frame animator
(data/animators/Vxf.json) with one state per effect; a state switches on the
template's child of the same name, whose skeleton (data/skeletons/vxf.json,
skin and animation named like the effect) plays the effect once.

An effect whose texture exists under assets/textures/effects/<name>.png is a
flipbook of its frame strip (frames side by side; frame count, size and
pivot from data/art/manifest.json when present, else from STRIPS below).
An effect without its texture is drawn with solid-colour vector shapes, so
every state works before the textures arrive; run the generator again once
they are in. A region whose texture fails to load at run time draws as a
solid quad of its colour.
"""
import json
import math
import os
import struct

from clip import EASE, IN, LINEAR, OUT, STEP
from shapes import INK, OUTLINE, blob, ellipse, outline_of, poly, r4, rect, region, star

TEXTURE_DIR = "assets/textures/effects"

# name: (clip length in s, frames, pivot (0..1 from the bottom left), what it is for)
EFFECTS = {
    "hit_vxf_1": (0.3, 4, (0.5, 0.5), "a hit on a fighter or a prop (one of three, drawn at random)"),
    "hit_vxf_2": (0.3, 4, (0.5, 0.5), "a hit (slash)"),
    "hit_vxf_3": (0.3, 4, (0.5, 0.5), "a hit (shards)"),
    "smoke_vxf": (0.4, 5, (0.5, 0.0), "small dust: landings, starting a run, the room car"),
    "smoke_vxf_big": (0.6, 6, (0.5, 0.0), "big dust: heavy landings, the shoe and the weights"),
    "Explode_vxf": (0.8, 8, (0.5, 0.4), "an exploding prop"),
    "Burst_smoke": (0.5, 5, (0.5, 0.0), "smoke of a burning fighter"),
    "speed_smoke": (0.4, 4, (0.8, 0.5), "the phantom buff's trail"),
}
PPU = 100  # texture pixels per world unit


def _png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def _manifest(root):
    path = os.path.join(root, "data", "art", "manifest.json")
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        m = json.load(f)
    return {t["name"]: t for t in m.get("textures", []) if t.get("group") == "effects"}


def texture_paths():
    return ["%s/%s.png" % (TEXTURE_DIR, n) for n in EFFECTS]


# --- the skeleton ------------------------------------------------------------------

PIECES = 6  # vector pieces per effect (puffs, shards)
BONES = [{"name": "root"}, {"name": "fx", "parent": "root"}] + \
        [{"name": "p%d" % i, "parent": "fx"} for i in range(PIECES)]
SLOTS = [{"name": "frame", "bone": "fx", "attachment": "f0"}]
for _i in range(PIECES):
    SLOTS.append({"name": "s%d_ol" % _i, "bone": "p%d" % _i, "attachment": "s"})
for _i in range(PIECES):
    SLOTS.append({"name": "s%d" % _i, "bone": "p%d" % _i, "attachment": "s"})
SLOTS += [{"name": "d0", "bone": "fx", "attachment": "d"}, {"name": "d1", "bone": "fx", "attachment": "d"}]


def _key(t, **v):
    k = {"time": r4(t)}
    k.update({a: r4(b) if isinstance(b, float) else b for a, b in v.items()})
    return k


def _flipbook(name, length, frames, fw, fh, pivot, w_units, h_units):
    px, py = pivot
    atts = {}
    for i in range(frames):
        atts["f%d" % i] = region("%s/%s.png" % (TEXTURE_DIR, name), w_units, h_units,
                                 uv=[i / frames, 0, (i + 1) / frames, 1],
                                 x=(0.5 - px) * w_units, y=(0.5 - py) * h_units)
    # the last frame shows a little before the clip ends (the skeleton starts a frame late)
    step = length * 0.92 / frames
    keys = [{"time": r4(i * step), "name": "f%d" % i} for i in range(frames)]
    anim = {"duration": r4(length), "slots": {"frame": {"attachment": keys}}}
    return {"frame": atts}, anim


def _pieces(parts):
    """Vector pieces: {piece index: attachment} with outlines, plus details."""
    out = {}
    for i, a in parts.get("s", {}).items():
        out["s%d_ol" % i] = {"s": outline_of(a, OUTLINE * 0.9)}
        out["s%d" % i] = {"s": a}
    for k in ("d0", "d1"):
        if k in parts:
            out[k] = {"d": parts[k]}
    return out


def _vector(name, length):
    """Solid-colour stand-ins for a missing texture."""
    L = length
    bones, slots = {}, {}
    if name.startswith("hit_vxf"):
        n = int(name[-1])
        if n == 1:
            parts = {"s": {0: star(0, 0, 0.42, 0.17, 8, 11, "#ffd23a")},
                     "d0": star(0, 0, 0.26, 0.1, 8, 11, "#fff8d8"), "d1": ellipse(0.12, 0.12, color="#ffffff", seg=12)}
        elif n == 2:
            crescent = []
            for i in range(9):
                a = math.radians(-70 + 140 * i / 8)
                crescent.append((math.cos(a) * 0.46, math.sin(a) * 0.46))
            for i in range(8, -1, -1):
                a = math.radians(-60 + 120 * i / 8)
                crescent.append((math.cos(a) * 0.36 - 0.02, math.sin(a) * 0.34))
            parts = {"s": {0: poly(crescent, "#ff4a3a")}, "d0": star(0.22, 0, 0.2, 0.07, 6, 0, "#fff2d0")}
        else:
            parts = {"s": {i: poly([(0.07, 0), (-0.03, 0.04), (-0.06, 0), (-0.03, -0.04)], "#ffb02a") for i in range(PIECES)},
                     "d0": ellipse(0.36, 0.36, color="#fff6d6", seg=16)}
            for i in range(PIECES):
                a = 2 * math.pi * i / PIECES + 0.3
                r = [0.06, 0.42]
                bones["p%d" % i] = {"rotate": [_key(0, angle=math.degrees(a))],
                                    "translate": [_key(0, x=math.cos(a) * r[0], y=math.sin(a) * r[0], curve=OUT),
                                                  _key(L * 0.85, x=math.cos(a) * r[1], y=math.sin(a) * r[1])],
                                    "scale": [_key(0, x=1.6, y=1.6, curve=EASE), _key(L * 0.85, x=0.1, y=0.1)]}
        bones["fx"] = {"scale": [_key(0, x=0.3, y=0.3, curve=OUT), _key(L * 0.25, x=1.1, y=1.1, curve=EASE),
                                 _key(L * 0.88, x=0.05, y=0.05)],
                       "rotate": [_key(0, angle=0), _key(L, angle=-25 if n == 2 else 12)]}
        return _pieces(parts), bones, slots
    if name in ("smoke_vxf", "smoke_vxf_big", "Burst_smoke", "Explode_vxf"):
        big = {"smoke_vxf": 0.7, "smoke_vxf_big": 1.25, "Burst_smoke": 0.8, "Explode_vxf": 1.5}[name]
        col = {"smoke_vxf": "#e8e0cc", "smoke_vxf_big": "#ddd4bc", "Burst_smoke": "#5a5058", "Explode_vxf": "#7a6a66"}[name]
        rise = name in ("Burst_smoke", "Explode_vxf")
        parts = {"s": {}}
        for i in range(PIECES):
            side = -1 if i % 2 else 1
            spread = (0.15 + 0.12 * (i // 2)) * big
            size = (0.22 - 0.03 * (i // 2)) * big
            parts["s"][i] = blob(0, 0, size, size * 0.85, n=12, wobble=0.08, phase=i, color=col)
            x1 = side * spread * (0.4 if rise else 1.0)
            y0 = size * 0.5
            y1 = y0 + (0.5 + 0.25 * i) * big * (1.0 if rise else 0.25)
            bones["p%d" % i] = {"translate": [_key(0, x=x1 * 0.3, y=y0, curve=OUT), _key(L * 0.9, x=x1, y=y1)],
                                "scale": [_key(0, x=0.3, y=0.3, curve=OUT), _key(L * 0.35, x=1.0, y=1.0, curve=EASE),
                                          _key(L * 0.9, x=0.05, y=0.05)]}
        if name == "Explode_vxf":
            parts["d0"] = star(0, 0.7, 0.9, 0.42, 10, 7, "#ff8a2a")
            parts["d1"] = star(0, 0.7, 0.55, 0.26, 10, 7, "#ffe45a")
            bones["fx"] = {"scale": [_key(0, x=0.4, y=0.4, curve=OUT), _key(0.12, x=1.1, y=1.1, curve=EASE), _key(L, x=1.2, y=1.2)]}
            slots = {"d0": {"attachment": [_key(0, name="d"), _key(L * 0.35, name=None)]},
                     "d1": {"attachment": [_key(0, name="d"), _key(L * 0.25, name=None)]}}
        if name == "Burst_smoke":
            parts["d0"] = poly([(0, 0.55), (-0.12, 0.2), (-0.05, 0.05), (0.07, 0.04), (0.13, 0.22)], "#ff7a2a")
            slots = {"d0": {"attachment": [_key(0, name="d"), _key(L * 0.5, name=None)]}}
        return _pieces(parts), bones, slots
    if name == "speed_smoke":
        parts = {"s": {i: rect(0.5 - 0.06 * i, 0.07, 0.035, x=-0.25, color="#cfe6ff" if i % 2 else "#ffffff") for i in range(4)}}
        for i in range(4):
            y = (i - 1.5) * 0.16
            bones["p%d" % i] = {"translate": [_key(0, x=0, y=y, curve=OUT), _key(L * 0.9, x=-0.5 - 0.1 * i, y=y)],
                                "scale": [_key(0, x=0.4, y=1, curve=OUT), _key(L * 0.3, x=1.2, y=1, curve=EASE),
                                          _key(L * 0.9, x=0.05, y=0.3)]}
        return _pieces(parts), bones, slots
    raise KeyError(name)


def skeleton(root):
    manifest = _manifest(root)
    skins, anims, sources = [{"name": "default", "attachments": {}}], {}, {}
    for name, (length, frames, pivot, _) in EFFECTS.items():
        path = os.path.join(root, TEXTURE_DIR, name + ".png")
        size = _png_size(path) if os.path.exists(path) else None
        if size:
            m = manifest.get(name, {})
            frames = int(m.get("frames", frames))
            pivot = tuple(m.get("pivot", pivot))
            ppu = float(m.get("ppu", PPU))
            fw, fh = size[0] / frames, size[1]
            atts, anim = _flipbook(name, length, frames, fw, fh, pivot, fw / ppu, fh / ppu)
            sources[name] = "texture"
        else:
            atts, bones, slots = _vector(name, length)
            anim = {"duration": r4(length)}
            if bones:
                anim["bones"] = bones
            if slots:
                anim["slots"] = slots
            sources[name] = "shapes"
        skins.append({"name": name, "attachments": atts})
        anims[name] = anim
    data = {"format": "skeleton/1", "bones": BONES, "slots": SLOTS, "skins": skins, "animations": anims}
    return data, sources


def controller():
    """One state per effect: it switches its own child on (and the others
    off, so a switched effect shows one look) and lasts the effect's length."""
    states = {}
    for name, (length, *_rest) in EFFECTS.items():
        tracks = [{"path": other, "property": "active", "keys": [{"time": 0, "value": other == name}]}
                  for other in EFFECTS]
        states[name] = {"length": length, "loop": False, "tracks": tracks}
    return {"format": "animator/1", "states": states}


def template():
    children = []
    for name in EFFECTS:
        children.append({"name": name, "active": False, "components": [
            {"type": "SkeletonAnimation", "skeleton_data": "skeletons/vxf.json", "initial_skin": name,
             "initial_animation": name, "loop": False}]})
    return {"object": {"name": "Vxf", "components": [{"type": "Animator", "controller": "animators/Vxf.json"},
                                                          {"type": "VXF_Part", "fist_time": 0.06}],
                       "children": children}}


def outputs(root):
    data, sources = skeleton(root)
    global SOURCES
    SOURCES = sources
    return {"data/skeletons/vxf.json": data, "data/animators/Vxf.json": controller(),
            "data/templates/Vxf_prefab.json": template()}


SOURCES = {}
