#!/usr/bin/env bash
# Start-up time to the first shown window: the designer beside Qt's own
# designer, each started and closed the same way under one virtual display.
# Usage: bench/startup.sh [runs]   (needs a build in ./build; run inside xvfb-run
# or let the script start one)
set -euo pipefail
runs=${1:-15}
root=$(cd "$(dirname "$0")/.." && pwd)
ours="$root/build/bin/hmidesigner"
theirs=/usr/lib/qt6/bin/designer

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

# Milliseconds from start until a window whose name matches is mapped.
time_to_window() {
  local program=$1 pattern=$2
  local start now pid
  start=$(date +%s%N)
  "$program" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 2000); do
    if xwininfo -root -tree 2>/dev/null | grep -q "$pattern"; then
      now=$(date +%s%N)
      kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
      echo $(( (now - start) / 1000000 ))
      return
    fi
    sleep 0.005
  done
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  echo "timeout"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

report() {
  local name=$1 program=$2 pattern=$3
  [ -x "$program" ] || { echo "$name: not installed"; return; }
  time_to_window "$program" "$pattern" >/dev/null # warm the caches once
  local samples=()
  for _ in $(seq 1 "$runs"); do samples+=("$(time_to_window "$program" "$pattern")"); done
  printf '%s: median %s ms over %s runs (%s)\n' "$name" "$(printf '%s\n' "${samples[@]}" | grep -v timeout | median)" \
    "$runs" "${samples[*]}"
}

report "hmidesigner" "$ours" '"Tavrenix HMI Designer"'
report "Qt designer" "$theirs" 'Qt Widgets Designer\|Qt Designer'
