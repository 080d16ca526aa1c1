# Sourced: exports the loopback ports of the desktop tests' fixture servers
# (ORVELLO_FIXTURE_PLAYER_PORT, ORVELLO_FIXTURE_API_PORT,
# ORVELLO_FIXTURE_STREAM_PORT), which the fixture programs are built with.
# A port set in the environment is used as it is. The others are taken now:
# free ports below the range the system hands out to outgoing connections,
# each held by a lock for as long as this shell and its children live, so a
# second run beside this one never takes them, not even between two tests.
# The ports of the last fixture build are taken again while they are free:
# the fixture programs then need no rebuild. Needs $TEST_BUILD.

fixture_port_free() {
  node -e '
    const server = require("node:net").createServer();
    server.once("error", () => process.exit(1));
    server.listen(Number(process.argv[1]), "127.0.0.1", () => server.close());
  ' "$1"
}

# Takes port $1 unless it is one of the given ones, another run holds it or
# something listens on it.
fixture_port_take() {
  local fd
  case " $ORVELLO_FIXTURE_PLAYER_PORT $ORVELLO_FIXTURE_API_PORT $ORVELLO_FIXTURE_STREAM_PORT ${fixture_ports[*]} " in
    *" $1 "*) return 1 ;;
  esac
  { exec {fd}>>"/tmp/orvello-fixture-port-$1.lock"; } 2>/dev/null || return 1
  if flock -n "$fd" && fixture_port_free "$1"; then
    fixture_ports+=("$1")
    return 0
  fi
  exec {fd}>&-
  return 1
}

# Takes three ports into $fixture_ports: the last fixture build's while they
# are free, else new ones.
fixture_ports_take() {
  local last=() low port
  fixture_ports=()
  if [ -f "$TEST_BUILD/fixture-ports" ]; then
    read -r -a last <"$TEST_BUILD/fixture-ports"
    for port in "${last[@]}"; do fixture_port_take "$port" || break; done
  fi
  low=$(cut -f1 /proc/sys/net/ipv4/ip_local_port_range 2>/dev/null || echo 32768)
  for _ in $(seq 500); do
    [ ${#fixture_ports[@]} -ge 3 ] && return 0
    fixture_port_take $((10000 + RANDOM % (low - 10000))) || true
  done
  echo "fixture ports: found no free loopback ports" >&2
  return 1
}

: "${ORVELLO_FIXTURE_PLAYER_PORT:=}" "${ORVELLO_FIXTURE_API_PORT:=}" "${ORVELLO_FIXTURE_STREAM_PORT:=}"
if [ -z "$ORVELLO_FIXTURE_PLAYER_PORT" ] || [ -z "$ORVELLO_FIXTURE_API_PORT" ] || [ -z "$ORVELLO_FIXTURE_STREAM_PORT" ]; then
  fixture_ports_take
  : "${ORVELLO_FIXTURE_PLAYER_PORT:=${fixture_ports[0]}}" "${ORVELLO_FIXTURE_API_PORT:=${fixture_ports[1]}}"
  : "${ORVELLO_FIXTURE_STREAM_PORT:=${fixture_ports[2]}}"
fi
export ORVELLO_FIXTURE_PLAYER_PORT ORVELLO_FIXTURE_API_PORT ORVELLO_FIXTURE_STREAM_PORT
