#!/usr/bin/env bash
# Refuses a quoted include that climbs out of its folder ("../"): such an include reaches a header
# past the layer check, which sees only the headers of the libraries a target links.
set -euo pipefail
cd "$(dirname "$0")/.."
found=$(git ls-files -- '*.cpp' '*.h' | xargs grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*/)?\.\./' || true)
if [ -n "$found" ]; then
  echo "Includes name their file from the project root, not with \"../\":" >&2
  echo "$found" >&2
  exit 1
fi
