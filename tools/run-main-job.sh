#!/usr/bin/env bash
# The main job of `make run`: check and format the example description.
set -euo pipefail
build=${1:-build}
cli="$build/bin/furloom-cli"
example=examples/example.lnz
echo "== furloom-cli check $example"
"$cli" check "$example" || true
echo "== furloom-cli fmt $example"
"$cli" fmt "$example"
