#!/usr/bin/env bash
# Checks that includes only go down the layers: app -> content -> game -> engine, and inside game/
# only to the subsystems game/Subsystems.txt allows. Prints each offending file:line and fails.
# Usage: scripts/check-layers.sh [ROOT]   (ROOT defaults to the repository)
set -uo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root" || exit 2
table=game/Subsystems.txt
[ -f "$table" ] || { echo "check-layers: $table is missing" >&2; exit 2; }

failures=0
report() { # file:line: message
    echo "$1: $2"
    failures=$((failures + 1))
}

# Prints "file:line:target" for every include in the given folder, target without quotes/brackets.
includes_in() {
    [ -d "$1" ] || return 0
    grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$1" |
        sed -E 's/^([^:]+:[0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1:\2/'
}

while IFS= read -r hit; do
    where="${hit%:*}" target="${hit##*:}"
    case "$target" in game/* | content/* | app/*) report "$where" "engine includes $target" ;; esac
done < <(includes_in engine)

while IFS= read -r hit; do
    where="${hit%:*}" target="${hit##*:}"
    case "$target" in
        content/* | app/*) report "$where" "game includes $target" ;;
        SDL* | SDL2/* | box2d/*) report "$where" "game includes the library header $target" ;;
    esac
done < <(includes_in game)

while IFS= read -r hit; do
    where="${hit%:*}" target="${hit##*:}"
    case "$target" in app/*) report "$where" "content includes $target" ;; esac
done < <(includes_in content)

declare -A allowed
while IFS= read -r line; do
    [[ "$line" =~ ^([a-z_]+):(.*)$ ]] || continue
    allowed[${BASH_REMATCH[1]}]=" ${BASH_REMATCH[2]} "
done < "$table"

for dir in game/*/; do
    sub=$(basename "$dir")
    if [ -z "${allowed[$sub]+set}" ]; then
        report "$table" "game/$sub has no line naming the subsystems it uses"
        continue
    fi
    while IFS= read -r hit; do
        where="${hit%:*}" target="${hit##*:}"
        [[ "$target" =~ ^game/([a-z_]+)/ ]] || continue
        used=${BASH_REMATCH[1]}
        [ "$used" = "$sub" ] && continue
        [[ "${allowed[$sub]}" == *" $used "* ]] ||
            report "$where" "game/$sub includes $target, but $table does not let $sub use $used"
    done < <(includes_in "$dir")
done

if [ "$failures" -gt 0 ]; then
    echo "check-layers: $failures include(s) go against the layers"
    exit 1
fi
echo "check-layers: the includes follow the layers"
