#!/bin/bash
# Spins a second of `lumora play --speed 0` against its embedded server, seeded and not: a session of one spin
# (the start-up, its CPU and wall time) and one of SPINS spins, each in a fresh data folder (so the start-up makes
# its test authority), RUNS times. "beyond start-up" is (SPINS - 1) over the wall time the longer session took
# more than the one-spin session; "whole" is SPINS over the longer session's wall time. The load average is shown
# with each run: other work on the machine slows both. Given several builds, each run plays them in turn, so that
# their figures are taken side by side under the same load.
#
#   bench/player/play_rate.sh [LUMORA...] [--machine N] [--spins SPINS] [--runs RUNS] [--folder DIR]
set -euo pipefail
lumoras=()
machine=15
spins=300
runs=3
folder=$(mktemp -d)
while [[ $# -gt 0 && $1 != --* ]]; do lumoras+=("$1"); shift; done
[[ ${#lumoras[@]} -gt 0 ]] || lumoras=(build/default/tools/lumora/lumora)
while [[ $# -gt 0 ]]; do
    case $1 in
    --machine) machine=$2; shift 2 ;;
    --spins) spins=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --folder) folder=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
mkdir -p "$folder"

# Prints "wall cpu" (seconds) of one session.
session() {
    local lumora=$1 count=$2; shift 2
    local data="$folder/data-$count-$RANDOM"
    rm -rf "$data"
    /usr/bin/time -f "%e %U %S" -o "$folder/time" "$lumora" play --past-guide --machine "$machine" --spins "$count" \
        --speed 0 --data-dir "$data" "$@" > /dev/null 2>&1
    rm -rf "$data"
    awk '{ printf "%s %.2f\n", $1, $2 + $3 }' "$folder/time"
}

for kind in unseeded seeded; do
    seed=()
    [[ $kind == seeded ]] && seed=(--seed 3)
    for ((run = 1; run <= runs; ++run)); do
        for lumora in "${lumoras[@]}"; do
            read -r wall1 cpu1 < <(session "$lumora" 1 "${seed[@]}")
            read -r wallN cpuN < <(session "$lumora" "$spins" "${seed[@]}")
            awk -v k="$kind" -v r="$run" -v n="$spins" -v w1="$wall1" -v c1="$cpu1" -v wn="$wallN" -v cn="$cpuN" \
                -v load="$(cut -d' ' -f1 /proc/loadavg)" -v build="$lumora" 'BEGIN {
                    beyond = wn > w1 ? (n - 1) / (wn - w1) : 0
                    printf "%-8s run %d: start-up (1 spin) %.2f s wall %.2f CPU-s | %d spins %.2f s wall %.2f CPU-s | " \
                           "%.0f spins/s beyond start-up, %.0f whole | load %s | %s\n", k, r, w1, c1, n, wn, cn, beyond,
                           n / wn, load, build
                }'
        done
    done
done
