#!/usr/bin/env bash
# Makes the user guide's pictures from the real programs: Quorvandelix.exe and a player open
# the example macros under Wine (a private, headless desktop) and a helper drives them from
# another process as a user would (tests/win/helpers/guide_shots.cpp). Nothing in a picture is
# drawn by hand: the numbered call-outs of the main window are drawn here from the places the
# helper measured. Re-run it whenever a window changes.
#   scripts/guide-shots.sh [WIN_BUILD_DIR [NATIVE_BUILD_DIR]]
# QV_GUIDE_SHOTS_ONLY=PART (window, panels, dialogs, tutorial, modes, player) takes only
# that part's pictures at 96 DPI, for a quick look after changing one window.
# Writes WIN_BUILD_DIR/guide-images/NAME.png at 96 DPI and NAME-144dpi.png for the pictures
# the guide also shows at 144 DPI (scripts/package.sh copies them beside the guide), and
# refreshes the three pictures the README shows in docs/images/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
win=$(cd "${1:-build/win}" && pwd)
native=$(cd "${2:-build/native}" && pwd)
q="$native/src/cli/quorva"
helper="$win/tests/win/guide_shots.exe"
for f in "$q" "$helper" "$win/src/main_app/Quorvandelix.exe" "$win/src/player_app/Plaxorun.exe"; do
  [ -f "$f" ] || { echo "guide-shots: build $f first" >&2; exit 2; }
done
start=$(date +%s)
work="$win/guide-shots"
out="$win/guide-images"
rm -rf "$work"
[ -n "${QV_GUIDE_SHOTS_ONLY:-}" ] || rm -rf "$out"
mkdir -p "$work/macros/player" "$work/bmp" "$out"

# The examples as macro files; the Notepad example saves its note in the work folder.
note_json=$(printf 'Z:%s' "$work/note.txt" | sed 's#/#\\\\#g')
for json in examples/*.json; do
  text=$(cat "$json")
  printf '%s\n' "${text//@NOTE_PATH@/"$note_json"}" >"$work/macros/$(basename "$json")"
  "$q" build "$work/macros/$(basename "$json")" -o "$work/macros/$(basename "$json" .json).qxd"
done
# The tutorial's steps: an empty document, the named group, then its events one by one up to
# the whole Notepad example.
"$q" new "$work/macros/tutorial_1.qxd"
python3 - "$work/macros/notepad_note.json" "$work/macros" <<'EOF'
import json, sys
src, folder = sys.argv[1], sys.argv[2]
doc = json.load(open(src, encoding="utf-8"))
events = doc["groups"][0]["events"]
for step, count in enumerate([0, 1, 2, 3, 4, len(events)], start=2):
    d = json.loads(json.dumps(doc))
    d["groups"][0]["events"] = events[:count]
    json.dump(d, open(f"{folder}/tutorial_{step}.json", "w", encoding="utf-8"), ensure_ascii=False)
EOF
for step in 2 3 4 5 6 7; do
  "$q" build "$work/macros/tutorial_$step.json" -o "$work/macros/tutorial_$step.qxd"
done
# The player's picture: the presets example exported beside a copy of the player.
"$q" export-group "$work/macros/player_presets.qxd" --group 1 -o "$work/macros/player/PresetDemo.qgd" \
  --stop-window 1
cp "$win/src/player_app/Plaxorun.exe" "$work/macros/player/PresetDemo.exe"

# shellcheck source=scripts/wine-env.sh
. scripts/wine-env.sh
trap 'qv_wine_down' EXIT
trap 'exit 130' INT TERM
qv_wine_up "$win"
# Wine's caption font has no Japanese glyphs: link it to the installed Japanese font, as a
# Japanese system links its UI fonts.
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
  /v Tahoma /t REG_MULTI_SZ /d 'ipag.ttf,IPAGothic' /f </dev/null >/dev/null 2>&1 || true

status=0
shots() {  # DPI WHICH
  timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    </dev/null >/dev/null 2>&1
  qv_wine_restart "$win" || echo "guide-shots: the Wine desktop did not come back"
  rm -f "$work"/bmp/*
  timeout 400 wine "$helper" "$(winepath -w "$work/bmp")" "$(winepath -w "$win/src/main_app/Quorvandelix.exe")" \
    "$(winepath -w "$work/macros")" "$2" </dev/null || status=1
}

# Numbered call-outs on the main window: a frame around each part and its number in a disc
# on the frame's top left corner, on a margin added around the picture so that no disc hides
# what it points at.
callouts() {  # IN.bmp PARTS OUT.png
  local args=() n=0 m=18 name l t r b x y
  while read -r name l t r b; do
    n=$((n + 1))
    x=$((l + m - 3))
    y=$((t + m - 3))
    args+=(-stroke '#d02020' -strokewidth 2 -fill none
      -draw "rectangle $((l + m + 1)),$((t + m + 1)) $((r + m - 2)),$((b + m - 2))")
    args+=(-stroke white -strokewidth 2 -fill '#d02020' -draw "circle $x,$y $((x + 11)),$y")
    args+=(-stroke none -fill white -draw "text $((x - 4)),$((y + 6)) '$n'")
  done < <(tr -d '\r' <"$2")
  convert "$1" -alpha off -bordercolor white -border "$m" -font DejaVu-Sans-Bold -pointsize 16 \
    "${args[@]}" "$3"
}

shots 96 "${QV_GUIDE_SHOTS_ONLY:-all}"
for bmp in "$work"/bmp/*.bmp; do
  [ -f "$bmp" ] || continue
  convert "$bmp" -alpha off "$out/$(basename "$bmp" .bmp).png"
done
[ -f "$work/bmp/main.bmp" ] && callouts "$work/bmp/main.bmp" "$work/bmp/parts.txt" "$out/main.png"

[ -n "${QV_GUIDE_SHOTS_ONLY:-}" ] || shots 144 main
for bmp in "$work"/bmp/*.bmp; do
  [ -f "$bmp" ] || continue
  convert "$bmp" -alpha off "$out/$(basename "$bmp" .bmp)-144dpi.png"
done
[ -f "$work/bmp/main.bmp" ] && callouts "$work/bmp/main.bmp" "$work/bmp/parts.txt" "$out/main-144dpi.png"

# The README's three pictures.
mkdir -p docs/images
for name in main panel_text player; do
  [ -f "$out/$name.png" ] && cp "$out/$name.png" "docs/images/$name.png"
done
echo "guide-shots: $(ls "$out" | wc -l) pictures in $out after $(($(date +%s) - start)) s"
exit "$status"
