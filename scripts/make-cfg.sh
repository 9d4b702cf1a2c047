#!/usr/bin/env bash
# Enciphers a JSON settings file into the cfg.dat that VMPCSDK reads beside
# itself:   scripts/make-cfg.sh SETTINGS.json SDK_VERSION > cfg.dat
# SDK_VERSION is the file version of the VMPCSDK.dll that will read it (the
# key follows it). Only openssl does the work, never the SDK's own code.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 SETTINGS.json SDK_VERSION > cfg.dat" >&2
  exit 2
fi
settings="$1"
version="$2"
if [ ! -r "$settings" ] || [ -d "$settings" ]; then
  echo "$0: cannot read settings file '$settings'" >&2
  exit 1
fi
if [ -z "$version" ]; then
  echo "$0: SDK_VERSION is empty" >&2
  exit 1
fi

# The key's fixed pieces live in one place, the SDK's own header.
key_header="$(cd "$(dirname "$0")/.." && pwd)/sdk/src/CfgKey.h"
piece() {
  sed -n "s/^constexpr char $1\[\] = \"\(.*\)\";\$/\1/p" "$key_header"
}
head_piece="$(piece kCfgKeyHead)"
tail_piece="$(piece kCfgKeyTail)"
if [ -z "$head_piece" ] || [ -z "$tail_piece" ]; then
  echo "$0: key pieces not found in $key_header" >&2
  exit 1
fi

# The AES-256 key is the 32 characters of the MD5 hex digest, taken as bytes.
digest="$(printf '%s%s%s' "$head_piece" "$version" "$tail_piece" | openssl dgst -md5 -r | cut -c1-32)"
key_hex="$(printf '%s' "$digest" | od -An -tx1 | tr -d ' \n')"
openssl enc -aes-256-ecb -nosalt -K "$key_hex" -base64 -A -in "$settings"
