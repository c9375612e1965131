#!/usr/bin/env bash
# Orvane step by step in a real SDL window and in the runner: after every step
# (keys, short clicks, a drag across a whole row, a piece carried by a drag and
# put down with Tab, undo, a save) the window must show what the runner shows,
# pixel for pixel, the blinking cursor's square left out; the saved files must be
# the same. Covers the faults where a drag left gaps and a piece carried with the
# mouse went back to its first square.
set -u
self=$(cd "$(dirname "$0")" && pwd)
orvane=$1
runner=$2
compare=$3
scenarios=$4
source "$self/real_window.sh"
cp "$scenarios"/SCEN0001.* .
mkdir headless
cp "$scenarios"/SCEN0001.* headless/

# The terrain view's square (X, Y) and the piece view's, as rectangles to leave out.
terrain() { echo "$((10 * ($1 - 1))),$((20 + 10 * ($2 - 1))),$((10 * $1 - 1)),$((29 + 10 * ($2 - 1)))"; }
pieces() { echo "$((160 + 10 * ($1 - 1))),$((20 + 10 * ($2 - 1))),$((169 + 10 * ($1 - 1))),$((29 + 10 * ($2 - 1)))"; }

steps=(
    "char q" "xdotool type q" "$(terrain 1 1)"
    "char q" "xdotool type q" "$(terrain 1 1)"
    # Row 3 from its first square to its fifteenth in one go.
    "down left 5 45;move 145 45;up left 145 45" "quick_drag 5 45 145 45" "$(terrain 15 3)"
    "key Left" "xdotool key Left" "$(terrain 14 3)"
    "tap 5 75" "quick_click 5 75" "$(terrain 1 6)"
    "key Down" "xdotool key Down" "$(terrain 1 7)"
    "char v" "xdotool type v" "$(terrain 1 7)"
    "key Enter" "xdotool key Return" "$(terrain 1 7)"
    "key Right" "xdotool key Right" "$(terrain 2 7)"
    "key Enter" "xdotool key Return" "$(terrain 2 7)"
    "char u" "xdotool type u" "$(terrain 2 7)"
    # To the piece view by a click there, then a piece placed by another.
    "tap 235 35" "quick_click 235 35" "$(pieces 1 1)"
    "char q" "xdotool type q" "$(pieces 1 1)"
    "tap 235 35" "quick_click 235 35" "$(pieces 8 2)"
    # That piece carried by a drag two squares down and right, put down with Tab.
    # Nothing shows the pick-up but the blink, and a pass reads the pointer before
    # the keys: the drag waits a moment, as a person's hand does.
    "key Tab" "xdotool key Tab; sleep 0.3" "$(pieces 8 2)"
    "down left 235 35;move 255 55;up left 255 55" "quick_drag 235 35 255 55" "$(pieces 10 4)"
    "key Tab" "xdotool key Tab" "$(pieces 10 4)"
    "char S" "xdotool type S" "$(pieces 10 4)"
    "char n" "xdotool type n" "$(pieces 10 4)"
)
expected_steps "$runner" orvane headless $'key Enter\nchar 1\nkey Enter\nchar n\n'

start_in_window "$orvane" 'Tessarok Editor'
focus_window
sleep 0.5
xdotool key Return
wait_for 0 0 "0 0 170" "the scenario list on blue"
xdotool type 1
xdotool key Return
sleep 0.3
xdotool type n
window_steps orvane "$(terrain 1 1)"

cmp -s SCEN0001.INF headless/SCEN0001.INF || { echo "FAIL: SCEN0001.INF differs from the runner's save"; diff SCEN0001.INF headless/SCEN0001.INF; exit 1; }
# Row 3 all of type 3, and the carried piece saved where Tab put it down.
tr -d '\r' <SCEN0001.INF >saved.txt
sed -n 13p saved.txt | grep -qx '3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 1 ' || { echo "FAIL: row 3 has gaps: $(sed -n 13p saved.txt)"; exit 1; }
grep -qx '10 4' saved.txt || { echo "FAIL: the carried piece is not on (10, 4)"; exit 1; }
echo "orvane window steps: $((${#steps[@]} / 3)) steps shown as the runner shows them, saved as the runner saves"
