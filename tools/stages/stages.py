"""Reading the stage sources of tools/stages/ and writing solution demos.

A floor file (floorNN.txt) holds its stages one after the other:

    == 23                       stage number, starts a stage
    back: 5C                    wall picture and background picture ("0".."M" each)
    hint: ←→キーで歩こう;...       optional: shown under the name in the hall (";" breaks a line)
    note: one line on the idea of the stage
    moves: R3 U2 X . L4         optional: a hand-made solution (see below)
    slack: 1.5 20               optional: time quota = solution seconds x 1.5 + 20
    fewest: solver              optional: how the stone quota is known to be the fewest, "solver"
                                (glimmerdeep-sim --solve --max-stones quota-1 proved no route) or
                                "by hand" (the designer's own reasoning, where the solver ran out)
    |B             B|           12 rows of 15 load characters between bars
    ...

Lines starting with # are comments. A stage without "moves:" has its solution demo made by the
solver and kept as tests/solutions/NNN.gld.

Moves are the inputs read at the boundaries where the heroine stands, one token each, a count
after a token repeating it: L R U D walk or climb, "." stands still for one tick, Z or X makes
a stone (left, right), and a direction followed by Z or X does both in the same read (RZ walks
right with a stone made on her left). A fall reads nothing, so it takes no token.
"""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
LOAD_SET = " =-+/*^HIKLJMBEFGNOPQRS"
PICTURES = "0123456789:;<=>?@ABCDEFGHIJKLM"
STAGES = 111
FLOOR_FILES = [f"floor{n:02d}.txt" for n in range(11)]


class Stage:
    def __init__(self, number, source):
        self.number = number
        self.source = source
        self.back = None
        self.note = ""
        self.moves = None
        self.hint = ""  # shown under the stage's name in the hall; ";" breaks a line
        self.slack = (1.5, 20)  # time quota: solution seconds x factor + seconds
        self.fewest = ""  # "solver" or "by hand": how the stone quota is known to be the fewest
        self.rows = []

    def jewels(self):
        return sum(row.count(ch) for row in self.rows for ch in "+/*^KG")

    def monsters(self):
        return sum(row.count(ch) for row in self.rows for ch in "EFGNO")

    def check(self):
        where = f"{self.source}: stage {self.number}"
        if len(self.rows) != 12:
            raise ValueError(f"{where}: {len(self.rows)} rows, not 12")
        for r, row in enumerate(self.rows):
            if len(row) != 15 or any(ch not in LOAD_SET for ch in row):
                raise ValueError(f"{where}: row {r} is not 15 load characters: {row!r}")
            if row[0] != "B" or row[14] != "B":
                raise ValueError(f"{where}: row {r} lacks the side walls")
        if self.rows[11] != "B" * 15:
            raise ValueError(f"{where}: row 11 is not all wall")
        heroines = sum(row.count(ch) for row in self.rows for ch in "PQRS")
        if heroines != 1:
            raise ValueError(f"{where}: {heroines} heroines")
        if self.jewels() == 0 or self.monsters() > 5:
            raise ValueError(f"{where}: {self.jewels()} jewels, {self.monsters()} monsters")
        if self.number > 0 and (self.back is None or len(self.back) != 2
                                or any(ch not in PICTURES for ch in self.back)):
            raise ValueError(f"{where}: back needs two picture characters, not {self.back!r}")


def read_floor(path):
    stages = []
    name = os.path.basename(path)
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            if line.startswith("== "):
                stages.append(Stage(int(line[3:].split()[0]), name))
            elif not stages:
                raise ValueError(f"{name}: text before the first stage: {line!r}")
            elif line.startswith("|"):
                if not line.endswith("|"):
                    raise ValueError(f"{name}: row without its closing bar: {line!r}")
                stages[-1].rows.append(line[1:-1])
            elif line.startswith("back:"):
                stages[-1].back = line[5:].strip()
            elif line.startswith("hint:"):
                stages[-1].hint = line[5:].strip()
            elif line.startswith("note:"):
                stages[-1].note = line[5:].strip()
            elif line.startswith("slack:"):
                factor, extra = line[6:].split()
                stages[-1].slack = (float(factor), int(extra))
            elif line.startswith("fewest:"):
                stages[-1].fewest = line[7:].strip()
                if stages[-1].fewest not in ("solver", "by hand"):
                    raise ValueError(f"{name}: fewest is \"solver\" or \"by hand\": {line!r}")
            elif line.startswith("moves:"):
                stages[-1].moves = line[6:].strip()
            else:
                raise ValueError(f"{name}: unknown line {line!r}")
    return stages


def read_all():
    """Stages 0..110 in order, checked."""
    found = {}
    for name in FLOOR_FILES:
        for stage in read_floor(os.path.join(HERE, name)):
            if stage.number in found:
                raise ValueError(f"stage {stage.number} is defined twice")
            stage.check()
            found[stage.number] = stage
    missing = [n for n in range(STAGES) if n not in found]
    if missing:
        raise ValueError(f"stages missing: {missing}")
    return [found[n] for n in range(STAGES)]


def read_hall_texts():
    with open(os.path.join(HERE, "hall_texts.txt"), encoding="utf-8") as f:
        texts = [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]
    if len(texts) != 24:
        raise ValueError(f"hall_texts.txt: {len(texts)} texts, not 24")
    return texts


# Demo files: records of 32 bytes; each byte is 16 x (5 x action + direction) + (run - 1), with
# action 0 none, 1 Z, 2 X, 3 Enter and direction 0 none, 1 left, 2 up, 3 right, 4 down. The
# first byte is the recorder's starting state (Enter) and is never read back; the last run is
# the Enter that ends the recording.
DIRECTIONS = {"": 0, "L": 1, "U": 2, "R": 3, "D": 4}
ACTIONS = {"": 0, "Z": 1, "X": 2}
TOKEN = re.compile(r"^(?:\.|([LURD]?)([ZX]?))(\d*)$")


def parse_moves(text):
    """The moves as a list of (direction, action) reads."""
    reads = []
    for token in text.split():
        m = TOKEN.match(token)
        if not m or token.rstrip("0123456789") == "":
            raise ValueError(f"bad move {token!r}")
        count = int(m.group(3)) if m.group(3) else 1
        if token.startswith("."):
            pair = (0, 0)
        else:
            pair = (DIRECTIONS[m.group(1)], ACTIONS[m.group(2)])
        reads += [pair] * count
    return reads


def demo_bytes(reads):
    out = [240]
    runs = []
    for pair in reads + [(0, 3)]:
        if runs and runs[-1][0] == pair and runs[-1][1] < 16:
            runs[-1][1] += 1
        else:
            runs.append([pair, 1])
    for (d, a), n in runs:
        out.append(16 * (5 * a + (0 if a == 3 else d)) + n - 1)
    # As the game's recorder does: the record holding the Enter is filled with zeros, and a
    # demo that ends on a record's last byte has no further record.
    while len(out) % 32:
        out.append(0)
    return bytes(out)
