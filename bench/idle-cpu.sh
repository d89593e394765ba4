#!/usr/bin/env bash
# How much of one processor core the game takes while it shows a screen on which nothing moves.
#
# Starts the built game in its SDL window under a virtual display (xvfb-run) with the dummy sound
# driver, on a fresh install folder, so that it goes through the start-up and stops at the first
# question (the language choice), which waits for the player without any animation. After a
# settling time it reads the process's processor time from /proc over the measuring time and prints
# it as a percentage of one core.
#
#   bench/idle-cpu.sh [BUILD_DIR] [SECONDS]      defaults: build, 20
#
# Environment: IDLE_SETTLE (seconds before measuring, default 6), IDLE_SCALE (window scale,
# default 1), IDLE_DEPTH (16 or 32, default 16).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
seconds=${2:-20}
settle=${IDLE_SETTLE:-6}
scale=${IDLE_SCALE:-1}
depth=${IDLE_DEPTH:-16}

[ -x "$build/vesk" ] || { echo "idle-cpu: $build/vesk is not built" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "idle-cpu: xvfb-run is missing (scripts/install-deps)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/install"
cp "$build/vesk.res" "$build/vesk.cfg" "$work/install/"

# Runs inside the virtual display: starts the game, measures, stops it.
cat >"$work/measure.sh" <<'EOF'
#!/usr/bin/env bash
set -euo pipefail
vesk=$1 install=$2 settle=$3 seconds=$4 scale=$5 depth=$6 trace=$7
VESK_SCREEN_TRACE=$trace SDL_AUDIODRIVER=dummy \
    "$vesk" --backend sdl --install-dir "$install" --scale "$scale" --depth "$depth" >/dev/null 2>&1 &
pid=$!
ticks() {
    # Fields 14 and 15 of /proc/PID/stat: user and system time in clock ticks. The command name
    # (field 2) is in parentheses and is cut away first.
    local stat
    stat=$(cat "/proc/$pid/stat")
    stat=${stat##*) }
    set -- $stat
    echo $((${12} + ${13}))
}
sleep "$settle"
kill -0 "$pid" 2>/dev/null || { echo "idle-cpu: the game ended early" >&2; exit 1; }
start_ticks=$(ticks)
start_ns=$(date +%s%N)
rss_kb=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
sleep "$seconds"
end_ticks=$(ticks)
end_ns=$(date +%s%N)
kill "$pid"
wait "$pid" 2>/dev/null || true
hz=$(getconf CLK_TCK)
awk -v t=$((end_ticks - start_ticks)) -v hz="$hz" -v ns=$((end_ns - start_ns)) -v rss="$rss_kb" \
    'BEGIN { printf "%.2f %% of one core over %.1f s (resident %.1f MB)\n", 100 * t / hz / (ns / 1e9), ns / 1e9, rss / 1024 }'
EOF
chmod +x "$work/measure.sh"

xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$work/measure.sh" "$build/vesk" "$work/install" "$settle" "$seconds" "$scale" "$depth" "$work/trace.txt"

# The screen that was measured: the last one entered.
last=$(grep '^screen=' "$work/trace.txt" | tail -n 1 | cut -d' ' -f1)
echo "measured on ${last:-no screen}"
