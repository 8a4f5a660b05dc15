#!/usr/bin/env bash
# The long versions of the sanitizer checks, for MINUTES minutes (default 60):
# every fuzz target, the kill tests, long random play under AddressSanitizer
# and LeakSanitizer, and the worker thread's reports under ThreadSanitizer.
# Sets up a fresh Debian 12 machine and builds as scripts/test.sh does, runs
# two checks at a time (a 2-core machine), prints the figures and exits
# non-zero when anything was found. Failing inputs, seeds and logs are kept in
# build/soak/.
#
#   scripts/soak.sh [MINUTES]
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-60}"
budget=$((minutes * 60))
out="$PWD/build/soak"

scripts/install-deps.sh
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$(nproc)"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$(nproc)" --target services_tests
rm -rf "$out"
mkdir -p "$out"

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1"

# Shares of the time: fuzzing 65%, then the kill test and random play side
# by side 30%, then ThreadSanitizer 5%. Within fuzzing each target's weight
# is about the time it needs for its goal at the rate it runs: the targets
# that build the map run slowest, the automation script slowest of all.
declare -A weight=([grid_file]=5 [level_list]=9 [saved_level_list]=13 [level_positions]=9 [dark_list]=1
  [database]=2 [achievements]=2 [balance]=5 [plist]=5 [services_cfg]=1 [service_texts]=1 [score_book]=2
  [script]=17)
targets=(grid_file level_list saved_level_list level_positions dark_list database achievements balance plist
  services_cfg service_texts score_book script)
total_weight=0
for name in "${targets[@]}"; do total_weight=$((total_weight + weight[$name])); done
fuzz_seconds_of() { echo $((budget * 65 / 100 * 2 * weight[$1] / total_weight)); }
pair_seconds=$((budget * 30 / 100))
tsan_seconds=$((budget * 5 / 100))

fuzz_one() {
  local name=$1 dict=fuzz/dictionaries/$1.dict options=()
  [ -f "$dict" ] && options+=("-dict=$dict")
  mkdir -p "build/sanitize/fuzz/corpus/$name" "$out/$name"
  build/sanitize/fuzz/fuzz_"$name" -max_total_time="$(fuzz_seconds_of "$name")" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$out/$name/" "${options[@]}" \
    "build/sanitize/fuzz/corpus/$name" "build/sanitize/fuzz/seeds/$name" >"$out/$name.log" 2>&1 ||
    echo "fault" >"$out/$name.fault"
}

# Two queues, one per core, each running its targets one after another; the
# weights of the two queues are about equal.
echo "fuzzing: ${#targets[@]} targets, $((budget * 65 / 100)) s, two at a time"
fuzz_queue() {
  for name in "$@"; do fuzz_one "$name"; done
}
fuzz_queue script saved_level_list grid_file &
fuzz_queue level_list level_positions balance plist achievements database dark_list services_cfg &
wait

# Runs a test over and over until its seconds are up, each time from a new
# seed; the output of every run goes to one log, and a failed run is counted
# in LOG.faults (its seed is in the log) before the next one starts.
repeat_for() {
  local seconds=$1 log=$2
  shift 2
  local end=$((SECONDS + seconds)) round=0
  while [ $SECONDS -lt $end ]; do
    round=$((round + 1))
    if ! env CANDYTRAIL_ROUND=$round "$@" >>"$log" 2>&1; then
      echo "round $round" >>"$log.faults"
    fi
  done
}

# Each kill round also takes the real game through every paying event,
# killed at each of its save steps and at many random moments.
kill_round() {
  local seed=$((RANDOM * 32768 + RANDOM))
  CANDYTRAIL_KILLS=100 CANDYTRAIL_KILL_SEED=$seed build/sanitize/tests/kill/kill_tests &&
    CANDYTRAIL_EVENT_RANDOM_KILLS=20 CANDYTRAIL_KILL_SEED=$seed build/sanitize/tests/kill/event_kill_tests
}
monkey_round() {
  CANDYTRAIL_MONKEY_RUNS=5 CANDYTRAIL_MONKEY_EVENTS=2000 CANDYTRAIL_MONKEY_SEED=$((RANDOM * 32768 + RANDOM)) \
    build/sanitize/tests/e2e/e2e_tests --gtest_filter='RandomPlay.*'
}
export -f kill_round monkey_round

echo "kill test and random play: ${pair_seconds} s side by side"
repeat_for "$pair_seconds" "$out/kill.log" bash -c kill_round &
repeat_for "$pair_seconds" "$out/monkey.log" bash -c monkey_round &
wait

echo "ThreadSanitizer: ${tsan_seconds} s"
repeat_for "$tsan_seconds" "$out/tsan.log" build/tsan/tests/services/services_tests \
  --gtest_filter='ServiceThreads*'

# --- Figures ---------------------------------------------------------------
found=0
echo
echo "Soak of ${minutes} min on $(nproc) cores, $(date -u '+%Y-%m-%d %H:%M UTC')"
printf '%-18s %12s %8s\n' "fuzz target" "inputs" "crashes"
for name in "${targets[@]}"; do
  inputs=$({ grep -o 'stat::number_of_executed_units: [0-9]*' "$out/$name.log" || echo 0; } | tail -1 | grep -o '[0-9]*$')
  crashes=$(find "$out/$name" -type f | wc -l)
  [ -f "$out/$name.fault" ] && [ "$crashes" -eq 0 ] && crashes=1
  [ "$crashes" -gt 0 ] && found=1
  printf '%-18s %12s %8s\n' "$name" "$inputs" "$crashes"
done

sum_field() { # sums the number before WORD on the figure lines of a log
  { grep -o "[0-9]* $2" "$1" 2>/dev/null || true; } | awk '{ s += $1 } END { print s + 0 }'
}
kills=$(sum_field "$out/kill.log" "kills")
corrupt=$(sum_field "$out/kill.log" "corrupt saves")
lost=$(sum_field "$out/kill.log" "lost")
event_step_kills=$(sum_field "$out/kill.log" "step kills")
event_random_kills=$(sum_field "$out/kill.log" "random kills")
events=$(sum_field "$out/monkey.log" "events played")
monkey_runs=$(sum_field "$out/monkey.log" "runs from seed")
ledger_events=$(sum_field "$out/monkey.log" "events checked by the ledger")
ledger_changes=$(sum_field "$out/monkey.log" "changes explained")
tsan_rounds=$({ grep -c '^\[  PASSED  \]' "$out/tsan.log" || true; })
tsan_reports=$({ grep -c 'WARNING: ThreadSanitizer' "$out/tsan.log" || true; })
asan_reports=$(cat "$out"/kill.log "$out"/monkey.log | { grep -c 'ERROR: \(Address\|Leak\)Sanitizer\|runtime error' || true; })
echo "kills: $kills, events killed at a save step: $event_step_kills, at a random moment: $event_random_kills"
echo "corrupt saves: $corrupt, lost rewards or wins: $lost"
echo "random play: $monkey_runs runs, $events events, sanitizer reports in kill test and random play: $asan_reports"
echo "ledger: $ledger_events events checked, $ledger_changes changes of the player's value explained"
echo "ThreadSanitizer: $tsan_rounds rounds, $tsan_reports reports"
for log in kill monkey tsan; do
  if [ -f "$out/$log.log.faults" ]; then
    found=1
    echo "FAULT in $log: $(wc -l <"$out/$log.log.faults") failed round(s); see $out/$log.log (seeds printed there)"
  fi
done
[ $((corrupt + lost + asan_reports + tsan_reports)) -gt 0 ] && found=1
[ "$found" -eq 0 ] && echo "nothing found" || echo "FOUND FAULTS: see $out"
exit "$found"
