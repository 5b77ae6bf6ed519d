// vx.GLProgram from sources and files, its uniforms, and vx.ShaderCache.

var vert = 'attribute vec4 a_position;\nuniform vec2 u_offset;\n' +
           'void main() { gl_Position = a_position + vec4(u_offset, 0.0, 0.0); }\n';
var frag = 'precision mediump float;\nuniform vec4 u_color;\nvoid main() { gl_FragColor = u_color; }\n';

(function programsFromSourcesAndFiles() {
    var p = vx.GLProgram.createWithByteArrays(vert, frag);
    assert(p instanceof vx.GLProgram);
    assert(p.getUniformLocation('u_color') >= 0);
    assertEq(p.getUniformLocation('u_missing'), -1);
    assertEq(p.getUniformLocationForName('u_offset'), p.getUniformLocation('u_offset'));
    assertEq(p.getAttribLocation('a_position'), 0, 'the engine binds its attribute locations');
    assertEq(p.getUniform('u_color'), null, 'the uniform records have no script form');
    assertEq(p.getVertexAttrib('a_position'), null);
    p.use();
    p.setUniformLocationWith4f(p.getUniformLocation('u_color'), 1, 0, 0, 1);
    p.setUniformLocationWith2f(p.getUniformLocation('u_offset'), 0, 0);
    p.setUniformLocationI32(p.getUniformLocation('u_offset'), 2.7);
    p.setUniformsForBuiltins();
    var identity = [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];
    p.setUniformsForBuiltins(identity);
    assertThrows(function () { p.setUniformsForBuiltins('m'); }, 'js_vexel_GLProgram_setUniformsForBuiltins : wrong number of arguments');
    assertThrows(function () { p.setUniformLocationWith2f(0, 'x', 1); },
                 'js_vexel_GLProgram_setUniformLocationWith2f : Error processing arguments');
    assertThrows(function () { p.setUniformLocationWith2f(0, 1); },
                 'js_vexel_GLProgram_setUniformLocationWith2f : wrong number of arguments: 2, was expecting 3');
    var fromFiles = vx.GLProgram.createWithFilenames('flat.vert', 'flat.frag');
    assert(fromFiles instanceof vx.GLProgram);
    assert(vx.GLProgram.createWithFilenames('flat.vert', 'flat.frag', 'UNUSED 1') instanceof vx.GLProgram);
})();

(function compileAndLinkFailuresAreNoScriptErrors() {
    assertEq(vx.GLProgram.createWithByteArrays('not glsl', frag), null);
    var p = new vx.GLProgram();
    assertEq(p.initWithString('not glsl', frag), false);
    assert(p.getVertexShaderLog().length > 0, 'the compile log');
    // Both compile, but the fragment shader reads a varying the vertex shader never writes.
    var unlinked = 'precision mediump float;\nvarying vec4 v_never;\nvoid main() { gl_FragColor = v_never; }\n';
    var q = new vx.GLProgram();
    assertEq(q.initWithString(vert, unlinked), true);
    assertEq(q.link(), false, 'a program that does not link says so');
    assertEq(vx.GLProgram.createWithByteArrays(vert, unlinked), null);
    var huge = new Array(1100000).join(' ') + vert;
    assertEq(vx.GLProgram.createWithByteArrays(huge, frag), null, 'sources over the limit are refused');
    assertEq(new vx.GLProgram().initWithString(vert, huge), false);
    // A source may have 65,536 bytes: one more is refused.
    var sized = function (length) { return new Array(length - vert.length + 1).join(' ') + vert; };
    assertEq(new vx.GLProgram().initWithString(sized(65537), frag), false, 'a byte over the limit');
    assertEq(new vx.GLProgram().initWithString(sized(65536), frag), true, 'the limit');
    ['initWithString'].forEach(function (name) {
        assertThrows(function () { p[name](vert); }, 'js_vexel_GLProgram_initWithByteArrays : wrong number of arguments');
        assertThrows(function () { p[name](vert, frag, '', 1); }, 'js_vexel_GLProgram_initWithByteArrays : wrong number of arguments');
        assertThrows(function () { p[name](undefined, frag); }, 'js_vexel_GLProgram_initWithByteArrays : wrong number of arguments');
    });
    assertThrows(function () { vx.GLProgram.createWithByteArrays(vert); },
                 'js_vexel_GLProgram_createWithByteArrays : wrong number of arguments');
    assertEq(vx.GLProgram.prototype.initWithString.length, 2);
    assertEq(vx.GLProgram.prototype.setUniformsForBuiltins.length, 0);
})();

(function definesBecomeDefineLines() {
    var needsTwo = 'precision mediump float;\n#if defined(FIRST) && SECOND == 2\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n';
    var p = new vx.GLProgram();
    assertEq(p.initWithString(vert, needsTwo, 'FIRST;SECOND 2'), true, 'both definitions, in order');
    assertEq(p.link(), true);
    p.updateUniforms();
    var q = new vx.GLProgram();
    assertEq(q.init('flat.vert', 'flat.frag'), true);
    assertEq(q.link(), true);
    q.addAttribute('a_extra', 5);
    q.reset();
})();

(function theShaderCache() {
    var shared = vx.ShaderCache.getInstance();
    assert(shared === vx.ShaderCache.getInstance(), 'one script object');
    var builtIn = shared.getProgram('ShaderPositionTextureColor');
    assert(builtIn instanceof vx.GLProgram);
    assert(builtIn.getAttribLocation('a_texCoord') >= 0, 'a linked program');
    assertEq(shared.getProgram('no-such-key'), null);
    var own = new vx.ShaderCache();
    assertEq(own.getProgram('ShaderPositionTextureColor'), null, 'a new cache is empty');
    own.loadDefaultShaders();
    assert(own.getProgram('ShaderPositionTextureColor') instanceof vx.GLProgram);
    var p = vx.GLProgram.createWithByteArrays(vert, frag);
    own.addProgram(p, 'mine');
    assert(own.getProgram('mine') === p);
    own.addProgram(null, 'mine');
    assertEq(own.getProgram('mine'), null);
    assertThrows(function () { own.addProgram(3, 'k'); }, 'js_vexel_GLProgramCache_addGLProgram : Error processing arguments');
    assertThrows(function () { own.addProgram({}, 'k'); }, 'Invalid Native Object');
    own.reloadDefaultShaders();
    own.reloadDefaultGLProgramsRelativeToLights();
    assertThrows(function () { vx.ShaderCache.getInstance(1); }, 'js_vexel_GLProgramCache_getInstance : wrong number of arguments');
    vx.ShaderCache.destroyInstance();
    var again = vx.ShaderCache.getInstance();
    assert(again !== shared, 'a new shared cache');
    assert(again.getProgram('ShaderPositionTextureColor') instanceof vx.GLProgram, 'with the built-in programs');
    assertThrows(function () { shared.getProgram('x'); }, 'Invalid Native Object');
    var s = new vx.Sprite();
    s.initWithFile('red.png');
    var scene = vx.Scene.create();
    scene.addChild(s);
    __bind.runScene(scene);
    __bind.tick(1);
})();
