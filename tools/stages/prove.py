#!/usr/bin/env python3
"""Writes the solution demos of the hand-solved stages, replays every solution demo on the
simulator and records what each clear took.

    prove.py [STAGE...]

For every stage with "moves:" the demo tests/solutions/NNN.gld is written from the moves; the
other stages keep the demo the solver made. Each demo is then played back with
build/glimmerdeep-sim --data1 Dat/data1.dat --stage N --demo-in NNN.gld --expect clear, and the
stones and ticks of the clear go into tools/stages/solutions.tsv, from which build_data1.py sets
the quotas. Dat/data1.dat is rebuilt before and after. Exits 1 when a stage does not clear.
"""
import concurrent.futures
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import build_data1  # noqa: E402
import stages as st  # noqa: E402

SOLUTIONS = os.path.join(st.ROOT, "tests", "solutions")
SIM = os.path.join(st.ROOT, "build", "glimmerdeep-sim")


def demo_path(n):
    return os.path.join(SOLUTIONS, f"{n:03d}.gld")


def replay(n):
    """(stones, ticks) of the clear, or an error text."""
    if not os.path.exists(demo_path(n)):
        return "no solution demo"
    run = subprocess.run([SIM, "--max-ticks", "20000", "--data1", build_data1.DATA1, "--stage", str(n),
                          "--demo-in", demo_path(n), "--expect", "clear"],
                         capture_output=True, text=True, check=False)
    lines = run.stdout.splitlines()
    if run.returncode != 0 or not lines or not lines[-1].startswith("END clear"):
        return f"no clear ({lines[-1] if lines else run.stderr.strip()})"
    last = lines[-2].split()
    return int(last[last.index("S") + 1]), int(lines[-1].split()[2])


def main():
    wanted = [int(a) for a in sys.argv[1:]] or list(range(1, st.STAGES))
    stages = st.read_all()
    os.makedirs(SOLUTIONS, exist_ok=True)
    for stage in stages:
        if stage.number in wanted and stage.moves is not None:
            with open(demo_path(stage.number), "wb") as f:
                f.write(st.demo_bytes(st.parse_moves(stage.moves)))
    build_data1.main()
    results = build_data1.read_results()
    failed = False
    with concurrent.futures.ThreadPoolExecutor(max_workers=8) as pool:
        for n, outcome in zip(wanted, pool.map(replay, wanted)):
            if isinstance(outcome, str):
                print(f"stage {n}: {outcome}")
                results.pop(n, None)
                failed = True
            else:
                results[n] = outcome
    with open(build_data1.RESULTS, "w", encoding="utf-8") as f:
        f.write("# stage stones ticks: the clear of tests/solutions/NNN.gld (written by prove.py)\n")
        for n in sorted(results):
            f.write(f"{n} {results[n][0]} {results[n][1]}\n")
    build_data1.main()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
