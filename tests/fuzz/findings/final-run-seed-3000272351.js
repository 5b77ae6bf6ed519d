// vexel-script-fuzz seed 3000272351 (api, deep)
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
// api
K(T(() => (() => { var a0 = (pick('vx.Properties', 3) || K(T(() => (() => { var a0 = 'hero'; return vx.Properties.createNonRefCounted(a0); })()) || T(() => (() => { return new vx.Properties(); })()))); return vx.Material.createWithProperties(a0); })()) || T(() => (() => { var a0 = (pick('vx.GLProgramState', 1) || K(T(() => (() => { var a0 = (pick('vx.GLProgram', 0) || K(T(() => (() => { var a0 = 'Arial'; var a1 = 'hero.json'; return vx.GLProgram.createWithByteArrays(a0, a1); })()) || T(() => (() => { var a0 = {x: 0.5, y: 16, width: 1, height: 3}; return vx.GLProgram.create(a0); })()) || T(() => (() => { var a0 = function () { return true; }; return vx.GLProgram.createWithString(a0); })()))); return vx.GLProgramState.getOrCreateWithGLProgram(a0); })()) || T(() => (() => { var a0 = 'red.png'; return vx.GLProgramState.create(a0); })()) || T(() => (() => { var a0 = 'sheet.plist'; var a1 = 'actions.json'; var a2 = 'materials/fire.material'; return vx.GLProgramState.getOrCreateWithShaders(a0, a1, a2); })()))); return vx.Material.createWithGLStateProgram(a0); })()) || T(() => (() => { return new vx.Technique(); })()));
T(() => harvest(pick('vx.RenderState', 0)));
K(T(() => (() => { return new vxs.ColliderBody(); })()));
K(T(() => (() => { return new vxs.ColliderBody(); })()));
K(T(() => (() => { var a0 = 4; var a1 = {width: 1, height: 2147483648}; var a2 = 1; var a3 = true; return vx.ShatteredTiles3D.create(a0, a1, a2, a3); })()) || T(() => (() => { return new vx.ShatteredTiles3D(); })()));
T(() => { var r = pick('vxs.ColliderBody', 4); return K(r.getCalculatedVertexList()); });
T(() => { return K(jsb.AudioProfile()); });
T(() => { var r = pick('vxs.ColliderBody', 2); return K(r.getCalculatedVertexList()); });
T(() => { var r = pick('vx.RenderState', 0); var a0 = pick('vx.RenderState', 7); return K(r.getTopmost(a0)); });
T(() => { return K(jsb.Physics3DSliderConstraint()); });
T(() => { var r = pick('vxs.ColliderBody', 0); return K(r.getCalculatedVertexList()); });
T(() => { var r = pick('vx.ShatteredTiles3D', 1); return K(r.getDuration()); });
T(() => { var r = pick('vx.RenderState', 4); return K(r.getTexture()); });
T(() => { var r = pick('vxs.ColliderBody', 6); return K(r.getCalculatedVertexList()); });
T(() => { var r = pick('vxs.ColliderBody', 6); return K(r.getCalculatedVertexList()); });
__fz.tick(2);
// deep
T(() => deep(() => K(T(() => (() => { var a0 = 'hero.json'; var a1 = 'hero.atlas'; return sp.SkeletonAnimation.create(a0, a1); })()) || T(() => (() => { var a0 = 4; return vx.ParticleMeteor.createWithTotalParticles(a0); })()) || T(() => (() => { var a0 = 'height17.png'; var a1 = 'beep.wav'; return vxui.RadioButton.create(a0, a1); })())), 16383, 'addChild', 1, 1, 0));
T(() => deep(() => K(T(() => (() => { var a0 = 'a'; return vxui.LoadingBar.create(a0); })()) || T(() => (() => { var a0 = 'walk'; return vxui.Button.create(a0); })()) || T(() => (() => { var a0 = 0.05; var a1 = (pick('vx.Scene', 4) || K(T(() => (() => { var a0 = 0; var a1 = 'hot/'; return vx.TransitionMoveInT.create(a0, a1); })()) || T(() => (() => { var a0 = 8; var a1 = (pick('vx.Scene', 1) || K(T(() => (() => { var a0 = 1; var a1 = pick('vx.Scene', 6); return vx.TransitionFadeTR.create(a0, a1); })()) || T(() => (() => { var a0 = 2; var a1 = 1; return vx.TransitionSlideInB.create(a0, a1); })()) || T(() => (() => { var a0 = 0; var a1 = pick('vx.Scene', 7); return vx.TransitionProgress.create(a0, a1); })()))); return vx.TransitionFadeUp.create(a0, a1); })()) || T(() => (() => { var a0 = -1; var a1 = 16; return vx.TransitionJumpZoom.create(a0, a1); })()))); return vx.TransitionFadeDown.create(a0, a1); })())), 16385, 'addChild', 0, 1, 1));
__fz.done();
