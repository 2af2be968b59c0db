#!/bin/sh
# Rebuild the music and sound effects into a scratch folder and compare them
# byte for byte with the copies in Dat/. Exit 0 when every file matches.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
dat="$root/Dat"
python=${PYTHON:-/usr/bin/python3}
tmp=$(mktemp -d "${TMPDIR:-/tmp}/audio-check.XXXXXX") || exit 2
trap 'rm -rf "$tmp"' EXIT

if ! "$python" -B "$here/make_audio.py" "$tmp" >/dev/null; then
    echo "audio check: the generators failed" >&2
    exit 1
fi

status=0
for built in "$tmp"/*; do
    name=$(basename "$built")
    if [ ! -f "$dat/$name" ]; then
        echo "audio check: Dat/$name is missing (run tools/audio/make_audio.py)" >&2
        status=1
    elif ! cmp -s "$built" "$dat/$name"; then
        echo "audio check: Dat/$name differs from what tools/audio makes (run tools/audio/make_audio.py)" >&2
        status=1
    fi
done
[ $status -eq 0 ] && echo "audio check: $(ls "$tmp" | wc -l) files match"
exit $status
