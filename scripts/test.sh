#!/usr/bin/env bash
# Installs what is missing, builds both architectures and runs every test
# under Wine on a display of its own.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"
source "$here/session.sh"

bash "$here/setup.sh"
status=0
summary=()
# The framework's folders are layers; an include from a higher one fails the run.
if layers="$(bash "$here/check-layers.sh" 2>&1)"; then
  summary+=("$layers")
else
  echo "$layers" >&2
  summary+=("layers: includes from a higher layer (scripts/check-layers.sh)")
  status=1
fi

VMPC_SKIP_SETUP=1 bash "$here/build.sh"
start_session

# A filter such as "-R sdk" may match nothing in one architecture; only an
# unfiltered run must find tests in both.
no_tests=error
[ $# -gt 0 ] && no_tests=ignore
for arch in win64 win32; do
  log="$BUILD_ROOT/$arch/ctest-summary.log"
  if ctest --test-dir "$BUILD_ROOT/$arch" --output-on-failure --parallel "$(nproc)" --no-tests=$no_tests "$@" \
      | tee "$log"; then
    :
  else
    status=1
  fi
  summary+=("$arch: $(grep -E 'tests passed|No tests were found' "$log" | tail -n1 || echo 'no tests matched')")
done

echo
for line in "${summary[@]}"; do echo "$line"; done
if [ $status -eq 0 ]; then echo "ALL TESTS PASSED"; else echo "TESTS FAILED"; fi
exit $status
