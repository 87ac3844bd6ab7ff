#!/usr/bin/env bash
# Frames each transition draws in its half second in the built player on a private X server
# (target at least 25 at 1920 x 1080), from the "transition name= frames= ms=" trace lines. A
# show of photograph-like JPEGs runs every effect of the list once, with a slide time of 1; the
# same show at 1024 x 768, measured in the same run, is the reference.
# Usage: bench/transition_frames.sh [build folder] (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
effects=22
results=$(mktemp -d)
for size in 1920x1080 1024x768; do
    (
        . bench/player_session.sh "$size"
        "$build/bench/player_show_maker" "$build/bin/tessplay" "$work/Effects.scr" \
            $((effects + 1)) 1 "$size" all
        play_show "$work/Effects.scr" "$effects"
        cp "$work/trace.log" "$results/$size.log"
    )
done

RESULTS="$results" python3 - <<'PY'
import os, shlex, statistics

def frames(size):
    found = {}
    with open(os.path.join(os.environ["RESULTS"], size + ".log")) as log:
        for line in log:
            words = shlex.split(line)
            if len(words) > 1 and words[1] == "transition":
                fields = dict(word.split("=", 1) for word in words[2:])
                found[fields["name"]] = (int(fields["frames"]), int(fields["ms"]))
    return found

big = frames("1920x1080")
small = frames("1024x768")
print(f"{'effect':26} {'1920x1080':>10} {'ms':>5} {'1024x768':>9}")
for name, (count, ms) in sorted(big.items()):
    print(f"{name:26} {count:10} {ms:5} {small.get(name, (0, 0))[0]:9}")
worst = min(count for count, _ in big.values())
median = statistics.median(count for count, _ in big.values())
reference = statistics.median(count for count, _ in small.values())
print(f"1920x1080: {len(big)} effects, fewest frames {worst}, median {median:.0f};"
      f" target at least 25 {'met' if worst >= 25 else 'NOT met'}")
print(f"reference 1024x768: median {reference:.0f}; ratio {median / reference:.2f}")
print(f"load average now: {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")
PY
rm -rf "$results"
