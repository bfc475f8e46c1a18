#!/usr/bin/env bash
# Builds the plug-in's release modules for Linux and Windows, x86-64 and 32-bit x86, runs each
# target's module smoke tests, and gathers the modules in build-deliverables/out/:
#   linux/   KW-Corvel free(x64).vst3  KW-Corvel free(x64).so  KW-Corvel free.vst3  KW-Corvel free.so
#   windows/ KW-Corvel free(x64).vst3  KW-Corvel free(x64).dll KW-Corvel free.vst3  KW-Corvel free.dll
# Usage: scripts/build-deliverables.sh [target...]
#   targets: linux-x86_64 linux-i686 windows-x86_64 windows-i686 (default: all four)
# Installs what the targets need first (scripts/install-cross-packages.sh, via sudo when not root).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)

all_targets=(linux-x86_64 linux-i686 windows-x86_64 windows-i686)
targets=("$@")
((${#targets[@]})) || targets=("${all_targets[@]}")

scripts/install-cross-packages.sh "${targets[@]}"

root="$repo/build-deliverables"
out="$root/out"
mkdir -p "$out/linux" "$out/windows"

for target in "${targets[@]}"; do
    echo
    echo "=== $target"
    build="$root/$target"
    options=(-G Ninja -DCMAKE_BUILD_TYPE=Release
             -DKW_BUILD_TESTS=OFF -DKW_BUILD_BENCH=OFF -DKW_BUILD_MODULE_TESTS=ON)

    case "$target" in
        linux-x86_64) ;;
        linux-i686)
            options+=(-DCMAKE_TOOLCHAIN_FILE="$repo/cmake/toolchains/$target.cmake") ;;
        windows-x86_64|windows-i686)
            scripts/build-mingw-deps.sh "$target" "$root/deps/src" "$root/deps/$target"
            options+=(-DCMAKE_TOOLCHAIN_FILE="$repo/cmake/toolchains/$target.cmake"
                      -DKW_DEPS_PREFIX="$root/deps/$target") ;;
        *) echo "unknown target: $target" >&2; exit 2 ;;
    esac

    cmake -S "$repo" -B "$build" "${options[@]}"
    cmake --build "$build"
    ctest --test-dir "$build" --output-on-failure

    artefacts="$build/KWCorvel_artefacts/Release"
    case "$target" in
        linux-*) platform=linux ;;
        windows-*) platform=windows ;;
    esac
    for module in "$artefacts"/VST3/*.vst3 "$artefacts"/VST/*.so "$artefacts"/VST/*.dll; do
        [ -e "$module" ] || continue
        rm -rf "$out/$platform/$(basename "$module")"
        cp -r "$module" "$out/$platform/"
    done
done

echo
echo "Modules in $out:"
find "$out" -mindepth 2 -maxdepth 2 | sort
