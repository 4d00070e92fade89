#!/usr/bin/env python3
"""Writes the minion templates (data/templates/Minion_*.json) and the enemy card.

Every minion kind shares one body (root, model, body, skeleton); the kinds differ
in their flags, numbers, skeleton file and outfit. Run from the repository root:

    python3 tools/minions/make_templates.py          # writes the files
    python3 tools/minions/make_templates.py --check  # exit 1 when a file is out of date
"""
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "data" / "templates"

# Values every kind shares: the melee reach and probe, the wall radius, the floor time.
COMMON = {
    "shoot_point": [0.55, 0], "shoot_size": [1.0, 0.5],
    "attack_point": [0.55, 0], "attack_size": [1.0, 0.5],
    "Attack_CD": 1.5, "shoot_gap": 0.8, "obstacle_rage": 0.35, "OnGround_time": 1.0,
}

def states(attack):
    return [
        {"state_anim": "走路", "type": "walk"},
        attack,
        {"state_anim": "受击_1", "type": "Hurt"},
        {"state_anim": "击飞", "type": "Tumble"},
        {"state_anim": "倒地", "type": "OnGround"},
        {"state_anim": "死亡", "type": "dead"},
        {"state_anim": "擦皮鞋", "type": "clear_shoes"},
    ]

MELEE = {"state_anim": "斧头帮_轻攻击_1", "type": "attack"}
THROW = {"state_anim": "赌徒_投牌", "type": "shoot"}

# name: (skeleton, initial skin, outfit component (is_shoot) or None, controller fields)
KINDS = {
    "Minion_Axe": ("minion", None, False, {
        "Enemy_name": "斧头_1", "Max_Health": 40, "speed": 1.6, "damage": 8}),
    "Minion_Gambler": ("minion", None, True, {
        "Enemy_name": "赌徒_1", "Max_Health": 30, "speed": 1.4, "damage": 6, "is_shoot": True,
        "bullet": "Enemy_Card", "shoot_point": [3.0, 0], "shoot_size": [5.0, 0.6],
        "Attack_CD": 3.5, "shoot_gap": 4.0}),
    "Minion_Thief": ("thief", "default", None, {
        "Enemy_name": "小偷", "Max_Health": 30, "speed": 2.2, "damage": 6,
        "Is_thierf": True, "is_Call_Character": True}),
    "Minion_Beggar": ("beggar", "default", None, {
        "Enemy_name": "乞丐", "Max_Health": 35, "speed": 1.6, "damage": 7,
        "is_Call_Character": True}),
    "Minion_Cat": ("cat", "default", None, {
        "Enemy_name": "嘴替猫", "Max_Health": 25, "speed": 2.0, "damage": 5,
        "Is_Cat": True, "is_Call_Character": True}),
    "Minion_Kid": ("kid", "default", None, {
        "Enemy_name": "奶龙", "Max_Health": 20, "speed": 1.8, "damage": 5,
        "is_Call_Character": True}),
    "Minion_Follower": ("minion", "Tavi信徒", None, {
        "Enemy_name": "信徒", "Max_Health": 20, "speed": 1.5, "damage": 5,
        "is_follower": True}),
}

SPARKLE = {"type": "ParticleSystem", "play_on_awake": False, "looping": False, "duration": 0.6,
           "burst": 14, "rate": 0, "lifetime": [0.4, 0.7], "speed": [1.0, 2.0], "direction": 90,
           "spread": 180, "radius": 0.35, "gravity": -0.5, "start_size": 0.18,
           "end_size": 0.02, "start_color": "#ffe680", "end_color": "#ffffff00",
           "texture": "assets/textures/demo/disc.png"}


def minion(name, skeleton, skin, outfit, fields):
    ctrl = {"type": "Baby_control", "body_trans": "@body", "Modle": "@modle",
            "anim_trans": "@anim", "Modle_rb": "@modle", "at": "@root", "pars": "@sparkle"}
    ctrl.update(COMMON)
    ctrl.update(fields)
    ctrl["Cur_Health"] = fields["Max_Health"]  # a seated follower is full before it is built
    ctrl["state_spine__list"] = states(THROW if fields.get("is_shoot") else MELEE)
    skel = {"type": "SkeletonAnimation", "skeleton_data": f"skeletons/{skeleton}.json",
            "initial_animation": "坐_Tavi信徒" if fields.get("is_follower") else "走路",
            "loop": True}
    if skin:
        skel["initial_skin"] = skin
    anim_components = [skel]
    if outfit is not None:
        anim_components.append({"type": "SpineChangeSkin", "is_shoot": outfit})
    return {"object": {
        "id": "root", "name": name, "tag": "Enemy", "layer": "Enemy",
        "components": [
            ctrl,
            {"type": "Rigidbody2D", "body_type": "Dynamic", "mass": 1, "gravity_scale": 0,
             "linear_drag": 2, "freeze_rotation": True},
            {"type": "CircleCollider2D", "radius": 0.25},
            {"type": "Attack_Trigger", "Owner": "@root", "radious": 0.5, "offset": [0.6, 0.9]},
            {"type": "Audio_Play", "groups": "audio/groups.json", "groups_key": "Baby_control"},
            {"type": "Animator", "controller": "animators/Baby_root.json"},
        ],
        "children": [
            {"id": "modle", "name": "Modle", "layer": "E_modle",
             "components": [
                 {"type": "Rigidbody2D", "body_type": "Kinematic", "mass": 0.6, "gravity_scale": 0,
                  "linear_drag": 2, "freeze_rotation": True},
                 {"type": "BoxCollider2D", "size": [0.6, 1.5], "offset": [0, 0.75]}],
             "children": [
                 {"id": "body", "name": "Body",
                  "children": [{"id": "anim", "name": "Anim", "components": anim_components}]}]},
            {"id": "sparkle", "name": "Sparkle", "position": [0, 0.9, -0.2],
             "components": [SPARKLE]},
        ]}}


def enemy_card():
    return {"object": {
        "id": "card", "name": "Enemy_Card", "layer": "card",
        "components": [
            {"type": "Card_Bullet", "speed": 7, "attack_range": 0.3, "card_point": [0, 0, 0],
             "exit_time": 0.8, "card_render": "@face",
             "enemy_card": "assets/textures/effects/enemy_card.png",
             "boss_card": "assets/textures/effects/boss_card.png",
             "card_back": "assets/textures/effects/card_back.png"},
            {"type": "CircleCollider2D", "radius": 0.2, "is_trigger": True}],
        "children": [
            {"id": "face", "name": "Face", "position": [0, 1.0, -0.1],
             "components": [{"type": "SpriteRenderer",
                             "texture": "assets/textures/effects/enemy_card.png",
                             "size": [0.28, 0.4]}]}]}}


def files():
    out = {f"{n}.json": minion(n, *spec) for n, spec in KINDS.items()}
    out["Enemy_Card.json"] = enemy_card()
    return {name: json.dumps(d, ensure_ascii=False, indent=1) + "\n" for name, d in out.items()}


def main():
    check = "--check" in sys.argv
    stale = []
    for name, text in files().items():
        path = OUT / name
        if check:
            if not path.exists() or path.read_text(encoding="utf-8") != text:
                stale.append(name)
        else:
            path.write_text(text, encoding="utf-8")
    if stale:
        print("out of date: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
