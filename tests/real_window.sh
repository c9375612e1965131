# Shared by the real-window tests (sourced, not run): a virtual X display in a
# fresh working folder, a program in its window there, and its exit status.
# Sets work, window, app_pid; cleans everything up when the test ends.
for tool in Xvfb xdotool xwd; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (./test installs it)"; exit 1; }
done
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
window=""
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

# start_in_window PROGRAM TITLE: starts it and waits for its window, then focuses it.
start_in_window() {
    # Sound is not under test unless a test sets audio_driver; leak checks of
    # the X libraries are not ours.
    SDL_AUDIODRIVER=${audio_driver:-dummy} ASAN_OPTIONS=detect_leaks=0 "$1" 2>"$work/program.log" &
    app_pid=$!
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "FAIL: no window appeared"; cat "$work/program.log"; exit 1; }
}

focus_window() {
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
    sleep 0.2
}

# expect_orderly_end WHAT: the program ends within ten seconds with status 0.
expect_orderly_end() {
    local status=""
    for _ in $(seq 100); do
        if ! kill -0 "$app_pid" 2>/dev/null; then
            wait "$app_pid"
            status=$?
            app_pid=""
            break
        fi
        sleep 0.1
    done
    [ -n "$status" ] || { echo "FAIL: the program did not end $1"; exit 1; }
    [ "$status" -eq 0 ] || { echo "FAIL: exit status $status $1"; cat "$work/program.log"; exit 1; }
}

# shows_screen EXPECTED.bin SHOT: whether the window comes to show what the
# runner's dump holds within five seconds (window_compare is $compare); the last
# look is kept as SHOT in $TESSAROK_KEEP_SHOTS when that is set.
shows_screen() {
    local matched=1
    for _ in $(seq 50); do
        xwd -silent -id "$window" > window.xwd 2>/dev/null
        if "$compare" window.xwd "$1" window.png >compare.log 2>&1; then matched=0; break; fi
        sleep 0.1
    done
    [ -n "${TESSAROK_KEEP_SHOTS:-}" ] && cp window.png "$TESSAROK_KEEP_SHOTS/$2"
    return $matched
}

# to_the_board: from the game's title through the scenario list (the first
# scenario) and its description to the board.
to_the_board() {
    focus_window
    sleep 0.5
    xdotool key Return  # past the title (a key typed early waits for it)
    sleep 0.5
    xdotool type 1
    xdotool key Return
    sleep 0.5
    xdotool key Return  # past the description
    sleep 1
}

# wait_for X Y "R G B" WHAT: waits up to five seconds for a window pixel to take
# that colour (the programs draw as they go); otherwise fails the test, keeping
# the last look in $TESSAROK_KEEP_SHOTS (as PROGRAM-window.png) when that is set.
wait_for() {
    local got=""
    for _ in $(seq 50); do
        xwd -silent -id "$window" > window.xwd 2>/dev/null
        got=$("$compare" --probe window.xwd "$1" "$2" 2>/dev/null)
        [ "$got" = "$3" ] && return 0
        sleep 0.1
    done
    echo "FAIL: $4: pixel ($1, $2) is [$got], not [$3]"
    [ -n "${TESSAROK_KEEP_SHOTS:-}" ] && "$compare" window.xwd /dev/null \
        "$TESSAROK_KEEP_SHOTS/$(basename "$0" _window_test.sh)-window.png"
    exit 1
}
