#!/usr/bin/env bash
# Desktop figures of Tessera side by side with a small reference desktop puzzle (the fifteen
# puzzle of the sgt-puzzles package), each in a 540 x 960 window under Xvfb. Run by hand:
#   bench/desktop.sh [TESSERA_BINARY]     (default: build/release/app/tessera, else build/test/app/tessera)
# RUNS=N (default 3) runs of each program, alternating; IDLE_S (10) and PLAY_S (20) seconds.
# Figures: CPU while idle, while the first-game lesson's pointing hand loops (Tessera only) and
# while playing (scripted swipes), resident memory and threads 3 s after the window maps, exec to mapped window and to its first picture, and memory after resizing through 100 sizes.
# Installs what it needs through apt-get when it is missing.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
RUNS=${RUNS:-3}
IDLE_S=${IDLE_S:-10}
PLAY_S=${PLAY_S:-20}
REFERENCE=/usr/games/sgt-fifteen

if [[ "${1:-}" != "--inner" ]]; then
    bin=${1:-}
    if [[ -z "$bin" ]]; then
        for b in "$root/build/release/app/tessera" "$root/build/test/app/tessera"; do
            [[ -x "$b" ]] && { bin=$b; break; }
        done
    fi
    [[ -n "$bin" && -x "$bin" ]] || { echo "desktop.sh: no tessera binary (build one, or pass its path)" >&2; exit 2; }
    need=()
    command -v xvfb-run >/dev/null || need+=(xvfb xauth)
    command -v xdotool >/dev/null || need+=(xdotool)
    [[ -x "$REFERENCE" ]] || need+=(sgt-puzzles)
    command -v cc >/dev/null || need+=(gcc)
    [[ -f /usr/include/X11/Xlib.h ]] || need+=(libx11-dev)
    if ((${#need[@]})); then
        echo "installing: ${need[*]}"
        sudo=""
        [[ $(id -u) -ne 0 ]] && sudo=sudo
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${need[@]}" >/dev/null
    fi
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cc -O2 -o "$work/desktop_probe" "$here/desktop_probe.c" -lX11
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inner "$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")" "$work"
fi

bin=$2
work=$3
probe=$work/desktop_probe
tck=$(getconf CLK_TCK)

ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
status() { awk -v k="$2:" '$1 == k { print $2 }' "/proc/$1/status"; }
window_of() { "$probe" window "$1"; }

# Starts a program (the rest of the arguments), waits for its window, puts it at 0,0 in 540 x 960.
# Sets pid, mapped and drawn (seconds from exec to mapped window, and to its first picture) and wid.
start() {
    read -r pid mapped drawn < <("$probe" launch "$@" 2>>"$work/programs.log")
    wid=$(window_of "$pid")
    xdotool windowmove "$wid" 0 0 windowsize "$wid" 540 960 >/dev/null 2>&1 || true
}

stop() {
    kill -TERM "$1" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
    kill -KILL "$1" 2>/dev/null || true
}

# CPU share of one core over a number of seconds, in per cent, while `2..` runs (or sleeps).
cpu_during() {
    local p=$1 seconds=$2
    shift 2
    local t0 t1
    t0=$(ticks "$p")
    if (($#)); then "$@"; else sleep "$seconds"; fi
    t1=$(ticks "$p")
    awk -v d=$((t1 - t0)) -v hz="$tck" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * d / hz / s }'
}

# Drags over the board's cells in turn, each in the next of the four directions, for PLAY_S
# seconds: swipes for Tessera, tile moves for the reference where a drag starts on a movable tile.
play() {
    local end=$((SECONDS + PLAY_S)) d=90 i=0
    local moves=("$d 0" "0 $d" "-$d 0" "0 -$d")
    while ((SECONDS < end)); do
        local cx=$((120 + 100 * (i % 4))) cy=$((370 + 100 * ((i / 4) % 4)))
        read -r dx dy <<<"${moves[$((i % 4))]}"
        # Every 16 drags the directions rotate, so each cell is dragged every way in turn.
        ((i % 16 == 15)) && moves=("${moves[@]:1}" "${moves[0]}")
        xdotool mousemove $cx $cy mousedown 1 sleep 0.03 mousemove $((cx + dx / 2)) $((cy + dy / 2)) sleep 0.03 \
            mousemove $((cx + dx)) $((cy + dy)) sleep 0.03 mouseup 1 sleep 0.25
        i=$((i + 1))
    done
}

swipe() {
    xdotool mousemove "$1" "$2" mousedown 1 sleep 0.03 mousemove $((($1 + $3) / 2)) $((($2 + $4) / 2)) sleep 0.03 \
        mousemove "$3" "$4" sleep 0.03 mouseup 1
    sleep 1.5
}

# Tessera keeps its data here. A first run accepts the terms, which leaves the first-game lesson
# waiting for its first swipe (the lesson's data); a second plays the lesson (right, down,
# left), so the measured runs open on a game with nothing moving.
lesson=$work/lesson
start "$bin" --data-dir "$lesson"
sleep 3
xdotool mousemove 270 698 click 1 >/dev/null
sleep 2
stop "$pid"
seed=$work/seed
cp -r "$lesson" "$seed"
start "$bin" --data-dir "$seed"
sleep 3
swipe 150 520 390 520
swipe 270 400 270 640
swipe 390 520 150 520
stop "$pid"
data=$work/data
tessera=("$bin" --data-dir "$data")

rss_mb() { awk -v k="$(status "$1" VmRSS)" 'BEGIN { printf "%.1f", k / 1024 }'; }

# Resident memory after the window went through 100 sizes and back, against before, in per cent.
resized() {
    local p=$1 w=$2 before after
    before=$(status "$p" VmRSS)
    for i in $(seq 100); do
        xdotool windowsize "$w" $((360 + i * 3)) $((640 + i * 4)) >/dev/null 2>&1
        sleep 0.05
    done
    xdotool windowsize "$w" 540 960 >/dev/null 2>&1
    sleep 1
    after=$(status "$p" VmRSS)
    awk -v a="$after" -v b="$before" 'BEGIN { printf "%+.1f", 100 * (a - b) / b }'
}

declare -A fig
measure() {
    local name=$1
    shift
    [[ $name == tessera ]] && { rm -rf "$data"; cp -r "$seed" "$data"; }
    start "$@"
    sleep 3
    fig[$name,rss]+="$(rss_mb "$pid") "
    fig[$name,threads]+="$(status "$pid" Threads) "
    fig[$name,map]+="$mapped "
    fig[$name,drawn]+="$drawn "
    fig[$name,idle]+="$(cpu_during "$pid" "$IDLE_S") "
    fig[$name,play]+="$(cpu_during "$pid" "$PLAY_S" play) "
    fig[$name,resize]+="$(resized "$pid" "$wid") "
    stop "$pid"
}

# CPU while the lesson's hand sweeps over the board and nothing else moves.
measure_lesson() {
    rm -rf "$data"
    cp -r "$lesson" "$data"
    start "${tessera[@]}"
    sleep 3
    fig[tessera,lesson]+="$(cpu_during "$pid" "$IDLE_S") "
    stop "$pid"
}

for run in $(seq "$RUNS"); do
    measure tessera "${tessera[@]}"
    measure_lesson
    measure reference "$REFERENCE"
done

median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
row() {
    local label=$1 key=$2 unit=$3
    local t r
    t=$(median <<<"${fig[tessera,$key]}")
    r=-
    [[ -n "${fig[reference,$key]:-}" ]] && r=$(median <<<"${fig[reference,$key]}")
    awk -v l="$label" -v t="$t" -v r="$r" -v u="$unit" -v k="$key" -v ta="${fig[tessera,$key]}" -v ra="${fig[reference,$key]:-}" 'BEGIN {
        ratio = (r != "-" && r > 0 && k != "resize") ? sprintf("%.2f", t / r) : "-"
        printf "%-36s %10s %-3s %10s %-3s %7s    runs: tessera %s| reference %s\n", l, t, u, r, u, ratio, ta, ra }'
}

echo
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)   ($(nproc) cores)"
echo "medians of $RUNS runs, 540 x 960 windows under Xvfb"
printf "%-36s %14s %14s %7s\n" figure tessera reference ratio
row "CPU while idle, ${IDLE_S} s (% of a core)" idle "%"
row "CPU while the lesson's hand loops, ${IDLE_S} s" lesson "%"
row "CPU while playing, ${PLAY_S} s (% of a core)" play "%"
row "resident memory 3 s after map" rss MB
row "threads" threads ""
row "exec to mapped window" map s
row "exec to first picture in it" drawn s
row "memory change after 100 resizes" resize "%"
