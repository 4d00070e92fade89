"""Where the generators put their pictures: PNG files plus manifest entries."""

from __future__ import annotations

import os

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TEXTURES = os.path.join(ROOT, "assets", "textures")
PPU = 100  # world sprites: pixels per world unit (the camera shows about 10.7 x 6 units)


class Sink:
    """Collects the textures one generator makes.

    Every entry names the texture, its file and size in pixels, and how big it
    is meant to be drawn: world_size in world units (with its pixels per unit
    and pivot) for things in the street, ui_size in pixels of the 1920 x 1080
    reference canvas for the interface.
    """

    def __init__(self) -> None:
        self.entries: list[dict] = []

    def _save(self, group: str, name: str, img: Image.Image) -> str:
        rel = f"assets/textures/{group}/{name}.png"
        path = os.path.join(ROOT, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        img.save(path, optimize=True)
        return rel

    def world(self, group: str, name: str, img: Image.Image, *, ppu: float = PPU,
              pivot: tuple = (0.5, 0.0), frames: int = 1, fps: float | None = None,
              tile: str | None = None, note: str = "", opaque: bool = False) -> None:
        """A sprite of the world. pivot is (from the left, from the bottom), as fractions
        of one frame; frames are laid out left to right in one strip."""
        assert img.mode == "RGBA", name
        fw = img.width // frames
        e = {
            "name": name, "group": group, "file": self._save(group, name, img),
            "size": [img.width, img.height],
            "ppu": ppu,
            "world_size": [round(fw / ppu, 3), round(img.height / ppu, 3)],
            "pivot": [round(pivot[0], 3), round(pivot[1], 3)],
        }
        if frames > 1:
            e["frames"] = frames
            e["frame_size"] = [fw, img.height]
            if fps:
                e["fps"] = fps
        if tile:
            e["tile"] = tile  # "x": the left and right edges meet; "xy": all four
        if opaque:
            e["opaque"] = True
        if note:
            e["note"] = note
        self.entries.append(e)

    def ui(self, group: str, name: str, img: Image.Image, *, ui_size: tuple | None = None,
           slice9: tuple | None = None, frames: int = 1, note: str = "") -> None:
        """An interface picture. ui_size is the size it is drawn at on the reference canvas
        (default: its own size); slice9 is (left, top, right, bottom) border in pixels."""
        assert img.mode == "RGBA", name
        fw = img.width // frames
        e = {
            "name": name, "group": group, "file": self._save(group, name, img),
            "size": [img.width, img.height],
            "ui_size": list(ui_size) if ui_size else [fw, img.height],
        }
        if frames > 1:
            e["frames"] = frames
            e["frame_size"] = [fw, img.height]
        if slice9:
            e["slice"] = list(slice9)
        if note:
            e["note"] = note
        self.entries.append(e)
