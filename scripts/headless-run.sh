#!/usr/bin/env bash
# The part of scripts/run.sh that runs inside a Wine session on a virtual
# display: starts quorvell.exe, waits for its window, saves a screenshot,
# closes the window and reports the exit code.
#
#   headless-run.sh EXECUTABLE PROBE SCREENSHOT_FOLDER [arguments...]
#
# A bundle that lacks a library the program loads is not started: the missing
# libraries are named and the exit status is 53, as Wine's loader would end
# it. When the loader still refuses the start (status 53), the script says so
# and names the bundle's libraries that are present but not loadable.
set -euo pipefail
executable=$1 probe=$2 screenshots=$3
shift 3
check=(/usr/bin/python3 "$(dirname "$0")/check-bundle.py")
system="$WINEPREFIX/drive_c/windows/system32"

"${check[@]}" "$executable" "$system" || exit $?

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
if ((code == 53)); then
  "${check[@]}" --refused "$code" "$executable" "$system" || true
fi
echo "quorvell.exe exited with code $code"
exit "$code"
