// vx.GLProgramState: uniform values by location or name, script callbacks, node bindings and the
// static look-ups. "level.vsh"/"level.fsh" draw grey at the level of the float uniform "u_level".

function levelState() {
    var state = vx.GLProgramState.getOrCreateWithShaders('level.vsh', 'level.fsh', '');
    assert(state instanceof vx.GLProgramState, 'a state over the shader files');
    return state;
}

// A label atlas showing the one white cell of "digits.png" at (8, 8) to (16, 24), drawn with the state.
function drawnWith(state) {
    var scene = vx.Scene.create();
    var label = vx.LabelAtlas._create('9', 'digits.png', 8, 16, 48);
    label.setPositionX(8);
    label.setPositionY(8);
    label.setGLProgramState(state);
    scene.addChild(label);
    __bind.runScene(scene);
    return label;
}

(function staticLookUps() {
    var shared = vx.GLProgramState.getOrCreateWithGLProgramName('ShaderPosition_uColor');
    assert(shared instanceof vx.GLProgramState);
    assert(vx.GLProgramState.getOrCreateWithGLProgramName('ShaderPosition_uColor') === shared, 'one shared state');
    assertEq(vx.GLProgramState.getOrCreateWithGLProgramName('NoSuchProgram'), null);
    assertEq([shared.getUniformCount(), shared.getVertexAttribCount()], [2, 1], 'u_color, u_pointSize; a_position');
    assertEq(typeof shared.getVertexAttribsFlags(), 'number');
    var copy = shared.clone();
    assert(copy instanceof vx.GLProgramState && copy !== shared, 'a clone is a new state');
    assertEq(copy.getUniformCount(), 2);
    assertEq(vx.GLProgramState.getOrCreateWithShaders('missing.vsh', 'level.fsh', ''), null, 'a missing file');

    assertThrows(function () { vx.GLProgramState.getOrCreateWithGLProgramName(); },
                 'js_vexel_GLProgramState_getOrCreateWithGLProgramName : wrong number of arguments');
    assertThrows(function () { vx.GLProgramState.getOrCreateWithShaders('a', 'b'); },
                 'js_vexel_GLProgramState_getOrCreateWithShaders : wrong number of arguments');
    assertThrows(function () { vx.GLProgramState.getOrCreateWithGLProgramName(null); },
                 'js_vexel_GLProgramState_getOrCreateWithGLProgramName : Error processing arguments');
    // A state needs a program: null and natives of other classes are refused.
    assertThrows(function () { vx.GLProgramState.create(null); },
                 'js_vexel_GLProgramState_create : Error processing arguments');
    assertThrows(function () { vx.GLProgramState.getOrCreateWithGLProgram(vx.Node.create()); },
                 'js_vexel_GLProgramState_getOrCreateWithGLProgram : Error processing arguments');
    assertThrows(function () { vx.GLProgramState.create({}); }, 'Invalid Native Object');
})();

(function scriptsCannotConstructStates() {
    assertThrows(function () { new vx.GLProgramState(); },
                 'Constructor for the requested class is not available, please refer to the API reference.');
    initializing = true;
    var plain = new vx.GLProgramState();
    initializing = false;
    assert(plain instanceof vx.GLProgramState, 'a prototype object while a subclass is built');
    assertThrows(function () { plain.getUniformCount(); },
                 'js_vexel_GLProgramState_getUniformCount : Invalid Native Object');
})();

(function uniformValuesReachTheDrawnPixels() {
    var state = levelState();
    state.setUniformFloat('u_level', 0.5);
    var label = drawnWith(state);
    var grey = __bind.pixel(12, 16);
    assert(Math.abs(grey[0] - 128) <= 2 && grey[0] === grey[2], 'half grey: ' + grey);
    assertEq(__bind.pixel(30, 16)[0], 0, 'nothing beside the cell');

    state.setUniformFloat('u_level', '1');
    state.setUniformVec2('u_offset', {x: 20, y: 0});
    __bind.tick();
    assertEq(__bind.pixel(32, 16).slice(0, 3), [255, 255, 255], 'the offset moves the cell');
    assertEq(__bind.pixel(12, 16)[0], 0);

    assertThrows(function () { state.setUniformFloat('u_level', NaN); },
                 'js_vexel_GLProgramState_setUniformFloat : wrong number of arguments', 'NaN fits no form');
    assertThrows(function () { state.setUniformVec2('u_offset', {x: 1}); },
                 'js_vexel_GLProgramState_setUniformVec2 : wrong number of arguments');
    assertThrows(function () { state.setUniformFloat('u_level'); },
                 'js_vexel_GLProgramState_setUniformFloat : wrong number of arguments');
    label.removeFromParent();
})();

// Which locations the state holds, found through callbacks installed at each candidate location.
function heldLocations(state) {
    var held = [];
    for (var location = 0; location < 8; ++location) {
        state.setUniformCallback(location, (function (l) { return function () { held.push(l); }; })(location));
    }
    state.applyUniforms();
    held.sort();
    return held;
}

(function numbersNumericStringsBooleansAndNullAreLocations() {
    var state = levelState().clone();
    var held = heldLocations(state);
    assertEq(held.length, 2, 'u_level and u_offset: ' + held);
    var calls = [];
    function record(tag) { return function () { calls.push(tag); }; }
    state.setUniformCallback(String(held[1]), record('numeric string'));
    state.setUniformCallback({valueOf: function () { return held[0]; }}, record('numeric object'));
    state.applyUniforms();
    calls.sort();
    assertEq(calls, ['numeric object', 'numeric string']);

    // Locations the program lacks change nothing; true and null read as 1 and 0.
    calls = [];
    state.setUniformCallback(held.indexOf(1) >= 0 ? true : null, record('boolean or null'));
    state.setUniformCallback(99, record('no such location'));
    state.setUniformCallback('u_level', record('by name'));
    state.applyUniforms();
    assertEq(calls.length, 2, 'one callback per uniform: ' + calls);
    assert(calls.indexOf('by name') >= 0 && calls.indexOf('no such location') < 0, String(calls));
    assertThrows(function () { state.setUniformInt(undefined, 1); },
                 'js_vexel_GLProgramState_setUniformInt : wrong number of arguments');
})();

(function uniformCallbacksRunWithTheStateAsThis() {
    var state = levelState().clone();
    var seen = [];
    state.setUniformCallback('u_level', function (program, uniform) {
        seen.push([this === state, arguments.length, uniform]);
        var programOk = program === null || (vx.GLProgram !== undefined && program instanceof vx.GLProgram);
        assert(programOk, 'the program object or null');
    });
    var label = drawnWith(state);
    assert(seen.length >= 1, 'called while drawing');
    assertEq(seen[0], [true, 2, null], 'this is the state; the uniform record has no script form');

    // A value that is no function is refused and the installed callback stays.
    assertThrows(function () { state.setUniformCallback('u_level', 3); },
                 'js_vexel_GLProgramState_setUniformCallback : wrong number of arguments');
    var before = seen.length;
    state.applyUniforms();
    assertEq(seen.length, before + 1);

    state.setUniformCallback('u_level', function () { throw new Error('uniform failed'); });
    __bind.log(true);
    __bind.tick(2);
    var log = __bind.log();
    assert(log.indexOf('uniform failed') >= 0, 'the error is reported: ' + log);
    assertEq(label.getParent() !== null, true, 'the frame went on');
    label.removeFromParent();
})();

(function attributeCallbacks() {
    var state = levelState().clone();
    var seen = [];
    state.setVertexAttribCallback('a_position', function (attribute) { seen.push([this === state, attribute]); });
    state.applyAttributes();
    assertEq(seen, [[true, null]], 'the attribute record has no script form');
    state.applyAttributes(0);
    assertEq(seen.length, 2);
    assertThrows(function () { state.applyAttributes(true, 1); },
                 'js_vexel_GLProgramState_applyAttributes : wrong number of arguments: 2, was expecting 0');
    assertThrows(function () { state.setVertexAttribCallback('a_position', null); },
                 'js_vexel_GLProgramState_setVertexAttribCallback : Error processing arguments');
    assertThrows(function () { state.setVertexAttribCallback({}, function () {}); },
                 'js_vexel_GLProgramState_setVertexAttribCallback : Error processing arguments');
})();

(function vectorArraysAndFloatArraysAreRefused() {
    var state = levelState().clone();
    [null, 7, vx.Node.create()].forEach(function (value) {
        assertThrows(function () { state.setUniformVec2v('u_offset', 1, value); },
                     'js_vexel_GLProgramState_setUniformVec2v : wrong number of arguments', String(value));
        assertThrows(function () { state.setUniformVec3v(0, 1, value); },
                     'js_vexel_GLProgramState_setUniformVec3v : wrong number of arguments', String(value));
    });
    assertThrows(function () { state.setUniformVec2v('u_offset', 1, {x: 1, y: 2}); }, 'Invalid Native Object');
    assertThrows(function () { state.setUniformFloatv('u_level', 1, [0.5]); },
                 'js_vexel_GLProgramState_setUniformFloatv : wrong number of arguments');
})();

(function textureForms() {
    var state = levelState().clone();
    var texture = vx.AtlasNode.create('white.png', 16, 16, 1).getTexture();
    state.setUniformTexture('u_level', texture.getName());
    state.setUniformTexture('u_level', texture);
    state.setUniformTexture(2, texture);
    state.setUniformTexture(true, texture);
    state.setUniformTexture(null, 0);
    state.applyUniforms();
    assertThrows(function () { state.setUniformTexture('u_level', {}); }, 'Invalid Native Object');
    assertThrows(function () { state.setUniformTexture({}, {}); },
                 'js_vexel_GLProgramState_setUniformTexture : wrong number of arguments');
    assertThrows(function () { state.setUniformTexture('u_level', vx.Node.create()); },
                 'js_vexel_GLProgramState_setUniformTexture : wrong number of arguments', 'a node is no texture');
})();

(function nodeBindingAndProgram() {
    var state = levelState().clone();
    var node = vx.Node.create();
    state.setNodeBinding(node);
    assert(state.getNodeBinding() === node);
    state.setNodeBinding(null);
    assertEq(state.getNodeBinding(), null);
    assertThrows(function () { state.setNodeBinding({}); }, 'Invalid Native Object');
    assertThrows(function () { state.setNodeBinding(5); },
                 'js_vexel_GLProgramState_setNodeBinding : Error processing arguments');
    assertThrows(function () { state.setNodeBinding(state); },
                 'js_vexel_GLProgramState_setNodeBinding : Error processing arguments', 'a state is no node');
    state.setParameterAutoBinding('u_level', 'NO_SUCH_BINDING');
    state.applyAutoBinding('u_level', 'NO_SUCH_BINDING');

    var identity = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];
    state.apply(identity);
    state.applyGLProgram(identity);
    assertThrows(function () { state.apply([1, 2]); }, 'array length error: 2, was expecting 16');

    state.setGLProgram(null);
    assertEq(state.getGLProgram(), null);
    assertEq([state.getUniformCount(), state.getVertexAttribCount()], [0, 0], 'no program, no values');
    state.setUniformFloat('u_level', 1);
    state.apply(identity);
})();

(function declaredLengths() {
    var p = vx.GLProgramState.prototype;
    assertEq([p.setUniformCallback.length, p.setUniformVec2v.length, p.applyAttributes.length, p.apply.length,
              p.setUniformTexture.length, p.getUniformCount.length], [2, 3, 0, 1, 2, 0]);
    assertEq([vx.GLProgramState.create.length, vx.GLProgramState.getOrCreateWithShaders.length], [1, 3]);
})();
