#!/usr/bin/env bash
# Sets up, builds the tests optimised and with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs them in both builds; between them builds the fuzz targets with clang and replays
# their seed files. A compiler warning fails either test build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh" fuzz
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1

# The optimised build first: it is quicker and shows warnings only the optimiser finds.
release="$root/build/release-tests"
cmake -S "$root" -B "$release" -DCMAKE_BUILD_TYPE=Release -DZEM_TESTS=ON -DZEM_WERROR=ON >/dev/null
cmake --build "$release" -j"$(nproc)"
mkdir -p "$release/testhome"
(cd "$release" && ctest --output-on-failure -j"$(nproc)")

# The fuzz targets are built with clang, which also keeps the code clean for a second
# compiler, and replay their seed files once (no fuzzing: that is scripts/fuzz-*.sh).
fuzz="$root/build/fuzz"
cmake -S "$root/fuzz" -B "$fuzz" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$fuzz" -j"$(nproc)" >/dev/null
"$fuzz/fuzz_scheme_file" "$root"/examples/*.tmv "$root"/tests/fixtures/scheme/*.tmv 2>"$fuzz/replay.log" ||
  { cat "$fuzz/replay.log"; exit 1; }
"$fuzz/fuzz_graph_file" "$root"/tests/fixtures/viewer/*.grp 2>>"$fuzz/replay.log" ||
  { cat "$fuzz/replay.log"; exit 1; }
echo "fuzz targets: seed files replayed"

build="$root/build/asan"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEM_SANITIZE=ON -DZEM_TESTS=ON -DZEM_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
mkdir -p "$build/testhome"
cd "$build" && ctest --output-on-failure -j"$(nproc)"
