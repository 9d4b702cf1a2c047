#!/usr/bin/env bash
# The main job: builds every deliverable and shows each one at work under Wine.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"
source "$here/session.sh"

bash "$here/build.sh"
start_session

echo "== VolumeGauge C:"
wine "$REPO_ROOT/dist/win64/VolumeGauge.exe" C:
echo

echo "== ZorvikPreview: the sample skin from its folder, zipped in the sample host, and its controls gallery"
VMPC_BUILD_DIR="$BUILD_ROOT/win32" VMPC_DIST_DIR="$REPO_ROOT/dist/win32" \
  python3 "$here/demo-preview.py" "$BUILD_ROOT/demo"
echo

echo "== VMPCSDK: the sample game against the stand-in platform"
python3 "$here/demo-sdk.py"
