"""What the contact sheets show (tools/fighter_sheet.cpp draws them into
docs/contact/fighters_*.png): every kind side by side, then each family in
its animations at telling moments (wind-up, the strike key, the fall, the
floor)."""

AXE = ["斧头帮_通用", "斧头帮_头1", "斧头帮_衣1"]
AXE2 = ["斧头帮_通用", "斧头帮_头2", "斧头帮_衣2"]
AXE3 = ["斧头帮_通用", "斧头帮_头3", "斧头帮_衣1"]
GAM1 = ["赌徒_通用", "赌徒_头1", "赌徒_衣1"]
GAM2 = ["赌徒_通用", "赌徒_头2", "赌徒_衣2"]
GAM3 = ["赌徒_通用", "赌徒_头3", "赌徒_衣1"]


def cell(skel, anim, t, label=None, skin=None, skins=None, flip=False):
    c = {"skeleton": "skeletons/%s.json" % skel, "animation": anim, "time": t}
    if skins:
        c["skins"] = skins
    elif skin:
        c["skin"] = skin
    c["label"] = label or ("%s %.2f" % (anim, t))
    if flip:
        c["flip"] = True
    return c


def sheet(name, cells, columns=6, cell_size=(2.4, 2.7), ppu=None):
    out = {"name": name, "columns": columns, "cell": list(cell_size), "cells": cells}
    if ppu:
        out["ppu"] = ppu
    return out


def lineup():
    cells = [
        cell("player", "站立呼吸", 0.3, "赌神 player"),
        cell("minion", "走路", 0.0, "斧头帮 1", skins=AXE),
        cell("minion", "走路", 0.18, "斧头帮 2", skins=AXE2),
        cell("minion", "走路", 0.35, "斧头帮 3", skins=AXE3),
        cell("minion", "走路", 0.0, "赌徒 1", skins=GAM1),
        cell("minion", "走路", 0.18, "赌徒 2", skins=GAM2),
        cell("minion", "走路", 0.35, "赌徒 3", skins=GAM3),
        cell("minion", "坐_Tavi信徒", 0.2, "Tavi信徒", skin="Tavi信徒"),
        cell("minion", "走路", 0.1, "Tavi信徒 walk", skin="Tavi信徒"),
        cell("thief", "走路", 0.0, "小偷 thief"),
        cell("beggar", "走路", 0.2, "乞丐 beggar"),
        cell("kid", "走路", 0.1, "奶龙 kid"),
        cell("cat", "走路", 0.3, "嘴替猫 cat"),
        cell("brawler", "站立", 0.0, "hiphop", skin="hiphop"),
        cell("brawler", "站立", 0.3, "蒙面男", skin="蒙面男"),
        cell("brawler", "站立", 0.6, "国足", skin="国足"),
        cell("sway_fist", "摇摆步", 0.0, "摇摆拳"),
        cell("minion", "走路", 0.0, "铜人 (wave)", skin="铜人"),
        cell("minion", "走路", 0.35, "胖铜人 (wave)", skin="胖铜人"),
        cell("god_daemon", "站立", 0.0, "一念神", skin="一念神"),
        cell("god_daemon", "站立", 0.7, "一念魔", skin="一念魔"),
        cell("boss", "站立呼吸", 0.0, "尊者一 boss", skin="尊者一"),
        cell("boss", "站立呼吸", 1.0, "尊者二 boss", skin="尊者二"),
        cell("boss", "飞升回血", 0.6, "飞升回血", skin="尊者一"),
    ]
    return sheet("fighters_lineup", cells, columns=8, cell_size=(2.2, 3.0))


def player():
    n = "player"
    c = [cell(n, "站立呼吸", 0.0), cell(n, "走路", 0.0), cell(n, "走路", 0.175), cell(n, "奔跑", 0.0),
         cell(n, "奔跑", 0.115), cell(n, "普攻_1", 0.09), cell(n, "普攻_1", 0.175), cell(n, "普攻_2", 0.09),
         cell(n, "普攻_2", 0.175), cell(n, "普攻_3", 0.11), cell(n, "普攻_3", 0.19), cell(n, "受击", 0.1),
         cell(n, "击飞", 0.2), cell(n, "弹起_2", 0.18), cell(n, "倒地起身", 0.0), cell(n, "倒地起身", 0.45),
         cell(n, "倒地起身", 0.68), cell(n, "死亡", 0.5), cell(n, "眼神杀", 0.35), cell(n, "幻影启动", 0.3),
         cell(n, "幻影启动", 0.5), cell(n, "验牌", 0.4), cell(n, "验牌", 0.75), cell(n, "擦皮鞋", 0.66),
         cell(n, "射击", 0.2)]
    return sheet("fighters_player", c, columns=9)


def minions():
    n = "minion"
    c = [cell(n, "斧头帮_轻攻击_1", 0.2, skins=AXE), cell(n, "斧头帮_轻攻击_1", 0.28, skins=AXE),
         cell(n, "斧头帮_轻攻击_2", 0.19, skins=AXE2), cell(n, "斧头帮_轻攻击_2", 0.27, skins=AXE2),
         cell(n, "赌徒_投牌", 0.2, skins=GAM1), cell(n, "赌徒_投牌", 0.3, skins=GAM1),
         cell(n, "受击_1", 0.1, skins=AXE3), cell(n, "受击_2", 0.1, skins=GAM2), cell(n, "受击_3", 0.1, skins=AXE),
         cell(n, "受击_4", 0.12, skins=GAM3), cell(n, "击飞", 0.1, skins=AXE2), cell(n, "弹起_1", 0.15, skins=GAM1),
         cell(n, "倒地", 0.3, skins=AXE), cell(n, "倒地", 0.8, skins=AXE), cell(n, "死亡", 0.4, skins=GAM2),
         cell(n, "擦皮鞋", 0.15, skins=AXE3), cell(n, "翻滚", 0.12, skins=GAM3), cell(n, "坐_Tavi信徒", 0.9, skin="Tavi信徒")]
    return sheet("fighters_minions", c, columns=9)


def small():
    c = [cell("thief", "斧头帮_轻攻击_1", 0.28), cell("thief", "受击_小偷_2", 0.12), cell("thief", "受击_小偷_3", 0.12),
         cell("beggar", "斧头帮_轻攻击_2", 0.27), cell("beggar", "受击_1", 0.1), cell("beggar", "倒地", 0.3),
         cell("kid", "斧头帮_轻攻击_1", 0.28), cell("kid", "受击_2", 0.1), cell("kid", "击飞", 0.1),
         cell("cat", "斧头帮_轻攻击_2", 0.27), cell("cat", "受击_cat_3", 0.12), cell("cat", "受击_cat_4", 0.12)]
    return sheet("fighters_small", c, columns=6)


def brawlers():
    c = [cell("brawler", "走路", 0.0, skin="hiphop"), cell("brawler", "轻攻击_1", 0.16, skin="hiphop"),
         cell("brawler", "轻攻击_2", 0.19, skin="hiphop"), cell("brawler", "轻攻击_3", 0.22, skin="蒙面男"),
         cell("brawler", "轻攻击_4", 0.16, skin="蒙面男"), cell("brawler", "轻攻击_4", 0.26, skin="蒙面男"),
         cell("brawler", "受击_2", 0.1, skin="国足"), cell("brawler", "击飞", 0.3, skin="国足"),
         cell("brawler", "弹起1", 0.16, skin="国足"), cell("brawler", "死亡", 0.6, skin="hiphop"),
         cell("brawler", "死亡", 1.1, skin="hiphop"),
         cell("sway_fist", "摇摆步", 0.4), cell("sway_fist", "摇摆拳", 0.22), cell("sway_fist", "摇摆拳", 0.32),
         cell("sway_fist", "受击_4", 0.12), cell("sway_fist", "倒地起身", 0.5)]
    return sheet("fighters_brawlers", c, columns=8)


def god_demon():
    n = "god_daemon"
    c = [cell(n, "走路", 0.0, skin="一念神"), cell(n, "轻攻击_1", 0.2, skin="一念神"),
         cell(n, "轻攻击_2", 0.23, skin="一念神"), cell(n, "轻攻击_3", 0.3, skin="一念魔"),
         cell(n, "轻攻击_4", 0.27, skin="一念魔"), cell(n, "受击_3", 0.1, skin="一念魔"),
         cell(n, "弹起2", 0.18, skin="一念神"), cell(n, "死亡", 1.0, skin="一念魔"),
         cell("minion", "斧头帮_轻攻击_1", 0.28, skin="铜人"), cell("minion", "赌徒_投牌", 0.3, skin="胖铜人")]
    return sheet("fighters_god_demon", c, columns=5)


def boss():
    n = "boss"
    c = [cell(n, "走路", 0.0, skin="尊者二"), cell(n, "普攻_1", 0.2, skin="尊者二"), cell(n, "普攻_1", 0.34, skin="尊者二"),
         cell(n, "普攻_2", 0.3, skin="尊者二"), cell(n, "掀桌", 0.28, skin="尊者二"), cell(n, "掀桌", 0.4, skin="尊者二"),
         cell(n, "砸筹码", 0.4, skin="尊者二"), cell(n, "砸筹码", 0.55, skin="尊者二"),
         cell(n, "改花色_循环", 1.0, skin="尊者二"), cell(n, "召唤小弟", 0.3, skin="尊者二"),
         cell(n, "召唤小弟", 0.5, skin="尊者二"), cell(n, "受击3", 0.1, skin="尊者二"),
         cell(n, "击飞", 0.2, skin="尊者二"), cell(n, "落地", 0.0, skin="尊者二"), cell(n, "死亡", 0.6, skin="尊者二"),
         cell(n, "嘲讽", 0.35, skin="尊者一"), cell(n, "尊者二飞升", 0.9, skin="尊者二"), cell(n, "擦皮鞋", 0.2, skin="尊者一")]
    return sheet("fighters_boss", c, columns=9, cell_size=(2.6, 3.1))


def closeups():
    """Heads and hands at three times the game's zoom."""
    c = [cell("player", "站立呼吸", 0.0, "赌神"), cell("minion", "受击_1", 0.1, "斧头帮 受击", skins=AXE),
         cell("minion", "走路", 0.0, "赌徒 2", skins=GAM2), cell("kid", "走路", 0.0, "奶龙"), cell("cat", "受击_cat_3", 0.12, "猫"),
         cell("brawler", "站立", 0.0, "蒙面男", skin="蒙面男"), cell("brawler", "站立", 0.0, "hiphop", skin="hiphop"), cell("thief", "死亡", 0.5, "小偷 死亡"),
         cell("boss", "站立呼吸", 0.0, "尊者二", skin="尊者二")]
    return sheet("fighters_closeups", c, columns=5, cell_size=(2.4, 2.7), ppu=200)


def effects():
    import effects as fx
    c = []
    for name, (length, *_r) in fx.EFFECTS.items():
        for f in (0.1, 0.3, 0.55, 0.8):
            t = round(length * f, 3)
            c.append({"skeleton": "skeletons/vxf.json", "skin": name, "animation": name, "time": t,
                      "label": "%s %.2f" % (name, t)})
    return sheet("fighters_effects", c, columns=8, cell_size=(2.0, 2.2))


BEATS = ("wind-up", "loaded", "strike", "follow")


def _blow(skel, anim, times, skin=None, skins=None, name=None):
    """One attack at its wind-up, the loaded pose held just before the blow,
    the strike key and the follow-through."""
    name = name or anim
    return [cell(skel, anim, t, "%s %s %.3f" % (name, b, t), skin=skin, skins=skins) for b, t in zip(BEATS, times)]


LOOK = {"boss": "尊者二", "god_daemon": "一念神", "brawler": "国足"}  # the skin a sheet shows a kind in


def combo():
    n = "player"
    c = []
    for anim, blow, times in (("普攻_1", "jab", (0.07, 0.135, 0.175, 0.255)),
                              ("普攻_2", "hook", (0.08, 0.13, 0.175, 0.275)),
                              ("普攻_3", "fling", (0.09, 0.14, 0.19, 0.31))):
        c.append(cell(n, anim, 0.0, "%s %s rest" % (anim, blow)))
        c += _blow(n, anim, times, name="%s %s" % (anim, blow))
        c.append(cell(n, anim, 0.42, "%s %s back" % (anim, blow)))
    return sheet("fighters_combo", c, columns=6)


def attacks():
    c = []
    c += _blow("minion", "斧头帮_轻攻击_1", (0.1, 0.22, 0.28, 0.4), skins=AXE)
    c += _blow("minion", "斧头帮_轻攻击_2", (0.1, 0.21, 0.27, 0.37), skins=AXE2)
    c += _blow("minion", "赌徒_投牌", (0.1, 0.24, 0.3, 0.4), skins=GAM1)
    c += _blow("thief", "斧头帮_轻攻击_1", (0.1, 0.22, 0.28, 0.4))
    for n, times in ((1, (0.05, 0.11, 0.16, 0.24)), (2, (0.07, 0.14, 0.19, 0.27)),
                     (3, (0.08, 0.165, 0.22, 0.3)), (4, (0.09, 0.2, 0.26, 0.38))):
        c += _blow("brawler", "轻攻击_%d" % n, times, skin="hiphop")
    c += _blow("sway_fist", "摇摆拳", (0.12, 0.26, 0.32, 0.46))
    c += _blow("minion", "斧头帮_轻攻击_1", (0.1, 0.22, 0.28, 0.4), skin="铜人", name="铜人 chop")
    for n, times in ((1, (0.06, 0.13, 0.2, 0.32)), (2, (0.07, 0.16, 0.23, 0.36)),
                     (3, (0.09, 0.23, 0.3, 0.45)), (4, (0.08, 0.2, 0.27, 0.41))):
        c += _blow("god_daemon", "轻攻击_%d" % n, times, skin="一念神" if n < 3 else "一念魔")
    for anim, times in (("普攻_1", (0.1, 0.26, 0.34, 0.5)), ("普攻_2", (0.09, 0.22, 0.3, 0.44)),
                        ("掀桌", (0.14, 0.33, 0.4, 0.6)), ("砸筹码", (0.24, 0.47, 0.55, 0.78)),
                        ("召唤小弟", (0.2, 0.43, 0.5, 0.72))):
        c += _blow("boss", anim, times, skin="尊者二")
    return sheet("fighters_attacks", c, columns=8, cell_size=(2.6, 3.1))


def reactions():
    """Each kind's light reels at the snap and settled, then the launch: the
    blow comes from the right (the side they face)."""
    c = []
    kinds = (("player", "受击", ("受击",), "击飞", None), ("minion", "受击_", (1, 2, 3, 4), "击飞", AXE),
             ("brawler", "受击_", (1, 2, 3, 4), "击飞", None), ("sway_fist", "受击_", (1, 4), "击飞", None),
             ("god_daemon", "受击_", (1, 3), "击飞", None), ("boss", "受击", (1, 2, 3, 4), "击飞", None))
    for skel, prefix, names, launch, skins in kinds:
        for nm in names:
            anim = nm if isinstance(nm, str) else "%s%d" % (prefix, nm)
            for t in (0.05, 0.16):
                c.append(cell(skel, anim, t, "%s %s %.2f" % (skel, anim, t), skin=LOOK.get(skel), skins=skins))
        for t in (0.0, 0.12, 0.36):
            c.append(cell(skel, launch, t, "%s %s %.2f" % (skel, launch, t), skin=LOOK.get(skel), skins=skins))
    return sheet("fighters_reactions", c, columns=8, cell_size=(2.6, 3.1))


def cycles():
    """Idle breaths and the walk and run beats (contact, down, pass, up, each leg)."""
    c = []
    for skel, anim, dur, skins in (("player", "走路", 0.7, None), ("player", "奔跑", 0.46, None),
                                   ("minion", "走路", 0.7, AXE), ("boss", "走路", 0.9, None)):
        for i, beat in enumerate(("contact", "down", "pass", "up") * 2):
            t = round(dur * i / 8, 4)
            c.append(cell(skel, anim, t, "%s %s %s" % (skel, anim, beat), skin=LOOK.get(skel), skins=skins))
    for skel, anim, dur in (("player", "站立呼吸", 1.6), ("brawler", "站立", 1.2), ("god_daemon", "站立", 1.4),
                            ("boss", "站立呼吸", 2.0)):
        c.append(cell(skel, anim, 0.0, "%s %s out" % (skel, anim), skin=LOOK.get(skel)))
        c.append(cell(skel, anim, round(dur * 0.47, 3), "%s %s in" % (skel, anim), skin=LOOK.get(skel)))
    return sheet("fighters_cycles", c, columns=8, cell_size=(2.4, 3.1))


def outputs():
    return {"tools/fighters/sheets.json": {"sheets": [lineup(), closeups(), player(), minions(), small(), brawlers(), god_demon(), boss(), effects(),
                                                      combo(), attacks(), reactions(), cycles()]}}
