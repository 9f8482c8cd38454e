#!/bin/sh
# Under no display the program says so in one line and ends with status 1,
# whatever it was asked to open, instead of Qt's abort; --help and --version
# still answer.
#
# usage: no_display.sh ORDANO
set -u
ordano=$1
want='ordano: no display: the program needs a graphical desktop'
status=0
for args in '' 'puzzle.futo'; do
    # shellcheck disable=SC2086 # the arguments are meant to split
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$ordano" $args 2>&1 >/dev/null)
    code=$?
    if [ "$code" -ne 1 ] || [ "$err" != "$want" ]; then
        echo "FAIL: ordano $args: status $code, stderr:" >&2
        echo "$err" >&2
        status=1
    fi
done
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
# A forced platform is left to Qt, which aborts on one it does not know.
ulimit -c 0
err=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=no-such-platform "$ordano" 2>&1 >/dev/null)
case $err in
*"$want"*)
    echo "FAIL: QT_QPA_PLATFORM did not reach Qt" >&2
    status=1
    ;;
esac
exit $status
