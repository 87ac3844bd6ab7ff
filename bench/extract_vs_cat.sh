#!/usr/bin/env bash
# Extracting a 200 MB item from a built file with tessinfo --extract against cat of the same
# bytes, measured in the same run. Prints the throughput ratio (goal: at least 0.8) and the
# extractor's peak memory (goal: under 32 MB, from /usr/bin/time -f %M).
#   bench/extract_vs_cat.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
tessinfo=$build/bin/tessinfo
[ -x "$tessinfo" ] || { echo "no $tessinfo: build first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time" >&2; exit 1; }

item_size=$((200 * 1024 * 1024))
rounds=5
# On the build's disk, not a memory file system, so that both sides write real files.
work=$(mktemp -d "$build/extract-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The built file: a template, the item, then the index and the trailer written out by hand.
head -c 65536 /dev/zero >"$work/Big.scr"
head -c "$item_size" /dev/urandom >"$work/item.avi"
cat "$work/item.avi" >>"$work/Big.scr"
start=$(stat -c %s "$work/Big.scr")
{
    printf '1;item.avi;/home/ann/video;200.00 MB;%s;' "$item_size"
    for _ in $(seq 5 39); do printf ';'; done
    printf '65536;\r\n'
    printf 'Corvanel LLC - Pictavion - Music starts\r\n'
    printf 'Corvanel LLC - Pictavion - BackPicture starts\r\n'
    printf 'Corvanel LLC - Pictavion - Options starts\r\n'
    printf 'END OF Screensaver;;%s;\r\n' "$start"
    printf '\x08\x00\x0b\x00%-10s\x00' "$start"
} >>"$work/Big.scr"

now() { date +%s%N; }
best_tessinfo=
best_cat=
peak_kb=0
for round in $(seq "$rounds"); do
    rm -rf "$work/out" "$work/cat.avi"
    t0=$(now)
    /usr/bin/time -f %M -o "$work/peak" "$tessinfo" --extract "$work/out" "$work/Big.scr" >/dev/null
    t1=$(now)
    cat "$work/item.avi" >"$work/cat.avi"
    t2=$(now)
    cmp -s "$work/out/item.avi" "$work/item.avi" || { echo "extracted bytes differ" >&2; exit 1; }
    e=$((t1 - t0)) c=$((t2 - t1))
    kb=$(tail -n 1 "$work/peak")
    [ "$kb" -gt "$peak_kb" ] && peak_kb=$kb
    [ -z "$best_tessinfo" ] || [ "$e" -lt "$best_tessinfo" ] && best_tessinfo=$e
    [ -z "$best_cat" ] || [ "$c" -lt "$best_cat" ] && best_cat=$c
    printf 'round %d: tessinfo %d ms, cat %d ms\n' "$round" $((e / 1000000)) $((c / 1000000))
done

awk -v e="$best_tessinfo" -v c="$best_cat" -v size="$item_size" -v kb="$peak_kb" 'BEGIN {
    printf "tessinfo --extract: %.0f MB/s (best of runs)\n", size / (e / 1e9) / 1048576
    printf "cat:                %.0f MB/s (best of runs)\n", size / (c / 1e9) / 1048576
    printf "throughput ratio:   %.2f (goal >= 0.8)\n", c / e
    printf "peak memory:        %.1f MB (goal < 32 MB)\n", kb / 1024
}'
