// Trees as deep as a script makes them: a chain of 50,000 plain nodes under the running scene is
// built down to the depth limit and refused past it with one log line; a script node deep down still
// gets its onEnter; the frames go on drawing; and the chain leaves and is let go of.

function limitLines() {
    return __bind.log().split('\n').filter(function (line) {
        return line.indexOf('Node::addChild: tree depth') >= 0;
    });
}

(function aChainOfFiftyThousandNodesIsBuiltToTheLimitAndTheGameGoesOn() {
    var scene = vx.Scene.create();
    __bind.runScene(scene);
    __bind.log(true);

    var entered = [];
    var Watcher = vx.Node.extend({
        onEnter: function () { entered.push(this.getTag()); this._super(); }
    });
    var top = new vx.Node();
    scene.addChild(top);
    var last = top;
    var levels = 2; // the scene and the top node
    var refusedAt = -1;
    for (var i = 0; i < 50000; ++i) {
        var node = i % 4000 === 3999 ? new Watcher() : new vx.Node();
        node.setTag(i);
        last.addChild(node);
        if (node.getParent() !== last) {
            refusedAt = i;
            break;
        }
        last = node;
        ++levels;
    }
    assert(refusedAt > 0, 'the chain stops at the depth limit');
    assert(levels >= 10000, 'a chain of ten thousand nodes fits: ' + levels);
    assertEq(limitLines().length, 1, 'one log line says why');
    assertEq(entered.length, Math.floor(refusedAt / 4000), 'every script node deep down entered');

    // A square at the bottom of the chain: the frames draw it.
    var square = vx.DrawNode.create();
    square.drawSolidRect({x: 0, y: 0}, {x: 64, y: 64}, {r: 0, g: 255, b: 0, a: 255});
    last.getParent().addChild(square);
    assert(square.getParent() === last.getParent(), 'the level above the deepest takes a leaf');
    __bind.tick(2);
    assertEq(__bind.pixel(32, 32), [0, 255, 0, 255], 'the bottom of the chain is drawn');

    // Leaving and letting go of the whole chain.
    var exits = 0;
    var Leaver = vx.Node.extend({ onExit: function () { exits++; this._super(); } });
    var leaver = new Leaver();
    last.getParent().addChild(leaver);
    scene.removeChild(top);
    assertEq(exits, 1, 'the deepest script node left with the chain');
    top = last = node = square = leaver = null;
    __bind.gc();
    __bind.drain();
    __bind.tick(1);
    assert(__bind.pixel(32, 32)[1] < 128, 'nothing of the chain is drawn any more');
    assertEq(limitLines().length, 1, 'no other refusal');
})();

function linesWith(text) {
    return __bind.log().split('\n').filter(function (line) { return line.indexOf(text) >= 0; }).length;
}

// Edges a draw follows besides the children close no loop: each refusal is one log line, and the
// frames go on drawing.
(function drawEdgesRefuseLoops() {
    var scene = vx.Scene.create();
    __bind.runScene(scene);
    __bind.log(true);
    var back = vx.DrawNode.create();
    back.drawSolidRect({x: 0, y: 0}, {x: 64, y: 64}, {r: 0, g: 0, b: 255, a: 255});
    scene.addChild(back);

    var holder = vx.Node.create();
    var grid = vx.NodeGrid.create();
    holder.addChild(grid);
    scene.addChild(holder);
    grid.setTarget(grid);
    grid.setTarget(holder);
    assertEq(linesWith('NodeGrid::setTarget'), 2, 'neither the grid nor its ancestor is its target');

    var texture = vx.RenderTexture.create(8, 8);
    var sprite = vx.Sprite.create();
    sprite.addChild(texture);
    scene.addChild(sprite);
    texture.setSprite(sprite);
    assert(texture.getSprite() !== sprite, 'a sprite holding the render texture is refused');
    assertEq(linesWith('RenderTexture::setSprite'), 1);

    // Clipping nodes whose stencil is their own child, eight levels down.
    var top = vx.ClippingNode.create();
    var clip = top;
    for (var i = 0; i < 8; ++i) {
        var next = vx.ClippingNode.create();
        clip.addChild(next);
        clip.setStencil(next);
        assertEq(clip.getStencil(), null, 'a child is refused as the stencil');
        clip = next;
    }
    clip.addChild(vx.Node.create());
    scene.addChild(top);
    assertEq(linesWith('ClippingNode::setStencil'), 8);
    __bind.tick(2);
    assertEq(__bind.pixel(32, 32), [0, 0, 255, 255], 'the frames draw');
})();

// A render texture begun between frames and never ended: it is ended before the next frame (one
// log line), and a save two frames later is written and calls back once.
(function aSaveAfterAStrayBeginIsMade() {
    var scene = vx.Scene.create();
    __bind.runScene(scene);
    __bind.log(true);
    var texture = vx.RenderTexture.create(8, 8);
    texture.retain();
    texture.begin();
    __bind.tick(2);
    var calls = [];
    assertEq(texture.saveToFile('stray.png', 1, true, function (rt, path) { calls.push(path); }), true);
    __bind.tick(6);
    var files = vx.FileUtils.getInstance();
    assertEq(calls, [files.getWritablePath() + 'stray.png'], 'the callback ran once, with the file');
    assert(files.isFileExist(calls[0]), 'the file is there');
    assertEq(linesWith('begun between frames and not ended'), 1);
    texture.release();
})();

// A render texture of 16384 x 16384 took 2.2 GB: a side past the limit is refused with one line.
(function aRenderTexturePastTheSideLimitIsRefused() {
    __bind.log(true);
    assertEq(vx.RenderTexture.create(16384, 16384), null);
    assertEq(linesWith('RenderTexture: side in pixels 16384 is over the limit'), 1);
    var texture = vx.RenderTexture.create(8, 8);
    assertEq(texture.initWithWidthAndHeight(8, 8193, 2), false);
    assertEq(linesWith('RenderTexture: side in pixels 8193 is over the limit'), 1);
})();
