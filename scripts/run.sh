#!/usr/bin/env bash
# Builds the Windows bundle if needed and starts quorvell.exe under Wine.
set -euo pipefail
echo "run: the Windows bundle is not built yet" >&2
exit 1
