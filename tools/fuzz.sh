#!/bin/bash
# Runs the libFuzzer targets side by side (the fuzz preset), each from its committed seeds in
# fuzz/corpus/<target> with the inputs it finds kept in build/fuzz/corpus/<target>, and prints
# each target's executions. A crash, leak, hang or abort leaves its input in build/fuzz/artifacts
# and fails the run; turn each into a regular test.
#
#   cmake --preset fuzz && cmake --build --preset fuzz --target fuzz_targets
#   tools/fuzz.sh [--seconds S] [--procs TARGET=N ...]
#
#   --seconds S   how long each process runs (600)
#   --procs T=N   processes for target T (1 each by default; e.g. --procs nrbf_reader=2)
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=600
declare -A procs=([nrbf_reader]=1 [content_loader]=1 [input_script]=1)
declare -A maxlen=([nrbf_reader]=4096 [content_loader]=16384 [input_script]=8192)
while [ $# -gt 0 ]; do
    case $1 in
        --seconds) seconds=$2; shift 2 ;;
        --procs) procs[${2%%=*}]=${2#*=}; shift 2 ;;
        *) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
bin=$here/build/fuzz/fuzz art=$here/build/fuzz/artifacts logs=$here/build/fuzz/logs
mkdir -p "$art" "$logs"
for t in "${!procs[@]}"; do
    [ -x "$bin/fuzz_$t" ] || { echo "fuzz.sh: no $bin/fuzz_$t (build the fuzz preset)" >&2; exit 2; }
    mkdir -p "$here/build/fuzz/corpus/$t"
    for ((i = 1; i <= procs[$t]; i++)); do
        nice -n 15 "$bin/fuzz_$t" -max_total_time="$seconds" -max_len="${maxlen[$t]}" -timeout=10 \
            -print_final_stats=1 -artifact_prefix="$art/$t-" -seed=$((RANDOM * 7 + i)) \
            "$here/build/fuzz/corpus/$t" "$here/fuzz/corpus/$t" >"$logs/$t.$i.log" 2>&1 &
    done
done
wait
total=0 failed=0
for t in $(printf '%s\n' "${!procs[@]}" | sort); do
    runs=0
    for log in "$logs/$t".*.log; do
        n=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\)/\1/p' "$log" | tail -1)
        if [ -z "$n" ]; then
            echo "$t: $log ended without its statistics:"; grep -m5 'ERROR\|error\|==' "$log" | sed 's/^/  /'
            failed=1
        fi
        runs=$((runs + ${n:-0}))
    done
    found=$(ls "$art" 2>/dev/null | grep -c "^$t-")
    [ "$found" -gt 0 ] && failed=1
    echo "$t: $runs executions in ${procs[$t]} x $seconds s, $found findings"
    total=$((total + runs))
done
echo "fuzz: $total executions in total"
exit $failed
