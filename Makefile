# Furloom: all set-up on a fresh Debian or Ubuntu machine goes through here.
#   make run    install what is missing, build, start the main job
#   make test   install what is missing, build, run every test (also under ASan+UBSan)
#   make bench  run every benchmark        make fuzz   a short run of every fuzz target
# A crash found by make fuzz is written into fuzz/corpus/<target>/, whose files
# every test run replays (fuzz_replay.* tests): commit it with the fix.

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 20

# Debian packages the build, the tests and the fixtures need.
PACKAGES := cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
            libpng-dev qt6-base-dev libgl-dev binutils-mingw-w64-i686 python3-pefile icoutils \
            xvfb xauth libcli11-dev nlohmann-json3-dev dpkg-dev file git
FUZZ_PACKAGES := clang libclang-rt-dev

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# build/ is the one optimised build (Release: -O3 -g, set in CMakeLists.txt) that
# make run, make install, make bench and make test all use.
CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=Release -DFURLOOM_WERROR=ON

.PHONY: all deps fuzz-deps build build-asan test test-fast run install package package-check bench fuzz clean

all: build

define install_missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install_missing,$(PACKAGES))

fuzz-deps: deps
	$(call install_missing,$(FUZZ_PACKAGES))

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DFURLOOM_SANITIZE=ON -DFURLOOM_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test: build build-asan
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory package-check

# The normal build's tests only: quicker while working.
test-fast: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

run: build
	./tools/run-main-job.sh $(BUILD)

# The editor, furloom-cli, the desktop entry, the icon, the MIME types of .dog
# and .cat files and the thumbnailer that shows their pets in file managers.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)
	-update-mime-database $(PREFIX)/share/mime 2>/dev/null
	-update-desktop-database $(PREFIX)/share/applications 2>/dev/null
	-gtk-update-icon-cache -q -t $(PREFIX)/share/icons/hicolor 2>/dev/null

# The Debian package (build/furloom_VERSION_ARCH.deb), its files dated by
# SOURCE_DATE_EPOCH: as given, else the last commit's time, so that two
# packages of one commit are the same bytes.
package: build
	cd $(BUILD) && SOURCE_DATE_EPOCH=$${SOURCE_DATE_EPOCH:-$$(git log -1 --format=%ct 2>/dev/null || echo 0)} \
	  cpack -G DEB

package-check: package
	./tools/check-package.sh $(BUILD)

bench: build
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; $$b || exit 1; done

fuzz: fuzz-deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DFURLOOM_FUZZ=ON -DFURLOOM_APP=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@for f in $(FUZZ_BUILD)/bin/fuzz_*; do \
	  name=$$(basename $$f); corpus=fuzz/corpus/$${name#fuzz_}; mkdir -p $(FUZZ_BUILD)/corpus/$$name $$corpus; \
	  echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 -artifact_prefix=$$corpus/ \
	    $(FUZZ_BUILD)/corpus/$$name $$corpus || exit 1; \
	done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
