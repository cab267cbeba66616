#!/usr/bin/env bash
# Fuzzes the scheme-file reader, seeded with the examples and the damaged schemes of the
# tests, for the given seconds (60 by default). Inputs that fail land in build/fuzz/crashes;
# copy them into tests/fixtures/scheme so the tests replay them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
exec bash "$root/scripts/fuzz-run.sh" fuzz_scheme_file "${1:-60}" 16384 "$root"/examples/*.tmv \
  "$root"/tests/fixtures/scheme/*.tmv
