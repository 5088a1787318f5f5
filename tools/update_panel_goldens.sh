#!/usr/bin/env bash
# Rewrites the reviewed panel pictures in tests/panels/golden from the current
# painters. Review the result as a diff (e.g. convert the .ppm files to PNG)
# before committing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build" test >/dev/null
SKIFF_UPDATE_GOLDENS=1 "$root/build/test/tests/status_panels_test" --gtest_filter='*Golden*'
ls -l "$root/tests/panels/golden"
