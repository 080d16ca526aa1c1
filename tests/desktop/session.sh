#!/usr/bin/env bash
# A desktop session for the tests: a virtual X display, a window manager and
# a notification server, all ended (by process id) when COMMAND ends.
# Run inside dbus-run-session. Usage: session.sh COMMAND...
set -uo pipefail

pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  [ -n "$workdir" ] && rm -rf "$workdir"
}
workdir=""
trap cleanup EXIT

workdir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$workdir/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 200); do [ -s "$workdir/display" ] && break; sleep 0.05; done
[ -s "$workdir/display" ] || { echo "session: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$workdir/display")"

# Services the bus starts on demand get this display too.
dbus-update-activation-environment DISPLAY >/dev/null 2>&1

openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
# A notification server that reads markup in bodies, as most desktops' do.
printf '[global]\n    markup = full\n' >"$workdir/dunstrc"
dunst -config "$workdir/dunstrc" >/dev/null 2>&1 &
pids+=($!)
# Both announce themselves on the display or the bus; wait until they have.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && dunstctl is-paused >/dev/null 2>&1 && break
  sleep 0.05
done

"$@"
exit $?
