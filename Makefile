# Everything a fresh Debian machine needs: `make play` builds and runs the game, `make test`
# builds and passes the tests. Both install missing Debian packages first (scripts/setup.sh).
# `make web` builds the browser version, `make web-serve` serves it, `make web-test` plays it in
# headless Chromium (web/).
BUILD ?= build
GAME_BUILD ?= build-release
SAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The project's own builds treat every compiler warning as an error.
STRICT = -DTANK_WERROR=ON

.PHONY: setup build game play test test-asan bench stages-sheet clean web web-serve web-test

setup:
	@bash scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD) $(STRICT) $(CMAKE_FLAGS) > /dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# The game itself is built optimised across files, in a folder of its own, and guided by a profile:
# first a counting build in a second folder, run through scripted play and the benchmarks
# (scripts/train-profile.sh, again only when that build changed), then the game optimised for what
# those runs did (cmake/ProfileGuided.cmake).
GAME_TRAIN_BUILD ?= build-release-train
GAME_FLAGS = $(STRICT) -DCMAKE_BUILD_TYPE=Release -DTANK_LTO=ON -DTANK_BUILD_TESTS=OFF \
	-DTANK_PGO_DIR=$(abspath $(GAME_TRAIN_BUILD))/profile

game: setup
	@cmake -S . -B $(GAME_TRAIN_BUILD) $(GAME_FLAGS) -DTANK_PGO=GENERATE > /dev/null
	@cmake --build $(GAME_TRAIN_BUILD) -j $(JOBS) --target tankgame
	@bash scripts/train-profile.sh $(GAME_TRAIN_BUILD)/tankgame $(abspath $(GAME_TRAIN_BUILD))/profile
	@cmake -S . -B $(GAME_BUILD) $(GAME_FLAGS) -DTANK_PGO=USE > /dev/null
	@cmake --build $(GAME_BUILD) -j $(JOBS) --target tankgame bench_engine bench_engine_physics bench_memory_floor

play: game
	./$(GAME_BUILD)/tankgame $(ARGS)

HEADLESS_ENV = SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

test: build
	cd $(BUILD) && $(HEADLESS_ENV) ctest --output-on-failure -j $(JOBS)

test-asan: setup
	@cmake -S . -B $(SAN_BUILD) $(STRICT) -DCMAKE_BUILD_TYPE=Debug -DTANK_SANITIZE=ON > /dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && $(HEADLESS_ENV) ctest --output-on-failure -j $(JOBS)

bench: game
	./$(GAME_BUILD)/bench/bench_engine
	./$(GAME_BUILD)/bench/bench_engine_physics
	./$(GAME_BUILD)/bench/bench_memory_floor
	./$(GAME_BUILD)/tankgame --bench soak --blocks 100 --frames 6000
	./$(GAME_BUILD)/tankgame --bench soak --blocks 1000 --frames 6000
	./$(GAME_BUILD)/tankgame --bench soak --blocks 10000 --frames 6000

# The browser build. Its libraries are built once into a cache outside the clone, which CI and
# every later build reuse; they gain little from more than 6 jobs (configuring them is serial).
WEB_BUILD ?= build-web
WEB_CACHE ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/tankgame-web
WEB_JOBS ?= $(shell n=$$(nproc); [ $$n -gt 6 ] && n=6; echo $$n)
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs EM_CACHE=/usr/share/emscripten/cache
# web-serve answers on the loopback address unless told otherwise: HOST=<this machine's LAN
# address> lets a phone on the same network play.
HOST ?= 127.0.0.1
PORT ?= 8080

web:
	@bash web/setup.sh
	@TANK_WEB_CACHE="$(WEB_CACHE)" JOBS=$(WEB_JOBS) bash web/build-libs.sh
	@$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DTANK_BUILD_TESTS=OFF \
		-DCMAKE_PREFIX_PATH="$(WEB_CACHE)/prefix" -DCMAKE_FIND_ROOT_PATH="$(WEB_CACHE)/prefix" \
		-DTANK_WEB_FONT_PACKAGES="$(WEB_CACHE)/fonts" > /dev/null
	@$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD) -j $(WEB_JOBS)
	@echo "web: the page is in $(WEB_BUILD)/ (make web-serve to play it):"
	@bash web/sizes.sh $(WEB_BUILD)

web-serve:
	@test -f $(WEB_BUILD)/tankgame.wasm || { echo "web-serve: no browser build in $(WEB_BUILD)/; run make web first"; exit 1; }
	@case "$(HOST)" in 127.*|localhost|::1) ;; *) echo "web-serve: answering on $(HOST): anyone on that network can load the page";; esac
	@echo "web-serve: open http://$(HOST):$(PORT)/ (Ctrl+C stops)"
	@python3 -m http.server --bind $(HOST) --directory $(WEB_BUILD) $(PORT)

# The desktop game reads back the records the browser kept, through the game's own store.
web-test: web build
	@cd web/test && npm ci --no-audit --no-fund --loglevel=error
	cd web/test && TANK_WEB_BUILD=$(CURDIR)/$(WEB_BUILD) TANKGAME_NATIVE=$(CURDIR)/$(BUILD)/tankgame node --test browser.test.mjs

# The contact sheet of the thirty stages shown in the README.
stages-sheet: game
	./$(GAME_BUILD)/tankgame --contact-sheet docs/stages.png

clean:
	rm -rf $(BUILD) $(GAME_BUILD) $(GAME_TRAIN_BUILD) $(SAN_BUILD) $(WEB_BUILD)
