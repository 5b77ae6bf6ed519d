#!/bin/sh
# One case of the client's exit statuses and messages: makes the game that the case names in the
# scratch folder given (the fixture games' class-framework and boot scripts, with a main.js of the
# case's), runs the client on it headless for 3 frames (unless the case ends the run itself) with the
# options given after the case, and prints what the client printed, then "exit=STATUS".
#   run-case.sh CLIENT SCRATCH CASE [client options...]
client=$1
scratch=$2
case=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$scratch"
mkdir -p "$scratch/game/script" "$scratch/writable"
cp "$here/../../fixtures/app/promise-game/script/"*.js "$scratch/game/script/"
main() { printf '%s\n' "$@" >"$scratch/game/main.js"; }
game="--bundle $scratch/game"
frames="--frames 3"
folder=$scratch
case $case in
  working) main "vx.Director.getInstance().runWithScene(new vx.Scene());" ;;
  no-main) ;;
  main-is-a-folder) mkdir "$scratch/game/main.js" ;;
  syntax-error) main "var broken = ;" ;;
  throws) main "throw new Error('the game broke');" ;;
  requires-missing) main "require('src/missing.js');" ;;
  empty-bundle) rm -rf "$scratch/game/script" ;;
  no-script-folder) rm -rf "$scratch/game/script"; main "vx.Director.getInstance().runWithScene(new vx.Scene());" ;;
  errors-in-frames)
    # Frames 1 to 3 each throw; the game draws on to its last frame.
    main "var scene = new vx.Scene();" "vx.Director.getInstance().runWithScene(scene);" "var frames = 0;" \
         "scene.schedule(function () { if (++frames <= 3) throw new Error('frame ' + frames + ' failed'); }, 0);" ;;
  settings-of-the-wrong-type)
    main "vx.Director.getInstance().runWithScene(new vx.Scene());"
    cat >"$scratch/settings.plist" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>SDKProductKey</key><integer>27183055</integer></dict></plist>
PLIST
    set -- --settings "$scratch/settings.plist" "$@" ;;
  start-tree)
    # The device clock before the start tree's deadline runs start/main.js, found by its full path.
    mkdir -p "$scratch/game/start"
    printf '%s\n' "console.log('start tree: main.js ran'); vx.Director.getInstance().runWithScene(new vx.Scene());" \
      >"$scratch/game/start/main.js" ;;
  quits-early)
    # No --frames: the input script ends the run at its second refresh.
    main "vx.Director.getInstance().runWithScene(new vx.Scene());"
    echo "frame 2 quit" >"$scratch/quit.txt"
    frames=""
    set -- --input "$scratch/quit.txt" "$@" ;;
  edits-twice)
    # An edit box tapped, typed into and ended, then tapped again; its delegate initialises it again
    # in the first begin (which puts it back at the origin). Each edit is told from its begin to its
    # return, the second going on with the text the first left.
    cp "$here/../../fixtures/bindings/square.png" "$scratch/game/"
    main "var scene = new vx.Scene();" "vx.Director.getInstance().runWithScene(scene);" \
         "var box = vxui.EditBox.create({width: 40, height: 20}, 'square.png');" \
         "box.setPosition(32, 32);" "scene.addChild(box);" "var again = true;" \
         "box.setDelegate({" \
         "  editBoxEditingDidBegin: function (b) { console.log('edit: begin');" \
         "    if (again) { again = false; b.initWithSizeAndBackgroundSprite({width: 40, height: 20}, 'square.png'); b.setPosition(32, 32); } }," \
         "  editBoxTextChanged: function (b, text) { console.log('edit: changed ' + text); }," \
         "  editBoxEditingDidEnd: function () { console.log('edit: end'); }," \
         "  editBoxReturn: function () { console.log('edit: return'); }});"
    printf '%s\n' "frame 3 touch began 1 32 32" "frame 3 touch ended 1 32 32" "frame 5 text a" "frame 6 text b" \
      "frame 7 key backspace" "frame 8 key return" "frame 40 touch began 2 32 32" "frame 40 touch ended 2 32 32" \
      "frame 42 text c" "frame 43 key return" >"$scratch/taps.txt"
    frames="--frames 50"
    set -- --input "$scratch/taps.txt" "$@" ;;
  default-game)
    # No --bundle, from a folder that holds no game: the one beside the program plays.
    game="" ;;
  no-default-game)
    # The program and its engine module copied where no game lies beside them.
    mkdir -p "$scratch/bin"
    cp "$client" "$(dirname "$client")/libvexel-client-engine.so" "$scratch/bin/"
    client=$scratch/bin/vexel-client
    game="" ;;
  *) echo "run-case.sh: no case $case" >&2; exit 2 ;;
esac
cd "$folder" || exit 2
# shellcheck disable=SC2086 # $game and $frames are each an option and its value, or nothing
"$client" $game --writable "$scratch/writable" $frames --size 64x64 "$@" 2>&1
echo "exit=$?"
