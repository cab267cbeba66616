#!/usr/bin/env bash
# Fuzzes the viewer's file reader, seeded with the viewer's fixtures, for the given seconds
# (60 by default). Inputs that fail land in build/fuzz/crashes; copy them into
# tests/fixtures/viewer so the tests replay them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exec bash "$root/scripts/fuzz-run.sh" fuzz_graph_file "${1:-60}" 65536 "$root"/tests/fixtures/viewer/*.grp
