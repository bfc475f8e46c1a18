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

# Whether the kernel refuses to execute a program whose format it does not run (ENOEXEC, which
# the shell reports as "Exec format error"): some x86-64 machines refuse all 32-bit x86 code.
# A program that is missing, or starts and fails, is not refused: its tests run and tell.
refuses_to_execute() {
    local said
    said=$(LC_ALL=C "$1" --version 2>&1 > /dev/null) && return 1
    [[ $said == *"Exec format error"* ]]
}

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

    # Wine's 32-bit loader is itself 32-bit x86 code. Where it cannot run, neither can the
    # modules' tests under Wine; the exports and imports checks need no Wine.
    tests=()
    if [ "$target" = windows-i686 ]; then
        wine32=$(sed -n 's/^KW_WINE_LOADER:[A-Z]*=//p' "$build/CMakeCache.txt")
        if refuses_to_execute "$wine32"; then
            echo "This machine refuses 32-bit x86 code ($wine32: Exec format error): the 32-bit"
            echo "Windows module tests could not run on this machine. Only the modules' exports and"
            echo "imports are checked."
            tests=(-LE wine)
        fi
    fi
    ctest --test-dir "$build" --output-on-failure "${tests[@]}"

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
