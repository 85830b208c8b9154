#!/usr/bin/env bash
# Builds the game's libraries for the browser once, from Debian's source packages, into a cache
# folder outside the clone (CI and every later build reuse it): static libraries and their CMake
# configurations under $CACHE/prefix, and the two fonts the game reads well with, unpacked from
# their Debian packages under $CACHE/fonts.
#
# A library is rebuilt only when its stamp is missing; the stamp names the source version, so a
# Debian update of a package rebuilds that one alone.
set -euo pipefail
CACHE=${TANK_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tankgame-web}
JOBS=${JOBS:-$(nproc)}
# Two libraries build at a time (configuring is one long serial run of checks), each with half.
HALF=$(((JOBS + 1) / 2))
PREFIX=$CACHE/prefix
SRC=$CACHE/src
mkdir -p "$PREFIX" "$SRC" "$CACHE/stamps" "$CACHE/fonts" "$CACHE/build"
# Debian's emcc needs Debian's node modules even when another node comes first on PATH.
export NODE_PATH=/usr/share/nodejs
export EM_CACHE=${EM_CACHE:-/usr/share/emscripten/cache}

log() { printf 'web libs: %s\n' "$*"; }

# Unpacks Debian's source of a package into $SRC and prints its folder.
fetch_source() {
    local pkg=$1 dir
    (cd "$SRC" && apt-get source --download-only -qq "$pkg" >/dev/null 2>&1) ||
        { echo "web libs: cannot fetch the source of $pkg (is the deb-src entry there? run web/setup.sh)" >&2; exit 1; }
    local dsc
    dsc=$(cd "$SRC" && ls -t "$(apt-cache showsrc "$pkg" | sed -n 's/^Package: //p' | head -1)"_*.dsc | head -1)
    dir=$SRC/${dsc%.dsc}
    [ -d "$dir" ] || (cd "$SRC" && dpkg-source --no-check -x "$dsc" "${dsc%.dsc}" >/dev/null)
    echo "$dir"
}

source_version() {
    apt-cache showsrc "$1" | sed -n 's/^Version: //p' | head -1
}

# cmake_lib NAME DEB-SOURCE [CMAKE OPTIONS...]: configure, build and install into $PREFIX.
cmake_lib() {
    local name=$1 pkg=$2
    shift 2
    local stamp="$CACHE/stamps/$name-$(source_version "$pkg")"
    [ -f "$stamp" ] && return
    local dir
    dir=$(fetch_source "$pkg")
    log "building $name ($(basename "$dir"))"
    local start=$SECONDS
    rm -rf "$CACHE/build/$name"
    emcmake cmake -S "$dir" -B "$CACHE/build/$name" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
        -DBUILD_SHARED_LIBS=OFF "$@" >"$CACHE/build/$name.log" 2>&1 ||
        { tail -30 "$CACHE/build/$name.log"; exit 1; }
    cmake --build "$CACHE/build/$name" -j "$HALF" >>"$CACHE/build/$name.log" 2>&1 ||
        { tail -30 "$CACHE/build/$name.log"; exit 1; }
    cmake --install "$CACHE/build/$name" >>"$CACHE/build/$name.log" 2>&1
    log "$name built in $((SECONDS - start)) s"
    touch "$stamp"
}

# SQLite's Debian source has no amalgamation: it is generated with the host's tools, then compiled
# for the browser. One thread, no extensions loaded from files: the browser has neither.
sqlite_lib() {
    local stamp="$CACHE/stamps/sqlite-$(source_version sqlite3)"
    [ -f "$stamp" ] && return
    local dir start=$SECONDS
    dir=$(fetch_source sqlite3)
    log "building sqlite ($(basename "$dir"))"
    rm -rf "$CACHE/build/sqlite" && mkdir -p "$CACHE/build/sqlite"
    (cd "$CACHE/build/sqlite" && "$dir/configure" >configure.log 2>&1 && make -j "$HALF" sqlite3.c >make.log 2>&1) ||
        { tail -30 "$CACHE/build/sqlite/"*.log; exit 1; }
    (cd "$CACHE/build/sqlite" &&
        emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o &&
        emar rcs libsqlite3.a sqlite3.o)
    mkdir -p "$PREFIX/lib" "$PREFIX/include"
    cp "$CACHE/build/sqlite/libsqlite3.a" "$PREFIX/lib/"
    cp "$CACHE/build/sqlite/sqlite3.h" "$CACHE/build/sqlite/sqlite3ext.h" "$PREFIX/include/" 2>/dev/null ||
        cp "$CACHE/build/sqlite/sqlite3.h" "$PREFIX/include/"
    log "sqlite built in $((SECONDS - start)) s"
    touch "$stamp"
}

# The font packages are unpacked, not installed: the desktop's font choice stays as it was.
font_package() {
    local pkg=$1
    local stamp="$CACHE/stamps/font-$pkg-$(apt-cache policy "$pkg" | sed -n 's/^ *Candidate: //p')"
    [ -f "$stamp" ] && return
    log "unpacking $pkg"
    local tmp
    tmp=$(mktemp -d)
    (cd "$tmp" && apt-get download -qq "$pkg" >/dev/null 2>&1) ||
        { echo "web libs: cannot download $pkg" >&2; exit 1; }
    dpkg-deb -x "$tmp"/*.deb "$CACHE/fonts/$pkg"
    rm -rf "$tmp"
    touch "$stamp"
}

# Runs the given steps one after another in the background; wait_all fails when any of them did.
pids=()
chain() { ( for step in "$@"; do eval "$step"; done ) & pids+=($!); }
wait_all() {
    local failed=0
    for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
    pids=()
    [ $failed -eq 0 ] || { echo "web libs: a library failed to build (logs in $CACHE/build)" >&2; exit 1; }
}

total=$SECONDS
chain "cmake_lib sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF"
chain "cmake_lib freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON" \
    "cmake_lib box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF" \
    "cmake_lib fmt fmtlib -DFMT_DOC=OFF -DFMT_TEST=OFF" \
    "cmake_lib nlohmann_json nlohmann-json3 -DJSON_BuildTests=OFF" \
    sqlite_lib "font_package fonts-noto-cjk"
wait_all
# Screenshots are written as PNG through stb and miniz, with no libpng.
chain "cmake_lib sdl2_ttf libsdl2-ttf -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF" \
    "cmake_lib sdl2_image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
        -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
        -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF"
# The game makes its clips in memory as WAV data: no decoder libraries.
chain "cmake_lib sdl2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF"
wait_all
log "ready in $CACHE ($((SECONDS - total)) s)"
