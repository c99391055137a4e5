# The two set-up commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DWERROR=ON
endif
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test test-fast test-asan package bench soak fuzz gallery guide-images clean

all: build

deps:
	@scripts/install-deps.sh

# A build folder configured before (with whatever generator) is kept as it is.
configure: deps
	@if [ ! -f $(BUILD_DIR)/CMakeCache.txt ]; then cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS); \
	 elif [ -n "$(CMAKE_FLAGS)" ]; then cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null; fi

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@scripts/run-manager.sh $(BUILD_DIR)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The unit tests only, building no more than they need.
test-fast: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target tests-unit
	@cd $(BUILD_DIR) && ctest -L '^unit$$' --output-on-failure -j $(JOBS)

# The unit and end-to-end tests under AddressSanitizer and UBSan, in a build folder of their own.
ASAN_DIR ?= build-asan
test-asan: deps
	@if [ ! -f $(ASAN_DIR)/CMakeCache.txt ]; then cmake -S . -B $(ASAN_DIR) -G Ninja -DASAN=ON -DZEL_BENCH=OFF $(CMAKE_FLAGS); fi
	@cmake --build $(ASAN_DIR) -j $(JOBS) --target tests-unit tests-e2e
	@cd $(ASAN_DIR) && ctest -L '^(unit|e2e)$$' --output-on-failure -j $(JOBS)

# The Debian package, from the build folder as it is: $(BUILD_DIR)/zel1300_VERSION_ARCH.deb
package: build
	@cmake --build $(BUILD_DIR) --target package

bench: build
	@scripts/run-bench.sh $(BUILD_DIR)

# Fault soak through the line model: make soak N=10000 P=12 (defaults: 200 transfers, 6 at a time).
soak: build
	@scripts/soak.sh $(or $(N),200) $(BUILD_DIR) $(or $(P),6)

# Every fuzz target for the same time: make fuzz SECONDS=600 (default 30 each); RUNS=10000000
# also ends a target after that many executions.
fuzz: deps
	@FUZZ_RUNS=$(RUNS) scripts/fuzz.sh $(or $(SECONDS),30)

gallery: build
	@$(BUILD_DIR)/tools/gallery/zel-gallery $(BUILD_DIR)/gallery

# The pictures of the users' guide (docs/guide.md), rendered anew from the windows as they are.
GUIDE_IMAGES := $(shell grep -o 'images/[a-z0-9-]*\.png' docs/guide.md README.md | sed 's|.*images/||; s|\.png||' | sort -u)
guide-images: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target zel-gallery
	@QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/tools/gallery/zel-gallery docs/images $(GUIDE_IMAGES)

clean:
	@rm -rf $(BUILD_DIR)
