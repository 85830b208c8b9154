# Everything a fresh Debian machine needs: `make play` builds and runs the game, `make test`
# builds and passes the tests. Both install missing Debian packages first (scripts/setup.sh).
BUILD ?= build
GAME_BUILD ?= build-release
SAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: setup build game play test test-asan bench stages-sheet clean

setup:
	@bash scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) > /dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# The game itself is built optimised across files, in a folder of its own.
game: setup
	@cmake -S . -B $(GAME_BUILD) -DCMAKE_BUILD_TYPE=Release -DTANK_LTO=ON -DTANK_BUILD_TESTS=OFF > /dev/null
	@cmake --build $(GAME_BUILD) -j $(JOBS) --target tankgame bench_engine bench_engine_physics

play: game
	./$(GAME_BUILD)/tankgame $(ARGS)

HEADLESS_ENV = SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

test: build
	cd $(BUILD) && $(HEADLESS_ENV) ctest --output-on-failure -j $(JOBS)

test-asan: setup
	@cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTANK_SANITIZE=ON > /dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && $(HEADLESS_ENV) ctest --output-on-failure -j $(JOBS)

bench: game
	./$(GAME_BUILD)/bench/bench_engine
	./$(GAME_BUILD)/bench/bench_engine_physics
	./$(GAME_BUILD)/tankgame --bench soak --blocks 100 --frames 6000
	./$(GAME_BUILD)/tankgame --bench soak --blocks 1000 --frames 6000
	./$(GAME_BUILD)/tankgame --bench soak --blocks 10000 --frames 6000

# The contact sheet of the thirty stages shown in the README.
stages-sheet: game
	./$(GAME_BUILD)/tankgame --contact-sheet docs/stages.png

clean:
	rm -rf $(BUILD) $(GAME_BUILD) $(SAN_BUILD)
