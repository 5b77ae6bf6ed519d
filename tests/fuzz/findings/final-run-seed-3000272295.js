// vexel-script-fuzz seed 3000272295 (api, deep, reentry)
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
// api
K(T(() => (() => { var a0 = 100; return vx.ReuseGrid.create(a0); })()) || T(() => (() => { return new vx.ReuseGrid(); })()));
T(() => harvest(pick('vx.ReuseGrid', 7)));
K(T(() => (() => { var a0 = 'VXAnimate3DDisplayedNotification'; var a1 = {x: 0, y: 4}; return vx.ControlHuePicker.create(a0, a1); })()) || T(() => (() => { return new vx.ControlHuePicker(); })()));
T(() => S.addChild(K(T(() => (() => { var a0 = (pick('vx.Node', 2) || K(T(() => (() => { return new vx.SpriteBatchNode(); })()) || T(() => (() => { var a0 = 1; var a1 = (pick('vx.Scene', 0) || K(T(() => (() => { var a0 = {width: 100, height: 0.5}; return vx.Scene.createWithSize(a0); })()) || T(() => (() => { var a0 = 1; var a1 = 16; return vx.TransitionTurnOffTiles.create(a0, a1); })()) || T(() => (() => { var a0 = 1 / 60; var a1 = pick('vx.Scene', 0); var a2 = 0.5; return vx.TransitionFlipY.create(a0, a1, a2); })()))); return vx.TransitionFade.create(a0, a1); })()) || T(() => (() => { return vxui.HBox.create(); })()))); var a1 = 'mesh.geom'; return vx.ControlHuePicker.create(a0, a1); })()) || T(() => (() => { return new vx.ControlHuePicker(); })()))));
T(() => { var r = pick('vx.ControlHuePicker', 1); var a0 = 8; var a1 = false; return K(r.removeChildByTag(a0, a1)); });
T(() => { var r = pick('vx.ReuseGrid', 6); var a0 = 1e-300; return K(r.step(a0)); });
T(() => { var r = pick('vx.ReuseGrid', 3); var a0 = 1; return K(r.step(a0)); });
T(() => { var r = pick('vx.ReuseGrid', 5); var a0 = pick('vx.Node', 6); return K(r.startWithTarget(a0)); });
T(() => { var r = pick('vx.ReuseGrid', 2); return K(r.release()); });
T(() => { var a0 = hostile(0, 1e300, null, 1); return K(vx.ReuseGrid.create(a0)); });
T(() => { var r = pick('vx.ReuseGrid', 6); return K(r.isDone()); });
T(() => { var r = pick('vx.ReuseGrid', 1); return K(r.release()); });
T(() => { var r = pick('vx.ReuseGrid', 2); return K(r.clone()); });
T(() => { var r = pick('vx.ReuseGrid', 1); var a0 = 0.5; return K(r.update(a0)); });
T(() => { var a0 = 3; var a1 = 'mesh.geom'; return K(vx.ReuseGrid.create(a0, a1)); });
T(() => { var r = pick('vx.ControlHuePicker', 2); return K(r.getNormalizedPosition()); });
T(() => { var r = pick('vx.ReuseGrid', 4); return K(r.step()); });
T(() => { var a0 = 0.25; return K(vx.ReuseGrid.create(a0)); });
T(() => { var r = pick('vx.ControlHuePicker', 4); return K(r.getOpacity()); });
T(() => { var a0 = 8; return K(vx.ReuseGrid.create(a0)); });
__fz.tick(2);
T(() => { var r = pick('vx.ReuseGrid', 5); return K(r.getTarget()); });
__fz.tick(1);
T(() => { var r = pick('vx.ReuseGrid', 6); return K(r.stop()); });
T(() => { var r = pick('vx.ReuseGrid', 5); return K(r.stop()); });
T(() => { var r = pick('vx.ControlHuePicker', 7); var a0 = {x: 1, y: 8, z: 1e300}; return K(r.setPosition3D(a0)); });
T(() => { var r = pick('vx.ReuseGrid', 0); return K(r.startWithTarget()); });
T(() => { var a0 = pick('vx.Node', 4); var a1 = {x: 0.25, y: 0}; return K(vx.ControlHuePicker.create(a0, a1)); });
T(() => { var a0 = pick('vx.Node', 1); var a1 = {x: 0.5, y: -1}; return K(vx.ControlHuePicker.create(a0, a1)); });
__fz.tick(2);
// deep
T(() => deep(() => K(T(() => (() => { var a0 = 'beep.wav'; var a1 = {mass: -1, shape: jsb.Physics3DShape.createBox({x: 1, y: 1, z: 1}), originalTransform: [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0, 1]}; var a2 = 2; return vx.TableView.create(a0, a1, a2); })()) || T(() => (() => { return new vx.TableView(); })())), 20000, 'addChild', 0, 0, 0));
T(() => deep(() => K(T(() => (() => { var a0 = 8; var a1 = (pick('vx.Scene', 4) || K(T(() => (() => { var a0 = 16; var a1 = (pick('vx.Scene', 3) || K(T(() => (() => { var a0 = 4; var a1 = pick('vx.Scene', 7); var a2 = {x: 0, y: -1, z: 0}; return vx.TransitionFlipX.create(a0, a1, a2); })()) || T(() => (() => { var a0 = 4; var a1 = pick('vx.Scene', 5); return vx.TransitionZoomFlipY.create(a0, a1); })()) || T(() => (() => { var a0 = {radius: 0.5, maxSpeed: 4, maxAcceleration: 20}; var a1 = pick('vx.Scene', 2); return vx.TransitionSlideInR.create(a0, a1); })()))); return vx.TransitionFadeBL.create(a0, a1); })()) || T(() => (() => { var a0 = -1; var a1 = (pick('vx.Scene', 4) || K(T(() => (() => { var a0 = 100; var a1 = pick('vx.Scene', 4); return vx.TransitionSlideInT.create(a0, a1); })()) || T(() => (() => { var a0 = 0; var a1 = pick('vx.Scene', 7); return vx.TransitionProgressRadialCW.create(a0, a1); })()) || T(() => (() => { var a0 = {width: 40, height: 40}; var a1 = pick('vx.Scene', 7); return vx.TransitionZoomFlipAngular.create(a0, a1); })()))); return vx.TransitionFade.create(a0, a1); })()) || T(() => (() => { var a0 = 8; var a1 = (pick('vx.Scene', 3) || K(T(() => (() => { var a0 = 4; var a1 = pick('vx.Scene', 4); return vx.TransitionZoomFlipY.create(a0, a1); })()) || T(() => (() => { var a0 = 0.5; var a1 = 'hot/'; return vx.TransitionFadeTR.create(a0, a1); })()) || T(() => (() => { return vx.Scene.create(); })()))); return vx.TransitionFadeDown.create(a0, a1); })()))); return vx.TransitionFadeDown.create(a0, a1); })()) || T(() => (() => { return new vx.TransitionFadeDown(); })())), 4000, 'addChild', 0, 0, 0));
// reentry
var d0 = delegate(4, null);
var r0 = K(T(() => (() => { var a0 = 'missing.png'; var a1 = 'hero.png'; var a2 = 0.5; return new sp.SkeletonAnimation(a0, a1, a2); })()) || T(() => (() => { var a0 = 'hero.json'; var a1 = 'hero.atlas'; return sp.SkeletonAnimation.create(a0, a1); })()) || T(() => (() => { var a0 = 'hero.json'; var a1 = 'walk'; var a2 = 100; return sp.SkeletonAnimation.create(a0, a1, a2); })()));
T(() => { var r = r0; return r.initialize(); });
REC = r0;
T(() => r0.setCompleteListener(d0));
T(() => S.addChild(r0));
driveAll(r0, 438698344);
__fz.tick(2);
driveAll(r0, 438698344);
__fz.done();
