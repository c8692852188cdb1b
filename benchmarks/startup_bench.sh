#!/bin/sh
# Start-up benchmark of the configurators against a bare Qt main window with
# one line of text, in one run: time from process start until the main window is shown and its
# activation steps (port list, settings, language) have run (offscreen
# platform; TARVELON_STARTUP_PROBE makes a program report that moment and
# leave), and the peak resident memory of a whole run.
#
#   benchmarks/startup_bench.sh [build-dir | path/to/program ...] [--bare path] [runs]
#
# Without a program every program under <build-dir>/apps (default
# build-release) is measured. The yardstick is <build-dir>/benchmarks/
# bare_window unless --bare names another. The runs interleave (the bare
# window, then each program, then again), so that the machine's load weighs
# on all alike. A program's figure is its start-up minus the splash wait
# (200 ms); the ratio compares medians with the bare window's, and the goal
# is at most 1.5 times it. Use a release build for figures (the sanitizer
# build is several times slower and larger).
set -eu
runs=10
build=build-release
programs=""
bare=""
want_bare=0
splash=200
goal=1.5
for arg in "$@"; do
    if [ "$want_bare" = 1 ]; then bare=$arg; want_bare=0; continue; fi
    case "$arg" in
        --bare) want_bare=1 ;;
        *[!0-9]*|'')
            if [ -d "$arg" ] && [ -d "$arg/apps" ]; then build=$arg
            else programs="$programs $arg"; fi ;;
        *) runs=$arg ;;
    esac
done
if [ -z "$programs" ]; then
    for dir in "$build"/apps/*/; do
        name=$(basename "$dir")
        [ -x "$dir$name" ] && programs="$programs $dir$name"
    done
fi
[ -n "$programs" ] || { echo "no programs under $build/apps" >&2; exit 1; }
[ -n "$bare" ] || bare=$build/benchmarks/bare_window
[ -x "$bare" ] || { echo "no bare window program at $bare (build the benchmarks)" >&2; exit 1; }
for app in $programs; do
    [ -x "$app" ] || { echo "no program at $app" >&2; exit 1; }
done

cfg=$(mktemp -d)
trap 'rm -rf "$cfg"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$cfg/config" TARVELON_STARTUP_PROBE=1

# One run of a program: appends "ms rss" to $cfg/<key>.
measure() {
    key=$1 app=$2
    start=$(date +%s%3N)
    /usr/bin/time -f 'MAXRSS %M' "$app" 2>"$cfg/err" >/dev/null || true
    shown=$(sed -n 's/^TARVELON_SHOWN_MS //p' "$cfg/err" | head -n 1)
    rss=$(sed -n 's/^MAXRSS //p' "$cfg/err")
    [ -n "$shown" ] || { echo "$app did not report its start-up:" >&2; cat "$cfg/err" >&2; exit 1; }
    echo "$((shown - start)) $rss" >>"$cfg/$key"
}

i=0
while [ "$i" -lt "$runs" ]; do
    measure bare "$bare"
    n=0
    for app in $programs; do
        n=$((n + 1))
        measure "app$n" "$app"
    done
    i=$((i + 1))
done

# median, mean, best, worst of column 1 (minus an offset) and peak of column 2
stats() {
    sort -n "$1" | awk -v off="$2" '{ v[NR] = $1 - off; s += v[NR]; if ($2 > peak) peak = $2 }
        END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
              printf "%d %d %d %d %d\n", m, s / NR, v[1], v[NR], peak }'
}

set -- $(stats "$cfg/bare" 0)
bare_median=$1
echo "bare QMainWindow ($(basename "$bare")): runs $runs"
echo "  start-up to window active: median $1 ms, mean $2 ms, best $3 ms, worst $4 ms"
echo "  peak resident memory: $(($5 / 1024)) MiB ($5 KiB)"
n=0
for app in $programs; do
    n=$((n + 1))
    set -- $(stats "$cfg/app$n" "$splash")
    ratio=$(awk -v a="$1" -v b="$bare_median" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')
    verdict=$(awk -v a="$1" -v b="$bare_median" -v g="$goal" 'BEGIN {
        over = a - g * b
        if (over <= 0) printf "within the %.1fx goal", g
        else printf "%d ms over the %.1fx goal", over, g }')
    echo "$(basename "$app"): runs $runs"
    echo "  start-up to window active, minus the ${splash} ms splash wait: median $1 ms, mean $2 ms," \
         "best $3 ms, worst $4 ms; ${ratio}x the bare window, $verdict"
    echo "  peak resident memory: $(($5 / 1024)) MiB ($5 KiB)"
done
