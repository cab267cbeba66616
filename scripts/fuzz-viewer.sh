#!/usr/bin/env bash
# Builds the fuzz target of the viewer's file reader with clang and runs it, seeded with the
# viewer's fixtures, for the given seconds (60 by default). Inputs that fail land in
# build/fuzz/crashes; copy them into tests/fixtures/viewer so the tests replay them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$root/build/fuzz"
cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_graph_file
corpus="$build/corpus/graph_file"
mkdir -p "$corpus" "$build/crashes"
cp "$root"/tests/fixtures/viewer/*.grp "$corpus"/
"$build/fuzz_graph_file" -max_total_time="$seconds" -max_len=65536 -timeout=2 \
  -artifact_prefix="$build/crashes/" "$corpus"
