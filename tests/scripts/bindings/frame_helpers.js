// Helpers of the node scripts, run before each of them: showing a node and reading the frame back.

// Runs a new scene holding the node for one frame; answers the scene.
function show(node) {
    var scene = vx.Scene.create();
    scene.addChild(node);
    __bind.runScene(scene);
    return scene;
}

// [r, g, b] of the frame at (x, y), y counted up from the bottom row.
function rgb(x, y) { return __bind.pixel(x, y).slice(0, 3); }
