"""Body parts as vector shapes, sized from a rig's proportions.

Each method returns {slot: {attachment name: attachment}} pieces that a look
merges into a skin. Coordinates are in the slot's bone space (see rig.py for
the axes: the face of a head is at -y, the front of a limb at +y).
"""
import math

from shapes import (INK, blob, capsule, ellipse, mix, poly, rect, shade, star, taper)

SKIN = {"light": "#f3cfa8", "tan": "#d9a070", "brown": "#a56b43", "pale": "#f5dcc0"}


def merge(*pieces):
    out = {}
    for p in pieces:
        for slot, atts in p.items():
            out.setdefault(slot, {}).update(atts)
    return out


class Parts:
    def __init__(self, rig):
        self.rig = rig
        self.p = rig.p
        self.s = rig.p["scale"]

    # --- limbs -------------------------------------------------------------

    def arms(self, sleeve, fore=None, hand=None, far=0.82, short=False, cuff=None, hand_scale=1.0):
        """Both arms; the far one is shaded darker. `short` sleeves end at the
        elbow (the forearm shows `fore`); `cuff` draws a band at the wrist."""
        p = self.p
        fore = fore or sleeve
        hand = hand or SKIN["light"]
        out = {}
        for side, k in (("L", far), ("R", 1.0)):
            col = lambda c: shade(c, k)
            out["arm_%s_upper" % side] = {"arm_%s_upper" % side: taper(p["upper_arm"], p["upper_arm_w"], p["upper_arm_w"] * 0.86, col(sleeve))}
            out["arm_%s_lower" % side] = {"arm_%s_lower" % side: taper(p["lower_arm"], p["lower_arm_w"], p["lower_arm_w"] * 0.82, col(fore))}
            hw = p["hand_w"] * hand_scale
            out["hand_" + side] = {"hand_" + side: ellipse(hw * 1.05, hw, x=p["hand"] * 0.7, color=col(hand), seg=14)}
        return out

    def gloves(self, color, size=1.55):
        out = {}
        p = self.p
        for side, k in (("L", 0.82), ("R", 1.0)):
            hw = p["hand_w"] * size
            out["hand_" + side] = {"hand_" + side: poly(
                [(-0.02 * self.s, -hw * 0.42), (hw * 0.55, -hw * 0.55), (hw * 0.95, -hw * 0.2), (hw * 0.98, hw * 0.25),
                 (hw * 0.6, hw * 0.55), (hw * 0.1, hw * 0.52), (-0.02 * self.s, hw * 0.38)], shade(color, k),
                x=p["hand"] * 0.2)}
        return out

    def legs(self, trousers, shin=None, shoe="#2a2226", far=0.8, barefoot=None, sock=None, baggy=0.0):
        """Both legs; `shin` colours the lower leg (bare legs, socks), `baggy`
        widens trousers."""
        p = self.p
        shin = shin or trousers
        out = {}
        for side, k in (("L", far), ("R", 1.0)):
            col = lambda c: shade(c, k)
            out["leg_%s_thigh" % side] = {"leg_%s_thigh" % side: taper(p["thigh"], p["thigh_w"] * (1 + baggy), p["thigh_w"] * (0.84 + baggy), col(trousers))}
            out["leg_%s_shin" % side] = {"leg_%s_shin" % side: taper(p["shin"], p["shin_w"] * (1 + baggy), p["shin_w"] * (0.86 + baggy * 1.2), col(shin))}
            out["foot_" + side] = {"foot_" + side: self.shoe(col(barefoot or shoe), bare=barefoot is not None)}
        return out

    def shoe(self, color, bare=False, big=1.0):
        p, s = self.p, self.s
        a, f = p["ankle"], p["foot"] * big
        if bare:
            pts = [(-0.05 * s, 0.04 * s), (-0.06 * s, -a * 0.6), (-0.03 * s, -a), (f * 0.95, -a), (f + 0.01 * s, -a + 0.03 * s),
                   (f * 0.7, -a + 0.06 * s), (0.03 * s, 0.05 * s)]
        else:
            pts = [(-0.06 * s, 0.045 * s), (-0.075 * s, -a * 0.5), (-0.06 * s, -a), (f + 0.02 * s, -a),
                   (f + 0.04 * s, -a + 0.04 * s), (f * 0.72, -a + 0.085 * s), (0.05 * s, 0.06 * s)]
        return poly(pts, color)

    def boots(self, color):
        out = {}
        p, s = self.p, self.s
        a, f = p["ankle"], p["foot"]
        for side, k in (("L", 0.8), ("R", 1.0)):
            out["foot_" + side] = {"foot_" + side: poly(
                [(-0.07 * s, 0.14 * s), (-0.08 * s, -a * 0.5), (-0.065 * s, -a), (f + 0.03 * s, -a), (f + 0.04 * s, -a + 0.05 * s),
                 (f * 0.6, -a + 0.09 * s), (0.06 * s, 0.1 * s), (0.06 * s, 0.14 * s)], shade(color, k))}
        return out

    # --- body --------------------------------------------------------------

    def torso(self, color, belly=0.0, long=0.0, vtaper=1.0):
        """The trunk: waist to shoulders, a little wider at the chest (vtaper
        > 1 for a brawler's wedge), `long` extends a coat below the waist."""
        p, s = self.p, self.s
        L = p["torso"]
        ww, cw = p["waist_w"] / 2, p["chest_w"] / 2 * vtaper
        lo = -0.05 * s - long
        pts = [(lo, -ww - belly * 0.3), (L * 0.3, -ww - belly - 0.01), (L * 0.62, -cw - belly * 0.4), (L * 0.9, -cw * 0.95),
               (L + 0.03 * s, -cw * 0.6), (L + 0.045 * s, 0.0), (L + 0.03 * s, cw * 0.6), (L * 0.9, cw * 0.97),
               (L * 0.55, cw), (L * 0.2, ww + 0.01), (lo, ww + 0.01)]
        return {"torso": {"torso": poly(pts, color)}}

    def pelvis(self, color):
        p, s = self.p, self.s
        return {"pelvis": {"pelvis": rect(0.22 * s, p["pelvis_w"], 0.07 * s, x=-0.01 * s, color=color)}}

    def belly(self, color, size=1.0):
        p, s = self.p, self.s
        L = p["torso"]
        return {"belly": {"belly": ellipse(L * 0.78 * size, p["chest_w"] * 0.78 * size, x=L * 0.36, y=-p["chest_w"] * 0.2 * size,
                                           color=color, seg=20)}}

    def coat_tail(self, color, length=0.34):
        p, s = self.p, self.s
        ww = p["waist_w"] / 2
        pts = [(0.2 * s, -ww), (-length * s, -ww - 0.05 * s), (-length * s - 0.03 * s, -0.02 * s),
               (-length * s, ww + 0.1 * s), (0.2 * s, ww + 0.02 * s)]
        return {"back": {"back": poly(pts, color)}}

    def robe(self, color, length=0.62):
        """A long robe or skirt hanging from the waist (the legs show below)."""
        p, s = self.p, self.s
        ww = p["waist_w"] / 2
        L = length * s
        pts = [(0.2 * s, -ww), (-L * 0.5, -ww - 0.05 * s), (-L, -ww - 0.08 * s), (-L - 0.02 * s, 0.0),
               (-L, ww + 0.1 * s), (-L * 0.5, ww + 0.06 * s), (0.2 * s, ww + 0.02 * s)]
        return {"back": {"back": poly(pts, color)}}

    def vneck(self, shirt, tie=None, lapel=None):
        """Shirt front in a V between lapels, with an optional tie."""
        p, s = self.p, self.s
        L, cw = p["torso"], p["chest_w"] / 2
        y0 = -cw * 0.55  # the front of the chest, seen in three-quarter view
        out = {"chest": {"chest": poly([(L + 0.03 * s, y0 - 0.07 * s), (L * 0.45, y0 - 0.01 * s), (L + 0.03 * s, y0 + 0.08 * s)], shirt)}}
        if tie:
            out["chest2"] = {"chest2": poly([(L * 0.98, y0 - 0.02 * s), (L * 0.9, y0 - 0.03 * s), (L * 0.5, y0 - 0.01 * s),
                                             (L * 0.44, y0 + 0.0), (L * 0.5, y0 + 0.015 * s), (L * 0.9, y0 + 0.025 * s),
                                             (L * 0.98, y0 + 0.02 * s)], tie)}
        return out

    def band(self, color, at=0.55, width=0.1, slot="chest"):
        """A band across the chest (a stripe, a sash)."""
        p, s = self.p, self.s
        L, cw = p["torso"], p["chest_w"] / 2
        x = L * at
        w = width * s
        return {slot: {slot: poly([(x - w / 2, -cw * 1.0), (x + w / 2, -cw * 1.02), (x + w / 2, cw * 1.02), (x - w / 2, cw)], color)}}

    def sash(self, color, slot="chest2"):
        p, s = self.p, self.s
        L, cw = p["torso"], p["chest_w"] / 2
        return {slot: {slot: poly([(L * 0.95, cw * 0.75), (L * 1.0, cw * 0.45), (L * 0.1, -cw * 0.95), (L * 0.02, -cw * 0.6)], color)}}

    def chain(self, color, slot="chest2"):
        """A heavy neck chain hanging on the chest."""
        p, s = self.p, self.s
        L, cw = p["torso"], p["chest_w"] / 2
        pts = []
        c, r = -cw * 0.42, cw * 0.5  # hangs on the front of the chest
        for i in range(9):
            a = math.pi * i / 8
            pts.append((L - 0.02 * s - math.sin(a) * L * 0.42, c - math.cos(a) * r))
        for i in range(8, -1, -1):
            a = math.pi * i / 8
            pts.append((L - 0.02 * s - math.sin(a) * (L * 0.42 - 0.035 * s), c - math.cos(a) * (r - 0.03 * s)))
        return {slot: {slot: poly(pts, color)}}

    def beads(self, color, slot="chest2"):
        return self.chain(color, slot)

    def scarf(self, color, slot="chest2"):
        """A long scarf hanging down the front from the neck."""
        p, s = self.p, self.s
        L, cw = p["torso"], p["chest_w"] / 2
        y = -cw * 0.62
        return {slot: {slot: poly([(L + 0.03 * s, y + 0.06 * s), (L * 0.7, y + 0.01 * s), (L * 0.02, y - 0.01 * s),
                                   (-0.06 * s, y - 0.05 * s), (L * 0.04, y - 0.09 * s), (L * 0.7, y - 0.08 * s),
                                   (L + 0.02 * s, y - 0.04 * s)], color)}}

    def vest(self, color, slot="chest"):
        """A waistcoat over the shirt: the torso's colour shows in a V at the front."""
        p, s = self.p, self.s
        L = p["torso"]
        ww, cw = p["waist_w"] / 2, p["chest_w"] / 2
        pts = [(-0.05 * s, -ww - 0.01 * s), (L * 0.62, -cw - 0.01 * s), (L * 0.9, -cw * 0.96), (L + 0.02 * s, -cw * 0.68),
               (L * 0.42, -cw * 0.5), (L + 0.045 * s, -cw * 0.22), (L + 0.03 * s, cw * 0.6), (L * 0.9, cw * 0.97),
               (L * 0.55, cw), (L * 0.2, ww + 0.01 * s), (-0.05 * s, ww + 0.01 * s)]
        return {slot: {slot: poly(pts, color)}}

    def pecs(self, color, slot="chest"):
        """The line under a bare chest."""
        p, s = self.p, self.s
        L, cw = p["torso"], p["chest_w"] / 2
        pts = []
        for i in range(7):
            a = math.pi * i / 6
            pts.append((L * 0.6 - math.sin(a) * 0.05 * s, -cw * 0.95 + cw * 1.3 * i / 6))
        for i in range(6, -1, -1):
            a = math.pi * i / 6
            pts.append((L * 0.6 - math.sin(a) * 0.05 * s + 0.022 * s, -cw * 0.95 + cw * 1.3 * i / 6))
        return {slot: {slot: poly(pts, color)}}

    def pocket(self, color, slot="chest2"):
        return self.patch(color, (0.6, -0.22), 0.12, slot)

    def stripes(self, color, slot="chest2"):
        """Tabby stripes across the back."""
        p, s = self.p, self.s
        L, cw = p["torso"], p["chest_w"] / 2
        pts = [(L * 0.75, cw * 1.0), (L * 0.62, cw * 0.2), (L * 0.55, cw * 1.0), (L * 0.4, cw * 1.0), (L * 0.3, cw * 0.25),
               (L * 0.22, cw * 1.0)]
        return {slot: {slot: poly(pts, color)}}

    def belt(self, color, buckle=None):
        p, s = self.p, self.s
        return {"belt": {"belt": rect(0.05 * s, p["pelvis_w"] + 0.01 * s, 0.015 * s, x=0.07 * s, color=color)}}

    def patch(self, color, at=(0.4, -0.1), size=0.1, slot="chest2"):
        p, s = self.p, self.s
        L, cw = p["torso"], p["chest_w"] / 2
        x, y = L * at[0], cw * at[1] * 2
        w = size * s
        return {slot: {slot: poly([(x - w / 2, y - w * 0.6), (x + w * 0.55, y - w * 0.45), (x + w * 0.45, y + w * 0.6),
                                   (x - w * 0.5, y + w * 0.5)], color)}}

    def number_stripes(self, color):
        """Two shoulder stripes of a sports shirt."""
        p, s = self.p, self.s
        L, cw = p["torso"], p["chest_w"] / 2
        return {"chest": {"chest": poly([(L * 0.98, -cw * 0.9), (L * 0.88, -cw * 0.95), (L * 0.75, cw * 0.95), (L * 0.86, cw * 0.9)], color)}}

    # --- head --------------------------------------------------------------

    def head(self, color, shape="round", jaw=1.0):
        p, s = self.p, self.s
        hh, hw = p["head_h"], p["head_w"]
        if shape == "round":
            att = ellipse(hh, hw, x=hh * 0.5, y=-0.01 * s, color=color, seg=22)
        elif shape == "square":
            att = rect(hh * 0.98, hw * 0.98, hw * 0.32, x=hh * 0.5, y=-0.01 * s, color=color, seg=4)
        else:  # "jaw": broad at the chin
            pts = [(hh * 0.02, -hw * 0.3 * jaw), (hh * 0.0, hw * 0.1), (hh * 0.12, hw * 0.42), (hh * 0.45, hw * 0.5),
                   (hh * 0.82, hw * 0.44), (hh * 1.0, hw * 0.12), (hh * 0.98, -hw * 0.2), (hh * 0.8, -hw * 0.48),
                   (hh * 0.45, -hw * 0.54), (hh * 0.18, -hw * 0.5 * jaw)]
            att = poly(pts, color)
        ear = poly([(hh * 0.58, hw * 0.2), (hh * 0.56, hw * 0.34), (hh * 0.44, hw * 0.38), (hh * 0.32, hw * 0.33),
                    (hh * 0.3, hw * 0.22)], shade(color, 0.9))
        return {"head": {"head": att}, "ear": {"ear": ear}}

    def face(self, ink=INK, brow="plain", mouth_color="#7a2630", nose=None, eye_white=False, eye_size=1.0, brow_color=None):
        """Eyes (both slots share names), mouth and brows in every expression
        the animations use: eye, eye_closed, eye_hurt, eye_dead; mouth,
        mouth_open, mouth_grin, mouth_hiss."""
        p, s = self.p, self.s
        hh, hw = p["head_h"], p["head_w"]
        ex = hh * 0.52
        out = {}
        for slot, ey, k in (("eye", -hw * 0.1, 1.0), ("eye_far", -hw * 0.36, 0.8)):
            w, h = 0.05 * s * eye_size, 0.036 * s * eye_size * k
            e = {
                "eye": ellipse(w * 1.25, h * 1.15, x=ex, y=ey, color=ink, seg=12),
                "eye_closed": rect(0.014 * s, h * 1.3, 0.006 * s, x=ex - 0.005 * s, y=ey, color=ink),
                "eye_hurt": poly([(ex + 0.026 * s, ey - h * 0.7), (ex - 0.004 * s, ey + h * 0.55), (ex - 0.026 * s, ey - h * 0.7),
                                  (ex - 0.014 * s, ey - h * 0.75), (ex - 0.004 * s, ey + h * 0.05), (ex + 0.014 * s, ey - h * 0.75)], ink),
                "eye_dead": _cross(ex, ey, 0.028 * s * eye_size * (k * 0.2 + 0.8), 0.009 * s, ink),
            }
            if eye_white:
                e["eye"] = ellipse(w * 1.5, h * 1.5, x=ex, y=ey, color=ink, seg=12)
            out[slot] = e
        my, mx = -hw * 0.26, hh * 0.24
        out["mouth"] = {
            "mouth": rect(0.016 * s, 0.07 * s, 0.007 * s, x=mx, y=my, color=ink),
            "mouth_open": ellipse(0.07 * s, 0.06 * s, x=mx, y=my - 0.005 * s, color=mouth_color, seg=12),
            "mouth_grin": poly([(mx + 0.015 * s, my - 0.05 * s), (mx - 0.03 * s, my - 0.02 * s), (mx - 0.028 * s, my + 0.03 * s),
                                (mx + 0.012 * s, my + 0.045 * s), (mx - 0.005 * s, my + 0.01 * s)], ink),
            "mouth_hiss": poly([(mx + 0.02 * s, my - 0.05 * s), (mx - 0.045 * s, my), (mx + 0.02 * s, my + 0.04 * s)], mouth_color),
        }
        bc = brow_color or ink
        bx = ex + 0.055 * s
        if brow == "angry":
            out["brow"] = {"brow": poly([(bx + 0.025 * s, -hw * 0.02), (bx - 0.01 * s, -hw * 0.44), (bx - 0.028 * s, -hw * 0.42),
                                         (bx + 0.005 * s, -hw * 0.0)], bc)}
        elif brow == "bushy":
            out["brow"] = {"brow": poly([(bx + 0.02 * s, hw * 0.04), (bx + 0.03 * s, -hw * 0.2), (bx - 0.005 * s, -hw * 0.46),
                                         (bx - 0.035 * s, -hw * 0.44), (bx - 0.015 * s, -hw * 0.2), (bx - 0.02 * s, hw * 0.04)], bc)}
        elif brow == "plain":
            out["brow"] = {"brow": rect(0.018 * s, hw * 0.36, 0.008 * s, x=bx, y=-hw * 0.22, color=bc)}
        if nose:
            out["nose"] = {"nose": poly([(hh * 0.5, -hw * 0.44), (hh * 0.34, -hw * 0.56), (hh * 0.32, -hw * 0.44)], nose)}
        return out

    def sunglasses(self, color="#15151c", glow="#ff3a2a"):
        p, s = self.p, self.s
        hh, hw = p["head_h"], p["head_w"]
        x = hh * 0.53
        pts = [(x + 0.035 * s, hw * 0.12), (x + 0.045 * s, -hw * 0.2), (x + 0.03 * s, -hw * 0.5), (x - 0.04 * s, -hw * 0.47),
               (x - 0.045 * s, -hw * 0.28), (x - 0.02 * s, -hw * 0.24), (x - 0.045 * s, -hw * 0.2), (x - 0.04 * s, -hw * 0.02),
               (x + 0.0 * s, hw * 0.12)]
        return {"glasses": {"glasses": poly(pts, color), "glasses_glow": poly(pts, glow)}}

    def hair(self, style, color):
        """Hair over the head (slot "hair") and, for some styles, behind it."""
        p, s = self.p, self.s
        hh, hw = p["head_h"], p["head_w"]
        H = lambda pts: {"hair": {"hair": poly([(hh * a, hw * b) for a, b in pts], color)}}
        if style == "slick":
            return H([(0.68, -0.46), (0.9, -0.44), (1.05, -0.22), (1.08, 0.08), (0.98, 0.38), (0.75, 0.56),
                      (0.4, 0.56), (0.22, 0.5), (0.36, 0.3), (0.62, 0.2), (0.78, -0.05), (0.8, -0.3)])
        if style == "short":
            return H([(0.74, -0.46), (0.96, -0.38), (1.06, -0.12), (1.05, 0.2), (0.9, 0.46), (0.6, 0.54),
                      (0.35, 0.52), (0.42, 0.3), (0.66, 0.18), (0.8, -0.1)])
        if style == "spiky":  # the pointy hairdo
            return H([(0.72, -0.46), (0.96, -0.5), (1.02, -0.3), (1.5, -0.12), (1.12, 0.0), (1.34, 0.22),
                      (1.02, 0.26), (1.1, 0.5), (0.86, 0.42), (0.7, 0.6), (0.42, 0.54), (0.5, 0.3), (0.7, 0.18), (0.82, -0.12)])
        if style == "messy":
            return H([(0.72, -0.48), (0.95, -0.52), (1.1, -0.3), (1.04, -0.18), (1.16, 0.0), (1.06, 0.12), (1.12, 0.34),
                      (0.92, 0.44), (0.86, 0.62), (0.6, 0.58), (0.4, 0.64), (0.2, 0.52), (0.36, 0.36), (0.6, 0.22), (0.78, -0.1)])
        if style == "curly":
            pts = []
            for i in range(13):
                a = math.pi * (-0.55 + 1.35 * i / 12)
                r = 0.62 if i % 2 == 0 else 0.54
                pts.append((0.55 + math.cos(a) * r * 0.85, math.sin(a) * r * 0.9 + 0.05))
            pts += [(0.38, 0.38), (0.62, 0.2), (0.78, -0.12)]
            return H(pts)
        if style == "topknot":
            return H([(0.9, -0.1), (1.02, -0.08), (1.12, -0.14), (1.24, -0.06), (1.24, 0.1), (1.12, 0.18), (1.02, 0.14), (0.9, 0.16)])
        if style == "side":
            return H([(0.8, -0.47), (0.98, -0.36), (1.06, -0.1), (1.04, 0.2), (0.92, 0.44), (0.66, 0.56), (0.42, 0.54),
                      (0.44, 0.34), (0.7, 0.24), (0.84, 0.0), (0.86, -0.3), (0.74, -0.4)])
        if style == "stubble":
            return H([(0.84, -0.4), (0.98, -0.3), (1.04, -0.08), (1.02, 0.2), (0.88, 0.44), (0.6, 0.52), (0.44, 0.5),
                      (0.52, 0.3), (0.74, 0.18), (0.88, -0.1)])
        raise KeyError(style)

    def beard(self, color, style="full"):
        p, s = self.p, self.s
        hh, hw = p["head_h"], p["head_w"]
        if style == "full":
            pts = [(0.46, 0.3), (0.3, 0.36), (0.02, 0.2), (-0.12, -0.08), (-0.06, -0.36), (0.1, -0.52), (0.22, -0.46),
                   (0.3, -0.3), (0.2, -0.2), (0.26, 0.06)]
        elif style == "goatee":
            pts = [(0.16, -0.16), (0.02, -0.24), (-0.1, -0.36), (-0.02, -0.5), (0.12, -0.5), (0.2, -0.36)]
        else:  # mustache
            pts = [(0.36, -0.14), (0.3, -0.5), (0.25, -0.52), (0.28, -0.3), (0.3, -0.14)]
        return {"beard": {"beard": poly([(hh * a, hw * b) for a, b in pts], color)}}

    def hat(self, style, color, trim=None):
        p, s = self.p, self.s
        hh, hw = p["head_h"], p["head_w"]
        T = lambda pts, c=color: poly([(hh * a, hw * b) for a, b in pts], c)
        if style == "tophat":
            return {"hat": {"hat": T([(0.8, -0.66), (0.92, -0.66), (0.92, -0.4), (1.7, -0.36), (1.74, 0.4),
                                      (0.92, 0.42), (0.92, 0.66), (0.8, 0.66)])},
                    "hair_back": {"hair_back": T([(1.02, -0.37), (1.1, -0.37), (1.1, 0.41), (1.02, 0.41)], trim or "#b32020")}}
        if style == "bowler":
            pts = [(0.82, -0.64), (0.9, -0.6), (0.95, -0.44)]
            for i in range(9):
                a = math.pi * (-0.5 + i / 8)
                pts.append((0.95 + math.cos(a) * 0.42, math.sin(a) * 0.44))
            pts += [(0.95, 0.44), (0.9, 0.6), (0.82, 0.62)]
            return {"hat": {"hat": T(pts)}}
        if style == "cap":  # flat cap, peak to the front
            return {"hat": {"hat": T([(0.8, -0.78), (0.86, -0.76), (0.9, -0.5), (1.08, -0.36), (1.14, 0.0), (1.08, 0.36),
                                      (0.86, 0.56), (0.76, 0.5), (0.8, -0.3)])}}
        if style == "visor":  # a dealer's green visor
            return {"hat": {"hat": T([(0.8, -0.86), (0.88, -0.82), (0.9, -0.46), (0.95, -0.4), (0.98, 0.48), (0.86, 0.5),
                                      (0.82, -0.38)])}}
        if style == "beanie":
            pts = [(0.74, -0.5), (0.84, -0.52)]
            for i in range(9):
                a = math.pi * (-0.5 + i / 8)
                pts.append((0.84 + math.cos(a) * 0.3, math.sin(a) * 0.52))
            pts += [(0.84, 0.54), (0.74, 0.54)]
            return {"hat": {"hat": T(pts)}}
        if style == "headband":
            return {"hat": {"hat": T([(0.72, -0.52), (0.86, -0.52), (0.86, 0.54), (0.74, 0.7), (0.6, 0.72), (0.7, 0.52)])}}
        if style == "horns":
            return {"hat": {"hat": T([(0.9, -0.36), (1.3, -0.6), (1.02, -0.2), (1.06, 0.0), (1.02, 0.16), (1.36, 0.2),
                                      (0.96, 0.34), (0.98, 0.0)])}}
        if style == "cat_ears":
            return {"hat": {"hat": T([(0.82, -0.38), (1.22, -0.42), (0.98, -0.12), (1.0, 0.08), (1.26, 0.3), (0.9, 0.42),
                                      (0.86, 0.1)])},
                    "hair_back": {"hair_back": T([(0.96, -0.3), (1.12, -0.34), (1.0, -0.16)], trim or "#f0a0a0")}}
        if style == "dino_hood":
            pts = [(0.16, -0.62), (0.3, -0.68)]
            for i in range(11):
                a = math.pi * (-0.62 + 1.24 * i / 10)
                pts.append((0.55 + math.cos(a) * 0.62, math.sin(a) * 0.7))
            pts += [(0.3, 0.7), (0.12, 0.62), (0.2, 0.4), (0.44, 0.46), (0.8, 0.42), (0.92, 0.0), (0.82, -0.4), (0.4, -0.46)]
            # three soft spikes down the back of the hood
            a, b = (1.1, 0.2), (0.3, 0.72)
            spikes = []
            for i in range(7):
                t = i / 6
                bx, by = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
                out = 0.34 if i % 2 == 1 else 0.0
                spikes.append((bx + out * 0.35, by + out))
            inner = [(b[0] + 0.02, b[1] - 0.12), (a[0] - 0.08, a[1] - 0.1)]
            return {"hat": {"hat": T(pts)}, "hair_back": {"hair_back": T(spikes + inner, trim or color)}}
        if style == "crown":
            return {"hat": {"hat": T([(0.96, -0.36), (1.26, -0.42), (1.12, -0.2), (1.32, -0.02), (1.14, 0.1), (1.28, 0.34),
                                      (1.0, 0.38)])}}
        if style == "balaclava":  # covers the head; the eyes show through a slit ("cheek")
            return {"hat": {"hat": T([(0.02, -0.42), (0.3, -0.56), (0.7, -0.56), (0.96, -0.44), (1.06, -0.1), (1.04, 0.26),
                                      (0.86, 0.52), (0.5, 0.6), (0.12, 0.48), (-0.04, 0.1)])}}
        raise KeyError(style)

    def eye_slit(self, color):
        """The skin seen through a mask's eye slit, drawn over the mask."""
        p, s = self.p, self.s
        hh, hw = p["head_h"], p["head_w"]
        return {"cheek": {"cheek": poly([(hh * 0.6, -hw * 0.57), (hh * 0.62, hw * 0.05), (hh * 0.44, hw * 0.05), (hh * 0.42, -hw * 0.57)], color)}}

    def eye_mask(self, color):
        p, s = self.p, self.s
        hh, hw = p["head_h"], p["head_w"]
        return {"cheek": {"cheek": poly([(hh * 0.62, -hw * 0.56), (hh * 0.64, hw * 0.48), (hh * 0.56, hw * 0.6), (hh * 0.44, hw * 0.48),
                                         (hh * 0.42, -hw * 0.56)], color)}}

    def muzzle(self, color, nose="#e87890"):
        p, s = self.p, self.s
        hh, hw = p["head_h"], p["head_w"]
        return {"cheek": {"cheek": ellipse(hh * 0.36, hw * 0.4, x=hh * 0.3, y=-hw * 0.3, color=color, seg=14)},
                "nose": {"nose": poly([(hh * 0.46, -hw * 0.52), (hh * 0.4, -hw * 0.38), (hh * 0.36, -hw * 0.52)], nose)}}

    def blush(self, color):
        p, s = self.p, self.s
        hh, hw = p["head_h"], p["head_w"]
        return {"cheek": {"cheek": ellipse(hh * 0.12, hw * 0.16, x=hh * 0.34, y=-hw * 0.16, color=color, seg=10)}}

    # --- held items (slot item_R / item_L) ----------------------------------------

    def axe(self):
        """A hatchet held across the fist: steel head ("weapon_R") behind the
        wooden haft ("item_R"), angled forward of the forearm."""
        s = self.s
        x0 = self.p["hand"] * 0.7
        haft = rect(0.62 * s, 0.045 * s, 0.02 * s, x=x0 + 0.19 * s * math.cos(math.radians(50)),
                    y=0.19 * s * math.sin(math.radians(50)), rot=50, color="#8a552e")
        blade_pts = [(0.3, 0.0), (0.48, 0.0), (0.5, -0.05), (0.54, -0.2), (0.42, -0.17), (0.3, -0.05)]
        c, sn = math.cos(math.radians(50)), math.sin(math.radians(50))
        pts = [(x0 + (u * c - v * sn) * s, (u * sn + v * c) * s) for u, v in blade_pts]
        return {"item_R": {"item": haft}, "weapon_R": {"item": poly(pts, "#c8ccd6")}}

    def card(self, face="#fbfbf5"):
        s = self.s
        return {"item_R": {"card": rect(0.1 * s, 0.14 * s, 0.012 * s, x=0.12 * s, y=0.02 * s, rot=10, color=face)}}

    def gun(self):
        s = self.s
        pts = [(0.0, 0.05), (0.27, 0.05), (0.27, 0.0), (0.09, 0.0), (0.07, -0.09), (0.0, -0.09), (-0.01, 0.0)]
        return {"item_R": {"gun": poly([(x * s + 0.03 * s, y * s) for x, y in pts], "#2b2b33")}}

    def rag(self, color="#e8e0c8"):
        s = self.s
        return {"item_R": {"rag": blob(0.1 * s, 0.0, 0.07 * s, 0.06 * s, n=9, wobble=0.2, color=color)}}

    def bowl(self, color="#8a6a48"):
        s = self.s
        return {"item_L": {"item": poly([(0.04 * s, -0.02 * s), (0.04 * s, 0.14 * s), (0.1 * s, 0.13 * s), (0.15 * s, 0.06 * s),
                                         (0.15 * s, -0.01 * s), (0.1 * s, -0.08 * s)], color)}}

    def sack(self, color="#8d7a56"):
        s = self.s
        return {"item_L": {"item": blob(0.2 * s, 0.02 * s, 0.13 * s, 0.12 * s, n=12, wobble=0.08, color=color)}}

    # --- tails and auras ----------------------------------------------------------

    def tail(self, color, tip=None, thick=0.07):
        p, s = self.p, self.s
        if not self.rig.has("tail_1"):
            return {}
        l1 = self.rig.setup["tail_1"][4]
        l2 = self.rig.setup["tail_2"][4]
        return {"tail_1": {"tail_1": capsule(l1, thick * s, color)},
                "tail_2": {"tail_2": taper(l2, thick * s, thick * 0.7 * s, tip or color)}}

    def aura(self, name, color, size=1.0):
        p, s = self.p, self.s
        L = p["torso"]
        return {"aura": {name: blob(L * 0.55, 0.0, 0.8 * s * size, 0.5 * s * size, n=20, wobble=0.05, color=color)}}

    def halo(self, name, color):
        p, s = self.p, self.s
        L = p["torso"]
        return {"aura": {name: ellipse(0.5 * s, 0.5 * s, x=L + p["head_h"] * 0.7, y=0.08 * s, color=color, seg=24)}}

    def flames(self, name, color, size=1.0):
        p, s = self.p, self.s
        L = p["torso"]
        pts = []
        n = 14
        for i in range(n):
            a = 2 * math.pi * i / n
            r = (1.0 if i % 2 == 0 else 0.78) * size
            x = L * 0.6 + math.cos(a) * 0.72 * s * r * (1.2 if math.cos(a) > 0 else 0.9)
            y = math.sin(a) * 0.44 * s * r
            pts.append((x, y))
        return {"aura": {name: poly(pts, color)}}


def _cross(cx, cy, r, w, color):
    """An X mark as one twelve-corner outline."""
    pts = []
    for k in range(4):
        a = math.radians(45 + 90 * k)
        dx, dy = math.cos(a), math.sin(a)
        px, py = -dy, dx
        pts.append((cx + dx * r - px * w, cy + dy * r - py * w))
        pts.append((cx + dx * r + px * w, cy + dy * r + py * w))
        b = a + math.radians(45)
        pts.append((cx + math.cos(b) * w * math.sqrt(2), cy + math.sin(b) * w * math.sqrt(2)))
    return poly(pts, color)
