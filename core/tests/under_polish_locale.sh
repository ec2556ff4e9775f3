#!/usr/bin/env bash
# Runs a command under a Polish UTF-8 locale made for this run alone (Wine takes its system code
# page, 1250, from the locale, and needs the locale itself to name files outside ASCII).
# Exits 77, a skip, when the machine has no Polish locale source to make it from.
set -euo pipefail
[ -f /usr/share/i18n/locales/pl_PL ] || { echo "no Polish locale source (package locales)"; exit 77; }
locales=$(mktemp -d)
trap 'rm -rf "$locales"' EXIT
localedef -i pl_PL -f UTF-8 "$locales/pl_PL.UTF-8"
LOCPATH=$locales LC_ALL=pl_PL.UTF-8 LANG=pl_PL.UTF-8 "$@"
