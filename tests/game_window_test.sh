#!/usr/bin/env bash
# Plays the game in a real SDL window on a virtual X display: through the title,
# the scenario list and the description to the board; the window's close box
# then asks the game's own exit question instead of ending it; yes, the totals,
# and no second game end the program with exit status 0.
set -u
self=$(cd "$(dirname "$0")" && pwd)
game=$1
compare=$2
send_close=$3
scenarios=$4
source "$self/real_window.sh"
cp "$scenarios"/SCEN0001.* .

start_in_window "$game" 'Tessarok'

focus_window
sleep 0.5
xdotool key Return   # past the title (a key typed early waits for it)
wait_for 0 0 "0 0 170" "the scenario list on blue"
xdotool type 1
xdotool key Return
sleep 0.3
xdotool key Return   # past the description
wait_for 5 5 "255 255 255" "the title bar of the board"

"$send_close" "$window"
wait_for 40 40 "0 85 113" "the exit question after the close box"
kill -0 "$app_pid" 2>/dev/null || { echo "FAIL: the close box ended the game without asking"; exit 1; }
xdotool type y
wait_for 300 150 "0 0 170" "the totals on blue"
xdotool key Return
sleep 0.3
xdotool type n
expect_orderly_end "after no to a second game"
echo "game window: title, list, board, close box asking first, totals, orderly end"
