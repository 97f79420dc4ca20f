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

# With a display the game opens a window; without one it plays battles by itself headless and exits.
PLAY_SECONDS ?= 300
play: release
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		$(RELEASE_DIR)/grimward $(PLAY_ARGS); \
	else \
		echo "No display: the autopilot plays $(PLAY_SECONDS) s headless (screenshots in build/play, log in build/play/data)"; \
		mkdir -p build/play; \
		$(RELEASE_DIR)/grimward --headless --seconds $(PLAY_SECONDS) --data build/play/data \
			--shots build/play $(PLAY_ARGS); \
		awk '/Headless play: the autopilot/ { n = 0 } /Battle [0-9]+:|Headless play: campaign progress|\[Error\] Headless play/ { line[n++] = $$0 } \
			END { for (i = 0; i < n; i++) print line[i] }' build/play/data/grimward.log; \
	fi

test: asan
	@scripts/check-layers
	@cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target grimward_bench
	@$(RELEASE_DIR)/grimward_bench

clean:
	rm -rf build
