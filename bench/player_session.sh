# Sourced by the player benchmarks: a private X server of the given size on a free display, a
# scratch folder $work with the player's config, runtime and temporary folders, cleanup at exit
# (the server, the player, the scratch folder), and play_show to run a show for a while.
# Usage: . bench/player_session.sh WIDTHxHEIGHT
work=$(mktemp -d)
xvfb_pid=""
player_pid=""
cleanup() {
    [ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 "$1x24" -dpi 96 -nolisten tcp -noreset 2>/dev/null &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"

mkdir -m 700 "$work/config" "$work/run" "$work/tmp"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" TMPDIR="$work/tmp"
export QT_QPA_PLATFORM=xcb TESSAVUE_AUDIO_SINK="fakesink sync=true"

# play_show SHOW CHANGES: plays SHOW as a screensaver with its trace in $work/trace.log until
# the engine has shown CHANGES slides after the first, then ends it.
play_show() {
    rm -f "$work/trace.log"
    TESSAVUE_TRACE="$work/trace.log" "$1" /s 2>/dev/null &
    player_pid=$!
    local deadline=$((SECONDS + $2 * 4 + 30))
    local shown
    while shown=$(grep -c ' slide index=' "$work/trace.log" 2>/dev/null) || true
        [ "${shown:-0}" -le "$2" ]; do
        if [ $SECONDS -gt $deadline ] || ! kill -0 "$player_pid" 2>/dev/null; then
            echo "the player did not show $2 slide changes; its trace:" >&2
            cat "$work/trace.log" >&2 2>/dev/null || true
            exit 1
        fi
        sleep 0.2
    done
    kill "$player_pid"
    wait "$player_pid" 2>/dev/null || true
    player_pid=""
}
