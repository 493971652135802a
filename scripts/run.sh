#!/usr/bin/env bash
# Shows the program's main job for real: the bundled example macro examples/notepad_note.json
# is built into a macro file, its group exported as a group file, and the standalone player
# Plaxorun runs it under Wine (in Xvfb when there is no display): it opens Notepad, types a
# line with KeyInput, a dated line with TextInput (with a number variable preset on the
# player's command line) and saves the text through the keyboard. The saved file and a
# screenshot are left in build/run/.
# Installs what is missing first. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/deps.sh
jobs=${QV_JOBS:-$(nproc)}

echo "== Building quorva (native) and the Windows programs (cross) =="
cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/native -j "$jobs" --target quorva
cmake -S . -B build/win -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/win -j "$jobs" --target Plaxorun keepalive
q=build/native/src/cli/quorva

out="$root/build/run"
rm -rf "$out"
mkdir -p "$out"
note="$out/note.txt"
# The note's path as Wine sees it (drive Z: is the Linux root), written into the JSON text.
win_note="Z:${note//\//\\}"
json_note=${win_note//\\/\\\\}
json=$(cat examples/notepad_note.json)
printf '%s\n' "${json//@NOTE_PATH@/"$json_note"}" >"$out/notepad_note.json"

echo "== The example macro, built and its group exported for the standalone player =="
"$q" build "$out/notepad_note.json" -o "$out/notepad_note.qxd"
"$q" describe "$out/notepad_note.qxd" --group 1 || true
# The group file goes beside a copy of the player with the same base name; stop key F12.
"$q" export-group "$out/notepad_note.qxd" --group 1 -o "$out/NotepadNote.qgd" --stop-key 123 --real-cursor 1 \
  --stop-window 1
cp build/win/src/player_app/Plaxorun.exe "$out/NotepadNote.exe"

echo "== Running NotepadNote.exe (Plaxorun) under Wine with the preset N1-7 =="
# shellcheck source=scripts/wine-env.sh
. scripts/wine-env.sh
trap 'qv_wine_down' EXIT
qv_wine_up build/win own-display
echo "Wine desktop on display $DISPLAY"
status=0
timeout 120 wine "$out/NotepadNote.exe" N1-7 </dev/null 2>"$out/wine.log" || status=$?
sleep 1
qv_wine_screenshot "$out/screen.png" || true
qv_wine_down
trap - EXIT

echo
if [ "$status" -eq 0 ] && [ -s "$note" ]; then
  echo "== Done. Notepad saved the text below to $note =="
  tr -d '\r' <"$note"
  echo
  echo "A screenshot of the Wine desktop at the end of the run: $out/screen.png"
else
  echo "The run did not leave $note (player exit status $status); see $out/screen.png" >&2
  exit 1
fi
