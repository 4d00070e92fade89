"""The humanoid rig every fighter shares: bones laid out from body
proportions, the slots in draw order, and forward kinematics for poses.

A body faces +x with its feet on y = 0. Bone axes run along the limbs, so a
rotation key swings a limb about its joint:
  legs and arms point down in the setup pose; +angle swings them forward,
  shins: -angle bends the knee, forearms: +angle bends the elbow,
  torso, head and hips point up; -angle leans forward, +angle leans back,
  feet point forward; +angle lifts the toes.
In a limb's own space +y is the front of the body; in the torso's and the
head's space +y is the back (the face is at -y).
"""
import math

# Proportions of an average adult fighter (about 1.8 units tall).
BASE = {
    "scale": 1.0,
    "ankle": 0.085,     # ankle joint above the sole
    "shin": 0.40,
    "thigh": 0.41,
    "torso": 0.50,      # waist joint to the base of the neck
    "neck": 0.03,
    "head_w": 0.38,
    "head_h": 0.36,
    "upper_arm": 0.28,
    "lower_arm": 0.26,
    "hand": 0.07,
    "shoulder_drop": 0.07,  # shoulder joint below the base of the neck
    "shoulder_dx": 0.06,    # near shoulder ahead of the far one (three-quarter view)
    "hip_dx": 0.05,
    "foot": 0.2,        # foot length from the ankle
    # thicknesses
    "thigh_w": 0.2, "shin_w": 0.16, "upper_arm_w": 0.15, "lower_arm_w": 0.13, "hand_w": 0.14,
    "chest_w": 0.48, "waist_w": 0.38, "pelvis_w": 0.36,
    "tail": 0.0,        # tail length; 0: no tail bones
}


def body(**changes):
    b = dict(BASE)
    for k, v in changes.items():
        if k not in b:
            raise KeyError(k)
        b[k] = v
    s = b["scale"]
    out = {k: (v * s if isinstance(v, float) and k != "scale" else v) for k, v in b.items()}
    out["scale"] = s
    return out


class Rig:
    def __init__(self, p):
        self.p = p
        a = p["ankle"]
        knee = a + p["shin"]
        hip = knee + p["thigh"]
        waist = hip + 0.07 * p["scale"]
        neck = waist + p["torso"]
        shoulder = neck - p["shoulder_drop"]
        self.hip_y = hip
        self.heights = {"hip": hip, "neck": neck, "head_top": neck + p["neck"] + p["head_h"]}
        # name, parent, joint (x, y) in world space, direction in degrees, length
        sdx, hdx = p["shoulder_dx"], p["hip_dx"]
        bones = [
            ("root", None, (0.0, 0.0), 0, 0.0),
            ("hips", "root", (0.0, hip + 0.02 * p["scale"]), 90, 0.05),
            ("torso", "hips", (0.0, waist), 90, p["torso"]),
            ("head", "torso", (0.02 * p["scale"], neck + p["neck"]), 90, p["head_h"]),
        ]
        if p["tail"] > 0:
            t = p["tail"]
            bones += [("tail_1", "hips", (-0.1 * p["scale"], hip + 0.02), 160, t * 0.5),
                      ("tail_2", "tail_1", None, 110, t * 0.5)]
        for side, sx, hx in (("L", -sdx / 2, -hdx), ("R", sdx / 2, hdx)):
            bones += [
                ("upper_arm_" + side, "torso", (sx, shoulder), -90, p["upper_arm"]),
                ("lower_arm_" + side, "upper_arm_" + side, (sx, shoulder - p["upper_arm"]), -90, p["lower_arm"]),
                ("hand_" + side, "lower_arm_" + side, (sx, shoulder - p["upper_arm"] - p["lower_arm"]), -90, p["hand"]),
                ("thigh_" + side, "hips", (hx, hip), -90, p["thigh"]),
                ("shin_" + side, "thigh_" + side, (hx, knee), -90, p["shin"]),
                ("foot_" + side, "shin_" + side, (hx, a), 0, p["foot"]),
            ]
        self.world = {}
        self.bones = []  # file entries
        self.setup = {}  # name -> (parent, x, y, rotation, length) in parent space
        for name, parent, joint, angle, length in bones:
            if joint is None:  # continues from the parent's tip
                px, py, pa = self.world[parent]
                plen = self.setup[parent][4]
                joint = (px + math.cos(math.radians(pa)) * plen, py + math.sin(math.radians(pa)) * plen)
            x, y = joint
            self.world[name] = (x, y, angle)
            if parent:
                px, py, pa = self.world[parent]
                r = math.radians(-pa)
                dx, dy = x - px, y - py
                lx = dx * math.cos(r) - dy * math.sin(r)
                ly = dx * math.sin(r) + dy * math.cos(r)
                rot = angle - pa
            else:
                lx, ly, rot = x, y, angle
            self.setup[name] = (parent, lx, ly, rot, length)
            e = {"name": name}
            if parent:
                e["parent"] = parent
            if abs(lx) > 1e-9:
                e["x"] = round(lx, 4)
            if abs(ly) > 1e-9:
                e["y"] = round(ly, 4)
            if rot:
                e["rotation"] = round(rot, 4)
            if length:
                e["length"] = round(length, 4)
            self.bones.append(e)
        self.names = [b[0] for b in bones]

    def has(self, bone):
        return bone in self.setup

    # --- forward kinematics ------------------------------------------------

    def pose_world(self, angles, hips_offset=(0.0, 0.0)):
        """World affine (a, b, c, d, tx, ty) of every bone for a pose given as
        rotation offsets by bone name, with the hips moved by hips_offset."""
        out = {}
        for name in self.names:
            parent, x, y, rot, _ = self.setup[name]
            if name == "hips":
                x += hips_offset[0]
                y += hips_offset[1]
            r = math.radians(rot + angles.get(name, 0.0))
            local = (math.cos(r), -math.sin(r), math.sin(r), math.cos(r), x, y)
            out[name] = local if parent is None else _mul(out[parent], local)
        return out

    def contact_points(self, world):
        """Points that may touch the floor, with their radius."""
        p = self.p
        pts = []

        def at(bone, lx, ly, r):
            m = world[bone]
            pts.append((m[0] * lx + m[1] * ly + m[4], m[2] * lx + m[3] * ly + m[5], r))

        for s in ("L", "R"):
            at("foot_" + s, -0.05 * p["scale"], -p["ankle"], 0.0)
            at("foot_" + s, p["foot"], -p["ankle"], 0.0)
            at("shin_" + s, 0.0, 0.0, p["shin_w"] / 2)
            at("thigh_" + s, 0.0, 0.0, p["thigh_w"] / 2)
            at("hand_" + s, p["hand"], 0.0, p["hand_w"] / 2)
            at("lower_arm_" + s, 0.0, 0.0, p["lower_arm_w"] / 2)
        at("torso", 0.0, 0.0, p["waist_w"] / 2)
        at("torso", p["torso"] * 0.85, 0.0, p["chest_w"] / 2)
        at("head", p["head_h"] * 0.5, 0.0, p["head_h"] / 2)
        return pts

    def set_shapes(self, skins):
        """Takes the outline points of every body part the skins draw, so poses
        are grounded by what is drawn (held items and auras do not count)."""
        cloud = {}
        bone_of = {s["name"]: s["bone"] for s in slot_layout(self)[0]}
        for atts in skins:
            for slot, by_name in atts.items():
                if slot in ("aura", "item_R", "weapon_R") or slot not in bone_of:
                    continue
                for a in by_name.values():
                    if a:
                        cloud.setdefault(bone_of[slot], []).extend(_shape_points(a))
        self.cloud = cloud

    def ground_offset(self, angles, hips_x=0.0):
        """The hips' y offset that puts the lowest part of the pose on the floor."""
        world = self.pose_world(angles, (hips_x, 0.0))
        cloud = getattr(self, "cloud", None)
        if not cloud:
            low = min(y - r for _, y, r in self.contact_points(world))
            return -low
        low = 1e9
        for bone, pts in cloud.items():
            m = world[bone]
            for x, y in pts:
                low = min(low, m[2] * x + m[3] * y + m[5])
        return -low

    def point(self, world, bone, lx=0.0, ly=0.0):
        m = world[bone]
        return (m[0] * lx + m[1] * ly + m[4], m[2] * lx + m[3] * ly + m[5])


def _shape_points(a):
    """Outline points of an attachment in its bone's space."""
    t = a["type"]
    if t == "polygon":
        pts = [tuple(p) for p in a["points"]]
    else:
        w, h = a["width"] / 2, a["height"] / 2
        if t == "ellipse":
            pts = [(math.cos(2 * math.pi * i / 16) * w, math.sin(2 * math.pi * i / 16) * h) for i in range(16)]
        else:
            pts = [(-w, -h), (w, -h), (w, h), (-w, h)]
    r = math.radians(a.get("rotation", 0))
    c, s = math.cos(r), math.sin(r)
    x0, y0 = a.get("x", 0), a.get("y", 0)
    return [(x0 + x * c - y * s, y0 + x * s + y * c) for x, y in pts]


def _mul(m, n):
    a, b, c, d, tx, ty = m
    e, f, g, h, ux, uy = n
    return (a * e + b * g, a * f + b * h, c * e + d * g, c * f + d * h, a * ux + b * uy + tx, c * ux + d * uy + ty)


# --- slots -------------------------------------------------------------------
# Groups back to front. In a group, the outlines of the "merge" parts come
# first, so one limb's pieces share a single contour; an "own" part has its
# outline right behind it (a hand over its forearm, hair over the face);
# "none" parts (eyes, ties, stripes) have no outline.
GROUPS = [
    ("aura", [("aura", "torso", "none")]),
    ("back", [("back", "hips", "own")]),
    ("arm_L", [("arm_L_upper", "upper_arm_L", "merge"), ("arm_L_lower", "lower_arm_L", "merge"),
               ("item_L", "hand_L", "own"), ("hand_L", "hand_L", "own")]),
    ("tail", [("tail_1", "tail_1", "merge"), ("tail_2", "tail_2", "merge")]),
    ("leg_L", [("leg_L_thigh", "thigh_L", "merge"), ("leg_L_shin", "shin_L", "merge"),
               ("foot_L", "foot_L", "own")]),
    ("leg_R", [("leg_R_thigh", "thigh_R", "merge"), ("leg_R_shin", "shin_R", "merge"),
               ("foot_R", "foot_R", "own")]),
    ("body", [("pelvis", "hips", "merge"), ("torso", "torso", "merge"), ("belly", "torso", "merge"),
              ("chest", "torso", "none"), ("chest2", "torso", "none"), ("belt", "hips", "none")]),
    ("head", [("hair_back", "head", "own"), ("head", "head", "own"), ("ear", "head", "own"),
              ("cheek", "head", "none"), ("eye_far", "head", "none"), ("eye", "head", "none"),
              ("brow", "head", "none"), ("nose", "head", "none"), ("mouth", "head", "none"),
              ("beard", "head", "own"), ("glasses", "head", "none"), ("hair", "head", "own"),
              ("hat", "head", "own")]),
    ("arm_R", [("arm_R_upper", "upper_arm_R", "merge"), ("arm_R_lower", "lower_arm_R", "merge"),
               ("weapon_R", "hand_R", "own"), ("item_R", "hand_R", "own"), ("hand_R", "hand_R", "own")]),
]

SETUP_NAME = {"eye_far": "eye", "item_L": "item", "item_R": "item", "weapon_R": "item"}


def setup_name(slot):
    return SETUP_NAME.get(slot, slot)


def slot_layout(rig):
    """(slots for the file, {fill slot: outline slot})."""
    slots, outline = [], {}
    for _, parts in GROUPS:
        parts = [p for p in parts if rig.has(p[1])]
        for name, bone, mode in parts:
            if mode == "merge":
                slots.append({"name": name + "_ol", "bone": bone, "attachment": setup_name(name)})
                outline[name] = name + "_ol"
        for name, bone, mode in parts:
            if mode == "own":
                slots.append({"name": name + "_ol", "bone": bone, "attachment": setup_name(name)})
                outline[name] = name + "_ol"
            slots.append({"name": name, "bone": bone, "attachment": setup_name(name)})
    return slots, outline
