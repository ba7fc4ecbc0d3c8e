# make run   builds both programs and starts voskara in this terminal
# make sim   builds both and starts voskara-sim in $(SIM_DIR)
# make test  builds everything and runs every test through ctest
# make bench runs the benchmarks, make fuzz the fuzz targets for a while
# make bench-compare OLD=<commit> runs that commit's benchmarks and this tree's
#   in turn and prints both medians (BENCH_ARGS: see bench/old_and_new.py)
BUILD ?= build-release
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
ARGS ?=
OLD ?=
BENCH_ARGS ?=
# Extra settings for the first configure, as in CI: CMAKE_ARGS=-DQUILLON_WERROR=ON
CMAKE_ARGS ?=
SIM_DIR ?= $(BUILD)/sim-trial
PACKAGES := cmake ninja-build g++ libncurses-dev googletest libgtest-dev libgmock-dev \
            libbenchmark-dev tmux util-linux \
            pkg-config libusb-1.0-0-dev libumockdev-dev umockdev libpng-dev clang clang-tidy
GENERATOR := $(if $(shell command -v ninja 2>/dev/null),-G Ninja,)
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build run sim test bench bench-compare fuzz install clean

all: build

# Installs missing Debian packages when run as root; otherwise says how.
deps:
	@command -v dpkg-query >/dev/null 2>&1 || exit 0; \
	missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	[ -z "$$missing" ] && exit 0; \
	if [ "$$(id -u)" = 0 ]; then \
	  apt-get update && apt-get install -y$$missing; \
	else \
	  echo "Missing build packages. Install them with:"; \
	  echo "  sudo apt-get install -y$$missing"; \
	  exit 1; \
	fi

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: configure
	cmake --build $(BUILD) -j $(JOBS) --target voskara voskara-sim
	./$(BUILD)/app/voskara $(ARGS)

# voskara-sim in a scratch directory of its own, the virtual calculator's
# variables in its calc/ (port -6 unless ARGS says otherwise).
sim: configure
	cmake --build $(BUILD) -j $(JOBS) --target voskara voskara-sim
	mkdir -p $(SIM_DIR)
	cd $(SIM_DIR) && $(abspath $(BUILD))/app/voskara-sim --calc calc $(or $(ARGS),-6)

# ctest lists skipped tests after its summary; the summary is repeated last.
test: build
	@ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure 2>&1 | tee $(BUILD)/ctest.log; \
	status=$$(grep -q "tests passed, 0 tests failed" $(BUILD)/ctest.log && echo 0 || echo 1); \
	grep -E "tests passed|tests failed" $(BUILD)/ctest.log | tail -1; exit $$status

bench: configure
	cmake --build $(BUILD) -j $(JOBS)
	@found=0; for b in $(BUILD)/bench/*_bench; do \
	  [ -x "$$b" ] || continue; found=1; echo "== $$b"; "$$b" || exit 1; \
	done; [ $$found = 1 ] || echo "No benchmarks built yet."

bench-compare: configure
	@[ -n "$(OLD)" ] || { echo "Name the commit to compare with: make bench-compare OLD=<commit>"; exit 1; }
	python3 bench/old_and_new.py --old-commit $(OLD) --new $(BUILD) --jobs $(JOBS) $(BENCH_ARGS)

fuzz: deps
	@command -v clang++ >/dev/null 2>&1 || { echo "The fuzz targets need clang: sudo apt-get install -y clang"; exit 1; }
	cmake -S . -B $(FUZZ_BUILD) $(GENERATOR) -DCMAKE_CXX_COMPILER=clang++ -DQUILLON_FUZZ=ON \
	  -DQUILLON_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined"
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	sh fuzz/run_fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
