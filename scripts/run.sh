#!/usr/bin/env bash
# Builds the program and shows its main job on the bundled example macro.
# Installs what is missing first. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/native -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/native -j "$(nproc)" --target quorva
q=build/native/src/cli/quorva
echo "== The example macro examples/hello.json, built into build/hello.qxd =="
"$q" build examples/hello.json -o build/hello.qxd
"$q" dump build/hello.qxd
