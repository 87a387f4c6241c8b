# Shared set-up of ./run.sh and ./test.sh: installs the Debian packages that are missing, then
# configures and builds a preset. Sourced, not run.

SKITTERS_BUILD_PACKAGES=(cmake g++ make pkg-config qt6-base-dev qt6-base-private-dev qt6-wayland qt6-tools-dev
  qt6-l10n-tools libsdl2-mixer-dev libmp3lame-dev libjpeg62-turbo-dev libxcb1-dev libxcb-shm0-dev libwayland-dev
  fonts-dejavu-core)
SKITTERS_TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick x11-utils
  x11-xserver-utils sox clang libclang-rt-14-dev dpkg-dev file lintian appstream desktop-file-utils
  man-db openbox at-spi2-core gir1.2-atspi-2.0 python3-gi qt6-translations-l10n
  sway swaybg xwayland grim wtype xdg-desktop-portal xdg-desktop-portal-wlr pipewire dbus
  xpenguins)

# Installs every package of the arguments that is not installed yet.
skitters_install() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing the missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "error: these packages are missing and there is no sudo to install them: ${missing[*]}" >&2
      return 1
    fi
    sudo=(sudo)
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q || return 1
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" || return 1
}

# Configures and builds a preset (default or asan).
skitters_build() {
  local preset=$1
  cmake --preset "$preset" >/dev/null || { echo "error: configuring the $preset build failed" >&2; return 1; }
  cmake --build --preset "$preset" -j "$(nproc)" || { echo "error: the $preset build failed" >&2; return 1; }
}
