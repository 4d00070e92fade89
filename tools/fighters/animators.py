"""Frame-animator controllers of the props, skill objects, cars, the boss-room
cutscene and the panels (data/animators/*.json, format in docs/animation.md).

Each clip keys children of the animator's object by path. The paths below are
the hierarchy these clips expect; README.md lists them per object. Clips key
only transforms and active flags, which every object has.
"""
from clip import EASE, IN, OUT, LINEAR, STEP

BOUNCE = [0.3, 1.6, 0.6, 1.0]  # overshoots a little: a pop


def key(t, v, curve=None):
    k = {"time": round(t, 4), "value": v}
    if curve is not None and curve != LINEAR:
        k["curve"] = curve
    return k


def track(path, prop, *keys):
    return {"path": path, "property": prop, "keys": list(keys)}


def ev(t, name, string="", number=0.0, whole=0):
    e = {"time": round(t, 4), "name": name}
    if string:
        e["string"] = string
    if number:
        e["float"] = number
    if whole:
        e["int"] = whole
    return e


def state(length, tracks=(), events=(), loop=False):
    s = {"length": length, "loop": loop}
    if tracks:
        s["tracks"] = list(tracks)
    if events:
        s["events"] = list(events)
    return s


def controller(states, default=None):
    c = {"format": "animator/1"}
    if default:
        c["default_state"] = default
    c["states"] = states
    return c


def bob(path, length, height, rock=0.0):
    ts = [track(path, "position.y", key(0, 0, EASE), key(length / 2, height, EASE), key(length, 0))]
    if rock:
        ts.append(track(path, "rotation.z", key(0, -rock, EASE), key(length / 2, rock, EASE), key(length, -rock)))
    return ts


def shake(path, length, angle, squash=0.0):
    n = 5
    keys = [key(length * i / n, angle * (1 if i % 2 else -1) * (1 - i / n), EASE) for i in range(n)] + [key(length, 0)]
    ts = [track(path, "rotation.z", *keys)]
    if squash:
        ts.append(track(path, "scale.y", key(0, 1 - squash, OUT), key(length * 0.4, 1 + squash * 0.5, EASE), key(length, 1)))
    return ts


def slide(path, prop, away, length, into=True):
    """A panel part sliding in from (or out to) `away`; at rest it sits at 0."""
    if into:
        return track(path, prop, key(0, away, OUT), key(length, 0))
    return track(path, prop, key(0, 0, IN), key(length, away))


def pop(path, length, start=0.3):
    return track(path, "scale", key(0, [start, start, 1], BOUNCE), key(length, [1, 1, 1]))


# --- objects ------------------------------------------------------------------------

def minion_root():
    # A follower absorbed by the boss: it rises out of its model, spins,
    # shrinks into nothing, and the last key removes it.
    return controller({"Called_Kovran": state(1.0, [
        track("Modle", "position.y", key(0, 0, OUT), key(0.7, 1.1, EASE), key(1.0, 1.3)),
        track("Modle", "rotation.z", key(0, 0, IN), key(1.0, 900)),
        track("Modle", "scale", key(0, [1, 1, 1], EASE), key(0.3, [1.1, 0.9, 1], IN), key(1.0, [0.05, 0.05, 1])),
    ], [ev(1.0, "destory_baby")])})


def kid_car():
    return controller({
        "Kid_Car_idle": state(1.0, bob("Anim", 1.0, 0.025, 1.5) + bob("Kid", 1.0, 0.04), loop=True),
        # hit: the toy rattles and ends at its rest pose (the idle clip is the code's to replay)
        "Kid_Car_Hurt": state(0.45, shake("Anim", 0.45, 9, 0.12) + shake("Kid", 0.45, 14)),
    }, "Kid_Car_idle")


def swing():
    return controller({
        "idle": state(2.0, [track("Seat", "rotation.z", key(0, -4, EASE), key(1.0, 4, EASE), key(2.0, -4))], loop=True),
        # anim_time 1.5: swings back, forward, and flings the cat at the top of the forward swing
        "qiuqian_anim": state(1.5, [
            track("Seat", "rotation.z", key(0, 0, EASE), key(0.45, -32, EASE), key(0.9, 48, OUT), key(1.2, -20, EASE), key(1.5, 0)),
            track("Seat/Cat", "active", key(0, True), key(0.9, False)),
        ], [ev(0.9, "Spawn_Baby")]),
    }, "idle")


def sand():
    return controller({
        "idle": state(0.5),
        "Destroy_sand": state(0.6, [
            track("Anim", "scale", key(0, [1, 1, 1], OUT), key(0.15, [1.15, 0.8, 1], EASE), key(0.55, [1.4, 0.1, 1])),
            track("Anim", "active", key(0, True), key(0.6, False)),
        ]),
    }, "idle")


def drop_item():
    # lift hooks of a throwable prop (nothing plays them yet)
    return controller({
        "Emopty": state(0.1),
        "Put_Up": state(0.25, [track("Anim", "position.y", key(0, 0, OUT), key(0.25, 0.9))]),
    })


def ball():
    return controller({
        "empoty": state(0.1, [track("Football", "active", key(0, True)), track("Basketball", "active", key(0, False))]),
        "baskball": state(0.1, [track("Football", "active", key(0, False)), track("Basketball", "active", key(0, True))]),
    }, "empoty")


def hoop():
    return controller({
        "idle": state(0.5),
        # the ball drops from above the rim (Hide_ball_point) through the net to the front (show_ball_point)
        "Enter_hollo": state(0.8, [
            track("Ball", "active", key(0, True)),
            track("Ball", "position", key(0, [0, 3.0, 0], IN), key(0.5, [0.2, 2.7, 0], OUT), key(0.8, [0.4, 2.6, 0])),
            track("Net", "scale.y", key(0.25, 1, EASE), key(0.45, 1.25, EASE), key(0.8, 1)),
        ], [ev(0.8, "Show_Basketball")]),
    }, "idle")


def shawarma_stand():
    return controller({
        "shaweima_boss": state(1.2, bob("Boss", 1.2, 0.03, 2), loop=True),
        # hit: the vendor flinches and serves a shawarma at the top of the flinch
        "shaweima_build": state(0.5, shake("Boss", 0.5, 10, 0.1), [ev(0.25, "Shoot_shaweima")]),
    }, "shaweima_boss")


def road():
    # both cars cross their lane from the back of the street to the front
    return controller({
        "idle": state(0.5, [track("Car_A", "active", key(0, False)), track("Car_B", "active", key(0, False))]),
        "car_run": state(1.6, [
            track("Car_A", "active", key(0, True), key(1.6, False)),
            track("Car_B", "active", key(0, True), key(1.6, False)),
            track("Car_A", "position.y", key(0, 2.5, LINEAR), key(1.6, -3)),
            track("Car_B", "position.y", key(0.15, 2.5, LINEAR), key(1.6, -2.6)),
        ], [ev(1.6, "Car_Run_end")]),
    }, "idle")


def card():
    # A thrown card flips end over end: edge-on at each half turn, where the
    # face and the back swap.
    return controller({"card_spin": state(0.3, [
        track("Card", "scale.x", key(0, 1, EASE), key(0.075, 0, EASE), key(0.15, -1, EASE), key(0.225, 0, EASE), key(0.3, 1)),
    ], [ev(0.075, "change_card"), ev(0.225, "change_card")], loop=True)}, "card_spin")


def bullet():
    # The fat bronze man's slug wobbles in flight; on a hit it bursts into a
    # flash of chips that spreads and shrinks away within the 1.3 s it lives.
    return controller({
        "Bullet_fly": state(0.4, [
            track("Body/Pic", "rotation.z", key(0, -4, EASE), key(0.2, 4, EASE), key(0.4, -4)),
        ], loop=True),
        "Bullet_drop": state(1.3, [
            track("Body/Pic", "active", key(0, False)),
            track("Body/Shards", "active", key(0, True), key(1.3, False)),
            track("Body/Shards", "scale", key(0, [0.4, 0.4, 1], OUT), key(0.25, [1.2, 1.2, 1], EASE), key(1.3, [0.1, 0.1, 1])),
            track("Body/Shards", "rotation.z", key(0, 0, LINEAR), key(1.3, 90)),
        ]),
    }, "Bullet_fly")


def card_skill():
    # a giant card rises from the floor, snaps open on the blow, then sinks away before 3 s
    return controller({"card_check": state(3.0, [
        track("contain/Card", "position.y", key(0, -0.6, OUT), key(0.4, 0.2, EASE), key(2.6, 0.2, IN), key(3.0, -0.8)),
        track("contain/Card", "scale", key(0, [0.4, 0.4, 1], EASE), key(0.45, [1, 1, 1], OUT), key(0.55, [1.3, 1.3, 1], EASE),
              key(0.8, [1.1, 1.1, 1], EASE), key(2.6, [1.1, 1.1, 1], IN), key(3.0, [0.2, 0.2, 1])),
        track("contain/Wave", "active", key(0, False), key(0.5, True), key(1.2, False)),
        track("contain/Wave", "scale.x", key(0.5, 0.1, OUT), key(0.9, 1)),
    ], [ev(0.5, "attack_Trigger")])}, "card_check")


def shoes_skill():
    return controller({"shoe_drop": state(0.6, [
        track("Shoe", "position.y", key(0, 4.0, IN), key(0.3, 0, OUT), key(0.42, 0.12, IN), key(0.6, 0)),
        track("Shoe", "scale", key(0.3, [1.25, 0.75, 1], EASE), key(0.45, [0.95, 1.05, 1], EASE), key(0.6, [1, 1, 1])),
        track("Shadow", "scale", key(0, [0.3, 0.3, 1], IN), key(0.3, [1, 1, 1])),
    ], [ev(0.3, "Attack_action"), ev(0.6, "Complite_anim")])}, "shoe_drop")


def weight():
    # a giant chip drops from about 6 units up; its shadow grows under it
    return controller({"chip_fall": state(1.1, [
        track("Chip", "position.y", key(0, 6.0, IN), key(0.5, 0, OUT), key(0.65, 0.25, IN), key(0.8, 0), key(1.1, 0)),
        track("Chip", "scale", key(0.5, [1.3, 0.7, 1], EASE), key(0.7, [0.95, 1.05, 1], EASE), key(0.85, [1, 1, 1], IN),
              key(1.1, [0.1, 0.1, 1])),
        track("Shadow", "scale", key(0, [0.2, 0.2, 1], IN), key(0.5, [1, 1, 1]), key(0.85, [1, 1, 1], IN), key(1.1, [0, 0, 1])),
    ], [ev(0.5, "Attack_action"), ev(1.1, "complite_anim")])}, "chip_fall")


def dad_car():
    # drives in from the left, stops in front of the player, drives off to the left again
    return controller({"Dad_Car_In": state(2.5, [
        track("Car", "position.x", key(0, -8.5, OUT), key(1.2, 0, EASE), key(1.75, 0, IN), key(2.5, -9)),
        track("Car", "scale.x", key(0, 1, STEP), key(1.7, -1)),
        track("Car", "position.y", key(1.15, 0, EASE), key(1.25, -0.04, EASE), key(1.35, 0)),
    ], [ev(1.5, "Show_Player"), ev(2.5, "Complite_anim")])}, "Dad_Car_In")


def menu_car():
    return controller({"Menu_Car": state(2.0, [
        track("Car", "position.x", key(0, -12, OUT), key(1.0, 0, EASE), key(1.3, 0, IN), key(2.0, 12)),
        track("Car", "position.y", key(0.95, 0, EASE), key(1.05, -0.05, EASE), key(1.15, 0)),
    ], [ev(2.0, "Complite_State_anim")])}, "Menu_Car")


def boss_room():
    """The boss-room cutscene. The animator sits on `anima_scene` at the world
    origin; its children `player_anim` and `kovran_anim` are the doubles, so
    their local x is the street x."""
    e = [
        ev(0.0, "idle_anim"), ev(0.0, "move_Camera"),
        ev(1.6, "kovran_spine", "嘲讽"),
        ev(3.0, "play_kovran_walk"),
        ev(5.0, "idle_anim"),
        ev(5.2, "camare_to_Boss"),
        ev(5.25, "set_player_spine_time", number=2.0, whole=2),
        ev(5.3, "player_spine", "射击"),
        ev(5.6, "kovran_spine", "受击1"),
        ev(5.9, "complite_shoot"),
        ev(6.0, "set_player_spine_time", number=1.0, whole=1),
        ev(6.1, "play_kovran_health"),
        ev(7.5, "Complite_Change"),
        ev(9.0, "player_shoot_anim"),
        ev(9.3, "End_anim"),
    ]
    t = [
        track("kovran_anim", "position.x", key(0, 140, LINEAR), key(3.0, 140, LINEAR), key(5.0, 134)),
        # the boss double faces left; the player double faces right
        track("kovran_anim", "scale.x", key(0, -1)),
        track("player_anim", "scale.x", key(0, 1)),
    ]
    return controller({"Boss_room_anim": state(9.3, t, e)})


# --- panels (UI: positions are canvas units of the 1920x1080 reference) -------------

def phone():
    return controller({
        "Phone_Open": state(0.5, [slide("Phone", "position.y", -900, 0.5)], [ev(0.5, "Complite_open")]),
        "Phone_Close": state(0.4, [slide("Phone", "position.y", -900, 0.4, into=False)], [ev(0.4, "Complite_Close")]),
    })


def sanlian():
    return controller({
        "New State": state(0.1),
        "sanlian_loop": state(1.2, [
            track("", "scale", key(0, [1, 1, 1], EASE), key(0.6, [1.06, 1.06, 1], EASE), key(1.2, [1, 1, 1])),
            track("", "rotation.z", key(0, -3, EASE), key(0.6, 3, EASE), key(1.2, -3)),
        ], loop=True),
    }, "New State")


def achievements():
    return controller({
        "Achievement_Open": state(0.6, [slide("Paper", "position.y", -1100, 0.6), track("Hand", "active", key(0, False))],
                                  [ev(0.6, "Complite_open")]),
        # the hand reaches in, takes the paper and carries it off to the right
        "Achievement_Close": state(0.9, [
            track("Hand", "active", key(0, True)),
            track("Hand", "position.x", key(0, 1300, OUT), key(0.35, 0, EASE), key(0.45, 0, IN), key(0.9, 1500)),
            track("Paper", "position.x", key(0, 0, STEP), key(0.45, 0, IN), key(0.9, 1500)),
        ], [ev(0.9, "complite_close")]),
    })


def achievement_popup():
    # slides in from the right edge, stays about 2 s, slides out; the last key removes it
    return controller({"Achievement_item": state(2.7, [
        track("Body", "position.x", key(0, 600, OUT), key(0.35, 0, LINEAR), key(2.35, 0, IN), key(2.7, 600)),
    ], [ev(2.7, "Destroy_self")])}, "Achievement_item")


def over():
    return controller({"Over_Open": state(1.0, [
        slide("Title", "position.y", 400, 0.5), pop("Content", 0.6, 0.2),
    ], [ev(1.0, "Complite_anim")])})


def success():
    # its Animator must run on unscaled time: the game is frozen while it plays
    return controller({"Sucesses_Open": state(1.2, [
        slide("Title", "position.y", 400, 0.5), pop("Content", 0.7, 0.2),
        track("Stars", "rotation.z", key(0, -30, OUT), key(1.2, 0)),
    ], [ev(1.2, "Complite_anim")])})


FILES = {
    "Baby_root": minion_root, "Kid_Car": kid_car, "qiuqian": swing, "Sand": sand, "Drop_item": drop_item, "Ball": ball,
    "Baskball_Hoop": hoop, "Shaweima_stand": shawarma_stand, "back_road": road, "Card_Bullet": card, "Bullet": bullet,
    "Card_skill": card_skill, "Shoes_skill": shoes_skill, "Fama": weight, "Dad_Car": dad_car, "Menu_Car": menu_car,
    "anima_scene": boss_room, "Phone_Panel": phone, "sanlian": sanlian, "Achievement_Panel": achievements,
    "Achievement_show": achievement_popup, "Over_Panel": over, "Sucesses_Panel": success,
}


def outputs():
    return {"data/animators/%s.json" % name: make() for name, make in FILES.items()}
