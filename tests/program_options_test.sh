#!/usr/bin/env bash
# The four programs' command lines, without a display: --help, --version and
# --keys on standard output with status 0, anything they do not take refused on standard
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
    grep -q -- '--keys' <<< "$("$program" --help)" || fail "$name --help does not name --keys"
    out=$("$program" --keys 2>/tmp/options-err.$$); status=$?
    [ $status -eq 0 ] || fail "$name --keys: status $status"
    [ "${out%%$'\n'*}" != "${out#"$name: every key and click"}" ] || fail "$name --keys: [${out%%$'\n'*}]"
    grep -q "(extra)$" <<< "$out" || fail "$name --keys marks no addition"
    [ -s /tmp/options-err.$$ ] && fail "$name --keys wrote to standard error: $(cat /tmp/options-err.$$)"
    out=$("$program" --version 2>&1); status=$?
    [ $status -eq 0 ] && [ "$out" = "$name (Tessarok) $version" ] || fail "$name --version: status $status, [$out]"
    for wrong in --frobnicate "--help --version" extra "--version extra" "--keys --help" "--keys extra" "--frobnicate --help"; do
        # shellcheck disable=SC2086
        out=$("$program" $wrong 2>/tmp/options-err.$$); status=$?
        [ $status -eq 2 ] || fail "$name $wrong: status $status"
        [ -z "$out" ] || fail "$name $wrong wrote to standard output: $out"
        grep -q "^usage: $name " /tmp/options-err.$$ || fail "$name $wrong: no usage on standard error"
        # The reason names the word that is wrong where it stands.
        case "$wrong" in
            --frobnicate | extra) reason="unknown option \"$wrong\"" ;;
            *) reason="${wrong%% *}"; [ "$reason" = --frobnicate ] && reason=--help; reason="$reason goes alone, without other arguments" ;;
        esac
        [ "$(head -n 1 /tmp/options-err.$$)" = "$name: $reason" ] ||
            fail "$name $wrong: the reason is [$(head -n 1 /tmp/options-err.$$)], not [$name: $reason]"
    done
done
# The game's own options are checked before any window is opened.
out=$("${1}" --level expert 2>&1); status=$?
[ $status -eq 2 ] && [ "${out%%$'\n'*}" = 'tessarok: --level: "expert" is not easy, normal or hard' ] ||
    fail "tessarok --level expert: status $status, [$out]"
out=$("${1}" --computer 9 2>&1); status=$?
[ $status -eq 2 ] && [ "${out%%$'\n'*}" = 'tessarok: --computer: "9" is not a side number from 1 to 5 (write the sides as 2,3)' ] ||
    fail "tessarok --computer 9: status $status, [$out]"
# Orvane's --new is checked before any window is opened, in the current folder.
orvane=$(realpath "$2")
folder=$(mktemp -d)
touch "$folder/scenab12.dat"
for wrong in "--new" "--new AB34 20" "--new AB34 1 15" "--new AB34 20 51" "--new AB34 20 15 6" "--new AB34 2 2 5" \
             "--new AB3 20 15" "--new AB12 20 15" "--new AB34 20 15 2 extra"; do
    # shellcheck disable=SC2086
    out=$(cd "$folder" && "$orvane" $wrong 2>&1); status=$?
    [ $status -eq 2 ] && [ "${out#orvane: }" != "$out" ] && grep -q "^usage: orvane " <<< "$out" ||
        fail "orvane $wrong: status $status, [$out]"
done
out=$(cd "$folder" && "$orvane" --new AB12 20 15 2>&1)
[ "${out%%$'\n'*}" = 'orvane: --new: "AB12": That scenario ID already exists.  Please choose another.' ] ||
    fail "orvane --new AB12: [${out%%$'\n'*}]"
[ "$(ls "$folder")" = "scenab12.dat" ] || fail "orvane --new refused wrote: $(ls "$folder")"
rm -rf "$folder"
rm -f /tmp/options-err.$$
[ $failures -eq 0 ] && echo "program options: ok"
[ $failures -eq 0 ]
