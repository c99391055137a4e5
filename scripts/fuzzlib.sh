# Sourced by scripts/fuzz-*.sh: the steps every fuzz target shares.

# fuzz_build SOURCE_DIR BUILD_DIR: configures and builds the target with clang, makes BUILD_DIR/corpus.
fuzz_build() {
  CXX=clang++-14 cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  # Quiet when it builds; a build that fails shows why.
  cmake --build "$2" > "$2/build.log" 2>&1 || { grep -E 'error|FAILED' "$2/build.log" >&2; return 1; }
  mkdir -p "$2/corpus"
}

# fuzz_run BUILD_DIR TARGET MAX_LEN SECONDS: runs the target on its corpus for SECONDS (or
# FUZZ_RUNS executions, whichever comes first); a crash leaves its input in BUILD_DIR.
fuzz_run() {
  cd "$1"
  "./$2" -max_total_time="$4" ${FUZZ_RUNS:+-runs="$FUZZ_RUNS"} -max_len="$3" -timeout=10 -print_final_stats=1 corpus
}
