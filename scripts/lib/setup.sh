# Shared by scripts/test, scripts/run and scripts/soak: installs what a fresh
# Debian 12 machine lacks and configures the builds.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
export TALLYRA_SQLITE_DIR=${TALLYRA_SQLITE_DIR:-$ROOT/.cache/sqlite}

APT_PACKAGES=(
  cmake ninja-build g++ pkg-config ccache
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
  wine wine64 xvfb xauth x11-utils imagemagick fonts-wqy-microhei locales
  iproute2 python3 sqlite3
  nsis zip unzip
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  ca-certificates
  libreoffice-calc-nogui
)
# Satisfied by a command from anywhere (Node.js may come from outside Debian).
COMMAND_PACKAGES=(npm:npm)

missing_packages() {
  local p
  for p in "${APT_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
  for p in "${COMMAND_PACKAGES[@]}"; do
    command -v "${p#*:}" >/dev/null || echo "${p%%:*}"
  done
}

install_dependencies() {
  local missing
  missing=$(missing_packages | tr '\n' ' ')
  local need_locale=0
  locale -a 2>/dev/null | grep -qi '^zh_CN\.utf-\?8$' || need_locale=1
  if [ -z "${missing// /}" ] && [ "$need_locale" = 0 ]; then return 0; fi

  local sudo=""
  if [ "$(id -u)" != 0 ]; then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
      sudo="sudo"
    else
      echo "Missing packages: $missing" >&2
      echo "Run as root: apt-get update && apt-get install -y --no-install-recommends $missing" >&2
      [ "$need_locale" = 1 ] && echo "and enable zh_CN.UTF-8 in /etc/locale.gen, then run locale-gen" >&2
      return 1
    fi
  fi
  if [ -n "${missing// /}" ]; then
    echo "Installing: $missing"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq || return 1
    # shellcheck disable=SC2086
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing ||
      return 1
  fi
  if [ "$need_locale" = 1 ]; then
    $sudo sed -i 's/^# *zh_CN.UTF-8 UTF-8/zh_CN.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen >/dev/null || return 1
  fi
}

# Repeated builds, in this checkout or another, share their objects.
compiler_launcher() {
  command -v ccache >/dev/null || return 0
  local launcher="env;CCACHE_BASEDIR=$ROOT;ccache"
  echo "-DCMAKE_C_COMPILER_LAUNCHER=$launcher" "-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher"
}

configure_native() {
  # shellcheck disable=SC2046
  cmake -S "$ROOT" -B "$ROOT/build/native" -G Ninja -DCMAKE_BUILD_TYPE=Debug $(compiler_launcher) \
    -DTALLYRA_SQLITE_DIR="$TALLYRA_SQLITE_DIR" >/dev/null
}

# The threaded suites under ThreadSanitizer: build only its
# tallyra_threaded_tests target and run the tests labelled "threads". -O1
# with line tables (and assertions kept): TSan's reports name files and
# lines, the code runs several times faster than at -O0, and it compiles in
# little more than half the time of -O2 -g.
configure_tsan() {
  # shellcheck disable=SC2046
  cmake -S "$ROOT" -B "$ROOT/build/tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(compiler_launcher) \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DTALLYRA_SANITIZER=thread -DTALLYRA_SQLITE_DIR="$TALLYRA_SQLITE_DIR" >/dev/null
}

configure_win64() {
  # shellcheck disable=SC2046
  cmake -S "$ROOT" -B "$ROOT/build/win64" -G Ninja -DCMAKE_BUILD_TYPE=Release $(compiler_launcher) \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/toolchain-mingw64.cmake" \
    -DTALLYRA_SQLITE_DIR="$TALLYRA_SQLITE_DIR" >/dev/null
}

jobs() { nproc 2>/dev/null || echo 2; }
