#!/usr/bin/env bash
# The README's key lists are exactly what the four programs print with --keys,
# and a list that drifts from them is caught.
#   readme_keys_test.sh SOURCE_DIR BINDIR
set -u
source_dir=$(realpath "$1")
bindir=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

out=$("$source_dir/tools/readme-keys" --check "$bindir" "$source_dir/README.md") || fail "the README differs: $out"
[ "$(tail -n 1 <<< "$out")" = "readme-keys: 4 lists as --keys prints them" ] || fail "not four lists: $out"
for program in tessarok orvane pelliton sundrel; do
    grep -q -x "<!-- keys: $program -->" "$source_dir/README.md" || fail "no list of $program in the README"
done

# A changed line, a missing line and an added line are each caught; the rewrite mends them.
for change in 's/^  F5  .*/  F5                      save the game/' '/^  Alt-C  /d' '/^  Ins  /a\  Ins again               nothing'; do
    sed "$change" "$source_dir/README.md" > "$work/README.md"
    cmp -s "$work/README.md" "$source_dir/README.md" && fail "the change [$change] changed nothing"
    "$source_dir/tools/readme-keys" --check "$bindir" "$work/README.md" > /dev/null 2>&1 && fail "[$change] not caught"
    "$source_dir/tools/readme-keys" "$bindir" "$work/README.md" > /dev/null
    cmp -s "$work/README.md" "$source_dir/README.md" || fail "[$change] not mended by the rewrite"
done
[ $failures -eq 0 ] && echo "README key lists: ok"
[ $failures -eq 0 ]
