#!/usr/bin/python3
"""Tests of the music and sound generators.

    /usr/bin/python3 tools/audio/test_audio.py

The MIDI files are read back with a small reader of their own, so the tests
check the bytes the game will open, not the compiler's internal lists.
"""

import math
import os
import struct
import sys
import tempfile
import unittest
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import make_midi  # noqa: E402
import make_sfx   # noqa: E402


# ------------------------------------------------------------ SMF reader

def read_vlq(data, pos):
    value = 0
    while True:
        b = data[pos]
        pos += 1
        value = (value << 7) | (b & 0x7F)
        if not b & 0x80:
            return value, pos


def read_smf(data):
    """Return (format, ppq, tempo, tracks); a track is a list of
    (tick, kind, channel, a, b) with kind 'on', 'off', 'cc', 'prog', 'meta'."""
    assert data[:4] == b'MThd', 'no header chunk'
    hlen = int.from_bytes(data[4:8], 'big')
    fmt, ntrk, ppq = struct.unpack('>HHH', data[8:14])
    pos = 8 + hlen
    tracks = []
    tempo = None
    for _ in range(ntrk):
        assert data[pos:pos + 4] == b'MTrk', 'no track chunk'
        length = int.from_bytes(data[pos + 4:pos + 8], 'big')
        body = data[pos + 8:pos + 8 + length]
        pos += 8 + length
        events = []
        i = 0
        tick = 0
        status = None
        ended = False
        while i < len(body):
            delta, i = read_vlq(body, i)
            tick += delta
            if body[i] & 0x80:
                status = body[i]
                i += 1
            if status == 0xFF:
                kind = body[i]
                n, i = read_vlq(body, i + 1)
                payload = body[i:i + n]
                i += n
                if kind == 0x51:
                    tempo = int.from_bytes(payload, 'big')
                if kind == 0x2F:
                    ended = True
                    events.append((tick, 'end', None, None, None))
                continue
            hi, ch = status & 0xF0, status & 0x0F
            if hi in (0xC0, 0xD0):
                events.append((tick, 'prog', ch, body[i], None))
                i += 1
                continue
            a, b = body[i], body[i + 1]
            i += 2
            if hi == 0x90 and b > 0:
                events.append((tick, 'on', ch, a, b))
            elif hi in (0x80, 0x90):
                events.append((tick, 'off', ch, a, b))
            elif hi == 0xB0:
                events.append((tick, 'cc', ch, a, b))
        assert ended and i == len(body), 'track does not end with End of Track'
        tracks.append(events)
    assert pos == len(data), 'bytes after the last track'
    return fmt, ppq, tempo, tracks


def notes_of(tracks):
    """Pair note-ons with note-offs: list of (start, end, channel, pitch)."""
    notes = []
    for events in tracks:
        held = {}
        for tick, kind, ch, a, _ in events:
            if kind == 'on':
                assert (ch, a) not in held, 'pitch struck again while sounding'
                held[(ch, a)] = tick
            elif kind == 'off':
                notes.append((held.pop((ch, a)), tick, ch, a))
        assert not held, 'notes left hanging at the end of a track'
    return notes


def write_tune(folder, name, text):
    path = os.path.join(folder, name + '.txt')
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)
    return path


class NoteLanguage(unittest.TestCase):
    def test_pitches_and_lengths(self):
        pitches = [('C4', 60), ('c5', 72), ('F#3', 54), ('Bb4', 70), ('B#3', 60),
                   ('A0', 21), ('n61', 61), ('kick', 36), ('C-1', 0), ('G9', 127)]
        for tok, want in pitches:
            self.assertEqual(make_midi.parse_pitch(tok, 't'), want, tok)
        lengths = [('1', 1920), ('4', 480), ('8.', 360), ('4..', 840), ('8t', 160),
                   ('2+8', 1200), ('16', 120), ('4t+8t', 480)]
        for tok, want in lengths:
            self.assertEqual(make_midi.parse_length(tok, 't'), want, tok)
        for tok in ('H4', 'C', 'x', 'G#9', '4#'):
            with self.assertRaises(make_midi.TuneError, msg=tok):
                make_midi.parse_pitch(tok, 't')
        for tok in ('0', '7', 'q', '', '4+'):
            with self.assertRaises(make_midi.TuneError, msg=tok):
                make_midi.parse_length(tok, 't')

    def test_mistakes_in_a_tune_are_reported(self):
        head = 'tempo 120\ntime 4 4\n'
        bad = {
            'bar line inside a bar': head + 'track A\nC4 4 C4 2 | C4 4 |\n',
            'loop off the bar line': head + 'loop\ntrack A\nC4 1 C4 4\n',
            'loop tracks differ': head + 'loop\ntrack A\nC4 1\ntrack B\nC4 1 C4 1\n',
            'wrong bar count': head + 'bars 2\ntrack A\nC4 1\n',
            'unknown define': head + 'track A\n@nothing C4 1\n',
            'unclosed repeat': head + 'track A\n[ C4 4\n',
            'missing length': head + 'track A\nC4 4 D4\n',
            'no tracks': head,
            'program out of range': head + 'track A\nprogram 0\nC4 1\n',
            'unknown header': 'speed 3\ntrack A\nC4 1\n',
        }
        with tempfile.TemporaryDirectory() as tmp:
            for what, text in bad.items():
                path = write_tune(tmp, 'T', text)
                with self.assertRaises(make_midi.TuneError, msg=what):
                    make_midi.parse_tune(path)

    def test_compiled_file_reads_back(self):
        text = ('tempo 125\ntime 3 4\nloop\nbars 2\n'
                'define up C5 8 E5 8\n'
                'track Lead   # comment after a name\n'
                'program 74\nchannel 2\ngate 50\nvelocity 80\n'
                '[ @up ]x2 G5 8 v100 G5 8 | F#4+A4 2. |\n'
                'track Drums\nchannel 10\ngate 100\n'
                'kick 4 r 4 snare 4 | r 2. |\n')
        with tempfile.TemporaryDirectory() as tmp:
            tune = make_midi.parse_tune(write_tune(tmp, 'T', text))
            fmt, ppq, tempo, tracks = read_smf(make_midi.tune_bytes(tune))
        self.assertEqual((fmt, ppq, len(tracks)), (1, 480, 3))
        self.assertEqual(tempo, 60000000 // 125)
        self.assertIn((0, 'prog', 1, 73, None), tracks[1])
        self.assertFalse([e for e in tracks[2] if e[1] == 'prog'], 'drum kit given a program')
        got = sorted(notes_of(tracks))
        want = sorted([(0, 120, 1, 72), (240, 360, 1, 76), (480, 600, 1, 72),
                       (720, 840, 1, 76), (960, 1080, 1, 79), (1200, 1320, 1, 79),
                       (1440, 2160, 1, 66), (1440, 2160, 1, 69),
                       (0, 480, 9, 36), (960, 1440, 9, 38)])
        self.assertEqual(got, want)
        velocities = [e[4] for e in tracks[1] if e[1] == 'on' and e[3] == 79]
        self.assertEqual(velocities, [80, 100])
        for events in tracks:
            self.assertEqual(events[-1][:2], (2880, 'end'))

    def test_repeated_pitch_is_released_before_it_is_struck_again(self):
        text = 'tempo 120\ntrack A\ngate 100\nC4 4 C4 4\n'
        with tempfile.TemporaryDirectory() as tmp:
            tune = make_midi.parse_tune(write_tune(tmp, 'T', text))
            _, _, _, tracks = read_smf(make_midi.tune_bytes(tune))
        self.assertEqual(sorted(notes_of(tracks)), [(0, 480, 0, 60), (480, 960, 0, 60)])


class ShippedMusic(unittest.TestCase):
    # the longest sounding time of each cue played once, in seconds
    ONCE_LIMIT = {'M02': 1.2, 'M04': 3.0, 'M05': 1.3}
    LOOPED = {'M00', 'M01', 'M03', 'M09', 'M10', 'M11', 'M12'}

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        make_midi.build_all(os.path.join(HERE, 'tunes'), cls.tmp.name)
        cls.files = {}
        for name in sorted(os.listdir(cls.tmp.name)):
            with open(os.path.join(cls.tmp.name, name), 'rb') as f:
                cls.files[name[:-4]] = read_smf(f.read())

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_every_piece_has_its_file(self):
        self.assertEqual(set(self.files), self.LOOPED | set(self.ONCE_LIMIT))

    def test_pieces_fit_their_scenes(self):
        for name, (fmt, ppq, tempo, tracks) in self.files.items():
            with self.subTest(piece=name):
                notes = notes_of(tracks)
                self.assertTrue(notes)
                end = max(events[-1][0] for events in tracks)
                seconds = end / ppq * tempo / 1e6
                last_off = max(n[1] for n in notes)
                if name in self.LOOPED:
                    self.assertTrue(20.0 <= seconds <= 60.0, '%.1f s' % seconds)
                    self.assertEqual(min(n[0] for n in notes), 0, 'silence before the first note')
                    self.assertLess(last_off, end, 'a note still held when the piece ends')
                    self.assertTrue(all(events[-1][0] == end for events in tracks))
                else:
                    self.assertLessEqual(last_off / ppq * tempo / 1e6, self.ONCE_LIMIT[name])
                for start, stop, ch, pitch in notes:
                    self.assertLess(start, stop)

    def test_looped_pieces_end_on_a_bar_line(self):
        for name in self.LOOPED:
            fmt, ppq, tempo, tracks = self.files[name]
            tune = make_midi.parse_tune(os.path.join(HERE, 'tunes', name + '.txt'))
            num, den = tune.num, tune.den
            end = tracks[0][-1][0]
            self.assertEqual(end % (ppq * 4 * num // den), 0, name)


class ShippedSounds(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        make_sfx.build_all(os.path.join(HERE, 'sfx.txt'), cls.tmp.name)
        cls.sounds = {}
        for name in sorted(os.listdir(cls.tmp.name)):
            with wave.open(os.path.join(cls.tmp.name, name), 'rb') as w:
                params = (w.getnchannels(), w.getsampwidth(), w.getframerate())
                raw = w.readframes(w.getnframes())
            samples = struct.unpack('<%dh' % (len(raw) // 2), raw)
            cls.sounds[name[:-4]] = (params, samples)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_sounds_are_short_clean_and_distinct(self):
        want = ['W01', 'W02', 'W03', 'W04', 'W05', 'W10', 'W11', 'W12', 'W13', 'W14']
        self.assertEqual(sorted(self.sounds), want)
        seen = set()
        for name, (params, samples) in self.sounds.items():
            with self.subTest(sound=name):
                self.assertEqual(params, (1, 2, 22050))
                seconds = len(samples) / 22050
                self.assertTrue(0.04 <= seconds <= 1.2, '%.2f s' % seconds)
                peak = max(abs(s) for s in samples) / 32768
                self.assertTrue(0.1 <= peak <= 0.9, 'peak %.2f' % peak)
                # starts and stops at rest, so playing it never clicks
                self.assertLess(abs(samples[0]), 600)
                self.assertEqual(samples[-1], 0)
                self.assertNotIn(samples, seen)
                seen.add(samples)

    def test_maths_matches_the_library(self):
        for i in range(-400, 400):
            x = i * 0.0731
            self.assertAlmostEqual(make_sfx.xsin(x), math.sin(x), places=11)
            self.assertAlmostEqual(make_sfx.xexp(x / 20) / math.exp(x / 20), 1.0, places=12)
        for x in (1e-6, 0.01, 0.5, 1.0, 1.5, 2.0, 3.14159, 1000.0, 1e9):
            self.assertAlmostEqual(make_sfx.xlog(x), math.log(x), places=11)

    def test_mistakes_in_the_table_are_reported(self):
        bad = {
            'layer before a sound': 'square f 100 dur 0.1\n',
            'unknown key': 'sound W99 x\n square f 100 bogus 1\n',
            'odd pairs': 'sound W99 x\n square f 100 dur\n',
            'no layers': 'sound W99 x\n peak 0.5\n',
            'peak too high': 'sound W99 x\n peak 1.5\n square f 100\n',
            'zero length': 'sound W99 x\n square f 100 dur 0\n',
        }
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, 'sfx.txt')
            for what, text in bad.items():
                with open(path, 'w') as f:
                    f.write(text)
                with self.assertRaises(make_sfx.SfxError, msg=what):
                    make_sfx.parse_sfx(path)


if __name__ == '__main__':
    unittest.main()
