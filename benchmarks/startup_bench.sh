#!/bin/sh
# Start-up benchmark of the multilingual configurator: time from process
# start to the main window shown (offscreen platform, splash and its 200 ms
# wait included) and the peak resident memory of a whole run.
#
#   benchmarks/startup_bench.sh [path/to/TARVelon_Pro_3470] [runs]
#
# Use a release build for figures (the sanitizer build is several times
# slower and larger).
set -eu
app=${1:-build-release/apps/TARVelon_Pro_3470/TARVelon_Pro_3470}
runs=${2:-10}
[ -x "$app" ] || { echo "no program at $app" >&2; exit 1; }
cfg=$(mktemp -d)
trap 'rm -rf "$cfg"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$cfg" TARVELON_STARTUP_PROBE=1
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
echo "runs: $runs"
echo "start-up to window shown: mean $((total / runs)) ms, best $best ms, worst $worst ms"
echo "peak resident memory: $((peak / 1024)) MiB ($peak KiB)"
