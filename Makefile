# Front door: `make run` and `make test` set up, build and go; `make` only builds.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all build setup run test bench package clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

setup:
	bash scripts/setup.sh

run: setup
	$(MAKE) build
	$(BUILD)/shell/ahp-workbench

test: setup
	$(MAKE) build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: setup
	$(MAKE) build
	$(BUILD)/tests/benchmarks

package: setup
	$(MAKE) build
	cmake --build $(BUILD) --target package

clean:
	rm -rf $(BUILD)
