#!/usr/bin/env bash
# The manuals beside the program: both are there, run over several pages and
# read, as text, in their own language.
# Argument: the program folder.
set -euo pipefail
program=$1
fail() { echo "manual_test: $*" >&2; exit 1; }
command -v pdftotext >/dev/null || fail "pdftotext (poppler-utils) is missing"

check() {
  local file=$program/Manual/$1
  shift
  [ -s "$file" ] || fail "$file is missing or empty"
  local pages
  pages=$(pdfinfo "$file" | sed -n 's/^Pages: *//p')
  [ "${pages:-0}" -ge 4 ] || fail "$file has ${pages:-no} pages"
  grep -q '^Page size:.*(A4)' <(pdfinfo "$file") || fail "$file is not A4"
  local text
  text=$(pdftotext -layout "$file" -)
  for heading in "$@"; do
    grep -qF "$heading" <<<"$text" || fail "$file lacks \"$heading\""
  done
}

check Manual_GB.pdf "Plexa V2 user manual" "Choosing a device" "Entering switching times" \
  "Programming and reading the memory key" "60-plexa-usb.rules" "KNX devices"
check Manual_D.pdf "Plexa V2 Benutzerhandbuch" "Gerät auswählen" "Schaltzeiten eingeben" \
  "Speicherschlüssel programmieren und lesen" "60-plexa-usb.rules" "KNX-Geräte"
echo "both manuals are there"
