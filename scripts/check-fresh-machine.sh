#!/usr/bin/env bash
# Runs .ci/run for a clean clone of main inside a fresh Debian 12 chroot, to
# catch install steps that this machine happens to have already.
# Usage (as root): scripts/check-fresh-machine.sh [CHROOT_DIR]
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
root="${1:-/var/tmp/vmpc-fresh-chroot}"

if [ ! -x "$root/bin/bash" ]; then
  command -v debootstrap >/dev/null || apt-get install -y -q debootstrap
  debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
fi
cp /etc/resolv.conf "$root/etc/"

mounted=()
cleanup() {
  local i
  for ((i=${#mounted[@]}-1; i>=0; i--)); do umount "${mounted[$i]}" || true; done
}
trap cleanup EXIT
for d in proc sys dev dev/pts dev/shm; do
  mount --bind "/$d" "$root/$d"
  mounted+=("$root/$d")
done

rm -rf "$root/work" "$root/root/.cache/vmpc-build"
mkdir -p "$root/work"
git clone -q --branch main "$repo" "$root/work/main"
chroot "$root" /bin/bash -c 'cd /work/main && export HOME=/root && time bash .ci/run'
