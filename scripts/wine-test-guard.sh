#!/usr/bin/env bash
# Runs one GoogleTest binary under Wine. Wine's exit code is not enough: a
# 64-bit stack overflow still exits with 0, so a crash line or a missing
# GoogleTest summary fails the test as well.
set -u
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
# Wine here has no preloader: with address randomisation a new process now and
# then dies before it runs ("failed to map the shared user data").
# The output goes to a file, shown as it grows, and the run ends with the
# program: read through a pipe to its end, it would wait for every process
# the program started that inherited the pipe. Wine's desktop process,
# started by the first program that needs a desktop, lives until no program
# has used the desktop for a moment, which the other tests of a run can put
# off for minutes.
setarch "$(uname -m)" -R wine "$@" >"$out" 2>&1 </dev/null &
program=$!
tail -n +1 -f -s 0.1 --pid="$program" "$out"
wait "$program"
rc=$?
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
