#!/usr/bin/env python3
"""Puts the textures together as the game camera would frame them, to judge the set as a whole.

    python3 tools/art/mock_scene.py     # writes docs/contact/mock_*.png

A view is 10.67 x 6 world units (orthographic size 3 on 16:9) at 100 px a unit.
Placements follow the notes in data/art/manifest.json. Not used by the game.
"""

from __future__ import annotations

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import generate  # noqa: E402,F401
from PIL import Image  # noqa: E402

from sink import ROOT  # noqa: E402

VIEW_W, VIEW_H = 1067, 600


class View:
    def __init__(self, x0: float, y_top: float):
        self.x0, self.y_top = x0, y_top
        self.img = Image.new("RGBA", (VIEW_W, VIEW_H), (0, 0, 0, 255))
        with open(os.path.join(ROOT, "data", "art", "manifest.json"), encoding="utf-8") as f:
            self.by = {e["name"]: e for e in json.load(f)["textures"]}

    def tex(self, name: str, frame: int = 0) -> tuple[Image.Image, dict]:
        e = self.by[name]
        im = Image.open(os.path.join(ROOT, e["file"])).convert("RGBA")
        if "frames" in e:
            fw = e["frame_size"][0]
            im = im.crop((frame * fw, 0, frame * fw + fw, im.height))
        k = 100.0 / e["ppu"]
        if k != 1.0:
            im = im.resize((round(im.width * k), round(im.height * k)), Image.LANCZOS)
        return im, e

    def put(self, name: str, x: float, y: float, frame: int = 0, flip: bool = False, tile: bool = False,
            parallax: float = 0.0) -> None:
        im, e = self.tex(name, frame)
        if flip:
            im = im.transpose(Image.FLIP_LEFT_RIGHT)
        px = (x - self.x0 * (1 - parallax)) * 100 - e["pivot"][0] * im.width if not tile else None
        py = (self.y_top - y) * 100 - (1 - e["pivot"][1]) * im.height
        if tile:
            start = ((x - self.x0 * (1 - parallax)) * 100) % im.width - im.width
            while start < VIEW_W:
                self.img.alpha_composite(im, (int(round(start)), 0) if False else (0, 0)) if False else None
                self._paste(im, start, py)
                start += im.width
        else:
            self._paste(im, px, py)

    def _paste(self, im, px, py):
        px, py = int(round(px)), int(round(py))
        x0, y0 = max(0, px), max(0, py)
        x1, y1 = min(VIEW_W, px + im.width), min(VIEW_H, py + im.height)
        if x1 > x0 and y1 > y0:
            self.img.alpha_composite(im.crop((x0 - px, y0 - py, x1 - px, y1 - py)), (x0, y0))

    def save(self, name: str) -> str:
        path = os.path.join(ROOT, "docs", "contact", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        self.img.convert("RGB").save(path, optimize=True)
        return path


def street() -> str:
    v = View(x0=3.0, y_top=4.4)
    v.put("layer_1_far_skyline", 0, 0.8, tile=True, parallax=0.9)
    v.put("layer_2_mid_buildings", 0, 1.5, tile=True, parallax=0.6)
    v.put("layer_3_shopfronts", 0, 0.8, tile=True, parallax=0.3)
    v.put("floor_street", 0, -1.95, tile=True)
    v.put("bus_shelter", 6.0, 0.55)
    v.put("bus_stop_sign", 4.2, 0.5)
    v.put("street_lamp", 11.5, 0.6)
    v.put("barrel", 8.0, 0.2 + 0.44)
    v.put("shadow_blob", 8.0, 0.2)
    v.put("crate", 10.0, 0.4)
    v.put("crate", 10.9, 0.4)
    v.put("gas_tank", 12.5, -1.0 + 0.48)
    v.put("shadow_blob", 4.5, -0.9)
    v.put("hit_vxf_1", 5.7, 0.5, frame=1)
    v.put("car_red", 8.5, -1.55)
    v.put("smoke_vxf", 10.0, -1.55, frame=2)
    return v.save("mock_street.png")


def market() -> str:
    v = View(x0=88.0, y_top=4.4)
    v.put("layer_1_far_skyline", 0, 0.8, tile=True, parallax=0.9)
    v.put("layer_2_mid_buildings", 0, 1.5, tile=True, parallax=0.6)
    v.put("layer_3_shopfronts", 0, 0.8, tile=True, parallax=0.3)
    v.put("floor_street", 0, -1.95, tile=True)
    v.put("floor_crossing", 89.8, -1.95)
    v.put("car_front_red", 90.7, -1.2)
    v.put("traffic_light", 89.6, 0.7)
    v.put("market_stand", 93.8, 0.55)
    v.put("kebab_vendor", 97.0, 1.9)
    v.put("kebab_stand", 97.0, 0.5)
    v.put("barrel_explosive", 95.0, 0.2 + 0.44)
    v.put("Explode_vxf", 91.0, -0.8, frame=3)
    v.put("fire", 92.6, -1.2, frame=2)
    v.put("card_check_wave", 93.0, -1.3)
    v.put("player_card", 89.0, -0.2)
    return v.save("mock_market.png")


def playground() -> str:
    v = View(x0=60.5, y_top=4.4)
    v.put("layer_1_far_skyline", 0, 0.8, tile=True, parallax=0.9)
    v.put("layer_2_mid_buildings", 0, 1.5, tile=True, parallax=0.6)
    v.put("layer_3_shopfronts", 0, 0.8, tile=True, parallax=0.3)
    v.put("floor_playground", 0, -1.95, tile=True)
    v.put("goal_left", 61.2, -1.6)
    v.put("swing_frame", 64.0, 0.2)
    v.put("swing_seat", 64.0, 2.2)
    v.put("cat_seated", 64.0, 0.65)
    v.put("shawarma_vendor", 66.0, 1.1)
    v.put("shawarma_stand", 66.6, 0.5)
    v.put("kid_car", 69.0, -1.0)
    v.put("kid_seated", 68.9, -0.6)
    v.put("football", 70.5, -0.5 + 0.25)
    v.put("score_board", 70.6, 2.6)
    return v.save("mock_playground.png")


def underpass() -> str:
    v = View(x0=24.0, y_top=-2.66)
    v.put("underpass_wall", 0, -6.25, tile=True)
    v.put("underpass_floor", 0, -9.05, tile=True)
    v.put("trash_bin", 30.0, -7.2 + 0.46)
    v.put("pillar", 25.0, -8.8)
    v.put("pillar", 33.0, -8.8)
    v.put("gas_tank", 31.5, -8.0 + 0.48)
    return v.save("mock_underpass.png")


def boss_hall() -> str:
    v = View(x0=128.7, y_top=4.4)
    v.put("boss_hall_wall", 0, 0.85, tile=True)
    v.put("boss_dais", 133.0, 0.85)
    v.put("boss_hall_floor", 0, -1.95, tile=True)
    v.put("lantern", 130.0, 4.3)
    v.put("fall_marker", 134.0, -1.0)
    v.put("chip_weight", 131.0, -0.8)
    v.put("smoke_vxf_big", 131.0, -0.8, frame=1)
    v.put("boss_card", 136.0, 0.4)
    v.put("shield_bubble", 137.5, 0.5)
    return v.save("mock_boss_hall.png")


# ---- the interface over a street view, on the 1920 x 1080 reference canvas ----------

class UI:
    def __init__(self, background: str):
        bg = Image.open(background).convert("RGBA").resize((1920, 1080), Image.LANCZOS)
        self.img = bg
        with open(os.path.join(ROOT, "data", "art", "manifest.json"), encoding="utf-8") as f:
            self.by = {e["name"]: e for e in json.load(f)["textures"]}

    def tex(self, name: str) -> Image.Image:
        return Image.open(os.path.join(ROOT, self.by[name]["file"])).convert("RGBA")

    def put(self, name: str, x: int, y: int, size: tuple | None = None, anchor: str = "tl", crop_w: float = 1.0) -> None:
        e = self.by[name]
        im = self.tex(name)
        w, h = size or tuple(e["ui_size"])
        if "slice" in e and (w, h) != tuple(e["size"]):
            im = nine_slice(im, e["slice"], w, h)
        elif (w, h) != im.size:
            im = im.resize((w, h), Image.LANCZOS)
        if crop_w < 1.0:
            im = im.crop((0, 0, int(im.width * crop_w), im.height))
        if anchor == "c":
            x, y = x - w // 2, y - h // 2
        self.img.alpha_composite(im, (x, y))

    def text(self, x, y, s, size, fill=(255, 244, 220), anchor="mm", stroke=3):
        from PIL import ImageDraw, ImageFont
        f = ImageFont.truetype(os.path.join(ROOT, "assets", "fonts", "game_subset.ttf"), size)
        ImageDraw.Draw(self.img).text((x, y), s, font=f, fill=fill, anchor=anchor, stroke_width=stroke, stroke_fill=(42, 24, 36))

    def dim(self, a=140):
        self.img.alpha_composite(Image.new("RGBA", self.img.size, (20, 10, 30, a)))

    def save(self, name: str) -> str:
        path = os.path.join(ROOT, "docs", "contact", name)
        self.img.convert("RGB").resize((1280, 720), Image.LANCZOS).save(path, optimize=True)
        return path


def nine_slice(im: Image.Image, border, w: int, h: int) -> Image.Image:
    l, t, r, b = border
    W, H = im.size
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    xs = [(0, l, 0, l), (l, W - r, l, w - r), (W - r, W, w - r, w)]
    ys = [(0, t, 0, t), (t, H - b, t, h - b), (H - b, H, h - b, h)]
    for sx0, sx1, dx0, dx1 in xs:
        for sy0, sy1, dy0, dy1 in ys:
            if sx1 > sx0 and sy1 > sy0 and dx1 > dx0 and dy1 > dy0:
                out.paste(im.crop((sx0, sy0, sx1, sy1)).resize((dx1 - dx0, dy1 - dy0), Image.LANCZOS), (dx0, dy0))
    return out


def hud() -> str:
    u = UI(os.path.join(ROOT, "docs", "contact", "mock_street.png"))
    u.put("head_player", 24, 20, (120, 120))
    u.put("bar_frame", 150, 30, (560, 64))
    u.put("bar_fill_health", 170, 44, (520, 36), crop_w=0.72)
    u.put("bar_frame", 150, 92, (460, 52))
    u.put("bar_fill_energy", 168, 103, (424, 30), crop_w=0.55)
    u.put("bar_frame", 150, 146, (360, 40))
    u.put("bar_fill_shield", 164, 154, (332, 24), crop_w=0.9)
    for k, b in enumerate(("buff_shield", "buff_laser", "buff_endurance", "buff_phantom")):
        u.put(b, 720 + k * 84, 36, (72, 72))
    for k, (head, frac) in enumerate((("head_axe_1", 0.6), ("head_gambler_2", 0.3), ("head_boss", 0.95))):
        y = 24 + k * 92
        u.put("enemy_bar_frame", 1490, y)
        u.put("bar_fill_enemy", 1490 + 68, y + 32, (318, 20), crop_w=frac)
        u.put(head, 1490 + 10, y + 10, (64, 64))
    for k, icon in enumerate(("icon_settings", "icon_phone", "icon_achievement", "icon_help")):
        u.put("btn_round", 1100 + k * 90, 24, (84, 84))
        u.put(icon, 1100 + k * 90 + 14, 38, (56, 56))
    u.text(40, 1060, "FPS:59.87", 24, anchor="ls", stroke=2)
    u.put("combo_label", 1400, 380, (180, 82))
    u.text(1620, 420, "12", 96, fill=(255, 220, 90), stroke=5)
    u.put("joystick_ring", 110, 700, (300, 300))
    u.put("joystick_knob", 260 - 70 + 30, 850 - 70 + 10, (140, 140))
    u.put("btn_round", 1640, 800, (200, 200))
    u.put("icon_attack", 1676, 836, (128, 128))
    u.put("btn_round", 1460, 880, (150, 150))
    u.put("icon_run", 1487, 907, (96, 96))
    for k, icon in enumerate(("icon_eye_laser", "icon_card_check", "icon_shoe_shine")):
        x, y = 1400 + k * 170, 640 if k != 1 else 610
        u.put("btn_round", x, y, (150, 150))
        u.put(icon, x + 27, y + 27, (96, 96))
    u.put("cd_overlay", 1570, 610, (150, 150))
    u.put("achievement_popup", 640, 150, (640, 150))
    u.text(790, 225, "成就解锁  我是奶龙", 40, fill=(120, 40, 30), anchor="lm", stroke=0)
    return u.save("mock_hud.png")


def panels() -> str:
    u = UI(os.path.join(ROOT, "docs", "contact", "mock_street.png"))
    u.dim()
    u.put("panel_pause", 120, 200, (620, 700))
    u.put("ribbon_red", 130, 150, (600, 120))
    u.text(430, 210, "暂停", 54)
    for k, (on, off, label) in enumerate((("icon_music_on", "icon_music_off", "音乐"), ("icon_sfx_on", "icon_sfx_off", "音效"))):
        y = 330 + k * 110
        u.put(on if k == 0 else off, 180, y, (80, 80))
        u.put("slider_track", 290, y + 24, (380, 32))
        u.put("slider_fill", 290, y + 24, (240 if k == 0 else 40, 32))
        u.put("slider_knob", 290 + (240 if k == 0 else 40) - 32, y + 8, (64, 64))
    u.put("btn_rect", 230, 600, (400, 110))
    u.text(430, 652, "继续", 48)
    u.put("btn_rect_pressed", 230, 740, (400, 110))
    u.text(430, 797, "返回主菜单", 40)
    # the phone
    u.put("phone_screen", 1000 + 40, 80 + 20, (460, 852))
    u.put("phone_frame", 1000, 40, (540, 992))
    for k, (name, buff) in enumerate((("幻影", "buff_phantom"), ("护盾", "buff_shield"), ("续航", "buff_endurance"), ("激光", "buff_laser"))):
        y = 330 + k * 130
        u.put("phone_row", 1060, y, (420, 110))
        u.put(buff, 1076, y + 15, (80, 80))
        u.text(1180, y + 55, name, 40, fill=(60, 40, 60), anchor="lm", stroke=0)
        u.put("toggle_on" if k % 2 == 0 else "toggle_off", 1340, y + 22, (120, 64))
    for k, n in enumerate(("sanlian_like", "sanlian_coin", "sanlian_star")):
        u.put(n, 1110 + k * 120, 870, (80, 80))
    return u.save("mock_panels.png")


def achievements() -> str:
    u = UI(os.path.join(ROOT, "docs", "contact", "mock_boss_hall.png"))
    u.dim()
    u.put("achievement_paper", 560, 40, (800, 1250))
    names = ["星核,启动！", "头顶尖尖", "脸都不要了", "我是奶龙", "自己吓自己", "摇摆拳王", "哦~沙威玛！", "你过关！"]
    for k, n in enumerate(names):
        y = 300 + k * 90
        u.put("tick_box", 640, y, (64, 64))
        if k % 3 != 2:
            u.put("tick", 640, y - 4, (68, 68))
        u.text(730, y + 32, n, 42, fill=(80, 40, 30), anchor="lm", stroke=0)
    u.put("hand_hold", 900, -30, (260, 220))
    u.put("panel_help", 80, 560, (420, 460))
    u.text(290, 640, "操作", 44)
    for k, line in enumerate(("移动 WASD / 摇杆", "J 攻击", "双击 A/D 奔跑", "I 眼神杀 15")):
        u.text(130, 710 + k * 60, line, 30, fill=(80, 50, 30), anchor="lm", stroke=0)
    u.put("hand_point", 1500, 700, (200, 218))
    u.put("panel_victory", 1440, 140, (420, 360))
    u.put("ribbon_red", 1410, 100, (480, 100))
    u.text(1650, 150, "大获全胜", 44)
    u.text(1650, 300, "用时  01 : 23", 40)
    u.put("panel_defeat", 1440, 520, (420, 160))
    u.text(1650, 600, "你被打败了", 44)
    return u.save("mock_panels_2.png")


def main() -> int:
    for fn in (street, market, playground, underpass, boss_hall, hud, panels, achievements):
        print(fn())
    return 0


if __name__ == "__main__":
    sys.exit(main())
