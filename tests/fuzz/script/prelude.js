// What every fuzz program runs first: the helpers its statements use. A program is a list of
// statements, each inside T, so that a refusal (an exception) ends only that statement; what must
// never happen is a crash, a hang or a read of freed memory.

function T(f) {
    try {
        return f();
    } catch (e) {
        return null;
    }
}

vxs.ArmatureDataManager.getInstance().addArmatureFileInfo('hero_armature.json');

var VIEW = 64;

// Touch 0 through the platform view, at a node's anchor (view coordinates have y down).
function viewPoint(node) {
    var p = node.convertToWorldSpaceAR({x: 0, y: 0});
    return {x: p.x, y: VIEW - p.y};
}

function tap(node) {
    var p = viewPoint(node);
    __fz.touch(0, p.x, p.y);
    __fz.touch(2, p.x, p.y);
}

function drag(node) {
    var p = viewPoint(node);
    __fz.touch(0, p.x, p.y);
    __fz.touch(1, p.x + 6, p.y - 9);
    __fz.touch(1, p.x + 9, p.y - 14);
    __fz.touch(2, p.x + 9, p.y - 14);
}

function place(node) {
    node.setPosition(32, 32);
    if (node.setContentSize && node.getContentSize().width === 0) node.setContentSize(24, 24);
    if (node.setTouchEnabled) node.setTouchEnabled(true);
}

function dispatcher() {
    return vx.Director.getInstance().getEventDispatcher();
}

function touchListener(node, f) {
    var l = vx.EventListenerTouchOneByOne.create();
    l.onTouchBegan = f;
    l.onTouchMoved = f;
    l.onTouchEnded = f;
    dispatcher().addEventListenerWithSceneGraphPriority(l, node);
    return l;
}

function keyListener(node, f) {
    var l = vx.EventListenerKeyboard.create();
    l.onKeyPressed = f;
    l.onKeyReleased = f;
    dispatcher().addEventListenerWithSceneGraphPriority(l, node);
    return l;
}

// A component under the name the widget bindings keep their script callbacks by.
function callbacksComponent(widget) {
    var c = new vx.Component();
    c.setName('JSB_Callbacks');
    widget.addComponent(c);
}

// A table data source of three cells that calls `f` from each of its functions.
function dataSource(f) {
    return {
        numberOfCellsInTableView: function (t) { f(t); return 3; },
        tableCellSizeForIndex: function (t, i) { f(t, i); return {width: 40, height: 12}; },
        tableCellAtIndex: function (t, i) {
            f(t, i);
            return t.dequeueCell() || vx.TableViewCell.create();
        }
    };
}

// Holds an object through a node's user object (not every class has retain), until letGo.
function hold(x) {
    var holder = new vx.Node();
    holder.setUserObject(x);
    S.addChild(holder);
    x.holder = holder;
    return x;
}

function letGo(x) {
    x.holder.setUserObject(null);
}

// Keyframes and timelines: `owned` ones are held (until letGo); the others the engine frees at the
// end of the frame unless something holds them.
function keyframe(kind, owned) {
    var frame = vxs[kind].create();
    if (owned) hold(frame);
    frame.setFrameIndex(2);
    if (frame.setEvent) frame.setEvent('hit');
    return frame;
}

function timeline(node, owned) {
    var t = vxs.Timeline.create();
    if (owned) hold(t);
    var first = vxs.PositionFrame.create();
    first.setFrameIndex(0);
    t.addFrame(first);
    t.addFrame(keyframe('EventFrame', false));
    var last = vxs.PositionFrame.create();
    last.setFrameIndex(10);
    last.setPosition({x: 20, y: 20});
    t.addFrame(last);
    if (node) t.setNode(node);
    return t;
}

function actionTimeline(owned) {
    var a = vxs.ActionTimeline.create();
    if (owned) hold(a);
    a.setDuration(12);
    return a;
}

function space() {
    var s = new cp.Space();
    s.setGravity({x: 0, y: -100});
    var ground = new cp.SegmentShape(s.getStaticBody(), {x: -40, y: -2}, {x: 40, y: -2}, 1);
    ground.setCollisionType(1);
    s.addShape(ground);
    return s;
}

function steps(s, count) {
    for (var i = 0; i < count; ++i) s.step(1 / 60);
}

function W() {
    return S.getPhysics3DWorld();
}

function steps3d(count) {
    for (var i = 0; i < count; ++i) W().stepSimulate(1 / 60);
}

function body3d(mass, x, y) {
    var m = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, 0, 1];
    return jsb.Physics3DRigidBody.create({mass: mass, shape: jsb.Physics3DShape.createBox({x: 1, y: 1, z: 1}),
                                          originalTransform: m});
}

function component3d(body) {
    var node = new vx.Node();
    var c = jsb.Physics3DComponent.create(body);
    node.addComponent(c);
    S.addChild(node);
    return c;
}

function agent() {
    var node = new vx.Node();
    node.setPosition3D({x: 2, y: 0, z: 2});
    var a = jsb.NavMeshAgent.create({radius: 0.5, maxSpeed: 4, maxAcceleration: 20});
    node.addComponent(a);
    S.addChild(node);
    return a;
}

// An obstacle on a node of the scene, in the agents' way.
function obstacle() {
    var node = new vx.Node();
    node.setPosition3D({x: 5, y: 0, z: 5});
    var o = jsb.NavMeshObstacle.create(1, 1);
    node.addComponent(o);
    S.addChild(node);
    return o;
}

function scheduler() {
    return vx.Director.getInstance().getScheduler();
}

// A listener of the custom event "fz", on a node's scene graph priority (or a fixed one without a node).
function customListener(f, node) {
    var l = vx.EventListenerCustom.create('fz', f);
    if (node) dispatcher().addEventListenerWithSceneGraphPriority(l, node);
    else dispatcher().addEventListenerWithFixedPriority(l, 1);
    return l;
}

function fire() {
    dispatcher().dispatchEvent(new vx.EventCustom('fz'));
}

// A menu item of two images (normal and selected) that calls `f`, if given.
function image(normal, selected, f) {
    var item = new vx.MenuItemImage();
    item.initWithNormalImage(normal, selected, '', f || null);
    return item;
}

// A menu of one image item that calls `f`, or of a toggle of two that does.
function menu(f, toggle) {
    var item;
    if (toggle) {
        item = new vx.MenuItemToggle();
        item.initWithItem(image('red.png', 'green.png'));
        item.addSubItem(image('green.png', 'red.png'));
        item.setCallback(f);
    } else {
        item = image('red.png', 'green.png', f);
    }
    var m = new vx.Menu();
    m.initWithArray([item]);
    return m;
}

// Touch 0 on a menu's first item.
function tapItem(m) {
    var item = m.getChildren()[0];
    if (item) tap(item);
}

// A node drawn into a render texture between its begin and end.
function rtDraw(rt, node) {
    rt.begin();
    if (node) node.visit();
    rt.end();
}

// A page view of `count` empty pages.
function pages(count) {
    var view = vxui.PageView.create();
    view.setContentSize(40, 40);
    for (var i = 0; i < count; ++i) view.addPage(vxui.Layout.create());
    return view;
}

// Lets `ms` milliseconds of real time pass (sounds play in real time).
function wait(ms) {
    var until = Date.now() + ms;
    while (Date.now() < until) {}
}

// A 4 x 4 map of 4 x 4 tiles from red.png, in one layer "ground".
function tilemap() {
    return vx.TMXTiledMap.createWithXML(
        '<?xml version="1.0"?><map version="1.0" orientation="orthogonal" width="4" height="4" tilewidth="4"' +
        ' tileheight="4"><tileset firstgid="1" name="t" tilewidth="4" tileheight="4"><image source="red.png"' +
        ' width="8" height="8"/></tileset><layer name="ground" width="4" height="4"><data encoding="base64">' +
        'AQAAAAIAAAADAAAABAAAAAEAAAACAAAAAwAAAAQAAAABAAAAAgAAAAMAAAAEAAAAAQAAAAIAAAADAAAABAAAAA==</data></layer></map>', '');
}

// A request to a port of this machine where nothing listens: its callbacks come with the refusal.
function xhr(f) {
    var x = new XMLHttpRequest();
    x.onreadystatechange = f;
    x.onerror = f;
    x.onloadend = f;
    x.open('GET', 'http://127.0.0.1:9/none');
    x.send();
    return x;
}

// A socket to the same port: its error and close come the same way.
function socket(f) {
    var w = new WebSocket('ws://127.0.0.1:9/');
    w.onopen = f;
    w.onerror = f;
    w.onclose = f;
    w.onmessage = f;
    return w;
}

// A hot-update manager (retained) whose manifest names a closed port of 127.0.0.1, with a listener calling f:
// its checks and updates fail at once, each step reaching f.
function hotUpdate(f) {
    var files = vx.FileUtils.getInstance();
    var path = files.getWritablePath() + 'fz.manifest';
    var at = 'https://127.0.0.1:9/';
    files.writeStringToFile(JSON.stringify({packageUrl: at, remoteManifestUrl: at + 'project.manifest',
                                            remoteVersionUrl: at + 'version.manifest', version: '1.0',
                                            assets: {a: {path: 'a.txt', md5: '0123456789abcdef0123456789abcdef'}},
                                            searchPaths: []}), path);
    // Kept as a game keeps its manager: nothing else holds it past the frame.
    var am = vx.AssetsManager.create(path, 'hot/');
    am.retain();
    vx.Director.getInstance().getEventDispatcher().addEventListenerWithFixedPriority(
        vx.EventListenerAssetsManager.create(am, f), 1);
    return am;
}

// A node whose child "tip" the animations of wave.v3t and rise.v3t drive by name.
function animated() {
    var holder = vx.Node.create();
    var tip = vx.Node.create();
    tip.setName('tip');
    holder.addChild(tip);
    return holder;
}

// Runs one of three animations on the node, with key frames that post their event, and keeps the
// Animate3D on the node's object as `_a` for later statements: 0 repeated, 1 "rise" then f, 2 the
// first 20 frames then f.
function animate3d(node, f, form) {
    var animation = jsb.Animation3D.create(form === 1 ? 'rise.v3t' : 'wave.v3t');
    var a = form === 2 ? jsb.Animate3D.createWithFrames(animation, 0, 20) : jsb.Animate3D.create(animation);
    a.setKeyFrameUserInfo(1, {tag: 'a'});
    a.setKeyFrameUserInfo(4, {tag: 'b'});
    node.runAction(form === 0 ? vx.RepeatForever.create(a) : vx.Sequence.create(a, vx.CallFunc.create(f)));
    node._a = a;
    return a;
}

// A listener of the key frames' event.
function keyFrameListener(f, node) {
    var l = vx.EventListenerCustom.create('VXAnimate3DDisplayedNotification', f);
    if (node) dispatcher().addEventListenerWithSceneGraphPriority(l, node);
    else dispatcher().addEventListenerWithFixedPriority(l, 1);
    return l;
}

// The techniques of a script particle system (its children that are systems too).
function techniques(system) {
    return system.getChildren().filter(function (c) { return c instanceof jsb.PUParticleSystem3D; });
}

// A terrain of the 17 x 17 height map in chunks of 8: stitched, with two detail maps blended by an
// alpha map (form 1), or the plain description with skirts (form 0).
function terrain(form) {
    var d = {heightMap: 'height17.png', alphaMap: form === 1 ? 'red.png' : '', chunkSize: {width: 8, height: 8},
             mapHeight: 6, mapScale: 1};
    if (form === 1) d.detailMap = [{file: 'red.png', size: 4}, {file: 'green.png', size: 6}];
    return jsb.Terrain.create(d, form === 1 ? 1 : 0);
}

// The six faces of a cube map, from the two plain images.
var kFaces = ['red.png', 'red.png', 'green.png', 'green.png', 'red.png', 'green.png'];
function cube() {
    return jsb.TextureCube.create.apply(null, kFaces);
}
function skybox() {
    return jsb.Skybox.create.apply(null, kFaces);
}
// A camera that draws a sky box as its background.
function skyCamera() {
    var camera = vx.Camera.createPerspective(60, 1, 1, 100);
    camera.setBackgroundBrush(vx.CameraBackgroundBrush.createSkyboxBrush.apply(null, kFaces));
    return camera;
}

// Raw GL from script: calls of "gl" that leave the engine's GL state changed, between frames and
// inside a GL node's draw, which runs in the middle of the render queue. Names the engine made
// itself are deleted too (small numbers), as a careless script may.
var GLC = {ARRAY_BUFFER: 0x8892, ELEMENT_ARRAY_BUFFER: 0x8893, STATIC_DRAW: 0x88E4, FLOAT: 0x1406, UNSIGNED_BYTE: 0x1401,
           UNSIGNED_SHORT: 0x1403, POINTS: 0x0000, TRIANGLES: 0x0004, TEXTURE_2D: 0x0DE1, TEXTURE0: 0x84C0,
           RGBA: 0x1908, FRAMEBUFFER: 0x8D40, RENDERBUFFER: 0x8D41, COLOR_ATTACHMENT0: 0x8CE0,
           DEPTH_ATTACHMENT: 0x8D00, DEPTH_COMPONENT16: 0x81A5, SCISSOR_TEST: 0x0C11, BLEND: 0x0BE2,
           CULL_FACE: 0x0B44, DEPTH_TEST: 0x0B71, UNPACK_ALIGNMENT: 0x0CF5, PACK_ALIGNMENT: 0x0D05,
           VERTEX_SHADER: 0x8B31, FRAGMENT_SHADER: 0x8B30};
var glMade = {buffer: 0, texture: 0, framebuffer: 0, renderbuffer: 0, program: 0};

function glProgram() {
    var p = gl._createProgram();
    var v = gl._createShader(GLC.VERTEX_SHADER), f = gl._createShader(GLC.FRAGMENT_SHADER);
    gl._shaderSource(v, 'attribute vec4 a; void main() { gl_Position = a; gl_PointSize = 2.0; }');
    gl._shaderSource(f, 'precision mediump float; void main() { gl_FragColor = vec4(1.0); }');
    gl._compileShader(v);
    gl._compileShader(f);
    gl._attachShader(p, v);
    gl._attachShader(p, f);
    gl._bindAttribLocation(p, 0, 'a');
    gl._linkProgram(p);
    gl._deleteShader(v);
    gl._deleteShader(f);
    return p;
}

function glMess(k) {
    switch (k % 14) {
    case 0:
        glMade.buffer = gl._createBuffer();
        gl._bindBuffer(GLC.ARRAY_BUFFER, glMade.buffer);
        gl.bufferData(GLC.ARRAY_BUFFER, new Float32Array([0, 0, 0, 1, 1, 1, 0, 1]), GLC.STATIC_DRAW);
        break;
    case 1:
        gl.enableVertexAttribArray(k % 5);
        gl.vertexAttribPointer(k % 5, 4, GLC.FLOAT, 0, 0, 16);
        break;
    case 2:
        glMade.program = glMade.program || glProgram();
        gl._useProgram(glMade.program);
        gl.drawArrays(GLC.POINTS, 0, 300);
        break;
    case 3:
        gl.drawElements(GLC.TRIANGLES, 6, GLC.UNSIGNED_SHORT, new Uint16Array([0, 1, 2, 60000, 5, 7]));
        break;
    case 4:
        glMade.texture = gl._createTexture();
        gl._bindTexture(GLC.TEXTURE_2D, glMade.texture);
        gl._texImage2D(GLC.TEXTURE_2D, 0, GLC.RGBA, 2, 2, 0, GLC.RGBA, GLC.UNSIGNED_BYTE, new Uint8Array(16));
        break;
    case 5:
        gl._deleteTexture(glMade.texture);
        gl._deleteBuffer(glMade.buffer);
        break;
    case 6:
        glMade.framebuffer = gl._createFramebuffer();
        gl._bindFramebuffer(GLC.FRAMEBUFFER, glMade.framebuffer);
        gl.framebufferTexture2D(GLC.FRAMEBUFFER, GLC.COLOR_ATTACHMENT0, GLC.TEXTURE_2D, glMade.texture, 0);
        break;
    case 7:
        gl._bindFramebuffer(GLC.FRAMEBUFFER, 0);
        gl._deleteFramebuffer(glMade.framebuffer);
        break;
    case 8:
        gl._useProgram(0);
        gl._bindBuffer(GLC.ELEMENT_ARRAY_BUFFER, 0);
        gl._bindBuffer(GLC.ARRAY_BUFFER, 0);
        break;
    case 9:
        gl.enable(GLC.SCISSOR_TEST);
        gl.scissor(0, 0, 4, 4);
        gl.viewport(0, 0, 8, 8);
        gl.disable(GLC.BLEND);
        gl.enable(GLC.CULL_FACE);
        break;
    case 10:
        gl.pixelStorei(GLC.UNPACK_ALIGNMENT, 8);
        gl.pixelStorei(GLC.PACK_ALIGNMENT, 8);
        gl.readPixels(0, 0, 4, 4, GLC.RGBA, GLC.UNSIGNED_BYTE, new Uint8Array(64));
        break;
    case 11:
        gl.activeTexture(GLC.TEXTURE0 + 7);
        gl._bindTexture(GLC.TEXTURE_2D, 0);
        gl.colorMask(0, 1, 0, 1);
        gl.depthMask(0);
        break;
    case 12:
        gl._deleteProgram(glMade.program);
        glMade.program = 0;
        gl._deleteBuffer(1 + k % 7);
        gl._deleteTexture(1 + k % 5);
        break;
    case 13:
        glMade.renderbuffer = gl._createRenderbuffer();
        gl._bindRenderbuffer(GLC.RENDERBUFFER, glMade.renderbuffer);
        gl.renderbufferStorage(GLC.RENDERBUFFER, GLC.DEPTH_COMPONENT16, 4, 4);
        gl.framebufferRenderbuffer(GLC.FRAMEBUFFER, GLC.DEPTH_ATTACHMENT, GLC.RENDERBUFFER, glMade.renderbuffer);
        gl._deleteRenderbuffer(glMade.renderbuffer);
        break;
    }
}

// A GL node whose draw makes calls of "gl" around `f` (a callback, run while the frame renders).
function glNode(f, k) {
    var node = new vx.GLNode();
    node.draw = function () {
        T(() => glMess(k));
        if (f) f(this);
        T(() => glMess(k + 5));
    };
    return node;
}
