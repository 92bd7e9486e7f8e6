#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when some are missing. With "fuzz" as the first argument
# also clang and its libFuzzer runtime (scripts/fuzz.sh).
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libglm-dev nlohmann-json3-dev
          libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev
          libsdl2-dev libgles-dev libegl-dev libstb-dev libgl1-mesa-dri fonts-dejavu-core xvfb xauth)
[ "${1:-}" = "fuzz" ] && packages+=(clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y "${missing[@]}"
