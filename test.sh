#!/usr/bin/env bash
# Sets up, builds and runs every test of Quotiva: installs the Debian packages the build needs
# (when run as root; otherwise says which command to run), configures and builds, runs the test
# suite, then builds and runs it once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
ensure_packages

jobs=$(nproc)
# The tests write their private copies of the installation under TMPDIR: a memory file system,
# where there is one, spares them the disk's flushes (a kill test proves the same there).
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  TMPDIR=$(mktemp -d /dev/shm/quotiva-test.XXXXXX)
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT
fi
# Line tables are all a failing test's report needs: full debug information made each build a
# fifth slower and its links several times larger.
echo "== Build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== Build and test under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUOTIVA_SANITIZE=ON \
  -DQUOTIVA_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG="-g1"
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
