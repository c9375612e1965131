#!/usr/bin/env bash
# tessarok-arena's and tessarok-check's command lines: --help and --version on
# standard output with status 0, a wrong option refused with the usage on
# standard error and status 2, and the balance report's lines.
#   arena_command_test.sh VERSION ARENA CHECK SCENARIOS
set -u
version=$1 arena=$2 check=$3 scenarios=$4
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
for program in "$arena" "$check"; do
    name=$(basename "$program")
    for help in --help -h; do
        out=$("$program" "$help" 2>/tmp/arena-err.$$); status=$?
        [ $status -eq 0 ] && [ "${out#usage: $name }" != "$out" ] || fail "$name $help: status $status, [$out]"
        [ -s /tmp/arena-err.$$ ] && fail "$name $help wrote to standard error"
    done
    out=$("$program" --version 2>&1); status=$?
    [ $status -eq 0 ] && [ "$out" = "$name (Tessarok) $version" ] || fail "$name --version: status $status, [$out]"
    out=$("$program" --frobnicate "$scenarios/SCEN0001.INF" 2>/tmp/arena-err.$$); status=$?
    [ $status -eq 2 ] && [ -z "$out" ] && grep -q "^usage: $name " /tmp/arena-err.$$ ||
        fail "$name --frobnicate: status $status, [$out]"
done
rm -f /tmp/arena-err.$$
# Each refusal names what is wrong on its first line.
while IFS='|' read -r program wrong reason; do
    # shellcheck disable=SC2086
    out=$(cd "$scenarios" && "${!program}" $wrong 2>/tmp/arena-err.$$); status=$?
    name=$(basename "${!program}")
    [ $status -eq 2 ] && [ -z "$out" ] && [ "$(head -n 1 /tmp/arena-err.$$)" = "$name: $reason" ] &&
        grep -q "^usage: $name " /tmp/arena-err.$$ ||
        fail "$name $wrong: status $status, [$(head -n 1 /tmp/arena-err.$$)], not [$reason]"
done <<'CASES'
arena|--balance SCEN0001.INF --level expert|--level takes easy, normal or hard
arena|SCEN0001.INF --players easy,hard --level hard|--level goes with --balance; name the players' levels in --players
arena|SCEN0001.INF --players easy,expert|unknown player "expert"
arena|--balance SCEN0001.INF --players hard,easy|--players goes without --balance, which plays every side at one --level
arena|--balance SCEN0001.INF --check|--check goes without --balance
arena|--balance SCEN0001.INF --seats --games 2|--seats goes without --balance
arena|SCEN0001.INF --players=easy,hard --games=0|--games takes a number from 1 to 1000000
check|--level hard SCEN0001.INF|--level and --games go with --balance
check|--games 5 SCEN0001.INF|--level and --games go with --balance
check|--balance --level expert SCEN0001.INF|--level takes easy, normal or hard
check|--balance --games 0 SCEN0001.INF|--games takes a number from 1 to 1000000
check|--balance SCEN0001.INF --games|--games needs a value
CASES
rm -f /tmp/arena-err.$$

# Every side's line: its share of the wins, the interval, the sentence.
line='^Side [12] \(.*\) wins [0-9]+% \([0-9]+–[0-9]+%\) with equal players: (the scenario favours it|the scenario is against it|a fair share)\.$'
out=$("$arena" --balance "$scenarios/SCEN0001.INF" --games=20 --level=easy); status=$?
[ $status -eq 0 ] || fail "tessarok-arena --balance: status $status"
[ "$(sed -n 1p <<< "$out")" = '"Ford of the Little Run": 20 games, every side played by easy' ] || fail "balance heading: [$out]"
[ "$(sed -n '2,$p' <<< "$out" | grep -cE "$line")" -eq 2 ] || fail "balance lines: [$out]"
out=$(cd "$scenarios" && "$check" --balance SCEN0001.INF); status=$?
[ $status -eq 0 ] || fail "tessarok-check --balance: status $status"
[ "$(grep -c '^SCEN0001.INF: ' <<< "$out")" -eq 3 ] && [ "$(sed -n '2,3p' <<< "$out" | sed 's/^SCEN0001.INF: //' | grep -cE "$line")" -eq 2 ] ||
    fail "tessarok-check --balance: [$out]"
# With a level and a number of games: the arena's own report for them, line for line.
out=$(cd "$scenarios" && "$check" --balance --level hard --games 30 SCEN0001.INF | sed -n '2,$s/^SCEN0001.INF: //p')
expected=$("$arena" --balance "$scenarios/SCEN0001.INF" --level hard --games 30 | sed -n '2,$p')
[ -n "$expected" ] && [ "$out" = "$expected" ] || fail "tessarok-check --balance --level hard --games 30: [$out], not [$expected]"
[ $failures -eq 0 ] && echo "arena and checker command lines: all good"
exit $((failures > 0))
