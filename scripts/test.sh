#!/usr/bin/env bash
# Every test: installs what is missing, builds the Windows bundle and the host
# builds, then runs the whole suite with CTest (unit tests on the simulated Win32,
# the contract suite on both sides, the end-to-end runs under Wine, the host
# tests again under the sanitizers, a bounded fuzz run).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup-debian.sh

jobs=$(nproc)
cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build build/windows -j "$jobs"

# The host tests once more under ASan, LSan and UBSan (findings are fatal),
# and the fuzz targets built with clang and libFuzzer. The host build's CTest
# run below runs both: the sanitized suite as one test, a bounded fuzz run as
# another. A longer fuzz run, once this script has built the fuzz tree:
#   build/fuzz/tests/fuzz/entry_arguments_fuzzer -max_total_time=3600 \
#     -create_missing_dirs=1 -artifact_prefix=build/ build/fuzz-corpus tests/fuzz/corpus
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DQUORVELL_SANITIZE=ON >/dev/null
cmake --build build/sanitize -j "$jobs"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQUORVELL_FUZZ=ON >/dev/null
cmake --build build/fuzz -j "$jobs" --target entry_arguments_fuzzer

cmake -S . -B build/host -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DQUORVELL_WINDOWS_BUILD_DIR="$root/build/windows" \
  -DQUORVELL_SANITIZE_BUILD_DIR="$root/build/sanitize" \
  -DQUORVELL_FUZZ_BUILD_DIR="$root/build/fuzz" >/dev/null
cmake --build build/host -j "$jobs"

ctest --test-dir build/host --output-on-failure -j "$jobs"
