#!/usr/bin/env bash
# fuzz.sh [SECONDS] [target...]: builds the fuzz targets of tests/fuzz with clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer in build-fuzz/, then fuzzes each target named
# (all when none is) for SECONDS seconds (default 60) on one core, starting from its seed corpus.
# New inputs go to build-fuzz/corpus/<target>/, findings to build-fuzz/findings/<target>/, each
# run's log to build-fuzz/logs/<target>.log. Exit status 1 when any target found something.
# SECONDS 0 only builds (so that several runs of this script can then fuzz side by side).
# ORVA_FUZZ_DIR names another build folder than build-fuzz/ (two developers fuzzing at once),
# absolute or relative to the repository.
# fuzz.sh --stops [SECONDS] [target...]: the same, and a program stop (ProgramStop, "PROGRAM
# STOPPED") in a target that runs a whole program counts as a finding too (ORVA_FUZZ_STOPS=1).
set -euo pipefail
stops=0
if [ "${1:-}" = --stops ]; then
  stops=1
  shift
fi
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
out=${ORVA_FUZZ_DIR:-build-fuzz}
# The runs below change folder, so a relative folder is taken from the repository.
[[ $out = /* ]] || out=$root/$out
seconds=${1:-60}
shift || true
all=()
for f in tests/fuzz/fuzz_*.cpp; do
  name=${f##*/fuzz_}
  all+=("${name%.cpp}")
done
targets=("$@")
((${#targets[@]})) || targets=("${all[@]}")

# clang and its sanitizer and libFuzzer runtimes come from Debian too.
bash scripts/setup.sh clang libclang-rt-14-dev

ORVA_JOBS=${ORVA_JOBS:-3} bash scripts/build.sh "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DORVA_SANITIZE=ON -DORVA_FUZZ=ON \
  -DORVA_TESTS=OFF -DORVA_BENCHMARKS=OFF --target "${targets[@]/#/orva_fuzz_}"

((seconds > 0)) || exit 0
found=0
for t in "${targets[@]}"; do
  corpus=$out/corpus/$t
  findings=$out/findings/$t
  mkdir -p "$corpus" "$findings" "$out/logs"
  echo "fuzzing $t for $seconds s"
  # libFuzzer writes crash-, leak-, timeout- and oom- files to the findings folder (named by
  # prefix: the targets change into a scratch folder of their own).
  if ! (cd "$findings" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        ORVA_TEST_TMP="$out/tmp" ORVA_FUZZ_STOPS="$stops" \
        "$out/tests/fuzz/orva_fuzz_$t" -max_total_time="$seconds" -timeout=10 \
        -artifact_prefix="$findings/" \
        -rss_limit_mb=2048 -print_final_stats=1 "$corpus" "$root/tests/fuzz/corpus/$t" \
        >"$out/logs/$t.log" 2>&1); then
    found=1
    echo "  finding: see $out/logs/$t.log and $findings/"
  fi
  grep -E "^#[0-9]+.*DONE|^stat::number_of_executed_units|cov:" "$out/logs/$t.log" | tail -2 || true
done
exit "$found"
