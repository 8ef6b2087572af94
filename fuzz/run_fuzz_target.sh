#!/usr/bin/env bash
# Runs one fuzz target for a bounded time on its seed corpus and dictionary.
#   run_fuzz_target.sh <target binary> <fuzz source folder> <name> <work folder> <seconds> [libFuzzer options...]
# New inputs go to <work folder>/corpus, never into the tree's seed corpus;
# an input that fails is saved in <work folder> and named in the output.
set -euo pipefail
binary="$1" source="$2" name="$3" work="$4" seconds="$5"
shift 5
mkdir -p "$work/corpus"
# The targets write their files in a temporary folder; in memory the atomic
# writer's flushes cost nothing.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
dict=()
[ -f "$source/dict/$name.dict" ] && dict=("-dict=$source/dict/$name.dict")
exec "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$work/" "${dict[@]}" "$@" "$work/corpus" "$source/corpus/$name"
