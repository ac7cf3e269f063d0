#!/bin/sh
# Runs the fuzz target for a bounded time: first every kept regression input,
# then new inputs from the seeds, the regressions and what earlier runs in
# the same build folder found. A crash, a hang (an input running longer than
# the timeout) or a broken invariant fails the run, and the input is copied to
# fuzz/corpus/regressions/ to be committed: the ordinary test suite replays
# every file there.
#
# Usage: fuzz/run.sh BUILD_FOLDER SECONDS
set -eu
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
fuzzer=$build/keldrun_fuzz
regressions=$here/corpus/regressions
work=$build/corpus
artifacts=$build/artifacts
mkdir -p "$work" "$artifacts"
rm -f "$artifacts"/*

# Each input gets 10 s, plenty: the longest (4096 keys) takes well under a
# second even with the sanitizers.
options="-timeout=10 -rss_limit_mb=2048 -max_len=8193 -dict=$here/keys.dict -artifact_prefix=$artifacts/"
jobs=$(nproc)
[ "$jobs" -gt 4 ] && jobs=4

status=0
# shellcheck disable=SC2086
"$fuzzer" $options -runs=0 "$regressions" || status=$?
if [ "$status" -eq 0 ]; then
    # shellcheck disable=SC2086
    "$fuzzer" $options -max_total_time="$seconds" -fork="$jobs" -print_final_stats=1 \
        "$work" "$build/seeds" "$regressions" || status=$?
fi

found=0
for f in "$artifacts"/*; do
    [ -e "$f" ] || continue
    cp "$f" "$regressions/"
    echo "keldrun fuzz: kept $(basename "$f") in fuzz/corpus/regressions/; commit it with the fix" >&2
    found=1
done
if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    echo "keldrun fuzz: FAILED" >&2
    exit 1
fi
echo "keldrun fuzz: no crash, hang or broken invariant in $seconds s"
