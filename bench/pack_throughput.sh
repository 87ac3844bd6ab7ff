#!/usr/bin/env bash
# Packs 500 MB in five files with tesspack and extracts them with the archive's own stub, against
# cat of the same data and Debian's makeself --nocomp, all in the same run on the same files.
# Goals: each of packing and extracting at least 0.9 times the throughput of cat, peak memory
# under 16 MB. Usage: bench/pack_throughput.sh [bin folder, default build/bin] [rounds, default 3]
# The data lives in $BENCH_DIR (default $TMPDIR or /tmp); it needs about 2.5 GB free.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$(realpath "${1:-build/bin}")
rounds=${2:-3}
for tool in "$bin/tesspack" /usr/bin/time; do
    [ -x "$tool" ] || { echo "missing: $tool" >&2; exit 1; }
done
have_makeself=1
command -v makeself >/dev/null || { have_makeself=0; echo "makeself is not installed (apt-get install makeself): its comparison is left out"; }

work=$(mktemp -d "${BENCH_DIR:-${TMPDIR:-/tmp}}/tess-pack-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/files"
for i in 1 2 3 4 5; do
    head -c 100000000 /dev/urandom >"$work/files/part$i.bin"
done
printf '#!/bin/sh\n:\n' >"$work/files/run.sh"
files=("$work"/files/part*.bin "$work/files/run.sh")
cat "${files[@]}" >/dev/null  # the same warm cache for everyone

# Runs the command, records "<seconds> <peak KB>" in the named variable.
measure() {
    local var=$1
    shift
    sync
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/rss" "$@" >/dev/null 2>"$work/stderr" || { cat "$work/stderr" >&2; return 1; }
    end=$(date +%s%N)
    printf -v "$var" '%s %s' "$(calc "($end - $start) / 1e9")" "$(tail -n1 "$work/rss")"
}

calc() {
    awk "BEGIN { printf \"%.4f\", $1 }"
}

best() {  # the smallest first field of the lines on stdin
    sort -n | head -n1
}

declare -A results
for round in $(seq "$rounds"); do
    rm -f "$work/cat.out" "$work/archive.exe" "$work/makeself.run"
    measure t sh -c 'cat "$@" >"$0"' "$work/cat.out" "${files[@]}"
    results[cat_pack]+="$t"$'\n'
    measure t "$bin/tesspack" "$work/archive.exe" run.sh "$work/out-tess/" "${files[@]}"
    results[tess_pack]+="$t"$'\n'
    if [ $have_makeself = 1 ]; then
        measure t makeself --nocomp --nomd5 --nocrc --nox11 --quiet --tar-quietly "$work/files" \
            "$work/makeself.run" bench ./run.sh
        results[makeself_pack]+="$t"$'\n'
    fi

    rm -rf "$work/out-cat" "$work/out-tess" "$work/out-makeself"
    measure t sh -c 'mkdir "$0" && for f in "$@"; do cat "$f" >"$0/${f##*/}"; done' "$work/out-cat" "${files[@]}"
    results[cat_extract]+="$t"$'\n'
    measure t env -u DISPLAY -u WAYLAND_DISPLAY "$work/archive.exe"
    results[tess_extract]+="$t"$'\n'
    cmp -s "$work/files/part3.bin" "$work/out-tess/part3.bin" || { echo "extracted data differs" >&2; exit 1; }
    if [ $have_makeself = 1 ]; then
        measure t "$work/makeself.run" --noexec --quiet --nox11 --noprogress --target "$work/out-makeself"
        results[makeself_extract]+="$t"$'\n'
    fi
done

report() {  # name, cat reference key, our key, makeself key
    local cat_line ours_line
    cat_line=$(printf '%s' "${results[$2]}" | best)
    ours_line=$(printf '%s' "${results[$3]}" | best)
    local cat_s=${cat_line% *} ours_s=${ours_line% *} ours_kb=${ours_line#* }
    local ratio
    ratio=$(calc "$cat_s / $ours_s")
    local verdict=met
    if [ "$(calc "$ratio < 0.9")" != 0.0000 ] || [ "$ours_kb" -ge 16384 ]; then
        verdict=MISSED
    fi
    printf '%-8s cat %6.3f s   tess %6.3f s (%5.0f MB/s, peak %6d KB)   throughput vs cat %5.3f  goal %s\n' \
        "$1" "$cat_s" "$ours_s" "$(calc "500 / $ours_s")" "$ours_kb" "$ratio" "$verdict"
    if [ -n "${results[$4]:-}" ]; then
        local ms_line
        ms_line=$(printf '%s' "${results[$4]}" | best)
        local ms_s=${ms_line% *} ms_kb=${ms_line#* }
        printf '%-8s makeself --nocomp %6.3f s (peak %6d KB)   makeself time / tess time %5.3f\n' \
            "" "$ms_s" "$ms_kb" "$(calc "$ms_s / $ours_s")"
    fi
}

echo "500 MB in 5 files, best of $rounds rounds, warm cache, $(uname -r)"
report pack cat_pack tess_pack makeself_pack
report extract cat_extract tess_extract makeself_extract
