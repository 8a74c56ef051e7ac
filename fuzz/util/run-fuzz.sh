#!/bin/sh
# Runs fuzz targets of a fuzz build for a while each, side by side, on their
# seed corpora. What a run finds goes to <build>/fuzz-runs/<kind>/found; a
# crash leaves <build>/fuzz-runs/<kind>/crash-* and makes the script fail.
#   fuzz/util/run-fuzz.sh <build folder> <seconds> <kind>...
# Kinds (corpus folder below <build>/fuzz): wav ogg jukebox (audio), xml
# highscore (util), settings (settings), tournament (gameapp), font image
# (graphics), ase cached mesh meshworld (mesh), meshcollision (physics),
# racedata (game), http (report), bindings (input). Each kind runs as many
# seconds as given: give few kinds at a time on a busy machine.
set -u
build=$(cd "$1" && pwd) || exit 2
seconds=$2
shift 2
status=0
pids=""
for kind in "$@"; do
  # The largest input of a kind: models and worlds are bigger than texts.
  max_len=16384
  case $kind in
    wav|ogg|jukebox) folder=audio ;;
    xml|highscore) folder=util ;;
    settings) folder=settings ;;
    tournament) folder=gameapp ;;
    font|image) folder=graphics ;;
    ase|cached|mesh|meshworld) folder=mesh; max_len=32768 ;;
    meshcollision) folder=physics ;;
    racedata) folder=game ;;
    http) folder=report ;;
    bindings) folder=input ;;
    *) echo "run-fuzz: no such kind: $kind" >&2; exit 2 ;;
  esac
  out=$build/fuzz-runs/$kind
  mkdir -p "$out/found"
  (cd "$out" && "$build/bin/fuzz_$kind" -max_total_time="$seconds" -max_len="$max_len" \
      -timeout=10 -close_fd_mask=2 -artifact_prefix="$out/" "$out/found" \
      "$build/fuzz/$folder/corpus/$kind" > "$out/log.txt" 2>&1) &
  pids="$pids $!:$kind"
done
for entry in $pids; do
  pid=${entry%%:*}
  kind=${entry#*:}
  if wait "$pid"; then
    echo "$kind: $(grep -E '^Done' "$build/fuzz-runs/$kind/log.txt")"
  else
    echo "$kind: FAILED, see $build/fuzz-runs/$kind/log.txt"
    status=1
  fi
done
exit $status
