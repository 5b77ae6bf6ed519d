// The armature data records of "vxs" from script: made, linked and looked up, with their fields
// as accessor properties of the native records.

(function baseData() {
    var data = vxs.BaseData.create();
    assert(data instanceof vxs.BaseData && new vxs.BaseData() instanceof vxs.BaseData);
    data.setColor({r: 1, g: 2, b: 3, a: 4});
    var color = data.getColor();
    assertEq(color, {r: 1, g: 2, b: 3, a: 4});
    color.r = 99;
    assertEq(data.getColor().r, 1, 'a new object on every call');
    assertEq([data.r, data.g, data.b, data.a], [1, 2, 3, 4], 'the colour fields');
    assertThrows(function () { data.setColor(5); }, 'js_vexel_studio_BaseData_setColor : Error processing arguments');
    assertEq(data.getColor().g, 2, 'unchanged');
    data.zOrder = 3;
    assertEq([data.zOrder, data.y], [3, 0], 'one field at a time');
    data.x = 5;
    assertEq(data.x, 5);
    data.x = 5.5;
    assertEq(data.x, 5.5);
    data.isUseColorInfo = 1;
    assertEq(data.isUseColorInfo, true);
    assertEq([data.scaleX, data.scaleY, data.skewX, data.tweenRotate], [1, 1, 0, 0]);
    var d = Object.getOwnPropertyDescriptor(vxs.BaseData.prototype, 'x');
    assert(d && d.enumerable && !d.configurable && typeof d.set === 'function', 'an accessor of the prototype');
    var stray = Object.create(vxs.BaseData.prototype);
    assertThrows(function () { return stray.x; }, 'js_get_BaseData_x : Invalid native object.');
    assertThrows(function () { stray.zOrder = 1; }, 'js_set_BaseData_zOrder : Invalid native object.');
    assertThrows(function () { vxs.BaseData.create(1); }, 'js_vexel_studio_BaseData_create : wrong number of arguments');
})();

(function movementsAndAnimations() {
    var walk = vxs.MovementData.create();
    walk.name = 'walk';
    walk.duration = 12;
    walk.loop = false;
    walk.scale = 0.5;
    assertEq([walk.name, walk.duration, walk.loop, walk.scale, walk.durationTween], ['walk', 12, false, 0.5, 0]);
    assertEq(walk.getMovementBoneData('arm'), null, 'an absent bone');
    assertThrows(function () { walk.addMovementBoneData(null); },
                 'js_vexel_studio_MovementData_addMovementBoneData : Error processing arguments');
    assertThrows(function () { walk.name = {}; }, 'js_set_MovementData_name : Error processing arguments');

    var animation = vxs.AnimationData.create();
    assertEq(animation.getMovementCount(), 0);
    animation.addMovement(walk);
    assertEq(animation.getMovementCount(), 1);
    assert(animation.getMovement('walk') === walk, 'the same script object');
    assertEq(animation.getMovement('run'), null);
    assertEq(animation.movementNames, ['walk']);
    assertThrows(function () { animation.addMovement(null); },
                 'js_vexel_studio_AnimationData_addMovement : Error processing arguments');
    assertThrows(function () { animation.addMovement(vxs.BaseData.create()); },
                 'js_vexel_studio_AnimationData_addMovement : Error processing arguments');

    animation.movementNames = ['idle', 'run'];
    assertEq(animation.movementNames, ['idle', 'run']);
    assertThrows(function () { animation.movementNames = ['idle', 3]; },
                 'js_set_AnimationData_movementNames : Error processing arguments.');
    assertEq(animation.movementNames, ['idle', 'run'], 'kept');

    var dic = animation.movementDataDic;
    assert(dic.walk === walk && Object.keys(dic).length === 1, 'name to movement');
    var run = vxs.MovementData.create();
    animation.movementDataDic = {run: run};
    assertEq(Object.keys(animation.movementDataDic), ['run']);
    animation.movementDataDic = null;
    assertEq(Object.keys(animation.movementDataDic), ['run'], 'null changes nothing');
    assertThrows(function () { animation.movementDataDic = 5; },
                 'js_set_AnimationData_movementDataDic: the js value is not an object.');
    assertThrows(function () { animation.movementDataDic = {walk: {}}; },
                 'js_set_AnimationData_movementDataDic : Invalid Native Object.');
    assertThrows(function () { animation.movementDataDic = {walk: 1}; },
                 'js_set_AnimationData_movementDataDic : Error processing arguments.');
    assert(animation.movementDataDic.run === run, 'the old map is kept');

    // A movement name is a key like any other, "__proto__" too: the result keeps its prototype.
    var proto = vxs.MovementData.create();
    proto.name = '__proto__';
    var named = vxs.AnimationData.create();
    named.addMovement(proto);
    named.addMovement(walk);
    var byName = named.movementDataDic;
    assert(Object.getPrototypeOf(byName) === Object.prototype, 'the prototype stays');
    assert(Object.getOwnPropertyDescriptor(byName, '__proto__').value === proto, 'an own entry');
    assertEq(Object.keys(byName).sort(), ['__proto__', 'walk']);
})();

(function contoursAndTextures() {
    var contour = vxs.ContourData.create();
    assertEq(contour.init(), true);
    contour.addVertex({x: 1, y: 2});
    assertThrows(function () { contour.addVertex({x: NaN, y: 0}); },
                 'js_vexel_studio_ContourData_addVertex : Error processing arguments');
    assertEq(contour.vertextList, [{x: 1, y: 2}]);
    contour.vertextList = [{x: 0, y: 0}, 'bad', {x: 1, y: 2}];
    assertEq(contour.vertextList, [{x: 0, y: 0}, {x: 1, y: 2}], 'two points');
    assertThrows(function () { return Object.create(vxs.ContourData.prototype).vertextList; },
                 'js_get_ContourData_vertexList : Invalid native object.');

    var texture = vxs.TextureData.create();
    texture.name = 'arm.png';
    texture.width = 20;
    texture.pivotX = 0.25;
    assertEq([texture.name, texture.width, texture.height, texture.pivotX, texture.pivotY], ['arm.png', 20, 0, 0.25, 0.5]);
    assertEq(texture.getContourData(0), null);
    texture.addContourData(contour);
    assert(texture.getContourData(0) === contour);
    assertEq(texture.getContourData(-1), null);
    assertEq(texture.getContourData(1), null, 'outside the list');
    var other = new vxs.ContourData();
    texture.contourDataList = [contour, other];
    assert(texture.contourDataList[1] === other && texture.contourDataList.length === 2, 'both');
    texture.contourDataList = [];
    assertEq(texture.contourDataList.length, 0, 'emptied');
    assertThrows(function () { texture.contourDataList = [3]; },
                 'js_set_TextureData_contourDataList : Error processing arguments');
    assertThrows(function () { texture.contourDataList = [{}]; }, 'Invalid Native Object');
    assertThrows(function () { texture.addContourData(null); },
                 'js_vexel_studio_TextureData_addContourData : Error processing arguments');
})();
