#!/bin/bash
# The local server's figures in one run, side by side: spins with 64 clients on 1, 2, 4 and 8 server cores (an io
# thread a core) with the clients on the other cores, the stores on disk and in memory (spinload_bench: each
# count's rate over linear, disk over memory, the CPU the server and the clients spent a spin, and the syncs each
# disk run made beside the disk's sync limit; and each count above one again as that many servers apart, a core and
# a store file each, the most the players' work made side by side could make of those cores); persistent logins of
# existing accounts against the in-tree echo (login_bench: the same framing and TLS with answers made beforehand; a
# new guest's account waits for the disk, which the echo has not: every login of the last logins' row is a new
# guest's); logins with a new connection and TLS handshake each against the echo; the same with the server on 8
# cores and the clients on the others, a new guest each (spinload_bench --reconnect); and a whole paid spin of
# machine 1 against the kernels (slotkernel_bench Spin/: the server's spins per CPU-second over the kernel's;
# Lines1Fixed and Ways1Fixed are the kernels written for machine 1's lines and its 243 ways). The
# load average is shown first and last: other work on the machine slows every figure, the ratios less so.
#
#   bench/server/side_by_side.sh [BUILD] [--seconds S] [--disk FOLDER] [--cores LIST] [--server-cores LIST]
#
# BUILD is the build folder (build/default); --cores runs every program on those cores (taskset): the handshake
# threads, and io threads asked for as 0, are one per core given. --server-cores gives the server of the spins and
# of the handshakes on 8 cores its cores (the first N of them for N cores), by default the first 8 of those given;
# the clients run on the cores given that it leaves. With 8 cores given or fewer, the server and the clients share
# them.
set -euo pipefail
build=build/default
seconds=5
disk=
cores=
server_cores=
while [[ $# -gt 0 ]]; do
    case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --disk) disk=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    --server-cores) server_cores=$2; shift 2 ;;
    --*) echo "unknown option $1" >&2; exit 2 ;;
    *) build=$1; shift ;;
    esac
done
on=()
[[ -z $cores ]] || on=(taskset -c "$cores")
disk_option=()
[[ -z $disk ]] || disk_option=(--disk "$disk")

# A CPU list ("0-3,8") as its cores, one a line.
expand() {
    local part
    for part in ${1//,/ }; do
        if [[ $part == *-* ]]; then seq "${part%-*}" "${part#*-}"; else echo "$part"; fi
    done
}
given=${cores:-$(awk '/^Cpus_allowed_list:/ { print $2 }' /proc/self/status)}
if [[ -z $server_cores && $(expand "$given" | wc -l) -gt 8 ]]; then
    server_cores=$(expand "$given" | head -8 | paste -sd,)
fi
split=()
[[ -z $server_cores ]] || split=(--server-cores "$server_cores")

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== spins, 64 clients, stores on disk and in memory"
"${on[@]}" "$build/bench/spinload/spinload_bench" --clients 64 --seconds "$seconds" --io-threads 1,2,4,8 --apart \
    "${split[@]}" "${disk_option[@]}" 2>/dev/null | grep -v '^\['
echo "== persistent logins of existing accounts, 32 clients"
"${on[@]}" "$build/bench/login/login_bench" --clients 32 --logins 60000 --accounts 20000 --new-percent 0 2>/dev/null |
    grep -v '^\['
echo "== a connection and TLS handshake each, 32 clients"
"${on[@]}" "$build/bench/login/login_bench" --clients 32 --logins 8000 --accounts 20000 --reconnect 2>/dev/null |
    grep -v '^\['
echo "== a connection, TLS handshake and new guest's login each, 32 clients, the server on 8 cores"
"${on[@]}" "$build/bench/spinload/spinload_bench" --clients 32 --seconds "$seconds" --io-threads 8 --reconnect \
    "${split[@]}" "${disk_option[@]}" 2>/dev/null | grep -v '^\[' | grep -v '^the disk'
echo "== a whole paid spin against the kernel"
"${on[@]}" "$build/bench/slotkernel/slotkernel_bench" --benchmark_filter='Spin/' 2>/dev/null | grep 'Spin/'
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
