#!/usr/bin/env bash
# Builds both architectures; deliverables land in dist/win64 and dist/win32.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"
[ "${VMPC_SKIP_SETUP:-0}" = 1 ] || bash "$here/setup.sh"

for arch in win64:x86_64 win32:i686; do
  dir="$BUILD_ROOT/${arch%%:*}"
  toolchain="$REPO_ROOT/cmake/toolchain-${arch##*:}-w64-mingw32.cmake"
  # Configured every time (a second or two): parts that appear later are only
  # picked up by a fresh configure.
  cmake -S "$REPO_ROOT" -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
done
