#!/usr/bin/env bash
# Distribution packages against gcab, measured in the same run, on a 200 MB show (four 40 MB
# clips and 2,000 pictures of 20 KB):
#  1. packaging into a self-extracting setup: (tessmaker --build --setup) less (tessmaker
#     --build) against gcab -c -z of the built file (goal: within 1.5 times), and the peak memory
#     of the --setup run (goal: under 64 MB, from /usr/bin/time -f %M);
#  2. tesssetup installing the package (from a --package folder) against gcab -x of the same
#     cabinet (goal: within 1.5 times).
#   bench/package_vs_gcab.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
maker=$build/bin/tessmaker
[ -x "$maker" ] || { echo "no $maker: build first" >&2; exit 1; }
[ -x "$build/bin/tesssetup" ] || { echo "no $build/bin/tesssetup: build first" >&2; exit 1; }
command -v gcab >/dev/null || { echo "needs gcab (scripts/install-deps)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time" >&2; exit 1; }

rounds=3
work=$(realpath "$(mktemp -d "$build/package-bench.XXXXXX")")
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config HOME=$work/home XDG_DATA_HOME=$work/home/data TMPDIR=$work/tmp
mkdir -p "$HOME" "$TMPDIR"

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
best() { # current candidate
    if [ -z "$1" ] || [ "$2" -lt "$1" ]; then echo "$2"; else echo "$1"; fi
}

mkdir -p "$work/big"
for i in 1 2 3 4; do head -c $((40 * 1048576)) /dev/urandom >"$work/big/clip$i.avi"; done
head -c $((2000 * 20480)) /dev/urandom |
    split -b 20480 -a 4 -d --additional-suffix=.jpg - "$work/big/pic"
write_project "$work/big" "$work/Big.tvp"

# 1. Packaging.
best_build= best_setup= best_gcab= peak_kb=0
for round in $(seq "$rounds"); do
    rm -f "$work/Big.scr" "$work/BigSetup.exe" "$work/gcab.cab"
    sync
    t0=$(now)
    "$maker" --build --overwrite "$work/Big.tvp" >/dev/null
    t1=$(now)
    /usr/bin/time -f %M -o "$work/peak" "$maker" --build --overwrite \
        --setup "$work/BigSetup.exe" "$work/Big.tvp" >/dev/null
    t2=$(now)
    (cd "$work" && gcab -c -z gcab.cab Big.scr)
    t3=$(now)
    kb=$(tail -n 1 "$work/peak")
    [ "$kb" -gt "$peak_kb" ] && peak_kb=$kb
    best_build=$(best "$best_build" $((t1 - t0)))
    best_setup=$(best "$best_setup" $((t2 - t1)))
    best_gcab=$(best "$best_gcab" $((t3 - t2)))
    printf 'round %d: --build %d ms, --setup %d ms, gcab -c -z %d ms\n' "$round" \
        $(((t1 - t0) / 1000000)) $(((t2 - t1) / 1000000)) $(((t3 - t2) / 1000000))
done

# 2. Installing.
"$maker" --build --overwrite --package "$work/package" "$work/Big.tvp" >/dev/null
best_install= best_extract=
for round in $(seq "$rounds"); do
    rm -rf "$work/extract" && mkdir -p "$work/extract"
    sync
    t0=$(now)
    "$work/package/setup.exe" >"$work/setup.out" 2>&1 || true
    t1=$(now)
    gcab -x -C "$work/extract" "$work/package/Big.CAB"
    t2=$(now)
    [ -f "$XDG_DATA_HOME/tessavue/shows/Big/Big.scr" ] ||
        { echo "tesssetup installed nothing:" >&2; cat "$work/setup.out" >&2; exit 1; }
    "$XDG_DATA_HOME/tessavue/shows/Big/tesssetup" --uninstall Big >/dev/null
    best_install=$(best "$best_install" $((t1 - t0)))
    best_extract=$(best "$best_extract" $((t2 - t1)))
    printf 'round %d: tesssetup %d ms, gcab -x %d ms\n' "$round" \
        $(((t1 - t0) / 1000000)) $(((t2 - t1) / 1000000))
done

awk -v b="$best_build" -v s="$best_setup" -v g="$best_gcab" -v kb="$peak_kb" \
    -v i="$best_install" -v x="$best_extract" 'BEGIN {
    printf "packaging (--setup less --build): %.2f s; gcab -c -z: %.2f s\n", (s - b) / 1e9, g / 1e9
    printf "packaging ratio:    %.2f (goal <= 1.5)\n", (s - b) / g
    printf "peak memory:        %.1f MB (goal < 64 MB)\n", kb / 1024
    printf "install:            %.2f s; gcab -x: %.2f s\n", i / 1e9, x / 1e9
    printf "install ratio:      %.2f (goal <= 1.5)\n", i / x
}'
