#!/usr/bin/env python3
"""Makes every sound of the game and the data files that name them.

    python3 tools/audio/generate.py            # everything
    python3 tools/audio/generate.py --only sfx  # one kind: sfx, voice, music or data
    python3 tools/audio/generate.py --only sfx/hit_1 --only voice/gambler_reveal

Writes assets/audio/{sfx,voice,music}/*.ogg, data/audio/Audio_Data_Table.json
and data/audio/groups.json. The output depends only on the recipes and on the
tool versions (sox, espeak-ng, oggenc): a rerun rewrites the same bytes.
"""

from __future__ import annotations

import argparse
import concurrent.futures
import json
import os
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import catalog  # noqa: E402
import music  # noqa: E402
import sfx  # noqa: E402
import voice  # noqa: E402
from soxkit import encode_ogg, finish, mix_layers, rel, repo_root  # noqa: E402

ASSETS = repo_root() / "assets" / "audio"
DATA = repo_root() / "data" / "audio"


def clip_path(slug: str) -> Path:
    return ASSETS / f"{slug}.ogg"


def recipes() -> dict:
    table = {}
    for module in (sfx, voice, music):
        for slug, make in module.RECIPES.items():
            if slug in table:
                raise SystemExit(f"two recipes for {slug}")
            table[slug] = (module, make)
    return table


def build(slug: str) -> str:
    """Renders one clip; runs in a worker process."""
    module, make = recipes()[slug]
    out = clip_path(slug)
    with tempfile.TemporaryDirectory(prefix="audio-") as tmp:
        work = Path(tmp)
        if module is music:
            make(work, out)
        else:
            clip = make() if module is sfx else make(work)
            mix = work / "mix.wav"
            mix_layers(clip.layers, work, mix)
            master = work / "master.wav"
            finish(mix, master, clip.peak_db, clip.fade_out, clip.extra)
            encode_ogg(master, out, clip.quality)
    return slug


def item(name: str, slug: str) -> dict:
    return {"Audio_name": name, "Auido_clip": rel(clip_path(slug))}


def group(name: str, slugs: list[str], key_name: str = "audio_name", key_list: str = "audio_list") -> dict:
    return {key_name: name, key_list: [rel(clip_path(s)) for s in slugs]}


def write_data() -> None:
    DATA.mkdir(parents=True, exist_ok=True)
    table = {
        "Audio_item_Tabl": [
            {"Type": kind, "Auido_item_list": [item(n, s) for n, s in items]}
            for kind, items in catalog.TABLE.items()
        ],
        "Cat_list": [item(n, s) for n, s in catalog.CAT_LIST],
    }
    groups = {
        "Audio_Manager": {"audio_data_list": [group(n, s) for n, s in catalog.MANAGER_GROUPS]},
        "Audio_2_Manager": {"audio_data_list": []},
        "Audio_Play": {
            owner: {"audio_cd": cd, "audio_list": [group(n, s) for n, s in lists]}
            for owner, (cd, lists) in catalog.OWNERS.items()
        },
        "music": {key: rel(clip_path(slug)) for key, slug in catalog.MUSIC.items()},
    }
    for path, value in ((DATA / "Audio_Data_Table.json", table), (DATA / "groups.json", groups)):
        path.write_text(json.dumps(value, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")
        print(f"wrote {rel(path)}")


def selected(only: list[str], every: dict) -> list[str]:
    if not only:
        return list(every)
    picked = []
    for key in only:
        if key == "data":
            continue
        match = [s for s in every if s == key or s.startswith(key + "/")]
        if not match:
            raise SystemExit(f"nothing matches --only {key}")
        picked += [s for s in match if s not in picked]
    return picked


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--only", action="append", default=[], help="sfx, voice, music, data or one slug")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()

    every = recipes()
    needed = catalog.all_slugs()
    missing = [s for s in needed if s not in every]
    unused = [s for s in every if s not in needed]
    if missing or unused:
        raise SystemExit(f"catalogue and recipes disagree: missing {missing}, unused {unused}")

    slugs = selected(args.only, every)
    # The long music renders first so they overlap with the many short clips.
    slugs.sort(key=lambda s: 0 if s.startswith("music/") else 1)
    with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for slug in pool.map(build, slugs):
            print(f"made {rel(clip_path(slug))}")
    if not args.only or "data" in args.only:
        write_data()


if __name__ == "__main__":
    main()
