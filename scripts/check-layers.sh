#!/usr/bin/env bash
# Fails when a file of the framework includes from a layer above its own, so
# that the folders keep showing which files may use which. The layers, lowest
# first: base (needs no window), core (the engine), controls, forms (the
# builder that knows every control). Give another framework root to check
# that instead of zorvik/.
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)/zorvik}"
root="$(cd "$root" && pwd)"
layers=(base core controls forms)

rank_of() {
  local i
  for i in "${!layers[@]}"; do
    [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo -1
}

status=0
checked=0
while IFS= read -r -d '' file; do
  rel="${file#"$root"/}"
  own="${rel%%/*}"
  own_rank="$(rank_of "$own")"
  if [ "$rel" = "$own" ] || [ "$own_rank" = -1 ]; then
    echo "$rel: not inside a layer folder (${layers[*]})" >&2
    status=1
    continue
  fi
  checked=$((checked + 1))
  while IFS=: read -r line target; do
    # Quoted includes resolve beside the file first, then from the root.
    dir="$(dirname "$file")"
    if [ -e "$dir/$target" ]; then
      resolved="$(realpath -m "$dir/$target")"
    elif [ -e "$root/$target" ]; then
      resolved="$(realpath -m "$root/$target")"
    elif [ "$(rank_of "${target%%/*}")" != -1 ]; then
      resolved="$root/$target"  # missing, but named by its layer
    else
      continue  # a system or third-party header
    fi
    case "$resolved" in "$root"/*) ;; *) continue ;; esac
    to="${resolved#"$root"/}"
    to="${to%%/*}"
    to_rank="$(rank_of "$to")"
    if [ "$to_rank" -gt "$own_rank" ]; then
      echo "$rel:$line: includes \"$target\" from $to, a layer above $own" >&2
      status=1
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
           sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/' || true)
done < <(find "$root" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [ $status -eq 0 ]; then
  echo "layers: $checked files include only from their own layer and those below"
fi
exit $status
