#!/usr/bin/env bash
# Installs everything the build and the tests need on a fresh Debian 12 machine.
# Idempotent: each step checks whether its result is already there.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"
source "$here/debian-source.sh"

log() { printf '[setup] %s\n' "$*" >&2; }

need_root() {
  if [ "$(id -u)" != 0 ]; then
    log "package installation needs root; run as root or with sudo"
    exit 1
  fi
}

PACKAGES=(
  cmake ninja-build make g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix mingw-w64-tools
  libz-mingw-w64-dev dpkg-dev
  wine wine64 wine32:i386 xvfb xauth libgl1-mesa-dri:i386 libglx-mesa0:i386 libgl1:i386 fonts-wqy-microhei
  googletest libspdlog-dev libfmt-dev nlohmann-json3-dev libstb-dev python3 openssl
)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && { log "packages present"; return; }
  need_root
  log "installing: ${missing[*]}"
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${PACKAGES[@]}"
}

build_curl() {
  local arch=x86_64-w64-mingw32
  debsrc_find curl
  if [ -n "$DEBSRC_VERSION" ] && [ -f "$VMPC_CACHE/curl-$DEBSRC_VERSION-$arch/lib/libcurl.a" ]; then
    log "libcurl $DEBSRC_VERSION for $arch cached"
    ln -sfn "$VMPC_CACHE/curl-$DEBSRC_VERSION-$arch" "$VMPC_CACHE/curl-$arch"
    return
  fi
  debsrc_refresh curl
  local version="$DEBSRC_VERSION"
  [ -n "$version" ] || { log "no curl source package found"; exit 1; }
  local prefix="$VMPC_CACHE/curl-$version-$arch"
  local work="$VMPC_CACHE/curl-src"
  local src
  src="$(debsrc_fetch curl "$work")"
  log "building libcurl $version for $arch"
  (
    cd "$src"
    [ -x configure ] || autoreconf -fi >&2
    ./configure --host=$arch --prefix="$prefix" \
      --disable-shared --enable-static --with-schannel --with-zlib=/usr/$arch \
      --enable-http --disable-ftp --disable-file --disable-ldap --disable-ldaps --disable-rtsp \
      --disable-dict --disable-telnet --disable-tftp --disable-pop3 --disable-imap --disable-smb \
      --disable-smtp --disable-gopher --disable-mqtt --disable-manual --disable-docs \
      --without-libpsl --without-brotli --without-zstd --without-nghttp2 --without-libidn2 \
      --without-librtmp --without-libssh2 --disable-ntlm-wb --enable-threaded-resolver \
      CFLAGS="-O2" >"$work/configure.log" 2>&1 || { tail -n 40 "$work/configure.log" >&2; exit 1; }
    make -C lib -j"$(nproc)" >"$work/make.log" 2>&1 || { tail -n 40 "$work/make.log" >&2; exit 1; }
    make -C lib install >/dev/null
    make -C include install >/dev/null
  )
  rm -rf "$work"
  ln -sfn "$prefix" "$VMPC_CACHE/curl-$arch"
  log "libcurl installed in $prefix"
}

# Xvfb runs no window manager, so Wine must not leave windows to one: a
# managed window that is hidden or destroyed waits two seconds for a window
# manager that never answers.
unmanage_windows() {
  [ -f "$WINEPREFIX/.vmpc-unmanaged" ] && return
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  wineserver -w
  touch "$WINEPREFIX/.vmpc-unmanaged"
}

setup_wine_prefix() {
  if [ -f "$WINEPREFIX/.vmpc-ready" ]; then
    log "wine prefix ready"
    unmanage_windows
    return
  fi
  log "creating wine prefix $WINEPREFIX"
  mkdir -p "$(dirname "$WINEPREFIX")"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  # No crash dialog: a crashed test must end, not wait for a click.
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  wineserver -w
  [ -d "$WINEPREFIX/drive_c/windows/syswow64" ] || { log "wine prefix lacks 32-bit support"; exit 1; }
  unmanage_windows
  touch "$WINEPREFIX/.vmpc-ready"
}

mkdir -p "$VMPC_CACHE"
install_packages
build_curl
setup_wine_prefix
log "done"
