// The GL functions that read a view, an array or a string convert every argument before they take
// its data: a later argument whose conversion runs script (a collection that moves the view, a
// buffer detached by a growing WebAssembly memory, a shader or buffer deleted) never leaves a call
// reading memory that is gone.

var GL = {
    ARRAY_BUFFER: 0x8892, STATIC_DRAW: 0x88E4, TEXTURE_2D: 0x0DE1, RGBA: 0x1908, UNSIGNED_BYTE: 0x1401,
    UNSIGNED_SHORT: 0x1403, TRIANGLES: 0x0004, VERTEX_SHADER: 0x8B31, FRAGMENT_SHADER: 0x8B30,
    COMPILE_STATUS: 0x8B81, LINK_STATUS: 0x8B82, COLOR_BUFFER_BIT: 0x4000, FLOAT: 0x1406
};

// A number whose conversion collects (twice: the first moves what the nursery held).
function collecting(n) {
    return {valueOf: function () { garbageCollect(); garbageCollect(); return n; }};
}

function shader(type, source) {
    var s = gl._createShader(type);
    gl._shaderSource(s, source);
    gl._compileShader(s);
    assertEq(gl._getShaderParameter(s, GL.COMPILE_STATUS), 1, gl._getShaderInfoLog(s));
    return s;
}

var vs = shader(GL.VERTEX_SHADER,
                'attribute vec2 a_position; void main() { gl_Position = vec4(a_position, 0.0, 1.0); }');
var fs = shader(GL.FRAGMENT_SHADER,
                'precision mediump float; uniform vec4 u_color; uniform vec4 u_v[2]; uniform ivec2 u_i;' +
                ' uniform mat4 u_m; void main() { gl_FragColor = u_color + u_v[1] * 0.0 + vec4(u_i, 0, 0) * 0.0' +
                ' + u_m[0] * 0.0; }');
var program = gl._createProgram();
gl._attachShader(program, vs);
gl._attachShader(program, fs);
gl._bindAttribLocation(program, 0, 'a_position');
gl._linkProgram(program);
assertEq(gl._getProgramParameter(program, GL.LINK_STATUS), 1, gl._getProgramInfoLog(program));
gl._useProgram(program);
var uColor = gl._getUniformLocation(program, 'u_color');
var uV = gl._getUniformLocation(program, 'u_v');
var uI = gl._getUniformLocation(program, 'u_i');
var uM = gl._getUniformLocation(program, 'u_m');
var vbo = gl._createBuffer();
gl._bindBuffer(GL.ARRAY_BUFFER, vbo);
var texture = gl._createTexture();
gl._bindTexture(GL.TEXTURE_2D, texture);

(function everyArgumentConvertsBeforeTheDataIsRead() {
    // Each call is made with fresh (nursery) views, an argument after the data that collects, and
    // again with that argument first; the data it reads is checked where GL gives it back.
    var cases = [
        ['bufferData', function (c) { gl.bufferData(GL.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1]), c(GL.STATIC_DRAW)); }],
        ['bufferSubData', function (c) { gl.bufferSubData(c(GL.ARRAY_BUFFER), c(0), new Float32Array([-1, -1, 1, -1, -1, 1])); }],
        ['texImage2D', function (c) {
            gl._texImage2D(GL.TEXTURE_2D, 0, GL.RGBA, c(2), c(2), 0, GL.RGBA, c(GL.UNSIGNED_BYTE), new Uint8Array(16)); }],
        ['texSubImage2D', function (c) {
            gl._texSubImage2D(GL.TEXTURE_2D, 0, 0, 0, c(2), c(2), GL.RGBA, c(GL.UNSIGNED_BYTE), new Uint8Array(16)); }],
        ['uniform4fv', function (c) { gl.uniform4fv(uColor, c(1), new Float32Array([0, 1, 0, 1])); }],
        ['uniform4fv of an array', function (c) { gl.uniform4fv(c(uColor), c(1), [0, 1, 0, 1]); }],
        ['uniform4fv of two', function (c) { gl.uniform4fv(uV, c(2), new Float32Array(8)); }],
        ['uniform2iv', function (c) { gl.uniform2iv(c(uI), c(1), new Int32Array([0, 0])); }],
        ['uniformMatrix4fv', function (c) { gl.uniformMatrix4fv(c(uM), c(0), new Float32Array(16)); }],
        ['vertexAttrib4fv', function (c) { gl.vertexAttrib4fv(c(1), new Float32Array([1, 2, 3, 4])); }],
        ['readPixels', function (c) { gl.readPixels(c(0), c(0), c(2), c(2), GL.RGBA, c(GL.UNSIGNED_BYTE), new Uint8Array(16)); }],
        ['drawElements', function (c) { gl.drawElements(GL.TRIANGLES, c(3), c(GL.UNSIGNED_SHORT), new Uint16Array([0, 1, 2])); }],
        ['shaderSource', function (c) {
            gl._shaderSource(c(vs), 'attribute vec2 a_position; void main() { gl_Position = vec4(a_position, 0.0, 1.0); }'); }],
        ['bindAttribLocation', function (c) { gl._bindAttribLocation(c(program), c(0), 'a_position'); }],
        ['getUniformLocation', function (c) { assertEq(gl._getUniformLocation(c(program), 'u_color'), uColor); }],
    ];
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, GL.FLOAT, 0, 0, 0);
    cases.forEach(function (c) {
        for (var i = 0; i < 3; ++i) c[1](collecting);
    });
    gl.uniform4fv(uColor, collecting(1), [1, 0, 0, 1]);
    gl.clearColor(0, 0, 0, 1);
    gl.clear(GL.COLOR_BUFFER_BIT);
    gl.drawArrays(GL.TRIANGLES, 0, collecting(3));
    assertEq(__bind.pixel(8, 8), [255, 0, 0, 255], 'the buffer holds the triangle, the uniform its colour');
    var pixels = new Uint8Array(4);
    gl.readPixels(8, 8, 1, 1, GL.RGBA, collecting(GL.UNSIGNED_BYTE), pixels);
    assertEq(Array.prototype.slice.call(pixels), [255, 0, 0, 255], 'readPixels wrote into the moved view');
    gl.disableVertexAttribArray(0);
    assertEq(gl.getError(), 0);
})();

(function aBufferDetachedByALaterArgumentHoldsNothing() {
    if (typeof WebAssembly !== 'object') return;
    // Growing a WebAssembly memory detaches the buffer its views were made on.
    function detaching(memory, n) {
        return {valueOf: function () { memory.grow(1); garbageCollect(); return n; }};
    }
    var memory = new WebAssembly.Memory({initial: 1});
    gl.bufferData(GL.ARRAY_BUFFER, new Uint8Array(memory.buffer), detaching(memory, GL.STATIC_DRAW));
    assertEq(gl.getError(), 0, 'an empty upload');
    memory = new WebAssembly.Memory({initial: 1});
    assertThrows(function () {
        gl._texImage2D(GL.TEXTURE_2D, 0, GL.RGBA, 2, 2, 0, GL.RGBA, detaching(memory, GL.UNSIGNED_BYTE),
                       new Uint8Array(memory.buffer));
    }, 'less than the call reads');
    memory = new WebAssembly.Memory({initial: 1});
    assertThrows(function () {
        gl.readPixels(0, 0, 2, detaching(memory, 2), GL.RGBA, GL.UNSIGNED_BYTE, new Uint8Array(memory.buffer, 0, 16));
    }, 'less than the call reads');
})();

(function whatALaterArgumentDeletesIsGLsToRefuse() {
    gl.bufferData(GL.ARRAY_BUFFER, new Uint8Array(64), {valueOf: function () {
        gl._bindBuffer(GL.ARRAY_BUFFER, 0);
        gl._deleteBuffer(vbo);
        garbageCollect();
        return GL.STATIC_DRAW;
    }});
    assertEq(gl.getError(), 0x0502, 'no buffer bound: GL_INVALID_OPERATION');
    gl._shaderSource(vs, {toString: function () { gl._deleteShader(vs); garbageCollect(); return 'void main() {}'; }});
    assertEq(gl.getError(), 0, 'a shader deleted while attached lives on with its program');
    gl._useProgram(0);
    gl._deleteProgram(program);
    gl._deleteShader(fs);
    gl._bindTexture(GL.TEXTURE_2D, 0);
    gl._deleteTexture(texture);
})();
