#!/usr/bin/env bash
# scripts/check-layers passes on the tree and catches every kind of wrong
# include: each case adds one include to a copy of the tree, then takes it out.
#   check_layers_test.sh SOURCE_TREE
set -uo pipefail
tree=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/copy"
for folder in geometry model files picture jobs mainwindow controls print app cli scripts; do
  cp -R "$tree/$folder" "$work/copy/"
done
check=$work/copy/scripts/check-layers

failed=0
if ! out=$(bash "$check" "$work/copy" 2>&1); then
  echo "FAIL the tree itself: $out"
  failed=1
fi

# file | added line | what the check must say about it
cases=(
  'print/printpage.h|#include "gameflow.h"|(page -> flow)'
  'controls/canvas.h|#include "puzzle.h"|(controls -> model)'
  'files/record.cpp|#include "tform1.h"|(files -> window)'
  'geometry/rect.h|#include "puzzle.h"|(geometry -> model)'
  'model/sets.h|#include "boardgeometry.h"|(model -> geometry)'
  'files/textformat.h|#include "boardgeometry.h"|(files -> geometry)'
  'mainwindow/gameflow.cpp|#include "btnarray.h"|(flow -> controls)'
  'mainwindow/gameflow.h|#include "tform1.h"|(flow -> window)'
  'print/tprintform.cpp|#include "tform1.h"|(print -> window)'
  'print/tprintform.h|#include "gameflow.h"|(print -> flow)'
  'jobs/puzzleseries.cpp|#include "gameflow.h"|(jobs -> flow)'
  'jobs/backgroundjobs.h|#include "qtbackground.h"|(jobs -> background)'
  'mainwindow/tform1.cpp|#include "tprintform.h"|(window -> print)'
  'print/printpage.cpp|#include "ordano_settings.h"|(page -> settings)'
  'cli/cli.cpp|#include "canvas.h"|(cli -> controls)'
  'picture/reader.cpp|#include "textformat.h"|(picture -> files)'
  'picture/picture.h|#include <QImage>|<QImage>, but picture is free of Qt'
  'model/sets.h|#include <QString>|<QString>, but model is free of Qt'
  'mainwindow/gameflow.h|#   include <QObject>|<QObject>, but flow is free of Qt'
  'jobs/background.h|#include <QThread>|<QThread>, but jobs is free of Qt'
  'print/printpage.h|#include <QtCore/QPoint>|but page is free of Qt'
  'files/record.h|#include "nowhere.h"|which no library holds'
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$entry"
  cp "$work/copy/$file" "$work/kept"
  printf '%s\n' "$line" >>"$work/copy/$file"
  if out=$(bash "$check" "$work/copy" 2>&1); then
    echo "FAIL $file + $line: passed"
    failed=1
  elif [[ $out != *"$file: includes"*"$expected"* ]]; then
    echo "FAIL $file + $line: said: $out"
    failed=1
  fi
  mv "$work/kept" "$work/copy/$file"
done

# An arrow back up the list would allow a cycle.
sed 's/^  "model:"$/  "model: files"/' "$check" >"$work/check-back"
if out=$(bash "$work/check-back" "$work/copy" 2>&1) ||
  [[ $out != *"arrows: model -> files points down the list"* ]]; then
  echo "FAIL an arrow from model to files: said: $out"
  failed=1
fi

[ "$failed" -eq 0 ] && echo "check-layers: the tree passes, every wrong include and arrow is caught"
exit "$failed"
