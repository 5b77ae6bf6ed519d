// The camera actions and the spline paths: their vectors, the orbit's creators, the spline's point
// list and position update, and the conditional constructors of the Catmull-Rom classes.

var FLT_EPSILON = Math.pow(2, -23);
var NOT_AVAILABLE = 'Constructor for the requested class is not available, please refer to the API reference.';

// Runs fn, which must fail with the text and write no log line.
function throwsQuietly(fn, text) {
    __bind.log(true);
    assertThrows(fn, text);
    assertEq(__bind.log(), '', 'no log line for ' + text);
}

(function cameraVectors() {
    var camera = new vx.ActionCamera();
    assert(camera instanceof vx.ActionInterval);
    assertEq(camera.getEye(), {x: 0, y: 0, z: FLT_EPSILON});
    assertEq(camera.getCenter(), {x: 0, y: 0, z: 0});
    assertEq(camera.getUp(), {x: 0, y: 1, z: 0});
    assert(camera.getEye() !== camera.getEye(), 'a new object on every call');
    assertEq(typeof vx.ActionCamera.extend, 'function');
    assertEq(typeof vx.ActionCamera.prototype.ctor, 'function');

    var node = vx.Node.create();
    camera.startWithTarget(node);
    camera.setEye({x: 0, y: 0, z: 10});
    assertEq(camera.getEye(), {x: 0, y: 0, z: 10});
    camera.setEye(1, 2, 3);
    assertEq(camera.getEye(), {x: 1, y: 2, z: 3});
    camera.setEye(0, 0, 10);
    assertEq(camera.getEye(), {x: 0, y: 0, z: 10}, 'both forms store the same eye');
    camera.setCenter({x: 1, y: 1, z: 0});
    camera.setUp({x: 1, y: 0, z: 0});
    assertEq([camera.getCenter(), camera.getUp()], [{x: 1, y: 1, z: 0}, {x: 1, y: 0, z: 0}]);

    throwsQuietly(function () { camera.setEye(0, 0); }, 'js_vexel_ActionCamera_setEye : wrong number of arguments');
    throwsQuietly(function () { camera.setEye({x: 0, y: NaN, z: 1}); }, 'js_vexel_ActionCamera_setEye : wrong number of arguments');
    assertEq(camera.getEye(), {x: 0, y: 0, z: 10}, 'failed calls keep the eye');

    // Without a target the setters only store.
    var loose = new vx.ActionCamera();
    loose.setEye(0, 0, 5);
    assertEq(loose.getEye(), {x: 0, y: 0, z: 5});
})();

(function orbitCamera() {
    var orbit = vx.OrbitCamera.create(2, 1, 0, 0, 180, 0, 0);
    assert(orbit instanceof vx.OrbitCamera && orbit instanceof vx.ActionCamera);
    assertEq(orbit.getDuration(), 2);
    assert(!vx.OrbitCamera.prototype.hasOwnProperty('ctor'), 'the orbit inherits the camera\'s ctor');

    // Half-way round the Z axis from the default eye: the eye lands on the other side of the centre.
    var node = vx.Node.create();
    var start = vx.OrbitCamera.create(1, 1, 0, 0, 90, 0, 0);
    start.startWithTarget(node);
    start.update(0);
    var before = start.getEye();
    start.update(1);
    var after = start.getEye();
    assert(JSON.stringify(before) !== JSON.stringify(after), 'the eye moves: ' + JSON.stringify(after));

    var own = new vx.OrbitCamera();
    assertEq(own.initWithDuration(3, 1, 0, 0, 90, 0, 0), true);
    assertEq(own.getDuration(), 3);

    throwsQuietly(function () { vx.OrbitCamera.create(2, 1, 0, 0, 180, 0); }, 'js_vexel_OrbitCamera_create : wrong number of arguments');
    assertThrows(function () { vx.OrbitCamera.create(2, 1, 0, NaN, 180, 0, 0); }, 'js_vexel_OrbitCamera_create : Error processing arguments');
    assertThrows(function () { orbit.sphericalRadius({}, {}, {}); }, 'js_vexel_OrbitCamera_sphericalRadius : Error processing arguments');
    throwsQuietly(function () { orbit.sphericalRadius(); },
                  'js_vexel_OrbitCamera_sphericalRadius : wrong number of arguments: 0, was expecting 3');
})();

(function splines() {
    var to = new vx.CardinalSplineTo();
    assertEq(to.getPoints(), null, 'no point array yet');
    var node = vx.Node.create();
    to.updatePosition({x: 3, y: 4});
    to.startWithTarget(node);
    to.updatePosition({x: 5, y: 6});
    assertEq(node.getPosition(), {x: 5, y: 6});

    var by = new vx.CardinalSplineBy();
    assert(by instanceof vx.CardinalSplineTo);
    by.updatePosition({x: 1, y: 1});
    node.setPositionX(10);
    node.setPositionY(10);
    by.startWithTarget(node);
    by.updatePosition({x: 5, y: 6});
    assertEq(node.getPosition(), {x: 15, y: 16}, 'the By override adds the start position');
    assertThrows(function () { to.updatePosition({x: 1, y: NaN}); }, 'js_vexel_CardinalSplineTo_updatePosition : Error processing arguments');

    if (typeof vx.CardinalSplineTo.create === 'function') {
        var made = vx.CardinalSplineTo.create(1, [{x: 0, y: 0}, {x: 10, y: 0}], 0);
        assertEq(made.getPoints(), null, 'point arrays have no script object');
    }
})();

(function catmullRomConstructors() {
    [vx.CatmullRomTo, vx.CatmullRomBy].forEach(function (C) {
        throwsQuietly(function () { new C(); }, NOT_AVAILABLE);
    });
    assert(vx.CatmullRomBy.prototype instanceof vx.CardinalSplineBy);
    this.initializing = 1;
    throwsQuietly(function () { new vx.CatmullRomTo(); }, NOT_AVAILABLE);
    this.initializing = true;
    try {
        var bare = new vx.CatmullRomTo();
        var bareBy = new vx.CatmullRomBy();
    } finally {
        this.initializing = false;
    }
    assert(bare instanceof vx.CatmullRomTo && bareBy instanceof vx.CatmullRomBy);
    assertThrows(function () { bare.getPoints(); }, 'js_vexel_CardinalSplineTo_getPoints : Invalid Native Object');
})();
