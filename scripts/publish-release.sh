#!/usr/bin/env bash
# Makes the update folder of a release for the web site: the database, the main program, the manifest that lists
# both with their sizes and SHA-256, and the manifest's signature made with the maker's signify key.
#
#   scripts/publish-release.sh -k KEY.sec -n SEQUENCE [-d DAYS] [-p PLATFORM] -o OUTDIR DATABASE PROGRAM
#
# SEQUENCE must be higher than that of every release published before; the manifest expires after DAYS (30).
# OUTDIR/update/ then holds quibrel.mde, quibrel, manifest.json and manifest.json.sig; copy it to the site's
# "/update/" folder. signify-openbsd asks for the key's passphrase.
set -euo pipefail

usage() { sed -n '5p' "$0" | sed 's/^#   /usage: /' >&2; exit 2; }

key="" sequence="" days=30 platform="" out=""
while getopts "k:n:d:p:o:" opt; do
  case "$opt" in
    k) key=$OPTARG ;;
    n) sequence=$OPTARG ;;
    d) days=$OPTARG ;;
    p) platform=$OPTARG ;;
    o) out=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -eq 2 ] && [ -n "$key" ] && [ -n "$out" ] || usage
[[ "$sequence" =~ ^[0-9]+$ ]] || { echo "the sequence must be a whole number" >&2; exit 2; }
[[ "$days" =~ ^[0-9]+$ ]] || { echo "the days must be a whole number" >&2; exit 2; }
database=$1 program=$2

if [ -z "$platform" ]; then
  # As the updater names its platform: the kernel, then the CPU as Qt names it.
  case "$(uname -m)" in
    aarch64) cpu=arm64 ;;
    i?86) cpu=i386 ;;
    *) cpu=$(uname -m) ;;
  esac
  platform="$(uname -s | tr '[:upper:]' '[:lower:]')-$cpu"
fi

dir="$out/update"
mkdir -p "$dir"
cp "$database" "$dir/quibrel.mde"
cp "$program" "$dir/quibrel"
chmod 755 "$dir/quibrel"

entry() {
  printf '    {"path": "%s", "size": %s, "sha256": "%s"}' "$1" "$(stat -c %s "$dir/$1")" \
    "$(sha256sum "$dir/$1" | cut -d' ' -f1)"
}
{
  printf '{\n  "product": "quibrel",\n  "platform": "%s",\n  "sequence": %s,\n' "$platform" "$sequence"
  printf '  "expires": "%s",\n  "files": [\n' "$(date -u -d "+$days days" +%Y-%m-%dT%H:%M:%SZ)"
  entry quibrel.mde; printf ',\n'
  entry quibrel; printf '\n  ]\n}\n'
} > "$dir/manifest.json"

rm -f "$dir/manifest.json.sig"
signify-openbsd -S -s "$key" -m "$dir/manifest.json" -x "$dir/manifest.json.sig"
echo "release $sequence for $platform in $dir"
