"""Which clip answers to which name.

The game looks sounds up by these exact names (Chinese, spaces and the two
spellings 其他/其它 included), so they are copied byte for byte. Each clip is
named by an ASCII slug: "sfx/hit_1" is assets/audio/sfx/hit_1.ogg. The
generators (sfx.py, voice.py, music.py) each provide a recipe per slug, and
generate.py writes the data files from the lists below.
"""

# Audio_Type members in declaration order, with their int values for reference.
AUDIO_TYPES = ["Null", "BGM", "SFX", "UI", "梗角色", "Kelvar", "召唤"]

# Audio_Data_Table.Audio_item_Tabl: one list per category, in this order. Only
# BGM and SFX are looked up by the game; the other categories stay empty.
TABLE = {
    "BGM": [
        # The army's theme replaces the street music on entering the last room.
        # It is the same long boss loop the second manager starts after the
        # cutscene, so both countdowns outlast any fight (see README).
        ("BGM_大军", "music/boss"),
    ],
    "SFX": [
        ("UI_阻止按钮", "sfx/ui_blocked"),
        ("UI_暂停按钮", "sfx/ui_pause"),
        ("UI_大按钮通用", "sfx/ui_big_button"),
        ("其他_游戏胜利", "sfx/victory"),
        ("其它_大军_出场", "voice/army_enter"),
        ("大军 筹码下砸", "sfx/chip_slam"),
        ("攻击_赌神_眼神杀", "voice/gambler_eye_kill"),
        ("攻击_赌神_我要验牌", "voice/gambler_check_cards"),
        ("攻击_赌神_牌没有问题", "voice/gambler_cards_fine"),
        ("攻击_赌神_给我擦皮鞋", "voice/gambler_shine_shoes"),
        ("其它_赌神_开牌", "voice/gambler_reveal"),
        # Played on every minion death after stopping the effects source: short.
        ("其它_赌神_击败敌人", "voice/gambler_defeat"),
        ("受击_赌神_小瘪三", "voice/gambler_hurt_line"),
        ("受击_1", "voice/hurt_1"),
        ("受击_2", "voice/hurt_2"),
        ("受击_3", "voice/hurt_3"),
        ("受击_4", "voice/hurt_4"),
        ("攻击_1", "sfx/card_1"),
        ("攻击_2", "sfx/card_2"),
        ("攻击_3", "sfx/card_3"),
        ("攻击_4", "sfx/card_4"),
        ("攻击_5", "sfx/card_5"),
        ("攻击_6", "sfx/card_6"),
        ("攻击_投牌", "sfx/card_throw"),
        ("攻击_斧头帮", "sfx/axe_swing"),
        ("攻击_改花色", "sfx/suit_change"),
        ("受击_击倒大军", "voice/army_down"),
        ("场景_物品掉落", "sfx/item_drop"),
        ("场景_木头打碎", "sfx/wood_smash"),
    ],
    "UI": [],
    "梗角色": [],
    "Kelvar": [],
    "召唤": [],
}

# Audio_Data_Table.Cat_list: nothing plays it, but the table has the slot.
CAT_LIST = [
    ("猫叫_1", "sfx/cat_1"),
    ("猫叫_2", "sfx/cat_2"),
]

# Audio_Manager.audio_data_list: random groups, one variant drawn per play.
MANAGER_GROUPS = [
    ("落地", ["sfx/land_1", "sfx/land_2", "sfx/land_3"]),
    ("打击", ["sfx/hit_1", "sfx/hit_2", "sfx/hit_3", "sfx/hit_4"]),
    ("空挥", ["sfx/whiff_1", "sfx/whiff_2", "sfx/whiff_3"]),
]

# Audio_Play per owner: the character's cooldown and its named groups. The keys
# are the components that carry the player (or the scene object for the last two).
OWNERS = {
    "player_control": (1.0, [
        ("雷击", ["sfx/thunder"]),
    ]),
    "Man_Control": (0.4, [
        ("攻击", ["voice/brawler_attack_1", "voice/brawler_attack_2", "voice/brawler_attack_3"]),
        ("受击", ["voice/brawler_hurt_1", "voice/brawler_hurt_2", "voice/brawler_hurt_3"]),
    ]),
    "GodDaemon_Control": (0.5, [
        ("攻击_1", ["voice/demon_attack_1"]),
        ("攻击_2", ["voice/demon_attack_2"]),
        ("受击", ["voice/demon_hurt"]),
    ]),
    "Korvan_Humam_Control": (0.5, [
        ("攻击", ["voice/boss_attack_1", "voice/boss_attack_2", "voice/boss_attack_3"]),
    ]),
    "Baby_control": (0.0, [
        ("吸收", ["sfx/absorb"]),
    ]),
    "shaweima_build": (0.5, [
        ("受击", ["sfx/stand_hit"]),
    ]),
    "room_audio_play": (0.0, [
        ("shoot", ["sfx/gunshot"]),
        ("回血", ["sfx/heal"]),
    ]),
    # The laser's start cue shares the beam's clip.
    "laser": (0.0, [
        ("激光", ["sfx/laser"]),
        ("laser_start", ["sfx/laser"]),
    ]),
}

# The three music tracks the managers start by reference (not by name).
MUSIC = {
    "menu": "music/menu",
    "street": "music/street",
    "boss": "music/boss",
}

# Clips no name points at yet, made so the code can pick them up when it wants
# them (the exploding prop has no sound of its own).
SPARE = ["sfx/explosion"]


def all_slugs() -> list[str]:
    """Every clip the catalogue needs, each once, in a stable order."""
    seen: dict[str, None] = {}
    for items in TABLE.values():
        for _, slug in items:
            seen[slug] = None
    for _, slug in CAT_LIST:
        seen[slug] = None
    for _, slugs in MANAGER_GROUPS:
        for slug in slugs:
            seen[slug] = None
    for _, groups in OWNERS.values():
        for _, slugs in groups:
            for slug in slugs:
                seen[slug] = None
    for slug in MUSIC.values():
        seen[slug] = None
    for slug in SPARE:
        seen[slug] = None
    return list(seen)
