// A script-drawn GL node: its "draw" runs every frame at its place in the render order, between a
// sprite drawn before it and one drawn after it (frames read back from the 64 x 64 surface).

var GL = {TRIANGLES: 0x0004, ARRAY_BUFFER: 0x8892, STATIC_DRAW: 0x88E4, FLOAT: 0x1406, VERTEX_SHADER: 0x8B31,
          FRAGMENT_SHADER: 0x8B30, COMPILE_STATUS: 0x8B81, LINK_STATUS: 0x8B82, BLEND: 0x0BE2};

function colorOf(p) {
    if (p[0] > 200 && p[1] < 60 && p[2] < 60) return 'red';
    if (p[1] > 200 && p[0] < 60 && p[2] < 60) return 'green';
    if (p[2] > 200 && p[0] < 60 && p[1] < 60) return 'blue';
    return String(p);
}

// A green triangle over the left half of the surface, in clip space.
var Painter = vx.GLNode.extend({
    ctor: function () {
        this._super();
        this.frames = 0;
        var compile = function (type, source) {
            var s = gl._createShader(type);
            gl._shaderSource(s, source);
            gl._compileShader(s);
            assertEq(gl._getShaderParameter(s, GL.COMPILE_STATUS), 1, gl._getShaderInfoLog(s));
            return s;
        };
        this.program = gl._createProgram();
        gl._attachShader(this.program, compile(GL.VERTEX_SHADER,
            'attribute vec2 a_position; void main() { gl_Position = vec4(a_position, 0.0, 1.0); }'));
        gl._attachShader(this.program, compile(GL.FRAGMENT_SHADER,
            'precision mediump float; uniform vec4 u_color; void main() { gl_FragColor = u_color; }'));
        gl._bindAttribLocation(this.program, 0, 'a_position');
        gl._linkProgram(this.program);
        assertEq(gl._getProgramParameter(this.program, GL.LINK_STATUS), 1, gl._getProgramInfoLog(this.program));
        this.color = gl._getUniformLocation(this.program, 'u_color');
        this.buffer = gl._createBuffer();
        gl._bindBuffer(GL.ARRAY_BUFFER, this.buffer);
        gl.bufferData(GL.ARRAY_BUFFER, new Float32Array([-1, -1, 0, -1, -1, 1, 0, -1, 0, 1, -1, 1]), GL.STATIC_DRAW);
        gl._bindBuffer(GL.ARRAY_BUFFER, 0);
    },
    draw: function () {
        ++this.frames;
        gl._useProgram(this.program);
        gl.uniform4f(this.color, 0, 1, 0, 1);
        gl._bindBuffer(GL.ARRAY_BUFFER, this.buffer);
        gl.enableVertexAttribArray(0);
        gl.vertexAttribPointer(0, 2, GL.FLOAT, 0, 0, 0);
        gl.disable(GL.BLEND);
        gl.drawArrays(GL.TRIANGLES, 0, 6);
        gl.disableVertexAttribArray(0);
        gl._bindBuffer(GL.ARRAY_BUFFER, 0);
    }
});

(function theNodeDrawsBetweenTheSprites() {
    var scene = vx.Scene.create();
    var before = vx.Sprite.create('blue.png');
    before.setPosition(32, 32);
    before.setScale(6);                       // 48 x 48 over the middle
    scene.addChild(before, 0);
    var painter = new Painter();
    scene.addChild(painter, 1);
    var after = vx.Sprite.create('red.png');
    after.setPosition(16, 32);                // 8 x 8 on the painted half
    scene.addChild(after, 2);
    __bind.runScene(scene);
    __bind.tick(2);
    assert(painter.frames >= 2, 'draw runs every frame: ' + painter.frames);
    assertEq(colorOf(__bind.pixel(48, 32)), 'blue', 'the sprite before, where the node does not paint');
    assertEq(colorOf(__bind.pixel(24, 32)), 'green', 'the node over the sprite before it');
    assertEq(colorOf(__bind.pixel(16, 32)), 'red', 'the sprite after, over the node');
    assertEq(colorOf(__bind.pixel(4, 60)), 'green', 'the node where nothing else is');

    // A throwing draw is reported and the frame goes on.
    var frames = painter.frames;
    painter.draw = function () { ++this.frames; throw new Error('thrown in draw'); };
    __bind.log(true);
    __bind.tick(1);
    assertEq(painter.frames, frames + 1);
    assert(__bind.log(true).indexOf('thrown in draw') >= 0, 'the error is reported');
    assertEq(colorOf(__bind.pixel(48, 32)), 'blue', 'the rest of the frame is drawn');
    assertEq(colorOf(__bind.pixel(16, 32)), 'red');

    assertThrows(function () { new vx.GLNode(1); }, 'wrong number of arguments: 1, was expecting 0');
    assert(vx.GLNode.create() instanceof vx.Node, 'create makes a node');
})();

(function theDrawStartsWithNoArrayOfTheEngineEnabled() {
    // A colour layer draws from arrays in its own memory, which stay enabled after it (one short of
    // the frame's height: a layer over all of the frame is a clear).
    var scene = vx.Scene.create();
    scene.addChild(vx.LayerColor.create({r: 0, g: 0, b: 255, a: 255}, 64, 60), 0);
    var painter = new Painter();
    scene.addChild(painter, 1);
    __bind.runScene(scene);
    __bind.log(true);
    __bind.tick(2);
    assertEq(__bind.log(true).indexOf('from buffers only'), -1, 'the draw is not refused');
    assertEq(colorOf(__bind.pixel(24, 32)), 'green', 'the node over the layer');
    assertEq(colorOf(__bind.pixel(48, 32)), 'blue', 'the layer');
    // Between frames the layer's arrays are enabled still, and a draw of the script's would read them.
    gl._useProgram(painter.program);
    assertThrows(function () { gl.drawArrays(GL.TRIANGLES, 0, 3); }, 'from buffers only');
    gl._useProgram(0);
})();

(function neitherConstructorCallsTheScriptsCtor() {
    var calls = 0;
    var Counted = vx.GLNode.extend({
        _ctor: function () { ++calls; }
    });
    var made = new Counted();
    assert(made instanceof vx.GLNode, 'a node of the subclass');
    vx.GLNode.prototype._ctor = function () { ++calls; };
    try {
        assert(new vx.GLNode() instanceof vx.Node, 'made by the constructor');
        var plain = Object.create(vx.GLNode.prototype);
        vx.GLNode.prototype.ctor.call(plain);
        assert(plain.__nativeObj !== undefined, 'ctor binds a native');
    } finally {
        delete vx.GLNode.prototype._ctor;
    }
    assertEq(calls, 0, 'no _ctor ran');
})();
