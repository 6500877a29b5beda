#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Spheres need,
# only those that are missing (scripts/packages.sh).  Run by the other scripts.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  freeglut3-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri   # OpenGL, GLU, GLUT, Mesa
  libglew-dev                                                # GLEW, for the gallery's GLSL programs
  libx11-dev libxtst-dev                                     # real input events in tests
  libgtest-dev libbenchmark-dev                              # tests and benchmarks
  xvfb x11-utils x11-apps imagemagick xdotool                # virtual display, screenshots, input
  apitrace                                                   # records the GL call stream in tests
  dpkg-dev file                                              # Debian packages: dpkg-shlibdeps
  lintian desktop-file-utils appstream librsvg2-bin          # checks of the packages, desktop files, icon
  doxygen abigail-tools                                      # the toolkit's manual; its ABI check
)

source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
ensure_packages "${packages[@]}"
