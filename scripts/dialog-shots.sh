#!/usr/bin/env bash
# Screenshots of the main program's dialogs for a person to look at: the dialog tests of a
# cross-built tree run under Wine at 96 and at 144 DPI, and their BMP captures become
# BUILD_DIR/shots/NAME-DPI.png.
#   scripts/dialog-shots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(cd "${1:-build/win}" && pwd)
tests="$build_dir/tests/win/win_tests.exe"
[ -f "$tests" ] || { echo "dialog-shots: build win_tests first ($tests)" >&2; exit 2; }

# shellcheck source=scripts/wine-env.sh
. scripts/wine-env.sh
trap 'qv_wine_down' EXIT
trap 'exit 130' INT TERM
qv_wine_up "$build_dir"

# Wine's caption font has no Japanese glyphs: link it to the installed Japanese font, as a
# Japanese system links its UI fonts, so the dialogs' captions read as on Windows.
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
  /v Tahoma /t REG_MULTI_SZ /d 'ipag.ttf,IPAGothic' /f </dev/null >/dev/null 2>&1 || true

mkdir -p "$build_dir/shots"
rm -f "$build_dir"/shots/*.bmp
status=0
for dpi in 96 144; do
  # The system DPI is read when a program starts.
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    </dev/null >/dev/null 2>&1
  (cd "$(dirname "$tests")" && timeout 120 wine "$tests" \
    --gtest_filter='OptionsDialog.*:GroupFileDialog.*:VersionDialog.*' </dev/null) || status=$?
done
for bmp in "$build_dir"/shots/*.bmp; do
  [ -f "$bmp" ] || continue
  convert "$bmp" -alpha off "${bmp%.bmp}.png" && rm -f "$bmp"
done
ls "$build_dir"/shots/*.png
exit "$status"
