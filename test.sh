#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test: once in a normal gcc build, once
# built with clang under AddressSanitizer and UndefinedBehaviorSanitizer; both with warnings as
# errors. Then checks that another CMake project can use the libraries. JOBS sets the job count
# (default: every core).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup
jobs="${JOBS:-$(nproc)}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUDOKU_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSUDOKU_SANITIZE=ON -DSUDOKU_BENCH=OFF \
  -DSUDOKU_WERROR=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

JOBS="$jobs" scripts/check_consumer build
