#!/usr/bin/env bash
# The Windows quorva.exe and the native quorva write the same bytes: the example macro is
# built natively, then resaved by both, and the two files must be identical. Run by ctest in
# the Windows build (inside the Wine session of wine-tests.sh).
#   scripts/wine-cli-check.sh QUORVA_EXE
# Exit 77 (skipped) when the native quorva or its build command is not there.
set -euo pipefail
exe=$1
root=$(cd "$(dirname "$0")/.." && pwd)
native=${QV_NATIVE_QUORVA:-$root/build/native/src/cli/quorva}
[ -x "$native" ] || { echo "no native quorva at $native: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! "$native" build "$root/examples/hello.json" -o "$work/in.qxd" 2>"$work/err"; then
  cat "$work/err" >&2
  grep -q 'not available yet' "$work/err" && { echo "native build command not there yet: skipped"; exit 77; }
  exit 1
fi
"$native" resave "$work/in.qxd" -o "$work/native.qxd"
timeout 60 wine "$exe" resave "$work/in.qxd" -o "$work/wine.qxd" </dev/null
cmp "$work/native.qxd" "$work/wine.qxd"
echo "resave: native and Windows outputs are identical ($(stat -c %s "$work/wine.qxd") bytes)"
