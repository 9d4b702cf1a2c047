# Shared settings for the build, test and demo scripts; source it, don't run it.
# Everything cached lives outside the work tree so that a clean checkout reuses it.
VMPC_CACHE="${VMPC_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vmpc-build}"
export VMPC_CACHE
export WINEPREFIX="${WINEPREFIX:-$VMPC_CACHE/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
# Skip the Mono and Gecko installers: nothing here needs them and they stall wineboot.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEARCH=win64
REPO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export REPO_ROOT
BUILD_ROOT="${BUILD_ROOT:-$REPO_ROOT/build}"
export BUILD_ROOT
