#!/usr/bin/env bash
# Measures the 90/10 mix through HAProxy with 1, 2 and 3 servers on one PostgreSQL, all on
# loopback: how the rate grows with servers when the database is shared. A benchmark, not a
# test: ./test never runs it.
#
#   bench/server/run-scale.sh
#
# Settings (environment): BUILD (default build/release), WORK (build/bench-scale), PLAYERS
# (100000), RUN_SECONDS (8), CONNECTIONS (96), CPUS_PER_SERVER (2, servers from core 0 up), THREADS
# (request threads and PostgreSQL connections per server, 16),
# PROXY_CPUS (6-7), LOAD_CPUS (8-10), DB_CPUS (11-14). The Release build must exist.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD:-$root/build/release}
work=${WORK:-$root/build/bench-scale}
players=${PLAYERS:-100000}
seconds=${RUN_SECONDS:-8}
connections=${CONNECTIONS:-96}
per_server=${CPUS_PER_SERVER:-2}
threads=${THREADS:-16}
proxy_cpus=${PROXY_CPUS:-6-7}
load_cpus=${LOAD_CPUS:-8-10}
db_cpus=${DB_CPUS:-11-14}

mkdir -p "$work"
salt="$work/salt"
printf 'k3yT4rnw1ck!\n' > "$salt"
results="$work/results.txt"
pids=()
pg_data="$work/pg-$players"
pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
as_postgres() {
    local tool=$1; shift
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$pg_bin/$tool" "$@"; else "$pg_bin/$tool" "$@"; fi
}

stop_all() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    pids=()
}
cleanup() {
    stop_all
    as_postgres pg_ctl -D "$pg_data" -m fast -w stop >/dev/null 2>&1 || true
}
trap cleanup EXIT

pg_port=$((20000 + RANDOM % 20000))
if [ ! -f "$pg_data/PG_VERSION" ]; then
    mkdir -p "$pg_data"
    [ "$(id -u)" -eq 0 ] && chown postgres "$pg_data"
    as_postgres initdb -D "$pg_data" -U tarnwick -A trust -E UTF8 --locale=C >/dev/null
fi
# As run-bench.sh: synchronous_commit=off keeps a commit through a crash of either process.
taskset -c "$db_cpus" runuser -u postgres -- "$pg_bin/pg_ctl" -D "$pg_data" -l "$pg_data/server.log" -w -o \
    "-p $pg_port -k $pg_data -c listen_addresses=127.0.0.1 -c shared_buffers=1GB -c synchronous_commit=off -c max_connections=500" \
    start >/dev/null
url="postgresql://tarnwick@127.0.0.1:$pg_port/postgres"
if [ ! -f "$pg_data/seeded" ]; then
    "$build/bench/server/leaderboard_seed" --db "$url" --players "$players" 2>/dev/null
    touch "$pg_data/seeded"
fi
"$pg_bin/psql" -q -h 127.0.0.1 -p "$pg_port" -U tarnwick postgres -c 'VACUUM (ANALYZE)'

# CPU time so far, in clock ticks, of PostgreSQL's processes and of the servers.
db_ticks() {
    local postmaster
    postmaster=$(head -1 "$pg_data/postmaster.pid")
    { cat /proc/[0-9]*/stat 2>/dev/null || true; } |
        awk -v pm="$postmaster" '$1 == pm || $4 == pm {t += $14 + $15} END {print t + 0}'
}
server_ticks() {
    local pid t=0
    for pid in "${pids[@]}"; do
        [ -r "/proc/$pid/stat" ] && t=$(( t + $(awk '{print $14 + $15}' "/proc/$pid/stat") ))
    done
    echo "$t"
}
per_request() { awk -v t="$1" -v r="$2" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.0fus/request", t * 1e6 / hz / r}'; }

# start_server INDEX: on its own cores; sets port to its form port.
start_server() {
    local i=$1 first=$(( $1 * per_server )) log="$work/server-$1.log"
    port=""
    taskset -c "$first-$(( first + per_server - 1 ))" "$build/server/tarnwick-server" --listen 127.0.0.1:0 \
        --json-listen 127.0.0.1:0 --salt-file "$salt" --no-access-log --db "$url" --threads "$threads" --pool-size "$threads" 2> "$log" &
    pids+=($!)
    for _ in $(seq 100); do
        port=$(grep -o 'form service on [^ ]*:[0-9]*' "$log" | grep -o '[0-9]*$' || true)
        [ -n "$port" ] && return 0
        sleep 0.1
    done
    echo "server $i did not start:" >&2; cat "$log" >&2; exit 1
}

echo "# $(date -u +%FT%TZ) players=$players connections=$connections seconds=$seconds per_server=$per_server" \
     "proxy_cpus=$proxy_cpus load_cpus=$load_cpus db_cpus=$db_cpus loadavg=$(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$results"
for n in 1 2 3; do
    lb_port=$((40000 + RANDOM % 20000))
    config="$work/haproxy-$n.cfg"
    ports=()
    for i in $(seq 0 $((n - 1))); do start_server "$i"; ports+=("$port"); done
    {
        printf 'global\n  maxconn 4000\n  nbthread 2\ndefaults\n  mode http\n  timeout connect 1s\n'
        printf '  timeout client 30s\n  timeout server 10s\n  http-reuse always\n'
        printf 'frontend board\n  bind 127.0.0.1:%s\n  default_backend servers\n' "$lb_port"
        printf 'backend servers\n  balance roundrobin\n  option httpchk GET /healthz\n'
        for i in $(seq 0 $((n - 1))); do
            printf '  server s%s 127.0.0.1:%s check inter 1s\n' "$i" "${ports[$i]}"
        done
    } > "$config"
    taskset -c "$proxy_cpus" haproxy -db -f "$config" 2> "$work/haproxy-$n.log" &
    pids+=($!)
    # Until HAProxy has every server up (or 10 s).
    for _ in $(seq 100); do
        [ "$(curl -s "http://127.0.0.1:$lb_port/healthz" || true)" = ok ] && break
        sleep 0.1
    done
    sleep 1
    taskset -c "$load_cpus" "$build/bench/server/leaderboard_load" --port "$lb_port" --salt-file "$salt" --mode get \
        --connections "$connections" --seconds 3 --players "$players" > /dev/null
    db_before=$(db_ticks); servers_before=$(server_ticks)
    line=$(taskset -c "$load_cpus" "$build/bench/server/leaderboard_load" --port "$lb_port" --salt-file "$salt" \
        --mode mix --connections "$connections" --seconds "$seconds" --players "$players" --label "haproxy-$n-servers")
    requests=$(echo "$line" | grep -o 'requests=[0-9]*' | cut -d= -f2)
    echo "$line db_cpu=$(per_request $(( $(db_ticks) - db_before )) "$requests")" \
         "servers_and_proxy_cpu=$(per_request $(( $(server_ticks) - servers_before )) "$requests")" | tee -a "$results"
    stop_all
done
