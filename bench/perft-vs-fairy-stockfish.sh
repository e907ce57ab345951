#!/usr/bin/env bash
# Times `dvtool perft DEPTH` against fairy-stockfish's `go perft DEPTH` on the
# start position, in one run on the same machine, and prints the ratio.
# usage: bench/perft-vs-fairy-stockfish.sh [DEPTH] [DVTOOL]
set -euo pipefail
depth=${1:-5}
dvtool=${2:-build/src/tools/dvtool}
engine=${FAIRY_STOCKFISH:-/usr/games/fairy-stockfish}

ms_now() { echo $(( $(date +%s%N) / 1000000 )); }

engine_ms() {
  coproc FS { "$engine"; }
  echo "ucci" >&"${FS[1]}"
  echo "isready" >&"${FS[1]}"
  while read -r line <&"${FS[0]}"; do [ "$line" = readyok ] && break; done
  local start; start=$(ms_now)
  echo "position startpos" >&"${FS[1]}"
  echo "go perft $depth" >&"${FS[1]}"
  local nodes=""
  while read -r line <&"${FS[0]}"; do
    case "$line" in "Nodes searched"*) nodes=${line##*: }; break ;; esac
  done
  local end; end=$(ms_now)
  echo "quit" >&"${FS[1]}"
  wait "$FS_PID" 2>/dev/null || true
  echo "$nodes $((end - start))"
}

ours_ms() {
  local start; start=$(ms_now)
  local nodes; nodes=$("$dvtool" perft "$depth" | awk '/^perft/ { print $3 }')
  local end; end=$(ms_now)
  echo "$nodes $((end - start))"
}

read -r fs_nodes fs_ms < <(engine_ms)
read -r our_nodes our_ms < <(ours_ms)
echo "depth $depth"
echo "dvtool perft:          $our_nodes nodes in $our_ms ms"
echo "fairy-stockfish perft: $fs_nodes nodes in $fs_ms ms"
awk -v a="$our_ms" -v b="$fs_ms" 'BEGIN { printf "ratio dvtool/fairy-stockfish: %.3f\n", a / b }'
[ "$our_nodes" = "$fs_nodes" ] || { echo "node counts differ" >&2; exit 1; }
