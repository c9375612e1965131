#!/usr/bin/env bash
# The game step by step in a real SDL window and in the runner: after every step
# (moves by key and by a click on the board, the next piece, a click that picks
# a piece, the pieces-and-terrain screen, the help pages, the end of a phase)
# the window must show what the runner shows, pixel for pixel, the blinking
# current piece's square left out. No step attacks: the dice of the window
# follow its clock, the runner's a fixed time.
set -u
self=$(cd "$(dirname "$0")" && pwd)
game=$1
runner=$2
compare=$3
scenarios=$4
source "$self/real_window.sh"
cp "$scenarios"/SCEN0001.* .
mkdir headless
cp "$scenarios"/SCEN0001.* headless/

# Board square (X, Y) as a rectangle to leave out, and its middle.
square() { echo "$((140 + 10 * ($1 - 1))),$((20 + 10 * ($2 - 1))),$((149 + 10 * ($1 - 1))),$((29 + 10 * ($2 - 1)))"; }
middle() { echo "$((145 + 10 * ($1 - 1))) $((25 + 10 * ($2 - 1)))"; }

steps=(
    # Green's first piece, from (11, 9): a step left, a step down and its
    # points are spent; the next piece comes up.
    "key Left" "xdotool key Left" "$(square 10 9)"
    "key Down" "xdotool key Down" "$(square 12 11)"
    "key Tab" "xdotool key Tab" "$(square 15 12)"
    # A click on the square left of it: a step there.
    "tap $(middle 14 12)" "quick_click $(middle 14 12)" "$(square 14 12)"
    "key F2" "xdotool key F2" -
    "key Space" "xdotool key space" -
    "key Esc" "xdotool key Escape" "$(square 14 12)"
    "key F1" "xdotool key F1" -
    "char 2" "xdotool type 2" -
    "key Enter" "xdotool key Return" -
    "char 5" "xdotool type 5" "$(square 14 12)"
    # A click on another piece of the side makes it the current one.
    "tap $(middle 12 9)" "quick_click $(middle 12 9)" "$(square 12 9)"
    "key Space" "xdotool key space" "$(square 11 8)"
    # The end of Green's phase: Blue's first piece, a step down.
    "key Esc" "xdotool key Escape" "$(square 6 2)"
    "key Down" "xdotool key Down" "$(square 6 3)"
    "rtap 200 60" "quick_click 200 60 3" "$(square 6 3)"
)
expected_steps "$runner" tessarok headless $'key Enter\nchar 1\nkey Enter\nkey Enter\n'

# The order of the sides in a round is drawn from the time of day: the runner's
# fixed clock has Green move first, the window's clock about every second start.
for attempt in $(seq 12); do
    start_in_window "$game" 'Tessarok'
    to_the_board
    window_shows expected/step0.bin "$(square 11 9)" && break
    echo "start $attempt: Blue moves first; again"
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null
    app_pid=""
done
window_steps game "$(square 11 9)"
echo "game window steps: $((${#steps[@]} / 3)) steps shown as the runner shows them"
