# Start and stop of what a test or demo run needs while it lasts: a private
# Xvfb display and a persistent wineserver. Source it after env.sh.

VMPC_XVFB_PID=""

start_display() {
  local n
  for n in $(seq 91 140); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    VMPC_XVFB_PID=$!
    local i
    for i in $(seq 1 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && { export DISPLAY=":$n"; return 0; }
      kill -0 "$VMPC_XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
    kill "$VMPC_XVFB_PID" 2>/dev/null
  done
  echo "could not start Xvfb" >&2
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
