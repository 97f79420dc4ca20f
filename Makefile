# The two commands: `make play` and `make test` (and `make bench`).
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/asan
PLAY_ARGS ?=

.PHONY: play test bench deps release asan clean

deps:
	@scripts/install-deps

release: deps
	@cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target grimward

asan: deps
	@cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGRIMWARD_SANITIZE=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)

# With a display the game opens a window; without one it plays itself headless and exits.
play: release
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		$(RELEASE_DIR)/grimward $(PLAY_ARGS); \
	else \
		echo "No display: running headless for 20 s (screenshot and log in build/play)"; \
		mkdir -p build/play; \
		$(RELEASE_DIR)/grimward --headless --seconds 20 --data build/play/data \
			--screenshot build/play/hub.png@60 $(PLAY_ARGS); \
	fi

test: asan
	@cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target grimward_bench
	@$(RELEASE_DIR)/grimward_bench

clean:
	rm -rf build
