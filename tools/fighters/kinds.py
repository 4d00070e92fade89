"""Every fighter file: its body, its skins and its animation set.

A file's "default" skin holds what every look of that file shares (the body,
the face in all its expressions, held items); the named skins hold the rest.
A slot a skin leaves out falls back to the default skin, so the default
never carries hair or hats a bald or bare-headed look would have to remove.
"""
import moves
from parts import SKIN, Parts, merge
from rig import body
from shapes import shade

INK = "#1d1722"


def _base(P, skin, cloth="#8a8f9c", trousers="#4a4e5a", shoe="#2a2226", brow="angry", nose=None, eye_size=1.0,
          head="round", ink=INK):
    return merge(P.arms(cloth, hand=skin), P.legs(trousers, shoe=shoe), P.torso(cloth), P.pelvis(trousers),
                 P.head(skin, head), P.face(ink=ink, brow=brow, nose=nose, eye_size=eye_size), P.card(), P.rag())


# --- the player -------------------------------------------------------------------

def player():
    P = Parts_for(body(scale=1.03, thigh=0.43, shin=0.42, torso=0.52, chest_w=0.5, waist_w=0.4))
    coat, coat_dark = "#263150", "#1b2238"
    skin = SKIN["light"]
    d = merge(
        P.arms(coat, hand=skin), P.legs("#1c1c24", shoe="#0d0d10"), P.torso(coat, long=0.12), P.pelvis("#1c1c24"),
        P.coat_tail(coat_dark, 0.42), P.vneck("#f4f4ee"), P.scarf("#fbfbf6"),
        P.head(skin, "jaw"), P.face(brow="plain", nose=shade(skin, 0.82)), P.hair("slick", "#121218"), P.sunglasses(),
        P.card(), P.gun(),
    )
    return {"file": "player", "parts": P, "anims": moves.player(), "skins": [("default", d)]}


# --- minions ------------------------------------------------------------------------

def minion():
    P = Parts_for(body(scale=0.96, chest_w=0.46, waist_w=0.38))
    skin = SKIN["light"]
    d = _base(P, skin)
    skins = [("default", d)]
    # axe gang: black suits, hats, hatchets
    skins.append(("斧头帮_通用", merge(P.legs("#1b1b21", shoe="#0f0f12"), P.pelvis("#1b1b21"), P.axe())))
    skins.append(("斧头帮_头1", merge(P.hat("tophat", "#141418", trim="#b52424"), P.hair("side", "#16120e"))))
    skins.append(("斧头帮_头2", merge(P.hat("cap", "#44444c"), P.hair("stubble", "#2a2018"), P.beard("#2a2018", "mustache"),
                                     P.head(SKIN["tan"]), )))
    skins.append(("斧头帮_头3", merge(P.hat("headband", "#c02a2a"), P.head(SKIN["light"], "jaw"),
                                     P.face(brow="bushy", nose=shade(SKIN["light"], 0.8)))))
    skins.append(("斧头帮_衣1", merge(P.arms("#1e1e24", hand=skin), P.torso("#1e1e24"), P.vneck("#efeee6", tie="#0c0c0e"))))
    skins.append(("斧头帮_衣2", merge(P.arms("#ecebe4", fore=skin, hand=skin, short=True), P.torso("#ecebe4"),
                                     P.vest("#1a1a1e"), )))
    # gamblers: loud shirts, visors, cards
    skins.append(("赌徒_通用", merge(P.legs("#7a6848", shoe="#4a2e1c"), P.pelvis("#7a6848"), P.belt("#3a2414"))))
    skins.append(("赌徒_头1", merge(P.hat("visor", "#2f9a58"), P.hair("slick", "#3a2414"))))
    skins.append(("赌徒_头2", merge(P.hair("curly", "#1e1410"), P.beard("#1e1410", "mustache"), P.head(SKIN["tan"]),
                                   P.blush("#e88a7a"))))
    skins.append(("赌徒_头3", merge(P.hair("side", "#d9b04a"), P.beard("#b08a3a", "goatee"), P.head(SKIN["pale"], "jaw"))))
    skins.append(("赌徒_衣1", merge(P.arms("#c8323a", fore=skin, hand=skin, short=True), P.torso("#c8323a"),
                                   P.patch("#f6d04a", (0.62, -0.2), 0.1, "chest"), P.patch("#f6d04a", (0.3, 0.1), 0.09, "chest2"))))
    skins.append(("赌徒_衣2", merge(P.arms("#4a6fb5", hand=skin), P.torso("#4a6fb5"), P.vest("#d9a22b"),
                                   P.band("#2f4f8f", 0.2, 0.05, "chest2"))))
    # the boss's followers: saffron robes, shaved heads, prayer beads
    robe = "#e08a2a"
    skins.append(("Tavi信徒", merge(P.arms(robe, hand=skin), P.torso(robe), P.pelvis(robe),
                                   P.legs(robe, shoe="#6a4424"), P.sash("#6a2c8a", "chest"), P.beads("#4a2a1a"),
                                   P.head(SKIN["tan"]), P.face(brow="plain"))))
    # the wave room's bronze men are minions dressed in bronze
    skins += bronze_skins(P)
    return {"file": "minion", "parts": P, "anims": moves.minion(), "skins": skins}


def bronze_skins(P):
    bronze, dark = "#b8743a", "#8a5026"
    ink = "#3a1e0c"
    cloth = "#8e2a22"
    base = merge(P.arms(bronze, hand=shade(bronze, 1.08)), P.legs(bronze, shoe=bronze, barefoot=shade(bronze, 0.95)),
                 P.torso(bronze, vtaper=1.06), P.pelvis(cloth), P.belt("#d2a040"), P.head(bronze, "jaw"),
                 P.face(ink=ink, brow="bushy", brow_color=dark, nose=dark), P.pecs(shade(bronze, 1.18)))
    fat = merge(base, P.torso(bronze, belly=0.16), P.belly(shade(bronze, 1.1), 1.45), P.legs(bronze, shoe=bronze, barefoot=shade(bronze, 0.95), baggy=0.15))
    return [("铜人", base), ("胖铜人", fat)]


def thief():
    P = Parts_for(body(scale=0.9, chest_w=0.4, waist_w=0.32, upper_arm_w=0.13, lower_arm_w=0.11, thigh_w=0.17,
                       shin_w=0.14, head_w=0.36))
    skin = SKIN["light"]
    d = merge(_base(P, skin, brow="angry", nose=shade(skin, 0.8)),
              P.arms("#efefef", hand=skin), P.torso("#efefef"), P.band("#202024", 0.72, 0.08, "chest"),
              P.band("#202024", 0.38, 0.08, "chest2"), P.legs("#4d5058", shoe="#18181c"), P.pelvis("#4d5058"),
              P.hat("beanie", "#1c1c22"), P.eye_mask("#121216"), P.sack())
    return {"file": "thief", "parts": P, "anims": moves.minion("thief"), "skins": [("default", d)]}


def beggar():
    P = Parts_for(body(scale=0.94, chest_w=0.44))
    skin = SKIN["tan"]
    rag = "#8a6a44"
    d = merge(_base(P, skin, brow="bushy", nose=shade(skin, 0.82)),
              P.arms(rag, fore=skin, hand=skin, short=True), P.torso(rag), P.patch("#b89a62", (0.55, -0.2), 0.12, "chest"),
              P.patch("#5a4430", (0.25, 0.2), 0.1, "chest2"), P.legs("#6b5a44", shin=skin, barefoot=shade(skin, 0.94)),
              P.pelvis("#6b5a44"), P.robe(shade(rag, 0.8), 0.32), P.hair("messy", "#b4b2a8"), P.beard("#c4c2b8", "full"),
              P.face(brow="bushy", brow_color="#d8d6cc", nose=shade(skin, 0.82)), P.bowl())
    return {"file": "beggar", "parts": P, "anims": moves.minion(), "skins": [("default", d)]}


def kid():
    P = Parts_for(body(scale=0.64, head_w=0.52, head_h=0.5, thigh=0.36, shin=0.34, torso=0.44, chest_w=0.52,
                       waist_w=0.5, pelvis_w=0.46, tail=0.4, hand_w=0.16))
    suit, belly = "#f4cf3a", "#fff1b8"
    skin = SKIN["light"]
    d = merge(P.arms(suit, hand=skin), P.legs(suit, shoe=shade(suit, 0.92), barefoot=shade(suit, 0.9)), P.torso(suit),
              P.pelvis(suit), P.belly(belly, 0.9), P.head(skin), P.face(brow=None, eye_size=1.3), P.blush("#f29a9a"),
              P.hat("dino_hood", suit, trim="#f08a2a"), P.tail(suit, "#f08a2a", 0.12), P.card(), P.rag())
    return {"file": "kid", "parts": P, "anims": moves.minion("kid"), "skins": [("default", d)]}


def cat():
    P = Parts_for(body(scale=0.6, head_w=0.56, head_h=0.5, thigh=0.34, shin=0.34, torso=0.44, chest_w=0.46,
                       waist_w=0.42, tail=0.6, hand_w=0.15, upper_arm_w=0.17, lower_arm_w=0.15))
    fur, white = "#ef9236", "#fbf4ea"
    d = merge(P.arms(fur, hand=white), P.legs(fur, shoe=white, barefoot=white), P.torso(fur), P.pelvis(fur),
              P.belly(white, 0.85), P.head(fur), P.muzzle(white), P.face(brow=None, eye_size=1.25),
              P.hat("cat_ears", fur, trim="#f3a0a8"), P.tail(fur, white, 0.1), P.stripes(shade(fur, 0.78)), P.card(), P.rag())
    return {"file": "cat", "parts": P, "anims": moves.minion("cat"), "skins": [("default", d)]}


# --- brawlers, the swing-fist, the god-demon, the boss -------------------------------

def brawler():
    P = Parts_for(body(scale=1.06, chest_w=0.58, waist_w=0.42, upper_arm_w=0.18, lower_arm_w=0.16, thigh_w=0.22,
                       shin_w=0.17, hand_w=0.16, head_w=0.37))
    skin = SKIN["tan"]
    d = merge(_base(P, skin, brow="angry", nose=shade(skin, 0.8), head="jaw"), P.torso("#8a8f9c", vtaper=1.1))
    hiphop = merge(P.hair("spiky", "#f2d03a"), P.arms(skin, hand=skin), P.torso("#f4f4f0", vtaper=1.1),
                   P.chain("#f0c030", "chest2"), P.legs("#3f5fa8", shoe="#d23a3a", baggy=0.22), P.pelvis("#3f5fa8"),
                   P.belt("#202020"), P.band("#d23a3a", 0.12, 0.06, "chest"))
    masked = merge(P.head("#18181c", "jaw"), P.eye_slit(skin), P.arms("#556b3a", hand="#24241e"),
                   P.torso("#556b3a", vtaper=1.1), P.pocket("#44572e"), P.legs("#3a3a30", shoe="#111111"), P.boots("#15151a"),
                   P.pelvis("#3a3a30"), P.belt("#1e1e1a"))
    footballer = merge(P.hair("short", "#121212"), P.arms("#d2232a", fore=skin, hand=skin, short=True),
                       P.torso("#d2232a", vtaper=1.1), P.number_stripes("#f6d23a"), P.legs("#f4f4f4", shin="#d2232a", shoe="#161616"),
                       P.pelvis("#f4f4f4"), P.head(SKIN["light"], "jaw"), P.face(brow="angry", nose=shade(SKIN["light"], 0.8)))
    skins = [("default", d), ("hiphop", hiphop), ("蒙面男", masked), ("国足", footballer)]
    return {"file": "brawler", "parts": P, "anims": moves.brawler(), "skins": skins}


def sway_fist():
    P = Parts_for(body(scale=1.04, chest_w=0.6, waist_w=0.46, upper_arm_w=0.19, lower_arm_w=0.17, thigh_w=0.22,
                       shin_w=0.17, head_w=0.38))
    skin = "#e2a878"
    d = merge(P.arms(skin, hand=skin), P.gloves("#d8262e"), P.torso(skin, vtaper=1.12), P.pecs(shade(skin, 0.88)),
              P.legs("#2d55b8", shin=skin, shoe="#f2f2f2"), P.pelvis("#2d55b8"), P.belt("#f2f2f2"),
              P.head(skin, "jaw"), P.face(brow="angry", nose="#d85a4a"), P.hat("headband", "#d8262e"),
              P.hair("stubble", "#2a1a12"), P.beard("#3a2418", "goatee"), P.card(), P.rag())
    return {"file": "sway_fist", "parts": P, "anims": moves.sway_fist(), "skins": [("default", d)]}


def god_demon():
    P = Parts_for(body(scale=1.04, chest_w=0.54, waist_w=0.42, upper_arm_w=0.17, lower_arm_w=0.15, thigh_w=0.21))
    bronze = bronze_skins(P)
    d = bronze[0][1]
    robe = "#f4f0e4"
    god = merge(P.arms(robe, hand="#f3d9a8"), P.torso(robe), P.pelvis(robe), P.robe(shade(robe, 0.88), 0.7),
                P.legs(robe, shoe="#d9a62b"), P.sash("#d9a62b", "chest"), P.beads("#a8322a"),
                P.head("#f3d9a8"), P.face(brow="plain", nose=shade("#f3d9a8", 0.85)), P.hair("topknot", "#1a1410"),
                P.halo("aura", "#ffd86a88"), P.beard("#1a1410", "goatee"))
    red = "#b8323a"
    demon = merge(P.arms("#2a1620", hand=red), P.torso("#2a1620", vtaper=1.1), P.pelvis("#2a1620"),
                  P.robe("#1c0e14", 0.7), P.legs("#2a1620", shoe="#120a0e"), P.sash("#d02a2a", "chest"),
                  P.head(red, "jaw"), P.face(ink="#ffd23a", brow="angry", brow_color="#1a0a0a", nose=shade(red, 0.8)),
                  P.hat("horns", "#2a1a1a"), P.flames("aura", "#7a2a9a99"), P.beard("#1a0a0a", "goatee"))
    skins = [("default", d), ("一念神", god), ("一念魔", demon)] + bronze
    return {"file": "god_daemon", "parts": P, "anims": moves.god_demon(), "skins": skins}


def boss():
    P = Parts_for(body(scale=1.2, chest_w=0.6, waist_w=0.56, pelvis_w=0.5, upper_arm_w=0.18, lower_arm_w=0.16,
                       thigh_w=0.23, shin_w=0.18, head_w=0.42, head_h=0.38))
    skin = SKIN["tan"]
    d = merge(P.head(skin, "jaw"), P.face(brow="bushy", nose=shade(skin, 0.8)), P.beard("#201410", "goatee"),
              P.aura("shield", "#7ad0ff77", 1.05), P.aura("heal", "#8cffb466", 1.0), P.card(), P.rag(),
              P.hair("topknot", "#201410"))
    robe = "#5a2c84"
    first = merge(P.arms(robe, hand=skin), P.torso(robe, belly=0.06), P.belly(shade(robe, 1.1), 1.1), P.pelvis(robe),
                  P.robe(shade(robe, 0.8), 0.5), P.legs("#2e1844", shoe="#d9a62b"), P.sash("#e0b030", "chest"),
                  P.beads("#e0b030"))
    gold = "#f6efe0"
    second = merge(P.arms(gold, hand=skin), P.torso(gold, belly=0.06), P.belly(shade(gold, 0.94), 1.1), P.pelvis(gold),
                   P.robe("#e6c870", 0.5), P.legs("#d8c8a0", shoe="#e0b030"), P.sash("#c8302a", "chest"),
                   P.beads("#e0b030"), P.hat("crown", "#f0c030"), P.flames("aura", "#ffd04a99", 1.1))
    skins = [("default", d), ("尊者一", first), ("尊者二", second)]
    return {"file": "boss", "parts": P, "anims": moves.boss(), "skins": skins}


def Parts_for(b):
    from rig import Rig
    return Parts(Rig(b))


ALL = [player, minion, thief, beggar, kid, cat, brawler, sway_fist, god_demon, boss]
