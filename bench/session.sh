#!/usr/bin/env bash
# The whole session from outside, against the Python DXF library's drawing
# add-on on the same file. For each size: the generated drawing of
# bench/large_drawing.cpp written as DXF; hoxa loads it, selects every entity
# for the overlay, shows it shaded on a 1024x768 screen and writes the screen
# as PNG; the yardstick draws the same file to PNG through matplotlib.
# farm-bench times both pairwise (A = hoxa, B = the add-on); /usr/bin/time -v
# gives each one's peak memory, printed per entity.
#
#   bench/session.sh [BUILD_DIR] [SIZE ...]   (defaults: build, 10000 100000 300000)
#
# Environment: RUNS (timed runs per command, default 3), LP_NUM_THREADS (passed
# through to Mesa), OUT (work folder, default out/session-bench).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10000 100000 300000)
runs=${RUNS:-3}
out=${OUT:-out/session-bench}
python=/usr/bin/python3

# The yardstick comes from Debian, as the sample drawing's generator does.
if ! $python -c 'import ezdxf, matplotlib' 2>/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends python3-ezdxf python3-matplotlib
fi
for tool in farm-bench /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "session.sh: $tool is missing" >&2; exit 1; }
done
hoxa="$build/bin/hoxa"
[ -x "$hoxa" ] || { echo "session.sh: $hoxa is not built" >&2; exit 1; }

mkdir -p "$out/config"
script="$out/session.hxs"
cat >"$script" <<'HXS'
vpoint
1,-1.6,0.9
zoom
e
zxSelect
all

zxRender
@advance 250
@expect \nCommand: 
HXS

peak_kib() {  # peak resident set of a command, in KiB
  /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ {print $2}'
}

echo "LP_NUM_THREADS=${LP_NUM_THREADS-unset}, load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for n in "${sizes[@]}"; do
  dxf="$out/mix$n.dxf"
  [ -s "$dxf" ] || $python bench/write_mix_dxf.py "$n" "$dxf"
  hoxa_cmd=("$hoxa" --screen 1024x768 --config "$out/config" --script "$script" --snapshot "$out/hoxa$n.png" "$dxf")
  addon_cmd="$python -m ezdxf draw -o $out/addon$n.png $dxf"
  echo "== $n entities ($(du -h "$dxf" | cut -f1) of DXF)"
  farm-bench -n "$runs" --warmup 0 --timeout 3600 --vs "$addon_cmd" -- "${hoxa_cmd[@]}"
  hoxa_peak=$(peak_kib "${hoxa_cmd[@]}")
  # shellcheck disable=SC2086  # the add-on's command is split as farm-bench splits it
  addon_peak=$(peak_kib $addon_cmd)
  awk -v n="$n" -v h="$hoxa_peak" -v a="$addon_peak" 'BEGIN {
    printf "peak memory: hoxa %.1f MiB (%.0f bytes per entity), add-on %.1f MiB (%.0f bytes per entity)\n",
           h / 1024, h * 1024 / n, a / 1024, a * 1024 / n }'
done
