// A whole screen driven from script through "vx", "jsb" and "console": a label, a menu, a polygon
// sprite, actions, a schedule and injected touches, drawn headless; the frames are compared with the
// expected ones of tests/fixtures/bindings.

var kFont = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf';
var events = [];

var scene = new vx.Scene();

var background = new vx.DrawNode();
var navy = {r: 20, g: 30, b: 80, a: 255};
background.drawPoly([{x: 0, y: 0}, {x: 64, y: 0}, {x: 64, y: 64}, {x: 0, y: 64}], navy, 0, navy);
scene.addChild(background);

var title = vx.Label.createWithTTF({fontFilePath: kFont, fontSize: 14, outlineSize: 0, glyphs: 0,
                                    customGlyphs: '', distanceFieldEnable: false}, 'Vx');
title.setPosition(32, 54);
scene.addChild(title);

// A red square that moves right twice by 12 points in 0.25 s steps.
var box = new vx.DrawNode();
var red = {r: 230, g: 40, b: 40, a: 255};
box.drawPoly([{x: 0, y: 0}, {x: 8, y: 0}, {x: 8, y: 8}, {x: 0, y: 8}], red, 0, red);
box.setPosition(4, 30);
scene.addChild(box);
box.runAction(vx.MoveBy.create(0.25, {x: 12, y: 0}).repeat(2));

// A polygon sprite traced by jsb from the square image.
var image = __core.fixture('bindings/square.png');
var shape = vx.Sprite.create();
shape.initWithPolygon(jsb.AutoPolygon.generatePolygon(image));
shape.setPosition(52, 34);
scene.addChild(shape);

// The schedule turns the title yellow after its tenth call.
var calls = 0;
title.schedule(function () {
    if (++calls === 10) {
        title.setColor({r: 255, g: 230, b: 0});
        console.log('title turned yellow');
    }
}, 0);

// The menu item drops a green square when it is tapped.
var item = vx.MenuItemFont.create('Go', function () {
    events.push('tapped');
    console.log('menu item tapped');
    var green = new vx.DrawNode();
    var g = {r: 40, g: 200, b: 60, a: 255};
    green.drawPoly([{x: 0, y: 0}, {x: 10, y: 0}, {x: 10, y: 10}, {x: 0, y: 10}], g, 0, g);
    green.setPosition(4, 44);
    scene.addChild(green);
});
var menu = vx.Menu._create(item);
menu.setPosition(32, 12);
scene.addChild(menu);

__bind.runScene(scene);
assertEq(__core.frame('core_scene_start'), '');

__bind.tick(40);
assertEq(box.getPosition(), {x: 28, y: 30}, 'the repeat moved the box twice');
assert(calls >= 10, 'the schedule ran');
assertEq(__core.frame('core_scene_moved'), '');

// A tap on the item: the GL view counts y down from the top.
__bind.touch('began', 1, 32, 52);
__bind.touch('ended', 1, 32, 52);
assertEq(events, ['tapped']);
__bind.tick(1);
assertEq(__core.frame('core_scene_tapped'), '');
assert(__bind.log().indexOf('menu item tapped') >= 0, 'console.log wrote the line');
