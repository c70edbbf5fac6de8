#!/usr/bin/env bash
# The part of scripts/run.sh that runs inside a Wine session on a virtual
# display: starts quorvell.exe, waits for its window, saves a screenshot,
# closes the window and reports the exit code.
#
#   headless-run.sh EXECUTABLE PROBE SCREENSHOT_FOLDER [arguments...]
set -euo pipefail
executable=$1 probe=$2 screenshots=$3
shift 3

wine "$executable" "$@" &
pid=$!

# The window shows itself at the first frame; a start that fails ends the
# program instead, so look for both.
shown=""
for _ in $(seq 60); do
  if ! kill -0 "$pid" 2>/dev/null; then break; fi
  if wine "$probe" wait-visible 1000 >/dev/null 2>&1; then shown=yes; break; fi
done

if [[ -n "$shown" ]]; then
  sleep 1  # let the view finish painting
  mkdir -p "$screenshots"
  shot="$screenshots/quorvell-$(date +%Y%m%d-%H%M%S).png"
  import -window root "$shot"
  echo "screenshot: $shot"
  wine "$probe" post 16 >/dev/null  # WM_CLOSE
elif kill -0 "$pid" 2>/dev/null; then
  echo "run: the window did not appear; stopping quorvell.exe" >&2
  kill "$pid"
fi

set +e
wait "$pid"
code=$?
set -e
echo "quorvell.exe exited with code $code"
exit "$code"
