#!/usr/bin/env bash
# Generates the decimal-comma locale the tests switch to, as hosts do from the user's environment.
set -euo pipefail

locale -a 2>/dev/null | grep -qix 'de_DE.utf-\?8' && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

if [ -f /etc/locale.gen ] && command -v locale-gen >/dev/null; then
    $sudo sed -i 's/^# *de_DE.UTF-8/de_DE.UTF-8/' /etc/locale.gen
    $sudo locale-gen
else
    $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
