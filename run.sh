#!/usr/bin/env bash
# Sets up, builds and starts Quotiva on the sample installation: installs the Debian packages the
# build needs (when run as root; otherwise says which command to run), configures and builds the
# program into build/ (which also writes the sample installation into build/bin), then starts
# build/bin/quotiva. Arguments are passed on to the program.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
ensure_packages

echo "== Build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target quotiva sample_installation

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Built build/bin/quotiva, but there is no display to show it on." >&2
  echo "Run this from a desktop session (or set DISPLAY)." >&2
  exit 1
fi
echo "== Starting build/bin/quotiva"
exec build/bin/quotiva "$@"
