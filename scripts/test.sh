#!/usr/bin/env bash
# Sets up, builds the tests optimised and with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs them in both builds. A compiler warning fails either build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1

# The optimised build first: it is quicker and shows warnings only the optimiser finds.
release="$root/build/release-tests"
cmake -S "$root" -B "$release" -DCMAKE_BUILD_TYPE=Release -DZEM_TESTS=ON -DZEM_WERROR=ON >/dev/null
cmake --build "$release" -j"$(nproc)"
mkdir -p "$release/testhome"
(cd "$release" && ctest --output-on-failure -j"$(nproc)")

build="$root/build/asan"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEM_SANITIZE=ON -DZEM_TESTS=ON -DZEM_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
mkdir -p "$build/testhome"
cd "$build" && ctest --output-on-failure -j"$(nproc)"
