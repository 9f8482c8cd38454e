#!/bin/sh
# Under no usable display the program says so in one line and ends with
# status 1, whatever it was asked to open and however the window system
# fails, instead of Qt's abort; --help and --version still answer.
#
# usage: no_display.sh ORDANO
set -u
ordano=$1
want='ordano: no display: the program needs a graphical desktop'
status=0
# Qt's abort would leave a core file (dash and bash have -c).
# shellcheck disable=SC3045
ulimit -c 0

# expect WANT ENV... -- ARGS...: runs ordano under env with ENV and checks
# that standard error is exactly WANT and the status 1.
expect() {
    expected=$1
    shift
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" 2>&1 >/dev/null)
    code=$?
    if [ "$code" -ne 1 ] || [ "$err" != "$expected" ]; then
        echo "FAIL: $*: status $code, stderr:" >&2
        echo "$err" >&2
        status=1
    fi
}

# Nothing set.
expect "$want" "$ordano"
expect "$want" "$ordano" puzzle.futo
# A display that does not answer (an expired ssh session), if nothing
# happens to run there on this machine.
if [ -e /tmp/.X11-unix/X99 ]; then
    echo "note: a display :99 exists here; its cases are left out" >&2
else
    expect "$want" DISPLAY=:99 "$ordano"
    expect "$want" DISPLAY=:99 "$ordano" puzzle.futo
    expect "$want" DISPLAY=:99 QT_QPA_PLATFORM=xcb "$ordano"
    expect "$want" DISPLAY=:99 QT_QPA_PLATFORM='wayland;xcb' "$ordano"
fi
# The X platform forced, with no display at all.
expect "$want" QT_QPA_PLATFORM=xcb "$ordano"
expect "$want" "$ordano" -platform xcb
# A Wayland display that is not there.
expect "$want" WAYLAND_DISPLAY=no-such-wayland "$ordano"
# A platform Qt does not have: one line that names it.
err=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no-such-platform "$ordano" 2>&1 >/dev/null)
code=$?
case $code:$err in
"1:ordano: unknown platform 'no-such-platform' (Qt has "*")") ;;
*)
    echo "FAIL: QT_QPA_PLATFORM=no-such-platform: status $code, stderr:" >&2
    echo "$err" >&2
    status=1
    ;;
esac

# --help and --version answer on standard output without a window.
for opt in --help --version; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$ordano" $opt 2>/dev/null)
    code=$?
    case $opt:$out in
    --help:usage:\ ordano*|--version:ordano\ *) [ "$code" -eq 0 ] || status=1 ;;
    *)
        echo "FAIL: ordano $opt: status $code, stdout: $out" >&2
        status=1
        ;;
    esac
done
exit $status
