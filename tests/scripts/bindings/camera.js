// vx.Camera and its background brushes, drawn by the real director.

var director = vx.Director.getInstance();

(function brushesClearTheBackground() {
    var scene = vx.Scene.create();
    var camera = vx.Camera.create();
    camera.setCameraFlag(2);
    camera.setDepth(1);
    var red = vx.CameraBackgroundBrush.createColorBrush({r: 255, g: 0, b: 0, a: 255}, 1);
    assertEq(red.getBrushType(), 2);
    assert(red instanceof vx.CameraBackgroundColorBrush && red instanceof vx.CameraBackgroundDepthBrush);
    camera.setBackgroundBrush(red);
    assert(camera.getBackgroundBrush() === red);
    scene.addChild(camera);
    __bind.runScene(scene);
    assertEq(__probe.pixel(32, 32), [255, 0, 0, 255], 'the colour brush clears to red');
    red.setColor({r: 0, g: 0, b: 255, a: 255});
    __bind.tick(1);
    assertEq(__probe.pixel(10, 50), [0, 0, 255, 255], 'and to its new colour');
    camera.setBackgroundBrush(vx.CameraBackgroundBrush.createDepthBrush());
    __bind.tick(1);
    var px = __probe.pixel(32, 32);
    assertEq([px[0], px[1], px[2]], [0, 0, 0], 'the depth brush writes no colour');
    camera.setBackgroundBrush(null);
    assertEq(camera.getBackgroundBrush(), null);
    __bind.tick(1);
    assert(vx.Camera.getDefaultCamera() !== null, 'the running scene has its default camera');
    assertEq(vx.Camera.getVisitingCamera(), null, 'outside drawing no camera visits');
})();

(function cameraValues() {
    var made = new vx.Camera();
    assertEq(made.getDepth(), -1, 'the plain camera');
    var brush = made.getBackgroundBrush();
    assert(brush instanceof vx.CameraBackgroundDepthBrush, 'the default brush has its own class');
    assertEq(brush.getBrushType(), 1);
    var c = vx.Camera.create();
    assertEq(c.getDepth(), 0);
    c.setDepth(200);
    assertEq(c.getDepth(), -56);
    c.setDepth(300);
    assertEq(c.getDepth(), 44);
    c.setCameraFlag(65537);
    assertEq(c.getCameraFlag(), 1);
    var p = vx.Camera.createPerspective(60, 1, 1, 1000);
    assertEq(p.getType(), 1, 'perspective');
    assertEq([p.getNearPlane(), p.getFarPlane()], [1, 1000]);
    assertEq(p.getProjectionMatrix().length, 16);
    var o = vx.Camera.createOrthographic(64, 64, 1, 100);
    assertEq(o.getType(), 2, 'orthographic');
    assertEq(o.initPerspective(45, 2, 1, 10), true);
    assertEq(o.initOrthographic(10, 10, -1, 1), true);
    p.setPosition3D({x: 0, y: 0, z: 10});
    p.lookAt({x: 0, y: 0, z: 0});
    var view = p.getViewMatrix();
    p.lookAt({x: 0, y: 0, z: 0}, {x: 0, y: 1, z: 0});
    assertEq(p.getViewMatrix(), view, 'the default up vector');
    assertThrows(function () { p.lookAt(); }, 'js_vexel_Camera_lookAt : wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { p.lookAt({x: 'a', y: 0, z: 0}); }, 'js_vexel_Camera_lookAt : Error processing arguments');
    var centre = p.project({x: 0, y: 0, z: 0});
    var centreGL = p.projectGL({x: 0, y: 0, z: 0});
    assertEq(Math.round(centre.x), 32);
    assertEq(Math.round(centreGL.y), 32);
    assertEq(typeof p.getDepthInView(view), 'number');
    p.setAdditionalProjection(view);
    assertEq(p.getViewProjectionMatrix().length, 16);
    assertEq(typeof p.isViewProjectionUpdated(), 'boolean');
    assertEq(typeof p.getRenderOrder(), 'number');
    p.setFrameBufferObject(null);
    p.setScene(null);
})();

(function refusedArguments() {
    var c = vx.Camera.create();
    assertThrows(function () { c.setBackgroundBrush(5); }, 'js_vexel_Camera_setBackgroundBrush : Error processing arguments');
    assertThrows(function () { c.setBackgroundBrush({}); }, 'Invalid Native Object');
    assertThrows(function () { c.setScene(vx.Node.create()); }, 'js_vexel_Camera_setScene : Error processing arguments');
    assertThrows(function () { c.setViewport({}); }, 'js_vexel_Camera_setViewport : Error processing arguments');
    assertThrows(function () { vx.Camera.setDefaultViewport({}); }, 'js_vexel_Camera_setDefaultViewport : Error processing arguments');
    assertEq(vx.Camera.getDefaultViewport(), null);
    var none = vx.CameraBackgroundBrush.createNoneBrush();
    assertEq(none.getBrushType(), 0);
    assertEq(none.init(), true);
    none.drawBackground(c);
    assertThrows(function () { none.drawBackground(null); }, 'js_vexel_CameraBackgroundBrush_drawBackground : Error processing arguments');
    assertThrows(function () { vx.CameraBackgroundBrush.createDepthBrush(1, 2); },
                 'js_vexel_CameraBackgroundBrush_createDepthBrush : wrong number of arguments');
    assertThrows(function () { vx.CameraBackgroundDepthBrush.create(); },
                 'js_vexel_CameraBackgroundDepthBrush_create : wrong number of arguments');
    var depth = vx.CameraBackgroundDepthBrush.create(0.5);
    depth.setDepth(1);
    assert(vx.CameraBackgroundColorBrush.create({r: 0, g: 0, b: 0, a: 0}, 1) instanceof vx.CameraBackgroundColorBrush);
})();

(function skyBoxes() {
    assertEq(vx.CameraBackgroundBrush.createSkyboxBrush('a.png', 'b.png', 'c.png', 'd.png', 'e.png', 'f.png'), null,
             'images that do not load make no brush');
    var sky = vx.CameraBackgroundBrush.createSkyboxBrush('red.png', 'red.png', 'red.png', 'red.png', 'red.png', 'red.png');
    assert(sky instanceof vx.CameraBackgroundSkyBoxBrush);
    assertEq(sky.getBrushType(), 3);
    var empty = vx.CameraBackgroundSkyBoxBrush.create();
    assertEq(empty.getBrushType(), 3);
    empty.setTexture(null);
    assertThrows(function () { vx.CameraBackgroundSkyBoxBrush.create('a', 'b', 'c'); },
                 'js_vexel_CameraBackgroundSkyBoxBrush_create : wrong number of arguments');
    var scene = vx.Scene.create();
    var camera = vx.Camera.createPerspective(60, 1, 1, 1000);
    camera.setCameraFlag(2);
    camera.setDepth(1);
    camera.setBackgroundBrush(sky);
    scene.addChild(camera);
    __bind.runScene(scene);
    assertEq(__probe.pixel(32, 32), [255, 0, 0, 255], 'a red sky all round');
})();
