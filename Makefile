# The two set-up commands are `make run` and `make test`; see README.md.
BUILD   ?= build
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test bench fuzz build build-tests clean

build:
	scripts/install-deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARIN_GUI=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target tessarin tessarin-cli

run: build
	mkdir -p run
	cd run && ../$(BUILD)/tessarin

build-tests:
	scripts/install-deps --test
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARIN_TESTS=ON -DTESSARIN_GUI=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

test: build-tests
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build-tests
	$(BUILD)/bench/tessarin-bench --benchmark_counters_tabular=true

clean:
	rm -rf $(BUILD)
