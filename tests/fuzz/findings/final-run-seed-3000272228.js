// vexel-script-fuzz seed 3000272228 (shared, deep, readback)
var S = new vx.Scene();
T(() => S.initWithPhysics());
__fz.runScene(S);
var o = [], n = [];
// shared
var S2 = K(new vx.Scene());
T(() => inits(S, 15));
T(() => harvest(S));
T(() => inits(S2, 7));
T(() => harvest(S2));
K(T(() => (() => { var a0 = {mass: 100, shape: jsb.Physics3DShape.createBox({x: 1, y: 1, z: 1}), originalTransform: [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 2, 0, 1]}; return jsb.Physics3DRigidBody.create(a0); })()) || T(() => (() => { return new jsb.Physics3DObject(); })()) || T(() => (() => { return new jsb.Physics3DRigidBody(); })()));
K(T(() => (() => { var a0 = {mass: 1, shape: jsb.Physics3DShape.createBox({x: 1, y: 1, z: 1}), originalTransform: [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 4, 0, 1]}; return jsb.Physics3DRigidBody.create(a0); })()) || T(() => (() => { return new jsb.Physics3DObject(); })()) || T(() => (() => { return new jsb.Physics3DRigidBody(); })()));
K(T(() => (() => { var a0 = {x: 100, y: 4, width: 2, height: 1}; return jsb.Physics3DWorld.create(a0); })()) || T(() => (() => { return new jsb.Physics3DWorld(); })()));
T(() => shared('jsb.Physics3DObject', 'setPhysicsWorld', pick('jsb.Physics3DWorld', 0), []));
K(T(() => (() => { var a0 = (pick('vxs.Bone', 6) || K(T(() => (() => { var a0 = {radius: 0.5, maxSpeed: 4, maxAcceleration: 20}; return vxs.Bone.create(a0); })()) || T(() => (() => { return vxs.Bone.create(); })()) || T(() => (() => { return new vxs.Bone(); })()))); return vxs.DisplayManager.create(a0); })()) || T(() => (() => { return new vxs.DisplayManager(); })()));
K(T(() => (() => { var a0 = (pick('vxs.Bone', 5) || K(T(() => (() => { var a0 = 'other'; return vxs.Bone.create(a0); })()) || T(() => (() => { return vxs.Bone.create(); })()) || T(() => (() => { return new vxs.Bone(); })()))); return vxs.DisplayManager.create(a0); })()) || T(() => (() => { return new vxs.DisplayManager(); })()));
K(T(() => (() => { return vxs.DecorativeDisplay.create(); })()) || T(() => (() => { return new vxs.DecorativeDisplay(); })()));
T(() => shared('vxs.DisplayManager', 'setCurrentDecorativeDisplay', pick('vxs.DecorativeDisplay', 1), []));
K(T(() => (() => { return new jsb.Mesh(); })()));
K(T(() => (() => { return new jsb.Mesh(); })()));
K(T(() => (() => { var a0 = (pick('vx.GLProgramState', 5) || K(T(() => (() => { var a0 = 'hero.json'; var a1 = 'red.png'; var a2 = 'hero'; return vx.GLProgramState.getOrCreateWithShaders(a0, a1, a2); })()) || T(() => (() => { var a0 = (pick('vx.GLProgram', 2) || K(T(() => (() => { var a0 = 'scripts/fire.pu'; var a1 = 'scripts/fire.pu'; var a2 = 'walk'; return vx.GLProgram.createWithByteArrays(a0, a1, a2); })()) || T(() => (() => { var a0 = 'hero_armature.json'; var a1 = 'scripts/swarm.pu'; return vx.GLProgram.createWithByteArrays(a0, a1); })()) || T(() => (() => { var a0 = {a: -1, b: 'red.png'}; return vx.GLProgram.createWithString(a0); })()))); return vx.GLProgramState.getOrCreateWithGLProgram(a0); })()) || T(() => (() => { return new vx.GLProgramState(); })()))); return vx.Material.createWithGLStateProgram(a0); })()) || T(() => (() => { var a0 = 'wave.v3t'; return vx.Material.createWithFilename(a0); })()) || T(() => (() => { var a0 = (pick('vx.Properties', 6) || K(T(() => (() => { var a0 = 'green.png'; return vx.Properties.createNonRefCounted(a0); })()) || T(() => (() => { return new vx.Properties(); })()))); return vx.Material.createWithProperties(a0); })()));
T(() => shared('jsb.Mesh', 'setMaterial', pick('vx.Material', 7), []));
K(T(() => (() => { return vxui.RichText.create(); })()) || T(() => (() => { return new vxui.RichText(); })()));
K(T(() => (() => { return vxui.RichText.create(); })()) || T(() => (() => { return new vxui.RichText(); })()));
K(T(() => (() => { var a0 = 1; var a1 = {r: 255, g: 255, b: 255}; var a2 = 4; var a3 = 'hero'; var a4 = 'Arial'; var a5 = 10; return vxui.RichElementText.create(a0, a1, a2, a3, a4, a5); })()) || T(() => (() => { var a0 = 0.25; var a1 = {r: 0.5, g: -1, b: 8}; var a2 = -1; var a3 = 'hero.atlas'; return vxui.RichElementImage.create(a0, a1, a2, a3); })()) || T(() => (() => { var a0 = 100; var a1 = {r: 255, g: 255, b: 255}; var a2 = 255; var a3 = (pick('vx.Node', 6) || K(T(() => (() => { var a0 = 0.25; return vx.ParticleSun.createWithTotalParticles(a0); })()) || T(() => (() => { return vxui.ImageView.create(); })()) || T(() => (() => { return new jsb.Terrain(); })()))); return vxui.RichElementCustomNode.create(a0, a1, a2, a3); })()));
T(() => shared('vxui.RichText', 'insertElement', pick('vxui.RichElement', 3), ['updateSizeAndPosition', 'update', 'updateDisplayedColor', 'updateDisplayedOpacity', 'updateTransform', 'visit']));
__fz.tick(2);
// deep
T(() => deep(() => K(T(() => (() => { var a0 = (pick('vx.Node', 1) || K(T(() => (() => { var a0 = 1; var a1 = {x: -1, y: 16}; return vx.ControlHuePicker.create(a0, a1); })()) || T(() => (() => { return vxui.HBox.create(); })()) || T(() => (() => { return vxui.TextBMFont.create(); })()))); var a1 = {x: 8, y: 100}; return vx.ControlHuePicker.create(a0, a1); })()) || T(() => (() => { return new vx.ControlHuePicker(); })())), 16383, 'addChild', 1, 1, 0));
T(() => deep(() => K(T(() => (() => { return new vxui.TextAtlas(); })()) || T(() => (() => { var a0 = 'scripts/sparks.pu'; var a1 = 'sheet.plist'; return vxui.RadioButton.create(a0, a1); })()) || T(() => (() => { return vxui.TextAtlas.createInstance(); })())), 20000, 'addChild', 0, 1, 2));
// readback
store('v', 'a\0b');
store('b\u0000\u0001', '\0');
store('v', 'a');
store('', 'a\0');
store('%', '\n');
store('ab', '\0');
checkStored();
fileCheck('\n', 'rb2.txt');
fileCheck('\0', 'rb2.txt');
fileCheck('a\0c', 'rb0.txt');
__fz.done();
