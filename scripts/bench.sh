#!/usr/bin/env bash
# Runs every benchmark program under Wine and prints its figures. Build first
# (scripts/build.sh); benchmarks are not part of the test run.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"
source "$here/debian-source.sh"
source "$here/session.sh"

# The markup parser is measured beside pugixml, built from Debian's source
# package into the cache and compiled into the benchmark program only.
pugixml_source() {
  debsrc_find pugixml
  local dir="$VMPC_CACHE/pugixml-$DEBSRC_VERSION"
  if [ -z "$DEBSRC_VERSION" ] || [ ! -f "$dir/src/pugixml.cpp" ]; then
    debsrc_refresh pugixml
    [ -n "$DEBSRC_VERSION" ] || { echo "no pugixml source package found" >&2; return 1; }
    dir="$VMPC_CACHE/pugixml-$DEBSRC_VERSION"
    local src
    src="$(debsrc_fetch pugixml "$VMPC_CACHE/pugixml-src")"
    rm -rf "$dir"
    mv "$src" "$dir"
    rm -rf "$VMPC_CACHE/pugixml-src"
  fi
  echo "$dir"
}

pugixml_dir="$(pugixml_source)"
cmake -S "$REPO_ROOT" -B "$BUILD_ROOT/win32" -DZORVIK_BENCH_PUGIXML_DIR="$pugixml_dir" >/dev/null
cmake --build "$BUILD_ROOT/win32" --target zorvik_bench_xml >/dev/null

start_session
# Without address randomisation, as in the tests: with it a new Wine process
# now and then dies before it runs.
setarch "$(uname -m)" -R wine "$BUILD_ROOT/win32/tests/zorvik/zorvik_bench_zip.exe"
setarch "$(uname -m)" -R wine "$BUILD_ROOT/win32/tests/zorvik/zorvik_bench_xml.exe"
setarch "$(uname -m)" -R wine "$BUILD_ROOT/win32/tests/zorvik/zorvik_bench_layout.exe"
setarch "$(uname -m)" -R wine "$BUILD_ROOT/win32/tests/zorvik/zorvik_bench_paint.exe"
setarch "$(uname -m)" -R wine "$BUILD_ROOT/win32/tests/zorvik/zorvik_bench_builder.exe"
setarch "$(uname -m)" -R wine "$BUILD_ROOT/win32/tests/zorvik/render/zorvik_bench_image_cache.exe"
setarch "$(uname -m)" -R wine "$BUILD_ROOT/win32/tests/zorvik/motion/zorvik_bench_motion.exe"
setarch "$(uname -m)" -R wine "$BUILD_ROOT/win32/tests/zorvik/lists/zorvik_bench_list.exe"
VMPC_BUILD_DIR="$BUILD_ROOT/win64" python3 "$REPO_ROOT/tests/sdk/bench_reporter.py"
# Three runs of each shape: the machine's other work shows as spread between them.
VMPC_BUILD_DIR="$BUILD_ROOT/win64" python3 "$REPO_ROOT/tests/sdk/bench_report_threads.py" 3
VMPC_BUILD_DIR="$BUILD_ROOT/win32" PYTHONPATH="$REPO_ROOT/tests/lib" python3 "$REPO_ROOT/tests/preview/bench_first_paint.py"
