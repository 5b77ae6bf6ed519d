// A clipping node's stencil replaced by a scroll view's event, which the view sends while a rich text lays it out inside the visit that queued the stencil already.
// vexel-script-fuzz seed 1032000123, reduced
var S = new vx.Scene();
__fz.runScene(S);
var clip = vx.ClippingNode.create(vx.Sprite.create('red.png'));
S.addChild(clip);
clip.addChild(vx.Sprite.create('green.png'));
var rich = vxui.RichText.create();
S.addChild(rich);
var scroll = vxui.ScrollView.create();
rich.pushBackElement(vxui.RichElementCustomNode.create(3, {r: 255, g: 255, b: 255}, 255, scroll));
scroll.addEventListener(function () { clip.setStencil(vx.Sprite.create('red.png')); });
__fz.tick(1);
rich.pushBackElement(vxui.RichElementText.create(1, {r: 255, g: 255, b: 255}, 255, 'hi', 'Arial', 10));
__fz.tick(2);
__fz.done();
