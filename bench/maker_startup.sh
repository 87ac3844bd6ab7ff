#!/usr/bin/env bash
# The maker's start-up on a private X server: the median time from process start until its
# empty main window is visible, against a bare Qt Widgets program that shows one empty
# QMainWindow (build/bench/bare_main_window), measured the same way in the same run
# (target: within 3 times the bare program). Then the 10,000-slide project figures
# (build/bench/maker_big_project).
# Usage: bench/maker_startup.sh [build folder] (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
. bench/player_session.sh 1024x768
mkdir -p "$work/home"
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share"
export XDG_STATE_HOME="$work/home/.local/state" DBUS_SESSION_BUS_ADDRESS=disabled:

MAKER="$build/bin/tessmaker" BARE="$build/bench/bare_main_window" python3 - <<'PY'
import os, statistics, subprocess, time

def shown(title):
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                            capture_output=True, text=True)
    return result.returncode == 0 and result.stdout.strip() != ""

def start_to_window(program, title):
    begin = time.monotonic()
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while not shown(title):
            if process.poll() is not None or time.monotonic() - begin > 30:
                raise SystemExit(f"{program} showed no window titled {title}")
            time.sleep(0.005)
        return time.monotonic() - begin
    finally:
        process.kill()
        process.wait()

# The first start of a fresh user registers the file type; that is not the usual start.
start_to_window(os.environ["MAKER"], "^Tessavue$")
maker, bare = [], []
for _ in range(7):
    bare.append(start_to_window(os.environ["BARE"], "^Bare$"))
    maker.append(start_to_window(os.environ["MAKER"], "^Tessavue$"))
m, b = statistics.median(maker), statistics.median(bare)
print(f"start to main window: tessmaker {m * 1000:.0f} ms, bare QMainWindow {b * 1000:.0f} ms, "
      f"ratio {m / b:.2f} (target within 3)")
PY
"$build/bench/maker_big_project"
