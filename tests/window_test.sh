#!/usr/bin/env bash
# Starts the configuration editor in a real SDL window on a virtual X display,
# checks that the window shows exactly what the headless runner shows, types
# a and y as a user would, and checks the file written.
set -u
sundrel=$1
runner=$2
compare=$3
for tool in Xvfb xdotool xwd; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (./test installs it)"; exit 1; }
done
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work" || exit 1

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$work/display")"

# What the menu must look like, from the headless runner.
mkdir expected
printf 'screen menu.bin\n' | "$runner" sundrel - expected >/dev/null 2>&1

# Sound is not under test here; leak checks of the X libraries are not ours.
SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "$sundrel" 2>"$work/sundrel.log" &
app_pid=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Tessarok Configuration Editor$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: no window appeared"; cat "$work/sundrel.log"; exit 1; }

# The window is drawn once the program has polled; try for a while.
matched=no
for _ in $(seq 50); do
    xwd -silent -id "$window" > window.xwd 2>/dev/null
    if "$compare" window.xwd expected/menu.bin window.png >compare.log 2>&1; then matched=yes; break; fi
    sleep 0.1
done
if [ "$matched" != yes ]; then
    [ -n "${TESSAROK_KEEP_SHOTS:-}" ] && cp window.png "$TESSAROK_KEEP_SHOTS/"
    echo "FAIL: the window does not show the menu"
    cat compare.log
    exit 1
fi
[ -n "${TESSAROK_KEEP_SHOTS:-}" ] && cp window.png "$TESSAROK_KEEP_SHOTS/"

xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.2
xdotool key a
sleep 0.2
xdotool key y
status=""
for _ in $(seq 100); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
        wait "$app_pid"
        status=$?
        app_pid=""
        break
    fi
    sleep 0.1
done
[ -n "$status" ] || { echo "FAIL: the program did not end after a and y"; exit 1; }
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; cat "$work/sundrel.log"; exit 1; }
expected=$(printf 'Mouse=off\r\nSound=on\r\nInfoMessages=off\r\n' | od -c)
actual=$(od -c < TESSAROK.CFG 2>/dev/null)
[ "$expected" = "$actual" ] || { echo "FAIL: TESSAROK.CFG holds:"; echo "$actual"; exit 1; }
echo "real window: menu shown, a and y typed, file written"
