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
#
# Before the start it checks that every library the program loads is in the
# bundle or provided by Wine; if one is not, it names it and ends with 53, the
# status Wine's loader would give, without starting the program. If the loader
# still refuses the start (53), it says so and names the broken library.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup-debian.sh

build=build/windows
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build" --target quorvell_bundle quorvell_probe quorvell_desktop_holder >/dev/null

executable="$root/$build/bundle/quorvell.exe"
if [[ -n "${DISPLAY:-}" ]] && xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then
  export WINEDEBUG=${WINEDEBUG:--all}
  prefix=${WINEPREFIX:-$HOME/.wine}
  # The check needs the prefix's system folder; a first start would make it.
  [[ -f "$prefix/system.reg" ]] || WINEPREFIX="$prefix" wineboot -i >/dev/null 2>&1
  system="$prefix/drive_c/windows/system32"
  /usr/bin/python3 scripts/check-bundle.py "$executable" "$system" || exit $?
  set +e
  wine "$executable" "$@"
  code=$?
  set -e
  if ((code == 53)); then
    /usr/bin/python3 scripts/check-bundle.py --refused "$code" "$executable" "$system" || true
  fi
  echo "quorvell.exe exited with code $code"
  exit "$code"
fi

exec bash scripts/wine-session.sh \
  --hold-desktop "$root/$build/tests/e2e/desktop_holder.exe" -- bash scripts/headless-run.sh \
  "$executable" "$root/$build/tests/e2e/probe.exe" \
  "$root/$build/screenshots" "$@"
