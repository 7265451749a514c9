#!/usr/bin/env bash
# Makes the README's pictures again with the desktop program in a virtual X display: docs/lobby.png,
# docs/run.png and docs/win.png (moments.txt of level1.script), as tests/app/desktop/ReadmePicturesTest.cpp
# renders and compares them, the shop's (shop-moments.txt of shop.script), the wheel's, and docs/fire.png,
# fire boxes burning in level 2 (fire-moments.txt of fire.script), and level-moments.txt: levels of other
# looks with their fire boxes, each started by --level and played by its route in tests/routes.
#   docs/pictures/make.sh [PROGRAM]   (default: build/release/app/runner, as ./run builds it)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
program="$(realpath "${1:-build/release/app/runner}")"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
# shoot FILE SECONDS ARGS...: a run from fresh data, its last frame at SECONDS, as docs/FILE.
shoot() {
    local file="$1" seconds="$2"
    shift 2
    rm -rf "$data/data"
    xvfb-run -a -s '-screen 0 540x960x24' env LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
        "$program" --data-dir "$data/data" --online "$@" \
        --seconds "$seconds" --screenshot "docs/$file" >"$data/log.txt" 2>&1 ||
        { cat "$data/log.txt" >&2; exit 1; }
    echo "docs/$file at $seconds s"
}
# draw MOMENTS SCRIPT: each moment a run of the script.
draw() {
    grep -v '^#' "docs/pictures/$1" | while read -r file seconds; do
        [ -n "$file" ] || continue
        shoot "$file" "$seconds" --script "docs/pictures/$2"
    done
}
draw moments.txt level1.script
draw shop-moments.txt shop.script
draw wheel-moments.txt wheel.script
draw fire-moments.txt fire.script
grep -v '^#' docs/pictures/level-moments.txt | while read -r file level seconds; do
    [ -n "$file" ] || continue
    shoot "$file" "$seconds" --level "$level" --script "tests/routes/$level.script"
done
