#!/usr/bin/env bash
# The layer check on a small tree of its own: a clean tree passes, and each planted wrong include
# makes it fail and name the file and line.
# Usage: check-layers-test.sh SOURCE_DIR
set -uo pipefail
script="$1/scripts/check-layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

plant_tree() { # a tree whose includes all follow the layers
    rm -rf "$work/tree"
    mkdir -p "$work/tree"/{engine/core,game/contracts,game/shells,game/tank,content,app}
    cd "$work/tree" || exit 2
    printf 'contracts:\nshells: contracts\ntank: contracts shells\n' > game/Subsystems.txt
    printf '#pragma once\n#include <vector>\n' > engine/core/World.h
    printf '#pragma once\n#include "engine/core/World.h"\n' > game/contracts/Roles.h
    printf '#include "game/contracts/Roles.h"\n#include <fmt/format.h>\n' > game/shells/Shell.cpp
    printf '#include "game/shells/Shell.h"\n#include "game/contracts/Roles.h"\n' > game/tank/Tank.cpp
    printf '#include "game/tank/Tank.h"\n#include <SDL.h>\n' > content/Scene.cpp
    printf '#include "content/Scene.h"\n' > app/Main.cpp
}

plant_tree
if ! out=$(bash "$script" "$work/tree"); then
    echo "FAIL: a tree that follows the layers was refused:"
    echo "$out"
    status=1
fi

# file | line to append | what the report must say
cases=(
    'engine/core/World.h|#include "game/contracts/Roles.h"|engine/core/World.h:3: engine includes game/contracts/Roles.h'
    'engine/core/World.h|#include "content/Scene.h"|engine/core/World.h:3: engine includes content/'
    'engine/core/World.h|  #  include "app/Main.h"|engine/core/World.h:3: engine includes app/'
    'game/shells/Shell.cpp|#include <SDL.h>|game/shells/Shell.cpp:3: game includes the library header SDL.h'
    'game/shells/Shell.cpp|#include <SDL2/SDL_render.h>|game/shells/Shell.cpp:3: game includes the library header'
    'game/tank/Tank.cpp|#include <box2d/collision.h>|game/tank/Tank.cpp:3: game includes the library header box2d'
    'game/tank/Tank.cpp|#include "content/Scene.h"|game/tank/Tank.cpp:3: game includes content/'
    'game/contracts/Roles.h|#include "app/Main.h"|game/contracts/Roles.h:3: game includes app/'
    'content/Scene.cpp|#include "app/Main.h"|content/Scene.cpp:3: content includes app/'
    'game/shells/Shell.cpp|#include "game/tank/Tank.h"|game/shells/Shell.cpp:3: game/shells includes game/tank/Tank.h'
    'game/contracts/Roles.h|#include "game/shells/Shell.h"|game/contracts/Roles.h:3: game/contracts includes game/shells'
)
for c in "${cases[@]}"; do
    IFS='|' read -r file line expected <<< "$c"
    plant_tree
    echo "$line" >> "$file"
    out=$(bash "$script" "$work/tree")
    rc=$?
    if [ "$rc" -ne 1 ] || [[ "$out" != *"$expected"* ]]; then
        echo "FAIL: '$line' in $file: exit $rc, expected a report containing '$expected', got:"
        echo "$out"
        status=1
    fi
done

plant_tree
mkdir -p game/stage && echo '#include "game/tank/Tank.h"' > game/stage/Stage.cpp
out=$(bash "$script" "$work/tree")
if [ $? -ne 1 ] || [[ "$out" != *"game/stage has no line"* ]]; then
    echo "FAIL: a game folder missing from the table was let through:"
    echo "$out"
    status=1
fi

[ "$status" -eq 0 ] && echo "check-layers-test: every case behaved"
exit "$status"
