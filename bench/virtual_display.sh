# Sourced by the window benchmarks (not run): a virtual X display (Xvfb) for a
# program to run in, a fresh folder, and cleaning both up when the script ends.
# Sets work, xvfb_pid and app_pid (for the caller's program), DISPLAY and a
# silent audio driver; cpu PATH gives a thread's processor time so far.
for tool in Xvfb xdotool; do command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }; done
work=$(mktemp -d)
xvfb_pid="" app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export SDL_AUDIODRIVER=dummy

cpu() {  # a thread's processor time so far, in nanoseconds
    awk '{ print $1 }' "$1/schedstat" 2>/dev/null || echo 0
}
