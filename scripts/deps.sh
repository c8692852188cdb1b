#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programs need,
# but only those that are missing. Sourced by scripts/run and scripts/test.
tarvelon_install_deps() {
  local pkgs=(build-essential cmake ninja-build pkg-config ccache
              qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-translations-l10n libgl-dev
              libgtest-dev libgmock-dev googletest libbenchmark-dev
              poppler-utils fonts-dejavu-core "$@")
  local missing=()
  for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}
