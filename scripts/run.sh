#!/usr/bin/env bash
# Shows the program's main job for real under Wine (in Xvfb when there is no display): the
# bundled example macro examples/notepad_note.json is built into a macro file; the editor
# Quorvandelix.exe opens it, its Notepad group is selected and test-run with the shortcut key
# F9: the group opens Notepad, types a line with KeyInput and a dated line with TextInput and
# saves the text through the keyboard. Then the same group, exported as a group file, runs in
# the standalone player Plaxorun with a variable preset on its command line. The saved notes
# and screenshots are left in build/run/. With QV_RUN_EDITOR=1 and a display, the editor is
# opened on the macro at the end for you to use.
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
cmake --build build/win -j "$jobs" --target Quorvandelix Plaxorun keepalive editor_demo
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

# shellcheck source=scripts/wine-env.sh
. scripts/wine-env.sh
trap 'qv_wine_down' EXIT

echo "== The editor: Quorvandelix.exe opens the macro, F9 test-runs the Notepad group =="
qv_wine_up build/win own-display
echo "Wine desktop on display $DISPLAY"
editor_status=0
timeout 150 wine build/win/tests/win/editor_demo.exe "$(winepath -w build/win/src/main_app/Quorvandelix.exe)" \
  "$(winepath -w "$out/notepad_note.qxd")" </dev/null 2>"$out/wine-editor.log" || editor_status=$?
sleep 1
qv_wine_screenshot "$out/editor.png" || true
editor_note=""
if [ -s "$note" ]; then
  editor_note=$(tr -d '\r' <"$note")
  mv "$note" "$out/note-editor.txt"
fi
qv_wine_down

echo "== The standalone player: NotepadNote.exe (Plaxorun) with the preset N1-7 =="
qv_wine_up build/win own-display
status=0
timeout 120 wine "$out/NotepadNote.exe" N1-7 </dev/null 2>"$out/wine.log" || status=$?
sleep 1
qv_wine_screenshot "$out/screen.png" || true
qv_wine_down
trap - EXIT

echo
if [ "$editor_status" -eq 0 ] && [ -n "$editor_note" ]; then
  echo "== The editor's test run saved this note ($out/note-editor.txt) =="
  printf '%s\n' "$editor_note"
  echo "A screenshot of the editor after its test run: $out/editor.png"
else
  echo "The editor's test run did not save a note (status $editor_status); see $out/editor.png" >&2
fi
echo
if [ "$status" -eq 0 ] && [ -s "$note" ]; then
  echo "== Plaxorun saved the text below to $note =="
  tr -d '\r' <"$note"
  echo
  echo "A screenshot of the Wine desktop at the end of the player's run: $out/screen.png"
else
  echo "The run did not leave $note (player exit status $status); see $out/screen.png" >&2
  exit 1
fi
[ "$editor_status" -eq 0 ] && [ -n "$editor_note" ] || exit 1

if [ "${QV_RUN_EDITOR:-0}" = 1 ] && [ -n "${DISPLAY:-}" ]; then
  echo
  echo "== The editor on $DISPLAY with $out/notepad_note.qxd: close it to end =="
  qv_wine_up build/win own-display
  trap 'qv_wine_down' EXIT
  wine build/win/src/main_app/Quorvandelix.exe "$(winepath -w "$out/notepad_note.qxd")" </dev/null \
    2>>"$out/wine-editor.log" || true
fi
