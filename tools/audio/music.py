"""The three music loops: menu, street (the fights) and boss.

How a loop is made:
1. Instruments are sox patches (sfx-style layers): each note an instrument
   plays is rendered once per pitch, as a sample of fixed length.
2. A small sequencer places the samples on one stem per instrument. The stem
   is exactly one loop long and every note that rings past the end wraps to
   the start, so the stem is periodic to the sample.
3. Stem effects (reverb, echo, compression) run on three copies of the stem
   laid end to end; the middle copy is kept. Its start already carries the
   reverb tail of the copy before it, so the effects are periodic too.
4. The stems are balanced by fixed gains, summed and mastered the same way, then
   written without dither: the last sample leads into the first as smoothly as
   any two neighbours inside the loop.

The game restarts a track when its length has run out (it does not loop the
source), so a file is one loop: sample-exact, nothing to crossfade. The boss
track is the exception: both music managers count down its length during the
boss fight, and a restart from either would stack or cut the music, so the
boss file is its loop repeated past fifteen minutes (longer than any fight).
"""

from __future__ import annotations

import array
import math
import operator
from dataclasses import dataclass, field
from itertools import repeat
from pathlib import Path
from typing import Callable

from sfx import HEADROOM, decay, noise, swell, tone
from soxkit import RATE, RAW_F32, Layer, encode_ogg, mix_layers, read_f32, sox, write_f32

# ---- pitches ------------------------------------------------------------------

_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name: str) -> int:
    """"A4" -> 69, "F#5" -> 78, "Bb3" -> 58."""
    step = _STEPS[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        step += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + step


def hz(note: int) -> float:
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


# ---- instruments -----------------------------------------------------------------

@dataclass(frozen=True)
class Instrument:
    patch: Callable[[float], list]  # frequency -> sox layers (unpitched: argument ignored)
    length: float                   # rendered sample length, s: the longest a note can ring
    release: float                  # fade after the note's gate closes, s
    one_shot: bool = False          # drums: always ring out, whatever the note's length


def _two(wave: str, f: float, detune: float, dur: float) -> list:
    """Two oscillators a few cents apart (the second synth mixes onto the first)."""
    return ["synth", dur, wave, f"{f:.4f}", "synth", dur, wave, "mix", f"{f * detune:.4f}", *HEADROOM]


INSTRUMENTS = {
    # Pitched voices.
    "epiano": Instrument(lambda f: [
        Layer(tone(2.0, "sine", f) + ["tremolo", 4.5, 22] + decay(2.0, 0.003)),
        Layer(tone(0.5, "sine", f * 4) + decay(0.5, 0.001, 3), -16),
        Layer(tone(1.2, "triangle", f * 2) + decay(1.2, 0.002, 3), -12),
    ], 2.0, 0.12),
    "vibes": Instrument(lambda f: [
        Layer(tone(1.6, "sine", f) + ["tremolo", 5.5, 35] + decay(1.6, 0.002)),
        Layer(tone(0.6, "sine", f * 2.76) + decay(0.6, 0.001, 3), -12),
        Layer(tone(0.25, "sine", f * 5.4) + decay(0.25, 0.001, 3), -18),
    ], 1.6, 0.15),
    "pluck_bass": Instrument(lambda f: [
        Layer(["synth", 1.2, "pluck", f"{f:.4f}", *HEADROOM, "lowpass", 1600]),
        Layer(tone(1.2, "sine", f) + decay(1.2, 0.004), -4),
    ], 1.2, 0.05),
    "saw_bass": Instrument(lambda f: [
        Layer(_two("sawtooth", f, 1.005, 0.9) + ["lowpass", 900, "lowpass", 1400, "overdrive", 6, 10]
              + ["fade", "q", 0.004, 0.9, 0.6]),
        Layer(tone(0.9, "sine", f / 2) + ["fade", "q", 0.004, 0.9, 0.6], -6),
    ], 0.9, 0.03),
    "square_lead": Instrument(lambda f: [
        Layer(_two("square", f, 1.004, 3.0) + ["lowpass", 3600, "tremolo", 5.5, 12, "fade", "q", 0.012, 3.0, 1.6]),
    ], 3.0, 0.08),
    "saw_lead": Instrument(lambda f: [
        Layer(_two("sawtooth", f, 1.006, 3.0) + ["lowpass", 3300, "overdrive", 3, 10, "tremolo", 6, 10,
                                                 "fade", "q", 0.01, 3.0, 1.6]),
        Layer(tone(3.0, "square", f / 2) + ["lowpass", 1500, "fade", "q", 0.01, 3.0, 1.6], -12),
    ], 3.0, 0.1),
    "guitar": Instrument(lambda f: [
        Layer(["synth", 0.6, "pluck", f"{f:.4f}", *HEADROOM, "overdrive", 18, 20, "lowpass", 3200]
              + decay(0.6, 0.002, 1)),
    ], 0.6, 0.03),
    "pad": Instrument(lambda f: [
        Layer(_two("sawtooth", f, 1.007, 4.0) + ["lowpass", 1300, "fade", "q", 0.3, 4.0, 1.5]),
        Layer(_two("triangle", f * 2, 0.996, 4.0) + ["fade", "q", 0.3, 4.0, 1.5], -10),
    ], 4.0, 0.4),
    # Drums: the frequency argument is not used.
    "kick": Instrument(lambda f: [
        Layer(tone(0.34, "sine", 165, 44) + decay(0.34, 0.001)),
        Layer(noise(0.004, "whitenoise", 0.1) + ["highpass", 2500] + decay(0.004, 0.0002, 1), -10),
    ], 0.34, 0.02, one_shot=True),
    "snare": Instrument(lambda f: [
        Layer(noise(0.22, "whitenoise", 0.3) + ["bandpass", 3200, "0.5q"] + decay(0.22, 0.001)),
        Layer(tone(0.12, "sine", 200, 160) + decay(0.12, 0.001), -3),
        Layer(noise(0.12, "whitenoise", 0.6) + ["highpass", 5500] + decay(0.12, 0.001), -8),
    ], 0.22, 0.02, one_shot=True),
    "rim": Instrument(lambda f: [
        Layer(tone(0.035, "sine", 1750) + decay(0.035, 0.0005)),
        Layer(noise(0.045, "whitenoise", 0.2) + ["bandpass", 2600, "1.5q"] + decay(0.045, 0.0005), -4),
    ], 0.05, 0.01, one_shot=True),
    "clap": Instrument(lambda f: [
        Layer(noise(0.012, "whitenoise", 0.1 + i * 0.03) + ["bandpass", 1400, "0.8q"] + decay(0.012, 0.0005, 1),
              0, at=i * 0.011) for i in range(3)
    ] + [Layer(noise(0.16, "whitenoise", 0.5) + ["bandpass", 1400, "0.8q"] + decay(0.16, 0.001), -3, at=0.03)],
        0.2, 0.02, one_shot=True),
    "hat": Instrument(lambda f: [
        Layer(noise(0.05, "whitenoise", 0.7) + ["highpass", 7000] + decay(0.05, 0.0005, 3)),
    ], 0.05, 0.01, one_shot=True),
    "open_hat": Instrument(lambda f: [
        Layer(noise(0.35, "whitenoise", 0.9) + ["highpass", 6500] + decay(0.35, 0.001)),
    ], 0.35, 0.05, one_shot=True),
    "shaker": Instrument(lambda f: [
        Layer(noise(0.08, "whitenoise", 1.1) + ["bandpass", 6500, "1q"] + swell(0.08, 0.025)),
    ], 0.08, 0.01, one_shot=True),
    "crash": Instrument(lambda f: [
        Layer(noise(1.8, "whitenoise", 1.3) + ["highpass", 3500] + decay(1.8, 0.002)),
        Layer(noise(0.9, "whitenoise", 1.7) + ["bandpass", 5200, "1.5q"] + decay(0.9, 0.002), -6),
    ], 1.8, 0.1, one_shot=True),
    "tom_high": Instrument(lambda f: [
        Layer(tone(0.3, "sine", 230, 150) + decay(0.3, 0.001)),
        Layer(noise(0.05, "whitenoise", 0.4) + ["bandpass", 1200, "1q"] + decay(0.05, 0.001), -9),
    ], 0.3, 0.02, one_shot=True),
    "tom_low": Instrument(lambda f: [
        Layer(tone(0.42, "sine", 145, 88) + decay(0.42, 0.001)),
        Layer(noise(0.05, "whitenoise", 0.8) + ["bandpass", 900, "1q"] + decay(0.05, 0.001), -9),
    ], 0.42, 0.02, one_shot=True),
}


# ---- notes and phrases ---------------------------------------------------------

@dataclass(frozen=True)
class Note:
    beat: float          # start, in beats from the loop's start
    beats: float         # gate length in beats
    pitch: int = 0       # MIDI note (0 for drums)
    vel: float = 1.0     # linear gain


def phrase(text: str, start: float, vel: float = 1.0) -> list[Note]:
    """Notes from "E5:1 r:0.5 G5:0.5 ..." (name:beats, r for a rest, name:beats:velocity)."""
    notes, at = [], start
    for token in text.split():
        parts = token.split(":")
        beats = float(parts[1])
        if parts[0] != "r":
            v = float(parts[2]) if len(parts) > 2 else 1.0
            notes.append(Note(at, beats, midi(parts[0]), vel * v))
        at += beats
    return notes


def hits(pattern: str, start: float, step: float = 0.25, vel: float = 1.0) -> list[Note]:
    """Drum hits from a grid string: "x" hit, "o" soft hit, "." rest; one character per step."""
    notes = []
    for i, ch in enumerate(pattern.replace(" ", "")):
        if ch in "xo":
            notes.append(Note(start + i * step, step, 0, vel * (1.0 if ch == "x" else 0.55)))
    return notes


def chord(names: str, start: float, beats: float, vel: float = 1.0) -> list[Note]:
    return [Note(start, beats, midi(n), vel) for n in names.split()]


# ---- the sequencer ---------------------------------------------------------------

@dataclass
class Track:
    instrument: str
    notes: list[Note]
    gain_db: float                # level in the mix; every note's sample peaks at -6 dBFS before it
    effects: list = field(default_factory=list)  # sox effects on the stem


@dataclass
class Song:
    bpm: int
    bars: int
    tracks: list[Track]
    master: list                  # sox effects on the summed mix
    quality: float                # oggenc quality
    swing: float = 0.5            # where the off-beat eighth falls (0.5 = straight)
    repeats_to: float = 0.0       # repeat the loop in the file until it is at least this long, s

    @property
    def beat_samples(self) -> int:
        exact = RATE * 60 / self.bpm
        if exact != int(exact):
            raise ValueError(f"{self.bpm} BPM is not a whole number of samples per beat at {RATE} Hz")
        return int(exact)

    @property
    def loop_samples(self) -> int:
        return self.bars * 4 * self.beat_samples


def swung(beat: float, swing: float) -> float:
    whole = math.floor(beat)
    if abs(beat - whole - 0.5) < 1e-9:
        return whole + swing
    return beat


class Sampler:
    """Renders each (instrument, pitch) once, then hands out gated, scaled copies."""

    def __init__(self, work: Path):
        self.work = work
        self.raw: dict[tuple[str, int], array.array] = {}

    def sample(self, name: str, pitch: int) -> array.array:
        key = (name, pitch)
        if key not in self.raw:
            inst = INSTRUMENTS[name]
            base = self.work / f"{name}-{pitch}"
            wav = base.with_suffix(".wav")
            mix_layers(inst.patch(hz(pitch) if pitch else 0.0), self.work, wav)
            f32 = base.with_suffix(".f32")
            # Every sample peaks at -6 dBFS; the note velocities and the stem's
            # RMS level set the balance from there.
            sox(str(wav), *RAW_F32, str(f32), "trim", "0", f"{inst.length}", "norm", "-6")
            self.raw[key] = read_f32(f32)
        return self.raw[key]

    def note(self, name: str, pitch: int, gate: int, vel: float) -> array.array:
        src = self.sample(name, pitch)
        if INSTRUMENTS[name].one_shot:
            gate = len(src)
        rel = int(INSTRUMENTS[name].release * RATE)
        end = min(len(src), gate + rel)
        out = array.array("f", src[:end])
        for j in range(max(0, gate), end):
            out[j] *= 1.0 - (j - gate) / rel
        if vel != 1.0:
            out = array.array("f", map(operator.mul, out, repeat(vel)))
        return out


def add_wrapped(buf: array.array, start: int, samples: array.array) -> None:
    """Adds samples into the loop buffer, wrapping past the end to the start."""
    n, i, pos = len(buf), 0, start % len(buf)
    while i < len(samples):
        take = min(len(samples) - i, n - pos)
        buf[pos:pos + take] = array.array("f", map(operator.add, buf[pos:pos + take], samples[i:i + take]))
        i += take
        pos = 0


def render_track(song: Song, track: Track, sampler: Sampler) -> array.array:
    spb = song.beat_samples
    buf = array.array("f", bytes(4 * song.loop_samples))
    cache: dict[tuple[int, int, float], array.array] = {}
    for note in track.notes:
        at = round(swung(note.beat, song.swing) * spb)
        gate = round(note.beats * spb)
        key = (note.pitch, gate, note.vel)
        if key not in cache:
            cache[key] = sampler.note(track.instrument, note.pitch, gate, note.vel)
        add_wrapped(buf, at, cache[key])
    return buf


def periodic_effects(loop: array.array, effects: list, work: Path, name: str,
                     keep_level: bool = True) -> array.array:
    """Runs sox effects over three copies of the loop and keeps the middle one.

    The stem goes to sox at a -6 dBFS peak (sox clips at full scale) and
    comes back at its own level, unless `keep_level` is off (the master chain
    sets the final level itself).
    """
    if not effects:
        return loop
    peak = max(map(abs, loop)) or 1.0
    scaled = array.array("f", map(operator.mul, loop, repeat(0.5 / peak)))
    src, dst = work / f"{name}-in.f32", work / f"{name}-out.f32"
    write_f32(src, scaled * 3)
    sox(*RAW_F32, str(src), *RAW_F32, str(dst), *effects)
    out = read_f32(dst)
    n = len(loop)
    middle = out[n:2 * n]
    return array.array("f", map(operator.mul, middle, repeat(peak / 0.5))) if keep_level else middle


def render_song(song: Song, work: Path, out: Path) -> None:
    sampler = Sampler(work)
    n = song.loop_samples
    mix = array.array("f", bytes(4 * n))
    for i, track in enumerate(song.tracks):
        stem = render_track(song, track, sampler)
        stem = periodic_effects(stem, track.effects, work, f"stem{i}")
        gain = 10 ** (track.gain_db / 20)
        mix = array.array("f", map(operator.add, mix, map(operator.mul, stem, repeat(gain))))
    mastered = periodic_effects(mix, song.master, work, "master", keep_level=False)
    cycle = work / "cycle.f32"
    write_f32(cycle, mastered)
    wav = work / "cycle.wav"
    # -D: no dither, so the loop stays exactly periodic.
    sox("-D", *RAW_F32, str(cycle), "-b", "16", str(wav))
    if song.repeats_to > 0:
        copies = math.ceil(song.repeats_to * RATE / n)
        long = work / "long.wav"
        sox("-D", str(wav), str(long), "repeat", str(copies - 1))
        wav = long
    encode_ogg(wav, out, song.quality)


# ---- the songs -----------------------------------------------------------------

def bar(b: int) -> float:
    """First beat of bar b (0-based)."""
    return 4.0 * b


def menu() -> Song:
    """Lounge swing in A minor at 105 BPM, 32 bars (73 s): the gambler at ease.

    ii-V colours over a Am9 - D9 - Fmaj9 - E7(b9) cycle; vibraphone melody,
    electric piano comping, plucked walking bass, brushes and rim.
    """
    prog = [("A2", "C4 E4 G4 B4"), ("D2", "C4 E4 F#4 A4"), ("F2", "A3 C4 E4 G4"), ("E2", "G#3 B3 D4 F4")]
    walk = {  # root, fifth, octave-ish, approach into the next root
        "A2": ["A2", "E3", "G3", "C#3"], "D2": ["D3", "A2", "C3", "E2"],
        "F2": ["F2", "C3", "E3", "D#2"], "E2": ["E2", "B2", "D3", "G#2"],
    }
    theme_a = [
        "r:0.5 A4:0.5 C5:0.5 E5:0.5 G5:1.5 E5:0.5", "F#5:1 E5:0.5 D5:0.5 E5:2",
        "r:0.5 A4:0.5 C5:0.5 E5:0.5 A5:1 G5:0.5 E5:0.5", "G#5:1.5 F5:0.5 E5:1 D5:1",
        "C5:0.5 E5:0.5 G5:0.5 B5:1.5 A5:1", "A5:0.5 F#5:0.5 E5:0.5 D5:0.5 C5:1 D5:1",
        "E5:1.5 C5:0.5 A4:1 C5:1", "B4:1 G#4:1 E4:2",
    ]
    theme_b = [
        "E6:1.5 D6:0.5 C6:0.5 B5:0.5 A5:1", "F#5:1 A5:1 C6:1 B5:1",
        "A5:1.5 G5:0.5 E5:1 C5:1", "D5:0.5 E5:0.5 F5:0.5 G#5:0.5 B5:2",
        "C6:1 B5:0.5 A5:0.5 G5:1 E5:1", "F#5:0.5 G5:0.5 A5:1 D5:2",
        "E5:1 F5:0.5 E5:0.5 C5:1 A4:1", "G#4:1 B4:1 E5:1.5 r:0.5",
    ]
    lead, bell, keys, bass, kick, rim, hat, shaker, crash = ([] for _ in range(9))
    for b in range(32):
        root, voicing = prog[b % 4]
        start = bar(b)
        section = (b // 8) % 2
        line = (theme_a if section == 0 else theme_b)[b % 8]
        lead += phrase(line, start, 0.9)
        if b >= 16:  # second time round a bell doubles the tune an octave up
            bell += [Note(x.beat, x.beats, x.pitch + 12, 0.5) for x in phrase(line, start)]
        keys += chord(voicing, start, 1.4, 0.8) + chord(voicing, start + 2.5, 0.8, 0.65)
        if b % 2 == 1:
            keys += chord(voicing, start + 3.5, 0.4, 0.5)
        bass += [Note(start + i, 0.9, midi(p), 1.0 if i == 0 else 0.8) for i, p in enumerate(walk[root])]
        kick += hits("x... .... o... ....", start, vel=0.8)
        rim += hits(".... x... .... x...", start, vel=0.7)
        hat += hits("x.o. x.o. x.o. x.o.", start, vel=0.6)
        if b >= 8:
            shaker += hits("o.o. o.o. o.o. o.o.", start, vel=0.5)
        if b % 8 == 0:
            crash.append(Note(start, 1, 0, 0.35))
    return Song(105, 32, [
        Track("vibes", lead, 0, ["echo", 0.8, 0.6, 428.57, 0.25, "reverb", 40, 50, 70]),
        Track("vibes", bell, -9, ["reverb", 50, 50, 80]),
        Track("epiano", keys, -8, ["chorus", 0.7, 0.9, 50, 0.4, 0.3, 2, "-s", "reverb", 30, 50, 60]),
        Track("pluck_bass", bass, -1),
        Track("kick", kick, -3),
        Track("rim", rim, -9, ["reverb", 25, 50, 40]),
        Track("hat", hat, -14),
        Track("shaker", shaker, -17),
        Track("crash", crash, -15),
    ], master=["compand", "0.005,0.2", "6:-60,-60,-24,-18,-8,-8,0,-4", "0", "-60", "0.005", "norm", "-1.5"],
        quality=3, swing=0.62)


def street() -> Song:
    """Driving street theme in E minor at 126 BPM, 32 bars (61 s): A B A B.

    Square-wave lead, pumping saw bass in eighths, overdriven power-chord
    chops, rock drums with a fill every eighth bar.
    """
    prog_a = ["Em", "C", "D", "Em", "Em", "C", "Am", "B7"]
    prog_b = ["C", "D", "Bm", "Em", "C", "D", "B7", "B7"]
    roots = {"Em": "E2", "C": "C2", "D": "D2", "Am": "A2", "Bm": "B2", "B7": "B2"}
    power = {"Em": "E3 B3 E4", "C": "C3 G3 C4", "D": "D3 A3 D4", "Am": "A3 E4 A4", "Bm": "B2 F#3 B3",
             "B7": "B2 F#3 D#4"}
    pads = {"Em": "E3 G3 B3", "C": "E3 G3 C4", "D": "F#3 A3 D4", "Am": "E3 A3 C4", "Bm": "F#3 B3 D4",
            "B7": "F#3 A3 D#4"}
    theme_a = [
        "E5:0.75 E5:0.25 G5:0.5 A5:0.5 B5:1 A5:0.5 G5:0.5", "E5:1.5 D5:0.5 E5:2",
        "F#5:0.75 F#5:0.25 A5:0.5 B5:0.5 D6:1 B5:0.5 A5:0.5", "B5:3 r:1",
        "E5:0.75 E5:0.25 G5:0.5 A5:0.5 B5:1 D6:0.5 B5:0.5", "C6:1.5 B5:0.5 G5:2",
        "A5:0.5 B5:0.5 C6:0.5 B5:0.5 A5:1 G5:1", "F#5:2 D#5:1 B4:1",
    ]
    theme_b = [
        "G5:1 E5:0.5 G5:0.5 C6:1.5 B5:0.5", "A5:1 F#5:0.5 A5:0.5 D6:2",
        "B5:0.5 A5:0.5 F#5:1 D5:0.5 F#5:0.5 B5:1", "G5:1.5 F#5:0.5 E5:2",
        "E6:1 D6:0.5 C6:0.5 B5:1 G5:1", "A5:1 B5:0.5 A5:0.5 F#5:1 D5:1",
        "D#5:1 F#5:1 A5:1 B5:1", "C6:0.5 B5:0.5 A5:0.5 F#5:0.5 D#5:1 B4:1",
    ]
    lead, bass, gtr, pad, kick, snare, hat, ohat, crash, toms = ([] for _ in range(10))
    for b in range(32):
        section = (b // 8) % 2
        name = (prog_a if section == 0 else prog_b)[b % 8]
        start = bar(b)
        lead += phrase((theme_a if section == 0 else theme_b)[b % 8], start, 0.9)
        r = midi(roots[name])
        bass += [Note(start + i * 0.5, 0.45, r + (12 if i in (3, 7) else 0), 1.0 if i % 2 == 0 else 0.8)
                 for i in range(8)]
        # Palm-muted eighths with the accents on one and the and-of-two.
        for i in range(8):
            vel = 1.0 if i in (0, 3) else 0.45
            gtr += chord(power[name], start + i * 0.5, 0.4 if i in (0, 3) else 0.2, vel)
        if section == 1:
            pad += chord(pads[name], start, 4, 0.8)
        fill = b % 8 == 7
        kick += hits("x... ..x. x... ...." if not fill else "x... ..x. x.x. x...", start)
        snare += hits(".... x... .... x..." if not fill else ".... x... ..x. xxxx", start)
        hat += hits("x.x. x.x. x.x. x.o." if not fill else "x.x. x.x. .... ....", start, vel=0.7)
        if not fill:
            ohat += hits(".... .... .... ..x.", start, vel=0.5)
        else:
            toms += [Note(start + 2.5, 0.25, 0, 0.9)]
        if b % 8 == 0:
            crash.append(Note(start, 1, 0, 0.8))
    low_toms = [Note(x.beat + 0.25, x.beats, 0, x.vel) for x in toms]
    return Song(126, 32, [
        Track("square_lead", lead, -2, ["echo", 0.8, 0.5, 357.14, 0.22, "reverb", 25, 50, 50]),
        Track("saw_bass", bass, -2),
        Track("guitar", gtr, -10, ["reverb", 15, 50, 40]),
        Track("pad", pad, -14, ["chorus", 0.7, 0.9, 50, 0.4, 0.3, 2, "-t", "reverb", 50, 50, 80]),
        Track("kick", kick, 0),
        Track("snare", snare, -2, ["reverb", 20, 50, 50]),
        Track("hat", hat, -12),
        Track("open_hat", ohat, -14),
        Track("crash", crash, -9),
        Track("tom_high", toms, -4),
        Track("tom_low", low_toms, -4),
    ], master=["compand", "0.004,0.15", "6:-60,-60,-22,-16,-8,-8,0,-4", "0", "-60", "0.004", "norm", "-1.5"],
        quality=3)


def boss() -> Song:
    """Boss fight in D minor at 150 BPM, 32 bars (51.2 s): riff, theme, bridge, riff.

    A galloping saw bass, an arpeggiated harmonic-minor riff, a saw lead
    theme, dark pads, four-on-the-floor kicks with double-time pushes, and a
    half-time bridge with toms. Repeated to past fifteen minutes in the file.
    """
    roots = {"Dm": "D2", "Bb": "Bb1", "A": "A1", "A7": "A1", "Gm": "G1", "C": "C2", "Edim": "E2"}
    arps = {
        "Dm": "D5 F5 A5 D6 C#6 A5 F5 E5", "Bb": "D5 F5 Bb5 D6 C6 Bb5 F5 D5",
        "A": "C#5 E5 A5 C#6 E6 C#6 A5 E5", "A7": "C#5 E5 G5 A5 C#6 A5 G5 E5",
        "Gm": "D5 G5 Bb5 D6 Bb5 G5 D5 Bb4", "C": "E5 G5 C6 E6 C6 G5 E5 C5",
        "Edim": "E5 G5 Bb5 E6 Bb5 G5 E5 C#5",
    }
    pads = {"Dm": "D3 F3 A3", "Bb": "D3 F3 Bb3", "A": "C#3 E3 A3", "A7": "C#3 G3 A3", "Gm": "D3 G3 Bb3",
            "C": "E3 G3 C4", "Edim": "E3 G3 Bb3"}
    prog = {
        "riff": ["Dm", "Dm", "Bb", "A", "Dm", "Dm", "Bb", "A"],
        "theme": ["Dm", "Bb", "Gm", "A", "Dm", "Bb", "Gm", "A7"],
        "bridge": ["Bb", "C", "Dm", "Dm", "Bb", "C", "Edim", "A"],
    }
    theme = [
        "D5:1.5 E5:0.5 F5:1 A5:1", "Bb5:1.5 A5:0.5 G5:1 F5:1", "G5:1 Bb5:1 D6:1.5 C6:0.5", "C#6:2 A5:1 E5:1",
        "F5:1 E5:0.5 F5:0.5 A5:1 D6:1", "D6:1 C6:0.5 Bb5:0.5 A5:1 G5:1", "Bb5:1 A5:0.5 G5:0.5 F5:1 E5:1",
        "E5:1 G5:1 C#6:1 E6:1",
    ]
    bridge = ["F5:3 D5:1", "E5:3 G5:1", "A5:4", "F5:2 A5:1 D6:1", "D6:3 Bb5:1", "C6:3 E6:1", "Bb5:2 G5:2",
              "A5:2 C#6:1 E6:1"]
    sections = ["riff", "theme", "bridge", "riff"]
    lead, riff, bass, pad, kick, snare, clap, hat, crash, tom_h, tom_l = ([] for _ in range(11))
    for b in range(32):
        part = sections[b // 8]
        name = prog[part][b % 8]
        start = bar(b)
        last_riff = b >= 24
        arp = [midi(n) for n in arps[name].split()]
        if part == "riff":
            riff += [Note(start + i * 0.5, 0.4, p, 1.0 if i % 4 == 0 else 0.75) for i, p in enumerate(arp)]
            if last_riff:  # the return of the riff gets the theme's opening on top
                lead += phrase(theme[b % 8], start, 0.8)
        elif part == "theme":
            lead += phrase(theme[b % 8], start)
            riff += [Note(start + i * 0.5, 0.3, p, 0.45) for i, p in enumerate(arp)]
        else:
            lead += phrase(bridge[b % 8], start, 0.9)
        r = midi(roots[name])
        if part == "bridge":
            bass += [Note(start + i, 0.9, r, 1.0) for i in range(4)]
        else:  # gallop: an eighth and two sixteenths on every beat
            for i in range(4):
                bass += [Note(start + i, 0.45, r, 1.0), Note(start + i + 0.5, 0.22, r, 0.7),
                         Note(start + i + 0.75, 0.22, r + 12 if i == 3 else r, 0.8)]
        pad += chord(pads[name], start, 4, 0.9 if part == "bridge" else 0.6)
        fill = b % 8 == 7
        if part == "bridge":
            kick += hits("x... .... x... ....", start)
            snare += hits(".... .... x... ....", start)
            tom_h += hits("..x. .... ..x. ..x.", start, vel=0.7)
            tom_l += hits(".... ..x. .... x.x.", start, vel=0.8)
            hat += hits("x.x. x.x. x.x. x.x.", start, vel=0.5)
        else:
            kick += hits("x... x... x... x..." if not (last_riff and b % 2) else "x... x... x... x.xx", start)
            snare += hits(".... x... .... x..." if not fill else ".... x... x.xx xxxx", start)
            clap += hits(".... x... .... x...", start, vel=0.6)
            hat += hits("x.xx x.xx x.xx x.xx" if last_riff else "x.x. x.x. x.x. x.x.", start, vel=0.65)
            if fill:
                tom_h += hits(".... .... .... x.x.", start)
                tom_l += hits(".... .... .... .x.x", start)
        if b % 4 == 0:
            crash.append(Note(start, 1, 0, 0.9 if b % 8 == 0 else 0.6))
    return Song(150, 32, [
        Track("saw_lead", lead, -1, ["echo", 0.8, 0.45, 300, 0.2, "reverb", 30, 50, 60]),
        Track("square_lead", riff, -7, ["reverb", 20, 50, 40]),
        Track("saw_bass", bass, -2),
        Track("pad", pad, -13, ["reverb", 60, 50, 90]),
        Track("kick", kick, 0),
        Track("snare", snare, -2, ["reverb", 25, 50, 60]),
        Track("clap", clap, -9, ["reverb", 30, 50, 60]),
        Track("hat", hat, -12),
        Track("crash", crash, -8),
        Track("tom_high", tom_h, -4, ["reverb", 25, 50, 60]),
        Track("tom_low", tom_l, -4, ["reverb", 25, 50, 60]),
    ], master=["overdrive", 2, 10, "compand", "0.003,0.12", "6:-60,-60,-20,-15,-8,-8,0,-4", "0", "-60", "0.003",
               "norm", "-1.5"],
        quality=2, repeats_to=15 * 60)


SONGS = {"music/menu": menu, "music/street": street, "music/boss": boss}

RECIPES = {slug: (lambda work, out, make=make: render_song(make(), work, out)) for slug, make in SONGS.items()}
