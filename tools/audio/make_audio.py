#!/usr/bin/python3
"""Build all of the game's music and sound effects.

    /usr/bin/python3 tools/audio/make_audio.py [OUTDIR]

writes M00.mid .. M12.mid from tunes/*.txt and W01.wav .. W14.wav from sfx.txt
into OUTDIR (default: the repository's Dat folder). Only those files are
touched; anything else in OUTDIR is left alone.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import make_midi  # noqa: E402
import make_sfx   # noqa: E402

# The files the game opens. The build fails if a source for one is missing or
# a stray source would add a file the game never plays.
MUSIC = ['M00', 'M01', 'M02', 'M03', 'M04', 'M05', 'M09', 'M10', 'M11', 'M12']
SOUNDS = ['W01', 'W02', 'W03', 'W04', 'W05', 'W10', 'W11', 'W12', 'W13', 'W14']


def main(argv):
    out_dir = os.path.normpath(argv[1] if len(argv) > 1
                               else os.path.join(HERE, '..', '..', 'Dat'))
    os.makedirs(out_dir, exist_ok=True)
    try:
        mids = make_midi.build_all(os.path.join(HERE, 'tunes'), out_dir)
        wavs = make_sfx.build_all(os.path.join(HERE, 'sfx.txt'), out_dir)
    except (make_midi.TuneError, make_sfx.SfxError) as e:
        print('make_audio: %s' % e, file=sys.stderr)
        return 1
    made_mid = sorted(os.path.splitext(os.path.basename(p))[0] for p in mids)
    made_wav = sorted(os.path.splitext(os.path.basename(p))[0] for p in wavs)
    if made_mid != MUSIC or made_wav != SOUNDS:
        print('make_audio: built %s and %s, expected %s and %s'
              % (made_mid, made_wav, MUSIC, SOUNDS), file=sys.stderr)
        return 1
    print('make_audio: %d music files and %d sounds in %s'
          % (len(mids), len(wavs), out_dir))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
