#!/usr/bin/env bash
# Assembles what a user copies to a Windows machine: the four programs (stripped), the user
# guide with its pictures, the example macros (with the Notepad example's group exported
# beside a copy of the player) and a short read-me in Shift-JIS in
# build/package/Quorvandelix/, and the same folder as build/package/Quorvandelix.zip, whose
# Japanese file names carry the UTF-8 flag so that Windows' own unzip shows them right.
#   scripts/package.sh [--no-build]
# Without --no-build it first builds quorva (native) and the Windows programs (cross).
# The guide's pictures come from scripts/guide-shots.sh (build/win/guide-images).
# A part that has not been built is left out with a note; the rest is still packaged.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
win=build/win
native=build/native
jobs=${QV_JOBS:-$(nproc)}

if [ "${1:-}" != --no-build ]; then
  scripts/deps.sh
  cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$native" -j "$jobs" --target quorva
  cmake -S . -B "$win" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  targets=()
  for t in Quorvandelix Plaxorun Vexhk2 quorva; do
    cmake --build "$win" --target help 2>/dev/null | grep -q "^$t:" && targets+=(--target "$t")
  done
  cmake --build "$win" -j "$jobs" "${targets[@]}"
fi

pkg="$root/build/package/Quorvandelix"
rm -rf "$pkg" "$root/build/package/Quorvandelix.zip"
mkdir -p "$pkg/examples"
missing=0
for f in src/main_app/Quorvandelix.exe src/player_app/Plaxorun.exe src/hooklib/Vexhk2.dll \
  src/cli/quorva.exe; do
  if [ -f "$win/$f" ]; then
    cp "$win/$f" "$pkg/"
  else
    echo "package: note: $win/$f is not built yet; left out" >&2
    missing=1
  fi
done
# The copies lose their symbols and debugging information: a user's copy needs none of it.
if command -v x86_64-w64-mingw32-strip >/dev/null; then
  find "$pkg" -maxdepth 1 \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-all {} +
fi
# The guide and the read-me name the version written once in the code.
version=$(sed -n 's/^#define QV_VERSION "\(.*\)"$/\1/p' src/platform/version.h)
sed "s/@QV_VERSION@/$version/g" src/main_app/guide/Quorvandelix.html >"$pkg/Quorvandelix.html"
# The pictures the guide shows, and nothing else of the picture folder.
images=$(grep -o 'src="images/[^"]*"' src/main_app/guide/Quorvandelix.html | sed 's/^src="images\///; s/"$//' | sort -u)
mkdir -p "$pkg/images"
for name in $images; do
  if [ -f "$win/guide-images/$name" ]; then
    cp "$win/guide-images/$name" "$pkg/images/"
  else
    echo "package: note: $win/guide-images/$name is not made yet (scripts/guide-shots.sh); left out" >&2
    missing=1
  fi
done
# The read-me as a Windows user opens it: Shift-JIS with CR LF line ends.
sed "s/@QV_VERSION@/$version/g" src/main_app/guide/readme_ja.txt | iconv -f UTF-8 -t CP932 | sed 's/$/\r/' \
  >"$pkg/はじめにお読みください.txt"

# The examples as macro files. The Notepad example saves its note in the public documents
# folder, which every Windows machine has; its group also goes out as NotepadNote.qgd with a
# copy of the player named after it.
q="$native/src/cli/quorva"
if [ -x "$q" ]; then
  note='C:\\Users\\Public\\Documents\\quorvandelix-note.txt'  # as a JSON string
  for json in examples/*.json; do  # examples/desktops/ holds the tests' desktops
    name=$(basename "$json" .json)
    text=$(cat "$json")
    printf '%s\n' "${text//@NOTE_PATH@/"$note"}" >"$pkg/examples/$name.json.tmp"
    "$q" build "$pkg/examples/$name.json.tmp" -o "$pkg/examples/$name.qxd"
    rm -f "$pkg/examples/$name.json.tmp"
  done
  if [ -f "$pkg/examples/notepad_note.qxd" ]; then
    "$q" export-group "$pkg/examples/notepad_note.qxd" --group 1 -o "$pkg/examples/NotepadNote.qgd"
    [ -f "$pkg/Plaxorun.exe" ] && cp "$pkg/Plaxorun.exe" "$pkg/examples/NotepadNote.exe"
  fi
else
  echo "package: note: $q is not built; the examples are left out" >&2
  missing=1
fi

# The zip file, with Python's zipfile: it marks every name that is not plain ASCII as UTF-8
# (general purpose flag bit 11), which Windows' unzip honours; the others stay ASCII.
(
  cd "$root/build/package"
  python3 - <<'EOF'
import os, zipfile
with zipfile.ZipFile("Quorvandelix.zip", "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for folder, dirs, files in os.walk("Quorvandelix"):
        dirs.sort()
        for name in sorted(files):
            z.write(os.path.join(folder, name))
EOF
)
echo "package: $pkg"
(cd "$pkg" && find . -type f | sort | sed 's/^\.\//  /')
echo "package: build/package/Quorvandelix.zip ($(du -h "$root/build/package/Quorvandelix.zip" | cut -f1))"
[ "$missing" -eq 0 ] || echo "package: some parts were not built yet (see the notes above)"
