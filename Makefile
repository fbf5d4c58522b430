# The two commands: `make play` builds and starts the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMURKDELVE_WERROR=ON
# Options of the layer check, e.g. --skip engine-folders (see scripts/check-layers.sh).
LAYER_CHECK_FLAGS ?=
# Where `make install` puts the game; DESTDIR, when set, is put in front (staged installs).
PREFIX ?= /usr/local

.PHONY: play test check setup setup-test build build-asan unit-tests asan-tests extra-tests install clean web

play: setup build
	$(BUILD)/bin/murkdelve

test: setup-test check build unit-tests build-asan asan-tests extra-tests

setup:
	@scripts/setup.sh

setup-test:
	@scripts/setup.sh --test

# The quick checks, before the long builds: every include goes down the layers, every C++ file is formatted.
check:
	@echo "== checking the layer borders and the format"
	@rc=0; scripts/check-layers.sh $(LAYER_CHECK_FLAGS) || rc=1; scripts/check-format.sh || rc=1; exit $$rc

build:
	@echo "== configuring and building in $(BUILD)/"
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

build-asan:
	@echo "== configuring and building with AddressSanitizer and UndefinedBehaviorSanitizer in $(ASAN_BUILD)/"
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMURKDELVE_WERROR=ON -DMURKDELVE_SANITIZE=ON -DMURKDELVE_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

unit-tests:
	@echo "== running the tests"
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

asan-tests:
	@echo "== running the tests under the sanitizers"
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS)

# Checks that need more than the unit-test programs (reference-format interop, fuzzing).
extra-tests:
	@for s in scripts/test-*.sh; do [ -x "$$s" ] || continue; echo "== $$s"; "$$s" $(BUILD) || exit 1; done

# The game for a browser, in $(BUILD)/web/ (scripts/web.sh installs and builds what it needs).
web:
	@JOBS=$(JOBS) scripts/web.sh $(BUILD)

# The game, its tools, content and icon set, a desktop entry and an icon, under PREFIX.
install: setup build
	@echo "== installing into $(DESTDIR)$(PREFIX)"
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" >/dev/null

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
