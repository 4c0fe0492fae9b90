# The Debian packages Quotiva builds with, and a function that installs the missing ones.
# qt6-qpa-plugins brings the offscreen platform the window tests run on; fonts-liberation makes
# printed tab columns measure the same on every machine; poppler-utils reads printed PDFs back;
# libqpdf-dev fills the bill-of-lading PDF forms; qt6-webengine-dev shows the carrier's web pages
# in the browser window; lld links the test programs faster; libmimalloc-dev is the program's
# memory allocator.
QUOTIVA_PACKAGES=(cmake ninja-build g++ lld qt6-base-dev qt6-qpa-plugins libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation poppler-utils libqpdf-dev
  qt6-webengine-dev libmimalloc-dev)
# xdg-utils brings xdg-open, through which the program hands a printed bill of lading to the
# desktop's PDF viewer.
QUOTIVA_PACKAGES+=(xdg-utils)
# xvfb is the X server a browser window test starts for itself: on a display the engine's pages
# come as OpenGL frames, which the offscreen platform never shows.
QUOTIVA_PACKAGES+=(xvfb)

ensure_packages() {
  local missing=()
  local p
  for p in "${QUOTIVA_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "== Installing ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "These packages are missing; install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}
