#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo as the desktop's own tools read them: any error,
# warning or hint of desktop-file-validate fails, and so does any error or warning of appstreamcli.
set -euo pipefail
desktop=$1
metainfo=$2
report=$(desktop-file-validate "$desktop" 2>&1) || { echo "$report" >&2; exit 1; }
[ -z "$report" ] || { echo "desktop-file-validate: $report" >&2; exit 1; }
appstreamcli validate --no-net --explain "$metainfo"
echo "ok: $(basename "$desktop") and $(basename "$metainfo") validate"
