// vx.RenderState, vx.Pass, vx.Technique and vx.Material from a material file and built by hand.

(function aMaterialFromItsFile() {
    var m = vx.Material.createWithFilename('box.material');
    assert(m instanceof vx.Material && m instanceof vx.RenderState);
    assertEq(m.getName(), 'box');
    assertEq(m.getTechniqueCount(), 2);
    var techniques = m.getTechniques();
    assertEq(techniques.map(function (t) { return t.getName(); }), ['lit', 'outline'], 'in file order');
    assert(m.getTechniques() !== techniques, 'a new array each call');
    assert(m.getTechniques()[0] === techniques[0], 'with the same elements');
    assert(m.getTechnique() === techniques[0], 'the first is current');
    m.setTechnique('no such technique');
    assert(m.getTechnique() === techniques[0]);
    m.setTechnique('outline');
    assert(m.getTechnique() === techniques[1]);
    assertEq(m.getTechniqueByName('nothing'), null);
    assert(m.getTechniqueByIndex(1) === techniques[1]);
    assertEq(m.getTechniqueByIndex(2), null, 'outside the list');
    assertEq(m.getTechniqueByIndex(-1), null);
    var lit = techniques[0];
    assert(lit instanceof vx.Technique);
    assertEq(lit.getPassCount(), 1);
    var pass = lit.getPassByIndex(0);
    assert(pass instanceof vx.Pass);
    assertEq(lit.getPassByIndex(1), null);
    if (vx.GLProgramState) assert(pass.getGLProgramState() instanceof vx.GLProgramState, 'the state of its shader');
    assertEq(typeof pass.getHash(), 'number');
    assert(pass.getTopmost(null) === m, 'the root of the chain is the material');
    assertEq(m.getTopmost(m), null);
    assertEq(pass.getStateBlock(), null, 'no script form for the state block');
    assertEq(pass.getVertexAttributeBinding(), null);
    var identity = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];
    pass.bind(identity);
    pass.bind(identity, 'yes');
    pass.unbind();
    assertThrows(function () { pass.bind(identity, true, 3); }, 'js_vexel_Pass_bind : wrong number of arguments');
    assertThrows(function () { pass.bind('m'); }, 'js_vexel_Pass_bind : wrong number of arguments');
    var copy = m.clone();
    assert(copy instanceof vx.Material && copy !== m);
    assertEq(copy.getTechnique().getName(), 'outline', 'the clone keeps the current technique');
    assertEq(lit.clone().getPassCount(), 1);
    assert(pass.clone() instanceof vx.Pass);
    m.setName('renamed');
    assertEq(m.getName(), 'renamed');
})();

(function builtByHand() {
    var m = vx.Material.createWithFilename('box.material');
    var t = vx.Technique.create(m);
    assertEq(t.getPasses(), [], 'an empty technique');
    var before = t.getPassCount();
    var p = vx.Pass.create(t);
    t.addPass(p);
    assertEq(t.getPassCount(), before + 1);
    assert(t.getPassByIndex(before) === p);
    t.addPass(null);
    assertEq(t.getPassCount(), before + 1, 'no null entry');
    m.addTechnique(t);
    assertEq(m.getTechniqueCount(), 3);
    assert(m.getTechniques()[2] === t, 'added last');
    m.addTechnique(null);
    assertEq(m.getTechniqueCount(), 3);
    var orphan = vx.Pass.create(null);
    assertEq(orphan.getTopmost(null), orphan, 'a pass without a parent');
    assertThrows(function () { vx.Pass.create(4); }, 'js_vexel_Pass_create : Error processing arguments');
    assertThrows(function () { vx.Pass.createWithGLProgramState(4, {}); }, 'Invalid Native Object');
    assertThrows(function () { vx.Pass.createWithGLProgramState(4, null); },
                 'js_vexel_Pass_createWithGLProgramState : Error processing arguments');
    var texture = vx.Director.getInstance().getTextureCache().addImage('red.png');
    p.setTexture(texture);
    assert(p.getTexture() === texture);
    p.setTexture(null);
    assertEq(p.getTexture(), null);
    vx.RenderState.prototype.bind.call(p, null);
    assertEq(p.getName(), '');
    assertEq(vx.Material.createWithFilename(''), null, 'empty path');
    assertEq(vx.Material.createWithFilename('no-such.material'), null, 'missing file');
    assertThrows(function () { vx.Material.createWithFilename(undefined); },
                 'js_vexel_Material_createWithFilename : Error processing arguments');
    assertThrows(function () { vx.Material.createWithFilename(); },
                 'js_vexel_Material_createWithFilename : wrong number of arguments');
    assertEq(vx.Material.createWithProperties(null), null, 'no properties');
    assertEq(vx.Material.createWithGLStateProgram(null).getTechniqueCount(), 1, 'one technique, its pass without a state');
    assertThrows(function () { vx.RenderState.initialize(1); }, 'js_vexel_RenderState_initialize : wrong number of arguments');
})();

(function theDefaultStateCanBeReleasedAndMadeAgain() {
    var m = vx.Material.createWithFilename('box.material');
    var pass = m.getTechnique().getPassByIndex(0);
    vx.RenderState.finalize();
    pass.bind([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]);
    pass.unbind();
    vx.RenderState.initialize();
    __bind.tick(1);
})();

(function noneIsConstructedFromScript() {
    ['RenderState', 'Pass', 'Technique', 'Material'].forEach(function (name) {
        assertThrows(function () { new vx[name](); },
                     'Constructor for the requested class is not available, please refer to the API reference.', name);
    });
    assert(Object.getPrototypeOf(vx.Material.prototype) === vx.RenderState.prototype);
})();
