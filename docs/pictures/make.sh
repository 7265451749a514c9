#!/usr/bin/env bash
# Makes the README's pictures again with the desktop program in a virtual X display: docs/lobby.png,
# docs/run.png and docs/win.png (moments.txt of level1.script), as tests/app/desktop/ReadmePicturesTest.cpp
# renders and compares them, the shop's (shop-moments.txt of shop.script), the wheel's, and docs/fire.png,
# fire boxes burning in level 2 (fire-moments.txt of fire.script).
#   docs/pictures/make.sh [PROGRAM]   (default: build/release/app/runner, as ./run builds it)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
program="$(realpath "${1:-build/release/app/runner}")"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
# draw MOMENTS SCRIPT: each moment a run of the script from fresh data.
draw() {
    grep -v '^#' "docs/pictures/$1" | while read -r file seconds; do
        [ -n "$file" ] || continue
        rm -rf "$data/data"
        xvfb-run -a -s '-screen 0 540x960x24' env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
            "$program" --data-dir "$data/data" --online --script "docs/pictures/$2" \
            --seconds "$seconds" --screenshot "docs/$file" >"$data/log.txt" 2>&1 ||
            { cat "$data/log.txt" >&2; exit 1; }
        echo "docs/$file at $seconds s"
    done
}
draw moments.txt level1.script
draw shop-moments.txt shop.script
draw wheel-moments.txt wheel.script
draw fire-moments.txt fire.script
