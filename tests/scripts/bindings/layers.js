// vx.Layer, vx.LayerRGBA, vx.LayerColor, vx.LayerGradient and vx.LayerMultiplex.

var red = {r: 255, g: 0, b: 0, a: 255};
var blue = {r: 0, g: 0, b: 255, a: 255};

// The multiplex shows exactly that one layer.
function assertShows(multiplex, layer, message) {
    var children = multiplex.getChildren();
    assert(children.length === 1 && children[0] === layer, message || 'the shown layer');
}

(function layersAndTheirOlderKind() {
    var layer = vx.Layer.create();
    assert(layer instanceof vx.Layer && layer instanceof vx.Node);
    assertEq(layer.getContentSize(), {width: 64, height: 64}, 'the window size');
    assertThrows(function () { vx.Layer.create(1); }, 'js_vexel_Layer_create : wrong number of arguments');

    var rgba = vx.LayerRGBA.create();
    assertEq(Object.getPrototypeOf(rgba), vx.LayerRGBA.prototype, 'the LayerRGBA prototype');
    assert(rgba instanceof vx.Layer);
    assertThrows(function () { vx.LayerRGBA.create(1); }, 'js_vexel___LayerRGBA_create : wrong number of arguments');
    assertEq(typeof vx.LayerRGBA.extend, 'undefined', 'no extend line');
    assertEq(vx.LayerRGBA.prototype.hasOwnProperty('ctor'), false);
    assertEq(Object.getPrototypeOf(new vx.LayerRGBA()), vx.LayerRGBA.prototype);
    assertEq(typeof vx.Layer.extend, 'function');
})();

(function colourLayersFillTheirSize() {
    var layer = vx.LayerColor.create(red, 32, 64);
    show(layer);
    assertEq(rgb(10, 30), [255, 0, 0]);
    assertEq(rgb(50, 30), [0, 0, 0], 'only 32 wide');
    layer.changeWidth(64);
    __bind.tick();
    assertEq(rgb(50, 30), [255, 0, 0]);
    layer.changeHeight(20);
    __bind.tick();
    assertEq(rgb(50, 30), [0, 0, 0]);
    layer.changeWidthAndHeight(10, 10);
    assertEq(layer.getContentSize(), {width: 10, height: 10});
    layer.setBlendFunc({src: 1, dst: 0});
    assertEq(layer.getBlendFunc(), {src: 1, dst: 0});

    assert(vx.LayerColor.create() instanceof vx.LayerColor);
    assertEq(vx.LayerColor.create(red).getContentSize(), {width: 64, height: 64});
    assertThrows(function () { vx.LayerColor.create(red, 10); }, 'js_vexel_LayerColor_create : wrong number of arguments');
    assertThrows(function () { vx.LayerColor.create(red, 'wide', 10); },
                 'js_vexel_LayerColor_create : wrong number of arguments');
    assertThrows(function () { layer.changeWidth('x'); }, 'js_vexel_LayerColor_changeWidth : Error processing arguments');

    var made = new vx.LayerColor();
    assertEq(made.init(blue), true);
    assertEq(made.init(blue, 5, 6), true);
    assertEq(made.getContentSize(), {width: 5, height: 6});
    assertThrows(function () { made.init(blue, 5); }, 'js_vexel_LayerColor_initWithColor : wrong number of arguments');
    assertEq(vx.LayerColor.prototype.init.length, 1);
})();

(function gradientsRunFromStartToEnd() {
    var layer = vx.LayerGradient.create(red, blue);
    assert(layer instanceof vx.LayerColor, 'a colour layer');
    assertEq([layer.getStartColor(), layer.getEndColor()], [{r: 255, g: 0, b: 0}, {r: 0, g: 0, b: 255}]);
    assertEq(layer.getVector(), {x: 0, y: -1}, 'downwards');
    show(layer);
    var top = rgb(32, 62);
    var bottom = rgb(32, 1);
    assert(top[0] > 240 && top[2] < 15, 'red at the top: ' + top);
    assert(bottom[2] > 240 && bottom[0] < 15, 'blue at the bottom: ' + bottom);
    layer.setVector({x: 0, y: 1});
    __bind.tick();
    assert(rgb(32, 1)[0] > 240, 'upwards: red at the bottom');

    // Opacities are the number's low 8 bits after truncation.
    [[300, 44], [-1, 255], [127.9, 127], ['10', 10]].forEach(function (c) {
        layer.setStartOpacity(c[0]);
        assertEq(layer.getStartOpacity(), c[1], 'start opacity ' + c[0]);
    });
    layer.setEndOpacity(256 + 7);
    assertEq(layer.getEndOpacity(), 7);
    assertThrows(function () { layer.setEndOpacity('opaque'); },
                 'js_vexel_LayerGradient_setEndOpacity : Error processing arguments');
    layer.setCompressedInterpolation('');
    assertEq(layer.isCompressedInterpolation(), false);
    layer.setCompressedInterpolation('yes');
    assertEq(layer.isCompressedInterpolation(), true);
    layer.setStartColor({r: 1, g: 2, b: 3});
    layer.setEndColor({r: 4, g: 5, b: 6});
    assertEq([layer.getStartColor(), layer.getEndColor()], [{r: 1, g: 2, b: 3}, {r: 4, g: 5, b: 6}]);

    var made = new vx.LayerGradient();
    assertEq(made.initWithColor(red, blue), true);
    assertEq(made.initWithColor(red, blue, {x: 1, y: 0}), true);
    assertEq(made.getVector(), {x: 1, y: 0});
    assertThrows(function () { made.initWithColor(red, blue, {x: NaN, y: 1}); },
                 'js_vexel_LayerGradient_initWithColor : wrong number of arguments');
    assertThrows(function () { made.initWithColor(red); },
                 'js_vexel_LayerGradient_initWithColor : wrong number of arguments');
    assert(vx.LayerGradient.create() instanceof vx.LayerGradient);
    assert(vx.LayerGradient.create(red, blue, {x: 1, y: 1}) instanceof vx.LayerGradient);
    assertThrows(function () { vx.LayerGradient.create(red); },
                 'js_vexel_LayerGradient_create : wrong number of arguments');
    assertEq(vx.LayerGradient.prototype.initWithColor.length, 2);
})();

(function multiplexShowsOneLayerAtATime() {
    var first = vx.LayerColor.create(red);
    var second = vx.LayerColor.create(blue);
    var multiplex = new vx.LayerMultiplex();
    assertThrows(function () { new vx.LayerMultiplex().initWithArray([first, vx.Node.create()]); },
                 'js_vexel_LayerMultiplex_initWithArray : Error processing arguments', 'a node is no layer');
    assertEq(multiplex.initWithArray([first, {}, 5, second]), true, 'elements without a native are passed over');
    assertShows(multiplex, first, 'the first layer is shown');
    show(multiplex);
    assertEq(rgb(30, 30), [255, 0, 0]);

    multiplex.switchTo('1');
    assertShows(multiplex, second, 'a numeric string is an index');
    __bind.tick();
    assertEq(rgb(30, 30), [0, 0, 255]);
    assertThrows(function () { multiplex.switchTo('next'); },
                 'js_vexel_LayerMultiplex_switchTo : Error processing arguments');
    multiplex.switchTo(7);
    multiplex.switchTo(-1);
    assertShows(multiplex, second, 'out of range changes nothing');

    multiplex.switchToAndReleaseMe(0);
    assertShows(multiplex, first);
    multiplex.switchTo(1);
    assertShows(multiplex, first, 'a released layer is not shown again');

    var third = vx.LayerColor.create(red);
    multiplex.addLayer(third);
    multiplex.addLayer(null);
    multiplex.switchTo(2);
    assertShows(multiplex, third);
    assertThrows(function () { multiplex.addLayer({}); }, 'Invalid Native Object');
    assertThrows(function () { multiplex.addLayer(5); }, 'js_vexel_LayerMultiplex_addLayer : Error processing arguments');
    assertThrows(function () { multiplex.addLayer(vx.Node.create()); },
                 'js_vexel_LayerMultiplex_addLayer : Error processing arguments', 'a node is no layer');
    assertThrows(function () { multiplex.initWithArray(null); },
                 'js_vexel_LayerMultiplex_initWithArray : Error processing arguments');
    assertThrows(function () { multiplex.initWithArray({length: 1, 0: first}); },
                 'js_vexel_LayerMultiplex_initWithArray : Error processing arguments', 'an array is needed');

    var empty = new vx.LayerMultiplex();
    assertEq(empty.initWithArray([]), true);
    assertEq(empty.getChildrenCount(), 0, 'nothing to show');
    empty.switchTo(0);
    empty.switchToAndReleaseMe(0);
})();

(function subclassesOfLayers() {
    vx.LayerColor.prototype._ctor = function () { this.init(blue, 8, 8); };
    var panel = new vx.LayerColor();
    delete vx.LayerColor.prototype._ctor;
    assertEq(panel.getContentSize(), {width: 8, height: 8}, 'the constructor ran _ctor');
    [vx.Layer, vx.LayerColor, vx.LayerGradient, vx.LayerMultiplex].forEach(function (cls) {
        assertEq(typeof cls.extend, 'function');
        assertEq(cls.prototype.hasOwnProperty('ctor'), true);
    });
})();
