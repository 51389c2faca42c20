#!/usr/bin/env bash
# Builds the fastest Quorvan Logo: Release, optimised across files, by clang guided by a profile of
# training runs. Usage: scripts/build-release.sh [BUILD_DIR] [-DOPTION=VALUE ...] [TARGET ...]
# (BUILD_DIR is build-release by default; every target is built when none is named).
#
# Three steps, each redone only when what it depends on has changed:
# 1. an instrumented build of the runner (BUILD_DIR-training);
# 2. the training: the runner runs the demo's slides (resources/slides) and the fuzzers' seed
#    programs (tests/fuzz/corpus: every group of primitives, errors, pauses), each leaving a raw
#    profile, and llvm-profdata merges them into BUILD_DIR-training/quorvan.profdata;
# 3. the build in BUILD_DIR, compiled with that profile.
# Without clang or llvm-profdata (scripts/setup.sh installs both) it makes a plain Release build.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

build="build-release"
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
  build="$1"
  shift
fi
case "$build" in
  /*) ;;
  *) build="$root/$build" ;;
esac
options=()
targets=()
for arg in "$@"; do
  if [ "${arg#-D}" != "$arg" ]; then options+=("$arg"); else targets+=(--target "$arg"); fi
done

# A build folder configured with another compiler cannot switch to clang in place.
forget_other_compiler() {
  local dir="$1" compiler="$2"
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -q "^CMAKE_CXX_COMPILER:[A-Z]*=$compiler\$" "$dir/CMakeCache.txt"; then
    rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
  fi
}

clang="$(command -v clang++ || true)"
profdata="$(command -v llvm-profdata || true)"
if [ -z "$clang" ] || [ -z "$profdata" ]; then
  echo "build-release: no clang++ or llvm-profdata here (scripts/setup.sh installs them):" \
    "a Release build without a profile" >&2
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${options[@]}" >/dev/null
  cmake --build "$build" "${targets[@]}"
  exit 0
fi
clang_c="$(command -v clang)"

# 1. The instrumented runner.
training="$build-training"
forget_other_compiler "$training" "$clang"
CC="$clang_c" CXX="$clang" cmake -S . -B "$training" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUORVAN_BUILD_TESTS=OFF -DQUORVAN_BUILD_BENCH=OFF \
  -DQUORVAN_PGO=GENERATE -DQUORVAN_PGO_PATH="$training/profiles" >/dev/null
cmake --build "$training" --target quorvan-logo
runner="$training/cli/quorvan-logo"
profile="$training/quorvan.profdata"

# 2. The training, when the runner is newer than the profile. The programs run side by side, off
# screen and unattended, in a scratch folder (some write files); one that ends in a Logo error
# has trained the runner all the same.
if [ ! -f "$profile" ] || [ "$runner" -nt "$profile" ]; then
  rm -rf "$training/profiles"
  mkdir -p "$training/profiles"
  scratch="$(mktemp -d)"
  trap 'rm -rf "$scratch"' EXIT
  echo "build-release: training on resources/slides and tests/fuzz/corpus"
  printf '%s\n' "$root"/resources/slides/*.lgo "$root"/tests/fuzz/corpus/*.lgo |
    (cd "$scratch" && QT_QPA_PLATFORM=offscreen xargs -P "$(nproc)" -I{} \
      sh -c 'timeout 60 "$0" --unattended "$1" >/dev/null 2>&1 </dev/null || true' "$runner" {})
  if ! ls "$training/profiles"/*.profraw >/dev/null 2>&1; then
    echo "build-release: the training runs left no profile" >&2
    exit 1
  fi
  "$profdata" merge -o "$profile.new" "$training/profiles"/*.profraw
  mv "$profile.new" "$profile"
fi

# 3. The build with the profile. Ninja does not see a new profile, so everything compiled with an
# older one is compiled again.
forget_other_compiler "$build" "$clang"
CC="$clang_c" CXX="$clang" cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DQUORVAN_PGO=USE -DQUORVAN_PGO_PATH="$profile" "${options[@]}" >/dev/null
stamp="$build/.profile-used"
if [ ! -f "$stamp" ] || [ "$profile" -nt "$stamp" ]; then
  cmake --build "$build" --target clean >/dev/null
fi
cmake --build "$build" "${targets[@]}"
touch "$stamp"
