# Everything a fresh Debian machine needs: `make play` builds and runs the game, `make test`
# builds and passes the tests. Both install missing Debian packages first (scripts/setup.sh).
BUILD ?= build
SAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: setup build play test test-asan bench clean

setup:
	@bash scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) > /dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/tankgame $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: setup
	@cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTANK_SANITIZE=ON > /dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/bench_engine
	./$(BUILD)/tankgame --bench soak --blocks 100 --frames 6000
	./$(BUILD)/tankgame --bench soak --blocks 1000 --frames 6000
	./$(BUILD)/tankgame --bench soak --blocks 10000 --frames 6000

clean:
	rm -rf $(BUILD) $(SAN_BUILD)
