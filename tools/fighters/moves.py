"""The animation sets of every fighter family, built from the pose library.

Names are the ones the game code plays (byte for byte). Strike events sit on
the frame the blow lands; lengths follow the states that play them (the
player's combo steps chain at 90 % of a step, so their key is at about 35 %;
the card check and the shoe shine are looped by their state, so their key
is past the middle of the clip).
"""
from clip import Clip, EASE, OUT, IN, LINEAR, STEP, P, blend
import poses as S

FADE_LEN = 0.45  # enemies fade out at the end of their death, just before removal


def _strike(dur, wind, hit, end, t_wind, t_hit, event, follow=None, hold=0.08, snap=0.05, over=1.2,
            coil=1.12, land=0.0):
    """Rest; the anticipation: the wind-up is reached by t_wind and held,
    coiling a little further (`coil`), until `snap` seconds before the blow;
    the strike lands on the event (`land` > 0: reached that much earlier and
    held, so the frame before the event already shows it); the
    follow-through carries the swing on past the hit (`over` of the way from
    the wind-up, or the `follow` pose) for `hold` seconds; then back to rest."""
    c = Clip(dur)
    t_coil = t_hit - land - snap
    c.key(0, end, OUT)
    if t_coil > t_wind + 0.01:
        c.key(t_wind, wind, EASE).key(t_coil, blend(end, wind, coil), IN)
    else:
        c.key(t_wind, wind, IN)
    if land > 0:
        c.key(t_hit - land, hit, LINEAR)
    c.key(t_hit, hit, OUT)
    c.key(min(t_hit + hold, dur - 0.05), follow or blend(wind, hit, over), EASE).key(dur, end)
    c.event(t_hit, event)
    return c


def _hurt(dur, pose, rest, back=0.22):
    """The light reel: snapped past the pose away from the blow, settling
    into it, then back."""
    c = Clip(dur)
    c.key(0, rest, OUT).key(0.05, blend(rest, pose, 1.25), EASE).key(min(back, dur - 0.08), pose, EASE)
    c.key(dur, rest)
    c.face(0, "eye_hurt", "mouth_open").face(dur - 0.05, "eye", "mouth")
    return c


def hurts(rest, prefix="受击_", names=(1, 2, 3, 4), dur=0.36):
    variants = {1: S.HURT_HEAD, 2: S.HURT_GUT, 3: S.HURT_SIDE, 4: S.HURT_STAGGER}
    return {"%s%d" % (prefix, n): _hurt(dur, variants[n], rest) for n in names}


def launched(dur=0.6):
    """Knocked into the air: snaps into an arched fall and flails."""
    c = Clip(dur)
    c.key(0, S.LAUNCH_SNAP, OUT).key(0.12, S.LAUNCHED, EASE).key(0.36, S.LAUNCHED_B, EASE).key(dur, S.LAUNCHED)
    c.face(0, "eye_hurt", "mouth_open")
    return c


def spinning(dur=0.4):
    """The looped flight of a spinning body (the code turns the whole body)."""
    c = Clip(dur, loop=True)
    c.key(0, S.TUMBLE_A).key(dur / 2, S.TUMBLE_B).key(dur, S.TUMBLE_A)
    c.face(0, "eye_hurt", "mouth_open")
    return c


def bounce(dur, first, second):
    c = Clip(dur)
    c.key(0, first, OUT).key(dur * 0.45, second, EASE).key(dur, first)
    c.face(0, "eye_hurt", "mouth_open")
    return c


def get_up(dur=1.0, rest=S.STAND):
    c = Clip(dur)
    k = dur / 1.0
    c.key(0, S.LIE).key(0.22 * k, P(S.LIE, hd=-20)).key(0.45 * k, S.SIT_UP).key(0.68 * k, S.KNEEL)
    c.key(0.84 * k, S.RISE).key(0.93 * k, blend(S.RISE, rest, 1.2)).key(dur, rest)
    c.face(0, "eye_closed", "mouth_open").face(0.3 * k, "eye_hurt").face(0.7 * k, "eye", "mouth")
    return c


def down(dur=1.0, rest=S.STAND):
    """A minion on the floor: it lies for most of its floor time, then gets up."""
    c = Clip(dur)
    c.key(0, P(S.LIE, hd=-20), OUT).key(0.12, S.LIE).key(0.55, P(S.LIE, hd=-16, uaR=34))
    c.key(0.7, S.SIT_UP).key(0.82, S.KNEEL).key(0.92, blend(S.RISE, rest, 1.2)).key(dur, rest)
    c.face(0, "eye_closed", "mouth_open").face(0.55, "eye_hurt").face(0.85, "eye", "mouth")
    return c


def death_lying(dur, fade=True):
    """Dies where it lies: a last effort to rise, then still."""
    c = Clip(dur)
    c.key(0, S.LIE).key(dur * 0.3, S.LIE_LIFT).key(dur * 0.55, P(S.LIE, uaR=60, laR=6, hd=-4)).key(dur, P(S.LIE, uaR=50, hd=-2))
    c.face(0, "eye_hurt", "mouth_open").face(dur * 0.55, "eye_dead", "mouth_open")
    if fade:
        c.fade_out(dur - FADE_LEN, dur)
    return c


def death_standing(dur=1.6, fade=True):
    """Reels, sinks to the knees and falls on its face."""
    c = Clip(dur)
    c.key(0, S.STAND, OUT).key(0.14, S.HURT_STAGGER).key(0.5, S.KNEEL_BOTH, IN).key(0.8, S.FALLING_FWD, IN)
    c.key(0.98, S.LIE_FACE, OUT).key(dur, P(S.LIE_FACE, hd=10))
    c.face(0, "eye_hurt", "mouth_open").face(0.8, "eye_dead")
    if fade:
        c.fade_out(dur - FADE_LEN, dur)
    return c


def walk(dur, extra=None, beats=S.WALK_BEATS):
    return S.walk_keys(Clip(dur, loop=True), dur, beats, extra)


def idle(dur, a, b, blink=True):
    """Breathing: in a little slower than out, a short hold at the top."""
    c = Clip(dur, loop=True)
    c.key(0, a).key(dur * 0.42, b).key(dur * 0.52, blend(a, b, 0.9)).key(dur, a)
    if blink:
        c.face(0, "eye").face(dur * 0.8, "eye_closed").face(dur * 0.8 + 0.09, "eye")
    return c


def roll(dur=0.5):
    c = Clip(dur, loop=True)
    for i in range(5):
        c.key(dur * i / 4, P(S.TUCK_ROLL, hp=-90 * i), LINEAR)
    c.face(0, "eye_closed")
    return c


def scrub(dur=0.6):
    c = Clip(dur, loop=True)
    c.key(0, S.SCRUB_A).key(dur / 2, S.SCRUB_B).key(dur, S.SCRUB_A)
    c.attach(0, "item_R", "rag")
    return c


# --- families ----------------------------------------------------------------

def player():
    a = {}
    a["站立呼吸"] = idle(1.6, S.COOL, S.COOL_IN)
    a["走路"] = walk(0.7, {"to": -2})
    a["奔跑"] = walk(0.46, None, S.RUN_BEATS)
    # three different blows: a jab, a hook, both hands flinging cards
    # The card leaves from the hand as posed on the frame before the event,
    # so each strike pose is already held then (`land`).
    a["普攻_1"] = _strike(0.5, S.FLICK_WIND, S.FLICK_HIT, S.GUARD, 0.07, 0.175, "Anim_event", snap=0.04,
                        over=1.12, land=0.02)
    a["普攻_2"] = _strike(0.5, S.HOOK_CARD_WIND, S.HOOK_CARD_HIT, S.GUARD, 0.08, 0.175, "Anim_event",
                        follow=S.HOOK_CARD_FOLLOW, snap=0.045, hold=0.1, land=0.02)
    a["普攻_3"] = _strike(0.55, S.FLING_WIND, S.FLING_HIT, S.GUARD, 0.09, 0.19, "Anim_event", hold=0.12,
                        over=1.3, land=0.02)
    for n in ("普攻_1", "普攻_2", "普攻_3"):  # the card leaves the hand on the strike
        ev = a[n].events[0][0]
        a[n].attach(0, "item_R", "card").attach(ev, "item_R", None)
    a["受击"] = _hurt(0.35, S.HURT_HEAD, S.GUARD)
    a["击飞"] = launched(0.6)
    a["弹起_1"] = bounce(0.34, S.BOUNCE_A, S.BOUNCE_B)
    a["弹起_2"] = bounce(0.4, S.BOUNCE_B, P(S.BOUNCE_A, lift=0.1))
    a["倒地起身"] = get_up(1.0, S.GUARD)
    a["死亡"] = death_lying(1.6, fade=False)  # the player may be revived
    c = Clip(0.8)
    c.key(0, S.COOL).key(0.18, S.GLASSES).key(0.3, S.STARE, OUT).key(0.62, S.STARE).key(0.8, S.COOL)
    c.attach(0, "glasses", "glasses").attach(0.3, "glasses", "glasses_glow").attach(0.66, "glasses", "glasses")
    c.event(0.3, "Anim_event")
    a["眼神杀"] = c
    c = Clip(0.8)
    c.key(0, S.GUARD).key(0.3, S.FOCUS, EASE).key(0.42, S.BURST, OUT).key(0.62, S.BURST).key(0.8, S.GUARD)
    c.face(0.1, None, "mouth_grin").face(0.7, None, "mouth")
    a["幻影启动"] = c
    c = Clip(1.2, loop=True)
    c.key(0, S.COOL).key(0.25, S.CARD_LOOK).key(0.6, P(S.CARD_LOOK, hd=-10, hR=0)).key(0.7, S.CARD_SNAP, OUT)
    c.key(0.95, S.CARD_SNAP).key(1.2, S.COOL)
    c.attach(0, "item_R", None).attach(0.08, "item_R", "card").attach(0.7, "item_R", None)
    c.event(0.7, "Anim_event")
    a["验牌"] = c
    c = Clip(1.2, loop=True)
    # the shoe is shown, the knee comes up (the wind-up), the heel taps down on the key
    c.key(0, S.COOL).key(0.3, S.SHOE_SHOW).key(0.5, S.SHOE_SHOW).key(0.6, S.SHOE_RAISE, IN).key(0.66, S.SHOE_TAP, OUT)
    c.key(0.8, S.SHOE_SHOW).key(1.2, S.COOL)
    c.event(0.66, "Anim_event")
    a["擦皮鞋"] = c
    c = Clip(0.7)
    c.key(0, S.COOL).key(0.1, S.AIM, OUT).key(0.16, S.AIM_KICK, OUT).key(0.34, S.AIM).key(0.7, S.AIM)
    c.attach(0, "item_R", "gun")
    a["射击"] = c
    return a


def minion(kind="common"):
    """The shared minion set; `kind` adds the thief's or the cat's reactions."""
    a = {}
    a["走路"] = walk(0.7 if kind != "kid" else 0.55, {"to": -4})
    a["斧头帮_轻攻击_1"] = _strike(0.6, S.CHOP_WIND, S.CHOP_HIT, S.GUARD, 0.1, 0.28, "attack_event", hold=0.12,
                                 snap=0.06)
    a["斧头帮_轻攻击_2"] = _strike(0.6, S.SWING_WIND, S.SWING_HIT, S.GUARD, 0.1, 0.27, "attack_event",
                                 follow=S.SWING_FOLLOW, hold=0.1, snap=0.06)
    c = _strike(0.6, S.TOSS_WIND, S.TOSS_HIT, S.GUARD, 0.1, 0.3, "attack_event", hold=0.1, snap=0.06)
    c.attach(0, "item_R", "card").attach(0.3, "item_R", None)
    a["赌徒_投牌"] = c
    a.update(hurts(S.GUARD))
    if kind == "thief":
        for n, pose in ((2, S.COWER), (3, S.HOP_SCARED)):
            a["受击_小偷_%d" % n] = _hurt(0.4, pose, S.GUARD)
    if kind == "cat":
        for n, pose in ((3, S.ARCH), (4, S.STARTLED)):
            c = _hurt(0.4, pose, S.GUARD)
            c.face(0, "eye_hurt", "mouth_hiss")
            a["受击_cat_%d" % n] = c
    a["击飞"] = spinning(0.4)
    a["弹起_1"] = bounce(0.34, S.BOUNCE_A, S.BOUNCE_B)
    a["弹起_2"] = Clip(0.4, loop=True).key(0, S.BOUNCE_B).key(0.2, S.BOUNCE_A).key(0.4, S.BOUNCE_B).face(0, "eye_hurt", "mouth_open")
    a["倒地"] = down(1.0, S.GUARD)
    a["死亡"] = death_lying(1.2)
    a["擦皮鞋"] = scrub(0.6)
    a["翻滚"] = roll(0.5)
    c = Clip(1.8, loop=True)
    c.key(0, S.PRAY_UP).key(0.9, S.PRAY_BOW).key(1.8, S.PRAY_UP)
    c.face(0, "eye_closed")
    a["坐_Tavi信徒"] = c
    return a


def brawler():
    a = {}
    a["站立"] = idle(1.2, S.GUARD, P(S.GUARD, to=-8, hd=2, sx=1.02, laR=112))
    a["走路"] = walk(0.75, {"to": -8, "uaR": 30, "laR": 100, "uaL": 44, "laL": 94})
    a["轻攻击_1"] = _strike(0.45, S.JAB_WIND, S.JAB_HIT, S.GUARD, 0.05, 0.16, "Attack_Actiom")
    a["轻攻击_2"] = _strike(0.5, S.CROSS_WIND, S.CROSS_HIT, S.GUARD, 0.07, 0.19, "Attack_Actiom")
    a["轻攻击_3"] = _strike(0.55, S.HOOK_WIND, S.HOOK_HIT, S.GUARD, 0.08, 0.22, "Attack_Actiom", snap=0.055)
    a["轻攻击_4"] = _strike(0.62, S.UPPER_WIND, S.UPPER_HIT, S.GUARD, 0.09, 0.26, "Attack_Actiom", hold=0.12,
                         snap=0.06)
    for n in range(1, 5):
        a["轻攻击_%d" % n].face(0, None, "mouth_open").face(a["轻攻击_%d" % n].duration - 0.1, None, "mouth")
    a.update(hurts(S.GUARD))
    a["击飞"] = launched(0.6)
    a["弹起1"] = bounce(0.36, S.BOUNCE_A, S.BOUNCE_B)
    a["倒地起身"] = get_up(1.0, S.GUARD)
    a["死亡"] = death_standing(1.6)
    return a


def sway_fist():
    a = {}
    c = Clip(0.8, loop=True)
    c.key(0, S.SWAY_A).key(0.2, P(S.BOXER, thR=30, shR=-10, thL=-26, shL=-40)).key(0.4, S.SWAY_B)
    c.key(0.6, P(S.BOXER, thR=-4, shR=-40, thL=6, shL=-10, to=-14)).key(0.8, S.SWAY_A)
    a["摇摆步"] = c
    c = _strike(0.7, S.HAYMAKER_WIND, S.HAYMAKER_HIT, S.BOXER, 0.12, 0.32, "Attack_Actiom", hold=0.14,
                snap=0.06, over=1.3)
    c.face(0.2, None, "mouth_open").face(0.6, None, "mouth")
    a["摇摆拳"] = c
    a.update(hurts(S.BOXER))
    a["击飞"] = launched(0.6)
    a["弹起1"] = bounce(0.36, S.BOUNCE_A, S.BOUNCE_B)
    a["倒地起身"] = get_up(1.0, S.BOXER)
    a["死亡"] = death_standing(1.6)
    return a


def god_demon():
    a = {}
    a["站立"] = idle(1.4, P(S.GUARD, uaR=20, laR=120, hR=40), P(S.GUARD, uaR=22, laR=124, hR=44, to=-8, sx=1.02))
    a["走路"] = walk(0.8, {"to": -6, "uaR": 20, "laR": 110, "hR": 30})
    heavy = {"snap": 0.07, "over": 1.4, "coil": 1.2}  # slower to load, carried further through
    a["轻攻击_1"] = _strike(0.5, S.PALM_WIND, S.PALM_HIT, S.GUARD, 0.06, 0.2, "Attack_Actiom", hold=0.12, **heavy)
    a["轻攻击_2"] = _strike(0.55, S.KICK_CHAMBER, S.KICK_HIT, S.GUARD, 0.07, 0.23, "Attack_Actiom", hold=0.13,
                         **heavy)
    # the second form opens with this lunge: its key stays well before 80 %
    c = _strike(0.65, S.DOUBLE_PALM_WIND, P(S.DOUBLE_PALM_HIT, x=0.3), S.GUARD, 0.09, 0.3, "Attack_Actiom",
                hold=0.15, **heavy)
    a["轻攻击_3"] = c
    a["轻攻击_4"] = _strike(0.62, S.UPPER_WIND, P(S.UPPER_HIT, uaL=60, laL=90), S.GUARD, 0.08, 0.27, "Attack_Actiom",
                         hold=0.14, **heavy)
    for n in range(1, 5):
        a["轻攻击_%d" % n].face(0, None, "mouth_open").face(a["轻攻击_%d" % n].duration - 0.1, None, "mouth")
    a.update(hurts(S.GUARD))
    a["击飞"] = launched(0.6)
    a["弹起1"] = bounce(0.36, S.BOUNCE_A, S.BOUNCE_B)
    a["弹起2"] = bounce(0.4, S.BOUNCE_B, P(S.BOUNCE_A, lift=0.1))
    a["倒地起身"] = get_up(1.0, S.GUARD)
    a["死亡"] = death_standing(1.8)
    return a


def boss():
    a = {}
    a["站立呼吸"] = idle(2.0, P(S.STAND, uaR=16, laR=30, uaL=10, laL=30), P(S.BREATH_IN, uaR=18, laR=32, uaL=12, laL=32))
    a["走路"] = walk(0.9, {"to": 2, "hd": 4})
    heavy = {"snap": 0.08, "over": 1.45, "coil": 1.25}  # the heaviest: long load, big carry
    c = _strike(0.7, P(S.PALM_WIND, x=-0.06), P(S.PALM_HIT, x=0.45), S.STAND, 0.1, 0.34, "Attack_Actiom", hold=0.16,
                **heavy)
    a["普攻_1"] = c
    c = _strike(0.6, S.TOSS_WIND, S.TOSS_HIT, S.STAND, 0.09, 0.3, "Attack_Actiom", hold=0.14, **heavy)
    c.attach(0, "item_R", "card").attach(0.3, "item_R", None)
    a["普攻_2"] = c
    c = Clip(0.8)
    crouch = P(S.SQUAT, uaR=0, laR=20, uaL=10, laL=20)
    c.key(0, S.STAND, OUT).key(0.14, blend(S.STAND, crouch, 0.8)).key(0.33, crouch, IN)
    c.key(0.4, P(S.CAST_UP, lift=0.06), OUT).key(0.6, blend(S.STAND, S.CAST_UP, 1.15)).key(0.8, S.STAND)
    c.event(0.4, "Attack_Actiom")
    a["掀桌"] = c
    c = Clip(1.0)
    c.key(0, S.STAND, OUT).key(0.24, S.CAST_UP).key(0.47, blend(S.STAND, S.CAST_UP, 1.12), IN)
    c.key(0.55, S.CAST_SLAM, OUT).key(0.78, blend(S.CAST_UP, S.CAST_SLAM, 1.2)).key(1.0, S.STAND)
    c.event(0.55, "Attack_Actiom")
    a["砸筹码"] = c
    c = Clip(0.8)
    c.key(0, S.STAND).key(0.3, S.ARMS_CROSS).key(0.55, S.ARMS_SPREAD, OUT).key(0.8, S.ARMS_CROSS)
    c.attach(0, "aura", "shield").color(0, "aura", "#ffffff00").color(0.55, "aura", "#ffffffff")
    a["改花色"] = c
    c = Clip(3.2)
    c.attach(0, "aura", "shield")
    for i in range(5):
        t = i * 0.8
        c.key(t, P(S.ARMS_CROSS, sx=1.0 if i % 2 == 0 else 1.025, hd=-8 if i % 2 == 0 else -4))
        c.color(t, "aura", "#ffffffff" if i % 2 == 0 else "#ffffffb0")
    a["改花色_循环"] = c
    c = Clip(0.9)
    c.key(0, S.STAND, OUT).key(0.2, S.BECKON_UP).key(0.43, blend(S.STAND, S.BECKON_UP, 1.12), IN)
    c.key(0.5, S.POINT, OUT).key(0.72, blend(S.BECKON_UP, S.POINT, 1.15)).key(0.9, S.STAND)
    c.event(0.5, "Attack_Actiom")
    a["召唤小弟"] = c
    a["擦皮鞋"] = scrub(0.7)
    a["受击1"] = _hurt(0.4, S.HURT_HEAD, S.STAND)
    for n, pose in ((2, S.HURT_GUT), (3, S.HURT_SIDE), (4, S.HURT_STAGGER)):
        a["受击%d" % n] = _hurt(0.4, pose, S.STAND)
    a["击飞"] = launched(0.6)
    a["弹起_1"] = bounce(0.36, S.BOUNCE_A, S.BOUNCE_B)
    a["弹起_2"] = bounce(0.42, S.BOUNCE_B, P(S.BOUNCE_A, lift=0.1))
    a["落地"] = Clip(0.4).key(0, S.LANDING, OUT).key(0.4, S.STAND)
    a["倒地起身"] = get_up(1.2, S.STAND)
    a["死亡"] = death_lying(2.0, fade=False)  # the victory panel follows; the body stays
    c = Clip(1.6, loop=True)
    c.key(0, S.FLOAT_A).key(0.8, S.FLOAT_B).key(1.6, S.FLOAT_A)
    c.color(0, "aura", "#ffffffc0").color(0.8, "aura", "#ffffffff").color(1.6, "aura", "#ffffffc0")
    c.attach(0, "aura", "heal").face(0, "eye_closed", "mouth")
    a["飞升回血"] = c
    c = Clip(1.5)
    c.key(0, S.STAND).key(0.35, P(S.SQUAT, uaR=20, laR=40, uaL=20, laL=40), IN).key(0.7, P(S.ARMS_SPREAD, air=True, lift=0.4), OUT)
    c.key(1.1, P(S.CAST_UP, air=True, lift=0.5)).key(1.5, P(S.ARMS_SPREAD, lift=0.0))
    c.color(0, "aura", "#ffffff00").color(0.7, "aura", "#ffffffff")
    c.face(0.7, None, "mouth_grin")
    a["尊者二飞升"] = c
    c = Clip(1.0)
    c.key(0, S.STAND).key(0.2, S.TAUNT_A).key(0.35, S.TAUNT_B).key(0.5, S.TAUNT_A).key(0.65, S.TAUNT_B).key(1.0, S.STAND)
    c.face(0.1, None, "mouth_grin").face(0.9, None, "mouth")
    a["嘲讽"] = c
    return a
