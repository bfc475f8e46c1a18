#!/usr/bin/env bash
# Installs the Debian packages that are missing, then builds the plug-in modules.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t packages < <(grep -v '^#' scripts/packages.txt | grep -v '^$')
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if ((${#missing[@]})); then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
bash scripts/ensure-test-locale.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --target KWCorvel_VST3 KWCorvel_VST

echo
echo "Modules:"
find build/KWCorvel_artefacts -maxdepth 3 \( -name '*.vst3' -o -name '*.so' \) -print
