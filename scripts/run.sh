#!/usr/bin/env bash
# Installs what is needed, builds, makes the program folder when it is not there yet, and starts the program in it.
# Usage: scripts/run.sh [PROGRAM_FOLDER]   (default: ~/quibrel)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
folder="${1:-$HOME/quibrel}"
"$here/scripts/deps.sh"
"$here/scripts/build.sh"
if [ ! -f "$folder/db/quibrel.mde" ]; then
  "$here/build/bin/quibrel-install" "$folder"
else
  # A ready folder keeps its data; only the programs are brought up to date.
  for p in quibrel quibrelupdate replace; do install -m 755 "$here/build/bin/$p" "$folder/$p"; done
fi
cd "$folder"
exec ./quibrel
