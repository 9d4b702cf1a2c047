# Start and stop of what a test or demo run needs while it lasts: a private
# Xvfb display and a persistent wineserver. Source it after env.sh.

VMPC_XVFB_PID=""

# Xvfb picks a free display itself (-displayfd) and writes its number once it
# accepts connections: lock files only tell of this machine's servers, while
# servers of other containers, or runs starting at the same moment, may hold
# a display's socket name without one.
start_display() {
  local out
  out="$(mktemp -d)"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" 2>"$out/log" &
  VMPC_XVFB_PID=$!
  local i n=""
  for i in $(seq 1 300); do
    n="$(head -n1 "$out/display" 2>/dev/null || true)"
    # A number counts once its line is whole.
    if [ -n "$n" ] && [ "$(wc -l <"$out/display")" -ge 1 ]; then
      export DISPLAY=":$n"
      rm -rf "$out"
      return 0
    fi
    kill -0 "$VMPC_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill "$VMPC_XVFB_PID" 2>/dev/null || true
  wait "$VMPC_XVFB_PID" 2>/dev/null || true
  VMPC_XVFB_PID=""
  echo "could not start Xvfb:" >&2
  sed 's/^/  /' "$out/log" >&2
  [ "$i" -lt 300 ] || echo "  (no display was ready after 30 s)" >&2
  rm -rf "$out"
  return 1
}

# The first start of a prefix is slow; a server kept alive makes every later
# process start take a fraction of a second.
start_wineserver() {
  if [ ! -d "$WINEPREFIX" ]; then
    echo "no Wine prefix at $WINEPREFIX: run scripts/setup.sh first" >&2
    return 1
  fi
  # A server of an earlier run on this prefix may still be shutting down and
  # refuse a second one for a moment.
  local i
  for i in 1 2 3 4 5; do
    wineserver -p >/dev/null 2>&1 && break
    [ "$i" = 5 ] && { echo "could not start wineserver for $WINEPREFIX" >&2; return 1; }
    wineserver -w >/dev/null 2>&1 || true
    sleep 1
  done
  wine cmd /c exit >/dev/null 2>&1 || true
}

stop_session() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$VMPC_XVFB_PID" ]; then
    kill "$VMPC_XVFB_PID" 2>/dev/null || true
    wait "$VMPC_XVFB_PID" 2>/dev/null || true
  fi
}

start_session() {
  trap stop_session EXIT
  start_display
  start_wineserver
}
