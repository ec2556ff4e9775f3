#!/usr/bin/env bash
# Writes the launcher's shortcuts with our writer under Wine (the real known folders of the
# build's Wine prefix) and reads each link back with lnkinfo: its local path must be the target
# and its working folder the target's folder. Arguments: wine-run, the writer program.
set -euo pipefail
wine_run=$1
writer=$2
work=$(mktemp -d "$(dirname "$writer")/lnkinfo.XXXXXX")
trap 'rm -rf "$work"' EXIT
# A folder with Polish letters: the links must name it whole.
export LC_ALL=C.UTF-8
target="$work/Zażółć gra/Les Vastiers.exe"
mkdir -p "$(dirname "$target")"
cp "$writer" "$target"
name="Link check $(basename "$work")"

output=$("$wine_run" "$writer" "$name" "$("$wine_run" winepath -w "$target" | tr -d '\r')" | tr -d '\r')
folder=$(printf '%s\n' "$output" | awk -F'\t' '$1 == "target" { print $2 }')
canonical=$(printf '%s\n' "$output" | awk -F'\t' '$1 == "target" { print $3 }')
mapfile -t links < <(printf '%s\n' "$output" | awk -F'\t' '$1 == "link" { print $2 }')
[ "${#links[@]}" -eq 2 ] || { echo "expected the start menu and desktop links: $output"; exit 1; }
case "${links[0]}" in *'\Microsoft\Windows\Start Menu\Programs\'"$name.lnk") ;;
  *) echo "first link not in the start menu: ${links[0]}"; exit 1 ;; esac
case "${links[1]}" in *'\Desktop\'"$name.lnk") ;;
  *) echo "second link not on the desktop: ${links[1]}"; exit 1 ;; esac

for link in "${links[@]}"; do
  unix_link=$("$wine_run" winepath -u "$link" | tr -d '\r')
  info=$(lnkinfo "$unix_link")
  rm -f "$unix_link"
  field() { printf '%s\n' "$info" | sed -n "s/^[[:space:]]*$1[[:space:]]*: //p" | head -n1; }
  [ "$(field 'Local path')" = "$canonical" ] ||
    { echo "$link: local path '$(field 'Local path')', expected '$canonical'"; exit 1; }
  [ "$(field 'Working directory')" = "$folder" ] ||
    { echo "$link: working directory '$(field 'Working directory')', expected '$folder'"; exit 1; }
  echo "$link: $canonical in $folder"
done
