#!/usr/bin/env bash
# Checks the Debian package that "make package" built in BUILD: the files a
# player needs are in it under /usr, its dependencies name the libraries and
# plugins the programs load, and furloom-cli runs from a root the package is
# unpacked into (with the skeletons it ships, where no game is installed).
set -euo pipefail
build=${1:-build}
deb=$(ls -t "$build"/furloom_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "no furloom_*.deb in $build: run make package" >&2; exit 1; }
fail() { echo "check-package: $*" >&2; exit 1; }

contents=$(dpkg-deb --contents "$deb" | awk '{ $1=$2=$3=$4=$5=""; sub(/^ +/, ""); print }')
for path in ./usr/bin/furloom ./usr/bin/furloom-cli \
            ./usr/share/applications/furloom.desktop ./usr/share/mime/packages/furloom.xml \
            ./usr/share/thumbnailers/furloom.thumbnailer \
            ./usr/share/icons/hicolor/scalable/apps/furloom.svg ./usr/share/icons/hicolor/48x48/apps/furloom.png \
            ./usr/share/icons/hicolor/256x256/apps/furloom.png \
            "./usr/share/furloom/demo/resource/dogz 5 rez.dll" "./usr/share/furloom/demo/resource/catz 5 rez.dll" \
            ./usr/lib/furloom/libfurloom-cli-qt.so; do
  grep -qxF "$path" <<<"$contents" || fail "$deb lacks $path"
done
grep -q '^\./usr/share/furloom/tattoos/.*\.tat$' <<<"$contents" || fail "$deb lacks the shipped tattoos"
if grep -v '^\./usr/' <<<"$contents" | grep -qv '^\./$'; then fail "$deb installs outside /usr"; fi

depends=$(dpkg-deb --field "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for dep in libc6 libstdc++6 libpng16-16 libqt6core6 libqt6gui6 libqt6widgets6 shared-mime-info; do
  grep -qxF "$dep" <<<"$names" || fail "Depends lacks $dep: $depends"
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
"$root/usr/bin/furloom-cli" --help | grep -q '^Commands:' || fail "furloom-cli --help from the package failed"
"$root/usr/bin/furloom-cli" thumbnail "$root/usr/share/furloom/demo/resource/dogz/demo.dog" "$root/thumb.png" \
  --size 64 --wine-prefix= || fail "furloom-cli thumbnail from the package failed"
# Picture reading is in the module furloom-cli loads beside itself.
"$root/usr/bin/furloom-cli" texture-import "$root/usr/share/icons/hicolor/48x48/apps/furloom.png" -o "$root/tex.bmp" \
  > /dev/null || fail "furloom-cli texture-import from the package failed"
echo "check-package: $deb is complete (Depends: $depends)"
