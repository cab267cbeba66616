#!/usr/bin/env bash
# Renders the editor's main window offscreen, with a few placed blocks, their links and a
# wire, to a PNG file: bash scripts/screenshot.sh [out.png] (default: build/screenshot/tormavix.png).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/screenshot"
out=$(realpath -m "${1:-$build/tormavix.png}")
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEM_TESTS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target test_qt >/dev/null
mkdir -p "$(dirname "$out")" "$build/testhome"
cd "$build"
mkdir -p "$build/runtime" && chmod 700 "$build/runtime"
XDG_RUNTIME_DIR="$build/runtime" HOME="$build/testhome" LC_ALL=C QT_QPA_PLATFORM=offscreen ZEM_SCREENSHOT="$out" \
    ./tests/test_qt --gtest_filter='EditorScreenshotTest.*' >/dev/null
echo "$out"
