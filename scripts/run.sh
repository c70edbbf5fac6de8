#!/usr/bin/env bash
# Builds the Windows bundle if needed and starts quorvell.exe under Wine; the
# arguments are passed on to it.
#
# With a display (DISPLAY set and reachable) the window opens there, in the
# usual Wine prefix (WINEPREFIX, or ~/.wine), for the person at the keyboard;
# the script ends when the window is closed. Without one, the program runs in
# a private prefix on a virtual display: the script waits for the window,
# saves a screenshot (and prints its path), closes the window and prints the
# exit code. Either way the script ends with quorvell.exe's exit code.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup-debian.sh

build=build/windows
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build" --target quorvell_bundle quorvell_probe >/dev/null

executable="$root/$build/bundle/quorvell.exe"
if [[ -n "${DISPLAY:-}" ]] && xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then
  export WINEDEBUG=${WINEDEBUG:--all}
  set +e
  wine "$executable" "$@"
  code=$?
  set -e
  echo "quorvell.exe exited with code $code"
  exit "$code"
fi

exec bash scripts/wine-session.sh -- bash scripts/headless-run.sh \
  "$executable" "$root/$build/tests/e2e/probe.exe" \
  "$root/$build/screenshots" "$@"
