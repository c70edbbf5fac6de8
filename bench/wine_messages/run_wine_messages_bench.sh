#!/usr/bin/env bash
# Runs the routing benchmark under Wine inside a Wine session
# (scripts/wine-session.sh):
#
#   run_wine_messages_bench.sh WINE_MESSAGES_BENCH_EXE [options...]
#
# A Unix path; the options go to wine_messages_bench (--pairs N, --warmup N,
# --batch-ms N).
#
# As for the start-up benchmark, the session gets a Wine virtual desktop, so
# that both programs' windows are the desktop's and not the X display's. The
# theme setting is made readable, so that a colourisation change does the
# whole of its work (the read and the frame attribute) on both sides.
set -euo pipefail
(($# >= 1)) || { echo "usage: run_wine_messages_bench.sh WINE_MESSAGES_BENCH_EXE [options...]" >&2; exit 2; }
: "${WINEPREFIX:?run inside scripts/wine-session.sh}"
bench=$1
shift

# The engine's trace would add file writes to every font reload.
unset QUORVELL_ENGINE_TRACE QUORVELL_ENGINE_FRAME_DELAY_MS

wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1920x1080 /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' \
  /v AppsUseLightTheme /t REG_DWORD /d 1 /f >/dev/null 2>&1
wineserver -w

exec wine "$bench" "$@"
