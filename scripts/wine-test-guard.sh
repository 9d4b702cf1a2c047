#!/usr/bin/env bash
# Runs one GoogleTest binary under Wine. Wine's exit code is not enough: a
# 64-bit stack overflow still exits with 0, so a crash line or a missing
# GoogleTest summary fails the test as well.
set -u
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
# Wine here has no preloader: with address randomisation a new process now and
# then dies before it runs ("failed to map the shared user data").
setarch "$(uname -m)" -R wine "$@" 2>&1 | tee "$out"
rc=${PIPESTATUS[0]}
if grep -q 'wine: Unhandled' "$out"; then
  echo "wine-test-guard: the program crashed" >&2
  exit 1
fi
if ! grep -Eq '^\[==========\] [0-9]+ tests? from [0-9]+ test (suite|case)s? ran' "$out"; then
  echo "wine-test-guard: no GoogleTest summary in the output" >&2
  exit 1
fi
if grep -q '^\[  FAILED  \]' "$out"; then
  exit 1
fi
exit "$rc"
