#!/bin/sh
# Screenshots of the window's looks for the manual: the whole window on a
# 1366 x 768 screen at its first start, a highlighted number, dark mode and
# the window at twice the pixels. Needs Xvfb, xdotool and ImageMagick.
# Usage: scripts/looks-screenshots.sh BUILD_DIR OUT_DIR
set -eu
build=$(realpath "$1")
out=$(realpath "$2")
corpus=$(dirname "$(realpath "$0")")/../tests/corpus
work=$(mktemp -d)
app=
xvfb=
cleanup() {
    for p in $app $xvfb; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
grep -m1 '[1-9][UDLR,]' "$corpus/sgt-7-e.ids" >"$work/p.txt"
"$build/cli/ordano-cli" import "$work/p.txt" "$work/p.futo"

# start SCREEN [NAME=VALUE ...]: a fresh screen and a first start.
start() {
    size=$1
    shift
    Xvfb :77 -screen 0 "$size" >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    rm -rf "$work/home"
    mkdir -p "$work/home"
    env HOME="$work/home" DISPLAY=:77 "$@" "$build/app/ordano" "$work/p.futo" >/dev/null 2>&1 &
    app=$!
    sleep 3
    DISPLAY=:77 xdotool mousemove 5 5 click 1
}
stop() {
    kill "$app" "$xvfb"
    wait "$app" "$xvfb" 2>/dev/null || true
    app=
    xvfb=
}
key() {
    DISPLAY=:77 xdotool key "$@"
    sleep 0.4
}
shot() { DISPLAY=:77 import -window root "$@"; }

start 1366x768x24
shot "$out/window-1366x768.png"
key ctrl+5
shot -crop 500x500+330+40 +repage "$out/highlight.png"
# Dark, the options shown, option 4 highlighted.
DISPLAY=:77 xdotool mousemove 975 308 click 1
DISPLAY=:77 xdotool mousemove 5 5
key ctrl+4 F7
shot "$out/dark-mode.png"
stop

# Twice the pixels (QT_SCALE_FACTOR=2) at zoom 100%: a part of the window.
start 1900x1700x24 QT_SCALE_FACTOR=2
key ctrl+5
shot -crop 1100x760+560+60 +repage "$out/window-2x.png"
stop
