#!/usr/bin/env bash
# run.sh NAME LOG COMMAND...: run one memory check with its output in LOG; print one line with the verdict and
# the time taken, and on failure the end of LOG (and of LOG's valgrind report, if there is one). The verdict
# is also added to the file `verdicts` beside LOG. A check that runs longer than $MEM_TIMEOUT seconds (900) is
# stopped, with everything it started, and fails.
set -uo pipefail
name=$1 log=$2
shift 2
mkdir -p "$(dirname "$log")"
start=$SECONDS
timeout -k 30 "${MEM_TIMEOUT:-900}" "$@" >"$log" 2>&1
status=$?
[ $status -eq 124 ] && echo "run.sh: stopped after ${MEM_TIMEOUT:-900} s" >>"$log"
took=$((SECONDS - start))
if [ $status -eq 0 ]; then
    summary=$(grep -E '^(refcount: .*(balanced|same)|[0-9]+ passed|check_|module round|toolkit-only|nomemory: every)' "$log" | tail -3 | tr '\n' ' ')
    if [ -f "$log.valgrind" ]; then
        summary="$summary$(grep -Eo 'ERROR SUMMARY: [0-9]+ errors' "$log.valgrind" | tail -1)"
    fi
    echo "== memory: $name: ok in ${took} s  $summary"
else
    echo "== memory: $name: FAILED (exit $status) in ${took} s; the end of $log:"
    tail -n 80 "$log"
    if [ -f "$log.valgrind" ]; then
        echo "== memory: $name: valgrind's report, $log.valgrind:"
        grep -v -E '^==[0-9]+== *$' "$log.valgrind" | head -n 400
    fi
fi
echo "$name $([ $status -eq 0 ] && echo passed || echo failed)" >>"$(dirname "$log")/verdicts"
exit $status
