#!/usr/bin/env bash
# Installs the game into a temporary root as a packager would (DESTDIR), makes the whole tree
# read only and starts the installed program with HOME a new, empty folder: it finds its data
# from its own place, writes its save under HOME/.local/share/glimmerdeep and nowhere else, and
# exits 0 on Esc.
source "$(dirname "$0")/lib.sh"

build=$(dirname "$E2E_GAME")
root="$E2E_DIR/root with space"
prefix="$root/usr/local"
trap 'chmod -R u+w "$root" 2>/dev/null; cleanup' EXIT

DESTDIR="$root" cmake --install "$build" --prefix /usr/local >"$E2E_DIR/install.log" 2>&1 ||
  { cat "$E2E_DIR/install.log" >&2; fail "cmake --install failed"; }
game="$prefix/games/glimmerdeep"
[ -x "$game" ] || fail "no program in PREFIX/games"
app_id=$(basename "$(ls "$prefix"/share/applications/*.desktop)" .desktop)
for file in share/glimmerdeep/data1.dat share/glimmerdeep/data2.dat share/glimmerdeep/M00.mid \
  share/glimmerdeep/W01.wav "share/metainfo/$app_id.metainfo.xml" share/man/man6/glimmerdeep.6.gz \
  share/doc/glimmerdeep/copyright; do
  [ -f "$prefix/$file" ] || fail "$file was not installed"
done
for size in 16 22 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x$size" ] || fail "icon $size is not $size px"
done
[ -z "$(find "$root" -name 'glimmerdeep-build-folder' -o -name 'Glimdeep.dat' -o -name 'DemoData.dat')" ] ||
  fail "the build's marker or a save file was installed"

chmod -R a-w "$root"
export HOME="$E2E_DIR/home"
mkdir "$HOME"
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME GLIMMERDEEP_DATA
touch "$E2E_DIR/before"
sleep 1

help=$("$game" --help)
grep -qF "$prefix/share/glimmerdeep/" <<<"$help" || fail "--help names another data folder: $help"
grep -qF "$HOME/.local/share/glimmerdeep/" <<<"$help" || fail "--help names another save folder"
GLIMMERDEEP_DATA="/elsewhere/data" "$game" --help | grep -qF "/elsewhere/data/" ||
  fail "GLIMMERDEEP_DATA is not taken"
set +e
"$game" --fullscreen-please 2>"$E2E_DIR/err"
status=$?
set -e
[ "$status" = 1 ] && grep -q "unknown option '--fullscreen-please'" "$E2E_DIR/err" ||
  fail "an unknown option gave status $status: $(cat "$E2E_DIR/err")"

start_game "$game"
caption=$(xdotool getwindowname "$E2E_WINDOW")
[ "$caption" = "Glimmerdeep ティロの冒険" ] || fail "caption is '$caption'"
shot installed-title
colours=$(convert "$E2E_ARTIFACTS/installed-title.png" -format '%k' info:)
[ "$colours" -gt 50 ] || fail "title screen has only $colours colours"
xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
press Escape
wait_exit
[ "$E2E_STATUS" = 0 ] || fail "exit status $E2E_STATUS"

save="$HOME/.local/share/glimmerdeep/Glimdeep.dat"
[ -f "$save" ] || fail "no save in HOME/.local/share/glimmerdeep: $(find "$HOME")"
[ "$(stat -c %s "$save")" = 32 ] || fail "the save is $(stat -c %s "$save") bytes"
[ "$(stat -c %a "$HOME/.local/share/glimmerdeep")" = 700 ] || fail "the save folder is not private"
# The title's music, made while it showed, is kept in the player's cache folder.
cache="$HOME/.cache/glimmerdeep"
[ ! -e "$cache" ] || [ "$(stat -c %a "$cache")" = 700 ] || fail "the cache folder is not private"
written=$(find "$root" -newer "$E2E_DIR/before")
[ -z "$written" ] || fail "the game wrote into its installed tree: $written"
echo "ok: installed under DESTDIR, ran read only, saved in HOME/.local/share/glimmerdeep, Esc exits 0"
