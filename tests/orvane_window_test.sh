#!/usr/bin/env bash
# Edits a scenario in Orvane's real SDL window on a virtual X display: through
# the title, the list and the new-scenario question to both views; paints a row,
# adds a column, places a piece in the piece view by a click, saves, and leaves
# through the window's close box (which asks Orvane's own exit question). The
# saved file then loads in the game's reader.
set -u
self=$(cd "$(dirname "$0")" && pwd)
orvane=$1
compare=$2
send_close=$3
check=$4
scenarios=$5
source "$self/real_window.sh"
cp "$scenarios"/SCEN0001.* .
cp SCEN0001.INF original.INF
before=$("$check" SCEN0001.INF)

start_in_window "$orvane" 'Tessarok Editor'

focus_window
sleep 0.5
xdotool key Return   # past the title
wait_for 0 0 "0 0 170" "the scenario list on blue"
xdotool type 1
xdotool key Return
sleep 0.3
xdotool type n       # no new scenario
wait_for 5 31 "255 255 255" "the title bar over both views"
wait_for 620 390 "255 255 255" "the status line"
# Type 2 painted with the pen along three squares, a column added, then the piece view.
xdotool key --delay 100 q Return Right Right Return 6 F10
wait_for 448 380 "85 85 255" "the piece status line's side box"
# A click on an empty square of the piece view places a piece there.
xdotool mousemove --window "$window" 335 245 click 1
sleep 0.5
xdotool type S
wait_for 40 160 "0 85 113" "the save completion box"
xdotool type n
sleep 0.3
"$send_close" "$window"
wait_for 40 160 "0 85 113" "the exit question after the close box"
kill -0 "$app_pid" 2>/dev/null || { echo "FAIL: the close box ended Orvane without asking"; exit 1; }
xdotool type y
sleep 0.3
xdotool type n       # no save on the way out
expect_orderly_end "after yes to leaving and no to saving"
cmp -s SCEN0001.INF original.INF && { echo "FAIL: the save did not change SCEN0001.INF"; exit 1; }
summary=$("$check" SCEN0001.INF) || { echo "FAIL: the saved scenario does not load"; exit 1; }
case "$before" in *"16 by 12"*"Blue Company 6"*) ;; *) echo "FAIL: unexpected original: $before"; exit 1 ;; esac
case "$summary" in
    *"17 by 12"*"Blue Company 7"*) ;;
    *) echo "FAIL: the saved scenario is not what was edited: $summary"; exit 1 ;;
esac
echo "orvane window: title, list, both views, painting, a click placing a piece, save, close box asking first, orderly end"
