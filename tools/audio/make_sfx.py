#!/usr/bin/python3
"""Synthesise the sound effects described in tools/audio/sfx.txt.

Each sound is a sum of layers (square, triangle, sine, saw, noise or two-operator
FM), each with its own envelope and pitch sweep; the sum is scaled to the
sound's peak level and written as 16-bit mono PCM at 22050 Hz.

The signal path uses only +, -, *, / on floats plus frexp/ldexp (all exact or
correctly rounded in IEEE arithmetic) and a 15-bit shift register for noise, so
the bytes do not depend on the C library's sin/exp and are the same on every
machine and every run. The parameter language is described in README.md.
"""

import math
import os
import struct
import sys
import wave

RATE = 22050

# ------------------------------------------------------------ exact-ish maths

PI = 3.141592653589793
LN2 = 0.6931471805599453


def xsin(x):
    """sin(x) by range reduction and an odd Taylor polynomial (|err| < 1e-9)."""
    two_pi = 2.0 * PI
    x = x - two_pi * math.floor(x / two_pi)          # 0 .. 2pi
    if x > PI:
        x -= two_pi                                   # -pi .. pi
    if x > PI / 2:
        x = PI - x
    elif x < -PI / 2:
        x = -PI - x
    x2 = x * x
    term = x
    total = x
    for n in range(1, 9):
        term = -term * x2 / ((2 * n) * (2 * n + 1))
        total += term
    return total


def xexp(x):
    """e**x: halve until small, Taylor series, square back up."""
    k = 0
    while abs(x) > 0.5:
        x /= 2.0
        k += 1
    term = 1.0
    total = 1.0
    for n in range(1, 16):
        term = term * x / n
        total += term
    for _ in range(k):
        total *= total
    return total


def xlog(x):
    """Natural log of a positive number via frexp and the atanh series."""
    if x <= 0:
        raise ValueError('log of %r' % x)
    m, e = math.frexp(x)          # x = m * 2**e, 0.5 <= m < 1; exact
    m *= 2.0
    e -= 1                        # 1 <= m < 2
    z = (m - 1.0) / (m + 1.0)
    z2 = z * z
    term = z
    total = 0.0
    for n in range(0, 30):
        total += term / (2 * n + 1)
        term *= z2
    return 2.0 * total + e * LN2


def semitones(n):
    return xexp(n / 12.0 * LN2)


# ------------------------------------------------------------ parsing

class SfxError(Exception):
    pass


LAYER_DEFAULTS = {
    'at': 0.0, 'dur': 0.1, 'f': 440.0, 'to': None, 'sweep': 'exp',
    'arp': None, 'step': 0.05, 'duty': 0.5, 'ratio': 2.0, 'index': 2.0,
    'index_to': None, 'lp': None, 'hp': None, 'attack': 0.002, 'decay': 0.0,
    'sustain': 0.0, 'release': 0.01, 'amp': 1.0, 'vib': 0.0, 'vibrate': 6.0,
    'trem': 0.0, 'tremdepth': 0.0, 'short': 0, 'seed': 1,
}
WAVES = ('square', 'triangle', 'sine', 'saw', 'noise', 'fm')
TEXT_KEYS = ('sweep', 'arp')


class Sound:
    def __init__(self, name, note):
        self.name = name
        self.note = note
        self.peak = 0.5
        self.layers = []


def parse_sfx(path):
    sounds = []
    current = None
    with open(path, encoding='utf-8') as f:
        lines = f.read().splitlines()
    for number, raw in enumerate(lines, 1):
        where = '%s:%d' % (os.path.basename(path), number)
        line = raw.split('#', 1)[0].strip()
        if not line:
            continue
        words = line.split()
        key = words[0]
        if key == 'sound':
            if len(words) < 2:
                raise SfxError('%s: sound needs a name' % where)
            current = Sound(words[1], ' '.join(words[2:]))
            sounds.append(current)
            continue
        if current is None:
            raise SfxError('%s: %r before the first sound' % (where, key))
        if key == 'peak':
            current.peak = float(words[1])
            if not 0.0 < current.peak <= 0.9:
                raise SfxError('%s: peak must be in (0, 0.9]' % where)
        elif key in WAVES:
            layer = dict(LAYER_DEFAULTS)
            layer['wave'] = key
            rest = words[1:]
            if len(rest) % 2:
                raise SfxError('%s: layer words must come in key value pairs' % where)
            for k, v in zip(rest[0::2], rest[1::2]):
                if k not in LAYER_DEFAULTS:
                    raise SfxError('%s: unknown layer key %r' % (where, k))
                if k in TEXT_KEYS:
                    layer[k] = v
                else:
                    try:
                        layer[k] = float(v)
                    except ValueError:
                        raise SfxError('%s: %s needs a number' % (where, k))
            if layer['dur'] <= 0 or layer['f'] <= 0:
                raise SfxError('%s: dur and f must be positive' % where)
            if layer['sweep'] not in ('exp', 'lin'):
                raise SfxError('%s: sweep is exp or lin' % where)
            current.layers.append(layer)
        else:
            raise SfxError('%s: unknown line %r' % (where, key))
    for s in sounds:
        if not s.layers:
            raise SfxError('%s: sound %s has no layers' % (path, s.name))
    return sounds


# ------------------------------------------------------------ synthesis

def polyblep(t, dt):
    """Band-limit a unit step at phase 0 (softens the edges of square and saw)."""
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def one_pole(cutoff):
    return 1.0 - xexp(-2.0 * PI * cutoff / RATE)


def render_layer(L):
    n = max(1, int(L['dur'] * RATE + 0.5))
    out = [0.0] * n
    f0 = L['f']
    f1 = L['to'] if L['to'] is not None else f0
    if f1 <= 0:
        raise SfxError('sweep target must be positive')
    arp = [float(a) for a in L['arp'].split(',')] if L['arp'] else None
    arp_ratio = [semitones(a) for a in arp] if arp else None
    step_n = max(1, int(L['step'] * RATE + 0.5))
    # exponential sweep by a constant ratio per sample, linear by a constant step
    if L['sweep'] == 'exp':
        mul = xexp(xlog(f1 / f0) / n)
    else:
        add = (f1 - f0) / n
    idx0 = L['index']
    idx1 = L['index_to'] if L['index_to'] is not None else idx0
    attack_n = max(1, int(L['attack'] * RATE + 0.5))
    release_n = max(1, int(L['release'] * RATE + 0.5))
    decay_k = xexp(-1.0 / (L['decay'] * RATE)) if L['decay'] > 0 else 1.0
    sustain = L['sustain']
    vib_depth = semitones(L['vib']) - 1.0 if L['vib'] else 0.0
    lp = one_pole(L['lp']) if L['lp'] else None
    hp = one_pole(L['hp']) if L['hp'] else None
    lfsr = int(L['seed']) & 0x7FFF or 1
    tap = 6 if L['short'] else 1
    for _ in range(64):               # stir a small seed before it is heard
        lfsr = (lfsr >> 1) | (((lfsr ^ (lfsr >> tap)) & 1) << 14)
    noise_val = 1.0
    wave_kind = L['wave']
    duty = L['duty']
    ratio = L['ratio']

    freq = f0
    phase = 0.0
    mod_phase = 0.0
    vib_phase = 0.0
    trem_phase = 0.0
    level = 1.0                       # decaying part of the envelope
    lp_state = 0.0
    hp_state = 0.0
    hp_prev = 0.0
    for i in range(n):
        f = freq
        if arp_ratio:
            f *= arp_ratio[min(i // step_n, len(arp_ratio) - 1)]
        if vib_depth:
            f *= 1.0 + vib_depth * xsin(2.0 * PI * vib_phase)
            vib_phase += L['vibrate'] / RATE
            vib_phase -= math.floor(vib_phase)
        dt = f / RATE
        if dt > 0.5:
            dt = 0.5
        if wave_kind == 'square':
            v = 1.0 if phase < duty else -1.0
            v += polyblep(phase, dt)
            t2 = phase - duty
            if t2 < 0:
                t2 += 1.0
            v -= polyblep(t2, dt)
            v -= duty + duty - 1.0          # a narrow pulse is centred on zero
        elif wave_kind == 'saw':
            v = 2.0 * phase - 1.0 - polyblep(phase, dt)
        elif wave_kind == 'triangle':
            v = 4.0 * phase - 1.0 if phase < 0.5 else 3.0 - 4.0 * phase
        elif wave_kind == 'sine':
            v = xsin(2.0 * PI * phase)
        elif wave_kind == 'fm':
            index = idx0 + (idx1 - idx0) * i / n
            v = xsin(2.0 * PI * phase + index * xsin(2.0 * PI * mod_phase))
            mod_phase += dt * ratio
            mod_phase -= math.floor(mod_phase)
        else:   # noise: the register is clocked at the layer's frequency
            v = noise_val
        phase += dt
        if phase >= 1.0:
            phase -= math.floor(phase)
            if wave_kind == 'noise':
                bit = (lfsr ^ (lfsr >> tap)) & 1
                lfsr = (lfsr >> 1) | (bit << 14)
                noise_val = 1.0 if lfsr & 1 else -1.0
        if lp is not None:
            lp_state += lp * (v - lp_state)
            v = lp_state
        if hp is not None:
            hp_state += hp * (v - hp_state)
            v = v - hp_state
        # envelope: linear attack, exponential decay toward the sustain level,
        # linear release over the layer's last samples
        env = sustain + (1.0 - sustain) * level
        if i < attack_n:
            env *= (i + 1) / attack_n
        else:
            level *= decay_k
        left = n - i
        if left <= release_n:
            env *= (left - 1) / release_n
        if L['trem']:
            if trem_phase >= 0.5:
                env *= 1.0 - L['tremdepth']
            trem_phase += L['trem'] / RATE
            trem_phase -= math.floor(trem_phase)
        out[i] = v * env * L['amp']
        if L['sweep'] == 'exp':
            freq *= mul
        else:
            freq += add
    return out


def render_sound(s):
    length = 0
    parts = []
    for L in s.layers:
        start = int(L['at'] * RATE + 0.5)
        samples = render_layer(L)
        parts.append((start, samples))
        length = max(length, start + len(samples))
    mix = [0.0] * length
    for start, samples in parts:
        for i, v in enumerate(samples):
            mix[start + i] += v
    top = max(abs(v) for v in mix)
    if top == 0:
        raise SfxError('sound %s is silent' % s.name)
    scale = s.peak / top
    return [v * scale for v in mix]


def wav_bytes_to(path, samples):
    frames = bytearray()
    for v in samples:
        q = int(round(v * 32767.0))
        q = -32768 if q < -32768 else 32767 if q > 32767 else q
        frames += struct.pack('<h', q)
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def build_all(sfx_path, out_dir, verbose=False):
    written = []
    for s in parse_sfx(sfx_path):
        samples = render_sound(s)
        out = os.path.join(out_dir, s.name + '.wav')
        wav_bytes_to(out, samples)
        written.append(out)
        if verbose:
            print('%-8s %5.2f s  %s' % (s.name + '.wav', len(samples) / RATE, s.note))
    return written


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = argv[1] if len(argv) > 1 else os.path.join(here, '..', '..', 'Dat')
    os.makedirs(out_dir, exist_ok=True)
    try:
        build_all(os.path.join(here, 'sfx.txt'), out_dir, verbose=True)
    except SfxError as e:
        print('make_sfx: %s' % e, file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
