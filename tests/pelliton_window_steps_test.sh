#!/usr/bin/env bash
# Pelliton step by step in a real SDL window and in the runner: after every step
# (keys, clicks under 5 ms, a drag across the picture, undo, the data form, a
# save) the window must show what the runner shows, pixel for pixel. Covers the
# faults where a change showed only at the next key, short clicks were lost, a
# drag left gaps, and "s" right after a form did not save.
set -u
self=$(cd "$(dirname "$0")" && pwd)
pelliton=$1
runner=$2
compare=$3
scenarios=$4
source "$self/real_window.sh"
cp "$scenarios"/SCEN0001.* .
mkdir headless
cp "$scenarios"/SCEN0001.* headless/

# The middle of palette colour K, in graphics pixels.
palette() { echo "$((208 + 6 * ($1 % 16) + 3)) $((46 + 6 * ($1 / 16) + 3))"; }
read -r c17x c17y <<<"$(palette 17)"
read -r c40x c40y <<<"$(palette 40)"
read -r c200x c200y <<<"$(palette 200)"

steps=(
    "char q" "xdotool type q" -
    "char q" "xdotool type q" -
    "char q" "xdotool type q" -
    "tap $c17x $c17y" "quick_click $c17x $c17y" -
    "tap $c40x $c40y" "quick_click $c40x $c40y" -
    "tap $c200x $c200y" "quick_click $c200x $c200y" -
    "char q" "xdotool type q" -
    "tap 20 20" "quick_click 20 20" -
    "down left 4 36;move 76 36;up left 76 36" "quick_drag 4 36 76 36" -
    "down left 4 76;move 76 4;up left 76 4" "quick_drag 4 76 76 4" -
    "rtap 60 4" "quick_click 60 4 3" -
    "key Ctrl-Right" "xdotool key ctrl+Right" -
    "char u" "xdotool type u" -
    "tap 120 160" "quick_click 120 160" -
    "char e;key Enter" "xdotool type e; xdotool key Return" -
    # After a pause, as a person makes: once, the editor slept through this "s"
    # until the next key came.
    "char s" "sleep 0.5; xdotool type s" -
    "key Enter" "xdotool key Return" -
    # As quickly as a person types: the form, left with Enter, and the save.
    "char e;key Enter;char s" "xdotool key e Return s" -
    "key Enter" "xdotool key Return" -
)
expected_steps "$runner" pelliton headless $'key Enter\nchar 1\nkey Enter\n'

start_in_window "$pelliton" 'Tessarok Terrain and Piece Editor'
focus_window
sleep 0.5
xdotool key Return
sleep 0.3
xdotool type 1
xdotool key Return
window_steps pelliton -

for f in SCEN0001.DAT SCEN0001.SQR; do
    cmp -s "$f" "headless/$f" || { echo "FAIL: $f differs from the runner's save"; exit 1; }
done
cmp -s SCEN0001.SQR "$scenarios/SCEN0001.SQR" && { echo "FAIL: nothing was drawn"; exit 1; }
echo "pelliton window steps: $((${#steps[@]} / 3)) steps shown as the runner shows them, saved as the runner saves"
