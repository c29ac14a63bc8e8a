#!/usr/bin/env bash
# Measures tarnwick-server under load: a top-20 get, an upload, a 90/10 mix, a get with the 5 rows
# around the caller and a 20-row page from a random place, on SQLite and on
# PostgreSQL with PLAYERS players stored, plus the floor (the server's own listener answering a
# fixed text) and the server's peak memory; and under attack (SQLite): the peak memory while 100
# connections send endless headers, and an honest get's latency while 1,000 idle and 200
# slowloris connections are held open; and the admin reset of a whole board of PLAYERS rows on a
# copy of the SQLite store while gets of that board go on (reset); and a board of PLAYERS rows
# whose reset schedule comes while gets of it go on (weekly: the schedule is set to fire a few
# minutes after the start, the gets span it). A benchmark, not a test:
# ./test never runs it.
#
#   bench/server/run-bench.sh [sqlite] [postgres] [floor] [attack] [reset] [weekly]   (all by default)
#
# Settings (environment): BUILD (default build/release), WORK (build/bench-server), PLAYERS
# (1000000), RUN_SECONDS (8), CONNECTIONS (64), SERVER_CPUS (0-3), LOAD_CPUS (4-5), DB_CPUS (6-7).
# Seeded stores are kept in WORK and reused. The Release build must exist:
#   cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release && cmake --build build/release -j4
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD:-$root/build/release}
work=${WORK:-$root/build/bench-server}
players=${PLAYERS:-1000000}
seconds=${RUN_SECONDS:-8}
connections=${CONNECTIONS:-64}
server_cpus=${SERVER_CPUS:-0-3}
load_cpus=${LOAD_CPUS:-4-5}
db_cpus=${DB_CPUS:-6-7}
parts=("$@")
[ ${#parts[@]} -eq 0 ] && parts=(sqlite postgres floor attack reset weekly)
modes=${MODES:-get upload mix around page}

mkdir -p "$work"
salt="$work/salt"
printf 'k3yT4rnw1ck!\n' > "$salt"
results="$work/results.txt"
server_pid=""
pg_data=""

cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    if [ -n "$pg_data" ]; then as_postgres pg_ctl -D "$pg_data" -m fast -w stop >/dev/null 2>&1 || true; fi
}
trap cleanup EXIT

pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
as_postgres() {
    local tool=$1; shift
    if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$pg_bin/$tool" "$@"; else "$pg_bin/$tool" "$@"; fi
}

# start_server LOG ARGS...: starts a server pinned to SERVER_CPUS, sets server_pid and port.
start_server() {
    local log=$1; shift
    taskset -c "$server_cpus" "$@" 2> "$log" &
    server_pid=$!
    for _ in $(seq 100); do
        port=$(grep -o 'form service on [^ ]*:[0-9]*' "$log" | grep -o '[0-9]*$' || true)
        if [ -n "$port" ]; then
            sample_memory "$server_pid" &
            return 0
        fi
        sleep 0.1
    done
    echo "the server did not start:" >&2; cat "$log" >&2; exit 1
}

# Samples the server's proportional set size while it runs: VmHWM counts the database file once
# for every SQLite connection that maps it, PSS counts each page once.
sample_memory() {
    local pid=$1 peak=0 anon=0
    while kill -0 "$pid" 2>/dev/null; do
        read -r pss panon < <(awk '/^Pss:/ {p=$2} /^Pss_Anon:/ {a=$2} END {print p+0, a+0}' "/proc/$pid/smaps_rollup" 2>/dev/null || echo "0 0")
        [ "$pss" -gt "$peak" ] && peak=$pss
        [ "$panon" -gt "$anon" ] && anon=$panon
        echo "$peak $anon" > "$work/memory.$pid"
        sleep 0.5
    done
}

stop_server() {
    local label=$1
    local hwm
    hwm=$(awk '/VmHWM/ {printf "%.0f MiB", $2 / 1024}' "/proc/$server_pid/status")
    read -r pss anon < "$work/memory.$server_pid"
    kill "$server_pid"; wait "$server_pid" 2>/dev/null || true
    rm -f "$work/memory.$server_pid"
    server_pid=""
    echo "$label memory: peak PSS $((pss / 1024)) MiB (anonymous $((anon / 1024)) MiB), VmHWM $hwm" | tee -a "$results"
}

# The server's CPU time so far, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$server_pid/stat"; }

# One load run; the line ends with the server's CPU time per request, which says what a core
# can carry even when other work on the machine takes some of the cores away.
load() {
    local label=$1 mode=$2 before line requests ticks
    shift 2
    before=$(cpu_ticks)
    line=$(taskset -c "$load_cpus" "$build/bench/server/leaderboard_load" --port "$port" --salt-file "$salt" \
        --mode "$mode" --connections "$connections" --seconds "$seconds" --players "$players" --label "$label" "$@")
    ticks=$(( $(cpu_ticks) - before ))
    requests=$(echo "$line" | grep -o 'requests=[0-9]*' | cut -d= -f2)
    echo "$line server_cpu=$(awk -v t="$ticks" -v r="$requests" -v hz="$(getconf CLK_TCK)" \
        'BEGIN {printf "%.0fus/request", t * 1e6 / hz / r}')" | tee -a "$results"
}

measure() {
    local label=$1; shift
    start_server "$work/$label-server.log" "$build/server/tarnwick-server" --listen 127.0.0.1:0 --json-listen 127.0.0.1:0 \
        --salt-file "$salt" --no-access-log "$@"
    # Warms the caches (the kernel's and each connection's) before anything is counted.
    taskset -c "$load_cpus" "$build/bench/server/leaderboard_load" --port "$port" --salt-file "$salt" --mode get \
        --connections "$connections" --seconds 3 --players "$players" > /dev/null
    for mode in $modes; do load "$label" "$mode"; done
    stop_server "$label"
}

echo "# $(date -u +%FT%TZ) players=$players connections=$connections seconds=$seconds server_cpus=$server_cpus" \
     "load_cpus=$load_cpus db_cpus=$db_cpus loadavg=$(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$results"

for part in "${parts[@]}"; do
    case $part in
    sqlite)
        db="$work/board-$players.sqlite"
        if [ ! -f "$db.seeded" ]; then
            rm -f "$db" "$db-wal" "$db-shm"
            "$build/bench/server/leaderboard_seed" --db "sqlite:$db" --players "$players" 2>/dev/null
            touch "$db.seeded"
        fi
        measure sqlite --db "sqlite:$db"
        ;;
    postgres)
        pg_data="$work/pg-$players"
        pg_port=$((20000 + RANDOM % 20000))
        if [ ! -f "$pg_data/PG_VERSION" ]; then
            mkdir -p "$pg_data"
            [ "$(id -u)" -eq 0 ] && chown postgres "$pg_data"
            as_postgres initdb -D "$pg_data" -U tarnwick -A trust -E UTF8 --locale=C >/dev/null
        fi
        # synchronous_commit=off: a commit survives a crash of the server or of PostgreSQL, as
        # SQLite's WAL with synchronous=NORMAL does; only a power cut can cost the last ones.
        taskset -c "$db_cpus" runuser -u postgres -- "$pg_bin/pg_ctl" -D "$pg_data" -l "$pg_data/server.log" -w -o \
            "-p $pg_port -k $pg_data -c listen_addresses=127.0.0.1 -c shared_buffers=1GB -c synchronous_commit=off -c max_connections=100" \
            start >/dev/null
        url="postgresql://tarnwick@127.0.0.1:$pg_port/postgres"
        if [ ! -f "$pg_data/seeded" ]; then
            taskset -c "$server_cpus" "$build/bench/server/leaderboard_seed" --db "$url" --players "$players" 2>/dev/null
            touch "$pg_data/seeded"
        fi
        # Settles the table as autovacuum would on a running board: a freshly loaded or churned
        # table has no visibility map yet, and every index-only count would visit the table.
        "$pg_bin/psql" -q -h 127.0.0.1 -p "$pg_port" -U tarnwick postgres -c 'VACUUM (ANALYZE)'
        measure postgres --db "$url" --pool-size 16
        as_postgres pg_ctl -D "$pg_data" -m fast -w stop >/dev/null
        pg_data=""
        ;;
    floor)
        start_server "$work/floor.log" "$build/bench/server/leaderboard_floor" --listen-port 0
        load floor get
        stop_server floor
        ;;
    attack)
        db="$work/board-$players.sqlite"
        [ -f "$db.seeded" ] || { echo "attack needs the seeded SQLite board: run the sqlite part first" >&2; exit 1; }
        start_server "$work/attack-server.log" "$build/server/tarnwick-server" --listen 127.0.0.1:0 \
            --json-listen 127.0.0.1:0 --salt-file "$salt" --no-access-log --db "sqlite:$db"
        taskset -c "$load_cpus" "$build/bench/server/leaderboard_load" --port "$port" --salt-file "$salt" --mode get \
            --connections 4 --seconds 3 --players "$players" > /dev/null
        sleep 1
        idle_pss=$(awk '/^Pss:/ {print $2}' "/proc/$server_pid/smaps_rollup")
        load attack-endless get --connections 4 --endless 100
        sleep 1
        read -r peak _ < "$work/memory.$server_pid"
        echo "attack-endless memory: idle PSS $((idle_pss / 1024)) MiB, peak PSS with 100 endless-header" \
             "connections $((peak / 1024)) MiB (+$(((peak - idle_pss) / 1024)) MiB)" | tee -a "$results"
        load attack-slow get --connections 4 --idle 1000 --slowloris 200
        stop_server attack
        ;;
    reset)
        db="$work/board-$players.sqlite"
        [ -f "$db.seeded" ] || { echo "reset needs the seeded SQLite board: run the sqlite part first" >&2; exit 1; }
        copy="$work/reset-$players.sqlite"
        rm -f "$copy" "$copy-wal" "$copy-shm"
        cp "$db" "$copy"
        start_server "$work/reset-server.log" "$build/server/tarnwick-server" --listen 127.0.0.1:0 \
            --json-listen 127.0.0.1:0 --salt-file "$salt" --no-access-log --db "sqlite:$copy"
        taskset -c "$load_cpus" "$build/bench/server/leaderboard_load" --port "$port" --salt-file "$salt" --mode get \
            --connections 8 --seconds 2 --players "$players" > /dev/null
        # Gets of the board go on while the operator empties it: the gets' latency is what the
        # reset costs the players.
        taskset -c "$load_cpus" "$build/bench/server/leaderboard_load" --port "$port" --salt-file "$salt" --mode get \
            --connections 8 --seconds 6 --players "$players" --label reset-reads > "$work/reset-reads.txt" &
        load_pid=$!
        sleep 2
        started=$(date +%s.%N)
        "$build/server/tarnwick-server" admin --db "sqlite:$copy" reset harrowend 1 | tee -a "$results"
        ended=$(date +%s.%N)
        wait "$load_pid"
        echo "reset of $players rows: $(awk -v a="$started" -v b="$ended" 'BEGIN {printf "%.2f s", b - a}')" | tee -a "$results"
        tee -a "$results" < "$work/reset-reads.txt"
        stop_server reset
        rm -f "$copy" "$copy-wal" "$copy-shm"
        ;;
    weekly)
        # The period's rows are seeded under the name the server gives the period ending at the
        # reset, so the reset empties a board of PLAYERS rows.
        reset_at=$(( ($(date +%s) + 240) / 60 * 60 ))
        cron="$(date -u -d "@$reset_at" +'%-M %-H') * * *"
        printf 'board harrowend levels=1 key=%s order=higher reset="%s"\n' 1 "$cron" 2 "$cron" 3 "$cron" > "$work/weekly.boards"
        db="$work/weekly-$players.sqlite"
        rm -f "$db" "$db-wal" "$db-shm"
        "$build/bench/server/leaderboard_seed" --db "sqlite:$db" --players "$players" --board "harrowend@$reset_at" 2>/dev/null
        start_server "$work/weekly-server.log" "$build/server/tarnwick-server" --listen 127.0.0.1:0 \
            --json-listen 127.0.0.1:0 --salt-file "$salt" --no-access-log --db "sqlite:$db" --boards "$work/weekly.boards"
        left=$(( reset_at - $(date +%s) ))
        [ "$left" -gt 5 ] || { echo "the seeding took too long: the reset has passed" >&2; exit 1; }
        echo "weekly: reset at $(date -u -d "@$reset_at" +%TZ) (\"$cron\"), $left s from now" | tee -a "$results"
        # Gets of the board from 4 s before the reset to 4 s after it, by 4 connections.
        sleep $(( left - 4 ))
        taskset -c "$load_cpus" "$build/bench/server/leaderboard_load" --port "$port" --salt-file "$salt" --mode get \
            --connections 4 --seconds 8 --players "$players" --label weekly-reads-across-the-reset | tee -a "$results"
        rows=$(sqlite3 "$db" "SELECT count(*) FROM players WHERE board = 'harrowend@$reset_at'")
        echo "weekly: the period that ended holds $rows rows, kept for period=previous" | tee -a "$results"
        stop_server weekly
        rm -f "$db" "$db-wal" "$db-shm"
        ;;
    *) echo "unknown part $part (sqlite, postgres, floor, attack, reset, weekly)" >&2; exit 2 ;;
    esac
done
