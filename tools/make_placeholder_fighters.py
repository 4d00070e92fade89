#!/usr/bin/env python3
"""Writes data/skeletons/placeholder_player.json and placeholder_brawler.json:
stand-in fighters made of vector shapes, with every animation name and event
key the player's and the brawler's states play, until the drawn skeletons
land. They reuse the demo humanoid's bones and shapes.

Run it from anywhere after changing anything here:
    python3 tools/make_placeholder_fighters.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_demo_humanoid as demo  # noqa: E402

key = demo.key
rotate = demo.rotate
EASE = demo.EASE


def strike(arm, duration, strike_at, reach, event):
    """A punch with one arm whose strike key sits at strike_at (before 90 %
    of the clip, where a chained press starts the next step)."""
    anim = demo.strike(arm, duration, strike_at, reach)
    anim["events"] = [{"time": strike_at, "name": event}]
    return anim


def low_punch(duration, strike_at, event):
    """A body blow: lean in and drive the right fist forward and down."""
    return {
        "duration": duration,
        "bones": {
            "torso": rotate((0, 0), (strike_at * 0.6, 12), (strike_at, -20), (duration, 0)),
            "upper_arm_R": rotate((0, 0), (strike_at * 0.6, -50), (strike_at, 70), (duration * 0.7, 70),
                                  (duration, 0)),
            "lower_arm_R": rotate((0, 0), (strike_at * 0.6, 90), (strike_at, 10), (duration, 0)),
            "thigh_R": rotate((0, 0), (strike_at, 25), (duration, 0)),
            "hips": {"translate": [key(0, x=0, y=0), key(strike_at, x=0.1, y=-0.05, curve=EASE),
                                   key(duration, x=0, y=0)]},
        },
        "events": [{"time": strike_at, "name": event}],
    }


def run():
    lin = "linear"
    return {
        "duration": 0.48,
        "bones": {
            "torso": rotate((0, -12), (0.48, -12), curve="stepped"),
            "hips": {"translate": [key(0, x=0, y=0), key(0.12, x=0, y=0.06), key(0.24, x=0, y=0),
                                   key(0.36, x=0, y=0.06), key(0.48, x=0, y=0)]},
            "thigh_R": rotate((0, 45), (0.24, -40), (0.48, 45), curve=EASE),
            "thigh_L": rotate((0, -40), (0.24, 45), (0.48, -40), curve=EASE),
            "shin_R": rotate((0, -10), (0.12, -10), (0.3, -80), (0.48, -10), curve=lin),
            "shin_L": rotate((0, -80), (0.06, -80), (0.24, -10), (0.36, -10), (0.48, -80), curve=lin),
            "upper_arm_R": rotate((0, -45), (0.24, 45), (0.48, -45)),
            "upper_arm_L": rotate((0, 45), (0.24, -45), (0.48, 45)),
            "lower_arm_R": rotate((0, 60), (0.48, 60), curve="stepped"),
            "lower_arm_L": rotate((0, 60), (0.48, 60), curve="stepped"),
        },
    }


def hit(duration, lean, arm_l, arm_r):
    """Reeling back from a hit, then recovering."""
    return {
        "duration": duration,
        "bones": {
            "torso": rotate((0, 0), (duration * 0.25, lean), (duration, 0)),
            "head": rotate((0, 0), (duration * 0.25, lean * 0.8), (duration, 0)),
            "upper_arm_L": rotate((0, 0), (duration * 0.25, arm_l), (duration, 0)),
            "upper_arm_R": rotate((0, 0), (duration * 0.25, arm_r), (duration, 0)),
            "hips": {"translate": [key(0, x=0, y=0), key(duration * 0.25, x=-0.08, y=-0.03, curve=EASE),
                                   key(duration, x=0, y=0)]},
        },
    }


def flying(duration, tilt):
    """Thrown off the feet: leaning back, arms and legs flung forward."""
    return {
        "duration": duration,
        "bones": {
            "root": {"rotate": [key(0, angle=0, curve=EASE), key(duration * 0.4, angle=tilt)],
                     "translate": [key(0, x=0, y=0, curve=EASE), key(duration * 0.4, x=0, y=0.5)]},
            "upper_arm_L": rotate((0, 0), (duration * 0.4, 150), (duration, 130)),
            "upper_arm_R": rotate((0, 0), (duration * 0.4, 120), (duration, 140)),
            "thigh_L": rotate((0, 0), (duration * 0.4, 40), (duration, 30)),
            "thigh_R": rotate((0, 0), (duration * 0.4, 60), (duration, 50)),
            "shin_R": rotate((0, 0), (duration * 0.4, -50), (duration, -40)),
            "head": rotate((0, 0), (duration * 0.4, 20), (duration, 15)),
        },
    }


def bounce(duration):
    """Lands on the back and is tossed up a little."""
    return {
        "duration": duration,
        "bones": {
            "root": {"rotate": [key(0, angle=85, curve=EASE), key(duration, angle=65)],
                     "translate": [key(0, x=0, y=0.18, curve=EASE), key(duration, x=0, y=0.45)]},
            "upper_arm_L": rotate((0, 170), (duration, 140)),
            "upper_arm_R": rotate((0, 150), (duration, 120)),
            "thigh_R": rotate((0, 20), (duration, 50)),
            "thigh_L": rotate((0, 10), (duration, 40)),
        },
    }


LYING = dict(angle=88)
LYING_Y = 0.18


def down_and_up(duration, rise_at):
    """Lying on the back, then getting up."""
    return {
        "duration": duration,
        "bones": {
            "root": {"rotate": [key(0, angle=88, curve="stepped"), key(rise_at, angle=88, curve=EASE),
                                key(duration, angle=0)],
                     "translate": [key(0, x=0, y=LYING_Y, curve="stepped"), key(rise_at, x=0, y=LYING_Y, curve=EASE),
                                   key(duration, x=0, y=0)]},
            "upper_arm_L": rotate((0, 175), (rise_at, 175), (duration, 0)),
            "upper_arm_R": rotate((0, 160), (rise_at, 160), (duration, 0)),
            "thigh_R": rotate((0, 15), (rise_at, 15), (rise_at + (duration - rise_at) * 0.5, 70), (duration, 0)),
            "shin_R": rotate((0, 0), (rise_at, 0), (rise_at + (duration - rise_at) * 0.5, -90), (duration, 0)),
        },
    }


def death(duration):
    """Falls back and stays down."""
    fall = round(duration * 0.35, 3)
    return {
        "duration": duration,
        "bones": {
            "root": {"rotate": [key(0, angle=40, curve=EASE), key(fall, angle=90)],
                     "translate": [key(0, x=0, y=0.2, curve=EASE), key(fall, x=0, y=0.16)]},
            "upper_arm_L": rotate((0, 120), (fall, 178)),
            "upper_arm_R": rotate((0, 110), (fall, 165)),
            "head": rotate((0, 10), (fall, -10)),
        },
        "slots": {"eye": {"attachment": [key(fall, name="eye_closed")]}},
    }


def pose_loop(duration, bones, event_at=None, event="Anim_event"):
    anim = {"duration": duration, "bones": bones}
    if event_at is not None:
        anim["events"] = [{"time": event_at, "name": event}]
    return anim


def player_animations():
    return {
        "站立呼吸": demo.idle(),
        "走路": demo.walk(),
        "奔跑": run(),
        "普攻_1": strike("R", 0.5, 0.175, 95, "Anim_event"),
        "普攻_2": strike("L", 0.5, 0.175, 90, "Anim_event"),
        "普攻_3": strike("R", 0.55, 0.19, 105, "Anim_event"),
        "受击": hit(0.35, 18, 30, 20),
        "击飞": flying(0.6, 70),
        "弹起_1": bounce(0.4),
        "弹起_2": bounce(0.4),
        "倒地起身": down_and_up(1.0, 0.55),
        "死亡": death(1.2),
        # The skills' clips: the strike key of each as the skills will need it.
        "眼神杀": pose_loop(0.8, {"head": rotate((0, 0), (0.3, -8), (0.8, 0)),
                                 "upper_arm_R": rotate((0, 0), (0.3, 160), (0.8, 0))}, 0.3),
        "幻影启动": pose_loop(0.8, {"torso": rotate((0, 0), (0.4, -15), (0.8, 0)),
                                  "upper_arm_L": rotate((0, 0), (0.4, 170), (0.8, 0)),
                                  "upper_arm_R": rotate((0, 0), (0.4, 170), (0.8, 0))}),
        "验牌": pose_loop(1.2, {"upper_arm_R": rotate((0, 0), (0.6, 80), (1.2, 0)),
                               "lower_arm_R": rotate((0, 0), (0.6, 60), (1.2, 0))}, 0.7),
        "擦皮鞋": pose_loop(1.2, {"thigh_R": rotate((0, 0), (0.6, 70), (1.2, 0)),
                                "shin_R": rotate((0, 0), (0.6, -20), (1.2, 0))}, 0.7),
    }


def brawler_animations():
    anims = {
        "站立": demo.idle(),
        "走路": demo.walk(),
        # 0.8 of every punch lies past the brawler's attack_Cd, so a player
        # still in reach near a punch's end gets the next one chained.
        "轻攻击_1": strike("R", 0.7, 0.28, 100, "Attack_Actiom"),
        "轻攻击_2": strike("L", 0.7, 0.28, 85, "Attack_Actiom"),
        "轻攻击_3": low_punch(0.75, 0.3, "Attack_Actiom"),
        "轻攻击_4": strike("R", 0.8, 0.32, 115, "Attack_Actiom"),
        "击飞": flying(0.6, 70),
        "弹起1": bounce(0.4),
        "倒地起身": down_and_up(1.2, 0.7),
        "死亡": death(1.0),
    }
    for i, (lean, al, ar) in enumerate([(18, 30, 20), (-12, -20, 40), (25, 60, 10), (10, 15, 70)], 1):
        anims["受击_%d" % i] = hit(0.4, lean, al, ar)
    return anims


def with_outfit(shirt, sleeve_back, hair, extra=None):
    skin = demo.default_skin()
    skin.update(demo.outfit(shirt, sleeve_back, hair))
    if extra:
        skin.update(extra)
    return skin


def pointy_hair():
    # Spiky hair: the brawler's death unlocks the "pointy head" achievement.
    return {"hair": {"hair": {"type": "polygon", "color": "#1c1c1c", "points": [
        [0.12, 0.14], [0.2, 0.2], [0.28, 0.16], [0.5, 0.1], [0.33, 0.02], [0.46, -0.08],
        [0.3, -0.1], [0.36, -0.22], [0.24, -0.15], [0.2, -0.06], [0.12, 0.1]]}}}


def build(animations, skin):
    data = demo.build()
    data["skins"] = [{"name": "default", "attachments": skin}]
    data["animations"] = animations
    return data


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = {
        "placeholder_player.json": build(player_animations(),
                                         with_outfit("#2e5fa8", "#234a82", "#3b2a1e")),
        "placeholder_brawler.json": build(brawler_animations(),
                                          with_outfit("#b8432e", "#8e3323", "#141414", pointy_hair())),
    }
    for name, data in out.items():
        path = os.path.join(root, "data", "skeletons", name)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(data, f, ensure_ascii=False, indent=1)
            f.write("\n")
        print("wrote", path)


if __name__ == "__main__":
    main()
