#!/usr/bin/env bash
# tessarok-edit: every kind of edit lands where the list says and the file
# reads back; the edit lists kept in scenarios/balance/ replayed onto the files
# they were made from give our bundled scenarios; a wrong edit names its line
# and leaves the file as it was; the usage and the version.
set -u
edit=$1
check=$2
scenarios=$3
version=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cp "$scenarios"/SCEN0001.* "$work/"
chmod 640 "$work/SCEN0001.INF"

cat > "$work/all.edits" <<'LIST'
# a comment, then a blank line

terrain 1 1 5
value 8 6 9
move 2 1 16 1
type 2 2 3
add 1 4 2 12
remove 1 1
line 2 A second line.
LIST
"$edit" "$work/SCEN0001.INF" "$work/all.edits" || fail "the edits were refused"
[ "$(stat -c %a "$work/SCEN0001.INF")" = 640 ] || fail "the file lost its mode"
tr -d '\r' < "$work/SCEN0001.INF" > "$work/plain"
[ "$(sed -n 11p "$work/plain" | cut -d' ' -f1)" = 5 ] || fail "terrain: $(sed -n 11p "$work/plain")"
grep -qx '8 6 9' "$work/plain" || fail "value"
# Blue lost its first piece (the others moved up a slot) and gained archers at (2, 12).
[ "$(sed -n '/^Blue Company$/,/^Green Company$/p' "$work/plain" | tr '\n' ' ')" = \
  "Blue Company 6 1 4 4 2 1 4 4 4 2 3 1 3 1 5 3 4 2 12 Green Company " ] ||
    fail "Blue: $(sed -n '/^Blue Company$/,/^Green Company$/p' "$work/plain" | tr '\n' ' ')"
green=$(grep -A 5 "^Green Company$" "$work/plain" | tr '\n' ' ')
[ "$green" = "Green Company 6 1 16 1 3 12 11 " ] || fail "Green: $green"
grep -qx 'A second line.' "$work/plain" || fail "description line"
"$check" "$work/SCEN0001.INF" > /dev/null || fail "the edited file does not load"

# A wrong edit: its line named, nothing saved.
cp "$work/SCEN0001.INF" "$work/before"
for wrong in "terrain 0 1 1" "terrain 1 1 9" "value 1 1 3" "move 1 1 4 2" "move 3 1 2 2" "type 1 9 1" \
             "add 1 5 1 1" "remove 2 7" "line 24 x" "jump 1 1" "terrain 1 1" "terrain a b c" \
             "value 8 6 99999999999" "value 8 6 -1" "terrain 1 1 2x"; do
    printf 'terrain 2 2 5\n%s\n' "$wrong" > "$work/wrong.edits"
    output=$("$edit" "$work/SCEN0001.INF" "$work/wrong.edits")
    [ $? -eq 1 ] || fail "$wrong: status"
    [ "${output#"$work/wrong.edits:2: "}" != "$output" ] && [ "${output%"; nothing saved"}" != "$output" ] ||
        fail "$wrong: $output"
    cmp -s "$work/before" "$work/SCEN0001.INF" || fail "$wrong changed the file"
done

# The bundled scenarios are their edit lists replayed onto the files as they were.
for list in "$scenarios"/balance/SCEN*.edits; do
    name=$(basename "$list" .edits)
    cp "$scenarios/$name".* "$work/"
    git -C "$scenarios" show "$(sed -n 's/^# From commit \([0-9a-f]*\).*/\1/p' "$list"):scenarios/$name.INF" \
        > "$work/$name.INF" 2>/dev/null || { echo "skipped $name: no git history here"; continue; }
    "$edit" "$work/$name.INF" "$list" > /dev/null || fail "$list refused"
    cmp -s "$work/$name.INF" "$scenarios/$name.INF" || fail "$list does not give $name.INF"
done

output=$("$edit" "$work/missing/SCEN0001.INF" "$work/all.edits")
[ $? -eq 1 ] && [ "$output" = "$work/missing/SCEN0001.INF: the folder $work/missing cannot be opened" ] ||
    fail "a missing folder: $output"
output=$("$edit" "$work/SCEN0001.INF" "$work/missing.edits")
[ $? -eq 1 ] && [ "$output" = "$work/missing.edits: does not exist" ] || fail "a missing list: $output"
output=$("$edit" "$work/SCEN0001.INF" "$work")
[ $? -eq 1 ] && [ "$output" = "$work: is a folder, not a file" ] || fail "a folder as the list: $output"

for option in -h --help; do
    output=$("$edit" "$option" 2>&1)
    [ $? -eq 0 ] && [ "${output%%$'\n'*}" = "usage: tessarok-edit [-h|--help] [--version] FILE.INF EDITS" ] ||
        fail "$option: $output"
done
[ "$("$edit" --version)" = "tessarok-edit (Tessarok) $version" ] || fail "--version"
# The reason on the first line, then the usage.
while IFS='|' read -r wrong reason; do
    # shellcheck disable=SC2086
    output=$("$edit" $wrong 2>&1 >/dev/null); status=$?
    [ $status -eq 2 ] && [ "${output%%$'\n'*}" = "tessarok-edit: $reason" ] &&
        [ "$(sed -n 2p <<< "$output")" = "usage: tessarok-edit [-h|--help] [--version] FILE.INF EDITS" ] ||
        fail "$wrong: status $status, $output"
done <<CASES
--frobnicate|unknown option "--frobnicate"
$work/SCEN0001.INF|a scenario's .INF file and a file of edits are needed
--help extra|--help goes alone, without other arguments
CASES
echo "all passed"
