// vx.BaseLight and the four light classes.

var white = {r: 255, g: 255, b: 255};
var down = {x: 0, y: 0, z: -1};

function near(a, b) { return Math.abs(a - b) < 1e-4; }

(function createdLightsAnswerTheirDefaultsAndKinds() {
    var lights = [vx.DirectionLight.create(down, white), vx.PointLight.create({x: 1, y: 2, z: 3}, white, 50),
                  vx.SpotLight.create(down, {x: 0, y: 0, z: 0}, white, 0.5, 1.0, 100), vx.AmbientLight.create(white)];
    var classes = [vx.DirectionLight, vx.PointLight, vx.SpotLight, vx.AmbientLight];
    lights.forEach(function (light, i) {
        assert(light instanceof classes[i], 'the created class');
        assert(light instanceof vx.BaseLight && light instanceof vx.Node, 'the prototype chain');
        assertEq(light.getIntensity(), 1);
        assertEq(light.getLightFlag(), 1);
        assertEq(light.isEnabled(), true);
        assertEq(light.getLightType(), i);
    });
    assertEq(lights[1].getRange(), 50);
})();

(function spotLightAnglesKeepTheirCosines() {
    var spot = vx.SpotLight.create(down, {x: 0, y: 0, z: 0}, white, 0.5, 1.0, 100);
    assertEq(spot.getInnerAngle(), 0.5);
    assert(near(spot.getCosInnerAngle(), Math.cos(0.5)));
    assertEq(spot.getOuterAngle(), 1);
    assert(near(spot.getCosOuterAngle(), Math.cos(1)));
    assertEq(spot.getRange(), 100);
    spot.setOuterAngle(0.25);
    assert(near(spot.getCosOuterAngle(), Math.cos(0.25)));
    spot.setRange(7);
    assertEq(spot.getRange(), 7);
})();

(function directionIsTheNodeRotation() {
    var light = vx.DirectionLight.create(down, white);
    light.setDirection({x: 1, y: 0, z: 0});
    var d = light.getDirection();
    assert(near(d.x, 1) && near(d.y, 0) && near(d.z, 0), 'got ' + JSON.stringify(d));
    var w = light.getDirectionInWorld();
    assert(near(w.x, 1), 'a light without a parent has its own direction in the world');
    assertThrows(function () { light.setDirection({x: 1, y: 0}); },
                 'js_vexel_DirectionLight_setDirection : Error processing arguments', 'a missing component fails');
})();

(function numberAndFlagConversions() {
    var light = vx.PointLight.create({x: 0, y: 0, z: 0}, white, 10);
    light.setLightFlag(2.9);
    assertEq(light.getLightFlag(), 2);
    light.setLightFlag(-1.5);
    assertEq(light.getLightFlag(), -1);
    light.setLightFlag(1e10);
    assertEq(light.getLightFlag(), 2147483647, 'integers saturate');
    light.setIntensity('2');
    assertEq(light.getIntensity(), 2);
    assertThrows(function () { light.setIntensity('x'); }, 'js_vexel_BaseLight_setIntensity : Error processing arguments');
    [[0, false], [null, false], ['off', true], ['false', true], [undefined, false], [{}, true]].forEach(function (c) {
        light.setEnabled(c[0]);
        assertEq(light.isEnabled(), c[1], 'setEnabled(' + String(c[0]) + ')');
    });
})();

(function staticCountsAndLengths() {
    assertThrows(function () { vx.PointLight.create({x: 0, y: 0, z: 0}, white); },
                 'js_vexel_PointLight_create : wrong number of arguments');
    assertThrows(function () { vx.AmbientLight.create(); }, 'js_vexel_AmbientLight_create : wrong number of arguments');
    assertThrows(function () { vx.SpotLight.create(down, down, white, 0.5, 'wide', 100); },
                 'js_vexel_SpotLight_create : Error processing arguments');
    assertEq([vx.DirectionLight.create.length, vx.PointLight.create.length, vx.SpotLight.create.length,
              vx.AmbientLight.create.length], [2, 3, 6, 1]);
    assertEq(vx.BaseLight.prototype.setEnabled.length, 1);
    assertEq(typeof vx.BaseLight.create, 'undefined', 'BaseLight has no statics');
    assertEq(Object.keys(vx.AmbientLight.prototype).indexOf('getRange'), -1, 'AmbientLight adds no methods');
})();

(function constructedLightsHaveTheDefaults() {
    var light = new vx.DirectionLight();
    assertEq([light.getIntensity(), light.getLightFlag(), light.isEnabled(), light.getLightType()], [1, 1, true, 0]);
    var spot = new vx.SpotLight();
    assertEq(spot.getRange(), 0);
})();

(function lightMethodsRefuseOtherNatives() {
    var point = vx.PointLight.create({x: 0, y: 0, z: 0}, white, 10);
    assertThrows(function () { vx.SpotLight.prototype.getRange.call(point); },
                 'js_vexel_SpotLight_getRange : Invalid Native Object', 'a point light is no spot light');
    assertEq(vx.BaseLight.prototype.getRange === undefined, true);
    assertEq(vx.BaseLight.prototype.getIntensity.call(point), 1, 'a base method serves every light');
})();
