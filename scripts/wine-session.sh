#!/usr/bin/env bash
# Runs one command inside a Wine session of its own: a private copy of a Wine
# prefix and a private Xvfb display, both removed afterwards. Exits with the
# command's exit code.
#
#   wine-session.sh [--dpi N] [--hold-desktop HOLDER_EXE] -- command [args...]
#
# With --hold-desktop the holder (tests/e2e/desktop/desktop_holder.cpp) runs
# for the whole session, and the command starts only once the desktop is up:
# Wine gives no window to a program whose first window waits too long for a
# desktop that is still starting.
#
# The command sees WINEPREFIX, DISPLAY and WINEDEBUG=-all. Making a prefix costs
# about 15 s, so one template per build tree is made once and copied.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
template=${QUORVELL_WINE_TEMPLATE:-$root/build/wine-template}

dpi=""
holder=""
while (($#)); do
  case "$1" in
    --dpi) dpi=$2; shift 2 ;;
    --hold-desktop) holder=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "wine-session: unknown option $1" >&2; exit 2 ;;
  esac
done
(($#)) || { echo "wine-session: no command" >&2; exit 2; }

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

mkdir -p "$(dirname "$template")"
(
  flock 9
  if [[ ! -f "$template/system.reg" ]]; then
    rm -rf "$template"
    WINEPREFIX="$template" wineboot -i >/dev/null 2>&1
    WINEPREFIX="$template" wineserver -w
  fi
) 9>"$template.lock"

session=$(mktemp -d /tmp/quorvell-wine.XXXXXX)
prefix="$session/prefix"
xvfb_pid=""
cleanup() {
  WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" >/dev/null 2>&1 || true
  wait 2>/dev/null || true
  rm -rf "$session"
}
trap cleanup EXIT

cp -a "$template" "$prefix"
export WINEPREFIX="$prefix"

# Xvfb picks a free display itself and writes its number to the pipe.
mkfifo "$session/displayfd"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$session/displayfd" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 20 display <"$session/displayfd" || { echo "wine-session: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"

if [[ -n "$dpi" ]]; then
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wineserver -w
fi

if [[ -n "$holder" ]]; then
  wine "$holder" </dev/null >"$session/desktop" 2>/dev/null &
  holder_pid=$!
  for _ in $(seq 1300); do
    if [[ -s "$session/desktop" ]] || ! kill -0 "$holder_pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  grep -q "^ready" "$session/desktop" 2>/dev/null ||
    { echo "wine-session: the desktop did not start" >&2; exit 1; }
fi

set +e
"$@"
rc=$?
set -e
exit $rc
