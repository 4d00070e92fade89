"""Voice lines: Mandarin from espeak-ng, then shaped by sox into characters.

espeak-ng's "cmn-latn-pinyin" voice reads Chinese with the right tones (the
plain "cmn" voice reads its pinyin as English letters). Its raw output is thin
and buzzy, so each character gets a sox chain: a pitch shift (which moves the
formants too, so the speaker sounds bigger or smaller), EQ for chest and
presence, a compressor for the close, shouted feel of a fighting game, and a
room. A line can be mixed with effect layers (the army's entrance stinger, the
thud under a knockdown groan) from sfx.py.
"""

from __future__ import annotations

from dataclasses import dataclass
from pathlib import Path

from sfx import HEADROOM, Clip, decay, noise, tone
from soxkit import WAV_F32, Layer, espeak, sox, stat


@dataclass(frozen=True)
class Speaker:
    variant: str     # espeak-ng voice variant: the base timbre
    speed: int       # words per minute
    pitch: int       # espeak base pitch, 0..99
    chain: tuple     # sox effects after the silence trim


# Compressor settings shared by the speakers: fast attack, levels above -30 dB
# pushed together so shouted lines stay loud and clear over the music.
SHOUT = ("compand", "0.004,0.15", "6:-70,-70,-30,-16,-10,-8,0,-6", "-4", "-70", "0.004")

SPEAKERS = {
    # The player, the gambler god: deep, unhurried and pleased with himself.
    # Slow speech, a big downward shift, warm chest, a touch of chorus for a
    # larger-than-life sheen and a small club room.
    "gambler": Speaker("m3", 128, 32, (
        "highpass", 60, "pitch", -260, "bass", 6, 140, "equalizer", 300, "1.2q", 2,
        "equalizer", 2800, "1q", 4, "treble", -4, 6500, *SHOUT,
        "chorus", 0.8, 0.85, 40, 0.25, 0.3, 1.5, "-s",
        "pad", 0, 0.25, "reverb", 22, 60, 35, 100, 8, -8)),
    # The army (the boss): a booming brute, shifted far down, a little grit,
    # and a big hall behind him.
    "army": Speaker("m7", 118, 22, (
        "highpass", 50, "pitch", -480, "overdrive", 6, 15, "bass", 8, 110,
        "equalizer", 2200, "1q", 3, "treble", -6, 5000, *SHOUT,
        "pad", 0, 0.45, "reverb", 45, 40, 95, 100, 20, -5)),
    # Street brawlers: rough, quick and mid-pitched.
    "brawler": Speaker("croak", 175, 45, (
        "highpass", 120, "pitch", -120, "overdrive", 10, 20, "equalizer", 1800, "1q", 4,
        "lowpass", 5500, *SHOUT, "pad", 0, 0.12, "reverb", 12, 50, 30, 100, 0, -10)),
    # The god-demon's first form: serene and echoing, as from a temple.
    "deity": Speaker("m2", 140, 55, (
        "highpass", 90, "pitch", -80, "equalizer", 3000, "1q", 3, *SHOUT,
        "chorus", 0.7, 0.9, 55, 0.4, 0.25, 2, "-t",
        "pad", 0, 0.5, "reverb", 60, 40, 100, 100, 30, -3)),
    # Its second form: the same voice dragged down into a snarl.
    "demon": Speaker("m7", 150, 30, (
        "highpass", 50, "pitch", -750, "overdrive", 14, 25, "bass", 6, 100,
        "flanger", 2, 3, 0, 70, 0.5, "sine", 25, "lin", *SHOUT,
        "pad", 0, 0.45, "reverb", 50, 50, 90, 100, 15, -5)),
}


def speak(work: Path, speaker: str, text: str, name: str, speed: int | None = None,
          stretch: float = 1.0) -> Path:
    """Says `text` as `speaker` and returns the processed float WAV.

    `stretch` lengthens the take without changing its pitch (espeak gives a
    one-syllable cry the same short vowel whatever the speed).
    """
    s = SPEAKERS[speaker]
    raw = work / f"{name}-raw.wav"
    espeak(text, raw, f"cmn-latn-pinyin+{s.variant}", speed or s.speed, s.pitch)
    trimmed = work / f"{name}-trim.wav"
    out = work / f"{name}.wav"
    # espeak pads both ends with silence: cut it before the room is added.
    sox(str(raw), *WAV_F32, str(trimmed),
        "silence", "1", "0.01", "-48d", "reverse", "silence", "1", "0.01", "-48d", "reverse")
    # espeak stops its last vowel dead and the cuts land mid-sound: fades keep
    # them from clicking (a 0.1 s tail is what a real voice would do). The gain
    # leaves headroom for the EQ boosts (sox clips in fixed point).
    tail = min(0.1, 0.4 * stat(trimmed).seconds)
    tempo = ["tempo", "-s", 1.0 / stretch] if stretch != 1.0 else []
    sox(str(trimmed), *WAV_F32, str(out), "fade", "q", 0.006, "-0", tail,
        "pad", "0.005", "0", "gain", "-12", *tempo, *s.chain)
    return out


def line(speaker: str, text: str, speed: int | None = None, extra_layers=(), stretch: float = 1.0) -> callable:
    """A recipe: one spoken line, optionally over effect layers."""
    def make(work: Path) -> Clip:
        spoken = speak(work, speaker, text, "line", speed, stretch)
        return Clip([Layer([], 0.0, 0.0, spoken), *extra_layers], peak_db=-1.0, fade_out=0.06)
    return make


def grunt(speaker: str, text: str, thump_hz: float, speed: int = 160) -> callable:
    """A short pain grunt riding on a body-blow thump."""
    body = [
        Layer(tone(0.16, "sine", thump_hz, thump_hz / 3) + decay(0.16), -6),
        Layer(noise(0.04, "whitenoise", thump_hz / 400) + ["bandpass", 1500, "1q"] + decay(0.04), -12),
    ]
    return line(speaker, text, speed, body, stretch=1.5)


# The army's entrance: a low boom and a brass-like stab under the line.
_ARMY_STING = [
    Layer(tone(1.2, "sine", 65, 32) + decay(1.2, 0.002), -4),
    Layer(noise(1.0, "brownnoise", 0.6) + ["lowpass", 300] + decay(1.0, 0.003), -8),
    Layer(["synth", 1.4, "sawtooth", "73.42", "synth", 1.4, "sawtooth", "mix", "110",
           "synth", 1.4, "sawtooth", "mix", "146.83", *HEADROOM, "lowpass", 1200, "fade", "q", 0.01, 1.4, 1.0], -10),
    Layer(noise(1.4, "whitenoise", 0.2) + ["highpass", 4000] + decay(1.4, 0.002), -18),
]

# The army knocked down: his groan over a heavy double thud.
_ARMY_FALL = [
    Layer(tone(0.5, "sine", 80, 28) + decay(0.5), -2, at=0.05),
    Layer(noise(0.4, "brownnoise", 0.9) + ["lowpass", 350] + decay(0.4), -6, at=0.05),
    Layer(tone(0.35, "sine", 70, 30) + decay(0.35), -8, at=0.32),
]

RECIPES = {
    "voice/gambler_eye_kill": line("gambler", "眼神杀！"),
    "voice/gambler_check_cards": line("gambler", "我要验牌！"),
    "voice/gambler_cards_fine": line("gambler", "牌没有问题。"),
    "voice/gambler_shine_shoes": line("gambler", "给我擦皮鞋！"),
    "voice/gambler_reveal": line("gambler", "开牌！"),
    # Every minion death cuts the other effects for this: keep it brief.
    "voice/gambler_defeat": line("gambler", "下一个。", 165),
    "voice/gambler_hurt_line": line("gambler", "小瘪三！"),
    "voice/hurt_1": grunt("gambler", "呃！", 150),
    "voice/hurt_2": grunt("gambler", "啊！", 130),
    "voice/hurt_3": grunt("gambler", "哎！", 170),
    "voice/hurt_4": grunt("gambler", "哼！", 120),
    "voice/army_enter": line("army", "大军驾到！", None, _ARMY_STING),
    "voice/army_down": line("army", "啊……", 150, _ARMY_FALL),
    "voice/boss_attack_1": line("army", "喝！", 200),
    "voice/boss_attack_2": line("army", "滚开！", 190),
    "voice/boss_attack_3": line("army", "哈！", 200),
    "voice/brawler_attack_1": line("brawler", "哈！"),
    "voice/brawler_attack_2": line("brawler", "嘿！"),
    "voice/brawler_attack_3": line("brawler", "看打！"),
    "voice/brawler_hurt_1": grunt("brawler", "哎哟！", 160, 190),
    "voice/brawler_hurt_2": grunt("brawler", "啊！", 140),
    "voice/brawler_hurt_3": grunt("brawler", "呃！", 180),
    "voice/demon_attack_1": line("deity", "看招！"),
    "voice/demon_attack_2": line("demon", "杀！", 170),
    "voice/demon_hurt": grunt("demon", "呃啊！", 110, 190),
}
