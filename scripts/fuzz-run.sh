#!/usr/bin/env bash
# Builds one fuzz target (fuzz/) with clang and runs it for the given seconds on a corpus
# seeded with the given files: fuzz-run.sh TARGET SECONDS MAX_LEN SEED...
# Inputs that fail land in build/fuzz/crashes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=$1 seconds=$2 maxlen=$3
shift 3
build="$root/build/fuzz"
cmake -S "$root/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target "$target"
corpus="$build/corpus/$target"
mkdir -p "$corpus" "$build/crashes"
cp "$@" "$corpus"/
"$build/$target" -max_total_time="$seconds" -max_len="$maxlen" -timeout=5 \
  -artifact_prefix="$build/crashes/" "$corpus"
