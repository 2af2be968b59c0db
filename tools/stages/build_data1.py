#!/usr/bin/env python3
"""Builds Dat/data1.dat, tools/stages/TABLE.md and the players' table in README.md.

    build_data1.py            write Dat/data1.dat, TABLE.md and the README's floor table
    build_data1.py --check    fail unless the committed files equal what the sources give

TABLE.md is the designers' table: every stage's idea and solution, a spoiler for players.
The README's table gives players no more than each floor's counts and quotas.

The quota of each stage comes from its known solution (tools/stages/solutions.tsv, written by
prove.py): the stones of the solution, and its time with slack for a human player, by default
seconds x 1.5 + 20, rounded up.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import stages as st  # noqa: E402

DATA1 = os.path.join(st.ROOT, "Dat", "data1.dat")
TABLE = os.path.join(st.HERE, "TABLE.md")
README = os.path.join(st.ROOT, "README.md")
README_BEGIN = "<!-- floor table: written by tools/stages/build_data1.py -->\n"
README_END = "<!-- end of floor table -->\n"
RESULTS = os.path.join(st.HERE, "solutions.tsv")
EDITOR_HEADER = "31000000"
TICK_SECONDS = 0.04


def read_results():
    results = {}
    if os.path.exists(RESULTS):
        with open(RESULTS, encoding="utf-8") as f:
            for line in f:
                if line.strip() and not line.startswith("#"):
                    n, stones, ticks = (int(x) for x in line.split()[:3])
                    results[n] = (stones, ticks)
    return results


def quota(stage, result):
    """(stones, time as m x 100 + s); a stage not yet proven gets a generous stand-in."""
    if result is None:
        return 99, 959
    stones, ticks = result
    factor, extra = stage.slack
    seconds = math.ceil(ticks * TICK_SECONDS * factor + extra)
    if stones > 99 or seconds > 599:
        raise ValueError(f"stage {stage.number}: the quota does not fit ({stones}, {seconds} s)")
    return stones, (seconds // 60) * 100 + seconds % 60


def data1_lines(stages, texts, results):
    lines = []
    for stage in stages:
        if stage.number == 0:
            lines.append(EDITOR_HEADER)
        else:
            stones, time = quota(stage, results.get(stage.number))
            lines.append(f"{stage.back}{stones:03d}{time:03d}{stage.hint}")
        lines += stage.rows
    lines += texts
    assert len(lines) == 1467, len(lines)
    return lines


def floor_name(n):
    return "practice" if n <= 10 else str((n - 11) // 10 + 1)


def table_text(stages, results):
    out = ["The column fewest says how the stone quota is known to be the least a clear needs: "
           "\"solver\" where `glimmerdeep-sim --solve --max-stones` (quota - 1) proved that no "
           "route has fewer, \"by hand\" where the designer reasoned it out, \"-\" for a quota "
           "of 0; empty where nothing shows it.", "",
           "| stage | floor | monsters | jewels | stones | fewest | ticks | idea |",
           "|---|---|---|---|---|---|---|---|"]
    for stage in stages[1:]:
        stones, ticks = results.get(stage.number, ("?", "?"))
        name = f"Lesson {stage.number}" if stage.number <= 10 else f"{stage.number - 10}"
        fewest = "-" if stones == 0 else stage.fewest
        out.append(f"| {name} | {floor_name(stage.number)} | {stage.monsters()} | {stage.jewels()} "
                   f"| {stones} | {fewest} | {ticks} | {stage.note} |")
    out += ["", "Per floor (averages of the solutions):", "",
            "| floor | monsters | jewels | stones | ticks |", "|---|---|---|---|---|"]
    for floor in range(11):
        group = stages[1:11] if floor == 0 else stages[floor * 10 + 1:floor * 10 + 11]
        known = [results[s.number] for s in group if s.number in results]

        def avg(values):
            return f"{sum(values) / len(values):.1f}" if values else "?"
        out.append(f"| {'practice' if floor == 0 else floor} | {avg([s.monsters() for s in group])} "
                   f"| {avg([s.jewels() for s in group])} | {avg([k[0] for k in known])} "
                   f"| {avg([k[1] for k in known])} |")
    return "\n".join(out) + "\n"


def span(values):
    low, high = min(values), max(values)
    return str(low) if low == high else f"{low}-{high}"


def players_table(stages, results):
    """Per floor: its stages, monsters, jewels and quotas; nothing of any stage's route."""
    out = ["| floor | stages | monsters | jewels | stone quota | time quota |",
           "|---|---|---|---|---|---|"]
    for floor in range(11):
        group = stages[1:11] if floor == 0 else stages[floor * 10 + 1:floor * 10 + 11]
        quotas = [quota(s, results.get(s.number)) for s in group]
        times = [q[1] // 100 * 60 + q[1] % 100 for q in quotas]
        name, numbers = ("practice", "Lessons 1-10") if floor == 0 else (
            str(floor), f"{floor * 10 - 9}-{floor * 10}")
        out.append(f"| {name} | {numbers} | {span([s.monsters() for s in group])} "
                   f"| {span([s.jewels() for s in group])} | {span([q[0] for q in quotas])} "
                   f"| {min(times) // 60}:{min(times) % 60:02d}-{max(times) // 60}:{max(times) % 60:02d} |")
    return "\n".join(out) + "\n"


def with_players_table(readme, table):
    begin, end = readme.find(README_BEGIN), readme.find(README_END)
    if begin < 0 or end < begin:
        raise ValueError("README.md has no floor table markers")
    return readme[:begin + len(README_BEGIN)] + table + readme[end:]


def main():
    check = "--check" in sys.argv[1:]
    stages = st.read_all()
    texts = st.read_hall_texts()
    results = read_results()
    data = ("\r\n".join(data1_lines(stages, texts, results)) + "\r\n").encode("cp932")
    table = table_text(stages, results).encode("utf-8")
    with open(README, encoding="utf-8") as f:
        readme = with_players_table(f.read(), players_table(stages, results)).encode("utf-8")
    if check:
        bad = [path for path, want in ((DATA1, data), (TABLE, table), (README, readme))
               if not os.path.exists(path) or open(path, "rb").read() != want]
        for path in bad:
            print(f"{os.path.relpath(path, st.ROOT)} differs from what the stage sources give; "
                  "run tools/stages/build_data1.py", file=sys.stderr)
        return 1 if bad else 0
    with open(DATA1, "wb") as f:
        f.write(data)
    with open(TABLE, "wb") as f:
        f.write(table)
    with open(README, "wb") as f:
        f.write(readme)
    return 0


if __name__ == "__main__":
    sys.exit(main())
