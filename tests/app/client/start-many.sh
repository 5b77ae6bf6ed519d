#!/bin/sh
# Starts the client COUNT times, PARALLEL at a time, each headless for one frame of the game given,
# in the scratch folder given; every start must end well. A start that fails is shown with the end
# of its output. Prints "starts: N, failed: M".
#   start-many.sh CLIENT GAME SCRATCH COUNT PARALLEL
client=$1
game=$2
scratch=$3
count=$4
parallel=$5
rm -rf "$scratch"
mkdir -p "$scratch"
export client game scratch
seq "$count" | xargs -P "$parallel" -I{} sh -c '
  "$client" --bundle "$game" --writable "$scratch/writable-$1" --frames 1 --size 64x64 >"$scratch/start-$1.log" 2>&1
  echo $? >"$scratch/start-$1.status"' sh {}
failed=0
for i in $(seq "$count"); do
  status=$(cat "$scratch/start-$i.status" 2>/dev/null || echo none)
  if [ "$status" != 0 ]; then
    failed=$((failed + 1))
    echo "start $i ended with status $status:"
    tail -20 "$scratch/start-$i.log"
  fi
done
echo "starts: $count, failed: $failed"
[ "$failed" -eq 0 ]
