#!/usr/bin/env python3
"""A listening check for people who cannot listen: figures for every clip.

    python3 tools/audio/check.py          # prints a table, exits 1 on any failure

For each clip it reads the shipped OGG back through sox and checks:
- the peak is below 0 dBFS (nothing clips after encoding) and not too quiet;
- the RMS level sits in the range for its kind (a UI click is quieter than a punch);
- the duration is what its kind needs (a punch 0.1-0.3 s, a voice line 0.5-2 s);
- for music: the exact sample length of the loop, and the seam: the step from
  the last sample to the first, compared with the steps around it, and the
  levels of the last and first 50 ms.
It also checks the data files: every name the game asks for is present, every
clip they point at exists, and nothing in assets/audio is left unreferenced.
"""

from __future__ import annotations

import json
import math
import re
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import catalog  # noqa: E402
import music  # noqa: E402
from soxkit import RATE, RAW_F32, read_f32, repo_root, sox, stat, to_db  # noqa: E402

ROOT = repo_root()
SIZE_BUDGET = 20 * 1024 * 1024  # all of the repository's audio

# The names the game code asks for, typed from the game's own lists (not from
# catalog.py, so a typo there shows up here).
SFX_NAMES = [
    "UI_阻止按钮", "UI_暂停按钮", "UI_大按钮通用", "其他_游戏胜利", "其它_大军_出场", "大军 筹码下砸",
    "攻击_赌神_牌没有问题", "攻击_赌神_眼神杀", "攻击_赌神_我要验牌", "攻击_赌神_给我擦皮鞋",
    "其它_赌神_开牌", "其它_赌神_击败敌人", "受击_赌神_小瘪三",
    "受击_1", "受击_2", "受击_3", "受击_4", "攻击_投牌",
    "攻击_1", "攻击_2", "攻击_3", "攻击_4", "攻击_5", "攻击_6",
    "攻击_斧头帮", "攻击_改花色", "受击_击倒大军", "场景_物品掉落", "场景_木头打碎",
]
BGM_NAMES = ["BGM_大军"]
MANAGER_GROUPS = ["落地", "打击", "空挥"]
OWNER_GROUPS = {
    "player_control": ["雷击"],
    "Man_Control": ["攻击", "受击"],
    "GodDaemon_Control": ["攻击_1", "攻击_2", "受击"],
    "Korvan_Humam_Control": ["攻击"],
    "Baby_control": ["吸收"],
    "shaweima_build": ["受击"],
    "room_audio_play": ["shoot", "回血"],
    "laser": ["激光", "laser_start"],
}
CATEGORIES = ["BGM", "SFX", "UI", "梗角色", "Kelvar", "召唤"]

# Kinds of clip, by slug pattern: (duration range s, RMS range dBFS).
KINDS = [
    (r"sfx/hit_\d", "punch", (0.10, 0.30), (-18, -6)),
    (r"sfx/land_\d", "thud", (0.20, 0.60), (-18, -6)),
    (r"sfx/(whiff_\d|card_\d|card_throw|axe_swing)", "swoosh", (0.12, 0.45), (-30, -10)),
    (r"sfx/ui_", "ui", (0.05, 0.40), (-30, -6)),
    (r"sfx/victory", "jingle", (1.5, 4.0), (-26, -10)),
    (r"sfx/", "effect", (0.15, 2.5), (-32, -6)),
    (r"voice/(hurt_\d|brawler_|boss_attack_|demon_hurt|demon_attack_2)", "cry", (0.15, 1.2), (-26, -8)),
    (r"voice/", "line", (0.5, 2.0), (-26, -8)),
    (r"music/", "music", (30.0, 1200.0), (-26, -10)),
]


class Report:
    def __init__(self):
        self.failures: list[str] = []

    def fail(self, text: str) -> None:
        self.failures.append(text)


def kind_of(slug: str):
    for pattern, name, dur, level in KINDS:
        if re.match(pattern, slug):
            return name, dur, level
    raise ValueError(slug)


def samples_of(path: Path) -> int:
    return int(subprocess.run(["soxi", "-s", str(path)], capture_output=True, text=True, check=True).stdout)


def edges(path: Path, work: Path, seconds: float):
    """The last and the first `seconds` of a file, decoded."""
    head, tail = work / "head.f32", work / "tail.f32"
    sox(str(path), *RAW_F32, str(head), "trim", "0", f"{seconds}")
    sox(str(path), *RAW_F32, str(tail), "trim", f"-{seconds}")
    return read_f32(tail), read_f32(head)


def seam(path: Path, work: Path):
    """Figures of the wrap from the end of a loop to its start.

    Returns (seam step, largest other step within 50 ms either side, level of
    the last 50 ms, level of the first 50 ms). A click at the seam would make
    the seam step stand out from its neighbours.
    """
    tail, head = edges(path, work, 0.05)
    joined = list(tail) + list(head)
    steps = [abs(joined[i] - joined[i - 1]) for i in range(1, len(joined))]
    at = len(tail) - 1  # the step from tail's last sample to head's first
    seam_step = steps[at]
    others = max(steps[:at] + steps[at + 1:])

    def level(xs):
        return to_db(math.sqrt(sum(x * x for x in xs) / len(xs)))

    return seam_step, others, level(tail), level(head)


def check_clip(slug: str, report: Report, work: Path) -> str:
    path = ROOT / "assets" / "audio" / f"{slug}.ogg"
    if not path.exists():
        report.fail(f"{slug}: missing file")
        return f"{slug:34} MISSING"
    kind, (dmin, dmax), (rmin, rmax) = kind_of(slug)
    s = stat(path)
    line = f"{slug:34} {kind:7} {s.seconds:8.3f} s  peak {s.peak_db:6.2f} dBFS  rms {s.rms_db:6.1f} dBFS"
    if s.peak_db >= -0.1:
        report.fail(f"{slug}: peak {s.peak_db:.2f} dBFS clips")
    if s.peak_db < -12:
        report.fail(f"{slug}: peak {s.peak_db:.2f} dBFS is too quiet")
    if not rmin <= s.rms_db <= rmax:
        report.fail(f"{slug}: rms {s.rms_db:.1f} dBFS outside {rmin}..{rmax} for a {kind}")
    if not dmin <= s.seconds <= dmax:
        report.fail(f"{slug}: {s.seconds:.3f} s outside {dmin}..{dmax} s for a {kind}")
    if kind == "music":
        song = music.SONGS[slug]()
        loop = song.loop_samples
        total = samples_of(path)
        if total % loop != 0:
            report.fail(f"{slug}: {total} samples is not a whole number of {loop}-sample loops")
        if song.repeats_to and total < song.repeats_to * RATE:
            report.fail(f"{slug}: {total / RATE:.1f} s is shorter than {song.repeats_to} s")
        step, others, last_db, first_db = seam(path, work)
        line += (f"\n{'':34} loop {loop} samples x {total // loop} ({loop / RATE:.3f} s), seam step {step:.4f}"
                 f" (largest nearby {others:.4f}), last/first 50 ms {last_db:.1f}/{first_db:.1f} dBFS")
        if step > others:
            report.fail(f"{slug}: the seam step {step:.4f} is the largest step around it: a click")
    return line


def check_data(report: Report) -> list[str]:
    """The names and paths of the two data files; returns every clip path they use."""
    table = json.loads((ROOT / "data/audio/Audio_Data_Table.json").read_text(encoding="utf-8"))
    groups = json.loads((ROOT / "data/audio/groups.json").read_text(encoding="utf-8"))
    used: list[str] = []

    lists = {entry["Type"]: entry["Auido_item_list"] for entry in table["Audio_item_Tabl"]}
    if [e["Type"] for e in table["Audio_item_Tabl"]] != CATEGORIES:
        report.fail(f"table categories {list(lists)} are not {CATEGORIES}")
    for kind, names in (("SFX", SFX_NAMES), ("BGM", BGM_NAMES)):
        present = [i["Audio_name"] for i in lists.get(kind, [])]
        for name in names:
            if name not in present:
                report.fail(f"table {kind} lacks {name!r}")
        used += [i["Auido_clip"] for i in lists.get(kind, [])]
    used += [i["Auido_clip"] for i in table.get("Cat_list", [])]

    manager = {g["audio_name"]: g["audio_list"] for g in groups["Audio_Manager"]["audio_data_list"]}
    for name in MANAGER_GROUPS:
        if not manager.get(name):
            report.fail(f"Audio_Manager lacks the group {name!r}")
    used += [p for ps in manager.values() for p in ps]
    for owner, names in OWNER_GROUPS.items():
        entry = groups["Audio_Play"].get(owner)
        if entry is None:
            report.fail(f"Audio_Play lacks the owner {owner}")
            continue
        have = {g["audio_name"]: g["audio_list"] for g in entry["audio_list"]}
        for name in names:
            if not have.get(name):
                report.fail(f"Audio_Play {owner} lacks the group {name!r}")
        used += [p for ps in have.values() for p in ps]
    used += list(groups["music"].values())
    for path in used:
        if not (ROOT / path).is_file():
            report.fail(f"data points at a missing file {path}")
    return used


def main() -> None:
    report = Report()
    used = set(check_data(report))
    spare = {f"assets/audio/{s}.ogg" for s in catalog.SPARE}
    files = sorted((ROOT / "assets" / "audio").rglob("*.ogg"))
    for f in files:
        relpath = f.relative_to(ROOT).as_posix()
        if relpath not in used and relpath not in spare:
            report.fail(f"{relpath} is not referenced by the data")
    total = sum(f.stat().st_size for f in files)

    slugs = sorted(f.relative_to(ROOT / "assets" / "audio").with_suffix("").as_posix() for f in files)
    with tempfile.TemporaryDirectory(prefix="audio-check-") as tmp:
        for slug in slugs:
            print(check_clip(slug, report, Path(tmp)))
    print(f"\n{len(files)} clips, {total / 1024 / 1024:.2f} MB (budget {SIZE_BUDGET / 1024 / 1024:.0f} MB)")
    if total > SIZE_BUDGET:
        report.fail(f"audio is {total} bytes, over the budget")
    for text in report.failures:
        print(f"FAIL {text}")
    print("ok" if not report.failures else f"{len(report.failures)} failures")
    sys.exit(1 if report.failures else 0)


if __name__ == "__main__":
    main()
