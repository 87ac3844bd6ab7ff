#!/usr/bin/env bash
# tessmaker --build against cat, measured in the same run.
#  1. 200 MB of media (four 40 MB files and 2,000 pictures of 20 KB): the build's throughput
#     against cat of the same files (the player template first) into one file (goal: at least
#     0.8), and the build's peak memory (goal: under 64 MB, from /usr/bin/time -f %M).
#  2. 10,000 slides of 2 KB pictures: the build's time (goal: under 3 s).
#   bench/build_vs_cat.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
maker=$build/bin/tessmaker
template=$build/maker/resources/tessplay.template
[ -x "$maker" ] || { echo "no $maker: build first" >&2; exit 1; }
[ -f "$template" ] || { echo "no $template: build tessmaker first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time" >&2; exit 1; }

rounds=3
# On the build's disk, not a memory file system, so that both sides write real files.
work=$(mktemp -d "$build/build-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config

# A project file: one slide line per file (40 fields), the markers and 20 option lines.
write_project() { # folder project
    local folder=$1 project=$2
    {
        find "$folder" -maxdepth 1 -type f -printf '%f %s\n' | sort | awk -v dir="$folder" '{
            line = NR ";" $1 ";" dir ";;" $2 ";"
            for (i = 5; i < 40; i++) line = line ";"
            printf "%s\r\n", line
        }'
        printf '*\r\nCorvanel LLC - Pictavion - Music starts\r\n'
        printf '*\r\nCorvanel LLC - Pictavion - Options starts\r\n'
        for label in Name BusinessName WebSite Email Phone Address AdditionalInfo; do
            printf '%s:\r\n' "$label"
        done
        for label in AllowScrolling AllowScrollingMusic ShuffleSlides ShuffleMusic; do
            printf '%s:0\r\n' "$label"
        done
        printf 'Logo:\r\n\r\n\r\n\r\n\r\nLoadFlash:0\r\nLoadRealPlayer:0\r\nLoadMediaPlayer:0\r\n'
        printf 'FileType:-1\r\n'
    } >"$project"
}

now() { date +%s%N; }

# 1. Throughput and memory.
mkdir -p "$work/big"
for i in 1 2 3 4; do head -c $((40 * 1048576)) /dev/urandom >"$work/big/clip$i.avi"; done
head -c $((2000 * 20480)) /dev/urandom |
    split -b 20480 -a 4 -d --additional-suffix=.jpg - "$work/big/pic"
write_project "$work/big" "$work/Big.tvp"
media_bytes=$(find "$work/big" -type f -printf '%s\n' | awk '{ s += $1 } END { print s }')
mapfile -t files < <(find "$work/big" -maxdepth 1 -type f | sort)

best_build=
best_cat=
peak_kb=0
for round in $(seq "$rounds"); do
    rm -f "$work/Big.scr" "$work/cat.bin"
    sync
    t0=$(now)
    /usr/bin/time -f %M -o "$work/peak" "$maker" --build "$work/Big.tvp" >/dev/null
    t1=$(now)
    cat "$template" "${files[@]}" >"$work/cat.bin"
    t2=$(now)
    b=$((t1 - t0)) c=$((t2 - t1))
    kb=$(tail -n 1 "$work/peak")
    [ "$kb" -gt "$peak_kb" ] && peak_kb=$kb
    [ -z "$best_build" ] || [ "$b" -lt "$best_build" ] && best_build=$b
    [ -z "$best_cat" ] || [ "$c" -lt "$best_cat" ] && best_cat=$c
    printf 'round %d: tessmaker --build %d ms, cat %d ms\n' "$round" $((b / 1000000)) $((c / 1000000))
done
# The built file holds exactly the template and the media in front of its index.
cmp -s -n "$(stat -c %s "$work/cat.bin")" "$work/Big.scr" "$work/cat.bin" ||
    { echo "the built file's media area differs from cat's output" >&2; exit 1; }

awk -v b="$best_build" -v c="$best_cat" -v size="$media_bytes" -v kb="$peak_kb" 'BEGIN {
    printf "media:              %.0f MB in 2,004 files\n", size / 1048576
    printf "tessmaker --build:  %.0f MB/s (best of runs)\n", size / (b / 1e9) / 1048576
    printf "cat:                %.0f MB/s (best of runs)\n", size / (c / 1e9) / 1048576
    printf "throughput ratio:   %.2f (goal >= 0.8)\n", c / b
    printf "peak memory:        %.1f MB (goal < 64 MB)\n", kb / 1024
}'
rm -rf "$work/big" "$work/Big.scr" "$work/cat.bin"

# 2. Ten thousand slides.
mkdir -p "$work/many"
head -c $((10000 * 2048)) /dev/urandom |
    split -b 2048 -a 5 -d --additional-suffix=.jpg - "$work/many/slide"
write_project "$work/many" "$work/Many.tvp"
best_many=
for round in $(seq "$rounds"); do
    rm -f "$work/Many.scr"
    t0=$(now)
    "$maker" --build "$work/Many.tvp" >/dev/null
    t1=$(now)
    m=$((t1 - t0))
    [ -z "$best_many" ] || [ "$m" -lt "$best_many" ] && best_many=$m
    printf 'round %d: 10,000 slides in %d ms\n' "$round" $((m / 1000000))
done
awk -v m="$best_many" 'BEGIN { printf "10,000 slides:      %.2f s (best of runs; goal < 3 s)\n", m / 1e9 }'
