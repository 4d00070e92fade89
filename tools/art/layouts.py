#!/usr/bin/env python3
"""Writes the interface layouts as scene data: the main menu scene, the fight's
panels (a template the HUD places) and the two small templates the panels copy
(an achievement row, an unlock pop-up).

    python3 tools/art/layouts.py

The layouts are plain data files afterwards; this script only saves typing the
same rect, image, text and button entries by hand. Canvas units: 1920 x 1080,
origin at the bottom left, y up; every anchored position is the object's
"position".
"""
from __future__ import annotations

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
UI = "assets/textures/ui/"
CREAM = "#fff4d6"
INKY = "#3a2a1e"


# ---- building blocks -----------------------------------------------------------

def rect(size, anchor=(0.5, 0.5), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "anchor_min": list(anchor),
            "anchor_max": list(anchor_max or anchor), "pivot": list(pivot), "size": list(size)}


def image(sprite=None, color=None, ray=False):
    c = {"type": "Image", "raycast_target": ray}
    if sprite:
        c["sprite"] = UI + sprite + ".png" if "/" not in sprite else sprite
    if color:
        c["color"] = color
    return c


def text(s, size, color=CREAM, align="MiddleCenter", wrap=False):
    c = {"type": "Text", "text": s, "font_size": size, "alignment": align, "color": color}
    if wrap:
        c["wrap"] = True
    return c


def call(target, method, arg=None):
    c = {"target": target, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def obj(name, components=(), children=(), pos=None, oid=None, active=None):
    o = {"name": name}
    if oid:
        o["id"] = oid
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = list(pos)
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def label(s, size, box, pos=(0, 0), color=CREAM, align="MiddleCenter", oid=None, anchor=(0.5, 0.5),
          pivot=(0.5, 0.5), wrap=False):
    return obj("Label", [rect(box, anchor, pivot), text(s, size, color, align, wrap)], pos=pos, oid=oid)


def button(name, caption, calls, pos, size=(320, 104), sprite="btn_rect", oid=None, anchor=(0.5, 0.5),
           font=40, label_id=None):
    return obj(name, [rect(size, anchor), image(sprite, ray=True),
                      {"type": "Button", "transition": "Scale", "onClick": calls}],
               [label(caption, font, size, (0, 4), oid=label_id)], pos=pos, oid=oid)


def icon_button(name, icon, calls, pos, size=88, anchor=(0.5, 0.5), oid=None):
    return obj(name, [rect((size, size), anchor), image("btn_round", ray=True),
                      {"type": "Button", "transition": "Scale", "onClick": calls}],
               [obj("Icon", [rect((size * 0.68, size * 0.68)), image(icon)])], pos=pos, oid=oid)


def slider(name, oid, calls, pos, width=360):
    return obj(name, [rect((width, 32)), image("slider_track", ray=True),
                      {"type": "Slider", "value": 0, "fill": f"@{oid}_fill", "handle": f"@{oid}_knob",
                       "target_graphic": f"@{oid}_knob", "transition": "None", "onValueChanged": calls}],
               [obj("Fill", [rect((0, 0)), image("slider_fill")], oid=f"{oid}_fill"),
                obj("Knob", [rect((64, 64)), image("slider_knob", ray=True)], oid=f"{oid}_knob")],
               pos=pos, oid=oid)


def volume_row(name, caption, icon_id, icon_off, slider_id, calls, pos):
    """A speaker icon (muted sprite at first: the first audible value switches it), a caption
    and a slider."""
    return obj(name, [rect((720, 90))], [
        obj("Icon", [rect((80, 80), (0, 0.5)), image(icon_off)], pos=(50, 0), oid=icon_id),
        label(caption, 34, (120, 80), (150, 0), anchor=(0, 0.5)),
        slider("Slider", slider_id, calls, (150, 0)),
    ], pos=pos)


def ring(oid):
    """The focus ring; the focus group moves it onto the focused control."""
    return obj("Focus_ring", [rect((100, 100)), image("focus_ring")], oid=oid, active=False)


def focus(items, ring_id, first=0, cancel=None, escape=False):
    c = {"type": "Focus_group", "items": [f"@{i}" for i in items], "ring": f"@{ring_id}", "first": first}
    if escape:
        c["escape_cancels"] = True
    if cancel:
        c["onCancel"] = cancel
    return c


def dim(alpha="8c"):
    return image(color="#000000" + alpha, ray=True)


# ---- the settings panel (over the menu and over the pause panel) ----------------------

SETTING_ROWS = [("language", "语言"), ("shake", "屏幕震动"), ("hit_stop", "打击停顿"), ("flashes", "减弱闪光"),
                ("fps", "帧率显示"), ("difficulty", "难度"), ("display", "显示"), ("vsync", "垂直同步"),
                ("vibration", "手柄震动"), ("touch_size", "触屏按钮大小"), ("touch_opacity", "触屏按钮透明度")]
SETTING_ACTIONS = [("attack", "攻击"), ("run", "奔跑"), ("skill_1", "眼神杀"), ("skill_2", "验牌"),
                   ("skill_3", "擦皮鞋"), ("pause", "暂停"), ("phone", "手机")]


def value_button(name, oid, calls, pos, size):
    """A button whose caption (the child "Value") the settings panel writes."""
    return obj(name, [rect(size), image("btn_rect", ray=True),
                      {"type": "Button", "transition": "Scale", "onClick": calls}],
               [obj("Value", [rect(size), text("", 28)], pos=(0, 3))], pos=pos, oid=oid)


def settings_panel(over=None):
    """The settings panel; over: the panel it opens from (it closes with that one)."""
    sp = "@settings_panel"
    rows, items = [], []
    for i, (row, caption) in enumerate(SETTING_ROWS):
        y = 300 - i * 62
        rows.append(label(caption, 30, (340, 56), (-500, y), align="MiddleLeft"))
        rows.append(value_button(f"Row_{row}", f"set_{row}", [call(sp, "Change", row)], (-200, y), (240, 56)))
        items.append(f"set_{row}")
    rows.append(label("按键设置", 32, (240, 56), (200, 300), color="#ffd36b", align="MiddleLeft"))
    rows.append(label("键盘", 28, (200, 56), (440, 300), color="#ffd36b"))
    rows.append(label("手柄", 28, (180, 56), (650, 300), color="#ffd36b"))
    for i, (action, caption) in enumerate(SETTING_ACTIONS):
        y = 238 - i * 62
        rows.append(label(caption, 30, (240, 56), (200, y), align="MiddleLeft"))
        rows.append(value_button(f"Key_{action}", f"key_{action}", [call(sp, "Listen_key", action)], (440, y),
                                 (200, 56)))
        rows.append(value_button(f"Pad_{action}", f"pad_{action}", [call(sp, "Listen_pad", action)], (650, y),
                                 (180, 56)))
        items += [f"key_{action}", f"pad_{action}"]
    rows.append(button("Reset", "恢复默认按键", [call(sp, "Reset_controls")], (320, -220), size=(280, 72),
                       oid="set_reset", font=30))
    rows.append(button("Touch_layout", "调整按钮位置", [call(sp, "Edit_touch_layout")], (610, -220),
                       size=(280, 72), oid="set_touch_layout", font=30))
    rows.append(obj("Notice", [rect((680, 60)), text("", 28, "#ffd36b", wrap=True)], pos=(420, -320), oid="set_notice"))
    rows.append(button("Back", "返回", [call(sp, "Close")], (0, -400), size=(320, 80), sprite="btn_rect_gold",
                       oid="set_back", font=36))
    items += ["set_reset", "set_touch_layout", "set_back"]
    # Two boards side by side (general, controls): one image this large crashes SDL's
    # software triangle fill at a 1080-high canvas.
    pages = [obj(f"Page_{i}", [rect((820, 940)), image("panel_pause")], pos=(x, 0))
             for i, x in enumerate((-410, 410))]
    frame = obj("Frame", [rect((1640, 940))], [
        *pages, title_ribbon("设置", pos=(0, 10), anchor=(0.5, 1)), *rows])
    comp = {"type": "Settings_Panel", "notice": "@set_notice", "touch_editor": "@touch_editor"}
    if over:
        comp["over"] = over
    return obj("Settings_panel", [
        comp, dim("b0"),
        focus(items, "settings_ring", cancel=[call(sp, "Close")])],
        [frame, ring("settings_ring"), touch_editor()], oid="settings_panel", active=False)


# ---- the touch layout's editor (inside the settings panel) ------------------------------

def hud_part(name):
    """An object of the HUD template by name (the touch layout is laid out there)."""
    with open(os.path.join(ROOT, "data/templates/HUD.json"), encoding="utf-8") as f:
        hud = json.load(f)["object"]

    def find(o):
        if o.get("name") == name:
            return o
        for c in o.get("children", []):
            found = find(c)
            if found:
                return found
        return None
    return find(hud)


def touch_editor():
    """The touch layout over the whole screen, each button a copy of the HUD's (its rect and
    pictures) that the pointer drags. A button at the same place as an earlier one (the gun's
    button on the attack button) is not shown: it moves with that one. The HUD's menu buttons
    are a keep-out area."""
    ed = "@touch_editor"
    copies, seen = [], set()
    for child in hud_part("android_part")["children"]:
        comps = child["components"]
        rt = next(c for c in comps if c["type"] == "RectTransform")
        img = next(c for c in comps if c["type"] == "Image")
        place = (tuple(rt["anchor_min"]), tuple(child.get("position", (0, 0))))
        twin = place in seen
        seen.add(place)
        pictures = [obj(g["name"], [c for c in g["components"] if c["type"] in ("RectTransform", "Image")],
                        pos=g.get("position"))
                    for g in child.get("children", []) if g["name"] in ("Icon", "Knob")]
        name = child["name"]
        copies.append(obj(name, [dict(rt), dict(img, raycast_target=True),
                                 {"type": "DragHandle", "onBeginDrag": [call(ed, "Begin_drag", name)],
                                  "onDrag": [call(ed, "Dragged", name)], "onEndDrag": [call(ed, "Drop", name)]}],
                          pictures, pos=child.get("position"), active=False if twin else None))
    menu = hud_part("Menu_buttons")
    mrt = next(c for c in menu["components"] if c["type"] == "RectTransform")
    keep_out = obj("Keep_out", [rect((0, 0), (0, 0), anchor_max=(1, 1))], [
        obj("Menu_buttons", [dict(mrt), image(color="#ffffff30")], pos=menu.get("position"))], oid="touch_keep_out")
    buttons = obj("Buttons", [rect((0, 0), (0, 0), anchor_max=(1, 1)), {"type": "Touch_Layout", "follow_opacity": False}],
                  copies, oid="touch_buttons")
    return obj("Touch_editor", [
        rect((0, 0), (0, 0), anchor_max=(1, 1)), dim("e0"),
        {"type": "Touch_Layout_Editor", "layout": "@touch_buttons", "keep_out": "@touch_keep_out",
         "notice": "@touch_notice"}],
        [keep_out, buttons,
         label("拖动按钮到想要的位置", 36, (900, 60), (0, -170), anchor=(0.5, 1)),
         obj("Notice", [rect((900, 56), (0.5, 1)), text("", 30, "#ffd36b")], pos=(0, -240), oid="touch_notice"),
         button("Reset", "恢复默认位置", [call(ed, "Reset_positions")], (-180, -330), size=(320, 80),
                anchor=(0.5, 1), font=32),
         button("Done", "完成", [call(ed, "Close")], (180, -330), size=(320, 80), sprite="btn_rect_gold",
                anchor=(0.5, 1), font=36)],
        oid="touch_editor", active=False)


# ---- the fight's panels ------------------------------------------------------------

PM = "@panels"
RULES = [("无敌", "Rule_unhurt"), ("加速", "Rule_addspeed"), ("秒杀", "Rule_heightdamage"),
         ("无冷却", "Rule_Skill_Uncd")]
PHONE_SKILLS = ["幻影", "护盾", "续航", "激光"]
PHONE_ICONS = {"幻影": "buff_phantom", "护盾": "buff_shield", "续航": "buff_endurance", "激光": "buff_laser"}
HELP_LINES = ("移动 WASD / 摇杆\nJ 攻击（三连击，每击甩出一张牌）\n双击 A/D 奔跑\n"
              "I 眼神杀 15    L 验牌 60    K 擦皮鞋 90\nEsc 暂停    ↑↓ 回车 选择按钮")


def title_ribbon(caption, sprite="ribbon_red", pos=(0, 0), anchor=(0.5, 0.5)):
    return obj("Title", [rect((560, 112), anchor), image(sprite)],
               [label(caption, 48, (560, 112), (0, 6))], pos=pos)


def pause_panel():
    rules = obj("Rules", [rect((720, 70))], [
        obj(f"Rule_{i}", [rect((172, 64), (0, 0.5), (0, 0.5)),
                          {"type": "Toggle", "transition": "None", "graphic": f"@rule_on_{i}",
                           "onValueChanged": [call("@pause_panel", method)]}],
            [obj("Off", [rect((80, 44), (0, 0.5), (0, 0.5)), image("toggle_off", ray=True)], pos=(4, 0)),
             obj("On", [rect((80, 44), (0, 0.5), (0, 0.5)), image("toggle_on")], pos=(4, 0), oid=f"rule_on_{i}"),
             label(name, 26, (84, 64), (88, 0), anchor=(0, 0.5), pivot=(0, 0.5), align="MiddleLeft")],
            pos=(i * 180, 0), oid=f"rule_{i}")
        for i, (name, method) in enumerate(RULES)], pos=(0, -215), oid="rule_switches")
    frame = obj("Frame", [rect((820, 800)), image("panel_pause")], [
        title_ribbon("暂停", pos=(0, 10), anchor=(0.5, 1)),
        button("Resume", "继续", [call("@pause_panel", "Close_panel")], (0, 230), sprite="btn_rect_gold",
               oid="pause_resume"),
        volume_row("Music", "音乐", "pause_bgm_icon", "icon_music_off", "pause_bgm_slider",
                   [call("@pause_panel", "Change_bgm_volume"), call("@pause_panel", "Set_bgm_volume")], (0, 100)),
        volume_row("Effects", "音效", "pause_sxf_icon", "icon_sfx_off", "pause_sxf_slider",
                   [call("@pause_panel", "Change_sxf_volume"), call("@pause_panel", "Set_sxf_volume")], (0, -10)),
        button("Settings", "设置", [call("@settings_panel", "Open")], (0, -115), size=(320, 90),
               oid="pause_settings"),
        rules,
        button("Menu", "返回主菜单", [call("@pause_panel", "Back_Menu")], (0, -320), oid="pause_menu"),
    ])
    items = (["pause_resume", "pause_bgm_slider", "pause_sxf_slider", "pause_settings"] +
             [f"rule_{i}" for i in range(4)] + ["pause_menu"])
    return obj("Pause_panel", [
        {"type": "Pause_Panel", "bgm_slider": "@pause_bgm_slider", "sxf_slider": "@pause_sxf_slider",
         "bgm_icon_true": UI + "icon_music_on.png", "bgm_icon_fales": UI + "icon_music_off.png",
         "sxf_icon_true": UI + "icon_sfx_on.png", "sxf_icon_fales": UI + "icon_sfx_off.png",
         "bgm_icon": "@pause_bgm_icon", "sxf_icon": "@pause_sxf_icon", "rule_switches": "@rule_switches"},
        dim(), focus(items, "pause_ring", cancel=[call("@pause_panel", "Close_panel")])],
        [frame, ring("pause_ring")], oid="pause_panel", active=False)


def over_panel():
    content = obj("Content", [rect((640, 480)), image("panel_defeat")], [
        button("Replay", "重新开始", [call("@over_panel", "replayer")], (0, 60), sprite="btn_rect_gold",
               oid="over_replay"),
        button("Menu", "返回主菜单", [call("@over_panel", "back_menu")], (0, -90), oid="over_menu"),
    ], pos=(0, -60))
    return obj("Over_panel", [
        {"type": "Over_Panel", "an": "@over_panel"},
        {"type": "Animator", "controller": "animators/Over_Panel.json", "update_mode": "manual"},
        dim("a0"), focus(["over_replay", "over_menu"], "over_ring")],
        [title_ribbon("你被打败了", "ribbon_grey", anchor=(0.5, 0.78)), content, ring("over_ring")],
        oid="over_panel", active=False)


def victory_panel():
    content = obj("Content", [rect((640, 480)), image("panel_victory")], [
        label("用时", 36, (300, 60), (0, 90)),
        obj("Time", [rect((400, 90)), text("00 : 00", 64)], pos=(0, 20), oid="victory_time"),
        button("Menu", "返回主菜单", [call("@victory_panel", "Back_main_menu")], (0, -110),
               sprite="btn_rect_gold", oid="victory_menu"),
    ], pos=(0, -60))
    stars = obj("Stars", [rect((700, 120), (0.5, 0.62))], [
        obj(f"Star_{i}", [rect((96, 96)), image("sanlian_star")], pos=(x, 0)) for i, x in enumerate((-300, 300))])
    return obj("Victory_panel", [
        {"type": "Sucesses_Panel", "Game_time": "@victory_time", "an": "@victory_panel"},
        {"type": "Animator", "controller": "animators/Sucesses_Panel.json", "update_mode": "unscaled"},
        dim("a0"), focus(["victory_menu"], "victory_ring")],
        [title_ribbon("大获全胜", anchor=(0.5, 0.78)), stars, content, ring("victory_ring")],
        oid="victory_panel", active=False)


def phone_panel():
    rows = []
    for i, name in enumerate(PHONE_SKILLS):
        rows.append(obj(f"Row_{name}", [rect((430, 104)), image("phone_row")], [
            obj("Icon", [rect((72, 72), (0, 0.5)), image(PHONE_ICONS[name])], pos=(56, 0)),
            label(name, 34, (160, 80), (110, 0), color=INKY, anchor=(0, 0.5), pivot=(0, 0.5), align="MiddleLeft"),
            obj("Switch", [rect((128, 68), (1, 0.5)), image("toggle_off", ray=True),
                           {"type": "Toggle", "transition": "None", "graphic": f"@phone_on_{i}",
                            "on": [call("@phone_panel", "enbale_Skill", name)],
                            "off": [call("@phone_panel", "distenbale_Skill", name)]}],
                [obj("On", [rect((128, 68)), image("toggle_on")], oid=f"phone_on_{i}")],
                pos=(-80, 0), oid=f"phone_switch_{i}"),
        ], pos=(0, 215 - i * 118)))
    desc = obj("Skill_text", [rect((430, 100)), image(color="#1d1a26cc")],
               [obj("Text", [rect((400, 92)), text("", 28, wrap=True)], oid="phone_desc_text")],
               pos=(0, -262), oid="phone_desc", active=False)
    deco = obj("Sanlian", [rect((300, 100)), {"type": "Animator", "controller": "animators/sanlian.json",
                                               "update_mode": "manual"}],
               [obj(k, [rect((80, 80)), image(f"sanlian_{k}")], pos=(x, 0))
                for k, x in (("like", -100), ("coin", 0), ("star", 100))], pos=(0, -370), oid="phone_deco")
    screen = obj("Screen", [rect((459, 850)), image("phone_screen")], [
        *rows, desc, deco,
        icon_button("Close", "icon_close", [call(PM, "Close_Cur_Panel")], (180, 380), size=70, oid="phone_close"),
    ], pos=(0, -8.5))
    phone = obj("Phone", [rect((527, 969))], [screen, obj("Frame", [rect((527, 969)), image("phone_frame")])])
    items = [f"phone_switch_{i}" for i in range(4)] + ["phone_close"]
    return obj("Phone_panel", [
        {"type": "Phone_panel", "an": "@phone_panel", "sanlian_an": "@phone_deco", "Skill_text": "@phone_desc",
         "dration": "@phone_desc_text"},
        {"type": "Animator", "controller": "animators/Phone_Panel.json", "update_mode": "manual"},
        focus(items, "phone_ring", cancel=[call(PM, "Close_Cur_Panel")])],
        [phone, ring("phone_ring")], oid="phone_panel", active=False)


def achievement_panel():
    paper = obj("Paper", [rect((820, 1320), (0.5, 1), (0.5, 1)), image("achievement_paper", ray=True),
                          {"type": "PointerEvents", "onPointerDown": [call("@ach_panel", "Down_action")],
                           "onPointerUp": [call("@ach_panel", "Up_action")]}], [
        label("成就", 56, (400, 90), (0, -80), color=INKY, anchor=(0.5, 1)),
        obj("Contain", [rect((700, 1100), (0.5, 1), (0.5, 1)), {"type": "VerticalLayout", "spacing": 0}],
            pos=(0, -170), oid="ach_contain"),
    ], oid="ach_paper")
    hand = obj("Hand", [rect((260, 220), (0.5, 1)), image("hand_hold")], pos=(1300, -60), oid="ach_hand")
    close = icon_button("Close", "icon_close", [call(PM, "Close_Cur_Panel")], (-80, -80), anchor=(1, 1),
                        oid="ach_close")
    return obj("Achievement_panel", [
        {"type": "Achievement_Panel", "an": "@ach_panel", "Contain": "@ach_contain",
         "Achievement_text": "Achievement_row", "paper": "@ach_paper", "hand_pos": "@ach_hand",
         "Top_Height": 330, "Botton_Height": 0},
        {"type": "Animator", "controller": "animators/Achievement_Panel.json", "update_mode": "manual"},
        focus(["ach_close"], "ach_ring", cancel=[call(PM, "Close_Cur_Panel")])],
        [paper, hand, close, ring("ach_ring")], oid="ach_panel", active=False)


def help_panel():
    frame = obj("Frame", [rect((1000, 720)), image("panel_help")], [
        title_ribbon("帮助", pos=(0, 10), anchor=(0.5, 1)),
        obj("Text", [rect((820, 420)), text(HELP_LINES, 36, INKY, "MiddleCenter")], pos=(0, 10)),
        button("Close", "关闭", [call(PM, "Close_Cur_Panel")], (0, -260), oid="help_close"),
    ])
    return obj("Help_panel", [dim(), focus(["help_close"], "help_ring", cancel=[call(PM, "Close_Cur_Panel")])],
               [frame, ring("help_ring")], oid="help_panel", active=False)


def panels_template():
    popups = obj("Achievement_popups", [rect((640, 600), (0.5, 1), (0.5, 1)), {"type": "VerticalLayout", "spacing": 12},
                                        {"type": "Show_Achievement_root", "archievement_item": "Achievement_popup"}],
                 pos=(0, -150), oid="popups")
    root = obj("Panels", [
        {"type": "Panel_Manger", "phone_panel": "@phone_panel", "achievement_panel": "@ach_panel",
         "pasue_panel": "@pause_panel", "sucesses_panel": "@victory_panel", "over_pane": "@over_panel",
         "help_panel": "@help_panel", "Mask": "@mask"}],
        [obj("Mask", [dim("b0")], oid="mask", active=False),
         pause_panel(), phone_panel(), achievement_panel(), help_panel(), over_panel(), victory_panel(),
         settings_panel(over="@pause_panel"), popups],
        oid="panels")
    return {"object": root}


def achievement_row():
    return {"object": obj("Achievement_row", [rect((700, 72), (0.5, 1), (0.5, 1)),
                                               {"type": "Achievement_Item", "achievement_name_txt": "@name",
                                                "Complite_icon": "@tick"}], [
        obj("Box", [rect((56, 56), (0, 0.5)), image("tick_box")], pos=(60, 0)),
        obj("Tick", [rect((56, 56), (0, 0.5)), image("tick")], pos=(60, 4), oid="tick", active=False),
        obj("Name", [rect((560, 64), (0, 0.5), (0, 0.5)), text("", 38, INKY, "MiddleLeft")], pos=(110, 0),
            oid="name"),
    ], oid="row")}


def achievement_popup():
    body = obj("Body", [rect((640, 150)), image("achievement_popup")], [
        label("成就解锁", 28, (440, 50), (80, 28), color="#b5402a"),
        obj("Text", [rect((440, 70)), text("", 40, INKY)], pos=(80, -22), oid="popup_text"),
    ])
    return {"object": obj("Achievement_popup", [
        rect((640, 150), (0.5, 1), (0.5, 1)),
        {"type": "Achievement_show", "an": "@popup", "Achievement_txt": "@popup_text"},
        {"type": "Animator", "controller": "animators/Achievement_show.json"}], [body], oid="popup")}


# ---- the main menu -----------------------------------------------------------------

def sprite(name, texture, size, pos, pivot=(0, 0), flip=False, oid=None, children=()):
    c = {"type": "SpriteRenderer", "texture": texture, "size": list(size), "pivot": list(pivot)}
    if flip:
        c["flip_x"] = True
    return obj(name, [c], children, pos=pos, oid=oid)


def main_menu():
    bd = "assets/textures/backdrops/"
    world = [
        obj("Menu_camera", [{"type": "Camera", "orthographic_size": 3,
                             "background": "#1d1a26"}], pos=(0, 1.2, -20), oid="camera"),
        obj("Street", [], [
            *[sprite(f"Skyline_{i}", bd + "layer_1_far_skyline.png", (20.48, 4.8), (-20.48 + i * 20.48, 0.8, 10))
              for i in range(2)],
            *[sprite(f"Shops_{i}", bd + "layer_3_shopfronts.png", (20.48, 3.3), (-20.48 + i * 20.48, 0.8, 5))
              for i in range(2)],
            *[sprite(f"Floor_{i}", bd + "floor_street.png", (5.12, 2.8), (-12.8 + i * 5.12, -1.95, 4))
              for i in range(6)],
        ]),
        obj("Intro_car", [{"type": "Animator", "controller": "animators/Menu_Car.json"}, {"type": "Dad_Car"}],
            [sprite("Car", "assets/textures/props/car_red.png", (3.0, 1.36), (-12, 0, 0), pivot=(0.5, 0), flip=True)],
            pos=(0, -1.2, 0), oid="intro_car"),
        obj("ArchiveData_manager", [{"type": "ArchiveData_manager", "Fill_name": "AchiveData"}], oid="save"),
        obj("Audio_Manager", [{"type": "Audio_Manager", "Sxf_Audio_source": "@sxf", "sigle_Audio_source": "@sigle",
                               "Bgm_Audio_source": "@bgm", "Audio_Table": "audio/Audio_Data_Table.json",
                               "groups": "audio/groups.json", "normale_bgm": "audio/music/menu.ogg",
                               "sxf_slider": "@menu_sxf_slider", "bgm_slider": "@menu_bgm_slider"}], [
            obj("Sxf_Audio_source", [{"type": "AudioSource"}], oid="sxf"),
            obj("sigle_Audio_source", [{"type": "AudioSource"}], oid="sigle"),
            obj("Bgm_Audio_source", [{"type": "AudioSource"}], oid="bgm"),
        ], oid="audio"),
    ]
    m = "@menu"
    column = obj("Buttons", [rect((760, 820), (1, 0.5), (1, 0.5)), image(color="#1d1a2680")], [
        button("Start", "开始游戏", [call(m, "Player_game")], (0, 340), sprite="btn_rect_gold", size=(400, 120),
               oid="menu_start", font=46),
        button("Teach", "教程", [call(m, "teach_action")], (0, 215), oid="menu_teach", label_id="menu_teach_label"),
        button("Settings", "设置", [call("@settings_panel", "Open")], (0, 100), oid="menu_settings"),
        volume_row("Music", "音乐", "menu_bgm_icon", "icon_music_off", "menu_bgm_slider",
                   [call(m, "Change_bgm_volume")], (0, -5)),
        volume_row("Effects", "音效", "menu_sxf_icon", "icon_sfx_off", "menu_sxf_slider",
                   [call(m, "Change_sxf_volume"), call("@audio", "Change_Sxf_volume")], (0, -95)),
        button("Clear", "清除存档", [call(m, "Clear_data")], (0, -200), oid="menu_clear"),
        button("Quit", "退出游戏", [call(m, "quit_game")], (0, -320), oid="menu_quit"),
    ], pos=(-80, -40), oid="menu_buttons")
    cover = obj("Teach_cover", [
        {"type": "AlphaGroup", "alpha": 0, "blocks_pointers": False}, dim("b4"),
        {"type": "Button", "transition": "None", "onClick": [call(m, "Close_teach")]}], [
        obj("Sheet", [rect((1100, 760)), image("panel_help")], [
            title_ribbon("教程", pos=(0, 10), anchor=(0.5, 1)),
            obj("Text", [rect((900, 460)), text(HELP_LINES, 38, INKY)], pos=(0, 10)),
            label("点击任意处关闭", 28, (600, 50), (0, -300), color=INKY),
        ]),
        obj("Hand", [rect((220, 240)), image("hand_point")], pos=(520, -260)),
    ], oid="teach_cover")
    canvas = obj("Menu", [
        {"type": "Canvas", "sort_order": 10},
        {"type": "Menu_Panel", "teach_caver": "@teach_cover", "teachbtn_text": "@menu_teach_label",
         "bgm_source": "@bgm", "bgm_icon_true": UI + "icon_music_on.png", "bgm_icon_fales": UI + "icon_music_off.png",
         "sxf_icon_true": UI + "icon_sfx_on.png", "sxf_icon_fales": UI + "icon_sfx_off.png",
         "bgm_icon": "@menu_bgm_icon", "sxf_icon": "@menu_sxf_icon", "bgm_slider": "@menu_bgm_slider",
         "sxf_slider": "@menu_sxf_slider", "Dad_Car": "@intro_car", "Button_Contain": "@menu_buttons"},
        focus(["menu_start", "menu_teach", "menu_settings", "menu_bgm_slider", "menu_sxf_slider", "menu_clear",
               "menu_quit"],
              "menu_ring", cancel=[call(m, "Close_teach")], escape=True)], [
        obj("Logo", [rect((880, 385), (0, 1), (0, 1)), image("menu_logo")], pos=(80, -60)),
        column, cover, ring("menu_ring"), settings_panel(),
    ], oid="menu")
    return {"objects": world + [canvas]}


def write(rel, data):
    path = os.path.join(ROOT, rel)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote", rel)


def main():
    write("data/templates/Panels.json", panels_template())
    write("data/templates/Achievement_row.json", achievement_row())
    write("data/templates/Achievement_popup.json", achievement_popup())
    write("data/scenes/Main_Menu.json", main_menu())


if __name__ == "__main__":
    main()
