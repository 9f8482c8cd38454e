#!/bin/sh
# Installs the build into temporary DESTDIRs under two prefixes and checks the
# installed tree: exactly the expected files, the programs run and find their
# manual through the prefix, the menu entry validates, and the file type is
# accepted by the MIME database, recognises a saved puzzle and opens it with
# Ordano.
#
# usage: check_install.sh CMAKE BUILD_DIR SOURCE_DIR VERSION INSTALLED_MANUAL
set -eu

cmake=$1 build=$2 source=$3 version=$4 installed_manual=$5

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in desktop-file-validate update-desktop-database update-mime-database gio gzip; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# What an install puts under its prefix, and nothing else.
expected='bin/ordano
bin/ordano-cli
libexec/ordano/ordano-read-picture
share/applications/ordano.desktop
share/doc/ordano/manual.html
share/icons/hicolor/128x128/apps/ordano.png
share/icons/hicolor/48x48/apps/ordano.png
share/icons/hicolor/scalable/apps/ordano.svg
share/man/man1/ordano-cli.1.gz
share/man/man1/ordano.1.gz
share/mime/packages/ordano.xml
share/ordano/translations/ordano_de.qm
share/ordano/translations/ordano_fr.qm'

png_size() { # prints "WIDTHxHEIGHT" from the PNG header
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'
}

check_tree() { # DESTDIR PREFIX
    root=$1$2
    DESTDIR=$1 "$cmake" --install "$build" --prefix "$2" >"$work/install.log" 2>&1 ||
        { cat "$work/install.log" >&2; fail "cmake --install --prefix $2 failed"; }

    (cd "$1" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$work/actual"
    echo "$expected" | sed "s|^|${2#/}/|" | LC_ALL=C sort >"$work/wanted"
    diff "$work/wanted" "$work/actual" >&2 || fail "prefix $2: installed files differ (- missing, + extra)"

    for p in ordano ordano-cli; do
        [ -x "$root/bin/$p" ] || fail "$root/bin/$p is not executable"
        got=$("$root/bin/$p" --version) || fail "$p --version failed"
        [ "$got" = "$p $version" ] || fail "$p --version printed '$got'"
    done

    # ordano-cli finds its picture reader relative to its own folder.
    got=$("$root/bin/ordano-cli" read "$source/tests/fuzz/seeds/picture/page-4x4.png") ||
        fail "prefix $2: ordano-cli read failed"
    [ "$got" = "$(printf '4:0,0,0,0,0,2U,0U,0,0,0,0D,0L,0,0,0,0U\nsolutions: one')" ] ||
        fail "prefix $2: ordano-cli read printed '$got'"

    # The program looks for its manual relative to its own folder.
    [ -f "$root/bin/$installed_manual" ] || fail "prefix $2: bin/$installed_manual does not exist"
    cmp -s "$root/bin/$installed_manual" "$source/docs/manual.html" ||
        fail "prefix $2: the manual found from bin is not docs/manual.html"

    [ "$(png_size "$root/share/icons/hicolor/48x48/apps/ordano.png")" = 48x48 ] || fail "48x48 icon has another size"
    [ "$(png_size "$root/share/icons/hicolor/128x128/apps/ordano.png")" = 128x128 ] || fail "128x128 icon has another size"
    grep -q '<svg' "$root/share/icons/hicolor/scalable/apps/ordano.svg" || fail "scalable icon is no SVG"

    for page in ordano ordano-cli; do
        man=$root/share/man/man1/$page.1.gz
        gzip -t "$man" || fail "man page $page is no gzip file"
        title=$(echo "$page" | tr '[:lower:]' '[:upper:]')
        gzip -dc "$man" | head -n 1 | grep -q "^\.TH $title 1 .*ordano $version" ||
            fail "man page $page does not start with its .TH line and version"
    done
}

check_tree "$work/opt" /opt/ordano
check_tree "$work/usr" /usr
share=$work/usr/usr/share
desktop=$share/applications/ordano.desktop

# The menu entry.
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
for line in 'Type=Application' 'Name=Ordano' 'GenericName=Futoshiki solver' 'Exec=ordano %f' \
    'Icon=ordano' 'Categories=Game;LogicGame;'; do
    grep -qxF "$line" "$desktop" || fail "ordano.desktop lacks the line '$line'"
done
grep -q '^Comment=.' "$desktop" || fail "ordano.desktop has no Comment"

# The file type: accepted without a word by update-mime-database, and named by
# the menu entry.
type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$share/mime/packages/ordano.xml")
[ -n "$type" ] || fail "ordano.xml defines no mime-type"
grep -qxF "MimeType=$type;" "$desktop" || fail "ordano.desktop does not name $type"
out=$(XDG_DATA_DIRS=$share update-mime-database "$share/mime" 2>&1) || fail "update-mime-database: $out"
[ -z "$out" ] || fail "update-mime-database: $out"
grep -qxF "50:$type:*.futo" "$share/mime/globs2" || fail "no glob *.futo for $type"
grep -qaF "[50:$type]" "$share/mime/magic" || fail "no magic for $type"
out=$(update-desktop-database "$share/applications" 2>&1) || fail "update-desktop-database: $out"
grep -qxF "$type=ordano.desktop;" "$share/applications/mimeinfo.cache" || fail "$type does not open with ordano.desktop"

# A puzzle saved by the installed ordano-cli is of that type, by its name and,
# renamed, by its first bytes; and the type opens with Ordano.
echo '4:0,0,0L,0,0R,0,0,3,0,0D,0,0,0,0,0,0' | "$work/usr/usr/bin/ordano-cli" import - "$work/p.futo" ||
    fail "ordano-cli import failed"
cp "$work/p.futo" "$work/puzzle"
mkdir "$work/home" "$work/config"
query() {
    env LC_ALL=C PATH="$work/usr/usr/bin:$PATH" XDG_DATA_HOME="$work/home" XDG_DATA_DIRS="$share" \
        XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/config" GIO_USE_VFS=local "$@" 2>/dev/null
}
for f in p.futo puzzle; do
    got=$(query gio info -a standard::content-type "$work/$f" | sed -n 's/^ *standard::content-type: //p')
    [ "$got" = "$type" ] || fail "$f is of type '$got', not $type"
done
query gio mime "$type" | grep -q '^Default application.*: ordano\.desktop$' ||
    fail "ordano.desktop is not the default application for $type"

echo "install tree ok"
