# Shared by scripts/run, scripts/test and scripts/bench: Debian packages and the install step.

RUN_PACKAGES=(build-essential cmake ninja-build qt6-base-dev qt6-svg-dev qt6-qpa-plugins
  libgl-dev fonts-dejavu-core fontconfig)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev clang-format
  libxml2-utils librsvg2-bin qpdf poppler-utils emf2svg desktop-file-utils shared-mime-info
  xvfb x11-utils openbox xdotool qt6-base-private-dev)
# scripts/bench compares with numpy and matplotlib drawing the same plot.
BENCH_PACKAGES=(libbenchmark-dev python3-matplotlib python3-numpy)

# Installs whichever of the given packages dpkg does not report as installed.
ensure_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
