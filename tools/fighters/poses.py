"""The pose library: every posture a fighter takes, as rotation offsets from
the setup pose (see clip.py for the names and rig.py for the directions)."""
from clip import P, mirror

# --- standing --------------------------------------------------------------
STAND = P(uaR=6, laR=10, uaL=-4, laL=12, thR=4, thL=-3)
GUARD = P(to=-6, hd=4, uaR=32, laR=108, uaL=48, laL=98, hR=-10, thR=14, shR=-16, thL=-12, shL=-14)
GUARD_LOW = P(GUARD, thR=22, shR=-30, thL=-8, shL=-28, to=-10)      # knees bent, ready to spring
COOL = P(to=2, hd=3, uaR=-6, laR=24, hR=6, uaL=-10, laL=18, thR=7, shR=-4, thL=-5)
COOL_IN = P(COOL, to=4, hd=6, uaR=-4, uaL=-8, thR=6, sx=1.03)           # breathing in
BREATH_IN = P(STAND, to=2, hd=3, sx=1.02, uaR=8, uaL=-6)
BOXER = P(to=-10, hd=2, uaR=30, laR=120, uaL=52, laL=110, thR=18, shR=-24, thL=-14, shL=-18)

# --- walking and running (one half of each cycle; mirror for the other) ---
# contact: the near heel strikes in front; down: that knee gives under the
# weight, the body at its lowest; pass: the far leg swings by; up: the near
# leg pushes off straight, the body at its highest.
WALK_CONTACT = P(to=-3, thR=26, shR=-4, ftR=14, thL=-20, shL=-14, ftL=-8, uaR=-18, laR=14, uaL=20, laL=18)
WALK_DOWN = P(to=-6, hd=-2, thR=20, shR=-26, thL=-16, shL=-36, uaR=-12, laR=18, uaL=14, laL=22)
WALK_PASS = P(to=-3, thR=2, shR=-6, thL=10, shL=-62, uaR=2, laR=14, uaL=0, laL=16)
WALK_UP = P(to=-2, hd=2, thR=-14, shR=-2, ftR=8, thL=24, shL=-30, uaR=14, laR=14, uaL=-12, laL=16, lift=0.025)
RUN_CONTACT = P(to=-14, hd=6, thR=40, shR=-20, ftR=10, thL=-30, shL=-60, ftL=-25,
                uaR=-45, laR=95, uaL=60, laL=85)
RUN_DOWN = P(to=-18, hd=8, thR=30, shR=-50, thL=-14, shL=-90, uaR=-25, laR=95, uaL=40, laL=90)
RUN_PASS = P(to=-14, hd=6, thR=-10, shR=-30, thL=55, shL=-95, uaR=10, laR=90, uaL=5, laL=90, lift=0.06)
RUN_UP = P(to=-12, hd=4, thR=-34, shR=-16, ftR=20, thL=62, shL=-48, uaR=50, laR=80, uaL=-40, laL=95,
           lift=0.09)
SWAY_A = P(BOXER, to=-2, hd=-6, x=-0.06, thR=20, shR=-30, thL=-6, shL=-30)
SWAY_B = P(BOXER, to=-20, hd=8, x=0.06, thR=8, shR=-10, thL=-22, shL=-8)


def walk_keys(clip, dur, beats, extra=None):
    """A looping walk: the half cycle's beats (contact, down, pass, up), then
    the same beats on the other leg."""
    extra = extra or {}
    half = [P(b, **extra) for b in beats]
    seq = half + [mirror(b) for b in half]
    q = dur / len(seq)
    for i, pose in enumerate(seq):
        clip.key(i * q, pose)
    clip.key(dur, seq[0])
    return clip


WALK_BEATS = (WALK_CONTACT, WALK_DOWN, WALK_PASS, WALK_UP)
RUN_BEATS = (RUN_CONTACT, RUN_DOWN, RUN_PASS, RUN_UP)


# --- punches, throws, kicks ------------------------------------------------
JAB_WIND = P(GUARD, uaR=-8, laR=132, to=10, hd=8, thR=8, shR=-10, thL=-16, shL=-22, x=-0.04)   # weight back, fist cocked
JAB_HIT = P(GUARD, uaR=88, laR=2, hR=0, to=-14, hd=-2, thR=24, shR=-24, thL=-18, shL=-6, x=0.05)
CROSS_WIND = P(GUARD, uaL=-14, laL=128, uaR=44, laR=100, to=14, hd=6, thR=8, thL=-18, shL=-24, x=-0.04)
CROSS_HIT = P(GUARD, uaL=90, laL=0, hL=0, uaR=20, laR=120, to=-18, hd=-4, thR=26, shR=-28, thL=-22, shL=-4, x=0.07)
HOOK_WIND = P(GUARD, uaR=-10, laR=95, to=12, hd=4, thR=10)
HOOK_HIT = P(GUARD, uaR=78, laR=55, hR=-20, to=-22, hd=-6, thR=22, shR=-26, thL=-18, x=0.06)
UPPER_WIND = P(GUARD_LOW, uaR=-22, laR=80, to=-22, hd=-8, thR=32, shR=-50, thL=-6, shL=-44)
UPPER_HIT = P(GUARD, uaR=155, laR=38, hR=-10, to=8, hd=14, thR=8, shR=-4, thL=-16, shL=-4, lift=0.05, x=0.04)
KICK_CHAMBER = P(GUARD, thR=85, shR=-100, ftR=-20, to=6, uaR=40, laR=100, uaL=62, laL=90, thL=-4, shL=-8)
KICK_HIT = P(GUARD, thR=92, shR=-4, ftR=-18, to=16, hd=-6, uaR=24, laR=80, uaL=70, laL=60, thL=-6, shL=-6, x=0.04)
HAYMAKER_WIND = P(BOXER, uaR=-70, laR=60, to=26, hd=10, x=-0.08, thR=10, shR=-8, thL=-18, shL=-30)
HAYMAKER_HIT = P(BOXER, uaR=98, laR=12, hR=-10, to=-28, hd=-4, x=0.12, thR=30, shR=-32, thL=-24, shL=-4)
PALM_WIND = P(GUARD, uaR=30, laR=140, hR=40, to=10, uaL=80, laL=10, thR=8)
PALM_HIT = P(GUARD, uaR=92, laR=-6, hR=70, to=-16, uaL=20, laL=100, thR=34, shR=-34, thL=-26, shL=0, x=0.1)
DOUBLE_PALM_WIND = P(GUARD_LOW, uaR=10, laR=130, hR=40, uaL=20, laL=130, hL=40, to=14)
DOUBLE_PALM_HIT = P(GUARD, uaR=86, laR=-4, hR=70, uaL=94, laL=-4, hL=70, to=-18, thR=34, shR=-36, thL=-26, x=0.12)

# card throws of the player (the right hand holds the card). Where the hand is
# on the strike key is where the card leaves from: the game's card flies at
# that height: the strike poses put the hand where the fights are tuned for
# (普攻_1 (0.631, 1.529), 普攻_2 (0.683, 1.447), 普攻_3 (0.735, 1.457) from the
# root, facing right).
FLICK_WIND = P(GUARD, uaR=58, laR=128, hR=30, to=4, hd=4)
FLICK_HIT = P(GUARD, uaR=113.1, laR=-2, hR=-24, to=-14, hd=-2, thR=22, shR=-22, thL=-16, x=-0.06)  # at the head
BACKHAND_WIND = P(GUARD, uaR=140, laR=70, hR=20, to=6, hd=6, uaL=30, laL=90)
BACKHAND_HIT = P(GUARD, uaR=62, laR=-4, hR=-20, to=-16, hd=-4, uaL=10, laL=70, thR=26, shR=-28, thL=-18, x=0.05)
HOOK_CARD_WIND = P(GUARD, uaR=-24, laR=72, hR=30, to=16, hd=8, uaL=62, laL=84, thR=8, shR=-10, thL=-16, x=-0.03)
HOOK_CARD_HIT = P(GUARD, uaR=77.5, laR=81.9, hR=-30, to=-22, hd=-6, uaL=22, laL=112, thR=26, shR=-28, thL=-18, x=0.06)
HOOK_CARD_FOLLOW = P(HOOK_CARD_HIT, uaR=104, laR=104, hR=-40, to=-28, hd=-8, uaL=10, laL=120, x=0.08)  # wraps across
FLING_WIND = P(GUARD_LOW, uaR=194, laR=72, hR=30, uaL=186, laL=80, hL=30, to=16, hd=10, x=-0.05)   # both hands cocked
FLING_HIT = P(GUARD, uaR=109.3, laR=2, hR=-30, uaL=100, laL=0, hL=-24, to=-14, hd=-6, thR=36, shR=-40, thL=-28, shL=-4,
              x=0.04)  # flung apart
OVERHAND_WIND = P(GUARD, uaR=165, laR=85, hR=20, to=16, hd=10, uaL=80, laL=20, thR=30, shR=-12, thL=-10, shL=-20, x=-0.04)
OVERHAND_HIT = P(GUARD, uaR=70, laR=-6, hR=-30, to=-24, hd=-6, uaL=-20, laL=40, thR=36, shR=-40, thL=-28, shL=-4, x=0.1)

# axe chops and card throws of the minions
CHOP_WIND = P(GUARD, uaR=175, laR=45, hR=10, to=12, hd=10, uaL=70, laL=40, thR=12, shR=-10, x=-0.03)
CHOP_HIT = P(GUARD, uaR=58, laR=8, hR=-20, to=-28, hd=-8, uaL=20, laL=60, thR=32, shR=-36, thL=-22, x=0.08)
SWING_WIND = P(GUARD, uaR=-45, laR=30, hR=10, to=16, hd=4, uaL=70, laL=60, thR=8)
SWING_HIT = P(GUARD, uaR=100, laR=0, hR=-20, to=-16, hd=-4, uaL=-10, laL=50, thR=28, shR=-30, thL=-20, x=0.07)
SWING_FOLLOW = P(GUARD, uaR=135, laR=30, hR=-10, to=-10, hd=0, uaL=-20, laL=40, thR=26, shR=-28, thL=-18, x=0.07)
TOSS_WIND = P(GUARD, uaR=-80, laR=70, hR=40, to=18, hd=6, uaL=72, laL=30, thR=6, thL=-16, shL=-20, x=-0.03)
TOSS_HIT = P(GUARD, uaR=96, laR=4, hR=-30, to=-16, hd=-2, uaL=-10, laL=40, thR=24, shR=-24, thL=-18, x=0.05)

# --- reactions ---------------------------------------------------------------
HURT_HEAD = P(STAND, hd=30, to=18, uaR=48, laR=40, uaL=60, laL=30, thR=18, shR=-8, thL=-8, x=-0.07)
HURT_GUT = P(STAND, to=-32, hd=-6, uaR=26, laR=104, uaL=32, laL=96, thR=24, shR=-36, thL=12, shL=-30, x=-0.1)
HURT_SIDE = P(STAND, to=22, hd=14, uaR=-34, laR=20, uaL=72, laL=14, thR=6, thL=-14, shL=-10, x=-0.08)
HURT_STAGGER = P(STAND, hp=8, to=10, hd=22, uaR=120, laR=30, uaL=100, laL=40, thR=28, shR=-12, x=-0.1)
COWER = P(STAND, to=-30, hd=-24, uaR=130, laR=140, uaL=120, laL=135, thR=30, shR=-50, thL=20, shL=-50)
HOP_SCARED = P(STAND, to=-6, hd=10, uaR=160, laR=120, uaL=150, laL=125, thR=60, shR=-90, thL=40, shL=-90, air=True, lift=0.18)
ARCH = P(STAND, to=-22, hd=18, uaR=72, laR=40, hR=30, uaL=80, laL=30, thR=20, shR=-30, thL=-18, shL=-20)
STARTLED = P(STAND, to=8, hd=16, uaR=135, laR=10, uaL=115, laL=20, thR=40, shR=-10, thL=-40, shL=-10, air=True, lift=0.26)

# --- in the air --------------------------------------------------------------
LAUNCH_SNAP = P(hp=24, to=30, hd=40, uaR=112, laR=8, uaL=96, laL=18, thR=30, shR=-22, thL=-12, shL=-34, x=-0.1)
LAUNCHED = P(hp=55, to=16, hd=26, uaR=150, laR=24, uaL=128, laL=34, thR=36, shR=-44, thL=14, shL=-66)
LAUNCHED_B = P(LAUNCHED, to=22, hd=30, uaR=165, laR=10, uaL=140, laL=20, thR=44, shR=-30, thL=20, shL=-80)
TUMBLE_A = P(hp=20, to=-24, hd=-14, uaR=140, laR=60, uaL=100, laL=80, thR=90, shR=-110, thL=60, shL=-120)
TUMBLE_B = P(hp=20, to=-30, hd=-20, uaR=90, laR=110, uaL=150, laL=40, thR=70, shR=-130, thL=95, shL=-95)
BOUNCE_A = P(hp=82, to=6, hd=22, uaR=95, laR=30, uaL=70, laL=40, thR=34, shR=-40, thL=10, shL=-30)
BOUNCE_B = P(hp=70, to=-4, hd=10, uaR=150, laR=20, uaL=120, laL=30, thR=55, shR=-20, thL=30, shL=-60, lift=0.08)
TUCK_ROLL = P(to=-50, hd=-25, uaR=60, laR=120, uaL=70, laL=120, thR=125, shR=-140, thL=115, shL=-140)

# --- on the floor --------------------------------------------------------------
LIE = P(hp=90, to=0, hd=-12, uaR=24, laR=14, hR=-70, uaL=-14, laL=18, hL=-60, thR=8, shR=-12, thL=0, shL=-4, ftR=10, ftL=14, t1=-80, t2=-20)
LIE_LIFT = P(LIE, hd=-38, to=-10, uaR=100, laR=20, hR=10)
LIE_FACE = P(hp=-90, to=0, hd=14, uaR=150, laR=10, uaL=120, laL=20, thR=-4, shR=-10, thL=4, shL=-16, ftR=-60, ftL=-70)
SIT_UP = P(hp=24, to=-18, hd=-6, thR=92, shR=-110, thL=62, shL=-6, uaL=-46, laL=4, uaR=44, laR=64)
KNEEL = P(hp=0, to=-12, hd=-4, thR=86, shR=-88, thL=2, shL=-90, ftL=60, uaR=60, laR=34, uaL=6, laL=20)
RISE = P(STAND, to=-16, hd=-2, thR=34, shR=-44, thL=-10, shL=-30, uaR=40, laR=40, uaL=10, laL=30)
KNEEL_BOTH = P(hp=0, to=-14, hd=-26, thR=4, shR=-92, thL=-4, shL=-92, ftR=50, ftL=50, uaR=18, laR=10, uaL=12, laL=14)
FALLING_FWD = P(hp=-50, to=-6, hd=16, uaR=110, laR=20, uaL=90, laL=30, thR=-6, shR=-20, thL=10, shL=-30)
SQUAT = P(to=-36, hd=14, thR=100, shR=-128, thL=84, shL=-136, ftL=20)
SCRUB_A = P(SQUAT, uaR=62, laR=14, hR=-20, uaL=46, laL=40)
SCRUB_B = P(SQUAT, uaR=40, laR=44, hR=10, uaL=58, laL=16, to=-40)
LANDING = P(STAND, to=-24, hd=8, thR=46, shR=-74, thL=30, shL=-70, uaR=40, laR=30, uaL=60, laL=30)
SEIZA = P(to=-4, hd=-4, thR=86, shR=-172, ftR=-82, thL=80, shL=-172, ftL=-82)   # kneeling, sitting on the heels
PRAY_UP = P(SEIZA, to=4, hd=14, uaR=158, laR=12, uaL=146, laL=16)
PRAY_BOW = P(SEIZA, to=-62, hd=-6, uaR=150, laR=6, uaL=142, laL=10)

# --- skills and stunts ------------------------------------------------------------
GLASSES = P(COOL, uaR=118, laR=150, hR=-20, to=-4, hd=-8, thR=10, thL=-6)   # touches the sunglasses
STARE = P(COOL, hd=-12, to=-10, uaR=20, laR=60, hR=10, uaL=-14, laL=30, thR=14, shR=-10, thL=-8)  # glares over them
FOCUS = P(GUARD_LOW, uaR=-14, laR=44, uaL=-10, laL=40, to=-14, hd=-10, thR=26, shR=-46, thL=-10, shL=-42)
BURST = P(STAND, uaR=70, laR=4, uaL=86, laL=6, to=8, hd=14, thR=16, thL=-16, lift=0.05)
CARD_LOOK = P(COOL, uaR=76, laR=112, hR=-10, hd=-6, to=-2, uaL=-4, laL=40)
CARD_SNAP = P(COOL, uaR=100, laR=8, hR=-30, hd=0, to=-10, uaL=-8, laL=30, thR=14, x=0.03)
SHOE_SHOW = P(COOL, thR=38, shR=0, ftR=30, thL=-6, shL=-8, uaR=48, laR=-4, hR=-20, uaL=26, laL=118, to=-6, hd=-22)
SHOE_RAISE = P(SHOE_SHOW, thR=62, shR=-48, ftR=36, to=-2, hd=-16)   # the knee up before the tap
SHOE_TAP = P(SHOE_SHOW, thR=30, ftR=8)
AIM = P(COOL, uaR=92, laR=0, hR=0, to=-4, hd=-2, uaL=10, laL=30, thR=12, shR=-8, thL=-10)
AIM_KICK = P(AIM, uaR=106, laR=12, hR=10, to=4, hd=4)
CAST_UP = P(STAND, uaR=160, laR=16, uaL=150, laL=20, to=8, hd=14, thR=8, thL=-8)
CAST_SLAM = P(GUARD_LOW, uaR=60, laR=10, uaL=70, laL=10, to=-30, hd=-10, thR=40, shR=-62, thL=-16, shL=-56)
ARMS_CROSS = P(STAND, uaR=64, laR=112, uaL=76, laL=102, to=-4, hd=-8, thR=10, thL=-10)
ARMS_SPREAD = P(STAND, uaR=118, laR=4, uaL=100, laL=6, to=6, hd=12, thR=12, thL=-12)
BECKON_UP = P(STAND, uaR=165, laR=24, hR=20, uaL=20, laL=100, to=6, hd=14)
POINT = P(STAND, uaR=92, laR=0, hR=-10, uaL=16, laL=110, to=-6, hd=0, thR=16, shR=-14, thL=-12)
FLOAT_A = P(uaR=120, laR=10, uaL=104, laL=16, to=4, hd=10, thR=8, shR=-20, thL=-4, shL=-30, ftR=-40, ftL=-45, air=True, lift=0.18)
FLOAT_B = P(FLOAT_A, uaR=132, uaL=116, to=6, hd=14, lift=0.26)
TAUNT_A = P(STAND, uaR=70, laR=100, hR=40, uaL=20, laL=120, to=10, hd=16, thR=8)
TAUNT_B = P(TAUNT_A, laR=140, hR=70, to=14, hd=22, lift=0.02)
