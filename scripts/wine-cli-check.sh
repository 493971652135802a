#!/usr/bin/env bash
# The Windows quorva.exe and the native quorva write the same bytes: the example macro is
# built natively, then it and a full-size document are resaved by both, and the files must
# be identical. Run by ctest in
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
# The example, and a full-size document (100 groups x 100 events, every kind).
cp "$root/fuzz/corpus/opened_file_fuzz/full_mixed.qxd" "$work/full.qxd"
for name in in full; do
  "$native" resave "$work/$name.qxd" -o "$work/native.qxd"
  timeout 60 wine "$exe" resave "$work/$name.qxd" -o "$work/wine.qxd" </dev/null
  cmp "$work/native.qxd" "$work/wine.qxd"
  echo "resave of $name.qxd: native and Windows outputs are identical ($(stat -c %s "$work/wine.qxd") bytes)"
done
