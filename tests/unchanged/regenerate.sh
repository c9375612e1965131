#!/usr/bin/env bash
# Writes the references of tests/unchanged from the code as it is:
#   tests/unchanged/regenerate.sh [BUILD_DIR]    (default: build)
# Run it only when a change is meant to alter what a program shows, sounds or
# writes, and look at the difference it makes to the references before committing.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
cmake --build "$build" -j2 --target unchanged_run
exec bash "$here/../unchanged_test.sh" "$build/tests/unchanged_run" "$here/scenarios" "$here" --regenerate
