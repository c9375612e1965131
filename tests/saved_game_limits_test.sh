#!/usr/bin/env bash
# The game's F5 and --resume at the limits, through the runner: a save the
# reader would refuse for its size is not written and the earlier one stays;
# a game resumed in round 65535 with points past 32 bits plays its last round,
# saves and ends; a save with more points than its rounds can give is refused.
set -u
runner=$1
scenarios=$(cd "$(dirname "$0")/../scenarios" && pwd)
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
# Whether a screen dump shows a message box (its frame's fill at (11, 11)).
box() { od -An -tu1 -j $((11 * 320 + 11)) -N1 "$1" | tr -d ' '; }

mkdir out
cp "$scenarios"/SCEN0001.* .
opening='time 08:00:00\nkey Enter\nchar 1\nkey Enter\nkey Enter\n'

# A good save, then the .SQR grown so that the save would pass 16 MiB.
printf "${opening}key F5\nscreen saved.bin\nkey Enter\n" > save.script
"$runner" tessarok save.script out; check "the first save: the script runs out in play" 3 $?
cp TESSAROK.SAV earlier.sav
truncate -s 9M SCEN0001.SQR
printf "${opening}key F5\nscreen refused.bin\nkey Enter\nscreen after.bin\n" > large.script
"$runner" tessarok large.script out; check "the refused save: play goes on" 3 $?
check "a box says the save was refused" 125 "$(box out/refused.bin)"
cmp -s out/refused.bin out/saved.bin; check "not the box of a save" 1 $?
check "the box is gone" "" "$(cmp -s out/after.bin out/refused.bin || true)"
cmp -s TESSAROK.SAV earlier.sav; check "the earlier save is untouched" 0 $?
check "no temporary file is left" "" "$(ls | grep -v -x -e TESSAROK.SAV -e earlier.sav -e out -e '.*\.script' -e 'SCEN0001\..*')"
printf 'screen resumed.bin\n' > resume.script
"$runner" tessarok resume.script out --resume; check "the earlier save resumes" 3 $?
check "it resumes without a box" 1 "$([ "$(box out/resumed.bin)" != 125 ] && echo 1)"

# The learning scenario at the limits: 65535 rounds, its victory square worth
# 65535, kills worth 65535. Saved in round 1, then moved to its last round with
# 6,000,000,000 points a side (the most the rounds before can give both sides
# is 12,891,062,175).
cp "$scenarios"/SCEN0001.* .
sed -i '7s/=No/=Yes/;8s/.*/65535\r/;s/^8 6 5\r$/8 6 65535\r/' SCEN0001.INF
sed -i '/^8 6 65535\r$/{n;s/^0\r$/65535\r/}' SCEN0001.INF
check "the scenario edited" "65535 8 6 65535 65535" "$(sed -n '8p;/^8 6 /{p;n;p}' SCEN0001.INF | tr -d '\r' | xargs)"
"$runner" tessarok save.script out; check "saved in round 1" 3 $?
sed -i 's/^Round 1\r$/Round 65535\r/;s/^Side 0 0 0 /Side 6000000000 0 0 /' TESSAROK.SAV
cp TESSAROK.SAV last.sav
# F5, then both sides end their movement (nothing can attack): the round limit, the totals.
printf 'key F5\nkey Enter\nkey Esc\nkey Esc\nscreen limit.bin\nkey Enter\nscreen totals.bin\nkey Enter\nchar n\n' > last.script
"$runner" tessarok last.script out --resume; check "the last round ends the game" 0 $?
check "the points are saved as they stood" 2 "$(grep -c -a '^Side 6000000000 0 0 6' TESSAROK.SAV)"
check "the round is saved" 1 "$(grep -c -a '^Round 65535' TESSAROK.SAV)"
check "the round limit is announced" 125 "$(box out/limit.bin)"
check "the totals screen" 1 "$(od -An -tu1 -j $((100 * 320 + 5)) -N1 out/totals.bin | tr -d ' ')"

# More points than 65534 rounds and the kills can give: refused, the title follows.
sed 's/^Side 6000000000 0 0 /Side 257709834000 0 0 /' last.sav > TESSAROK.SAV
cp TESSAROK.SAV rich.sav
printf 'screen refused.bin\nkey Enter\ntext title.txt\n' > rich.script
"$runner" tessarok rich.script out --resume; check "a save with too many points: the game starts as usual" 3 $?
check "a box says why" 125 "$(box out/refused.bin)"
cmp -s TESSAROK.SAV rich.sav; check "the refused file is left as it is" 0 $?

exit $((failures > 0))
