#!/usr/bin/env bash
# Runs every benchmark and prints its figures as one table: start-up to the
# visible window and to exit under Wine beside the bare program, the
# footprint of both images, the cost and heap allocations of one routed
# message under Wine beside the floor procedure, and the same on the
# simulated Win32. Options go to the start-up benchmark and to the routing
# benchmark under Wine (--pairs N, default 40; --warmup N, default 2).
#
# The figures are ratios measured side by side in one run; absolute times
# change with the machine's load. Nothing here is a test: the test command
# only checks that the benchmarks build and run once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup-debian.sh

jobs=$(nproc)
echo "bench: building the Windows side (build/bench-windows)" >&2
cmake -S . -B build/bench-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build build/bench-windows -j "$jobs" --target quorvell_bundle quorvell_bare startup_bench wine_messages_bench >/dev/null
echo "bench: building the host side (build/bench-host)" >&2
cmake -S . -B build/bench-host -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench-host -j "$jobs" --target route_message_benchmark >/dev/null

results=$(mktemp -d /tmp/quorvell-bench.XXXXXX)
trap 'rm -rf "$results"' EXIT

echo "bench: routing messages on the simulated Win32" >&2
build/bench-host/bench/route_message_benchmark --benchmark_format=json \
  >"$results/messages.json"

echo "bench: timing starts under Wine (about a second per run)" >&2
bash scripts/wine-session.sh -- bash bench/startup/run_startup_bench.sh \
  build/bench-windows/bench/startup_bench.exe \
  build/bench-windows/bench/stage/bare.exe \
  build/bench-windows/bundle/quorvell.exe "$@" >"$results/startup.txt"

echo "bench: routing messages under Wine (about 20 s)" >&2
bash scripts/wine-session.sh -- bash bench/wine_messages/run_wine_messages_bench.sh \
  build/bench-windows/bench/wine_messages/wine_messages_bench.exe "$@" \
  >"$results/wine_messages.txt"

PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 bench/report/print_table.py \
  --startup "$results/startup.txt" --messages "$results/messages.json" \
  --wine-messages "$results/wine_messages.txt" \
  --quorvell build/bench-windows/bundle/quorvell.exe \
  --bare build/bench-windows/bench/stage/bare.exe
