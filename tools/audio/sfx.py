"""Sound effects synthesised with sox: layered noise bursts, swept tones and envelopes.

Each recipe returns a Clip: the layers to mix and how to master them. A layer
is one sox effect chain that starts with `synth` (see soxkit.Layer). Variants
of one sound (the four hits, the six card throws) come from one function with
a row of parameters per variant, so they belong together but never repeat.

Noise in sox runs from a fixed seed (-R), so every `synth noise` starts with
the same samples; `noise(..., skip=)` starts at a different point of that
stream so two layers (or two variants) do not share their grain.
"""

from __future__ import annotations

import random
from dataclasses import dataclass, field

from soxkit import Layer


@dataclass
class Clip:
    layers: list[Layer]
    peak_db: float = -1.0        # final peak; quieter for UI so menus do not shout
    fade_out: float = 0.02       # tail fade, so a clip never ends on a step
    extra: list = field(default_factory=list)  # mastering effects after the mix
    quality: float = 4.0         # oggenc quality; short clips cost little either way


# ---- building blocks --------------------------------------------------------

# synth makes full-scale audio; filters after it overshoot (sox works in fixed
# point and would clip), so every generator is followed by this much headroom.
HEADROOM = ["gain", -9]


def noise(dur: float, colour: str = "whitenoise", skip: float = 0.0) -> list:
    """`dur` seconds of noise, taken `skip` seconds into the seeded stream."""
    if skip <= 0:
        return ["synth", dur, colour, *HEADROOM]
    return ["synth", dur + skip, colour, "trim", skip, *HEADROOM]


def tone(dur: float, wave: str, f0: float, f1: float | None = None) -> list:
    """A tone, swept exponentially (a fixed number of semitones per second) to f1.

    The sweep uses sox's "-" form: its "/" form breaks the waveform of this
    sox build (a sawtooth swept with "/" comes out as a DC offset).
    """
    freq = f"{f0:g}" if f1 is None else f"{f0:g}-{f1:g}"
    return ["synth", dur, wave, freq, *HEADROOM]


def decay(dur: float, attack: float = 0.001, power: int = 2) -> list:
    """A percussive envelope: a quick rise and a fall to silence at `dur`.

    One sox fade is gentle; applying it `power` times gives the steeper,
    exponential-looking fall of a struck object.
    """
    chain = ["fade", "q", attack, dur, dur - attack]
    for _ in range(power - 1):
        chain += ["fade", "q", 0, dur, dur]
    return chain


def swell(dur: float, peak_at: float) -> list:
    """Rise to the peak at `peak_at`, then fall: the shape of a swing passing by."""
    return ["fade", "h", peak_at, dur, dur - peak_at]


def pad_tail(seconds: float) -> list:
    """Room for a reverb tail (sox reverb does not lengthen the audio by itself)."""
    return ["pad", 0, seconds]


def reverb(amount: float, room: float = 60, pre_delay: float = 0, wet_db: float = -4) -> list:
    return ["reverb", amount, 50, room, 100, pre_delay, wet_db]


# ---- impacts ----------------------------------------------------------------

def hit(v: int) -> Clip:
    """Punch impacts: a falling sine thump, a band of noise for the smack, a click."""
    f0, f1, body, band, smack, skip = [
        (170, 50, 0.16, 1800, 0.05, 0.10),
        (140, 45, 0.20, 1200, 0.06, 0.37),
        (215, 62, 0.13, 2600, 0.04, 0.61),
        (155, 42, 0.22, 1500, 0.07, 0.88),
    ][v - 1]
    return Clip([
        Layer(tone(body, "sine", f0, f1) + decay(body)),
        Layer(noise(body * 0.7, "brownnoise", skip) + ["lowpass", 700] + decay(body * 0.7, power=3), -5),
        Layer(noise(smack, "whitenoise", skip) + ["bandpass", band, "1.1q"] + decay(smack), -2),
        Layer(noise(0.012, "whitenoise", skip + 0.05) + ["highpass", 3500] + decay(0.012, 0.0003), -9),
    ], peak_db=-1.0, extra=["overdrive", 5 + v, 20], fade_out=0.015)


def land(v: int) -> Clip:
    """Body hitting the floor: deeper and longer than a punch, with a little debris."""
    f0, f1, dur, debris, skip = [
        (95, 34, 0.34, 900, 0.2),
        (110, 38, 0.30, 1200, 0.5),
        (85, 30, 0.40, 700, 0.8),
    ][v - 1]
    return Clip([
        Layer(tone(dur, "sine", f0, f1) + decay(dur)),
        Layer(noise(dur * 0.8, "brownnoise", skip) + ["lowpass", 380] + decay(dur * 0.8), -3),
        Layer(noise(0.14, "pinknoise", skip) + ["bandpass", debris, "0.9q"] + decay(0.14, power=3), -10, at=0.008),
        Layer(noise(0.09, "pinknoise", skip + 0.3) + ["bandpass", debris * 1.6, "1q"] + decay(0.09, power=3), -17, at=0.07),
    ], peak_db=-1.0, extra=["overdrive", 4, 10])


def explosion() -> Clip:
    return Clip([
        Layer(noise(1.6, "brownnoise", 0.3) + ["lowpass", 900] + decay(1.6, 0.004)),
        Layer(tone(0.9, "sine", 70, 24) + decay(0.9, 0.002), -1),
        Layer(noise(0.08, "whitenoise", 0.1) + ["highpass", 800] + decay(0.08, 0.0005), -4),
        Layer(noise(1.2, "whitenoise", 0.9) + ["bandpass", 2500, "1q", "tremolo", 17, 100] + decay(1.2, 0.02, 3), -16, at=0.05),
    ], peak_db=-1.0, extra=["overdrive", 12, 20] + pad_tail(0.4) + reverb(40, 80), fade_out=0.3)


def wood_smash() -> Clip:
    """A crate taking a hit: a knock with wood's hollow ring, then splinters."""
    cracks = [(0.0, 1300, 0), (0.022, 2300, -3), (0.055, 1700, -5), (0.095, 2900, -8), (0.15, 1500, -11)]
    layers = [
        Layer(tone(0.14, "sine", 330, 190) + decay(0.14), -2),
        Layer(tone(0.16, "sine", 120, 60) + decay(0.16), -4),
        Layer(noise(0.35, "whitenoise", 0.4) + ["highpass", 2500, "tremolo", 31, 90] + decay(0.35, 0.01, 3), -15, at=0.03),
    ]
    for i, (at, band, gain) in enumerate(cracks):
        layers.append(Layer(noise(0.035, "whitenoise", 0.1 + i * 0.07) + ["bandpass", band, "1.3q"] + decay(0.035, 0.0005), gain, at=at))
    return Clip(layers, peak_db=-1.0, extra=["overdrive", 3, 10])


def item_drop() -> Clip:
    """A payout: a cartoon pop as the item leaves, two soft bounces and a chime."""
    return Clip([
        Layer(tone(0.07, "sine", 380, 950) + decay(0.07, 0.002, 1), -3),
        Layer(tone(0.12, "sine", 150, 70) + decay(0.12), -2, at=0.20),
        Layer(tone(0.08, "sine", 170, 80) + decay(0.08), -9, at=0.34),
        Layer(tone(0.45, "sine", 1318.5) + decay(0.45, 0.003), -7, at=0.20),
        Layer(tone(0.40, "sine", 1975.5) + decay(0.40, 0.003, 3), -11, at=0.21),
    ], peak_db=-2.0)


def chip_slam() -> Clip:
    """A stack of heavy chips slammed down: clay clacks, a boom, then chips rattling."""
    layers = [
        Layer(tone(0.6, "sine", 78, 30) + decay(0.6, 0.002)),
        Layer(noise(0.5, "brownnoise", 1.1) + ["lowpass", 260] + decay(0.5), -3),
    ]
    for i, (at, gain) in enumerate([(0, -1), (0.011, -4), (0.02, -3), (0.033, -7), (0.05, -9)]):
        layers.append(Layer(noise(0.009, "whitenoise", 0.05 + i * 0.03) + ["bandpass", 3800, "2q"] + decay(0.009, 0.0003), gain, at=at))
    rng = random.Random(41)  # rattle positions: fixed, so reruns match
    for i in range(12):
        at = 0.07 + rng.random() * 0.38
        band = 2800 + rng.random() * 2400
        gain = -12 - 14 * (at - 0.07) / 0.38 - rng.random() * 4
        layers.append(Layer(noise(0.006, "whitenoise", 0.3 + i * 0.02) + ["bandpass", band, "2.5q"] + decay(0.006, 0.0002), gain, at=at))
    return Clip(layers, peak_db=-1.0, extra=["overdrive", 4, 10] + pad_tail(0.2) + reverb(25, 40), fade_out=0.08)


def stand_hit() -> Clip:
    """The shawarma stand struck: a grill pan's inharmonic clang over a thump, with a sizzle."""
    partials = [(440, 0.55, 0), (1067, 0.40, -4), (1894, 0.30, -7), (2720, 0.22, -10), (3610, 0.14, -13)]
    layers = [Layer(tone(d, "sine", f) + decay(d, 0.001, 3), g) for f, d, g in partials]
    layers.append(Layer(tone(0.12, "sine", 160, 60) + decay(0.12), -3))
    layers.append(Layer(noise(0.45, "pinknoise", 0.2) + ["highpass", 3000] + swell(0.45, 0.05), -22))
    return Clip(layers, peak_db=-1.5)


# ---- swings and throws ------------------------------------------------------

def whiff(v: int) -> Clip:
    """An enemy swing missing: a narrow band of noise bending past the ear over a broad rush.

    The envelope goes on before `bend`: the pitch bender starts with a short
    latency, and a quiet start hides its first frames.
    """
    dur, band, up, skip = [(0.30, 700, 900, 0.2), (0.34, 560, 700, 0.6), (0.27, 900, 1100, 1.0)][v - 1]
    half = dur * 0.42
    bend = ["bend", f"0,{up},{half:.3f}", f"0,{-up - 500},{dur - half - 0.02:.3f}"]
    return Clip([
        Layer(noise(dur, "pinknoise", skip) + ["bandpass", band, "2.5q"] + swell(dur, half) + bend),
        Layer(noise(dur, "pinknoise", skip + 0.4) + ["bandpass", band * 1.8, "0.6q"] + swell(dur, half) + bend, -6),
        Layer(noise(dur, "whitenoise", skip + 0.8) + ["bandpass", band * 4, "2q"] + swell(dur, half) + bend, -14),
    ], peak_db=-2.0)


def card(v: int) -> Clip:
    """The player's card throws: a flick of the wrist, then the card's paper flutter."""
    dur, band, flutter, up, skip = [
        (0.18, 2600, 48, 600, 0.1), (0.20, 3000, 55, 500, 0.3), (0.16, 3400, 62, 800, 0.5),
        (0.22, 2300, 44, 400, 0.7), (0.19, 3800, 70, 700, 0.9), (0.24, 2800, 52, 300, 1.1),
    ][v - 1]
    return Clip([
        Layer(noise(0.005, "whitenoise", skip) + ["highpass", 2500] + decay(0.005, 0.0002, 1), -2),
        Layer(noise(dur, "whitenoise", skip + 0.2) + ["bandpass", band, "0.9q", "tremolo", flutter, 55,
              "bend", f"0,{up},{dur * 0.8:.3f}"] + swell(dur, dur * 0.3), -1, at=0.004),
        Layer(noise(dur, "pinknoise", skip) + ["bandpass", band / 3, "0.7q"] + swell(dur, dur * 0.25), -8, at=0.004),
    ], peak_db=-2.0)


def card_throw() -> Clip:
    """Enemy and boss cards: a lower, heavier thwip than the player's."""
    dur = 0.22
    return Clip([
        Layer(noise(0.006, "whitenoise", 0.45) + ["highpass", 1800] + decay(0.006, 0.0002, 1), -3),
        Layer(noise(dur, "pinknoise", 0.75) + ["bandpass", 1500, "0.8q", "tremolo", 38, 45,
              "bend", f"0,-500,{dur * 0.8:.3f}"] + swell(dur, 0.05), 0, at=0.004),
    ], peak_db=-2.0)


def axe_swing() -> Clip:
    """The axe gang's chop: a heavy low swoosh and the blade's thin ring."""
    dur = 0.36
    return Clip([
        Layer(noise(dur, "pinknoise", 1.3) + ["bandpass", 420, "0.8q", "bend", "0,-450,0.3"] + swell(dur, 0.14)),
        Layer(noise(dur, "whitenoise", 1.6) + ["bandpass", 1500, "1q", "bend", "0,-450,0.3"] + swell(dur, 0.14), -10),
        Layer(tone(0.28, "sine", 2310) + ["tremolo", 22, 40] + swell(0.28, 0.1), -20, at=0.05),
        Layer(tone(0.28, "sine", 3467) + swell(0.28, 0.1), -24, at=0.05),
    ], peak_db=-2.0)


# ---- magic and machines -----------------------------------------------------

def thunder() -> Clip:
    """The phantom buff: an electric zap, a crack and a rolling rumble."""
    return Clip([
        Layer(noise(0.06, "whitenoise", 0.2) + ["highpass", 1200, "overdrive", 20] + decay(0.06, 0.0005), -1),
        Layer(tone(0.18, "sawtooth", 2600, 140) + ["lowpass", 4000] + decay(0.18, 0.001, 1), -7),
        Layer(noise(1.1, "brownnoise", 0.5) + ["lowpass", 260, "tremolo", 6, 70] + decay(1.1, 0.04), 0, at=0.04),
        Layer(noise(0.8, "pinknoise", 0.9) + ["lowpass", 650, "tremolo", 9, 60] + decay(0.8, 0.05), -9, at=0.1),
    ], peak_db=-1.0, extra=pad_tail(0.25) + reverb(50, 90), fade_out=0.2)


def absorb() -> Clip:
    """A minion sucked into the boss: a reversed, rising swell that ends in a pop."""
    dur = 0.5
    return Clip([
        Layer(noise(dur, "pinknoise", 0.35) + ["bandpass", 1100, "1q", "bend", f"0,-1000,{dur - 0.05}"]
              + decay(dur, 0.001) + ["reverse"]),
        Layer(tone(dur, "sine", 300, 1300) + ["fade", "l", dur, dur, 0], -12),
        Layer(tone(0.06, "sine", 900, 300) + decay(0.06, 0.001, 1), -4, at=dur),
    ], peak_db=-2.0)


def gunshot() -> Clip:
    """The cutscene's shot: a hard crack, a short boom and the street's echo."""
    return Clip([
        Layer(noise(0.03, "whitenoise", 0.6) + ["highpass", 900, "overdrive", 25] + decay(0.03, 0.0003)),
        Layer(tone(0.25, "sine", 150, 40) + decay(0.25, 0.001), -1),
        Layer(noise(0.2, "brownnoise", 0.9) + ["lowpass", 1500] + decay(0.2, 0.001), -4),
    ], peak_db=-1.0, extra=pad_tail(0.6) + reverb(60, 100, 10, -2), fade_out=0.25)


def heal() -> Clip:
    """The boss healing: a rising sparkle arpeggio over a warm swelling pad."""
    layers = [Layer(tone(0.6, "sine", f) + decay(0.6, 0.004), -3 - i, at=i * 0.08)
              for i, f in enumerate([1046.5, 1318.5, 1568.0, 2093.0, 2637.0])]
    layers.append(Layer(tone(0.9, "triangle", 523.25, 1046.5) + ["tremolo", 8, 40] + swell(0.9, 0.5), -6))
    layers.append(Layer(noise(0.9, "whitenoise", 0.2) + ["highpass", 6000] + swell(0.9, 0.4), -24))
    return Clip(layers, peak_db=-2.0, extra=["chorus", 0.7, 0.9, 55, 0.4, 0.25, 2, "-t"] + pad_tail(0.4) + reverb(60, 80),
                fade_out=0.3)


def laser() -> Clip:
    """The eye laser: a descending zap into a buzzing, phasing beam (0.6 s long)."""
    beam = 0.62
    return Clip([
        Layer(tone(0.09, "sawtooth", 3200, 900) + ["lowpass", 5000] + decay(0.09, 0.001, 1), -2),
        Layer(tone(beam, "sawtooth", 820, 700) + ["tremolo", 31, 45, "lowpass", 3200, "phaser", 0.8, 0.74, 3, 0.4, 1.2, "-t"]
              + ["fade", "q", 0.02, beam, 0.12], -3, at=0.03),
        Layer(tone(beam, "square", 1645, 1400) + ["lowpass", 4000] + ["fade", "q", 0.03, beam, 0.15], -16, at=0.03),
        Layer(noise(beam, "whitenoise", 0.3) + ["bandpass", 5000, "1q"] + ["fade", "q", 0.02, beam, 0.15], -20, at=0.03),
    ], peak_db=-2.0)


def suit_change() -> Clip:
    """The boss changes suit: a card riffle, a rising shimmer and a bright ting."""
    return Clip([
        Layer(noise(0.5, "whitenoise", 0.8) + ["bandpass", 3500, "1q", "tremolo", 28, 100] + swell(0.5, 0.2), -2),
        Layer(tone(0.7, "sine", 600, 1800) + ["tremolo", 12, 50] + swell(0.7, 0.5), -8),
        Layer(tone(0.45, "sine", 2637.0) + decay(0.45, 0.002), -6, at=0.55),
        Layer(tone(0.40, "sine", 3951.1) + decay(0.40, 0.002, 3), -12, at=0.56),
    ], peak_db=-2.0, extra=["chorus", 0.7, 0.9, 50, 0.4, 0.3, 2, "-s"] + pad_tail(0.3) + reverb(40, 60), fade_out=0.2)


# ---- interface ---------------------------------------------------------------

def ui_blocked() -> Clip:
    """Refused: two low, buzzy blips."""
    return Clip([
        Layer(tone(0.075, "square", 196) + ["lowpass", 1400] + ["fade", "q", 0.003, 0.075, 0.02]),
        Layer(tone(0.09, "square", 175) + ["lowpass", 1400] + ["fade", "q", 0.003, 0.09, 0.03], 0, at=0.105),
    ], peak_db=-4.0)


def ui_pause() -> Clip:
    """The pause panel: a soft two-note fall."""
    return Clip([
        Layer(tone(0.11, "triangle", 987.8) + decay(0.11, 0.004, 1)),
        Layer(tone(0.16, "triangle", 740.0) + decay(0.16, 0.004, 1), -1, at=0.08),
    ], peak_db=-5.0)


def ui_big_button() -> Clip:
    """The main buttons: a tactile click and a bright rising chime."""
    return Clip([
        Layer(noise(0.004, "whitenoise", 0.2) + ["highpass", 2000] + decay(0.004, 0.0002, 1), -2),
        Layer(tone(0.05, "sine", 500, 900) + decay(0.05, 0.001, 1), -6),
        Layer(tone(0.16, "triangle", 659.3) + decay(0.16, 0.003), -3, at=0.02),
        Layer(tone(0.14, "sine", 1318.5) + decay(0.14, 0.003), -8, at=0.03),
    ], peak_db=-3.0)


def victory() -> Clip:
    """A short brass fanfare with a snare roll, a crash and two timpani strokes."""
    def brass(freq: float, dur: float) -> list:
        # Two slightly detuned saws (the second synth mixes onto the first) for body.
        return (["synth", dur, "sawtooth", f"{freq:g}", "synth", dur, "sawtooth", "mix", f"{freq * 1.004:g}",
                 *HEADROOM, "lowpass", 2600, "lowpass", 4500]
                + ["fade", "q", 0.015, dur, min(0.25, dur * 0.5)])

    for_notes = [(0.00, 392.0, 0.14), (0.13, 523.25, 0.14), (0.26, 659.26, 0.14), (0.39, 783.99, 0.18)]
    layers = [Layer(brass(f, d), -4, at=t) for t, f, d in for_notes]
    for f in (523.25, 659.26, 783.99, 1046.5):
        layers.append(Layer(brass(f, 1.9) + ["tremolo", 5.5, 12], -6, at=0.55))
    for i in range(12):  # roll into the chord, growing louder
        layers.append(Layer(noise(0.05, "whitenoise", 0.1 + i * 0.05) + ["bandpass", 2500, "0.6q"] + decay(0.05, 0.001),
                            -20 + i * 1.2, at=i * 0.042))
    layers.append(Layer(noise(1.8, "whitenoise", 0.7) + ["highpass", 3500] + decay(1.8, 0.002), -15, at=0.55))
    layers.append(Layer(tone(0.8, "sine", 98.0, 92.0) + decay(0.8, 0.003), -2, at=0.55))
    layers.append(Layer(tone(0.9, "sine", 65.4, 62.0) + decay(0.9, 0.003), -2, at=1.3))
    return Clip(layers, peak_db=-1.0, extra=pad_tail(0.5) + reverb(45, 80), fade_out=0.5)


def cat(v: int) -> Clip:
    """A meow: a buzzy tone bent up and down through two mouth-like resonances."""
    dur, f0, up, down = [(0.5, 520, 500, -700), (0.7, 450, 650, -900)][v - 1]
    bend = ["bend", f"0.02,{up},{dur * 0.3:.3f}", f"0.05,{down},{dur * 0.5:.3f}"]
    return Clip([
        Layer(tone(dur, "sawtooth", f0) + bend + ["bandpass", 1400, "1.5q"] + swell(dur, dur * 0.3)),
        Layer(tone(dur, "sawtooth", f0) + bend + ["bandpass", 3000, "2q"] + swell(dur, dur * 0.3), -6),
    ], peak_db=-3.0)


def _variants(make, count: int, slug: str) -> dict:
    return {f"sfx/{slug}_{v}": (lambda v=v: make(v)) for v in range(1, count + 1)}


RECIPES = {
    **_variants(hit, 4, "hit"),
    **_variants(land, 3, "land"),
    **_variants(whiff, 3, "whiff"),
    **_variants(card, 6, "card"),
    **_variants(cat, 2, "cat"),
    "sfx/card_throw": card_throw,
    "sfx/axe_swing": axe_swing,
    "sfx/explosion": explosion,
    "sfx/wood_smash": wood_smash,
    "sfx/item_drop": item_drop,
    "sfx/chip_slam": chip_slam,
    "sfx/stand_hit": stand_hit,
    "sfx/thunder": thunder,
    "sfx/absorb": absorb,
    "sfx/gunshot": gunshot,
    "sfx/heal": heal,
    "sfx/laser": laser,
    "sfx/suit_change": suit_change,
    "sfx/ui_blocked": ui_blocked,
    "sfx/ui_pause": ui_pause,
    "sfx/ui_big_button": ui_big_button,
    "sfx/victory": victory,
}
