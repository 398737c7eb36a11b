#!/bin/bash
# Counts what a seeded `lumora play --speed 0` session against its embedded server spends on thread hand-offs and
# clock reads: context switches and CPU migrations, futex calls, epoll_wait calls, clock_gettime calls (a probe on
# the C library's) and frames stepped (a probe on engine::Engine::Step), for each build given, RUNS times in turn so
# that their figures are taken side by side under the same load. Needs perf and the right to add probes (root).
# Counts, not times: they follow the code, though a loaded machine adds preemptions to the context switches.
# PRELOAD names a library to preload into every session (such as one that makes the store's syncs no-ops, to see
# the hand-offs without the disk's waits).
#
#   bench/player/handoff_counts.sh [LUMORA...] [--machine N] [--spins SPINS] [--runs RUNS] [--seed SEED]
set -u
lumoras=()
machine=15
spins=300
runs=2
seed=3
while [[ $# -gt 0 && $1 != --* ]]; do lumoras+=("$1"); shift; done
[[ ${#lumoras[@]} -gt 0 ]] || lumoras=(build/default/tools/lumora/lumora)
while [[ $# -gt 0 ]]; do
    case $1 in
    --machine) machine=$2; shift 2 ;;
    --spins) spins=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
libc=$(ldd "${lumoras[0]}" | awk '/libc\.so/{print $3}')
perf probe -q -d 'probe_libc:clock_gettime' 2>/dev/null
perf probe -q -x "$libc" -a clock_gettime || { echo "cannot probe clock_gettime in $libc" >&2; exit 1; }

for ((run = 1; run <= runs; run++)); do
    for lumora in "${lumoras[@]}"; do
        step=$(nm "$lumora" | awk '$3 == "_ZN6engine6Engine4StepEf" {print $1}')
        perf probe -q -d 'handoffs:*' 2>/dev/null
        perf probe -q -x "$(realpath "$lumora")" -a "handoffs:step=0x$step" || { echo "cannot probe $lumora" >&2; exit 1; }
        dir=$(mktemp -d)
        LD_PRELOAD=${PRELOAD:-} perf stat -x, -o "$dir/stat" \
            -e context-switches,cpu-migrations,syscalls:sys_enter_futex,syscalls:sys_enter_epoll_wait \
            -e probe_libc:clock_gettime,handoffs:step \
            "$lumora" play --past-guide --machine "$machine" --spins "$spins" --speed 0 --seed "$seed" \
            --data-dir "$dir/data" > /dev/null 2>&1
        echo "run $run: $(awk -F, '/^[0-9]/ {sub(/^.*:/, "", $3); printf "%s %s  ", $3, $1}' "$dir/stat")| $lumora"
        rm -rf "$dir"
    done
done
perf probe -q -d 'handoffs:*' 2>/dev/null
perf probe -q -d 'probe_libc:clock_gettime' 2>/dev/null
