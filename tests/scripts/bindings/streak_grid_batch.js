// vx.MotionStreak, vx.NodeGrid and vx.ParticleBatchNode.

var white = {r: 255, g: 255, b: 255};

function texture() { return vx.AtlasNode.create('white.png', 16, 16, 1).getTexture(); }

(function streaksTrailTheNode() {
    var streak = vx.MotionStreak.create(2, 1, 10, white, 'white.png');
    assert(streak instanceof vx.MotionStreak);
    assert(streak.getTexture() instanceof vx.Texture2D, 'the image-file form');
    show(streak);
    for (var x = 8; x <= 56; x += 4) {
        streak.setPositionX(x);
        streak.setPositionY(32);
        __bind.tick();
    }
    var ribbon = rgb(32, 32);
    assert(ribbon[0] > 200 && ribbon[0] === ribbon[2], 'the ribbon behind the node: ' + ribbon);
    assertEq(rgb(32, 50), [0, 0, 0], 'outside the stroke');
    streak.tintWithColor({r: 255, g: 0, b: 0});
    __bind.tick();
    var tinted = rgb(32, 32);
    assert(tinted[0] > 200 && tinted[2] === 0, 'tinted: ' + tinted);
    streak.reset();
    __bind.tick();
    assertEq(rgb(32, 32), [0, 0, 0], 'reset drops the points');

    streak.setFastMode(false);
    streak.setStartingPositionInitialized('');
    streak.setStroke('4');
    assertEq([streak.isFastMode(), streak.isStartingPositionInitialized(), streak.getStroke()], [false, false, 4]);
    streak.setBlendFunc({src: 1, dst: 1});
    assertEq(streak.getBlendFunc(), {src: 1, dst: 1});
    streak.setTexture(null);
    assertEq(streak.getTexture(), null);
    __bind.tick();
    assertThrows(function () { streak.setTexture({}); }, 'Invalid Native Object');
    assertThrows(function () { streak.setTexture('white.png'); },
                 'js_vexel_MotionStreak_setTexture : Error processing arguments');
})();

(function streakCreationForms() {
    var byTexture = vx.MotionStreak.create(0.5, 1, 10, white, texture());
    assert(byTexture.getTexture() instanceof vx.Texture2D, 'the texture form');
    var bare = vx.MotionStreak.create(0.5, 1, 10, white, null);
    assert(bare instanceof vx.MotionStreak, 'null is the texture form without a texture');
    assertEq(bare.getTexture(), null);
    show(bare);
    assertEq(vx.MotionStreak.create(0.5, 1, 10, white, 7), null, 'the image "7" does not exist');
    assertEq(vx.MotionStreak.create(0.5, 1, 10, white, 'missing.png'), null, 'no texture, no streak');
    assertThrows(function () { vx.MotionStreak.create(0.5, 1, 10, white, {}); }, 'Invalid Native Object');
    assertThrows(function () { vx.MotionStreak.create(0.5, 1, 10, white, undefined); },
                 'js_vexel_MotionStreak_create : wrong number of arguments');
    assertThrows(function () { vx.MotionStreak.create(0.5, 1, 10, white); },
                 'js_vexel_MotionStreak_create : wrong number of arguments');
    assertThrows(function () { vx.MotionStreak.create('slow', 1, 10, white, 'white.png'); },
                 'js_vexel_MotionStreak_create : wrong number of arguments');

    var made = new vx.MotionStreak();
    assertEq(made.initWithFade(1, -1, 5, white, 'white.png'), true);
    assertEq(made.initWithFade(1, -1, 5, white, texture()), true, 'initialised again');
    assertEq(made.initWithFade(1, -1, 5, white, 'missing.png'), false);
    assertThrows(function () { made.initWithFade(1, -1, 5, 5, null); },
                 'js_vexel_MotionStreak_initWithFade : wrong number of arguments');
    vx.MotionStreak.prototype._ctor = function () { this.initWithFade(1, 1, 4, white, 'white.png'); };
    var trail = new vx.MotionStreak();
    delete vx.MotionStreak.prototype._ctor;
    assert(trail.getTexture() instanceof vx.Texture2D, 'the constructor ran _ctor');
    assertEq([typeof vx.MotionStreak.extend, typeof vx.MotionStreak.prototype.ctor], ['function', 'function']);
    assertEq([vx.MotionStreak.create.length, vx.MotionStreak.prototype.initWithFade.length], [5, 5]);
})();

(function gridNodes() {
    var grid = vx.NodeGrid.create();
    assertEq(grid.getGridRect(), {x: 0, y: 0, width: 0, height: 0});
    assertEq(grid.getGrid(), null, 'no grid before a grid action');
    var framed = vx.NodeGrid.create({x: 1, y: 2, width: 30, height: 40});
    assertEq(framed.getGridRect(), {x: 1, y: 2, width: 30, height: 40});
    assertThrows(function () { vx.NodeGrid.create('rect'); }, 'js_vexel_NodeGrid_create : wrong number of arguments');
    assertThrows(function () { vx.NodeGrid.create({}, 1); }, 'js_vexel_NodeGrid_create : wrong number of arguments');
    var target = vx.Node.create();
    grid.setTarget(target);
    grid.setTarget(null);
    assertThrows(function () { grid.setTarget({}); }, 'Invalid Native Object');
    assertThrows(function () { grid.setTarget(3); }, 'js_vexel_NodeGrid_setTarget : Error processing arguments');
    grid.addChild(vx.LayerColor.create({r: 255, g: 0, b: 0, a: 255}, 64, 64));
    show(grid);
    assertEq(rgb(30, 30), [255, 0, 0], 'children draw without a grid');
    assertEq(typeof vx.NodeGrid.extend, 'undefined');
    assertEq(vx.NodeGrid.prototype.hasOwnProperty('ctor'), false);
    assert(new vx.NodeGrid() instanceof vx.NodeGrid);
})();

(function particleBatchNodes() {
    var batch = vx.ParticleBatchNode.create('white.png');
    assert(batch instanceof vx.ParticleBatchNode);
    assert(batch.getTexture() instanceof vx.Texture2D);
    assertEq(batch.getTextureAtlas(), null, 'no script class stands for the atlas');
    assertEq(batch.getBlendFunc(), {src: 1, dst: 0x0303});
    batch.setBlendFunc({src: 0x0302, dst: 0x0303});
    assertEq(batch.getBlendFunc(), {src: 0x0302, dst: 0x0303});
    show(batch);
    assert(vx.ParticleBatchNode.create('white.png', 10) instanceof vx.ParticleBatchNode);
    assert(vx.ParticleBatchNode.createWithTexture(batch.getTexture()) instanceof vx.ParticleBatchNode);
    assertEq(vx.ParticleBatchNode.create('missing.png'), null, 'no texture, no batch');
    assertEq(vx.ParticleBatchNode.createWithTexture(null, 5), null);
    assertThrows(function () { vx.ParticleBatchNode.create('white.png', 'x'); },
                 'js_vexel_ParticleBatchNode_create : Error processing arguments');
    assertThrows(function () { vx.ParticleBatchNode.create('white.png', 1, 2); },
                 'js_vexel_ParticleBatchNode_create : wrong number of arguments');
    assertThrows(function () { vx.ParticleBatchNode.createWithTexture(5, 'x'); },
                 'js_vexel_ParticleBatchNode_createWithTexture : Error processing arguments');
    assertThrows(function () { vx.ParticleBatchNode.createWithTexture({}); }, 'Invalid Native Object');
    assertEq([vx.ParticleBatchNode.create.length, vx.ParticleBatchNode.createWithTexture.length], [1, 1]);

    // Indexes outside the atlas or the children, and missing systems, change nothing.
    batch.disableParticle(-1);
    batch.disableParticle(1e6);
    batch.removeChildAtIndex(99, true);
    batch.insertChild(null, 0);
    assertThrows(function () { batch.insertChild('system', 0); },
                 'js_vexel_ParticleBatchNode_insertChild : Error processing arguments');
    assertThrows(function () { batch.insertChild(vx.Node.create(), 0); },
                 'js_vexel_ParticleBatchNode_insertChild : Error processing arguments', 'a node is no particle system');
    assertThrows(function () { batch.removeChildAtIndex('x', true); },
                 'js_vexel_ParticleBatchNode_removeChildAtIndex : Error processing arguments');
    assertThrows(function () { batch.initWithFile('white.png', 'x'); },
                 'js_vexel_ParticleBatchNode_initWithFile : Error processing arguments');
    // The batch keeps its atlas: its systems write into it.
    batch.setTextureAtlas(null);
    assert(batch.getTexture() instanceof vx.Texture2D);
    assertThrows(function () { batch.setTextureAtlas(batch); },
                 'js_vexel_ParticleBatchNode_setTextureAtlas : Error processing arguments');
    batch.removeAllChildrenWithCleanup(true);
    __bind.tick();

    var white16 = batch.getTexture();
    var made = new vx.ParticleBatchNode();
    assertEq(made.getTexture(), null);
    made.setTexture(white16);
    made.disableParticle(0);
    made.removeAllChildrenWithCleanup(false);
    show(made);
    assertEq(made.initWithTexture(null, 10), false, 'a texture is needed');
    assertEq(made.initWithFile('white.png', 10), true);
    assertEq(made.initWithTexture(white16, 20), true, 'initialised again');
    made.setTexture(null);
    __bind.tick();
    assertThrows(function () { made.initWithTexture({}, 1); }, 'Invalid Native Object');
    vx.ParticleBatchNode.prototype._ctor = function () { this.initWithFile('white.png', 4); };
    var sparks = new vx.ParticleBatchNode();
    delete vx.ParticleBatchNode.prototype._ctor;
    assert(sparks.getTexture() instanceof vx.Texture2D, 'the constructor ran _ctor');
    assertEq([typeof vx.ParticleBatchNode.extend, vx.ParticleBatchNode.prototype.hasOwnProperty('ctor')],
             ['function', true]);
})();
