#!/usr/bin/env bash
# Builds a library of about COUNT records with dvtool from the record files of
# other programs in the test data (XQF and PGN; every added copy gets a GUID
# of its own) and times the dvtool lib commands on it: add, list, check,
# deleting 30% of the records one command at a time would be slow, so rm is
# timed on a few and compact after them.
# usage: bench/library-corpus.sh [COUNT] [DVTOOL] [FOLDER]
set -euo pipefail
count=${1:-20000}
dvtool=${2:-build/src/tools/dvtool}
folder=${3:-$(mktemp -d)}
here=$(cd "$(dirname "$0")/.." && pwd)
lib="$folder/corpus.dvl"

mapfile -t sources < <(ls "$here"/tests/data/xqf/*.xqf "$here"/tests/data/pgn/*gbk*.pgn)
rounds=$(( (count + ${#sources[@]} - 1) / ${#sources[@]} ))
files=()
for ((i = 0; i < rounds; i++)); do files+=("${sources[@]}"); done

ms_now() { echo $(( $(date +%s%N) / 1000000 )); }
timed() {
  local label=$1; shift
  local start; start=$(ms_now)
  "$@" > "$folder/out.txt" 2> "$folder/err.txt" || true
  echo "$label: $(( $(ms_now) - start )) ms ($(tail -n 1 "$folder/out.txt"))"
}

rm -f "$lib"
timed "add ${#files[@]} files" "$dvtool" lib add "$lib" "${files[@]}"
timed "list" "$dvtool" lib list "$lib"
timed "check" "$dvtool" lib check "$lib"
timed "get one record as PGN" "$dvtool" lib get "$lib" 0 "$folder/first.pgn"
for i in 1 2 3 4 5; do "$dvtool" lib rm "$lib" "$i" > /dev/null; done
timed "compact after 5 deletions" "$dvtool" lib compact "$lib"
ls -l "$lib"
