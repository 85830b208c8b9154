#!/usr/bin/env bash
# Prints what a player downloads: each file of the built page, as served and gzipped.
set -euo pipefail
dir=${1:-build-web}
total=0
total_gz=0
for f in tankgame.wasm tankgame.js tankgame.data index.html page.js page.css; do
    raw=$(stat -c %s "$dir/$f")
    gz=$(gzip -9c "$dir/$f" | wc -c)
    total=$((total + raw))
    total_gz=$((total_gz + gz))
    printf '  %-14s %8d KB  %8d KB gzipped\n' "$f" $((raw / 1024)) $((gz / 1024))
done
printf '  %-14s %8d KB  %8d KB gzipped\n' "in all" $((total / 1024)) $((total_gz / 1024))
