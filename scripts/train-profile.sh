#!/usr/bin/env bash
# Runs a game built with TANK_PGO=GENERATE through what players and the benchmarks do, so that the
# optimised build (TANK_PGO=USE) knows where the time goes: a scripted survive session, a stage
# played with the same script, the menu, the drawn-frame benchmark and the field soak at its three
# sizes, all headless. Usage: train-profile.sh GAME PROFILE_DIR (the build's TANK_PGO_DIR).
# A training newer than the game and than its own runs is kept.
set -euo pipefail
game=$1
profile=$2
here=$(cd "$(dirname "$0")" && pwd)
script="$here/profile/survive.input"
stamp="$profile/trained"

if [[ -f $stamp && $stamp -nt $game && $stamp -nt $script && $stamp -nt ${BASH_SOURCE[0]} ]]; then
    exit 0
fi
echo "training the optimised build: $game"
mkdir -p "$profile"
# Counts add up over runs: start from none, or an older game's counts would mix in.
find "$profile" -name '*.gcda' -delete
rm -f "$stamp"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# What the runs print (a scene started on its own warns that the menu made no music player) is
# shown only when one fails.
log="$data/training.log"
run() {
    if ! "$game" "$@" >> "$log" 2>&1; then
        cat "$log" >&2
        echo "training failed: $game $*" >&2
        exit 1
    fi
}
run --data-dir "$data" --scene SurviveModeScene --headless --frames 1850 --seed 1 --input "$script"
run --data-dir "$data" --stage 3 --headless --frames 1200 --seed 2 --input "$script"
run --data-dir "$data" --scene MenuScene --headless --frames 120
run --bench draw --frames 30
for size in "100 6000" "1000 1000" "10000 100"; do
    read -r blocks frames <<< "$size"
    run --bench soak --blocks "$blocks" --frames "$frames"
done
touch "$stamp"
