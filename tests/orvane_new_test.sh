#!/usr/bin/env bash
# orvane --new through the runner: a blank scenario in a folder without any,
# nothing written before the first save, the three files written by it, the
# checker and the game reading the result, and the refusals before the start.
#   orvane_new_test.sh RUNNER CHECKER SCENARIOS
set -u
runner=$(realpath "$1")
checker=$(realpath "$2")
scenarios=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {  # description, expected, actual
    if [ "$2" != "$3" ]; then
        echo "FAIL: $1: expected [$2], got [$3]"
        failures=$((failures + 1))
    fi
}
fresh() {
    rm -rf "${work:?}/$1"
    mkdir -p "$work/$1/out"
    cd "$work/$1" || exit 1
}
line() { sed -n "$2p" "$1" | tr -d '\r'; }
leave='key Alt-X\nchar y\nchar n\n'

# --- Left without saving: the folder stays as it was.
fresh unsaved
printf 'char q\nkey Enter\n'"$leave" > run.script
"$runner" orvane run.script out --new AB12 20 15 3; check "unsaved: orderly end" 0 $?
check "unsaved: nothing written" "" "$(ls | grep -v -E '^(out|run.script)$')"

# --- Painted, saved twice, left: the .INF with the scenario's own data files.
fresh saved
# q makes the second square type current, Enter puts the pen down on (1, 1), Right paints (2, 1).
printf 'text editor.txt\nchar q\nkey Enter\nkey Right\nchar S\nkey Enter\nchar S\nkey Enter\n'"$leave" > run.script
"$runner" orvane run.script out --new AB12 20 15 3; check "saved: orderly end" 0 $?
check "saved: the three files and nothing else" "SCENAB12.DAT SCENAB12.INF SCENAB12.SQR" \
    "$(ls | grep -v -E '^(out|run.script)$' | tr '\n' ' ' | sed 's/ $//')"
check "saved: the .DAT is the learning scenario's" "$(od -c < "$scenarios/SCEN0001.DAT")" "$(od -c < SCENAB12.DAT)"
check "saved: the .SQR is the learning scenario's" "$(od -c < "$scenarios/SCEN0001.SQR")" "$(od -c < SCENAB12.SQR)"
check "saved: the name" "New scenario AB12" "$(line SCENAB12.INF 1)"
check "saved: its own data files" "default" "$(line SCENAB12.INF 3)"
check "saved: the painted row" "2 2 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 " "$(line SCENAB12.INF 11)"
check "saved: an unpainted row" "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 " "$(line SCENAB12.INF 12)"
check "saved: the checker reads it" \
    'SCENAB12.INF: "New scenario AB12", 20 by 15, 3 sides (Side 1 1, Side 2 1, Side 3 1), 0 victory squares, rules: none' \
    "$("$checker" SCENAB12.INF)"
check "saved: two saves, each with its sound" 2 "$(grep -c '^500 100$' out/sound.log)"

# The game lists it, shows its description page and plays it.
printf 'key Enter\ntext list.txt\nchar 1\nkey Enter\ntext description.txt\nkey Enter\nshot board.png\nkey Alt-X\nchar y\nkey Enter\nchar n\n' > game.script
mkdir game && "$runner" tessarok game.script game; check "the game: orderly end" 0 $?
check "the game lists it" 1 "$(grep -c '1. New scenario AB12' game/list.txt)"
check "the game opens it" 1 "$(head -n 1 game/description.txt | grep -c 'New scenario AB12')"
check "the game reaches the board" 1 "$(test -s game/board.png && echo 1)"

# The ID is taken now, whatever the letter case: refused before anything runs.
"$runner" orvane run.script out --new ab12 20 15 2> refused.txt; check "taken: status" 2 $?
check "taken: the reason" 'tessarok-headless: --new: "ab12": That scenario ID already exists.  Please choose another.' \
    "$(head -n 1 refused.txt)"
check "taken: the scenario unchanged" "New scenario AB12" "$(line SCENAB12.INF 1)"

# --- Five sides on the smallest board that holds them; other sizes refused.
fresh five
printf 'char S\nkey Enter\n'"$leave" > run.script
"$runner" orvane run.script out --new Zz09 2 3 5; check "five: orderly end" 0 $?
check "five: the checker reads it" \
    'SCENZz09.INF: "New scenario Zz09", 2 by 3, 5 sides (Side 1 1, Side 2 1, Side 3 1, Side 4 1, Side 5 1), 0 victory squares, rules: none' \
    "$("$checker" SCENZz09.INF)"
for bad in "Zz08 2 2 5" "Zz08 51 3" "Zz08 1 3" "Zz08 20 15 6" "Zz08 20" "Zz8 20 15"; do
    # shellcheck disable=SC2086
    "$runner" orvane run.script out --new $bad 2> refused.txt; status=$?
    check "refused --new $bad: status" 2 $status
    check "refused --new $bad: the usage" 1 "$(grep -c '^usage: tessarok-headless' refused.txt)"
done
check "refused: nothing written" "SCENZz09.DAT SCENZz09.INF SCENZz09.SQR" \
    "$(ls | grep -v -E '^(out|run.script|refused.txt)$' | tr '\n' ' ' | sed 's/ $//')"

[ $failures -eq 0 ] && echo "orvane --new: ok"
[ $failures -eq 0 ]
