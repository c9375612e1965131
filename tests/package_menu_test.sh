#!/usr/bin/env bash
# A fresh user's first start from the menu: the package unpacked into a scratch
# root, the game's menu entry's Exec line run as written (the games' folder on
# the PATH, an empty XDG_DATA_HOME) under a virtual display. It makes the
# player's folder with the bundled scenarios and shows the title as the runner
# does; a second start keeps a scenario the player changed.
#   package_menu_test.sh BUILD_FOLDER RUNNER WINDOW_COMPARE
set -u
self=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "$1")
runner=$(realpath "$2")
compare=$(realpath "$3")
source "$self/real_window.sh"

(cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
root=$work/root
dpkg-deb -x "$(ls "$work"/deb/tessarok_*.deb | head -n 1)" "$root"

# The title as the runner shows it.
mkdir expected
(cd expected && printf 'screen title.bin\n' | "$runner" tessarok - . >/dev/null 2>&1)

exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/tessarok.desktop")
printf '#!/bin/sh\nexec %s\n' "$exec_line" > entry
chmod +x entry
export PATH="$root/usr/games:$PATH"
export XDG_DATA_HOME=$work/data
folder=$XDG_DATA_HOME/tessarok

start_in_window ./entry 'Tessarok'
shows_screen expected/title.bin first-start.png || { echo "FAIL: the first start does not show the title"; cat compare.log; exit 1; }
kill "$app_pid"; wait "$app_pid" 2>/dev/null; app_pid=""
[ "$(ls "$folder" | grep -c -E '^SCEN000[123]\.(INF|DAT|SQR)$')" -eq 9 ] ||
    { echo "FAIL: the player's folder: $(ls "$folder")"; exit 1; }

sed -i '1s/.*/A Ford of My Own\r/' "$folder/SCEN0001.INF"
changed=$(md5sum < "$folder/SCEN0001.INF")
start_in_window ./entry 'Tessarok'
shows_screen expected/title.bin second-start.png || { echo "FAIL: the second start does not show the title"; exit 1; }
kill "$app_pid"; wait "$app_pid" 2>/dev/null; app_pid=""
[ "$(md5sum < "$folder/SCEN0001.INF")" = "$changed" ] || { echo "FAIL: the changed scenario was overwritten"; exit 1; }
echo "menu entry: the player's folder made once, the title shown, a changed scenario kept"
