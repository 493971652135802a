#!/usr/bin/env bash
# Builds everything and runs every test: the native core tests, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, a short run of each fuzzer, and the
# Windows deliverables' tests under Wine in a private, headless Wine desktop.
# Installs what is missing first. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/deps.sh

jobs=${QV_JOBS:-$(nproc)}
# Cache hits across checkouts: paths inside the tree are hashed relative to it.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
fuzz_seconds=${QV_FUZZ_SECONDS:-10}
status=0

step() { printf '\n==== %s ====\n' "$*"; }
mkdir -p build
logs=()
# Runs a command, keeping its output in build/NAME.log for the closing count.
logged() {
  local name=$1
  shift
  logs+=("build/$name.log")
  "$@" 2>&1 | tee "build/$name.log"
}

step "native build and tests"
cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_WERROR=ON >/dev/null
cmake --build build/native -j "$jobs"
logged native-ctest bash -c 'cd build/native && ctest --output-on-failure -j "$0"' "$jobs" || status=1

step "sanitizer build and tests (ASan, UBSan)"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_WERROR=ON >/dev/null
cmake --build build/asan -j "$jobs"
logged asan-ctest env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  bash -c 'cd build/asan && ctest --output-on-failure -j "$0"' "$jobs" || status=1

if compgen -G "fuzz/*_fuzz.cpp" >/dev/null; then
  step "fuzzers (${fuzz_seconds} s each)"
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_FUZZ=ON \
    -DQV_TESTS=OFF -DQV_WERROR=ON >/dev/null
  # Only the fuzzers: the other programs are not linked with the fuzzing runtime.
  fuzzers=()
  for f in fuzz/*_fuzz.cpp; do fuzzers+=("$(basename "$f" .cpp)"); done
  cmake --build build/fuzz -j "$jobs" --target "${fuzzers[@]}"
  for f in fuzz/*_fuzz.cpp; do
    name=$(basename "$f" .cpp)
    corpus="build/fuzz/corpus/$name"
    mkdir -p "$corpus"
    [ -d "fuzz/corpus/$name" ] && cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
    echo "-- $name"
    "build/fuzz/fuzz/$name" -max_total_time="$fuzz_seconds" -print_final_stats=0 "$corpus" 2>&1 | tail -n 2 \
      || status=1
  done
fi

step "Windows build and tests under Wine"
cmake -S . -B build/win -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_WERROR=ON >/dev/null
cmake --build build/win -j "$jobs"
if [ -x scripts/wine-tests.sh ]; then
  logged wine-ctest scripts/wine-tests.sh build/win || status=1
fi

# The guide's pictures from the real programs, the package and the package tried as a user
# does (QV_PACKAGE_TEST=0 skips all three). A picture the helper could not take is only noted
# here: the package test fails when the guide lacks one.
if [ "${QV_PACKAGE_TEST:-1}" != 0 ] && [ -x scripts/wine-package-test.sh ]; then
  step "guide pictures, package and the package under Wine"
  scripts/guide-shots.sh build/win build/native || echo "guide-shots: some pictures failed (see above)"
  scripts/package.sh --no-build || status=1
  scripts/wine-package-test.sh build/win || status=1
fi

step "summary"
# Sum the ctest summaries ("N% tests passed, F tests failed out of T") of every run.
passed=0
failed=0
for log in "${logs[@]}"; do
  line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
  if [ -z "$line" ]; then
    echo "no test summary in $log"
    status=1
    continue
  fi
  f=$(sed -E 's/.*tests passed, ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
  t=$(sed -E 's/.*tests passed, ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$line")
  echo "$(basename "$log" .log): $((t - f)) of $t passed"
  passed=$((passed + t - f))
  failed=$((failed + f))
done
if [ "$status" -eq 0 ]; then echo "all test steps passed"; else echo "some test steps FAILED"; fi
echo "Tests: $passed passed, $failed failed"
exit "$status"
