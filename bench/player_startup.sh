#!/usr/bin/env bash
# The player's figures on a private X server:
#   1. median time from process start to the first slide's "slide" trace line for a show of
#      5,000 slides (target under 300 ms), against a show of one slide measured the same way;
#   2. CPU use while one still slide is shown for 20 s (target under 2% of one core);
#   3. resident memory over 1,000 slide changes (build/bench/player_memory, within 10 MB).
# Usage: bench/player_startup.sh [build folder] (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
. bench/player_session.sh 1024x768

"$build/bench/player_show_maker" "$build/bin/tessplay" "$work/Big.scr" 5000 6
"$build/bench/player_show_maker" "$build/bin/tessplay" "$work/One.scr" 1 1000

WORK="$work" PLAYER="$build/bin/tessplay" python3 - <<'PY'
import os, statistics, subprocess, time

work = os.environ["WORK"]
env = dict(os.environ)

cpu_used = []

def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])

def run_until_slide(show, keep=False):
    trace = os.path.join(work, "trace.log")
    if os.path.exists(trace):
        os.remove(trace)
    env["TESSAVUE_TRACE"] = trace
    start = time.monotonic()
    process = subprocess.Popen([show, "/s"], env=env, stderr=subprocess.DEVNULL)
    while True:
        if os.path.exists(trace):
            with open(trace) as log:
                if any(line.split()[1:2] == ["slide"] for line in log):
                    break
        if time.monotonic() - start > 20:
            raise SystemExit("no slide within 20 s")
        time.sleep(0.002)
    elapsed = time.monotonic() - start
    cpu_used.append(cpu_ticks(process.pid) / os.sysconf("SC_CLK_TCK"))
    if keep:
        return process, elapsed
    process.terminate()
    process.wait()
    return None, elapsed

def median_ms(show, runs=7):
    run_until_slide(show)  # warm the caches once
    cpu_used.clear()
    wall = statistics.median(run_until_slide(show)[1] for _ in range(runs)) * 1000
    return wall, statistics.median(cpu_used) * 1000

def bare_start_ms(runs=7):
    # The floor: the player without a payload starts Qt, runs Main and ends quietly.
    times = []
    for _ in range(runs):
        start = time.monotonic()
        subprocess.run([os.environ["PLAYER"], "/s"], env=env, stderr=subprocess.DEVNULL)
        times.append(time.monotonic() - start)
    return statistics.median(times) * 1000

big, big_cpu = median_ms(os.path.join(work, "Big.scr"))
one, one_cpu = median_ms(os.path.join(work, "One.scr"))
bare = bare_start_ms()
print(f"start to first slide, 5,000 slides: {big:.0f} ms wall, {big_cpu:.0f} ms CPU"
      f" (median of 7; target under 300 ms) {'met' if big < 300 else 'NOT met'}")
print(f"start to first slide, 1 slide:      {one:.0f} ms wall, {one_cpu:.0f} ms CPU;"
      f" 5,000 / 1 = {big / one:.2f}")
print(f"player without payload, start to end: {bare:.0f} ms wall (the floor of Qt and Main);"
      f" 5,000 slides / floor = {big / bare:.2f}")
print(f"load average now: {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")

process, _ = run_until_slide(os.path.join(work, "One.scr"), keep=True)
time.sleep(1)
before, t0 = cpu_ticks(process.pid), time.monotonic()
time.sleep(20)
after, t1 = cpu_ticks(process.pid), time.monotonic()
process.terminate()
process.wait()
share = (after - before) / os.sysconf("SC_CLK_TCK") / (t1 - t0) * 100
print(f"CPU while a still slide is shown for 20 s: {share:.2f}% of one core (target under 2%)"
      f" {'met' if share < 2 else 'NOT met'}")
PY

"$build/bench/player_memory" 2>/dev/null
