// The hand-written 3D functions raise their count and argument messages as bare texts; a logged
// failure names its function in the log line.

(function bareMessages() {
    var messageOf = function (fn) {
        try {
            fn();
        } catch (e) {
            return String(e.message);
        }
        return 'no exception';
    };
    var terrain = jsb.Terrain.create({heightMap: 'height17.png', alphaMap: '', chunkSize: {width: 8, height: 8},
                                      mapHeight: 10, mapScale: 1});
    var tri = jsb.Sprite3D.create('tri.obj');
    var cases = [
        [function () { tri.getAABB(1); }, 'wrong number of arguments'],
        [function () { terrain.getHeightData(1); }, 'wrong number of arguments'],
        [function () { jsb.Terrain.create(); }, 'wrong number of arguments'],
        [function () { jsb.Bundle3D.getTrianglesList(); }, 'wrong number of arguments'],
        [function () { jsb.Sprite3D.createAsync('a', function () {}, null); }, 'wrong number of arguments'],
        [function () { jsb.Terrain.create({}, 'x'); }, 'Error processing arguments', 'js_vexel_Terrain_create'],
        [function () { jsb.Bundle3D.getTrianglesList({}); }, 'Error processing arguments', 'js_vexel_Bundle3D_getTrianglesList']
    ];
    cases.forEach(function (c) {
        __bind.log(true);
        assertEq(messageOf(c[0]), c[1], String(c[0]));
        if (c[2]) assert(__bind.log(true).indexOf('Function: ' + c[2]) >= 0, 'the log line names ' + c[2]);
    });
})();
