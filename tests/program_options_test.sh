#!/usr/bin/env bash
# The four programs' command lines, without a display: --help and --version on
# standard output with status 0, anything they do not take refused on standard
# error with the usage and status 2, and no window opened for any of them.
#   program_options_test.sh VERSION TESSAROK ORVANE PELLITON SUNDREL
set -u
version=$1
shift
unset DISPLAY WAYLAND_DISPLAY
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
for program in "$@"; do
    name=$(basename "$program")
    for help in --help -h; do
        out=$("$program" "$help" 2>/tmp/options-err.$$); status=$?
        [ $status -eq 0 ] || fail "$name $help: status $status"
        [ "${out%%$'\n'*}" != "${out%%usage: $name *}" ] || [ "${out#usage: $name }" != "$out" ] ||
            fail "$name $help: no usage line: $out"
        [ -s /tmp/options-err.$$ ] && fail "$name $help wrote to standard error: $(cat /tmp/options-err.$$)"
    done
    out=$("$program" --version 2>&1); status=$?
    [ $status -eq 0 ] && [ "$out" = "$name (Tessarok) $version" ] || fail "$name --version: status $status, [$out]"
    for wrong in --frobnicate "--help --version" extra "--version extra"; do
        # shellcheck disable=SC2086
        out=$("$program" $wrong 2>/tmp/options-err.$$); status=$?
        [ $status -eq 2 ] || fail "$name $wrong: status $status"
        [ -z "$out" ] || fail "$name $wrong wrote to standard output: $out"
        grep -q "^usage: $name " /tmp/options-err.$$ || fail "$name $wrong: no usage on standard error"
    done
done
# The game's own options are checked before any window is opened.
out=$("${1}" --computer 9 2>&1); status=$?
[ $status -eq 2 ] && [ "${out%%$'\n'*}" = 'tessarok: --computer: "9" is not a side number from 1 to 5 (write the sides as 2,3)' ] ||
    fail "tessarok --computer 9: status $status, [$out]"
rm -f /tmp/options-err.$$
[ $failures -eq 0 ] && echo "program options: ok"
[ $failures -eq 0 ]
