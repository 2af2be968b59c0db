# The two commands a newcomer needs: `make run` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

DEB_PACKAGES := g++ cmake make ninja-build pkg-config \
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfluidsynth-dev libfontconfig-dev \
  timgm6mb-soundfont fonts-comic-neue fonts-ipafont-gothic zenity \
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick x11-utils openbox x11-xkb-utils \
  python3 python3-pil clang-format \
  desktop-file-utils appstream lintian dpkg-dev

# The Windows program: mingw-w64 (its POSIX thread model, for std::thread), googletest's sources
# to build the tests with it, wine to run them, zip for the package. Large, so a list of its own.
WINDOWS_PACKAGES := g++-mingw-w64-x86-64-posix googletest wine wine64 zip
WIN_BUILD ?= build-win
WINDOWS_ZIP := dist/glimmerdeep-windows-x64.zip

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# New trees are made for Ninja, which starts a file as soon as what it needs is there (the
# test programs compile beside the core instead of after it); a tree made before keeps the
# generator it has.
generator = $(if $(wildcard $(1)/CMakeCache.txt),,-G Ninja)

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := stage_file data1 save demo scene settings sound_font

SOAK_SECONDS ?= 300

.PHONY: deps build run install package test test-asan asan-build windows windows-configure windows-build test-windows format format-check bench fuzz fuzz-smoke soak clean

deps:
	@missing=$$(for p in $(DEB_PACKAGES) $(WINDOWS_PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) $(call generator,$(BUILD)) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/glimmerdeep

# The program in PREFIX/games, its data in PREFIX/share/glimmerdeep, the menu entry, icons and
# manual page; DESTDIR=/some/root stages the tree for a packager.
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package, $(BUILD)/glimmerdeep_<version>_<arch>.deb.
package: build
	cd $(BUILD) && cpack -G DEB

# Every test. The sanitizer and Windows trees are built at a lower priority beside the plain
# one, taking what the plain build and its tests leave of the machine (the end-to-end runs
# mostly wait on their X servers), and each is tested as soon as it is built: the unit tests
# under the sanitizers, and the Windows build's under wine (in wine prefixes made while the
# tree builds, and once the plain build has drawn its pictures with glimmerdeep-shot). The
# Windows tree comes before the sanitizer tree (nice 5 against 10): its tests take longest
# and mostly wait on wine, while the sanitizer run is short and keeps every core busy. The
# plain tests print as they run; the other two write a test.log of their tree, printed after.
test: deps format-check
	@mkdir -p $(ASAN_BUILD) $(WIN_BUILD)
	@echo "== building $(ASAN_BUILD) and $(WIN_BUILD) meanwhile (logs: build.log and test.log in each)"
	@( nice -n 10 $(MAKE) --no-print-directory asan-build >$(ASAN_BUILD)/build.log 2>&1 || exit 100; \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -L unit >$(ASAN_BUILD)/test.log 2>&1 ) & asan=$$!; \
	( nice -n 5 $(MAKE) --no-print-directory windows-configure && \
	  { ctest --test-dir $(WIN_BUILD) -R '^wine_prefix' -j 3 >$(WIN_BUILD)/prefix.log 2>&1 & prefix=$$!; \
	    nice -n 5 $(MAKE) --no-print-directory windows-build; built=$$?; wait $$prefix; exit $$built; } \
	) >$(WIN_BUILD)/build.log 2>&1 & win=$$!; \
	$(MAKE) --no-print-directory build && { ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) & plain=$$!; }; \
	[ -n "$${plain:-}" ] || { wait; echo "== the plain build failed (and the Windows tests need its glimmerdeep-shot)"; exit 1; }; \
	wait $$win; winBuilt=$$?; winTested=1; \
	if [ $$winBuilt -eq 0 ]; then \
	  ctest --test-dir $(WIN_BUILD) --output-on-failure -j $(JOBS) >$(WIN_BUILD)/test.log 2>&1; winTested=$$?; \
	fi; \
	wait $$plain; plainTested=$$?; wait $$asan; asanTested=$$?; \
	if [ $$asanTested -eq 100 ]; then echo "== $(ASAN_BUILD) did not build"; tail -n 50 $(ASAN_BUILD)/build.log; \
	else echo "== the unit tests under the sanitizers ($(ASAN_BUILD))"; cat $(ASAN_BUILD)/test.log; fi; \
	if [ $$winBuilt -ne 0 ]; then echo "== $(WIN_BUILD) did not build"; tail -n 50 $(WIN_BUILD)/build.log; \
	else echo "== the Windows build under wine ($(WIN_BUILD))"; cat $(WIN_BUILD)/test.log; fi; \
	[ $$plainTested -eq 0 ] && [ $$asanTested -eq 0 ] && [ $$winTested -eq 0 ]

# The unit tests once more, under AddressSanitizer and UndefinedBehaviorSanitizer (the slow
# sweeps, labelled sweep, only in the plain run).
test-asan: asan-build
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -L unit

asan-build: deps
	cmake -S . -B $(ASAN_BUILD) $(call generator,$(ASAN_BUILD)) -DGD_SANITIZE=ON -DGD_WITH_SDL=OFF \
	  -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# The Windows program, cross-built and statically linked (no DLL beside it), zipped with its
# data folder: unzip anywhere and run glimmerdeep.exe.
windows: windows-configure
	cmake --build $(WIN_BUILD) -j $(JOBS) --target glimmerdeep
	rm -rf $(WIN_BUILD)/package $(WINDOWS_ZIP)
	mkdir -p $(WIN_BUILD)/package/glimmerdeep-windows-x64 dist
	x86_64-w64-mingw32-strip -o $(WIN_BUILD)/package/glimmerdeep-windows-x64/glimmerdeep.exe \
	  $(WIN_BUILD)/glimmerdeep.exe
	cp -r Dat $(WIN_BUILD)/package/glimmerdeep-windows-x64/Dat
	rm -f $(WIN_BUILD)/package/glimmerdeep-windows-x64/Dat/Glimdeep.dat* \
	  $(WIN_BUILD)/package/glimmerdeep-windows-x64/Dat/DemoData.dat
	cd $(WIN_BUILD)/package && zip -qr $(CURDIR)/$(WINDOWS_ZIP) glimmerdeep-windows-x64
	@echo "$(WINDOWS_ZIP)"

windows-configure: deps
	cmake -S . -B $(WIN_BUILD) $(call generator,$(WIN_BUILD)) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	  -DGD_HOST_SHOT=$(CURDIR)/$(BUILD)/glimmerdeep-shot $(CMAKE_FLAGS)

# The core's unit tests cross-built and run under wine, and the Windows program under wine on
# Xvfb, compared with the Linux build's headless pictures (so after `build`).
test-windows: build windows-build
	ctest --test-dir $(WIN_BUILD) --output-on-failure -j $(JOBS)

windows-build: windows
	cmake --build $(WIN_BUILD) -j $(JOBS)

# Every C++ source as .clang-format says; format-check fails on any that is not.
FORMAT_SOURCES = $(shell git ls-files '*.cpp' '*.h')
format:
	clang-format -i $(FORMAT_SOURCES)

format-check: deps
	@clang-format --dry-run --Werror $(FORMAT_SOURCES) && echo "format: every source as .clang-format says"

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

# Random stages and keys through the engine under the sanitizers, for SOAK_SECONDS.
soak: deps
	cmake -S . -B $(ASAN_BUILD) $(call generator,$(ASAN_BUILD)) -DGD_SANITIZE=ON -DGD_WITH_SDL=OFF \
	  -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target test_soak
	SOAK_SECONDS=$(SOAK_SECONDS) LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp $(ASAN_BUILD)/tests/test_soak

# libFuzzer targets of every reader of outside input, built with clang.
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DGD_FUZZ=ON -DGD_WITH_SDL=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Each target for FUZZ_SECONDS, from its seed corpus (kept in the repository) into a scratch copy.
fuzz-smoke: fuzz
	@for t in $(FUZZ_TARGETS); do \
	  [ -x $(FUZZ_BUILD)/tests/fuzz/fuzz_$$t ] || continue; \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t; cp -r tests/fuzz/corpus/$$t/. $(FUZZ_BUILD)/corpus/$$t/ 2>/dev/null; \
	  echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
	  $(FUZZ_BUILD)/tests/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -max_len=$$( [ $$t = data1 ] && echo 40000 || echo 4096) -timeout=20 \
	    -artifact_prefix=$(FUZZ_BUILD)/crash-$$t- $(FUZZ_BUILD)/corpus/$$t 2>&1 | tail -n 3 || exit 1; \
	done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WIN_BUILD) $(WINDOWS_ZIP)
