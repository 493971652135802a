#!/usr/bin/env bash
# Tries the package as a Windows user meets it: the zip from scripts/package.sh is checked
# (UTF-8 names, the read-me in Shift-JIS with CR LF, every picture of the guide there as a PNG
# at least 300 pixels wide), then unpacked into a folder with a Japanese name and a space in a
# fresh Wine prefix. Quorvandelix.exe is started from there with `start`, as a double click
# starts it; a helper opens every example from the File menu, exports the Notepad example's
# group and closes the editor; the exported group runs in a renamed copy of the player and
# saves its note. Afterwards the package folder holds nothing new but the variable backup.
#   scripts/wine-package-test.sh [WIN_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
win=$(cd "${1:-build/win}" && pwd)
zip="$root/build/package/Quorvandelix.zip"
helper="$win/tests/win/package_check.exe"
[ -f "$zip" ] || { echo "package-test: make the package first (scripts/package.sh)" >&2; exit 2; }
[ -f "$helper" ] || { echo "package-test: build $helper first" >&2; exit 2; }
fail() {
  echo "package-test: FAILED: $*"
  status=1
}
status=0

echo "package-test: $zip ($(stat -c %s "$zip") bytes)"
python3 - "$zip" <<'EOF' || status=1
import re, struct, sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
names = set(z.namelist())
bad = 0
def no(msg):
    global bad
    print("package-test: FAILED:", msg)
    bad = 1
for i in z.infolist():
    if not i.filename.isascii() and not i.flag_bits & 0x800:
        no(f"{i.filename} lacks the UTF-8 flag")
readme = "Quorvandelix/はじめにお読みください.txt"
if readme not in names:
    no("no read-me")
else:
    data = z.read(readme)
    try:
        data.decode("cp932")
    except UnicodeDecodeError:
        no("the read-me is not Shift-JIS")
    if b"@QV_VERSION@" in data:
        no("the read-me does not name the version")
    if data.count(b"\n") == 0 or data.count(b"\n") != data.count(b"\r\n"):
        no("the read-me's lines do not end in CR LF")
guide = z.read("Quorvandelix/Quorvandelix.html").decode("utf-8")
if "@QV_VERSION@" in guide or "Version " not in guide:
    no("the guide does not name the version")
images = re.findall(r'<img[^>]*\ssrc="([^"]+)"', guide)
for src in images:
    name = "Quorvandelix/" + src
    if name not in names:
        no(f"{src} is not in the package")
        continue
    png = z.read(name)
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        no(f"{src} is not a PNG")
        continue
    width = struct.unpack(">I", png[16:20])[0]
    if width < 300:
        no(f"{src} is {width} pixels wide")
print(f"package-test: the guide shows {len(images)} pictures; all in the package" if not bad else "")
sys.exit(bad)
EOF

# shellcheck source=scripts/wine-env.sh
. scripts/wine-env.sh
trap 'qv_wine_down' EXIT
trap 'exit 130' INT TERM
qv_wine_up "$win"

place="$WINEPREFIX/drive_c/ユーザー ツール"
mkdir -p "$place/書き出し"
unzip -q "$zip" -d "$place"
prog="$place/Quorvandelix"
# The help menu opens the guide beside the program; an older help file would come first.
[ -f "$prog/Quorvandelix.html" ] || fail "no guide beside the program"
[ ! -e "$prog/Quorvandelix.HLP" ] || fail "an old help file would be opened instead of the guide"

# Every example, with the number of groups its tree must show and its first group's title;
# the Notepad example last, so that its group is the one exported.
tree_of() {
  python3 -c 'import json,sys; g=json.load(open(sys.argv[1], encoding="utf-8"))["groups"]; print(len(g), g[0]["title"], sep="|")' "$1"
}
examples=()
for json in examples/*.json; do
  name=$(basename "$json" .json)
  [ "$name" = notepad_note ] && continue
  examples+=("C:\\ユーザー ツール\\Quorvandelix\\examples\\$name.qxd|$(tree_of "$json")")
done
examples+=("C:\\ユーザー ツール\\Quorvandelix\\examples\\notepad_note.qxd|$(tree_of examples/notepad_note.json)")

before=$(cd "$WINEPREFIX/drive_c" && find . -type f | sort)
# The helper waits for the editor's window first, so that it sees it appear.
log="$QV_WINE_RUN_DIR/package_check.log"
timeout 180 wine "$helper" "C:\\ユーザー ツール\\書き出し\\Exported.qgd" "${examples[@]}" </dev/null >"$log" 2>&1 &
helper_pid=$!
sleep 1
t0=$(($(date +%s%N) / 1000000))
start_editor() {
  (cd "$prog" && wine start /unix "$prog/Quorvandelix.exe" </dev/null >"$QV_WINE_RUN_DIR/start.log" 2>&1)
}
# Wine's start itself now and then fails to start a program under load (seen once in five
# runs, with the helper already up): that try is named in the log and start runs once more.
if ! start_editor; then
  echo "package-test: start failed once ($(tr '\n' ' ' <"$QV_WINE_RUN_DIR/start.log")); once more"
  sleep 2
  start_editor || { fail "start did not run Quorvandelix.exe:"; cat "$QV_WINE_RUN_DIR/start.log"; }
fi
wait "$helper_pid" || fail "the editor did not do what a user asked (see below)"
sed 's/^/  /' "$log"
visible=$(grep -o 'visible at [0-9]*' "$log" | grep -o '[0-9]*$' || true)
[ -n "$visible" ] && echo "package-test: start-up: the window was visible $((visible - t0)) ms after start"
after=$(cd "$WINEPREFIX/drive_c" && find . -type f | sort)
new=$(comm -13 <(echo "$before") <(echo "$after") | grep -v '^\./ユーザー ツール/書き出し/' || true)
echo "package-test: new files after the editor: ${new:-none}"
while read -r f; do
  [ -z "$f" ] && continue
  [ "$f" = "./ユーザー ツール/Quorvandelix/QvpSys.sdf" ] || fail "the editor left $f behind"
done <<<"$new"
[ -f "$prog/QvpSys.sdf" ] || fail "no variable backup beside the program (the default keeps one)"

# The exported group in a renamed copy of the player: it opens Notepad and saves its note.
note="$WINEPREFIX/drive_c/users/Public/Documents/quorvandelix-note.txt"
rm -f "$note"
if [ -f "$place/書き出し/Exported.qgd" ]; then
  cp "$prog/Plaxorun.exe" "$place/書き出し/Exported.exe"
  (cd "$place/書き出し" && timeout 120 wine "$place/書き出し/Exported.exe" N1-3 </dev/null >/dev/null 2>&1) ||
    fail "the renamed player did not end well"
  if [ -f "$note" ] && tr -d '\r' <"$note" | grep -q '^Hello from Quorvandelix$'; then
    echo "package-test: the player saved: $(tr -d '\r' <"$note" | tr '\n' '|')"
  else
    fail "the player did not save its note"
  fi
fi
[ "$status" -eq 0 ] && echo "package-test: passed"
exit "$status"
