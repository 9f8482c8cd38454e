#!/bin/sh
# Under no display the program says so in one line and ends with status 1,
# whatever it was asked to open, instead of Qt's abort.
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
