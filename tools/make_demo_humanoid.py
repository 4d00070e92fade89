#!/usr/bin/env python3
"""Writes data/skeletons/demo_humanoid.json: a placeholder fighter made of
vector shapes, for tests and the gallery scene.

Joints are laid out below in world units (feet at y = 0, facing +x); the
script turns them into the parent-relative bone transforms the file stores.
Run it from the repository root after changing anything here:
    python3 tools/make_demo_humanoid.py
"""
import json
import math
import os

# name, parent, joint (x, y) in the setup pose, direction in degrees, length
BONES = [
    ("root", None, (0.0, 0.0), 0, 0.0),
    ("hips", "root", (0.0, 0.95), 90, 0.1),
    ("torso", "hips", (0.0, 1.0), 90, 0.5),
    ("head", "torso", (0.02, 1.5), 90, 0.3),
    ("upper_arm_L", "torso", (-0.05, 1.44), -90, 0.28),
    ("lower_arm_L", "upper_arm_L", (-0.05, 1.16), -90, 0.26),
    ("hand_L", "lower_arm_L", (-0.05, 0.9), -90, 0.08),
    ("thigh_L", "hips", (-0.05, 0.93), -90, 0.43),
    ("shin_L", "thigh_L", (-0.05, 0.5), -90, 0.42),
    ("foot_L", "shin_L", (-0.05, 0.08), 0, 0.16),
    ("thigh_R", "hips", (0.05, 0.93), -90, 0.43),
    ("shin_R", "thigh_R", (0.05, 0.5), -90, 0.42),
    ("foot_R", "shin_R", (0.05, 0.08), 0, 0.16),
    ("upper_arm_R", "torso", (0.05, 1.44), -90, 0.28),
    ("lower_arm_R", "upper_arm_R", (0.05, 1.16), -90, 0.26),
    ("hand_R", "lower_arm_R", (0.05, 0.9), -90, 0.08),  # the card-throwing hand
]

SKIN_TONE = "#f0c8a0"
SKIN_SHADE = "#d8ac84"
TROUSERS = "#3a3f4a"
TROUSERS_BACK = "#2c3039"
SHOES = "#1e1e22"


def capsule(length, thickness, color, overlap=0.6):
    """A rounded limb along the bone's x axis, overlapping its joints."""
    return {"type": "rect", "x": round(length / 2, 4), "y": 0,
            "width": round(length + thickness * overlap, 4), "height": thickness,
            "radius": round(thickness / 2, 4), "segments": 4, "color": color}


# Slots back to front: bone, setup attachment.
SLOTS = [
    ("arm_L_upper", "upper_arm_L", "sleeve"),
    ("arm_L_lower", "lower_arm_L", "forearm"),
    ("hand_L", "hand_L", "fist"),
    ("leg_L_thigh", "thigh_L", "thigh"),
    ("leg_L_shin", "shin_L", "shin"),
    ("foot_L", "foot_L", "shoe"),
    ("leg_R_thigh", "thigh_R", "thigh"),
    ("leg_R_shin", "shin_R", "shin"),
    ("foot_R", "foot_R", "shoe"),
    ("pelvis", "hips", "pelvis"),
    ("torso", "torso", "shirt"),
    ("head", "head", "head"),
    ("eye", "head", "eye"),
    ("hair", "head", "hair"),
    ("hat", "head", "hat"),
    ("arm_R_upper", "upper_arm_R", "sleeve"),
    ("arm_R_lower", "lower_arm_R", "forearm"),
    ("hand_R", "hand_R", "fist"),
]


def default_skin():
    a = {}
    a["arm_L_upper"] = {"sleeve": capsule(0.28, 0.13, "#8a8a8a")}
    a["arm_L_lower"] = {"forearm": capsule(0.26, 0.11, SKIN_SHADE)}
    a["hand_L"] = {"fist": {"type": "ellipse", "x": 0.05, "width": 0.13, "height": 0.12,
                            "segments": 12, "color": SKIN_SHADE}}
    for side, shade in (("L", TROUSERS_BACK), ("R", TROUSERS)):
        a["leg_%s_thigh" % side] = {"thigh": capsule(0.43, 0.17, shade)}
        a["leg_%s_shin" % side] = {"shin": capsule(0.42, 0.14, shade)}
        a["foot_%s" % side] = {"shoe": {"type": "polygon", "color": SHOES, "points": [
            [-0.06, 0.05], [-0.07, -0.08], [0.2, -0.08], [0.21, -0.03], [0.12, 0.03], [0.04, 0.06]]}}
    a["pelvis"] = {"pelvis": {"type": "rect", "x": 0.0, "width": 0.2, "height": 0.36,
                              "radius": 0.06, "color": TROUSERS}}
    a["torso"] = {"shirt": {"type": "rect", "x": 0.25, "width": 0.6, "height": 0.4,
                            "radius": 0.1, "segments": 4, "color": "#8a8a8a"}}
    # Head bone points up: its y axis is the character's back, so the face is at -y.
    a["head"] = {"head": {"type": "ellipse", "x": 0.15, "y": -0.01, "width": 0.32,
                          "height": 0.29, "segments": 24, "color": SKIN_TONE}}
    a["eye"] = {
        "eye": {"type": "ellipse", "x": 0.17, "y": -0.09, "width": 0.05, "height": 0.035,
                "segments": 10, "color": "#202020"},
        "eye_closed": {"type": "rect", "x": 0.16, "y": -0.09, "width": 0.012, "height": 0.05,
                       "color": "#202020"},
    }
    a["hair"] = {"hair": {"type": "polygon", "color": "#3b2a1e", "points": [
        [0.14, 0.15], [0.26, 0.14], [0.33, 0.05], [0.33, -0.08], [0.26, -0.15], [0.22, -0.06],
        [0.2, 0.02], [0.12, 0.12]]}}
    a["arm_R_upper"] = {"sleeve": capsule(0.28, 0.13, "#9a9a9a")}
    a["arm_R_lower"] = {"forearm": capsule(0.26, 0.11, SKIN_TONE)}
    a["hand_R"] = {"fist": {"type": "ellipse", "x": 0.05, "width": 0.13, "height": 0.12,
                            "segments": 12, "color": SKIN_TONE}}
    return a


def outfit(shirt, sleeve_back, hair):
    return {
        "torso": {"shirt": {"type": "rect", "x": 0.25, "width": 0.6, "height": 0.4,
                            "radius": 0.1, "segments": 4, "color": shirt}},
        "arm_L_upper": {"sleeve": capsule(0.28, 0.13, sleeve_back)},
        "arm_R_upper": {"sleeve": capsule(0.28, 0.13, shirt)},
        "hair": {"hair": {"type": "polygon", "color": hair, "points": [
            [0.14, 0.16], [0.27, 0.15], [0.35, 0.04], [0.34, -0.1], [0.27, -0.17], [0.23, -0.07],
            [0.21, 0.02], [0.12, 0.12]]}},
    }


def hat_skin():
    return {"hat": {"hat": {"type": "polygon", "color": "#c03030", "points": [
        [0.22, 0.16], [0.3, 0.17], [0.36, 0.09], [0.375, -0.02], [0.34, -0.12], [0.28, -0.16],
        [0.275, -0.27], [0.245, -0.27], [0.235, -0.14]]}}}


def key(time, **values):
    out = {"time": time}
    out.update(values)
    return out


EASE = [0.42, 0.0, 0.58, 1.0]  # ease in and out


def rotate(*pairs, curve=EASE):
    return {"rotate": [key(t, angle=a, curve=curve) for t, a in pairs]}


def idle():
    return {
        "duration": 1.2,
        "bones": {
            "hips": {"translate": [key(0, x=0, y=0, curve=EASE), key(0.6, x=0, y=-0.015, curve=EASE),
                                   key(1.2, x=0, y=0)]},
            "torso": rotate((0, 0), (0.6, 2), (1.2, 0)),
            "head": rotate((0, 0), (0.6, -2.5), (1.2, 0)),
            "upper_arm_R": rotate((0, 4), (0.6, 7), (1.2, 4)),
            "upper_arm_L": rotate((0, -4), (0.6, -7), (1.2, -4)),
            "lower_arm_R": rotate((0, 8), (0.6, 11), (1.2, 8)),
            "lower_arm_L": rotate((0, 6), (0.6, 9), (1.2, 6)),
        },
        "slots": {"eye": {"attachment": [key(0, name="eye"), key(1.0, name="eye_closed"),
                                         key(1.1, name="eye")]}},
    }


def walk():
    lin = "linear"
    return {
        "duration": 0.8,
        "bones": {
            "hips": {"translate": [key(0, x=0, y=0), key(0.2, x=0, y=0.03), key(0.4, x=0, y=0),
                                   key(0.6, x=0, y=0.03), key(0.8, x=0, y=0)]},
            "thigh_R": rotate((0, 25), (0.4, -25), (0.8, 25), curve=EASE),
            "thigh_L": rotate((0, -25), (0.4, 25), (0.8, -25), curve=EASE),
            "shin_R": rotate((0, -5), (0.2, -5), (0.5, -45), (0.8, -5), curve=lin),
            "shin_L": rotate((0, -45), (0.1, -45), (0.4, -5), (0.6, -5), (0.8, -45), curve=lin),
            "upper_arm_R": rotate((0, -22), (0.4, 22), (0.8, -22)),
            "upper_arm_L": rotate((0, 22), (0.4, -22), (0.8, 22)),
            "lower_arm_R": rotate((0, 15), (0.4, 30), (0.8, 15)),
            "lower_arm_L": rotate((0, 30), (0.4, 15), (0.8, 30)),
            "torso": rotate((0, -3), (0.4, -3), (0.8, -3), curve="stepped"),
        },
    }


def strike(arm, duration, strike_at, reach):
    """A punch with one arm: wind up, snap out at strike_at, recover. The
    strike key sits at 35 % of the clip, well before a chained press at 90 %."""
    windup = round(strike_at * 0.55, 3)
    return {
        "duration": duration,
        "bones": {
            "upper_arm_" + arm: {"rotate": [key(0, angle=0, curve=EASE), key(windup, angle=-35, curve=[0.6, 0, 1, 1]),
                                            key(strike_at, angle=reach, curve="stepped"),
                                            key(round(duration * 0.6, 3), angle=reach, curve=EASE),
                                            key(duration, angle=0)]},
            "lower_arm_" + arm: rotate((0, 0), (windup, 70), (strike_at, 0), (round(duration * 0.6, 3), 0),
                                       (duration, 0)),
            "torso": rotate((0, 0), (windup, 6), (strike_at, -9), (duration, 0)),
            "hips": {"translate": [key(0, x=0, y=0), key(strike_at, x=0.06, y=0, curve=EASE),
                                   key(duration, x=0, y=0)]},
        },
        "slots": {"hand_" + arm: {"color": [key(0, color="#ffffff", curve="stepped"),
                                            key(strike_at, color="#fff080"),
                                            key(round(strike_at + 0.1, 3), color="#ffffff")]}},
        "events": [{"time": strike_at, "name": "Anim_event"}],
    }


def build():
    world = {}
    bones = []
    for name, parent, (x, y), angle, length in BONES:
        world[name] = (x, y, angle)
        bone = {"name": name}
        if parent:
            px, py, pa = world[parent]
            r = math.radians(-pa)
            dx, dy = x - px, y - py
            bone["parent"] = parent
            lx = dx * math.cos(r) - dy * math.sin(r)
            ly = dx * math.sin(r) + dy * math.cos(r)
            if abs(lx) > 1e-9:
                bone["x"] = round(lx, 4)
            if abs(ly) > 1e-9:
                bone["y"] = round(ly, 4)
            rot = angle - pa
        else:
            rot = angle
            if x:
                bone["x"] = x
            if y:
                bone["y"] = y
        if rot:
            bone["rotation"] = rot
        if length:
            bone["length"] = length
        bones.append(bone)
    slots = [{"name": n, "bone": b, "attachment": a} for n, b, a in SLOTS]
    return {
        "format": "skeleton/1",
        "bones": bones,
        "slots": slots,
        "skins": [
            {"name": "default", "attachments": default_skin()},
            {"name": "red", "attachments": outfit("#b83a3a", "#8e2c2c", "#141414")},
            {"name": "blue", "attachments": outfit("#3a62b8", "#2c4a8e", "#6a4a2a")},
            {"name": "hat", "attachments": hat_skin()},
        ],
        "animations": {
            "idle": idle(),
            "walk": walk(),
            "普攻_1": strike("R", 0.5, 0.175, 95),
            "普攻_2": strike("L", 0.5, 0.175, 90),
            "普攻_3": strike("R", 0.55, 0.19, 105),
        },
    }


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = os.path.join(root, "data", "skeletons", "demo_humanoid.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(build(), f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote", path)


if __name__ == "__main__":
    main()
