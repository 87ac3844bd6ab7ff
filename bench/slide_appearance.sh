#!/usr/bin/env bash
# How soon a 1920 x 1080 JPEG slide appears after the slide change (target within 150 ms), in
# the built player on a private 1920 x 1080 X server. The show holds photograph-like JPEGs, one
# more than the changes measured, so that each change brings a picture not shown before, each
# with a slide time of 1. From the trace, a change runs from the slide area's "area step=hide"
# line (the old slide leaves; only the copy of the slide's media out of the show comes before
# it) to its "area step=shown" line (the area with the new host is visible); the engine's
# "slide index=" line closes the change. The reference, measured in the same run: decoding the
# show's first picture alone with QImageReader (BM_DecodeJpeg of
# build/bench/slide_appearance_bench decodes the same picture).
# Usage: bench/slide_appearance.sh [build folder] [slide changes] (default: build 12)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
changes=${2:-12}
. bench/player_session.sh 1920x1080
slides=$((changes + 1))
"$build/bench/player_show_maker" "$build/bin/tessplay" "$work/Photos.scr" "$slides" 1 1920x1080

# The slide changes first, then the reference, so that the two see the same machine.
play_show "$work/Photos.scr" "$changes"

decode=$("$build/bench/slide_appearance_bench" --benchmark_filter=BM_DecodeJpeg \
    --benchmark_min_time=1 --benchmark_format=json 2>/dev/null |
    python3 -c 'import json, sys; print(json.load(sys.stdin)["benchmarks"][0]["ms"])')

TRACE="$work/trace.log" DECODE_MS="$decode" CHANGES="$changes" python3 - <<'PY'
import os, statistics

# Lines: seconds, event word, key=value fields (values here hold no blanks).
events = []
with open(os.environ["TRACE"]) as log:
    for line in log:
        words = line.split()
        fields = dict(word.split("=", 1) for word in words[2:] if "=" in word)
        events.append((float(words[0]), words[1], fields))

changes = []  # (hide to shown, hide to the engine's slide line, kind shown)
hidden_at = None
shown = None
for seconds, event, fields in events:
    if event == "area" and fields.get("step") == "hide":
        hidden_at, shown = seconds, None
    elif event == "area" and fields.get("step") == "shown" and hidden_at is not None:
        shown = (seconds - hidden_at, fields.get("kind"))
    elif event == "slide" and "index" in fields and hidden_at is not None and shown:
        changes.append((shown[0], seconds - hidden_at, shown[1]))
        hidden_at = None

wanted = int(os.environ["CHANGES"])
if len(changes) < 2 or any(kind != "1" for _, _, kind in changes):
    raise SystemExit(f"expected picture slides shown, got {changes}")
# The first slide comes with the player's start: its caches are cold.
later = changes[1:wanted + 1]
shown_ms = [c[0] * 1000 for c in later]
whole_ms = [c[1] * 1000 for c in later]
median = statistics.median(shown_ms)
decode = float(os.environ["DECODE_MS"])
print(f"slide change to host shown, 1920x1080 JPEG: median {median:.0f} ms over {len(later)}"
      f" changes (min {min(shown_ms):.0f}, max {max(shown_ms):.0f}; trace stamps in whole ms);"
      f" target within 150 ms {'met' if median < 150 else 'NOT met'}")
print(f"first slide, at the player's start: {changes[0][0] * 1000:.0f} ms")
print(f"to the engine's slide line (the change's end): median {statistics.median(whole_ms):.0f} ms")
print(f"reference, decoding the same JPEG alone: {decode:.1f} ms;"
      f" change / decode = {median / decode:.1f}")
print(f"load average now: {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")
PY
