#!/usr/bin/env bash
# Builds the Debian package from the build folder into a scratch folder, as `make package`
# does, and fails on any error lintian finds in it. Warnings and notes are shown.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; exit 1; }
deb=$(ls "$scratch"/*.deb)
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
status=0
report=$(lintian --fail-on error --info "$deb" 2>&1) || status=$?
grep -v 'running with root privileges' <<<"$report" || true
[ "$status" = 0 ] || { echo "lintian found errors in $(basename "$deb")" >&2; exit 1; }
echo "ok: $(basename "$deb") has no lintian error"
