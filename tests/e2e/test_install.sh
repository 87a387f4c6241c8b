#!/usr/bin/env bash
# The installed game: `cmake --install` into a scratch prefix puts the program, its data, the
# launcher in games, the manual page, the menu entry with its metainfo, the icons, the licence and
# the changelog in place; the running game's windows are of the menu entry's class; the launcher
# answers --help and --version and starts the game in a folder of the player's own, which two
# players never share. The scratch prefix goes when the test ends.
#   test_install.sh PROGRAM   (SKITTERS_BUILD names the build folder to install from)
set -euo pipefail

build=${SKITTERS_BUILD:?SKITTERS_BUILD names the build folder}
work=$(mktemp -d /tmp/skitters-install.XXXXXX)
trap 'rm -rf "$work"' EXIT
prefix=$work/usr
mapfile -t data_names <"$build/data-files"
source "$(dirname "$0")/checks.sh"

check_file() {
  [ -f "$1" ] || fail "not installed: ${1#"$prefix"/}"
}

cmake --install "$build" --prefix "$prefix" >/dev/null
launcher=$prefix/games/skitters

# ---- The install tree ----------------------------------------------------------------------
[ -x "$launcher" ] || fail "the launcher games/skitters is not an executable file"
[ ! -e "$prefix/bin" ] || fail "something was installed in bin, beside the games"
[ -x "$prefix/libexec/skitters/skitters" ] || fail "the program is not in libexec/skitters"
for name in "${data_names[@]}"; do
  check_file "$prefix/share/skitters/$name"
done
# The menu entry and the metainfo are named by one id, which the metainfo names as its own.
desktops=("$prefix"/share/applications/*.desktop)
[ ${#desktops[@]} -eq 1 ] || fail "not one menu entry but ${#desktops[@]}: ${desktops[*]}"
desktop=${desktops[0]}
check_file "$desktop"
app_id=$(basename "$desktop" .desktop)
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
check_file "$metainfo"
grep -qF "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $app_id.desktop"
for key in 'Type=Application' 'Name=Skitters' 'Exec=skitters' 'Icon=skitters' 'Terminal=false' \
           'Categories=Game;ArcadeGame;'; do
  grep -qxF "$key" "$desktop" || fail "the menu entry lacks $key"
done
# Docks link a running window to the entry by the window's class, the entry's name.
grep -qxF "StartupWMClass=$app_id" "$desktop" || fail "the menu entry's StartupWMClass is not $app_id"
grep -q '^Name\[ru\]=.' "$desktop" || fail "the menu entry has no Russian name"
grep -q '^Comment\[ru\]=.' "$desktop" || fail "the menu entry has no Russian comment"
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the menu entry"
fi
for size in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/skitters.png
  check_file "$icon"
  [ -f "$icon" ] && [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x${size}" ] ||
    fail "the ${size}x${size} icon is not a PNG of that size"
done
# The manual page and the changelog are compressed; the copyright file names the licence.
for page in share/man/man6/skitters.6.gz share/doc/skitters/changelog.gz; do
  gzip -t "$prefix/$page" 2>/dev/null || fail "$page is not a gzip file"
done
MANWIDTH=80 man -l "$prefix/share/man/man6/skitters.6.gz" 2>/dev/null | grep -F 'SKITTERS(6)' >/dev/null ||
  fail "man does not show the installed manual page"
grep -qxF 'License: GPL-3.0-or-later' "$prefix/share/doc/skitters/copyright" 2>/dev/null ||
  fail "the copyright file does not name GPL-3.0-or-later"
# The launcher names the installed program and data, wherever the prefix is.
grep -qF "'$prefix/libexec/skitters/skitters'" "$launcher" || fail "the launcher does not name the installed program"

# ---- The command line ----------------------------------------------------------------------
quiet_home=$work/quiet
mkdir -p "$quiet_home"
version=$(env -u XDG_DATA_HOME HOME="$quiet_home" "$launcher" --version) || fail "--version exits with an error"
[[ $version =~ ^skitters\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version prints \"$version\""
help=$(env -u XDG_DATA_HOME HOME="$quiet_home" "$launcher" --language en --help) || fail "--help exits with an error"
[[ $help == Usage:\ skitters* ]] || fail "--help does not print the usage"
[[ $help == *--version* ]] || fail "--help does not name --version"
[ -z "$(ls -A "$quiet_home")" ] || fail "--help or --version made files in the player's home"
# The menu entry's actions start the game in English, in Russian and on all screens: each one's
# command, asked for its help, is taken and answers in its language.
for action in english:Usage russian:Использование allscreens:Использование; do
  exec_line=$(awk -v group="[Desktop Action ${action%%:*}]" '
    /^\[/ { inside = ($0 == group); next }
    inside && /^Exec=/ { sub(/^Exec=/, ""); print }' "$desktop")
  [ -n "$exec_line" ] || fail "the menu entry has no action ${action%%:*}"
  grep -q "^Actions=.*${action%%:*};" "$desktop" || fail "the menu entry does not list its action ${action%%:*}"
  read -r -a command <<<"$exec_line"
  [ "${command[0]}" = skitters ] || fail "the action ${action%%:*} runs ${command[0]}, not skitters"
  answer=$(env -u XDG_DATA_HOME HOME="$quiet_home" "$launcher" "${command[@]:1}" --help) ||
    fail "the action ${action%%:*}'s command exits with an error"
  [[ $answer == "${action#*:}: skitters"* ]] || fail "the action ${action%%:*} does not speak its language: $answer"
done

# ---- Two players ---------------------------------------------------------------------------
# Starts the installed command with the environment given, waits for the start window, writes its
# X11 class to $work/class and ends it.
start_game() {
  timeout 90 env "$@" SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$0" & pid=$!
    window=$(timeout 30 xdotool search --sync --name "^Skritters\$" | head -n1)
    found=1
    [ -n "$window" ] && xprop -id "$window" WM_CLASS >"$1" && found=0
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    exit "$found"' "$launcher" "$work/class"
}

# Player one uses the default folder, player two names XDG_DATA_HOME.
home_one=$work/home-one
home_two=$work/home-two
folder_one=$home_one/.local/share/skitters
folder_two=$home_two/data/skitters
mkdir -p "$home_one" "$home_two"

# Player one played before: a hall of fame, sound off, and links left by an older install, one
# of them to a file that is gone.
mkdir -p -m 0700 "$folder_one" "$work/old"
printf 'player one hall of fame' >"$folder_one/gameres.sav"
printf '\000\001' >"$folder_one/skitter.cfg"
printf 'old pictures' >"$work/old/graphic.trk"
ln -s "$work/old/graphic.trk" "$folder_one/graphic.trk"
ln -s "$work/gone/snd.dxw" "$folder_one/snd.dxw"
# A link to a folder planted under a data name: the new link replaces it and goes nowhere inside.
mkdir "$work/planted"
ln -s "$work/planted" "$folder_one/music.mp3"

start_game -u XDG_DATA_HOME HOME="$home_one" || fail "player one: no window \"Skritters\" appeared"
grep -qF ", \"$app_id\"" "$work/class" || fail "the game's windows are of the class $(cat "$work/class"), not $app_id"
start_game HOME="$home_two" XDG_DATA_HOME="$home_two/data" || fail "player two: no window \"Skritters\" appeared"

for folder in "$folder_one" "$folder_two"; do
  [ -d "$folder" ] || { fail "the player's folder $folder was not made"; continue; }
  [ "$(stat -c %a "$folder")" = 700 ] || fail "$folder has mode $(stat -c %a "$folder"), not 700"
  for name in "${data_names[@]}"; do
    [ -L "$folder/$name" ] && [ "$(readlink "$folder/$name")" = "$prefix/share/skitters/$name" ] ||
      fail "$folder/$name is not a link to the installed $name"
  done
done
[ -z "$(ls -A "$work/planted")" ] || fail "the launcher wrote into the folder linked as music.mp3: $(ls -A "$work/planted")"
[ "$(cat "$folder_one/gameres.sav")" = 'player one hall of fame' ] || fail "player one's hall of fame was changed"
[ "$(od -An -tx1 "$folder_one/skitter.cfg" | tr -d ' ')" = 0001 ] || fail "player one's sound settings were changed"
[ ! -e "$folder_two/gameres.sav" ] || fail "player two sees a hall of fame that is not theirs"
# The game made player two's sound settings in player two's folder, and nowhere else.
[ -f "$folder_two/skitter.cfg" ] && [ ! -L "$folder_two/skitter.cfg" ] ||
  fail "player two's sound settings are not a file of their own"
[ ! -e "$home_two/.local/share/skitters" ] || fail "player two's start used the default folder despite XDG_DATA_HOME"

checks_done "install tree, command line, and two players in folders of their own"
