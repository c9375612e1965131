#!/usr/bin/env bash
# Orvane's scenario-wide commands through the runner, on copies of our learning
# scenario: a new scenario through the real start-up (with and without its own
# data files, refused IDs first), the information form, the rule questions, a
# refused save, and the game's own reader on what was saved.
set -u
runner=$(realpath "$1")
checker=$(realpath "$2")
scenarios=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/checks.sh"
# A fresh folder with the learning scenario, as the current directory.
fresh() {
    rm -rf "$work/$1"
    mkdir -p "$work/$1/out"
    cp "$scenarios"/SCEN0001.* "$work/$1/"
    cd "$work/$1" || exit 1
}
row() { sed -n "$2p" "out/$1" | sed 's/ *$//'; }  # a row of a text dump, without trailing blanks
line() { sed -n "$2p" "$1" | tr -d '\r'; }         # a line of a scenario file
# Past the title to the first scenario of the list.
open='key Enter\nchar 1\nkey Enter\n'

# --- A new scenario AB12 with its own copies of the data files, after refused IDs.
fresh own
cp SCEN0001.INF scenxy12.inf
printf "$open"'char y\ntype AB1\nkey Enter\ntext short.txt\nchar x\ntype 0001\nkey Enter\ntext exists.txt\nchar x\n'\
'type XY12\nkey Enter\ntext case.txt\nchar x\ntype A/12\nkey Enter\ntext slash.txt\nchar x\n'\
'type AB12\nkey Enter\ntype Ford of the Long Valley Road\nkey Enter\nchar n\n'\
'text title.txt\nchar S\nkey Enter\nkey Alt-X\nchar y\nchar n\n' > run.script
"$runner" orvane run.script out; check "new scenario: orderly end" 0 $?
check "three characters" "The ID must be four characters long." "$(row short.txt 4)"
check "three characters: the key" "Press a key to continue" "$(row short.txt 5)"
check "an existing ID" "That scenario ID already exists.  Please choose another." "$(row exists.txt 4)"
check "an existing ID in other letters" "That scenario ID already exists.  Please choose another." "$(row case.txt 4)"
check "a slash" "The ID must be made of letters and digits only." "$(row slash.txt 4)"
check "what was typed stays shown" "Enter a four-character ID for your new scenario: A/12" "$(row slash.txt 2)"
check "nothing made by the slash" "" "$(ls -d SCENA* 2>/dev/null | grep -v AB12)"
check "the name is cut to 22" "Ford of the Long Valle" "$(line SCENAB12.INF 1)"
check "own data files say default" "default" "$(line SCENAB12.INF 3)"
check "the rest as the old file" "$(tail -n +2 SCEN0001.INF | od -c)" "$(tail -n +2 SCENAB12.INF | od -c)"
check "the .DAT copied" "$(od -c < SCEN0001.DAT)" "$(od -c < SCENAB12.DAT)"
check "the .SQR copied" "$(od -c < SCEN0001.SQR)" "$(od -c < SCENAB12.SQR)"
check "the old scenario untouched" "$(od -c < "$scenarios/SCEN0001.INF")" "$(od -c < SCEN0001.INF)"
check "the save's sound" "$(printf '500 100\n250 100\n375 100')" "$(cat out/sound.log)"
check "the checker reads it" \
    'SCENAB12.INF: "Ford of the Long Valle", 16 by 12, 2 sides (Blue Company 6, Green Company 6), 1 victory square, rules: zone of control, 15 rounds' \
    "$("$checker" SCENAB12.INF)"
# The game opens it: its list, then its description page.
rm scenxy12.inf
printf 'key Enter\ntext list.txt\nchar 2\nkey Enter\ntext description.txt\nkey Enter\nkey Alt-X\nchar y\nkey Enter\nchar n\n' > game.script
mkdir game && "$runner" tessarok game.script game; check "the game: orderly end" 0 $?
check "the game lists it" 1 "$(grep -c '2. Ford of the Long Valle' game/list.txt)"
check "the game opens it" 1 "$(head -n 1 game/description.txt | grep -c 'Ford of the Long Valle')"

# --- The same sharing the old data files: nothing copied, line 3 names them.
fresh shared
printf "$open"'char y\ntype AB12\nkey Enter\ntype Shared Ford\nkey Enter\nchar y\nchar S\nkey Enter\nkey Alt-X\nchar y\nchar n\n' > run.script
"$runner" orvane run.script out; check "shared: orderly end" 0 $?
check "shared: the old base name" "SCEN0001" "$(line SCENAB12.INF 3)"
check "shared: nothing copied" "" "$(ls SCENAB12.DAT SCENAB12.SQR 2>/dev/null)"
check "shared: the name" "Shared Ford" "$(line SCENAB12.INF 1)"
check "shared: the rest as the old file" "$(tail -n +4 SCEN0001.INF | od -c)" "$(tail -n +4 SCENAB12.INF | od -c)"
check "shared: the checker reads it" 0 "$("$checker" SCENAB12.INF > /dev/null; echo $?)"

# --- Another scenario's data files are never a new scenario's: SCEN0005 names
# SCENABCD.DAT and .SQR, so ABCD is taken; and nothing is written before a save.
fresh guarded
sed '3s/^default/SCENABCD/' SCEN0001.INF > SCEN0005.INF
cp SCEN0001.DAT scenabcd.dat
cp SCEN0001.SQR scenabcd.sqr
printf "$open"'char y\ntype ABCD\nkey Enter\ntext taken.txt\nchar x\n'\
'type AB12\nkey Enter\ntype Never Saved\nkey Enter\nchar n\nkey Alt-X\nchar y\nchar n\n' > run.script
"$runner" orvane run.script out; check "guarded: orderly end" 0 $?
check "guarded: the data files' ID is taken" "That scenario ID already exists.  Please choose another." "$(row taken.txt 4)"
check "guarded: nothing written without a save" "" "$(ls | grep -i -v -E '^(scen0001|scen0005|scenabcd)\.|^out$|^run.script$')"
check "guarded: the other scenario still loads" 0 "$("$checker" SCEN0005.INF > /dev/null; echo $?)"

# --- The information form through E, rules through Ctrl-Z and Ctrl-H, saved in place.
fresh form
dels=$(printf 'key Del\\n%.0s' $(seq 22))
printf "$open"'char n\nchar E\n'"$dels"'key Tab\nkey Backspace\nkey Backspace\nchar 0\nkey Tab\nkey Backspace\nchar 7\n'\
'text form.txt\nkey Esc\nctrl Z\nchar n\nctrl H\nchar y\nchar S\nkey Enter\nkey Alt-X\nchar y\nchar n\n' > run.script
"$runner" orvane run.script out; check "form: orderly end" 0 $?
check "form: the title" "                         Editing General Scenario Info" "$(row form.txt 1)"
check "form: the old name" "Old Scenario Name: Ford of the Little Run" "$(row form.txt 3)"
check "form: the old rounds" "Old number of rounds in scenario:   15" "$(row form.txt 6)"
check "form: an empty name keeps the name" "Ford of the Little Run" "$(line SCEN0001.INF 1)"
check "form: still default" "default" "$(line SCEN0001.INF 3)"
check "rule: zone of control off" "Zone of control rule=No" "$(line SCEN0001.INF 4)"
check "rule: half damage on" "Half damage rule=Yes" "$(line SCEN0001.INF 5)"
check "form: 0 rounds keeps the limit" "15" "$(line SCEN0001.INF 8)"
# The combat points' line is the first after the rounds line that differs from the bundled file.
cvp=$(awk 'NR == FNR { old[FNR] = $0; next } FNR > 8 && old[FNR] != $0 { print FNR; exit }' \
    "$scenarios/SCEN0001.INF" SCEN0001.INF)
check "form: Esc still applies the combat points" "7" "$(line SCEN0001.INF "$cvp")"
check "form: the checker reads it" \
    'SCEN0001.INF: "Ford of the Little Run", 16 by 12, 2 sides (Blue Company 6, Green Company 6), 1 victory square, rules: half damage, 15 rounds' \
    "$("$checker" SCEN0001.INF)"

# --- A side without pieces refuses the save; the file stays as it was.
fresh refused
printf "$open"'char n\nkey F10\nchar +\nchar y\ntype Third\nkey Enter\nchar S\nscreen refused.bin\nkey Enter\nkey Alt-X\nchar y\nchar n\n' > run.script
"$runner" orvane run.script out; check "refused: orderly end" 0 $?
check "refused: the file untouched" "$(od -c < "$scenarios/SCEN0001.INF")" "$(od -c < SCEN0001.INF)"
check "refused: the error signal" "5000 500" "$(cat out/sound.log)"
check "refused: the error dialog's black inside" "0" "$(od -An -tu1 -j $((11 * 320 + 300)) -N1 out/refused.bin | tr -d ' ')"

# --- Two pieces on one square, as a file may hold them: the editor opens and
# saves it, then names what the game would refuse.
fresh stacked
sed -i '27s/^6 2\r$/4 4\r/' SCEN0001.INF
printf "$open"'char n\nctrl Z\nchar n\nchar S\nkey Enter\nscreen warning.bin\nshot warning.png\nkey Enter\nkey Alt-X\nchar y\nchar n\n' > run.script
"$runner" orvane run.script out; check "stacked: orderly end" 0 $?
check "stacked: saved all the same" "Zone of control rule=No" "$(line SCEN0001.INF 4)"
check "stacked: the pieces as they were" "4 4" "$(line SCEN0001.INF 27)"
check "stacked: a second box after the completion box" "125" "$(od -An -tu1 -j $((11 * 320 + 300)) -N1 out/warning.bin | tr -d ' ')"
case "$("$checker" SCEN0001.INF)" in
    *"Two pieces stand on 4, 4"*) ;;
    *) check "stacked: the game refuses it" "Two pieces stand on 4, 4" "$("$checker" SCEN0001.INF)" ;;
esac
# Without the stack the same keys end after the completion box.
fresh single
printf "$open"'char n\nctrl Z\nchar n\nchar S\nkey Enter\nscreen after.bin\nkey Alt-X\nchar y\nchar n\n' > run.script
"$runner" orvane run.script out; check "single: orderly end" 0 $?
check "single: no second box" "0" "$(od -An -tu1 -j $((11 * 320 + 300)) -N1 out/after.bin | tr -d ' ' | grep -c '^125$')"

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "orvane information runs: ok"
