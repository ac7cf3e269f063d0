# KELDRUN: make run (install what is missing, build, start) and make test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DKELDRUN_WERROR=ON
endif

.PHONY: run test test-sanitize bench deps build clean

run: build
	$(BUILD)/keldrun

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# The whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	$(MAKE) test BUILD=build-sanitize CMAKE_FLAGS="$(CMAKE_FLAGS) -DKELDRUN_SANITIZE=ON -DKELDRUN_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug"

bench: build
	$(BUILD)/bench/keldrun_bench

deps:
	sh scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j$(JOBS)

clean:
	rm -rf build build-sanitize
