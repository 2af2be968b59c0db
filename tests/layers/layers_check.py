#!/usr/bin/env python3
"""Every folder under src/ includes only itself and the layers below it.

Bottom up: platform (the door, raster, and beside it the services of one operating system
and the backends) -> state -> audio, store -> gfx -> play -> solver -> hall, editor -> shell.
The solver sits on the rules, below the editor whose verify command runs it; sim (the
simulator's run loop and the headless driver) is on top, beside the shell, and nothing of the
game includes it. A lower
layer reaches up only through state/seam.h. Prints each include that breaks the rule.
"""
import pathlib
import re
import sys

BELOW = {
    "platform": set(),
    "state": {"platform"},
    "audio": {"platform", "state"},
    "store": {"platform", "state"},
    "gfx": {"platform", "state", "audio", "store"},
    "play": {"platform", "state", "audio", "store", "gfx"},
    "solver": {"platform", "state", "audio", "store", "gfx", "play"},
    "hall": {"platform", "state", "audio", "store", "gfx", "play"},
    "editor": {"platform", "state", "audio", "store", "gfx", "play", "solver"},
    "shell": {"platform", "state", "audio", "store", "gfx", "play", "hall", "editor",
              "solver"},
    "sim": {"platform", "state", "audio", "store", "gfx", "play", "hall", "editor", "shell",
            "solver"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')


def layer_of(path: pathlib.Path, src: pathlib.Path) -> str | None:
    parts = path.relative_to(src).parts
    return parts[0] if len(parts) > 1 else None  # main.cpp stands above every layer


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        own = layer_of(path, src)
        if own is None:
            continue
        if own not in BELOW:
            faults.append(f"{path}: folder {own}/ has no place among the layers")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if match and match.group(1) != own and match.group(1) not in BELOW[own]:
                faults.append(f"{path}:{number}: {own}/ includes {match.group(1)}/, "
                              f"which is not below it")
    print("\n".join(faults) if faults else "layers: every include points downward")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
