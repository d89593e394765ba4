#!/usr/bin/env bash
# How long the real game takes to paint its live play screen, beside a copy of its frame buffer.
#
# Runs the built game headless on a fresh install folder with VESK_PAINT_TIMES set (see
# cpp/defaultpkg/AppNorvikVesk/flow/PaintTiming.h): the script takes the first start's way into a
# Classic level and then moves the figure every few hundred milliseconds until the level ends, so
# that chains are removed, cells refilled and the timer runs out. Every paint of the live play
# screen is timed with a frame-buffer copy right after it; the script prints the median paint, the
# 90th and 99th percentiles and the slowest paint (with its number: the first paint also decodes the
# sprites it meets first), each also as a multiple of the median copy; then the same of the paint's
# processor time, which leaves out the waits for a processor that a busy machine adds to the wall time.
#
#   bench/play-paint.sh [BUILD_DIR] [--landscape]      default: build
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
shift || true

[ -x "$build/vesk" ] || { echo "play-paint: $build/vesk is not built" >&2; exit 2; }

work=$(mktemp -d)
trap '[ -n "${PLAY_PAINT_KEEP:-}" ] && echo "kept $work" || rm -rf "$work"' EXIT
mkdir -p "$work/install"
cp "$build/vesk.res" "$build/vesk.cfg" "$work/install/"

# The first start's way into a Classic level (the language, the start-up notices, the main menu's
# Play, Classic, no tutorial), then moves in a round of the four directions for three minutes.
{
    echo "8000 key press fire"
    echo "16300 key press fire"
    echo "24600 key press fire"
    echo "32900 key press down"
    echo "33200 key press fire"
    echo "41500 key press soft2"
    echo "49800 key press fire"
    echo "52000 key press down"
    for round in $(seq 1 150); do
        for key in left up right down down left; do
            echo "+200 key press $key"
        done
    done
    echo "+2000 end"
} >"$work/script.txt"

VESK_PAINT_TIMES="$work/times.txt" "$build/vesk" --backend headless --install-dir "$work/install" \
    --script "$work/script.txt" "$@" >/dev/null 2>&1 || true

[ -s "$work/times.txt" ] || { echo "play-paint: no play screen was painted" >&2; exit 1; }
awk '
    { split($2, p, "="); split($3, c, "="); split($4, b, "="); split($5, u, "=")
      paint[NR] = p[2]; copy[NR] = c[2]; bytes = b[2]; cpu[NR] = u[2]
      if (p[2] + 0 > slowest) { slowest = p[2] + 0; slowestAt = NR }
      if (u[2] + 0 > slowestCpu) { slowestCpu = u[2] + 0; slowestCpuAt = NR } }
    function sort(values, n,    i, j, t) {
        for (i = 2; i <= n; ++i) { t = values[i]; for (j = i - 1; j >= 1 && values[j] > t; --j) values[j + 1] = values[j]; values[j + 1] = t }
    }
    function at(values, n, share,    k) { k = int(n * share); return values[k < 1 ? 1 : k] }
    END {
        n = NR; sort(paint, n); sort(copy, n); sort(cpu, n)
        copyMedian = at(copy, n, 0.5)
        printf "%d paints of the live play screen; frame-buffer copy of %d bytes: median %.1f us\n", n, bytes, copyMedian
        printf "paint median %.1f us = %.1f copies; 90th percentile %.1f us = %.1f copies; 99th %.1f us = %.1f copies\n",
            at(paint, n, 0.5), at(paint, n, 0.5) / copyMedian, at(paint, n, 0.9), at(paint, n, 0.9) / copyMedian,
            at(paint, n, 0.99), at(paint, n, 0.99) / copyMedian
        printf "slowest: paint %d of %d, %.1f us = %.1f copies\n", slowestAt, n, slowest, slowest / copyMedian
        printf "processor time: median %.1f us = %.1f copies; 90th percentile %.1f us = %.1f copies; 99th %.1f us = %.1f copies\n",
            at(cpu, n, 0.5), at(cpu, n, 0.5) / copyMedian, at(cpu, n, 0.9), at(cpu, n, 0.9) / copyMedian,
            at(cpu, n, 0.99), at(cpu, n, 0.99) / copyMedian
        printf "slowest in processor time: paint %d of %d, %.1f us = %.1f copies\n", slowestCpuAt, n, slowestCpu,
            slowestCpu / copyMedian
    }' "$work/times.txt"
