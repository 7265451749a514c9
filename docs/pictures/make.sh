#!/usr/bin/env bash
# Makes docs/lobby.png, docs/run.png and docs/win.png again with the desktop program in a virtual X
# display, as tests/app/desktop/ReadmePicturesTest.cpp renders and compares them.
#   docs/pictures/make.sh [PROGRAM]   (default: build/release/app/runner, as ./run builds it)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
program="$(realpath "${1:-build/release/app/runner}")"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
grep -v '^#' docs/pictures/moments.txt | while read -r file seconds; do
    [ -n "$file" ] || continue
    rm -rf "$data/data"
    xvfb-run -a -s '-screen 0 540x960x24' env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
        "$program" --data-dir "$data/data" --online --script docs/pictures/level1.script \
        --seconds "$seconds" --screenshot "docs/$file" >"$data/log.txt" 2>&1 ||
        { cat "$data/log.txt" >&2; exit 1; }
    echo "docs/$file at $seconds s"
done
