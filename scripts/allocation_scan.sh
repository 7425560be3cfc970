#!/usr/bin/env bash
# scripts/allocation_scan.sh HOXA [STEP] [DRAWING.dxf]
#
# Refuses allocation attempt N of a whole session (open the drawing, select
# everything, render, hide, save), alone and from N onwards, for every STEPth
# N (default 5), ten runs at a time, and prints each N whose run crashed,
# hung, reported a sanitizer error or a leak, or ended other than in success
# or a clear out-of-memory error. Use a sanitizer build's hoxa
# (build-asan/bin/hoxa) so that leaks are seen. The standard error of each
# failing run is kept in ${OUT:-/tmp/allocation-scan}/fail_N.txt.
set -u
hoxa=$(realpath "$1")
step=${2:-5}
out=${OUT:-/tmp/allocation-scan}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
if [ -n "${3:-}" ]; then
  cp "$3" "$work/drawing.dxf"
else
  printf '0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n10\n21\n5\n31\n0\n39\n2\n0\nCIRCLE\n8\n0\n10\n5\n20\n5\n30\n0\n40\n3\n39\n1\n0\nENDSEC\n0\nEOF\n' >"$work/drawing.dxf"
fi
printf 'zxSelect\nall\n\nzxRender\n@advance 250\nhide\nsaveas\nout.hxd\n' >"$work/session.hxs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
LSAN_OPTIONS=suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp
export LSAN_OPTIONS hoxa work out

(cd "$work" && timeout 120 "$hoxa" --config "$work/cfg" --script session.hxs --fail-allocation 1000000000 drawing.dxf \
  </dev/null >/dev/null 2>err.txt)
total=$(sed -n 's/.* of \([0-9]*\) allocation attempts.*/\1/p' "$work/err.txt")
if [ -z "$total" ]; then
  echo "allocation_scan: the whole session did not run:" >&2
  cat "$work/err.txt" >&2
  exit 1
fi
echo "attempts of a whole session: $total"

one() {
  local run
  run=$(mktemp -d -p "$work")
  cp "$work/drawing.dxf" "$work/session.hxs" "$run"
  cd "$run" || return
  timeout 120 "$hoxa" --config "$work/cfg" --script session.hxs --fail-allocation "$1" drawing.dxf \
    </dev/null >/dev/null 2>err.txt
  local rc=$?
  local clear=0
  if [ $rc -eq 0 ] || [ $rc -eq 3 ]; then clear=1; fi
  if [ $rc -eq 1 ] && grep -q "out of memory while reading" err.txt; then clear=1; fi
  if grep -q "terminate called\|Sanitizer\|runtime error" err.txt; then clear=0; fi
  if [ $clear -eq 0 ]; then
    echo "$1 exit $rc $(grep -m1 -o 'ERROR: [A-Za-z]*: [a-z-]*' err.txt)"
    cp err.txt "$out/fail_$1.txt"
  fi
  rm -rf "$run"
}
export -f one
(seq 1 "$step" "$total"; seq 2 "$step" "$total" | sed 's/$/+/') | xargs -P10 -I{} bash -c 'one {}' | sort -n
