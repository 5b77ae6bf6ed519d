// A GL node's draw runs in the middle of the render, after the nodes drawn after it have queued
// their draws: a label atlas made longer than its atlas there, and a sprite given other geometry
// there (another polygon, then its quad again), left those queued draws reading the quads and
// triangles given up.
var S = new vx.Scene();
__fz.runScene(S);
var label = vx.LabelAtlas._create('0', 'red.png', 1, 1, 48);
var polygon = jsb.AutoPolygon.generatePolygon('cape.png');
if (!(polygon.getVertCount() > 0)) throw new Error('no outline: ' + polygon.getVertCount());
var sprite = vx.Sprite.create('cape.png');
sprite.setPolygonInfo(polygon);
// Drawn with the later group: its triangles are read as the frame draws, not as its draw is queued.
sprite.setGlobalZOrder(1);
var step = 0;
var node = new vx.GLNode();
node.draw = function () {
    if (step === 1) label.setString(new Array(301).join('0'));
    if (step === 2) sprite.setPolygonInfo(polygon);
    if (step === 3) sprite.setTextureRect({x: 0, y: 0, width: 64, height: 64});
};
S.addChild(node, 0);
S.addChild(label, 1);
S.addChild(sprite, 1);
for (step = 0; step < 5; ++step) __fz.tick(1);
S.removeAllChildren();
node = label = sprite = polygon = null;
__fz.gc();
__fz.tick(1);
__fz.done();
