# KELDRUN: make run (install what running needs, build the program, start it)
# and make test (install what the tests need, build everything, run the suite).
# On a machine without make, ./keldrun.sh run and ./keldrun.sh test do the same.
BUILD ?= build
# make run builds the program alone, without tests or benchmarks, in a folder
# of its own; ARGS go to the program, as in make run ARGS=docs/plated-beam.deck.
RUN_BUILD ?= build-run
ARGS ?=
# make test-fresh keeps its bare Debian root and downloaded packages here.
FRESH_CACHE ?= build-fresh
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DKELDRUN_WERROR=ON
endif

.PHONY: run test test-clang test-sanitize test-fresh check-format bench fuzz deps deps-run build build-run clean web test-web web-deps

run: build-run
	$(RUN_BUILD)/keldrun $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# The whole suite built with clang++ (the benchmarks left out).
test-clang:
	$(MAKE) test BUILD=build-clang CMAKE_FLAGS="$(CMAKE_FLAGS) -DCMAKE_CXX_COMPILER=clang++ -DKELDRUN_BENCH=OFF"

# The whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	$(MAKE) test BUILD=build-sanitize CMAKE_FLAGS="$(CMAKE_FLAGS) -DKELDRUN_SANITIZE=ON -DKELDRUN_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug"

# The benchmarks, the window's own figures first (under Xvfb, when it is
# installed), then one table of every figure, its goal and whether it was met.
# A missed goal does not fail the target.
BENCH_GOALS = $(BUILD)/bench/window-goals.txt
bench: build
	rm -f $(BENCH_GOALS)
	-KELDRUN_BENCH_GOALS=$(BENCH_GOALS) sh bench/idle_cpu.sh $(BUILD)/keldrun
	-KELDRUN_BENCH_GOALS=$(BENCH_GOALS) sh bench/key_latency.sh $(BUILD)
	KELDRUN_BENCH_GOALS=$(BENCH_GOALS) $(BUILD)/bench/keldrun_bench

# The six libFuzzer targets (keys, deck, report, round-trip, script, torsion),
# each run for FUZZ_SECONDS after replaying its kept regression inputs; see
# fuzz/README.md.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 36
fuzz: deps
	cmake -S fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target keldrun_fuzz_all keldrun_fuzz_corpus
	sh fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)


# The two commands of the README's Quick start, run in a bare Debian 12 root
# made with debootstrap (kept in FRESH_CACHE between runs); needs root.
test-fresh:
	sh scripts/install-deps.sh fresh
	bash scripts/test-fresh.sh $(FRESH_CACHE)

deps:
	sh scripts/install-deps.sh test

deps-run:
	sh scripts/install-deps.sh run

# The web build: build-web/keldrun.html, .js and .wasm, made by Debian's
# emscripten (offline: no emscripten ports). The font tables and the table of
# rolled shapes come from the native build's converters. emscripten's optimiser finds its JavaScript
# modules (acorn) only in Debian's node path.
WEB_BUILD ?= build-web
WEB_ENV = NODE_PATH=/usr/share/nodejs
web-deps:
	sh scripts/install-deps.sh web

web: deps-run web-deps
	cmake -S . -B $(RUN_BUILD) -DKELDRUN_TESTS=OFF -DKELDRUN_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(RUN_BUILD) -j$(JOBS) --target keldrun_fontgen keldrun_embed_lines
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DKELDRUN_WEB=ON -DCMAKE_BUILD_TYPE=Release \
		-DKELDRUN_FONTGEN=$(abspath $(RUN_BUILD))/keldrun_fontgen \
		-DKELDRUN_EMBED_LINES=$(abspath $(RUN_BUILD))/keldrun_embed_lines $(CMAKE_FLAGS)
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j$(JOBS)

# The web build in headless Chromium, against the native program's headless
# screenshots and outputs; see tests/web/README.md.
test-web: build web
	cd tests/web && npm ci --no-audit --no-fund
	node tests/web/web_test.mjs $(WEB_BUILD) $(BUILD)/keldrun

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

build-run: deps-run
	cmake -S . -B $(RUN_BUILD) -DKELDRUN_TESTS=OFF -DKELDRUN_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(RUN_BUILD) -j$(JOBS) --target keldrun

clean:
	rm -rf $(BUILD) $(RUN_BUILD) build-clang build-sanitize build-fuzz $(WEB_BUILD)
