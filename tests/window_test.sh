#!/usr/bin/env bash
# Starts the configuration editor in a real SDL window on a virtual X display,
# checks that the window shows exactly what the headless runner shows, types
# a and y as a user would, and checks the file written.
set -u
sundrel=$1
runner=$2
compare=$3
source "$(dirname "$0")/real_window.sh"

# What the menu must look like, from the headless runner.
mkdir expected
printf 'screen menu.bin\n' | "$runner" sundrel - expected >/dev/null 2>&1

start_in_window "$sundrel" 'Tessarok Configuration Editor'

# The window is drawn once the program has polled; try for a while.
if ! shows_screen expected/menu.bin window.png; then
    echo "FAIL: the window does not show the menu"
    cat compare.log
    exit 1
fi

focus_window
xdotool key a
sleep 0.2
xdotool key y
expect_orderly_end "after a and y"
expected=$(printf 'Mouse=off\r\nSound=on\r\nInfoMessages=off\r\n' | od -c)
actual=$(od -c < TESSAROK.CFG 2>/dev/null)
[ "$expected" = "$actual" ] || { echo "FAIL: TESSAROK.CFG holds:"; echo "$actual"; exit 1; }
echo "real window: menu shown, a and y typed, file written"
