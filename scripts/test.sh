#!/usr/bin/env bash
# Every test: installs what is missing, builds the Windows bundle and the host
# build, then runs the whole suite with CTest (unit tests on the simulated Win32,
# the contract suite on both sides, the end-to-end runs under Wine).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup-debian.sh

jobs=$(nproc)
cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build build/windows -j "$jobs"

cmake -S . -B build/host -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DQUORVELL_WINDOWS_BUILD_DIR="$root/build/windows" >/dev/null
cmake --build build/host -j "$jobs"

ctest --test-dir build/host --output-on-failure -j "$jobs"
