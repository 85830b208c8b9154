#!/usr/bin/env bash
# Installs what the browser build and its test need, only when something is missing: Debian's
# emscripten, chromium (the browser test), fonttools (the font cut), and a deb-src entry so that
# the libraries can be built from Debian's own source packages. The fonts are not installed: their
# packages are unpacked into the library cache (web/build-libs.sh), so the desktop's font choice
# stays as it was.
set -euo pipefail
packages=(
    emscripten chromium python3-fonttools dpkg-dev tcl gzip
)
# Any node of 18 or later runs the browser test; Debian's only when there is none.
command -v npm >/dev/null || packages+=(nodejs npm)
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"

sources=/etc/apt/sources.list.d/tankgame-web-src.sources
need_update=0
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    echo "web setup: adding a deb-src entry beside the deb entries ($sources)"
    # The same archive, suites and key as the binary entries, for source packages.
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo_cmd tee "$sources" >/dev/null
    else
        grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
            $sudo_cmd tee /etc/apt/sources.list.d/tankgame-web-src.list >/dev/null
    fi
    need_update=1
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
    $sudo_cmd apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "web setup: installing ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
