#!/usr/bin/env bash
# Assembles what a user copies to a Windows machine: the four programs, the user guide and the
# example macros (with the Notepad example's group exported beside a copy of the player) in
# build/package/Quorvandelix/, and the same folder as build/package/Quorvandelix.zip.
#   scripts/package.sh [--no-build]
# Without --no-build it first builds quorva (native) and the Windows programs (cross).
# A program that has not been built is left out with a note; the rest is still packaged.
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
# The copies lose their debugging information: a user's copy needs none of it.
if command -v x86_64-w64-mingw32-strip >/dev/null; then
  find "$pkg" -maxdepth 1 \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-debug {} +
fi
cp src/main_app/guide/Quorvandelix.html "$pkg/"

# The examples as macro files. The Notepad example saves its note in the public documents
# folder, which every Windows machine has; its group also goes out as NotepadNote.qgd with a
# copy of the player named after it.
q="$native/src/cli/quorva"
if [ -x "$q" ]; then
  note='C:\\Users\\Public\\Documents\\quorvandelix-note.txt'  # as a JSON string
  for json in examples/*.json; do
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

# The zip file: with zip when installed, else with Python's zipfile.
(
  cd "$root/build/package"
  if command -v zip >/dev/null; then
    zip -qr Quorvandelix.zip Quorvandelix
  else
    python3 -c 'import shutil; shutil.make_archive("Quorvandelix", "zip", ".", "Quorvandelix")'
  fi
)
echo "package: $pkg"
(cd "$pkg" && find . -type f | sort | sed 's/^\.\//  /')
echo "package: build/package/Quorvandelix.zip ($(du -h "$root/build/package/Quorvandelix.zip" | cut -f1))"
[ "$missing" -eq 0 ] || echo "package: some parts were not built yet (see the notes above)"
