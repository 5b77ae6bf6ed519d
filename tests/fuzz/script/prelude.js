// What every fuzz program runs first: the helpers its statements use. A program is a list of
// statements, each inside T, so that a refusal (an exception) ends only that statement; what must
// never happen is a crash, a hang, a read of freed memory, a statement or frame past the budget of
// time or memory, or data read back other than it was stored.

// Each outermost T is a unit of work that the host's watchdog holds to the budget of time and memory.
var depthOfT = 0;
function T(f) {
    if (depthOfT++ === 0) __fz.unit();
    try {
        return f();
    } catch (e) {
        return null;
    } finally {
        --depthOfT;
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

// ---- The whole interface: helpers of the families that the table of every bound class drives
// (tests/fuzz/script/ApiFamilies.cpp).

// Every object the program made or was handed (results of calls, getters harvested), so that an
// argument of a class is any object of that class the program holds.
var P = [];
function K(x) {
    if (Array.isArray(x)) {
        for (var i = 0; i < x.length && i < 16; ++i) K(x[i]);
    } else if (x !== null && typeof x === 'object' && !ArrayBuffer.isView(x) && P.indexOf(x) < 0) {
        P.push(x);
        if (P.length > 400) P.splice(0, 1);
    }
    return x;
}

// The class or object at a path ("vx.Node", "sys.localStorage"), or undefined.
function at(path) {
    var o = globalThis;
    var parts = path.split('.');
    for (var i = 0; i < parts.length && o !== undefined && o !== null; ++i) o = o[parts[i]];
    return o;
}

// The k-th object of the pool of the class at `path` (of any class for ''), or null.
function pick(path, k) {
    var c = path ? at(path) : null;
    var found = [];
    for (var i = 0; i < P.length; ++i) {
        try {
            if (!c || P[i] instanceof c) found.push(P[i]);
        } catch (e) {}
    }
    return found.length ? found[k % found.length] : null;
}

// A Chipmunk handle of an object (the functions of "cp" take handles), or the value itself.
function hd(x) {
    return x && typeof x.getHandle === 'function' ? T(() => x.getHandle()) : x;
}

// The names of every function an object answers, its prototypes' included, sorted.
function methodsOf(x) {
    var names = [];
    for (var o = x; o && o !== Object.prototype && o !== Function.prototype; o = Object.getPrototypeOf(o)) {
        var own = [];
        try { own = Object.getOwnPropertyNames(o); } catch (e) {}
        for (var n of own) {
            var d = Object.getOwnPropertyDescriptor(o, n);
            if (d && typeof d.value === 'function' && n !== 'constructor' && names.indexOf(n) < 0) names.push(n);
        }
    }
    return names.sort();
}

// Every getter of x that takes no argument, its results kept: how the program reaches objects that
// no maker makes (a scene's 3D world, a system's techniques, a widget's inner parts).
function harvest(x) {
    if (!x) return;
    for (var n of methodsOf(x)) {
        if (/^get[A-Z]/.test(n) && n !== 'getInstance' && x[n].length === 0) T(() => K(x[n]()));
    }
}

// f called on every object of the class at `path` the program holds (up to eight) and on their
// children of the class, each call a unit of work.
function everyOf(path, f) {
    var c = at(path);
    if (!c) return;
    var all = [];
    for (var x of P) {
        try {
            if (!(x instanceof c) || all.indexOf(x) >= 0) continue;
        } catch (e) {
            continue;
        }
        all.push(x);
        var children = T(() => x.getChildren()) || [];
        for (var y of children) if (y instanceof c && all.indexOf(y) < 0) all.push(y);
        if (all.length >= 8) break;
    }
    for (var z of all) {
        __fz.unit();
        T(() => f(z));
    }
}

// The init methods of x that take no argument, those of the mask's bits (in name order).
function inits(x, mask) {
    if (!x) return;
    var names = methodsOf(x).filter(function (n) { return /^init/.test(n) && x[n].length === 0; });
    for (var i = 0; i < names.length; ++i) {
        if (mask & (1 << i)) T(() => x[names[i]]());
    }
}

// The destructive steps that a conversion, a getter, a proxy or a delegate runs in the middle of a
// call: 0 a collection, 1 a free of the victim (taken from its parent, released, dropped by the
// program, closed or aborted when it is a connection), 2 a re-init of the victim (its first init
// method, without arguments), 3 a detach of the victim's buffer (a typed array or an ArrayBuffer).
// The victim is given as a function that answers it, so that an argument written after the hostile
// one can be named.
function step(kind, victimOf) {
    var victim = typeof victimOf === 'function' ? T(victimOf) : null;
    switch (kind) {
    case 0:
        garbageCollect();
        __fz.gc();
        break;
    case 1:
        if (victim) {
            T(() => victim.removeFromParent && victim.removeFromParent());
            T(() => victim.release && victim.release());
            T(() => victim.close && victim.close());
            T(() => victim.abort && victim.abort());
            T(() => victim.disconnect && victim.disconnect());
            var i = P.indexOf(victim);
            if (i >= 0) P.splice(i, 1);
        }
        __fz.gc();
        break;
    case 2:
        if (victim) {
            var names = methodsOf(victim).filter(function (n) { return /^init/.test(n); });
            if (names.length) T(() => victim[names[0]]());
        }
        break;
    case 3:
        T(() => __fz.detach(victim));
        __fz.gc();
        break;
    }
}

// A callback of destructive steps for the families: its first three calls run the steps on its
// first argument (or a pooled object), and it answers true.
function CBF(steps, k) {
    var runs = 0;
    return function (a) {
        if (runs++ >= 3) return true;
        for (var s of steps) step(s, () => (a && typeof a === 'object' ? a : pick('', k)));
        return true;
    };
}

// A value that runs a step when the binding converts it, then converts as `value`: form 0 valueOf
// and toString, 1 a getter for every field of `value` (an object or array), 2 a proxy of `value`
// whose every read runs the step.
function hostile(kind, value, victim, form) {
    var runs = 0;
    function run() {
        if (runs++ < 3) step(kind, victim);
    }
    if (form === 0 || value === null || typeof value !== 'object') {
        return {valueOf: function () { run(); return value; }, toString: function () { run(); return String(value); }};
    }
    if (form === 1) {
        var copy = Array.isArray(value) ? [] : {};
        Object.keys(value).forEach(function (k) {
            Object.defineProperty(copy, k, {get: function () { run(); return value[k]; }, enumerable: true});
        });
        return copy;
    }
    return new Proxy(value, {get: function (t, k, r) { run(); return Reflect.get(t, k, r); }});
}

// A view whose buffer is detached.
function dead(view) {
    T(() => __fz.detach(view));
    return view;
}

// Node-valued property `m` of r set to a node related to it: 0 r itself, 1 an ancestor (made by
// mk, r put below it), 2 a child of r (made by mk), 3 a grandchild; r drawn in the running scene.
function edge(r, m, mk, rel) {
    if (!r) return;
    var other = r;
    if (rel === 1) {
        other = T(mk);
        T(() => { r.removeFromParent(); other.addChild(r); S.addChild(other); });
    } else {
        T(() => r.getParent() || S.addChild(r));
    }
    if (rel >= 2) {
        other = T(mk);
        var middle = rel === 3 ? T(() => vx.Node.create()) : null;
        T(() => { if (middle) { r.addChild(middle); middle.addChild(other); } else r.addChild(other); });
    }
    K(other);
    T(() => r[m](other));
}

// A chain of n nodes made by mk, each the child of the one before, each with `m` set to its child
// (rel 2) or to its parent (rel 1), under the running scene.
function edgeChain(mk, m, n, rel) {
    var nodes = [];
    for (var i = 0; i < n; ++i) {
        var x = T(mk);
        if (!x) return;
        T(() => (i ? nodes[i - 1] : S).addChild(x));
        nodes.push(K(x));
    }
    for (var j = 0; j < n; ++j) {
        var to = rel === 1 ? nodes[j - 1] : nodes[j + 1];
        if (to) T(() => nodes[j][m](to));
    }
}

// One object given to every owner of the class at `path` the program holds (up to eight: two
// scenes' worlds, two parents, two lists) through their method `m` (an add or a set), then the
// owners driven: frames, and their own stepping methods (`drive`, names of methods taking a time step).
function shared(path, m, x, drive) {
    var c = at(path);
    if (!c || !x) return;
    var owners = P.filter(function (o) { try { return o instanceof c; } catch (e) { return false; } }).slice(0, 8);
    if (owners.length < 2) return;
    for (var o of owners) T(() => o[m](x));
    for (var i = 0; i < 3; ++i) {
        __fz.tick(1);
        for (var n of drive) {
            for (var p of owners) {
                __fz.unit();
                T(() => p[n](1 / 60));
            }
        }
    }
}

// A chain of n nodes made by mk, each added to the one before with `add` (parent first, order 0,
// or child first, 1), put in the running scene before (where 0) or after (1) it is built; then
// frames, and the chain let go (how: 0 the top removed, 1 cleaned up and removed, 2 kept).
function deep(mk, n, add, order, where, how) {
    // Each call is a unit of work of its own: the budget holds for one call, not for the thousands.
    var top = T(mk);
    if (!top) return;
    __fz.unit();
    if (where === 0) T(() => S.addChild(top));
    var last = top;
    if (order === 0) {
        for (var i = 1; i < n; ++i) {
            __fz.unit();
            var x = mk();
            __fz.unit();
            last[add](x);
            last = x;
        }
    } else {
        var chain = [top];
        for (var j = 1; j < n; ++j) {
            __fz.unit();
            chain.push(mk());
        }
        for (var k = n - 1; k > 0; --k) {
            __fz.unit();
            chain[k - 1][add](chain[k]);
        }
        last = chain[n - 1];
        chain = null;
    }
    __fz.unit();
    if (where === 1) T(() => S.addChild(top));
    K(last);
    __fz.tick(2);
    __fz.unit();
    if (how === 0) T(() => top.removeFromParent());
    else if (how === 1) T(() => { top.cleanup(); top.removeFromParent(); });
    __fz.tick(1);
}

// The method of the receiver the family drives now: a delegate called while it runs calls it again.
var CUR = null;

// A delegate (a proxy that answers every name): each of its functions, called while the method CUR
// of the receiver REC runs, calls that method again on its sender (its first argument, or REC), down
// to `depth` levels,
// then runs `f` (a callback of destructive steps, or null), and answers counts with 3, sizes with
// 40 x 12, booleans with true and other names with an object of a class whose name the function's
// name ends with ("tableCellAtIndex" a TableViewCell).
var REC = null;
function delegate(depth, f) {
    var level = 0;
    return new Proxy({}, {
        get: function (t, name) {
            if (typeof name !== 'string' || name === 'then' || name === 'toJSON') return undefined;
            if (name === 'valueOf' || name === 'toString') return Object.prototype[name];
            return function () {
                var sender = arguments[0] && typeof arguments[0] === 'object' ? arguments[0] : REC;
                if (CUR && level < depth && sender) {
                    ++level;
                    var m = CUR;
                    T(() => (typeof sender[m] === 'function' ? sender : REC)[m]());
                    --level;
                }
                if (f) f.apply(null, arguments);
                return answer(name);
            };
        },
        has: function () { return true; }
    });
}

var answers = {};
function answer(name) {
    if (/^(numberOf|count)|Count$|^number/.test(name)) return 3;
    if (/Size/.test(name)) return {width: 40, height: 12};
    var words = name.match(/[A-Z][a-z0-9]+/g) || [];
    for (var i = words.length - 1; i >= 0; --i) {
        var maker = answers[words[i]];
        if (maker === undefined) {
            maker = answers[words[i]] = null;
            for (var ns of ['vx', 'vxui', 'jsb', 'vxs', 'sp']) {
                var space = globalThis[ns];
                if (!space) continue;
                for (var c of Object.keys(space).sort()) {
                    if (c.endsWith(words[i]) && typeof space[c] === 'function' && space[c].prototype) {
                        maker = answers[words[i]] = space[c];
                        break;
                    }
                }
                if (maker) break;
            }
        }
        if (maker) {
            var made = T(() => (maker.create ? maker.create() : new maker()));
            if (made) return made;
        }
    }
    return true;
}

// Drives r by its methods named in `names`, each with CUR set to it (each call a unit of work).
function drive(r, names) {
    if (!r) return;
    for (var m of names) {
        __fz.unit();
        CUR = m;
        T(() => r[m]());
        CUR = null;
    }
}

// Drives r by every method it answers that takes no argument and is no getter, init or teardown,
// in an order of `k`.
var notDriven = /^(get|is|has|can|should|init|release|retain|autorelease|removeFromParent|cleanup|removeAll|onExit|onEnter|destroy|end|stop|clear|reset|unschedule|pause|ctor|_|constructor|clone|copy)/;
function driveAll(r, k) {
    if (!r) return;
    var names = methodsOf(r).filter(function (n) { return !notDriven.test(n) && r[n].length === 0; });
    for (var i = names.length - 1; i > 0; --i) {
        k = (k * 1103515245 + 12345) % 2147483648;
        var j = k % (i + 1);
        var t = names[i];
        names[i] = names[j];
        names[j] = t;
    }
    drive(r, names);
}

// Stored data read back: what the program stored in sys.localStorage comes back as stored, key by
// key (a key the program removed, or cleared, comes back null). A mismatch is a finding.
var stored = new Map();
function store(k, v) {
    if (T(() => (sys.localStorage.setItem(k, v), true))) stored.set(String(k), String(v));
}
function unstore(k) {
    if (T(() => (sys.localStorage.removeItem(k), true))) stored.set(String(k), null);
}
function unstoreAll() {
    if (T(() => (sys.localStorage.clear(), true))) stored.forEach(function (v, k) { stored.set(k, null); });
}
function checkStored() {
    stored.forEach(function (v, k) {
        var got = T(() => sys.localStorage.getItem(k));
        if (got === undefined) got = null;
        if (got !== v)
            __fz.finding('read-back', 'sys.localStorage.getItem(' + quote(k) + ') gave ' + quote(got) + ' where ' + quote(v) +
                         ' was stored');
    });
}

function quote(s) {
    if (s === null) return 'null';
    s = String(s);
    return JSON.stringify(s.length > 40 ? s.slice(0, 40) + '...(' + s.length + ')' : s);
}

// A file written and read back: what writeStringToFile wrote, when it answers true, is what
// getStringFromFile gives back.
function fileCheck(text, name) {
    var files = vx.FileUtils.getInstance();
    var path = files.getWritablePath() + name;
    if (T(() => files.writeStringToFile(text, path)) !== true) return;
    var got = T(() => files.getStringFromFile(path));
    if (got !== text)
        __fz.finding('read-back', 'getStringFromFile(' + quote(name) + ') gave ' + quote(got) + ' where ' + quote(text) +
                     ' was written');
}

// A render texture saved: a save that answers true calls its callback once, within `frames`
// frames, with a file that exists.
function saveCheck(rt, name, format, frames) {
    if (!rt) return;
    var calls = 0, path = null;
    var ok = T(() => rt.saveToFile(name, format, true, function (r, p) { ++calls; path = p; }));
    __fz.tick(frames);
    if (ok === true && calls !== 1)
        __fz.finding('read-back', 'saveToFile(' + quote(name) + ') answered true, and its callback ran ' + calls + ' times in ' +
                     frames + ' frames');
    else if (calls === 1 && !T(() => vx.FileUtils.getInstance().isFileExist(path)))
        __fz.finding('read-back', 'saveToFile(' + quote(name) + ') called back with ' + quote(path) + ', which does not exist');
}

// ---- The loopback peer (tests/fuzz/script/peer.js, started by the fuzzer): its ports, or null.
var PEER = (function () {
    var text = __fz.peer();
    return text ? JSON.parse(text) : null;
})();

// Lets the network's answers in: `ms` milliseconds of real time, a frame every 20.
function pump(ms) {
    for (var t = 0; t < ms; t += 20) {
        wait(20);
        __fz.tick(1);
    }
}

// A request to the peer's HTTP answer `mode`, its callbacks running `f` (a callback of destructive
// steps, or null); `type` its response type.
function netXhr(mode, method, type, f, body) {
    if (!PEER) return null;
    var x = K(new XMLHttpRequest());
    var seen = function () { if (f) f(x); T(() => x.response); T(() => x.responseText); T(() => x.getAllResponseHeaders()); };
    x.onreadystatechange = seen;
    x.onload = seen;
    x.onerror = seen;
    x.onloadend = seen;
    x.ontimeout = seen;
    T(() => { x.responseType = type; });
    x.open(method, 'http://127.0.0.1:' + PEER.http + '/http/' + mode);
    T(() => x.setRequestHeader('X-Fz', 'a\u00e9'));
    x.send(body);
    return x;
}

// A socket to the peer's WebSocket answer `mode`, sending `messages` once open; in "echo" what
// comes back is what was sent, in order (a mismatch is a finding). An empty binary message is
// refused by send with a script error, so nothing comes back for it.
function netWs(mode, messages, f) {
    if (!PEER) return null;
    var w = K(new WebSocket('ws://127.0.0.1:' + PEER.http + '/ws/' + mode));
    var got = [];
    var echoed = messages.filter(function (m) { var b = bytesOf(m); return !b || b.length > 0; });
    w.binaryType = 'arraybuffer';
    w.onopen = function () {
        for (var m of messages) T(() => w.send(m));
        if (f) f(w);
    };
    w.onmessage = function (e) {
        got.push(e.data);
        if (mode === 'echo' && got.length <= echoed.length) {
            var sent = echoed[got.length - 1];
            if (!sameMessage(sent, e.data))
                __fz.finding('read-back', 'the echo peer gave back ' + describe(e.data) + ' where ' + describe(sent) + ' was sent');
        }
        if (f) f(w);
    };
    w.onerror = function () { if (f) f(w); };
    w.onclose = function () { if (f) f(w); };
    return w;
}

function bytesOf(m) {
    if (m instanceof ArrayBuffer) return new Uint8Array(m);
    if (ArrayBuffer.isView(m)) return new Uint8Array(m.buffer, m.byteOffset, m.byteLength);
    return null;
}

function sameMessage(sent, got) {
    var a = bytesOf(sent), b = bytesOf(got);
    if (!a || !b) return typeof sent === 'string' && typeof got === 'string' ? sent === got : !a === !b;
    if (a.length !== b.length) return false;
    for (var i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
}

function describe(m) {
    var b = bytesOf(m);
    return b ? 'binary of ' + b.length + ' bytes' : quote(m);
}

// A Socket.IO client of the peer's port `port` (see peer.js) in the namespace `nsp`, its events and
// callbacks running `f`.
function netSio(port, nsp, f) {
    if (!PEER || !PEER[port]) return null;
    var s = K(SocketIO.connect('http://127.0.0.1:' + PEER[port] + nsp));
    for (var name of ['connect', 'message', 'error', 'disconnect', 'hello', 'big', 'cut', 'e', '__proto__', 'constructor'])
        T(() => s.on(name, function () { if (f) f(s); }));
    return s;
}
