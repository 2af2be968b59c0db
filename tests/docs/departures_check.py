#!/usr/bin/env python3
"""HACKING.md's list of departures and the code agree.

Every entry "- **tag**: ..." of the list stands in a comment at the code as "Departure [tag]"
or "Kept on purpose [tag]", and every such comment has its entry. Prints what is missing.
"""
import pathlib
import re
import sys

ENTRY = re.compile(r"^- \*\*([a-z0-9-]+)\*\*(?: \([^)]*\))?:", re.M)
MARK = re.compile(r"(?:Departure|Kept on purpose)\s*(?://\s*)?\[([a-z0-9-]+)\]")


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    text = (root / "HACKING.md").read_text(encoding="utf-8")
    listed = set(ENTRY.findall(text.split("## Departures from the original", 1)[-1]))
    marked = {}
    for folder in ("src", "tools"):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp", ".py", ".sh"):
                continue
            # A comment may break between the words and the tag.
            body = re.sub(r"\n\s*(//|#)\s*", " ", path.read_text(encoding="utf-8"))
            for tag in MARK.findall(body):
                marked.setdefault(tag, path.relative_to(root))
    faults = [f"HACKING.md lists [{tag}], but no comment at the code names it"
              for tag in sorted(listed - marked.keys())]
    faults += [f"{marked[tag]}: [{tag}] is not in HACKING.md's list of departures"
               for tag in sorted(marked.keys() - listed)]
    print("\n".join(faults) if faults else f"departures: {len(listed)} listed, each at the code")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
