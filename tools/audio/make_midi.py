#!/usr/bin/python3
"""Compile the tune files in tools/audio/tunes/ into Standard MIDI Files.

The note language is described in tools/audio/README.md. In short:

    tempo 132            quarter notes per minute
    time 4 4             time signature (only used for bar checks and the meta event)
    loop                 the piece is restarted when it ends: it must fill whole bars
    bars 16              expected length in bars (checked)

    track Lead           start a track
    program 81           General MIDI program 1..128
    channel 1            MIDI channel 1..16 (10 is the drum kit)
    volume 100           controller 7
    pan 64               controller 10
    reverb 40            controller 91
    chorus 0             controller 93
    gate 85              percentage of each note's length that sounds
    velocity 90          starting velocity
    transpose 0          semitones added to every pitch of the track

    C5 8 E5 8 G5 4. r 8 |  C5+E5+G5 2 ...

The output is format 1: track 0 carries the tempo, time signature and the name,
the other tracks one instrument each. Nothing depends on the clock or on chance,
so the same text always gives the same bytes.
"""

import os
import sys

PPQ = 480          # ticks per quarter note
WHOLE = PPQ * 4

NOTE_BASE = {'c': 0, 'd': 2, 'e': 4, 'f': 5, 'g': 7, 'a': 9, 'b': 11}

# Drum names for channel 10 (General MIDI percussion keys).
DRUMS = {
    'kick': 36, 'rim': 37, 'snare': 38, 'clap': 39, 'esnare': 40,
    'ltom': 41, 'chat': 42, 'mtom': 45, 'phat': 44, 'ohat': 46,
    'htom': 48, 'crash': 49, 'ride': 51, 'tamb': 54, 'splash': 55,
    'cowbell': 56, 'bell': 53, 'shaker': 70, 'triangle': 81, 'mtri': 80,
    'chime': 84,
}


class TuneError(Exception):
    pass


def parse_pitch(tok, where):
    """'C5' -> 72 (C4 is middle C, 60); 'F#3', 'Bb4', 'n61', drum names."""
    low = tok.lower()
    if low in DRUMS:
        return DRUMS[low]
    if low.startswith('n') and low[1:].isdigit():
        value = int(low[1:])
    else:
        if not low or low[0] not in NOTE_BASE:
            raise TuneError('%s: not a pitch: %r' % (where, tok))
        value = NOTE_BASE[low[0]]
        rest = low[1:]
        while rest and rest[0] in '#b':
            value += 1 if rest[0] == '#' else -1
            rest = rest[1:]
        if not (rest.isdigit() or (rest.startswith('-') and rest[1:].isdigit())):
            raise TuneError('%s: pitch needs an octave: %r' % (where, tok))
        value += (int(rest) + 1) * 12
    if not 0 <= value <= 127:
        raise TuneError('%s: pitch out of range: %r' % (where, tok))
    return value


def parse_length(tok, where):
    """'4' quarter, '8.' dotted eighth, '8t' eighth triplet, '2+8' a tie of both."""
    total = 0
    for part in tok.split('+'):
        dots = 0
        triplet = False
        while part and part[-1] in '.t':
            if part[-1] == '.':
                dots += 1
            else:
                triplet = True
            part = part[:-1]
        if not part.isdigit() or int(part) == 0 or WHOLE % int(part):
            raise TuneError('%s: not a note length: %r' % (where, tok))
        ticks = WHOLE // int(part)
        add = ticks
        for _ in range(dots):
            add //= 2
            ticks += add
        if triplet:
            if ticks * 2 % 3:
                raise TuneError('%s: triplet too short: %r' % (where, tok))
            ticks = ticks * 2 // 3
        total += ticks
    return total


def strip_comment(line):
    """A word starting with '#' begins a comment; F#4 inside a word is a sharp."""
    words = []
    for word in line.split():
        if word.startswith('#'):
            break
        words.append(word)
    return words


def tokenize(lines):
    """Yield (token, where) from note lines."""
    for where, line in lines:
        for tok in strip_comment(line):
            yield tok, where


def expand_macros(tokens, macros, depth=0):
    """'@name' stands for the words of 'define name ...'."""
    out = []
    for tok, where in tokens:
        if tok.startswith('@'):
            if tok[1:] not in macros:
                raise TuneError('%s: no such define: %r' % (where, tok))
            if depth > 8:
                raise TuneError('%s: defines nest too deep' % where)
            out.extend(expand_macros(macros[tok[1:]], macros, depth + 1))
        else:
            out.append((tok, where))
    return out


def expand_repeats(tokens):
    """'[ a b ]3' -> a b a b a b (may nest)."""
    out = []
    stack = [out]
    for tok, where in tokens:
        if tok == '[':
            stack.append([])
        elif tok.startswith(']'):
            if len(stack) == 1:
                raise TuneError('%s: ] without [' % where)
            count = tok[1:] or '2'
            if count.startswith('x'):
                count = count[1:]
            if not count.isdigit():
                raise TuneError('%s: bad repeat count: %r' % (where, tok))
            body = stack.pop()
            stack[-1].extend(body * int(count))
        else:
            stack[-1].append((tok, where))
    if len(stack) != 1:
        raise TuneError('unclosed [')
    return out


class Track:
    def __init__(self, name):
        self.name = name
        self.program = 1
        self.channel = 1
        self.volume = 100
        self.pan = 64
        self.reverb = 40
        self.chorus = 0
        self.gate = 90
        self.velocity = 90
        self.transpose = 0
        self.lines = []
        self.notes = []      # (start, length, pitch, velocity)
        self.end = 0


class Tune:
    def __init__(self, name):
        self.name = name
        self.title = name
        self.tempo = 120
        self.num = 4
        self.den = 4
        self.loop = False
        self.bars = None
        self.tracks = []
        self.macros = {}

    @property
    def bar_ticks(self):
        return WHOLE * self.num // self.den


def parse_tune(path):
    name = os.path.splitext(os.path.basename(path))[0]
    tune = Tune(name)
    track = None
    with open(path, encoding='utf-8') as f:
        text = f.read().splitlines()
    for number, raw in enumerate(text, 1):
        where = '%s:%d' % (os.path.basename(path), number)
        words = strip_comment(raw)
        if not words:
            continue
        line = ' '.join(words)
        head, rest = words[0], ' '.join(words[1:])
        key = head.lower()
        if key == 'define':
            if len(words) < 2:
                raise TuneError('%s: define needs a name' % where)
            tune.macros[words[1]] = [(w, where) for w in words[2:]]
            continue
        if key == 'track':
            track = Track(rest or 'Track %d' % (len(tune.tracks) + 1))
            tune.tracks.append(track)
            continue
        if track is None:
            if key == 'title':
                tune.title = rest
            elif key == 'tempo':
                tune.tempo = int(rest)
            elif key == 'time':
                num, den = rest.split()
                tune.num, tune.den = int(num), int(den)
            elif key == 'loop':
                tune.loop = True
            elif key == 'once':
                tune.loop = False
            elif key == 'bars':
                tune.bars = int(rest)
            else:
                raise TuneError('%s: unknown header line %r' % (where, head))
            continue
        if key in ('program', 'channel', 'volume', 'pan', 'reverb', 'chorus',
                   'gate', 'velocity', 'transpose'):
            try:
                value = int(rest)
            except ValueError:
                raise TuneError('%s: %s needs a number' % (where, key))
            setattr(track, key, value)
        else:
            track.lines.append((where, line))
    if not tune.tracks:
        raise TuneError('%s: no tracks' % path)
    for t in tune.tracks:
        if not 1 <= t.program <= 128:
            raise TuneError('%s: track %s: program must be 1..128' % (path, t.name))
        if not 1 <= t.channel <= 16:
            raise TuneError('%s: track %s: channel must be 1..16' % (path, t.name))
        if not 1 <= t.gate <= 100:
            raise TuneError('%s: track %s: gate must be 1..100' % (path, t.name))
        compile_track(tune, t)
    check_lengths(tune, path)
    return tune


def compile_track(tune, track):
    """Turn the note lines of a track into timed notes."""
    tokens = expand_repeats(expand_macros(list(tokenize(track.lines)), tune.macros))
    now = 0
    velocity = track.velocity
    i = 0
    while i < len(tokens):
        tok, where = tokens[i]
        i += 1
        low = tok.lower()
        if tok == '|':
            if now % tune.bar_ticks:
                raise TuneError('%s: bar line at %d ticks, %d into a bar'
                                % (where, now, now % tune.bar_ticks))
            continue
        if low.startswith('v') and low[1:].isdigit():
            velocity = int(low[1:])
            if not 1 <= velocity <= 127:
                raise TuneError('%s: velocity out of range' % where)
            continue
        if i >= len(tokens):
            raise TuneError('%s: %r has no length' % (where, tok))
        length = parse_length(tokens[i][0], tokens[i][1])
        i += 1
        if low in ('r', 'rest'):
            now += length
            continue
        sounding = max(1, length * track.gate // 100)
        for part in tok.split('+'):
            pitch = parse_pitch(part, where)
            if track.channel != 10:
                pitch += track.transpose
            if not 0 <= pitch <= 127:
                raise TuneError('%s: transposed pitch out of range' % where)
            track.notes.append((now, sounding, pitch, velocity))
        now += length
    track.end = now


def check_lengths(tune, path):
    ends = {t.end for t in tune.tracks}
    total = max(ends)
    if tune.loop and len(ends) != 1:
        raise TuneError('%s: looped piece whose tracks differ in length: %s'
                        % (path, ', '.join('%s %d' % (t.name, t.end) for t in tune.tracks)))
    if tune.loop and total % tune.bar_ticks:
        raise TuneError('%s: looped piece does not end on a bar line' % path)
    if tune.bars is not None and total != tune.bars * tune.bar_ticks:
        raise TuneError('%s: expected %d bars, got %.2f'
                        % (path, tune.bars, total / tune.bar_ticks))
    tune.total = total


# ---------------------------------------------------------------- SMF output

def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def chunk(kind, data):
    return kind + len(data).to_bytes(4, 'big') + data


def track_bytes(events, end):
    """events: (tick, order, bytes). Sorted by tick, then order, then bytes."""
    events = sorted(events)
    out = bytearray()
    now = 0
    for tick, _, data in events:
        out += vlq(tick - now) + data
        now = tick
    out += vlq(max(0, end - now)) + b'\xff\x2f\x00'
    return chunk(b'MTrk', bytes(out))


def meta_text(kind, text):
    data = text.encode('ascii', 'replace')
    return b'\xff' + bytes([kind]) + vlq(len(data)) + data


def tune_bytes(tune):
    end = tune.total
    tempo = 60000000 // tune.tempo
    dd = {1: 0, 2: 1, 4: 2, 8: 3, 16: 4}[tune.den]
    conductor = [
        (0, 0, meta_text(0x03, tune.title)),
        (0, 1, b'\xff\x51\x03' + tempo.to_bytes(3, 'big')),
        (0, 2, b'\xff\x58\x04' + bytes([tune.num, dd, 24, 8])),
    ]
    chunks = [track_bytes(conductor, end)]
    for t in tune.tracks:
        ch = t.channel - 1
        ev = [(0, 0, meta_text(0x03, t.name))]
        setup = [(0x79, 0), (0x07, t.volume), (0x0A, t.pan), (0x5B, t.reverb),
                 (0x5D, t.chorus)]
        for n, (cc, val) in enumerate(setup):
            ev.append((0, 1 + n, bytes([0xB0 | ch, cc, val])))
        if ch != 9:
            ev.append((0, 10, bytes([0xC0 | ch, t.program - 1])))
        for start, length, pitch, vel in t.notes:
            # Order 20 puts note-offs before note-ons that fall on the same tick,
            # so a repeated pitch is struck again rather than cut short.
            ev.append((start + length, 20, bytes([0x80 | ch, pitch, 0])))
            ev.append((start, 30, bytes([0x90 | ch, pitch, vel])))
        chunks.append(track_bytes(ev, end))
    header = chunk(b'MThd', (1).to_bytes(2, 'big') + len(chunks).to_bytes(2, 'big')
                   + PPQ.to_bytes(2, 'big'))
    return header + b''.join(chunks)


def tune_seconds(tune):
    return tune.total / PPQ * 60.0 / tune.tempo


def build_all(tune_dir, out_dir, verbose=False):
    names = sorted(n for n in os.listdir(tune_dir) if n.endswith('.txt'))
    written = []
    for n in names:
        tune = parse_tune(os.path.join(tune_dir, n))
        out = os.path.join(out_dir, tune.name + '.mid')
        with open(out, 'wb') as f:
            f.write(tune_bytes(tune))
        written.append(out)
        if verbose:
            print('%-8s %6.2f s  %s  %s' % (tune.name + '.mid', tune_seconds(tune),
                                            'loop' if tune.loop else 'once', tune.title))
    return written


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = argv[1] if len(argv) > 1 else os.path.join(here, '..', '..', 'Dat')
    os.makedirs(out_dir, exist_ok=True)
    try:
        build_all(os.path.join(here, 'tunes'), out_dir, verbose=True)
    except TuneError as e:
        print('make_midi: %s' % e, file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
