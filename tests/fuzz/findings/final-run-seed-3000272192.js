// vexel-script-fuzz seed 3000272192 (deep, reentry)
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
// deep
T(() => deep(() => K(T(() => (() => { var a0 = 'arm'; var a1 = 'height17.png'; return vx.LabelBMFont.create(a0, a1); })()) || T(() => (() => { var a0 = 'other'; return vxs.Armature.create(a0); })()) || T(() => (() => { var a0 = 3; return vx.ClippingNode.create(a0); })())), 50000, 'addChild', 1, 0, 1));
T(() => deep(() => K(T(() => (() => { return vx.GLNode.create(); })()) || T(() => (() => { return new vx.GLNode(); })())), 4000, 'addChild', 0, 0, 0));
// reentry
var d0 = delegate(1, null);
var r0 = K(T(() => (() => { var a0 = {width: 3, height: 3}; var a1 = d0; var a2 = 1; var a3 = (pick('vxui.Scale9Sprite', 6) || K(T(() => (() => { var a0 = 'materials/fire.material'; var a1 = {x: 1 / 60, y: -1, width: 4, height: 0.5}; return vxui.Scale9Sprite.createWithSpriteFrameName(a0, a1); })()) || T(() => (() => { var a0 = d0; var a1 = {x: 0, y: -1, width: 4, height: 8}; return vxui.Scale9Sprite.createWithSpriteFrame(a0, a1); })()) || T(() => (() => { var a0 = 'arm'; var a1 = {x: 4, y: -1, width: 3, height: 0.25}; return vxui.Scale9Sprite.create(a0, a1); })()))); return vxui.EditBox.create(a0, a1, a2, a3); })()) || T(() => (() => { var a0 = {width: 40, height: 16}; var a1 = 'red.png'; return vxui.EditBox.create(a0, a1); })()) || T(() => (() => { var a0 = {width: 40, height: 16}; var a1 = (pick('vxui.Scale9Sprite', 5) || K(T(() => (() => { var a0 = d0; var a1 = {x: 100, y: 0.5, width: 100, height: 1}; return vxui.Scale9Sprite.createWithSpriteFrame(a0, a1); })()) || T(() => (() => { var a0 = 'hero_armature.json'; var a1 = {x: 100, y: 4, width: 0, height: 16}; return vxui.Scale9Sprite.create(a0, a1); })()) || T(() => (() => { var a0 = (pick('vx.SpriteFrame', 7) || K(T(() => (() => { var a0 = d0; var a1 = {x: 100, y: 0.5, width: 8, height: 16}; return vx.SpriteFrame.createWithTexture(a0, a1); })()) || T(() => (() => { var a0 = 16; var a1 = {x: -1, y: 8, width: 3, height: 4}; var a2 = 4; var a3 = {x: 8, y: 1}; var a4 = {width: 3, height: 16}; return vx.SpriteFrame.create(a0, a1, a2, a3, a4); })()) || T(() => (() => { var a0 = 3; var a1 = {x: 100, y: 100, width: 16, height: 4}; return vx.SpriteFrame.create(a0, a1); })()))); return vxui.Scale9Sprite.createWithSpriteFrame(a0); })()))); var a2 = d0; return vxui.EditBox.create(a0, a1, a2); })()));
T(() => { var r = r0; return r._init(); });
T(() => { var r = r0; var a0 = {width: 0, height: 1}; var a1 = 'hero.json'; return r.initWithSizeAndBackgroundSprite(a0, a1); });
REC = r0;
T(() => r0.setDelegate(d0));
T(() => S.addChild(r0));
driveAll(r0, 343729522);
__fz.tick(2);
driveAll(r0, 343729522);
var d1 = delegate(1000, null);
var r1 = K(T(() => (() => { var a0 = {a: 3, b: 'hero_armature.json'}; var a1 = {width: 40, height: 40}; var a2 = d1; return vx.TableView.create(a0, a1, a2); })()) || T(() => (() => { return new vx.TableView(); })()));
REC = r1;
T(() => r1.setDelegate(d1));
T(() => S.addChild(r1));
driveAll(r1, 309211379);
__fz.tick(2);
__fz.done();
