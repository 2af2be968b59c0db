#!/bin/sh
# Rebuilds the six pictures and the icons into a scratch folder and compares them byte for
# byte with the ones in assets/. Exit 0 when all are equal.
set -u
here=$(cd "$(dirname "$0")" && pwd)
assets="$here/../../assets"
python=${ART_PYTHON:-/usr/bin/python3}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if ! "$python" "$here/make_art.py" "$tmp"; then
    echo "art check: the generator failed" >&2
    exit 2
fi
status=0
icons=$(cd "$tmp" && ls icons/*.png)
for name in chr.png back.png title.png ending.png final.png castle.png $icons; do
    if [ ! -f "$assets/$name" ]; then
        echo "art check: assets/$name is missing" >&2
        status=1
    elif ! cmp -s "$tmp/$name" "$assets/$name"; then
        echo "art check: assets/$name differs from what tools/art makes;" \
             "rerun tools/art/make_art.py and commit the result" >&2
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "art check: all six pictures and the icons match"
exit "$status"
