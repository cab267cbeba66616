#!/usr/bin/env bash
# Installs what the build and the tests need from Debian's packages; quick when all are there.
set -euo pipefail

packages=(
  g++ cmake make
  qt6-base-dev            # Qt 6 Widgets and PrintSupport
  libgl-dev               # Qt6Gui's CMake package asks for OpenGL headers
  libgtest-dev libgmock-dev
  libbenchmark-dev
  libsuitesparse-dev      # KLU, the sparse LU with pivoting of the engine's second try
  locales                 # a comma-decimal locale for the number tests
  qt6-translations-l10n   # Qt's own dialogs in Russian
  python3                 # the catalogue script, which a test checks data/ against
)
# Extra groups on request: `setup.sh fuzz` for the fuzz targets (clang's libFuzzer).
for group in "$@"; do
  case "$group" in
    fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    *) echo "setup.sh: unknown group $group" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The number tests read numbers under a locale whose decimal separator is a comma.
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  if [ -f /etc/locale.gen ]; then
    as_root sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
    as_root locale-gen >/dev/null 2>&1 || echo "warning: could not generate ru_RU.UTF-8; the comma-locale tests will be skipped"
  fi
fi
