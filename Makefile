# The two commands for a fresh machine: `make run` and `make test`.
BUILD  ?= build
JOBS   ?= $(shell nproc)
CMAKE_FLAGS ?=
# WERROR=ON makes every compiler warning an error, as CI builds.
WERROR ?= OFF

.PHONY: all setup build run test bench bench-docs sanitize fuzz clean

all: build

setup:
	@bash scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD) -G Ninja -DZB_WERROR=$(WERROR) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run.sh $(BUILD)/src/shell/zettlbox

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: setup
	@cmake -S . -B build-sanitize -G Ninja -DZB_WERROR=$(WERROR) -DZB_SANITIZE=ON -DZB_BENCH=OFF >/dev/null
	@cmake --build build-sanitize -j $(JOBS)
	@cd build-sanitize && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS seconds, from the seed corpus in fuzz/corpus.
FUZZ_SECONDS ?= 60
fuzz: setup
	@cmake -S . -B build-fuzz -G Ninja -DZB_WERROR=$(WERROR) -DCMAKE_CXX_COMPILER=clang++ -DZB_FUZZ=ON -DZB_TESTS=OFF -DZB_BENCH=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@bash fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

# Every benchmark in interleaved rounds; the summary goes to $(BUILD)/benchmarks.md.
BENCH_ROUNDS ?= 11
bench: build
	@bash bench/run.sh $(BUILD) $(BENCH_ROUNDS)

# The same, and its summary then becomes docs/benchmarks.md.
bench-docs: bench
	@cp $(BUILD)/benchmarks.md docs/benchmarks.md
	@echo "docs/benchmarks.md updated"

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz

# Installation as a desktop program (program, zbtool, desktop entry, icons).
# DESTDIR stages it elsewhere: make install PREFIX=/usr/local DESTDIR=/tmp/stage
PREFIX ?= /usr/local
.PHONY: install package
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian packages, zettlbox_<version>_<architecture>.deb and its -dbgsym
# .ddeb, in the build folder.
package: build
	@bash packaging/build-deb.sh $(BUILD) $(BUILD)
