#!/bin/sh
# The running program under a virtual display with a hint on show:
#   scripts/hint-screenshot.sh BUILD_DIR GAME.futo OUT.png
# GAME.futo: e.g. one the hint-pictures target leaves in BUILD_DIR/hint-pictures.
# Needs Xvfb, xdotool and ImageMagick's import.
set -eu
build=$1 game=$2 out=$3
display=:${HINT_SHOT_DISPLAY:-57}
Xvfb "$display" -screen 0 1024x800x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $app $xvfb 2>/dev/null || true' EXIT
sleep 2
DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/app/ordano" "$game" >/dev/null 2>&1 &
app=$!
sleep 3
export DISPLAY=$display
win=$(xdotool search --onlyvisible --name Ordano | head -1)
# "show options", then ENTER asks for a hint.
xdotool mousemove --window "$win" 758 322 click 1
sleep 1
xdotool key Return
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$win")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
