#!/usr/bin/env bash
# The main job of `make run`: the editor with the demo dog when there is a
# display; otherwise the demo dog drawn into a picture by furloom-cli, and the
# checker and formatter on the example description.
set -euo pipefail
build=${1:-build}
cli="$build/bin/furloom-cli"
editor="$build/bin/furloom"
if [ -x "$editor" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  echo "== furloom --demo"
  exec "$editor" --demo
fi
echo "(no display: the editor is not started; drawing the demo dog instead)"
demo="$build/demo"
picture="$build/demo-dog.png"
[ -d "$demo/resource" ] || "$cli" make-demo "$demo" >/dev/null
"$cli" render "$demo/resource/dogz/demo.dog" -o "$picture" --petz "5=$demo" --wine-prefix= --azimuth 0.6 --elevation 0.2
echo "The demo dog is drawn in $(cd "$(dirname "$picture")" && pwd)/$(basename "$picture")"
example=examples/example.lnz
echo "== furloom-cli check $example"
"$cli" check "$example" || true
echo "== furloom-cli fmt $example"
"$cli" fmt "$example"
