#!/usr/bin/env bash
# ./play on a fresh copy of the project: the first start builds only the program
# it starts (no test is built), makes playground/ with our scenarios and the
# starting settings (informational messages on); a later start with nothing
# changed builds nothing, and a player's own settings are never overwritten.
#   play_script_test.sh SOURCE_FOLDER
set -u
source=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The project's files as they stand (committed or not), without any build.
git -C "$source" ls-files -z --cached --others --exclude-standard |
    (cd "$source" && tar --null -T - -cf -) | tar -xf - -C "$work"
cd "$work" || exit 1

out=$(./play sundrel --version 2>&1); status=$?
[ $status -eq 0 ] && [ "${out##*$'\n'}" = "sundrel (Tessarok) $(sed -n 's/^project(Tessarok VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" ] ||
    fail "first start: status $status: $out"
[ -x build/bin/sundrel ] || fail "sundrel was not built"
grep -q 'tests/CMakeFiles' build/build.log && fail "the first start built tests: $(grep -m 3 'tests/CMakeFiles' build/build.log)"
for other in tessarok orvane pelliton tessarok-headless; do
    [ -e "build/bin/$other" ] && fail "the first start built $other too"
done
[ "$(ls playground | grep -c -E '^SCEN000[123]\.(INF|DAT|SQR)$')" -eq 9 ] || fail "playground lacks our scenarios: $(ls playground)"
[ "$(tr -d '\r' < playground/TESSAROK.CFG)" = "$(printf 'Mouse=on\nSound=on\nInfoMessages=on')" ] ||
    fail "playground's settings: $(cat playground/TESSAROK.CFG)"

printf 'Mouse=off\r\nSound=off\r\nInfoMessages=off\r\n' > playground/TESSAROK.CFG
rm playground/SCEN0002.INF
before=$(stat -c %Y build/bin/sundrel)
out=$(./play sundrel --version 2>&1); status=$?
[ $status -eq 0 ] && [ "$out" = "${out##*$'\n'}" ] || fail "second start: status $status, said more than the version: $out"
[ "$(stat -c %Y build/bin/sundrel)" = "$before" ] || fail "the second start rebuilt sundrel"
grep -q 'Mouse=off' playground/TESSAROK.CFG || fail "the player's settings were overwritten"
[ -e playground/SCEN0002.INF ] && fail "a scenario the player removed came back"

[ $failures -eq 0 ] && echo "./play: ok"
[ $failures -eq 0 ]
