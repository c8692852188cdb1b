#!/bin/sh
# Start-up benchmark of the configurators: time from process start to the
# main window shown (offscreen platform, splash and its 200 ms wait included)
# and the peak resident memory of a whole run, for every program built.
#
#   benchmarks/startup_bench.sh [build-dir | path/to/program ...] [runs]
#
# Without a program every program under <build-dir>/apps (default
# build-release) is measured. Use a release build for figures (the sanitizer
# build is several times slower and larger).
set -eu
runs=10
build=build-release
programs=""
for arg in "$@"; do
    case "$arg" in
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
cfg=$(mktemp -d)
trap 'rm -rf "$cfg"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$cfg" TARVELON_STARTUP_PROBE=1
for app in $programs; do
    [ -x "$app" ] || { echo "no program at $app" >&2; exit 1; }
    total=0; best=999999; worst=0; peak=0
    i=0
    while [ "$i" -lt "$runs" ]; do
        start=$(date +%s%3N)
        /usr/bin/time -f 'MAXRSS %M' "$app" 2>"$cfg/err" >/dev/null || true
        shown=$(sed -n 's/^TARVELON_SHOWN_MS //p' "$cfg/err")
        rss=$(sed -n 's/^MAXRSS //p' "$cfg/err")
        [ -n "$shown" ] || { cat "$cfg/err" >&2; exit 1; }
        ms=$((shown - start))
        total=$((total + ms))
        [ "$ms" -lt "$best" ] && best=$ms
        [ "$ms" -gt "$worst" ] && worst=$ms
        [ "$rss" -gt "$peak" ] && peak=$rss
        i=$((i + 1))
    done
    echo "$(basename "$app"): runs $runs"
    echo "  start-up to window shown: mean $((total / runs)) ms, best $best ms, worst $worst ms"
    echo "  peak resident memory: $((peak / 1024)) MiB ($peak KiB)"
done
