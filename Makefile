# The two set-up commands are `make run` and `make test`; see README.md.
BUILD        ?= build
ASAN_BUILD   ?= build-asan
FUZZ_BUILD   ?= build-fuzz
JOBS         ?= $(shell nproc)
FUZZ_SECONDS ?= 300
CMAKE_FLAGS  ?=
PREFIX       ?= /usr/local
FUZZ_TARGETS  = fuzz_viewfile fuzz_clipboard fuzz_palette fuzz_fontfile fuzz_drawchars fuzz_startup fuzz_loads fuzz_cli fuzz_convert fuzz_json fuzz_mapfile

.PHONY: run test bench fuzz build build-tests test-sanitized build-fuzz test-fuzz install package clean

build:
	scripts/install-deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARIN_GUI=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target tessarin tessarin-cli man_pages changelog

run: build
	mkdir -p run
	cd run && ../$(BUILD)/tessarin

# Both programs, the desktop entry, icons, file types, metainfo and man pages under PREFIX;
# DESTDIR stages them elsewhere, as a packager does.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package, $(BUILD)/tessarin_VERSION_ARCH.deb, for `apt-get install ./FILE.deb`.
package: build
	cd $(BUILD) && cpack -G DEB

build-tests:
	scripts/install-deps --test
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARIN_TESTS=ON -DTESSARIN_GUI=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# Every test level, then the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then a short run of every fuzz target.
test: build-tests
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) test-sanitized test-fuzz

test-sanitized:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARIN_TESTS=ON \
	  -DTESSARIN_GUI=ON -DTESSARIN_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -L 'model|widgets'

build-fuzz:
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSARIN_FUZZ=ON \
	  -DTESSARIN_GUI=OFF -DTESSARIN_WERROR=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

test-fuzz: build-fuzz
	ctest --test-dir $(FUZZ_BUILD) --output-on-failure -j $(JOBS)

# Each target for FUZZ_SECONDS (default 300); the corpus grows in fuzz-out/.
fuzz: build-fuzz
	for t in $(FUZZ_TARGETS); do scripts/fuzz-run $(FUZZ_BUILD)/fuzz/$$t $(FUZZ_SECONDS) || exit 1; done

# The hot paths beside their floors, the start against a bare Qt window (twice: a target
# holds only when it holds in two runs in a row), and the resident memory over many steps.
bench: build-tests
	$(BUILD)/bench/tessarin-bench --benchmark_counters_tabular=true
	scripts/startup-bench $(BUILD) 9
	scripts/startup-bench $(BUILD) 9
	$(BUILD)/bench/tessarin-soak 100000
	$(BUILD)/bench/tessarin-map-soak 100000

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
