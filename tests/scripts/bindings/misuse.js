// What a script can break: links to nodes that die, loops in the tree, objects made with new and no
// initialiser, and a render texture begun twice. Each answers null, false or nothing and logs.

// Script objects keep no reference: what the script does not retain dies when the pool drains.
function kept(object) {
    object.retain();
    return object;
}

function collect() {
    __bind.drain();
    __bind.gc();
}

(function linksForgetANodeThatDies() {
    var action = kept(vx.MoveBy.create(1, {x: 10, y: 0}));
    var child = kept(vx.Node.create());
    var state = vx.GLProgramState.getOrCreateWithGLProgramName('ShaderPositionTextureColor');
    // A component lives while a node holds it.
    var holder = kept(vx.Node.create());
    var component = new vx.Component();
    component.setName('held');
    holder.addComponent(component);
    var sprite = kept(vx.Sprite.create('red.png'));
    var particles = kept(vx.ParticleSystem.create());
    (function () {
        var doomed = vx.Node.create();
        action.setTarget(doomed);
        action.setOriginalTarget(doomed);
        child.setParent(doomed);
        state.setNodeBinding(doomed);
        component.setOwner(doomed);
        sprite.setBatchNode(vx.SpriteBatchNode.create('red.png'));
        particles.setBatchNode(vx.ParticleBatchNode.create('red.png'));
    })();
    collect();
    assertEq(action.getTarget(), null, 'the action forgot its target');
    assertEq(action.getOriginalTarget(), null, 'and its original target');
    action.update(0.5);
    assertEq(child.getParent(), null, 'the child forgot its parent');
    child.setPositionX(3);
    assertEq(child.getScene(), null, 'the walk to the root reads no parent');
    assertEq(state.getNodeBinding(), null, 'the shared program state forgot its node');
    state.setParameterAutoBinding('u_color', 'VX_NodeColor');
    assertEq(component.getOwner(), null, 'the component forgot its owner');
    assertEq(sprite.getBatchNode(), null, 'the sprite forgot its batch');
    sprite.setPositionX(1);
    assertEq(particles.getBatchNode(), null, 'the particle system forgot its batch');
    particles.update(0.1);
    [action, child, holder, sprite, particles].forEach(function (o) { o.release(); });
})();

(function aBatchForgetsASpriteThatDies() {
    var batch = kept(vx.SpriteBatchNode.create('red.png'));
    (function () { batch.appendChild(vx.Sprite.create('red.png')); })();
    collect();
    assertEq(batch.getDescendants().length, 0, 'the dead sprite left the batch');
    var scene = vx.Scene.create();
    scene.addChild(batch);
    batch.release();
    __bind.runScene(scene);
})();

(function loopsAndSecondParentsAreRefused() {
    __bind.log(true);
    var a = vx.Node.create();
    var b = vx.Node.create();
    a.addChild(b);
    b.addChild(a);
    assertEq(a.getParent(), null, 'an ancestor is not added below its descendant');
    assertEq(b.getChildrenCount(), 0);
    a.addChild(a);
    assertEq(a.getChildrenCount(), 1, 'a node is not its own child');
    var c = vx.Node.create();
    c.addChild(b);
    assert(b.getParent() === a && c.getChildrenCount() === 0, 'a child stays in its one list');
    a.setParent(b);
    assertEq(a.getParent(), null, 'setParent refuses a descendant');
    assertEq(b.getScene(), null, 'the walk to the root ends');
    var log = __bind.log(true);
    assert(log.indexOf('the child is an ancestor of this node') >= 0, log);
    assert(log.indexOf('a node cannot be its own child') >= 0, log);
    assert(log.indexOf('the child already has a parent') >= 0, log);
})();

(function objectsMadeWithoutAnInitialiserSurviveUse() {
    __bind.log(true);
    var rt = new vx.RenderTexture();
    rt.begin();
    rt.beginWithClear(1, 0, 0, 1);
    rt.clear(0, 0, 0, 1);
    rt.clearDepth(1);
    rt.end();
    assertEq(rt.newImage(), null);
    assert(__bind.log(true).indexOf('the render texture has no texture') >= 0, 'logged');

    var transition = new vx.TransitionScene();
    transition.finish();
    transition.hideOutShowIn();
    assert(__bind.log(true).indexOf('the transition has no scenes') >= 0, 'logged');
    __bind.runScene(new vx.TransitionRotoZoom());
    __bind.tick(3);
    __bind.runScene(new vx.TransitionFade());
    __bind.tick(3);
    __bind.runScene(vx.Scene.create());
})();

(function aLayerSizedPastItsTilesSetsUpOnlyThem() {
    __bind.log(true);
    var layer = vx.TMXTiledMap.create('res/ground.tmx').getLayer('ground');
    layer.setLayerSize({width: 320, height: 50});
    layer.setupTiles();
    assert(__bind.log(true).indexOf('is larger than its 160 tiles') >= 0, 'logged');
})();

(function aSecondBeginIsRefused() {
    __bind.log(true);
    var rt = vx.RenderTexture.create(8, 8);
    var scene = vx.Scene.create();
    scene.addChild(rt);
    __bind.runScene(scene);
    rt.begin();
    rt.begin();
    rt.end();
    rt.end();
    __bind.tick(1);
    var log = __bind.log(true);
    assert(log.indexOf('begin was already called') >= 0, log);
    assert(log.indexOf('called without begin') >= 0, log);
})();

(function anActionManagerUpdatedFromItsOwnUpdateRefuses() {
    __bind.log(true);
    var manager = new vx.ActionManager();
    var node = vx.Node.create();
    var calls = 0;
    var runs = 0;
    manager.addAction(vx.CallFunc.create(function () {
        if (++calls < 4) manager.update(0);
    }), node, false);
    manager.addAction(vx.CallFunc.create(function () { ++runs; }), node, false);
    manager.update(0);
    assertEq(calls, 1, 'the nested update stepped nothing');
    assertEq(runs, 1, 'the second action ran once');
    assert(__bind.log(true).indexOf('already updating') >= 0, 'logged');
})();
