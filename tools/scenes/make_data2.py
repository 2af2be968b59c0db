#!/usr/bin/env python3
"""Builds Dat/data2.dat (the story scenes: Shift-JIS, CR LF) from scenes.txt.

Usage: make_data2.py [OUT]        writes OUT (default Dat/data2.dat beside tools/)
       make_data2.py --check      exit 0 when Dat/data2.dat is what scenes.txt makes
       make_data2.py --lengths    prints the header length of each scene

The game checks every header against a length fixed per scene (the expected lengths in
src/gfx/scene.cpp); --lengths gives the numbers to put there after a text changes.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "scenes.txt")
TARGET = os.path.join(HERE, "..", "..", "Dat", "data2.dat")


class SceneError(Exception):
    pass


def backdrop_letter(column):
    if not 0 <= column <= 29:
        raise SceneError(f"backdrop column {column} is outside 0..29")
    return chr(48 + column)


def number(value, digits, low, high, what):
    if not low <= value <= high:
        raise SceneError(f"{what} {value} is outside {low}..{high}")
    return f"{value:0{digits}d}"


def frame_field(row, pose, frame):
    if row not in (1, 2) or not -1 <= pose <= 4 or frame not in (0, 1) or (pose == 4 and frame):
        raise SceneError(f"frame {row} {pose} {frame} is not a sheet frame")
    return f"{row}{pose + 1}{frame}"


def colour(text):
    """#RRGGBB as the file's six digits, blue first."""
    if len(text) != 7 or text[0] != "#":
        raise SceneError(f"colour {text} is not #RRGGBB")
    int(text[1:], 16)
    return (text[5:7] + text[3:5] + text[1:3]).upper()


def sprite_entry(text):
    pose, frame, x, y = (int(v) for v in text.split())
    if not -1 <= pose <= 4 or frame not in (0, 1) or (pose == 4 and frame):
        raise SceneError(f"sprite {text} is not a sheet frame")
    return f"{pose + 1}{frame}{number(x, 3, 0, 999, 'x')}{number(y, 3, 0, 999, 'y')}"


def header(scene):
    wall, background = scene["backdrop"]
    x, y = scene["heroine"]
    first, second = scene["frames"]
    size, message_y = scene["message"]
    c = [colour(v) for v in scene["colours"]]
    script = (f"{number(scene['period'], 1, 1, 9, 'period')}"
              f"{frame_field(*second)}{frame_field(*first)} "
              f"{number(size, 2, 1, 99, 'size')}{number(message_y, 3, 0, 999, 'message y')} "
              f"{c[0]} {c[1]} {c[2]} {c[3]} {scene['text']}")
    return (backdrop_letter(wall) + backdrop_letter(background) + " " +
            number(x, 3, 0, 999, "x") + number(y, 3, 0, 999, "y") + " " + script)


def check_grid(rows):
    if len(rows) != 12:
        raise SceneError(f"{len(rows)} grid lines instead of 12")
    for row in rows:
        if len(row) != 15 or any(not 64 <= ord(ch) <= 81 for ch in row):
            raise SceneError(f"grid line {row!r} is not 15 letters @..Q")


def parse(lines):
    scenes, scene, block = [], None, None
    for raw in lines:
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        key, _, rest = line.partition(" ")
        if block is not None and key not in ("sprites", "end") and not (
                block == "grid" and len(scene["grid"]) >= 12):
            scene[block].append(line if block == "grid" else
                                [sprite_entry(e) for e in line.split("|")])
            continue
        if key == "scene":
            scene = {"number": int(rest), "frames": [], "grid": [], "sprites": []}
        elif key in ("grid", "sprites"):
            block = key
        elif key == "end":
            scenes.append(scene)
            scene, block = None, None
        elif key in ("backdrop", "heroine", "message"):
            scene[key] = [int(v) for v in rest.split()]
        elif key == "period":
            scene["period"] = int(rest)
        elif key == "frame":
            scene["frames"].append([int(v) for v in rest.split()])
        elif key == "colours":
            scene["colours"] = rest.split()
        elif key == "text":
            scene["text"] = rest
        else:
            raise SceneError(f"unknown line {line!r}")
    if [s["number"] for s in scenes] != [0, 1, 2, 3]:
        raise SceneError("the scenes must be 0, 1, 2, 3 in order")
    return scenes


def data2_lines(scenes):
    out = []
    for scene in scenes:
        check_grid(scene["grid"])
        if not scene["sprites"]:
            raise SceneError(f"scene {scene['number']} has no sprite line")
        out.append(header(scene))
        out.extend(scene["grid"])
        out.extend(",".join(entries) for entries in scene["sprites"])
        out.append("")
    return out


def build():
    with open(SOURCE, encoding="utf-8") as f:
        scenes = parse(f.read().splitlines())
    lines = data2_lines(scenes)
    data = b"".join(line.encode("cp932") + b"\r\n" for line in lines)
    return scenes, data


def main(argv):
    try:
        scenes, data = build()
    except (SceneError, ValueError, KeyError, UnicodeEncodeError) as e:
        print(f"make_data2: {e}", file=sys.stderr)
        return 2
    if argv[1:] == ["--lengths"]:
        for scene in scenes:
            print(scene["number"], len(header(scene)))
        return 0
    if argv[1:] == ["--check"]:
        try:
            with open(TARGET, "rb") as f:
                same = f.read() == data
        except OSError:
            same = False
        if not same:
            print("make_data2: Dat/data2.dat differs from what scenes.txt makes;"
                  " rerun tools/scenes/make_data2.py", file=sys.stderr)
        return 0 if same else 1
    with open(argv[1] if len(argv) > 1 else TARGET, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
