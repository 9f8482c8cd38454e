#!/usr/bin/env bash
# Side by side with the Unequal game of the Debian package sgt-puzzles, a
# benchmark-only peer (installed here when missing, never used by the build).
#
#   bench/peer.sh [make] [options]   making puzzles: per size and grade pair,
#                                    whole processes making K puzzles each
#   bench/peer.sh judge [options]    judging: each corpus group, ordano-cli
#                                    check against the peer's solver
#   bench/peer.sh like [options]     like for like: the grades ordano's ladder
#                                    gives fresh puzzles of each peer grade,
#                                    then making puzzles of that grade (the
#                                    one most of them have) against the peer
#
# Each round runs the peer and ordano-cli one after the other for every row,
# so both see the same load; the tables give the median over the rounds of
# the time per puzzle (make) or per group (judge), and ordano's time over the
# peer's (below 1: ordano is faster). The machine's load average is printed
# before and after, as the figures mean little without it.
#
# options:
#   --rounds R        rounds (default 3)
#   --count K         puzzles a process makes (default 10)
#   --trial-count K   the same for the trial rows, where the peer is slow (default 2)
#   --sizes LIST      sizes, e.g. "9" (default), "4-9" or "5 7"
#   --grades LIST     ordano grades, e.g. "basic marks" (default: all six)
#   --as LIST         like: the peer's grades, e.g. "t e" (default: t e k x r)
#   --seed S          first seed of ordano's series (default 1; round r uses S+r)
#   --corpus DIRS     judge: the corpus folders (default: ../shared/corpus and
#                     tests/corpus when present)
#   --cli PATH        ordano-cli (default: build/cli/ordano-cli, or $ORDANO_CLI)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
mode=make
rounds=3
count=10
trialCount=2
sizes=9
grades="basic marks sets chains trial deep-trial"
peerGrades="t e k x r"
seed=1
corpus=""
cli=${ORDANO_CLI:-$here/build/cli/ordano-cli}

usage() {
  sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'
  exit "${1:-0}"
}

if [ $# -gt 0 ] && [[ $1 != -* ]]; then
  mode=$1
  shift
fi
while [ $# -gt 0 ]; do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --count) count=$2; shift 2 ;;
    --trial-count) trialCount=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --grades) grades=$2; shift 2 ;;
    --as) peerGrades=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --corpus) corpus=$2; shift 2 ;;
    --cli) cli=$2; shift 2 ;;
    -h|--help) usage 0 ;;
    *) echo "peer.sh: unknown option '$1'" >&2; usage 2 >&2 ;;
  esac
done
case $mode in make|judge|like) ;; *) echo "peer.sh: unknown mode '$mode'" >&2; exit 2 ;; esac

# "4-9" and "5 7" alike.
expandSizes() {
  local out="" part
  for part in ${1//,/ }; do
    if [[ $part == *-* ]]; then out+=" $(seq "${part%-*}" "${part#*-}" | tr '\n' ' ')"; else out+=" $part"; fi
  done
  echo $out
}
sizes=$(expandSizes "$sizes")

peer=$(command -v sgt-unequal || true)
[ -z "$peer" ] && [ -x /usr/games/sgt-unequal ] && peer=/usr/games/sgt-unequal
if [ -z "$peer" ]; then
  echo "installing sgt-puzzles (the peer, for this benchmark only)"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq sgt-puzzles >/dev/null
  peer=/usr/games/sgt-unequal
fi
[ -x "$cli" ] || { echo "peer.sh: no ordano-cli at $cli (build it, or give --cli)" >&2; exit 2; }

# The peer draws nothing, but its toolkit looks for a display.
export DISPLAY=

load() { cut -d' ' -f1-3 /proc/loadavg; }

# Seconds the command takes, with microseconds; its output goes nowhere.
timed() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || return 1
  local end=$EPOCHREALTIME
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f\n", b - a }'
}
timedIn() { # file, command...: the same with the file on standard input
  local file=$1
  shift
  local start=$EPOCHREALTIME
  "$@" <"$file" >/dev/null 2>&1 || true
  local end=$EPOCHREALTIME
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f\n", b - a }'
}

perPuzzle() { # seconds, puzzles
  awk -v t="$1" -v k="$2" 'BEGIN { printf "%.6f", t / k }'
}

# ordano-cli making K puzzles of size N and grade G from seed S: the time per
# puzzle goes onto ordTimes[KEY] (nothing when it fails).
ordanoRun() { # KEY N G K S
  local t
  if t=$(timed "$cli" generate "$2" "$3" --count "$4" --seed "$5"); then
    ordTimes[$1]+=" $(perPuzzle "$t" "$4")"
  fi
}

median() { # numbers on the arguments
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# "12 ms", "1,093 ms"; "-" stays.
msText() {
  [ "$1" = - ] && { echo -; return; }
  awk -v s="$1" 'BEGIN { v = sprintf("%.0f", s * 1000); out = ""
    while (length(v) > 3) { out = "," substr(v, length(v) - 2) out; v = substr(v, 1, length(v) - 3) }
    print v out " ms" }'
}
ratioText() {
  if [ "$1" = - ] || [ "$2" = - ]; then echo -; return; fi
  awk -v o="$1" -v p="$2" 'BEGIN { if (p <= 0) { print "-"; exit }
    r = o / p; printf "%.2f (%s)\n", r, r <= 1 ? sprintf("%.1fx faster", 1 / r) : sprintf("%.1fx slower", r) }'
}

peerDiff() {
  case $1 in
    basic) echo t ;; marks) echo e ;; sets) echo k ;; chains) echo x ;; trial|deep-trial) echo r ;;
    *) echo "peer.sh: unknown grade '$1'" >&2; exit 2 ;;
  esac
}

echo "peer: $peer ($(dpkg-query -W -f='${Version}' sgt-puzzles 2>/dev/null || echo '?'))"
echo "ordano-cli: $cli"
echo "cores: $(nproc); load before: $(load)"

if [ "$mode" = make ]; then
  declare -A peerTimes ordTimes
  for ((r = 0; r < rounds; r++)); do
    for n in $sizes; do
      declare -A peerDone=()
      for g in $grades; do
        d=$(peerDiff "$g")
        k=$count
        [ "$d" = r ] && k=$trialCount
        # One peer run serves both trial rows of a round: the peer has one
        # grade for them.
        if [ -z "${peerDone[$d]:-}" ]; then
          if t=$(timed "$peer" --generate "$k" "${n}d$d"); then
            peerDone[$d]=$(perPuzzle "$t" "$k")
          else
            peerDone[$d]=fail
          fi
        fi
        [ "${peerDone[$d]}" != fail ] && peerTimes[$n,$g]+=" ${peerDone[$d]}"
        ordanoRun "$n,$g" "$n" "$g" "$k" $((seed + r))
      done
    done
  done
  echo "load after: $(load)"
  echo
  echo "making puzzles: median time per puzzle over $rounds rounds ($count a process, $trialCount for trial)"
  printf '%-5s %-12s %-6s %12s %12s  %s\n' size grade as peer ordano "ordano/peer"
  for n in $sizes; do
    for g in $grades; do
      p=$(median ${peerTimes[$n,$g]:-})
      o=$(median ${ordTimes[$n,$g]:-})
      [ -z "${ordTimes[$n,$g]:-}" ] && o=-
      [ -z "${peerTimes[$n,$g]:-}" ] && p=-
      printf '%-5s %-12s %-6s %12s %12s  %s\n' "${n}x$n" "$g" "$(peerDiff "$g")" \
        "$(msText "$p")" "$(msText "$o")" "$(ratioText "$o" "$p")"
    done
  done
  exit 0
fi

# ---- like: each peer grade against the ordano grade its puzzles have
if [ "$mode" = like ]; then
  declare -A peerTimes ordTimes gradeOf survey
  gradeNames=(none basic marks sets chains trial deep-trial)
  for n in $sizes; do
    for d in $peerGrades; do
      k=$count
      [ "$d" = r ] && k=$trialCount
      # ordano-cli check names each puzzle's grade; the most common one wins.
      counts=$("$peer" --generate "$k" "${n}d$d" 2>/dev/null | "$cli" check - 2>/dev/null |
        sed -n 's/.*grade \([0-9]\).*/\1/p' | sort | uniq -c | sort -k1,1nr -k2,2n)
      survey[$n,$d]=$(echo "$counts" | awk '{ printf "%s%d x %s", (NR > 1 ? ", " : ""), $1, $2 }')
      gradeOf[$n,$d]=$(echo "$counts" | awk 'NR == 1 { print $2 }')
    done
  done
  for ((r = 0; r < rounds; r++)); do
    for n in $sizes; do
      for d in $peerGrades; do
        g=${gradeOf[$n,$d]:-}
        [ -z "$g" ] && continue
        k=$count
        [ "$d" = r ] && k=$trialCount
        if t=$(timed "$peer" --generate "$k" "${n}d$d"); then
          peerTimes[$n,$d]+=" $(perPuzzle "$t" "$k")"
        fi
        ordanoRun "$n,$d" "$n" "$g" "$k" $((seed + r))
      done
    done
  done
  echo "load after: $(load)"
  echo
  echo "like for like: the peer's grades as ordano grades them ($count fresh puzzles, $trialCount for r),"
  echo "then median time per puzzle over $rounds rounds making puzzles of the grade most have"
  printf '%-5s %-3s %-32s %-11s %12s %12s  %s
' size as "ordano's grades (count x grade)" ordano peer ordano "ordano/peer"
  for n in $sizes; do
    for d in $peerGrades; do
      g=${gradeOf[$n,$d]:-}
      p=$(median ${peerTimes[$n,$d]:-})
      o=$(median ${ordTimes[$n,$d]:-})
      [ -z "${ordTimes[$n,$d]:-}" ] && o=-
      [ -z "${peerTimes[$n,$d]:-}" ] && p=-
      printf '%-5s %-3s %-32s %-11s %12s %12s  %s
' "${n}x$n" "$d" "${survey[$n,$d]:--}" \
        "${g:+${gradeNames[$g]}}" "$(msText "$p")" "$(msText "$o")" "$(ratioText "$o" "$p")"
    done
  done
  exit 0
fi

# ---- judge: every group of every corpus folder
if [ -z "$corpus" ]; then
  for c in "$here/../shared/corpus" /work/shared/corpus "$here/tests/corpus"; do
    [ -d "$c" ] && corpus+=" $(cd "$c" && pwd)"
  done
  corpus=$(printf '%s\n' $corpus | awk '!seen[$0]++' | tr '\n' ' ')
fi
declare -A peerTimes ordTimes
files=()
for c in $corpus; do
  for f in "$c"/*.ids; do
    [ -e "$f" ] && files+=("$f")
  done
done
[ ${#files[@]} -gt 0 ] || { echo "peer.sh: no .ids files in $corpus" >&2; exit 2; }
for ((r = 0; r < rounds; r++)); do
  for f in "${files[@]}"; do
    peerTimes[$f]+=" $(timedIn "$f" "$peer" --print 1x1 --with-solutions)"
    ordTimes[$f]+=" $(timedIn "$f" "$cli" check -)"
  done
done
echo "load after: $(load)"
echo
echo "judging puzzles: median time per group over $rounds rounds"
printf '%-40s %6s %12s %12s  %s\n' group ids peer ordano "ordano/peer"
for f in "${files[@]}"; do
  p=$(median ${peerTimes[$f]})
  o=$(median ${ordTimes[$f]})
  printf '%-40s %6s %12s %12s  %s\n' "$(echo "$f" | awk -F/ '{ print $(NF - 2) "/" $(NF - 1) "/" $NF }')" \
    "$(grep -c . "$f")" "$(msText "$p")" "$(msText "$o")" "$(ratioText "$o" "$p")"
done
