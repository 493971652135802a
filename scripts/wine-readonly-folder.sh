#!/usr/bin/env bash
# The Windows test of the variable backup with the program's folder read-only: a copy of the
# program goes into a folder that is then bind-mounted read-only over itself (permission bits
# do not stop root; the mount does), and win_tests.exe runs its ReadOnlyProgramFolder tests
# against it. Exit 77 (skipped) where no bind mount can be made. Run inside the Wine session
# of scripts/wine-tests.sh (through ctest).
#   scripts/wine-readonly-folder.sh WIN_TESTS_EXE PROGRAM_EXE HOOK_DLL
set -euo pipefail
tests_exe=$1 program=$2 hook=$3
work=$(mktemp -d "$(dirname "$tests_exe")/ro-program.XXXXXX")
cleanup() {
  if mountpoint -q "$work/program"; then umount "$work/program" 2>/dev/null || umount -l "$work/program"; fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/program"
cp "$program" "$hook" "$work/program/"
if ! mount --bind "$work/program" "$work/program" 2>/dev/null ||
  ! mount -o remount,bind,ro "$work/program" 2>/dev/null; then
  echo "wine-readonly-folder: no read-only bind mount here (needs root with CAP_SYS_ADMIN); skipped"
  exit 77
fi
if touch "$work/program/probe" 2>/dev/null; then
  echo "wine-readonly-folder: the mounted folder is still writable" >&2
  exit 1
fi
export QV_READONLY_PROGRAM_DIR="Z:$(printf '%s/' "$work/program" | tr / '\\')"
wine "$tests_exe" --gtest_filter='ReadOnlyProgramFolder.*' </dev/null
