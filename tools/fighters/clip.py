"""Animation clips built from poses.

A pose is a dict of rotation offsets (degrees) by bone, written with short
names (see ALIAS), plus these optional entries:
  "x"     hips moved along the street (a lunge, a recoil)
  "lift"  hips raised above the floor contact (a hop, floating)
  "air"   True: no floor contact; the hips stay at setup height + lift
  "sx", "sy"  torso scale (breathing)
Feet not named in a grounded pose are kept flat on the floor. Every grounded
pose is lowered or raised so its lowest part touches the floor, so one pose
reads right on every body size.
"""
from shapes import r4

ALIAS = {
    "hp": "hips", "to": "torso", "hd": "head",
    "uaL": "upper_arm_L", "laL": "lower_arm_L", "hL": "hand_L",
    "uaR": "upper_arm_R", "laR": "lower_arm_R", "hR": "hand_R",
    "thL": "thigh_L", "shL": "shin_L", "ftL": "foot_L",
    "thR": "thigh_R", "shR": "shin_R", "ftR": "foot_R",
    "t1": "tail_1", "t2": "tail_2",
}
SPECIAL = ("x", "lift", "air", "sx", "sy")

EASE = [0.42, 0, 0.58, 1]       # ease in and out
OUT = [0.2, 0.7, 0.4, 1]        # fast start, soft landing (a strike snapping out)
IN = [0.6, 0, 0.9, 0.5]         # slow start, fast end (a wind-up released)
LINEAR = "linear"
STEP = "stepped"


def P(*bases, **angles):
    """A pose: the bases merged left to right, then the given angles."""
    out = {}
    for b in bases:
        out.update(b)
    out.update(angles)
    return out


_FEET = ("ftL", "ftR", "foot_L", "foot_R")


def blend(a, b, k):
    """The pose k of the way from a to b; k > 1 carries on past b (an
    overshoot, the follow-through of a swing), k < 0 backs away from b.
    A foot named in only one of them is left to the floor contact."""
    out = {}
    for n in sorted(set(a) | set(b)):
        if n == "air":
            out[n] = b.get(n, a.get(n, False))
            continue
        if n in _FEET and not (n in a and n in b):
            continue
        d = 1.0 if n in ("sx", "sy") else 0.0
        va, vb = a.get(n, d), b.get(n, d)
        out[n] = round(va + k * (vb - va), 4)
    return out


def mirror(pose):
    """Swaps left and right limbs (the other half of a walk cycle)."""
    out = {}
    for k, v in pose.items():
        if k.endswith("L") and k[:-1] + "R" in ALIAS:
            out[k[:-1] + "R"] = v
        elif k.endswith("R") and k[:-1] + "L" in ALIAS:
            out[k[:-1] + "L"] = v
        else:
            out[k] = v
    return out


class Clip:
    def __init__(self, duration, loop=False):
        self.duration = duration
        self.loop = loop  # documents intent; the code chooses looping when it plays
        self.keys = []    # (time, pose, curve)
        self.events = []  # (time, name)
        self.slot_keys = {}    # slot -> [(time, attachment name or None)]
        self.color_keys = {}   # slot -> [(time, colour, curve)]
        self.fade = None       # (start, end): every slot fades out

    def key(self, t, pose, curve=EASE):
        self.keys.append((t, pose, curve))
        return self

    def event(self, t, name):
        self.events.append((t, name))
        return self

    def attach(self, t, slot, name):
        self.slot_keys.setdefault(slot, []).append((t, name))
        if slot == "item_R":  # a card, a gun or a rag replaces the weapon in the hand
            self.slot_keys.setdefault("weapon_R", []).append((t, "item" if name == "item" else None))
        return self

    def face(self, t, eye=None, mouth=None):
        """Expression change: eye and mouth attachment names."""
        if eye is not None:
            self.attach(t, "eye", eye)
            self.attach(t, "eye_far", eye)
        if mouth is not None:
            self.attach(t, "mouth", mouth)
        return self

    def color(self, t, slot, color, curve=LINEAR):
        self.color_keys.setdefault(slot, []).append((t, color, curve))
        return self

    def fade_out(self, start, end):
        self.fade = (start, end)
        return self


def _resolve(pose):
    angles, extra = {}, {}
    for k, v in pose.items():
        if k in SPECIAL:
            extra[k] = v
        else:
            angles[ALIAS.get(k, k)] = float(v)
    return angles, extra


def _flat_feet(rig, angles):
    for s in ("L", "R"):
        foot = "foot_" + s
        if foot not in angles:
            angles[foot] = -(angles.get("hips", 0) + angles.get("thigh_" + s, 0) + angles.get("shin_" + s, 0))
    return angles


def _curve(c):
    return c


def build(clip, rig, outlines, slot_names):
    """The clip as a skeleton-file animation for this rig."""
    keys = sorted(clip.keys, key=lambda k: k[0])
    if not keys:
        raise ValueError("a clip needs keys")
    resolved = []
    for t, pose, curve in keys:
        angles, extra = _resolve(pose)
        air = extra.get("air", False)
        if not air:
            angles = _flat_feet(rig, angles)
        hx = extra.get("x", 0.0) * rig.p["scale"]
        lift = extra.get("lift", 0.0) * rig.p["scale"]
        if air:
            hy = lift
        else:
            hy = rig.ground_offset(angles, hx) + lift
        angles = {b: a for b, a in angles.items() if rig.has(b)}
        resolved.append((t, angles, hx, hy, extra.get("sx", 1.0), extra.get("sy", 1.0), curve))

    bones = {}
    names = sorted({b for _, a, *_ in resolved for b in a}, key=rig.names.index)
    for b in names:
        vals = [a.get(b, 0.0) for _, a, *_ in resolved]
        if all(abs(v) < 1e-6 for v in vals):
            continue
        tl = []
        for (t, _, _, _, _, _, curve), v in zip(resolved, vals):
            k = {"time": r4(t), "angle": r4(v)}
            if curve != LINEAR:
                k["curve"] = curve
            tl.append(k)
        bones[b] = {"rotate": _dedupe(tl, "angle")}
    if any(abs(hx) > 1e-6 or abs(hy) > 1e-6 for _, _, hx, hy, *_ in resolved):
        tl = []
        for t, _, hx, hy, _, _, curve in resolved:
            k = {"time": r4(t), "x": r4(hx), "y": r4(hy)}
            if curve != LINEAR:
                k["curve"] = curve
            tl.append(k)
        bones.setdefault("hips", {})["translate"] = tl
    if any(abs(sx - 1) > 1e-6 or abs(sy - 1) > 1e-6 for *_, sx, sy, _ in resolved):
        tl = []
        for t, _, _, _, sx, sy, curve in resolved:
            k = {"time": r4(t), "x": r4(sx), "y": r4(sy)}
            if curve != LINEAR:
                k["curve"] = curve
            tl.append(k)
        bones.setdefault("torso", {})["scale"] = tl
    # keep bone order stable (the rig's order)
    bones = {b: bones[b] for b in rig.names if b in bones}

    slots = {}
    for slot, ks in clip.slot_keys.items():
        for s in (slot, outlines.get(slot)):
            if s and s in slot_names:
                slots.setdefault(s, {})["attachment"] = [
                    {"time": r4(t), "name": n} for t, n in sorted(ks, key=lambda k: k[0])]
    for slot, ks in clip.color_keys.items():
        if slot in slot_names:
            tl = []
            for t, c, curve in sorted(ks, key=lambda k: k[0]):
                k = {"time": r4(t), "color": c}
                if curve != LINEAR:
                    k["curve"] = curve
                tl.append(k)
            slots.setdefault(slot, {})["color"] = tl
    if clip.fade:
        # The body blinks out (a beat-'em-up death): the root scales to nothing
        # and back in whole steps, so no half-transparent part shows the
        # outlines behind it, and one timeline does it for every slot.
        a, b = clip.fade
        n = 6
        blink = []
        for i in range(n + 1):
            on = i == 0 or (i % 2 == 1 and i < n)
            k = 1 if on else 0
            blink.append({"time": r4(a + (b - a) * i / n), "x": k, "y": k, "curve": STEP})
        bones = {"root": {"scale": blink}, **bones}
    out = {"duration": r4(clip.duration)}
    if bones:
        out["bones"] = bones
    if slots:
        out["slots"] = {s: slots[s] for s in slot_names if s in slots}
    if clip.events:
        out["events"] = [{"time": r4(t), "name": n} for t, n in sorted(clip.events, key=lambda e: e[0])]
    return out


def _dedupe(tl, field):
    """Drops inner keys that repeat both neighbours (a held value)."""
    if len(tl) < 3:
        return tl
    out = [tl[0]]
    for i in range(1, len(tl) - 1):
        if tl[i][field] == tl[i - 1][field] == tl[i + 1][field]:
            continue
        out.append(tl[i])
    out.append(tl[-1])
    return out
