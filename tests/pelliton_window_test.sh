#!/usr/bin/env bash
# Pelliton in a real SDL window on a virtual X display: the editor screen must be
# what the headless runner shows; a piece is redrawn from the keyboard and saved,
# and the saved files must be byte for byte what the runner saves for the same
# keys; the game's checker then loads the scenario.
set -u
self=$(cd "$(dirname "$0")" && pwd)
pelliton=$1
runner=$2
compare=$3
check=$4
scenarios=$5
source "$self/real_window.sh"
cp "$scenarios"/SCEN0001.* .
mkdir expected headless
cp "$scenarios"/SCEN0001.* headless/

# The same keys for the runner and the window: a piece redrawn, saved, and out.
keys_script='key Enter
char 1
key Enter
screen editor.bin
key F10
char +
key Right
key Right
char q
key Down
char 6
char s
key Enter
key Alt-X
char y
char n
'
(cd headless && printf '%s' "$keys_script" | "$runner" pelliton - ../expected >/dev/null 2>&1)

start_in_window "$pelliton" 'Tessarok Terrain and Piece Editor'
focus_window
sleep 0.5
xdotool key Return
sleep 0.3
xdotool type 1
xdotool key Return

if ! shows_screen expected/editor.bin pelliton-window.png; then
    echo "FAIL: the window does not show the editor"
    cat compare.log
    exit 1
fi

xdotool key F10
sleep 0.2
xdotool type +
xdotool key Right Right
xdotool type q
xdotool key Down
xdotool type 6
sleep 0.3
xdotool type s
sleep 0.5
xdotool key Return
sleep 0.3
xdotool key alt+x
sleep 0.3
xdotool type y
sleep 0.3
xdotool type n
expect_orderly_end "after saving and leaving"

for f in SCEN0001.DAT SCEN0001.SQR; do
    cmp -s "$f" "headless/$f" || { echo "FAIL: $f differs from the runner's save"; exit 1; }
done
cmp -s SCEN0001.SQR "$scenarios/SCEN0001.SQR" && { echo "FAIL: nothing was drawn"; exit 1; }
"$check" SCEN0001.INF >/dev/null || { echo "FAIL: the saved scenario does not load"; exit 1; }
echo "pelliton window: editor shown, a piece redrawn and saved as the runner saves it, the game loads it"
