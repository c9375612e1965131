#!/usr/bin/env bash
# The runner's command-line contract: exit statuses, the output folder, scripts
# from standard input, and script errors that name their line.
set -u
runner=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
check() {  # description, expected, actual
    if [ "$2" != "$3" ]; then
        echo "FAIL: $1: expected [$2], got [$3]"
        failures=$((failures + 1))
    fi
}

mkdir out
printf 'shot first.png\nchar a\nchar y\ntext last.txt\n' > save.script
"$runner" sundrel save.script out; check "ends by itself" 0 $?
check "configuration file" "$(printf 'Mouse=off\r\nSound=on\r\nInfoMessages=off\r\n' | od -c)" "$(od -c < TESSAROK.CFG)"
check "screenshot written to the output folder" "PNG" "$(head -c 4 out/first.png | tail -c 3)"
check "output after the end still runs" 25 "$(wc -l < out/last.txt)"

printf 'char b\ntext menu.txt\n' | "$runner" sundrel -; check "script ran out" 3 $?
check "text from standard input script" 1 "$(sed -n 7p menu.txt | grep -c 'B. Sound: off ')"

printf 'char a\nfly away\n' > bad.script
message=$("$runner" sundrel bad.script 2>&1); check "script error" 4 $?
case "$message" in *"line 2"*) ;; *) check "script error names the line" "line 2" "$message" ;; esac

"$runner" nosuchprogram bad.script 2>/dev/null; check "unknown program" 2 $?
message=$("$runner" --bogus 2>&1); check "an unknown option" 2 $?
check "the unknown option is named" 'tessarok-headless: unknown option "--bogus"' "${message%%$'\n'*}"
out=$("$runner" --help 2>/dev/null); check "--help" 0 $?
check "--help: the usage on standard output" 1 "$(grep -c '^usage: tessarok-headless PROGRAM SCRIPT' <<< "$out")"
version=$("$runner" --version 2>/dev/null)
check "--version" "tessarok-headless (Tessarok) " "${version%%[0-9]*}"
"$runner" sundrel missing.script 2>/dev/null; check "missing script" 4 $?
message=$("$runner" tessarok bad.script out --computer 9 2>&1); check "a bad game option" 2 $?
case "$message" in *"\"9\" is not a side number"*) ;; *) check "the bad option is named" "9" "$message" ;; esac
"$runner" sundrel bad.script out --computer 2 2>/dev/null; check "options only for the game" 2 $?

# A whole (short) game of the bundled learning scenario: title, list, description,
# leave at once, the totals, no second game.
scenarios=$(dirname "$0")/../scenarios
cp "$scenarios"/SCEN0001.* .
printf 'time 08:00:00\nkey Enter\ntext list.txt\nchar 1\nkey Enter\ntext description.txt\nkey Enter\nshot board.png\nkey Alt-X\nchar y\nkey Enter\nchar n\ntext end.txt\n' > game.script
"$runner" tessarok game.script out; check "a whole game ends by itself" 0 $?
check "the scenario list" 1 "$(grep -c '  1. Ford of the Little Run' out/list.txt)"
check "the description page" 1 "$(head -n 1 out/description.txt | grep -c 'Ford of the Little Run')"
check "the board screenshot" "PNG" "$(head -c 4 out/board.png | tail -c 3)"

check "the last screen as text" 25 "$(wc -l < out/final.txt)"
check "the last screen raw" 4000 "$(wc -c < out/final.bin)"
check "the last screen as PNG" "PNG" "$(head -c 4 out/final.png | tail -c 3)"

# The computer on both sides plays on by itself until Alt-X leaves: its combat
# phases have begun (their signal is in the sound log) and the game ends as always.
mkdir computer
printf 'time 08:00:00\nkey Enter\nchar 1\nkey Enter\nkey Enter\nkey Alt-X\nchar y\nkey Enter\nchar n\n' > computer.script
"$runner" tessarok computer.script computer --computer 1,2; check "a game the computer plays" 0 $?
check "the computer's combat phases began" 1 "$(grep -c -m1 '^1000 100$' computer/sound.log)"

# The last screen shows why a game stopped: no scenario at all, or a broken one.
mkdir empty empty/out
(cd empty && printf 'key Enter\n' | "$runner" tessarok - out); check "no scenario: orderly end" 0 $?
check "no scenario: the explanation" 1 "$(grep -c 'There must be scenario files in the current directory.' empty/out/final.txt)"
check "no scenario: the error tone" "5000 500" "$(cat empty/out/sound.log)"
mkdir broken broken/out
cp "$scenarios"/SCEN0001.* broken/
sed -i 's/^16\r$/51\r/' broken/SCEN0001.INF
(cd broken && printf 'key Enter\nchar 1\nkey Enter\n' | "$runner" tessarok - out); check "broken scenario: orderly end" 0 $?
check "broken scenario: the report" 1 "$(grep -c 'An error has occurred:' broken/out/final.txt)"
check "broken scenario: the message" 1 "$(grep -c 'Board is too wide.' broken/out/final.txt)"

# The output folder and the sound log: what is in their way is named, and a
# sound that cannot be logged fails the run instead of passing unseen.
: > plain.txt
message=$("$runner" sundrel save.script plain.txt 2>&1); check "a file as the output folder" 4 $?
check "a file is not a folder" "tessarok-headless: the output folder plain.txt is not a folder" "$message"
message=$("$runner" sundrel save.script nowhere 2>&1); check "a missing output folder" 4 $?
check "a missing folder does not exist" "tessarok-headless: the output folder nowhere does not exist" "$message"
for obstacle in folder link; do
    rm -rf "empty/$obstacle" && mkdir -p "empty/$obstacle"
    if [ "$obstacle" = folder ]; then mkdir "empty/$obstacle/sound.log"; else ln -s ../elsewhere.log "empty/$obstacle/sound.log"; fi
    message=$(cd empty && printf 'key Enter\n' | "$runner" tessarok - "$obstacle" 2>&1)
    check "sound.log as a $obstacle: the run fails" 4 $?
    case "$message" in *"cannot write sound.log"*) ;; *) check "sound.log as a $obstacle: the reason" "cannot write sound.log" "$message" ;; esac
done
check "nothing written through the link" "" "$(ls empty/elsewhere.log 2>/dev/null)"

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "headless runner: all checks passed"
