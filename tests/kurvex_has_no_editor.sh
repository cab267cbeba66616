#!/usr/bin/env bash
# kurvex <editor programs...> -- <editor libraries...>: fails when kurvex holds an object of the
# editor's libraries, that is when a global symbol that one of them defines for itself (not an
# inline or template copy, which any object may carry) is defined in kurvex too. The editor's
# own program must share such symbols, or the check would see nothing.
set -euo pipefail
kurvex=$1
editor=$2
shift 3
strong() { nm --defined-only --extern-only "$@" 2>/dev/null | awk 'NF == 3 && $2 ~ /^[TDBR]$/ { print $3 }' | sort -u; }
libraries=$(strong "$@")
if [ -z "$(comm -12 <(strong "$editor") <(echo "$libraries"))" ]; then
  echo "the check finds no editor symbol even in $editor"
  exit 1
fi
shared=$(comm -12 <(strong "$kurvex") <(echo "$libraries"))
if [ -n "$shared" ]; then
  echo "kurvex holds objects of the editor:"
  echo "$shared" | c++filt | head -20
  exit 1
fi
