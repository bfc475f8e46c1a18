#!/usr/bin/env bash
# Prepares this Debian 12 machine for the cross builds of the given targets (windows-x86_64,
# windows-i686, linux-i686): Debian's source index for the static Windows libraries, the i386
# architecture for 32-bit Linux and 32-bit Wine, and the missing packages. Runs apt through sudo
# when not root.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

lists=(scripts/packages.txt)
need_sources=false
need_i386=false
for target in "$@"; do
    case "$target" in
        linux-x86_64) ;;
        windows-x86_64) lists+=(scripts/packages-windows.txt); need_sources=true ;;
        windows-i686)
            lists+=(scripts/packages-windows.txt scripts/packages-windows-i686.txt)
            need_sources=true; need_i386=true ;;
        linux-i686) lists+=(scripts/packages-linux-i686.txt); need_i386=true ;;
        *) echo "unknown target: $target" >&2; exit 2 ;;
    esac
done

update=false

# apt-get source needs deb-src entries: mirror the machine's own Debian entries.
if $need_sources && ! grep -Eqs '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/*; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            $sudo tee /etc/apt/sources.list.d/kw-debian-src.sources > /dev/null
    else
        grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
            $sudo tee /etc/apt/sources.list.d/kw-debian-src.list > /dev/null
    fi
    update=true
fi

if $need_i386 && ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
    update=true
fi

mapfile -t packages < <(cat "${lists[@]}" | grep -v '^#' | grep -v '^$' | sort -u)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
((${#missing[@]})) && update=true

if $update; then
    $sudo apt-get update
fi
if ((${#missing[@]})); then
    $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
