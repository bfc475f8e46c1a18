#!/usr/bin/env bash
# Builds static zlib, libpng and libjpeg for one Windows target from Debian's own source
# packages (JUCE as Debian ships it links these from the system, and Debian has no mingw
# builds of them).
# Usage: scripts/build-mingw-deps.sh <windows-x86_64|windows-i686> <source folder> <install prefix>
set -euo pipefail

target=$1
sources=$(realpath -m "$2")
prefix=$(realpath -m "$3")
repo=$(cd "$(dirname "$0")/.." && pwd)
toolchain="$repo/cmake/toolchains/$target.cmake"

case "$target" in
    windows-x86_64) triple=x86_64-w64-mingw32 ;;
    windows-i686)   triple=i686-w64-mingw32 ;;
    *) echo "unknown target: $target" >&2; exit 2 ;;
esac

if [ -f "$prefix/.complete" ]; then
    echo "Static libraries for $target are in $prefix"
    exit 0
fi

# apt-get source checks the packages against Debian's signed index and applies Debian's patches.
# The newest version may sit in an archive whose source files a mirror does not serve (seen with
# the security archive): then take the release's own.
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
fetch() {
    apt-get source "$1" || apt-get source "$1/$codename-updates" || apt-get source "$1/$codename"
}

mkdir -p "$sources"
if [ ! -f "$sources/.complete" ]; then
    (cd "$sources" && rm -rf ./* && fetch zlib && fetch libpng1.6 && fetch libjpeg-turbo)
    touch "$sources/.complete"
fi

source_dir() { find "$sources" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -n 1; }

work="$prefix.build"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/include" "$prefix/lib"

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain"
        -DKW_DEPS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix")

# JUCE links plain "z": install the static zlib under that name.
cmake -S "$(source_dir zlib)" -B "$work/zlib" "${common[@]}"
cmake --build "$work/zlib" --target zlibstatic
cp "$work/zlib/libzlibstatic.a" "$prefix/lib/libz.a"
cp "$(source_dir zlib)/zlib.h" "$work/zlib/zconf.h" "$prefix/include/"

cmake -S "$(source_dir libpng1.6)" -B "$work/libpng" "${common[@]}" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
cmake --build "$work/libpng"
cmake --install "$work/libpng"

cmake -S "$(source_dir libjpeg-turbo)" -B "$work/libjpeg" "${common[@]}" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
cmake --build "$work/libjpeg"
cmake --install "$work/libjpeg"
# JUCE includes jpeglib.h with JPEG_INTERNALS, as Debian's own package allows.
cp "$(source_dir libjpeg-turbo)/jpegint.h" "$prefix/include/"

rm -rf "$work"
touch "$prefix/.complete"
echo "Static libraries for $target are in $prefix"
