#!/usr/bin/env bash
# Runs the start-up benchmark inside a Wine session (scripts/wine-session.sh):
#
#   run_startup_bench.sh STARTUP_BENCH_EXE BARE_EXE QUORVELL_EXE [options...]
#
# Unix paths; the options go to startup_bench (--pairs N, --warmup N).
#
# The session gets a Wine virtual desktop first. Without a window manager on
# the X display, Wine waits two seconds for every shown window that is hidden
# again (its destruction at WM_CLOSE included) before it gives up; inside a
# virtual desktop no such wait happens, so the time to exit is the programs'
# own and not a constant of the X setup.
set -euo pipefail
(($# >= 3)) || { echo "usage: run_startup_bench.sh STARTUP_BENCH_EXE BARE_EXE QUORVELL_EXE [options...]" >&2; exit 2; }
: "${WINEPREFIX:?run inside scripts/wine-session.sh}"
launcher=$1 bare=$2 quorvell=$3
shift 3

# The engine's trace would add file writes to quorvell's side only.
unset QUORVELL_ENGINE_TRACE QUORVELL_ENGINE_FRAME_DELAY_MS QUORVELL_ENGINE_FRAME_INTERVAL_MS

wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1920x1080 /f >/dev/null 2>&1
wineserver -w

windows_path() { printf 'Z:%s' "$(realpath "$1" | tr / '\\')"; }
exec wine "$launcher" "$@" "$(windows_path "$bare")" "$(windows_path "$quorvell")"
