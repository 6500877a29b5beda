#!/usr/bin/env bash
# Builds the native Mesa whose softpipe can report the WebGL driver's
# capabilities (softpipe-webgl-caps.patch), for dump_native.sh's LIBGL_DIR:
# Debian's Mesa source, patched, as a libGL of its own (GLX on Xlib, softpipe
# alone, no LLVM).  Several minutes; only to make the fixtures of webgl/ again.
#
#   webgl_caps_mesa.sh DIR      (the libGL ends in DIR/build/src/gallium/targets/libgl-xlib)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
source "$root/scripts/packages.sh"
source "$root/scripts/debian-source.sh"
source "$root/web/cache.sh"
ensure_packages meson ninja-build python3-mako bison flex libx11-dev libxext-dev libxfixes-dev \
  libxcb-randr0-dev libxrandr-dev libx11-xcb-dev libxcb-glx0-dev libxcb-shm0-dev libxxf86vm-dev \
  libxshmfence-dev libxcb-dri2-0-dev libxcb-dri3-dev libxcb-present-dev libxcb-sync-dev \
  libxcb-xfixes0-dev libdrm-dev libexpat1-dev zlib1g-dev
tree=$(debian_source mesa "$(spheres_cache_dir)/src")
mkdir -p "$1"
dir=$(cd "$1" && pwd)
rm -rf "$dir/mesa" "$dir/build"
cp -a "$tree" "$dir/mesa"
patch -d "$dir/mesa" -p1 --quiet <"$here/softpipe-webgl-caps.patch"
# Debian's python3, which has mako, before any other on PATH.
PATH=/usr/bin:$PATH meson setup "$dir/build" "$dir/mesa" -Dbuildtype=release -Dglx=xlib \
  -Dplatforms=x11 -Dgallium-drivers=swrast -Dvulkan-drivers= -Dllvm=disabled -Degl=disabled \
  -Dgbm=disabled -Dgles1=disabled -Dgles2=disabled -Dshared-glapi=disabled -Dglvnd=false \
  -Ddri3=disabled -Dgallium-vdpau=disabled -Dgallium-omx=disabled -Dgallium-va=disabled \
  -Dgallium-xa=disabled -Dgallium-nine=false -Dgallium-opencl=disabled -Dshader-cache=disabled \
  -Dzstd=disabled -Dvalgrind=disabled -Dlibunwind=disabled -Dlmsensors=disabled -Dselinux=false \
  -Dbuild-tests=false -Dmicrosoft-clc=disabled -Dvideo-codecs= -Dxlib-lease=disabled \
  -Dperfetto=false -Dosmesa=false >"$dir/setup.log"
PATH=/usr/bin:$PATH nice ninja -C "$dir/build" -j4 >"$dir/build.log"
echo "$dir/build/src/gallium/targets/libgl-xlib"
