// The raw GL functions of "gl": registration, clearing, buffers, textures and drawing with a
// program of the script's own (frames read back), and the checks that keep every call inside the
// data it is given.

var GL = {
    COLOR_BUFFER_BIT: 0x4000, TRIANGLES: 0x0004, ARRAY_BUFFER: 0x8892, ELEMENT_ARRAY_BUFFER: 0x8893,
    STATIC_DRAW: 0x88E4, FLOAT: 0x1406, UNSIGNED_BYTE: 0x1401, UNSIGNED_SHORT: 0x1403, VERTEX_SHADER: 0x8B31,
    FRAGMENT_SHADER: 0x8B30, COMPILE_STATUS: 0x8B81, LINK_STATUS: 0x8B82, TEXTURE_2D: 0x0DE1, RGBA: 0x1908,
    TEXTURE_MIN_FILTER: 0x2801, NEAREST: 0x2600, BLEND: 0x0BE2, DEPTH_TEST: 0x0B71, SCISSOR_TEST: 0x0C11,
    FRAMEBUFFER: 0x8D40, INVALID_VALUE: 0x0501
};

function near(p, q) {
    for (var i = 0; i < 4; ++i) if (Math.abs(p[i] - q[i]) > 2) return false;
    return true;
}

(function theFunctionsStandInTheirOrder() {
    var names = Object.keys(gl);
    assertEq(names.length, 127);
    assertEq(names[0], 'getSupportedExtensions');
    assertEq(names[1], 'activeTexture');
    assertEq(names[126], 'viewport');
    var lengths = [['bufferData', 4], ['uniformMatrix4fv', 4], ['_createTexture', 2], ['getSupportedExtensions', 0],
                   ['_getActiveAttrib', 7], ['clearColor', 4], ['_shaderSource', 4]];
    lengths.forEach(function (c) { assertEq(gl[c[0]].length, c[1], c[0]); });
    var d = Object.getOwnPropertyDescriptor(gl, 'clear');
    assert(d.enumerable && !d.writable && !d.configurable, 'enumerable, read-only, permanent');
    assert(gl.getSupportedExtensions().every(function (e) { return e.length > 0 && e.indexOf(' ') < 0; }),
           'extension names without blanks');
})();

(function messagesOfWrongCalls() {
    var cases = [
        [function () { gl.blendFunc(1); }, 'Invalid number of arguments'],
        [function () { gl.bufferData(GL.ARRAY_BUFFER, new Uint8Array(4), GL.STATIC_DRAW, 0); }, 'Invalid number of arguments'],
        [function () { gl.enable(undefined); }, 'Error processing arguments'],
        [function () { gl.uniform1iv(0, 1, new Float32Array(1)); }, 'TypedArray type different than expected type'],
        [function () { gl.drawElements(GL.TRIANGLES, 3, GL.UNSIGNED_SHORT, 5); }, 'Not an ArrayBufferView object'],
        [function () { gl._texImage2D(GL.TEXTURE_2D, 0, GL.RGBA, 1, 1, 0, GL.RGBA, GL.UNSIGNED_BYTE, null); },
         'Error converting value to object'],
        [function () { gl._createTexture(1); }, 'Invalid number of arguments'],
        [function () { gl._getUniform(0, -1); }, 'JSB_glGetUniformfv: Uniform Type not supported'],
    ];
    cases.forEach(function (c, i) { assertThrows(c[0], c[1], 'case ' + i); });
    assertEq(gl.isEnabled(GL.DEPTH_TEST), 0, 'a number, not a boolean');
    gl.colorMask(true, 1, 2, 256);
    gl.colorMask(1, 1, 1, 1);
    // GL keeps its own errors for "getError": the query on program 0 above left one.
    assertEq(gl.getError(), GL.INVALID_VALUE);
    assertEq(gl.getError(), 0);
})();

(function callsNeverReachPastTheirData() {
    var buffer = gl._createBuffer();
    gl._bindBuffer(GL.ARRAY_BUFFER, 0);
    var cases = [
        [function () { gl.uniform4fv(0, 2, new Float32Array(4)); }],
        [function () { gl.uniform2iv(0, 3, [1, 2, 3, 4]); }],
        [function () { gl.uniformMatrix4fv(0, 0, new Float32Array(8)); }],
        [function () { gl.vertexAttrib3fv(0, new Float32Array(2)); }],
        [function () { gl.readPixels(0, 0, 4, 4, GL.RGBA, GL.UNSIGNED_BYTE, new Uint8Array(63)); }],
        [function () { gl._texImage2D(GL.TEXTURE_2D, 0, GL.RGBA, 2, 2, 0, GL.RGBA, GL.UNSIGNED_BYTE, new Uint8Array(15)); }],
        [function () { gl.compressedTexImage2D(GL.TEXTURE_2D, 0, 0x8D64, 4, 4, 0, 8, new Uint8Array(4)); }],
        [function () { gl.drawElements(GL.TRIANGLES, 3, GL.UNSIGNED_SHORT, new Uint16Array(2)); }],
        [function () { gl.vertexAttribPointer(0, 2, GL.FLOAT, 0, 0, 16); }, 'needs a bound array buffer'],
    ];
    cases.forEach(function (c, i) { assertThrows(c[0], c[1] || 'less than the call reads', 'case ' + i); });
    gl._bindBuffer(GL.ELEMENT_ARRAY_BUFFER, buffer);
    assertThrows(function () { gl.drawElements(GL.TRIANGLES, 3, GL.UNSIGNED_SHORT, new Uint16Array(3)); },
                 'no element array buffer may be bound');
    gl._bindBuffer(GL.ELEMENT_ARRAY_BUFFER, 0);
    // An enabled attribute array without a buffer would be read at its offset, as an address.
    gl.enableVertexAttribArray(5);
    assertThrows(function () { gl.drawArrays(GL.TRIANGLES, 0, 3); }, 'from buffers only: an enabled attribute array has no buffer');
    assertThrows(function () { gl.drawElements(GL.TRIANGLES, 3, GL.UNSIGNED_SHORT, new Uint16Array(3)); },
                 'from buffers only');
    gl.disableVertexAttribArray(5);
    gl._deleteBuffer(buffer);
    gl._deleteBuffer(12345);
})();

(function aProgramOfTheScriptDraws() {
    gl.viewport(0, 0, 64, 64);
    gl.disable(GL.SCISSOR_TEST);
    gl.clearColor(0.5, 0.25, 0, 1);
    gl.clear(GL.COLOR_BUFFER_BIT);
    assert(near(__bind.pixel(5, 5), [128, 64, 0, 255]), 'cleared: ' + __bind.pixel(5, 5));

    function shader(type, source) {
        var s = gl._createShader(type);
        gl._shaderSource(s, source);
        gl._compileShader(s);
        assertEq(gl._getShaderParameter(s, GL.COMPILE_STATUS), 1, gl._getShaderInfoLog(s));
        assertEq(gl._getShaderSource(s), source);
        return s;
    }
    var vs = shader(GL.VERTEX_SHADER, 'attribute vec2 a_position; void main() { gl_Position = vec4(a_position, 0.0, 1.0); }');
    var fs = shader(GL.FRAGMENT_SHADER, 'precision mediump float; uniform vec4 u_color; void main() { gl_FragColor = u_color; }');
    var program = gl._createProgram();
    gl._attachShader(program, vs);
    gl._attachShader(program, fs);
    gl._bindAttribLocation(program, 0, 'a_position');
    gl._linkProgram(program);
    assertEq(gl._getProgramParameter(program, GL.LINK_STATUS), 1, gl._getProgramInfoLog(program));
    assertEq(gl._getAttachedShaders(program).length, 2);
    var u = gl._getActiveUniform(program, 0);
    assertEq(u.name, 'u_color');
    assertEq(u.type, 0x8B52);
    var missing = gl._getActiveAttrib(program, 5);
    assertEq([missing.size, missing.type], [-1, -1], 'an index past the last attribute');
    assertEq(gl.getError(), GL.INVALID_VALUE);
    gl._useProgram(program);
    var color = gl._getUniformLocation(program, 'u_color');
    gl.uniform4f(color, 0, 1, 0, 1);
    assertEq(gl._getUniform(program, color), new Float32Array([0, 1, 0, 1]));

    // A triangle over the lower left half from a buffer.
    var vbo = gl._createBuffer();
    gl._bindBuffer(GL.ARRAY_BUFFER, vbo);
    gl.bufferData(GL.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1]), GL.STATIC_DRAW);
    gl.enableVertexAttribArray(0);
    gl.vertexAttribPointer(0, 2, GL.FLOAT, 0, 0, 0);
    gl.disable(GL.BLEND);
    gl.disable(GL.DEPTH_TEST);
    gl.drawArrays(GL.TRIANGLES, 0, 3);
    assert(near(__bind.pixel(8, 8), [0, 255, 0, 255]), 'drawn: ' + __bind.pixel(8, 8));
    assert(near(__bind.pixel(56, 56), [128, 64, 0, 255]), 'only the triangle');
    // A draw reads no vertex past its arrays' buffers: three vertices of 8 bytes in 24.
    var past = 'more vertices than its enabled attribute arrays hold';
    [[0, 4], [1, 3], [3, 1], [0, 2147483647], [2147483647, 2147483647]].forEach(function (c) {
        assertThrows(function () { gl.drawArrays(GL.TRIANGLES, c[0], c[1]); }, past, 'first ' + c[0] + ', count ' + c[1]);
    });
    gl.drawArrays(GL.TRIANGLES, 2, 1);
    gl.drawArrays(GL.TRIANGLES, 0, -1);
    assertEq(gl.getError(), GL.INVALID_VALUE, 'a negative count is left to GL');
    gl.vertexAttribPointer(0, 2, GL.FLOAT, 0, 12, 4);
    assertThrows(function () { gl.drawArrays(GL.TRIANGLES, 0, 3); }, past, 'at 4, 12 apart: two vertices');
    gl.drawArrays(GL.TRIANGLES, 0, 2);
    gl.vertexAttribPointer(0, 2, GL.FLOAT, 0, 0, 0);
    // Without an enabled array every vertex reads the same constant attributes: the limit bounds it.
    gl.disableVertexAttribArray(0);
    assertThrows(function () { gl.drawArrays(GL.TRIANGLES, 0, 2147483647); }, 'than a draw without them may');
    assertThrows(function () { gl.drawArrays(GL.TRIANGLES, 0, (1 << 24) + 1); }, 'than a draw without them may');
    gl.drawArrays(GL.TRIANGLES, 0, 3);
    gl.enableVertexAttribArray(0);
    assertEq(gl.getError(), 0);
    // The other half through indices read from the view, from a second offset into the buffer.
    gl.bufferSubData(GL.ARRAY_BUFFER, 0, new Float32Array([1, 1, 1, -1, -1, 1]));
    gl.uniform4fv(color, 1, [1, 0, 0, 1]);
    gl.drawElements(GL.TRIANGLES, 3, GL.UNSIGNED_SHORT, new Uint16Array([0, 1, 2]));
    assert(near(__bind.pixel(56, 56), [255, 0, 0, 255]), 'indexed: ' + __bind.pixel(56, 56));
    var pixels = new Uint8Array(4);
    gl.readPixels(56, 56, 1, 1, GL.RGBA, GL.UNSIGNED_BYTE, pixels);
    assertEq(Array.prototype.slice.call(pixels), [255, 0, 0, 255]);

    var texture = gl._createTexture();
    gl._bindTexture(GL.TEXTURE_2D, texture);
    gl.texParameteri(GL.TEXTURE_2D, GL.TEXTURE_MIN_FILTER, GL.NEAREST);
    assertEq(gl.getTexParameter(GL.TEXTURE_2D, GL.TEXTURE_MIN_FILTER), GL.NEAREST);
    gl._texImage2D(GL.TEXTURE_2D, 0, GL.RGBA, 2, 2, 0, GL.RGBA, GL.UNSIGNED_BYTE, new Uint8Array(16));
    assertEq(gl.isTexture(texture), 1);
    gl._bindTexture(GL.TEXTURE_2D, 0);
    gl._deleteTexture(texture);
    gl.disableVertexAttribArray(0);
    gl._bindBuffer(GL.ARRAY_BUFFER, 0);
    gl._deleteBuffer(vbo);
    gl._useProgram(0);
    assertEq(gl.getError(), 0);
})();
