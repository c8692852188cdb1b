#!/bin/sh
# What the settings and project files cost in file-system calls, counted with
# strace (run by hand; needs strace and a build with the benchmarks):
#  - the 7.2x and the multilingual program started with the settings two
#    earlier starts left (offscreen, the window shown, then closed; the first
#    start leaves the port box empty, the second stores the first listed
#    port): folders made, disk flushes, files renamed or linked into place,
#    opens of the settings file;
#  - the multilingual program with a language file registered and chosen:
#    opens of that file during a start;
#  - a project save followed by a load (core_bench): look-ups of the settings
#    file per pair (QSettings keeps what it read and only looks at the file
#    again).
#
#   benchmarks/file_io_count.sh [build-dir]     (default build-release)
set -eu
build=${1:-build-release}
command -v strace >/dev/null || { echo "strace is needed" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen TARVELON_STARTUP_PROBE=1
unset TARVELON_TEST_ACTIONS

calls="mkdir,mkdirat,fsync,fdatasync,rename,renameat,renameat2,linkat,openat"
count() { grep -E "$1" "$2" | grep -vc -- '= -1' || true; }

start_again() { # program config-home log
    XDG_CONFIG_HOME=$2 "$1" >/dev/null 2>&1
    XDG_CONFIG_HOME=$2 "$1" >/dev/null 2>&1
    XDG_CONFIG_HOME=$2 strace -f -e trace=$calls -o "$3" "$1" >/dev/null 2>&1
}

for name in TARVelonPro7_2x TARVelon_Pro_3470; do
    app=$build/apps/$name/$name
    [ -x "$app" ] || { echo "no program at $app" >&2; exit 1; }
    cfg=$work/$name
    mkdir -p "$cfg"
    start_again "$app" "$cfg" "$work/$name.log"
    conf=$(ls "$cfg"/KELMARONT/*.conf)
    echo "$name, start with unchanged settings: folders made $(count 'mkdir(at)?\(' "$work/$name.log")," \
         "flushes $(count 'f(data)?sync\(' "$work/$name.log")," \
         "renamed or linked $(count '(rename(at2?)?|linkat)\(' "$work/$name.log")," \
         "settings file opened $(count "openat\(.*\"$conf\"" "$work/$name.log")" \
         "($(wc -c <"$conf") bytes)"
done

# A registered language file, chosen in the settings.
app=$build/apps/TARVelon_Pro_3470/TARVelon_Pro_3470
cfg=$work/language
mkdir -p "$cfg/KELMARONT"
lang=$work/deutsch.ini
printf '[Main]\nName=Deutsch\n[Language]\nTREEINFO=Einstellungen\n[Menu]\nLM_FILE__=Datei\n' >"$lang"
printf '[General]\nLANGUAGE_NAME_1=Deutsch\nLANGUAGE_PATH_1=%s\nSettingLanguage=Deutsch\n' "$lang" \
    >"$cfg/KELMARONT/TARVELON640_347.conf"
start_again "$app" "$cfg" "$work/language.log"
echo "TARVelon_Pro_3470 with a language file: the file opened $(count "openat\(.*\"$lang\"" "$work/language.log") times"

# A project save and load; the settings hold the digest words.
bench=$build/benchmarks/core_bench
if [ -x "$bench" ]; then
    cfg=$work/bench
    mkdir -p "$cfg/KELMARONT"
    conf=$cfg/KELMARONT/TARVELON640_347_bench.conf
    printf '[Device]\nDigestA=3A9C51E7\nDigestB=C4176B2D\nDigestC=5E08F3A1\nDigestD=92D46C3B\n' >"$conf"
    XDG_CONFIG_HOME=$cfg strace -f -e trace=openat,stat,lstat,newfstatat,statx -o "$work/bench.log" "$bench" \
        --benchmark_filter=BM_SaveAndLoadProject --benchmark_format=csv >"$work/bench.csv" 2>/dev/null
    iterations=$(grep BM_SaveAndLoadProject "$work/bench.csv" | cut -d, -f2)
    opens=$(count "\"$conf\"" "$work/bench.log")
    XDG_CONFIG_HOME=$cfg "$bench" --benchmark_filter=BM_SaveAndLoadProject --benchmark_format=csv \
        >"$work/time.csv" 2>/dev/null
    echo "project save + load: settings file looked up or opened $opens times in $iterations pairs" \
         "($(awk "BEGIN { printf \"%.1f\", $opens / $iterations }") per pair);" \
         "$(awk -F, '/BM_SaveAndLoadProject/ { printf "%.2f ms (cpu %.3f ms)", $3 / 1e6, $4 / 1e6 }' "$work/time.csv")" \
         "per pair without strace"
fi
