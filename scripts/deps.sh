#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need (Debian 12).
set -euo pipefail
PKGS="cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins libqt6sql6-sqlite qt6-multimedia-dev qt6-5compat-dev libxlsxwriter-dev
libfreexl-dev libquazip1-qt6-dev libgtest-dev libbenchmark-dev sqlite3 libsqlite3-dev fonts-thai-tlwg xvfb xauth xdotool
libssl-dev zlib1g-dev signify-openbsd samba cifs-utils poppler-utils"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
