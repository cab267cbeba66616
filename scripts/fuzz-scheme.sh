#!/usr/bin/env bash
# Builds the fuzz target of the scheme-file reader with clang and runs it, seeded with the
# examples and the damaged schemes of the tests, for the given seconds (60 by default).
# Inputs that fail land in build/fuzz/crashes; copy them into tests/fixtures/scheme so the
# tests replay them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$root/build/fuzz"
cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_scheme_file
corpus="$build/corpus/scheme_file"
mkdir -p "$corpus" "$build/crashes"
cp "$root"/examples/*.tmv "$root"/tests/fixtures/scheme/*.tmv "$corpus"/
"$build/fuzz_scheme_file" -max_total_time="$seconds" -max_len=16384 -timeout=5 \
  -artifact_prefix="$build/crashes/" "$corpus"
