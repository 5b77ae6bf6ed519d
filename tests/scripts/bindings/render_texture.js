// vx.RenderTexture: drawing into the texture, clears, the read-back image and the overloads.

(function drawsNodesAndReadsThemBack() {
    var rt = vx.RenderTexture.create(16, 16);
    assert(rt instanceof vx.RenderTexture && rt instanceof vx.Node);
    assert(rt.getSprite() instanceof vx.Sprite);
    var red = new vx.Sprite();
    red.initWithFile('red.png');
    red.setPositionX(4);
    red.setPositionY(4);
    rt.beginWithClear(0, 0, 255, 255);
    red.visit();
    rt.end();
    var scene = vx.Scene.create();
    scene.addChild(rt);
    __bind.runScene(scene);
    var image = rt.newImage();
    assert(image instanceof vx.Image);
    assertEq([image.getWidth(), image.getHeight()], [16, 16]);
    // The flipped image has its top row first: the sprite sits at the bottom left.
    assertEq(__probe.imagePixel(image, 1, 14), [255, 0, 0, 255], 'the sprite');
    assertEq(__probe.imagePixel(image, 12, 2), [0, 0, 255, 255], 'the clear colour');
    var upright = rt.newImage(false);
    assertEq(__probe.imagePixel(upright, 1, 1), [255, 0, 0, 255], 'unflipped: bottom row first');
    var same = rt.newImage(true);
    assertEq(__probe.imagePixel(same, 1, 14), __probe.imagePixel(image, 1, 14));
    assertThrows(function () { rt.newImage(true, 1); }, 'js_vexel_RenderTexture_newImage : wrong number of arguments: 2, was expecting 0');
    rt.clear(0, 255, 0, 255);
    __bind.tick(1);
    assertEq(__probe.imagePixel(rt.newImage(), 8, 8), [0, 255, 0, 255], 'clear fills the texture');
    assertThrows(function () { rt.clear(0, 0, 0); }, 'js_vexel_RenderTexture_clear : wrong number of arguments: 3, was expecting 4');
})();

(function newImagesAreHandedOverAndCollected() {
    var rt = vx.RenderTexture.create(8, 8);
    var scene = vx.Scene.create();
    scene.addChild(rt);
    __bind.runScene(scene);
    __bind.gc();
    var before = __bind.proxyCount();
    for (var i = 0; i < 20; ++i) rt.newImage();
    __bind.drain();
    __bind.gc();
    assert(__bind.proxyCount() <= before, 'images die with their frame: ' + __bind.proxyCount() + ' vs ' + before);
})();

(function clearValuesAndFlags() {
    var rt = vx.RenderTexture.create(8, 8, 2);
    rt.setClearColor({r: 255, g: 0, b: 0, a: 255});
    assertEq(rt.getClearColor(), {r: 255, g: 0, b: 0, a: 255});
    rt.setClearColor({r: 127.9, g: 0, b: 0, a: 255});
    assertEq(rt.getClearColor().r, 127, 'truncated');
    rt.setClearDepth(0.5);
    assertEq(rt.getClearDepth(), 0.5);
    rt.setClearStencil(3);
    assertEq(rt.getClearStencil(), 3);
    rt.setClearFlags(0x4100);
    assertEq(rt.getClearFlags(), 0x4100);
    rt.setAutoDraw(1);
    assertEq(rt.isAutoDraw(), true);
    rt.setKeepMatrix(true);
    rt.setVirtualViewport({x: 0, y: 0}, {x: 0, y: 0, width: 8, height: 8}, {x: 0, y: 0, width: 8, height: 8});
    rt.begin();
    rt.endToLua();
    rt.beginWithClear(1, 1, 1, 1, 1);
    rt.end();
    rt.clearDepth(1);
    rt.clearStencil(0);
})();

(function overloadFailures() {
    var rt = vx.RenderTexture.create(256, 128);
    assertEq(rt.getSprite().getTexture().getPixelFormat(), 2, 'RGBA8888');
    ['create', 'beginWithClear', 'initWithWidthAndHeight'].forEach(function (name) {
        var target = name === 'create' ? vx.RenderTexture : rt;
        var counts = name === 'beginWithClear' ? [3, 7] : name === 'create' ? [1, 5] : [2, 5];
        counts.forEach(function (n) {
            var args = [];
            for (var i = 0; i < n; ++i) args.push(1);
            assertThrows(function () { target[name].apply(target, args); },
                         'js_vexel_RenderTexture_' + name + ' : wrong number of arguments', name + ' with ' + n);
        });
    });
    assertThrows(function () { vx.RenderTexture.create('wide', 8); }, 'js_vexel_RenderTexture_create : wrong number of arguments');
    assertThrows(function () { rt.beginWithClear(0, 0, 0, 0, 0, 'x'); }, 'js_vexel_RenderTexture_beginWithClear : wrong number of arguments');
    assert(vx.RenderTexture.create(8, 8, 2, 0x88F0) instanceof vx.RenderTexture, 'with a depth-stencil buffer');
    var fresh = new vx.RenderTexture();
    assertEq(fresh.getSprite(), null);
    assertEq(fresh.newImage(), null, 'no texture yet');
    assertEq(fresh.initWithWidthAndHeight(4, 4, 2), true);
    var first = fresh.getSprite();
    assertEq(fresh.initWithWidthAndHeight(4, 4, 2, 0), true);
    assert(fresh.getSprite() !== first, 'a second initialisation makes a new sprite');
    assertEq(fresh.getChildrenCount(), 1, 'in place of the first');
})();

(function spriteSlot() {
    var rt = vx.RenderTexture.create(8, 8);
    var s = rt.getSprite();
    rt.setSprite(s);
    assert(rt.getSprite() === s, 'setting the same sprite keeps it');
    rt.setSprite(null);
    assertEq(rt.getSprite(), null);
    assertThrows(function () { rt.setSprite({}); }, 'Invalid Native Object');
    assertThrows(function () { rt.setSprite(3); }, 'js_vexel_RenderTexture_setSprite : Error processing arguments');
    assertThrows(function () { rt.setSprite(vx.Node.create()); }, 'js_vexel_RenderTexture_setSprite : Error processing arguments',
                 'a node that is no sprite is refused');
    assertEq(rt.getSprite(), null);
})();
