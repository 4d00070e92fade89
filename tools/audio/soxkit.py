"""Thin helpers around the command-line tools the audio generators drive.

Every tool is called with an argument list (never through a shell), and sox
always runs in repeatable mode (-R) so its noise generators and dither start
from the same seed on every run: the same recipe gives the same bytes.
"""

from __future__ import annotations

import array
import math
import os
import re
import subprocess
import sys
import zlib
from dataclasses import dataclass
from pathlib import Path

# One sample rate for everything we ship: the game's sounds are mono clips and
# 22.05 kHz keeps cymbals and consonants while halving the size of 44.1 kHz.
RATE = 22050

# Raw 32-bit float mono at RATE: how the music sequencer hands audio to and from
# sox without clipping the intermediate mixes.
RAW_F32 = ["-t", "raw", "-e", "floating-point", "-b", "32", "-r", str(RATE), "-c", "1"]

# Intermediate WAV files are float too, for the same reason.
WAV_F32 = ["-e", "floating-point", "-b", "32", "-r", str(RATE), "-c", "1"]


class ToolError(RuntimeError):
    pass


def run(cmd: list[str]) -> str:
    """Runs one tool, returns its stderr (sox prints stat there); raises with it on failure."""
    done = subprocess.run(cmd, capture_output=True, text=True)
    if done.returncode != 0:
        raise ToolError(f"{cmd[0]} failed ({done.returncode}): {' '.join(cmd)}\n{done.stderr}")
    return done.stderr


def sox(*args: str | float | int) -> str:
    out = run(["sox", "-R", *[fmt(a) for a in args]])
    # A clipped intermediate would be a silent quality bug; make it loud.
    if "clipped" in out:
        raise ToolError(f"sox clipped: {' '.join(fmt(a) for a in args)}\n{out}")
    return out


def fmt(value: str | float | int) -> str:
    """Numbers as short decimal strings, so command lines (and outputs) stay stable."""
    if isinstance(value, float):
        text = f"{value:.6f}".rstrip("0").rstrip(".")
        return text if text not in ("", "-0") else "0"
    return str(value)


def espeak(text: str, out_wav: Path, voice: str, speed: int, pitch: int,
           amplitude: int = 120, gap: int = 0) -> None:
    run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch),
         "-a", str(amplitude), "-g", str(gap), "-w", str(out_wav), text])


def stable_serial(name: str) -> int:
    """Ogg stream serial number derived from the file name (oggenc picks a random one otherwise)."""
    return zlib.crc32(name.encode("utf-8")) & 0x7FFFFFFF


def encode_ogg(wav: Path, out: Path, quality: float) -> None:
    out.parent.mkdir(parents=True, exist_ok=True)
    run(["oggenc", "-Q", "-q", fmt(float(quality)), "-s", str(stable_serial(out.name)),
         "-o", str(out), str(wav)])


@dataclass
class Stat:
    """The figures `sox FILE -n stat` prints, in the units we reason in."""
    seconds: float
    peak: float          # largest absolute sample, full scale = 1
    rms: float           # RMS amplitude, full scale = 1

    @property
    def peak_db(self) -> float:
        return to_db(self.peak)

    @property
    def rms_db(self) -> float:
        return to_db(self.rms)


def to_db(value: float) -> float:
    return 20.0 * math.log10(value) if value > 0 else -200.0


def stat(path: Path) -> Stat:
    text = run(["sox", str(path), "-n", "stat"])
    values = {}
    for line in text.splitlines():
        m = re.match(r"^([A-Za-z ()]+?):\s+(-?[0-9.eE+-]+)\s*$", line)
        if m:
            values[m.group(1).strip()] = float(m.group(2))
    peak = max(abs(values["Maximum amplitude"]), abs(values["Minimum amplitude"]))
    return Stat(values["Length (seconds)"], peak, values["RMS     amplitude"])


def read_f32(path: Path) -> array.array:
    data = array.array("f")
    with open(path, "rb") as f:
        data.frombytes(f.read())
    if sys.byteorder != "little":
        data.byteswap()
    return data


def write_f32(path: Path, data: array.array) -> None:
    out = data
    if sys.byteorder != "little":
        out = array.array("f", data)
        out.byteswap()
    with open(path, "wb") as f:
        f.write(out.tobytes())


@dataclass
class Layer:
    """One sound in a mix: a sox effect chain, its level and its start time.

    `source` is a file to start from; without one the chain must begin with a
    `synth` effect that makes the sound from nothing.
    """
    chain: list
    gain_db: float = 0.0
    at: float = 0.0
    source: Path | None = None


def render_layer(layer: Layer, out_wav: Path) -> None:
    start = [str(layer.source)] if layer.source else ["-n"]
    pad = ["pad", fmt(float(layer.at))] if layer.at > 0 else []
    sox(*start, *WAV_F32, str(out_wav), *layer.chain, *pad)


def mix_layers(layers: list[Layer], work: Path, out_wav: Path) -> None:
    """Renders each layer to its own file and sums them with their gains (no auto-scaling)."""
    inputs: list[str] = []
    for i, layer in enumerate(layers):
        part = work / f"layer{i}.wav"
        render_layer(layer, part)
        # Each layer is near full scale; share the headroom so the sum never clips
        # (sox works in fixed point), the final level is set when mastering.
        inputs += ["-v", fmt(10 ** (layer.gain_db / 20.0) / len(layers)), str(part)]
    if len(layers) == 1:
        sox(*inputs, *WAV_F32, str(out_wav))
    else:
        sox("-m", *inputs, *WAV_F32, str(out_wav))


def finish(mix_wav: Path, out_wav: Path, peak_db: float, fade_out: float,
           extra: list | None = None) -> None:
    """Mastering shared by every clip: trim the silence around it, remove rumble below
    hearing, fade the tail so it never ends on a click, and set the peak level."""
    trimmed = out_wav.with_name(out_wav.stem + "-trim.wav")
    shaped = out_wav.with_name(out_wav.stem + "-fx.wav")
    # Separate passes: sox cannot fade to the end of audio whose length an
    # effect before it (the silence trim, chorus) has made unknown.
    sox(str(mix_wav), *WAV_F32, str(trimmed), "norm", "-6",
        "silence", "1", "0.0005", "-70d", "reverse", "silence", "1", "0.002", "-62d", "reverse")
    sox(str(trimmed), *WAV_F32, str(shaped), "highpass", "28", *(extra or []), "norm", "-6")
    sox(str(shaped), "-b", "16", "-r", str(RATE), "-c", "1", str(out_wav),
        "fade", "q", "0.001", "-0", fmt(float(fade_out)), "norm", fmt(float(peak_db)))


def repo_root() -> Path:
    return Path(__file__).resolve().parents[2]


def rel(path: Path) -> str:
    """A path as the data files store it: relative to the repository root, forward slashes."""
    return Path(os.path.relpath(path, repo_root())).as_posix()
