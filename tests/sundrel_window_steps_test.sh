#!/usr/bin/env bash
# Sundrel step by step in a real SDL window and in the runner: after every step
# (each letter in both cases, short clicks on each menu line, a click and a key
# that do nothing) the window must show what the runner shows, pixel for pixel;
# y then saves the same file in both.
set -u
self=$(cd "$(dirname "$0")" && pwd)
sundrel=$1
runner=$2
compare=$3
source "$self/real_window.sh"
mkdir headless

# The menu line of text row ROW (1-based), at its tenth column, in graphics pixels.
line() { echo "36 $((8 * ($1 - 1)))"; }

steps=(
    "char a" "xdotool type a" -
    "char b" "xdotool type b" -
    "char c" "xdotool type c" -
    "tap $(line 6)" "quick_click $(line 6)" -
    "tap $(line 7)" "quick_click $(line 7)" -
    "char A" "xdotool type A" -
    "char C" "xdotool type C" -
    "tap $(line 8)" "quick_click $(line 8)" -
    "char B" "xdotool type B" -
    "tap $(line 6)" "quick_click $(line 6)" -
    # Below the menu, and a letter of no line: nothing changes.
    "tap 200 150" "quick_click 200 150" -
    "char x" "xdotool type x" -
)
expected_steps "$runner" sundrel headless ""

start_in_window "$sundrel" 'Tessarok Configuration Editor'
focus_window
window_steps sundrel -

xdotool type y
expect_orderly_end "after y"
# The runner's file from the same steps and y.
script=""
for ((i = 0; i < ${#steps[@]}; i += 3)); do script+="${steps[i]}"$'\n'; done
(cd headless && printf '%schar y\n' "$script" | "$runner" sundrel - . >/dev/null 2>&1)
expected=$(printf 'Mouse=on\r\nSound=off\r\nInfoMessages=on\r\n' | od -c)
[ "$(od -c <TESSAROK.CFG)" = "$expected" ] || { echo "FAIL: TESSAROK.CFG holds:"; od -c TESSAROK.CFG; exit 1; }
cmp -s TESSAROK.CFG headless/TESSAROK.CFG || { echo "FAIL: TESSAROK.CFG differs from the runner's"; exit 1; }
echo "sundrel window steps: $((${#steps[@]} / 3)) steps shown as the runner shows them, saved as the runner saves"
