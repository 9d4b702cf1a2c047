#!/usr/bin/env bash
# Runs every benchmark program under Wine and prints its figures. Build first
# (scripts/build.sh); benchmarks are not part of the test run.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"
source "$here/session.sh"
start_session

# Without address randomisation, as in the tests: with it a new Wine process
# now and then dies before it runs.
setarch "$(uname -m)" -R wine "$BUILD_ROOT/win32/tests/zorvik/zorvik_bench_zip.exe"
setarch "$(uname -m)" -R wine "$BUILD_ROOT/win32/tests/zorvik/zorvik_bench_xml.exe"
setarch "$(uname -m)" -R wine "$BUILD_ROOT/win32/tests/zorvik/zorvik_bench_layout.exe"
setarch "$(uname -m)" -R wine "$BUILD_ROOT/win32/tests/zorvik/zorvik_bench_paint.exe"
setarch "$(uname -m)" -R wine "$BUILD_ROOT/win32/tests/zorvik/render/zorvik_bench_image_cache.exe"
VMPC_BUILD_DIR="$BUILD_ROOT/win64" python3 "$REPO_ROOT/tests/sdk/bench_reporter.py"
VMPC_BUILD_DIR="$BUILD_ROOT/win32" PYTHONPATH="$REPO_ROOT/tests/lib" python3 "$REPO_ROOT/tests/preview/bench_first_paint.py"
