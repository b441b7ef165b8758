#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing, and the packages named
# as arguments (fuzz/run adds clang and its fuzzing runtime). Runs apt-get as root, or through
# sudo for other users.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev "$@")
# Header-only libraries: {fmt} for formatting, utfcpp for UTF-8, CLI11 for the command lines.
packages+=(libfmt-dev libutfcpp-dev libcli11-dev)
# The window: SDL2, and Mesa's OpenGL with its software renderer and EGL, which the off-screen
# window and renderer tests draw with.
packages+=(libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0)
# The HUD: stb_truetype and stb_easy_font (libstb-dev), its display face and its icon face,
# copied into the build.
packages+=(libstb-dev fonts-comfortaa fonts-font-awesome)
# The renderer: GLM for its matrices.
packages+=(libglm-dev)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  apt_get=(apt-get)
elif command -v sudo >/dev/null 2>&1; then
  apt_get=(sudo apt-get)
else
  echo "error: packages missing (${missing[*]}) and neither root nor sudo is available to install them" >&2
  exit 1
fi
"${apt_get[@]}" update
DEBIAN_FRONTEND=noninteractive "${apt_get[@]}" install -y --no-install-recommends "${missing[@]}"
