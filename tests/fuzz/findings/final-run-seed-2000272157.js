// vexel-script-fuzz seed 2000272157 (deep, reentry)
var S = new vx.Scene();
__fz.runScene(S);
var o = [], n = [];
// deep
T(() => deep(() => K(T(() => (() => { var a0 = '0'; var a1 = 'wave.v3t'; return vx.LabelAtlas._create(a0, a1); })()) || T(() => (() => { var a0 = 0.25; return vxs.BoneNode.create(a0); })()) || T(() => (() => { var a0 = 0.05; var a1 = (pick('vx.Scene', 2) || K(T(() => (() => { var a0 = 'VXAnimate3DDisplayedNotification'; var a1 = (pick('vx.Scene', 3) || K(T(() => (() => { var a0 = 0.25; var a1 = 'Arial'; return vx.TransitionMoveInR.create(a0, a1); })()) || T(() => (() => { var a0 = 0.05; var a1 = pick('vx.Scene', 4); return vx.TransitionSlideInL.create(a0, a1); })()) || T(() => (() => { var a0 = 0.25; var a1 = pick('vx.Scene', 6); return vx.TransitionSplitRows.create(a0, a1); })()))); return vx.TransitionFlipAngular.create(a0, a1); })()) || T(() => (() => { var a0 = 1; var a1 = (pick('vx.Scene', 3) || K(T(() => (() => { var a0 = 0.5; var a1 = pick('vx.Scene', 7); return vx.TransitionFlipY.create(a0, a1); })()) || T(() => (() => { var a0 = 100; var a1 = pick('vx.Scene', 1); return vx.TransitionZoomFlipX.create(a0, a1); })()) || T(() => (() => { var a0 = 3; var a1 = pick('vx.Scene', 1); return vx.TransitionSlideInT.create(a0, a1); })()))); return vx.TransitionZoomFlipX.create(a0, a1); })()) || T(() => (() => { var a0 = 8; var a1 = (pick('vx.Scene', 6) || K(T(() => (() => { var a0 = 3; var a1 = pick('vx.Scene', 2); return vx.TransitionRotoZoom.create(a0, a1); })()) || T(() => (() => { var a0 = 100; var a1 = pick('vx.Scene', 2); return vx.TransitionScene.create(a0, a1); })()) || T(() => (() => { var a0 = 1; var a1 = {x: 1, y: 0}; return vx.TransitionMoveInL.create(a0, a1); })()))); var a2 = 0.5; return vx.TransitionFlipAngular.create(a0, a1, a2); })()))); return vx.TransitionSlideInL.create(a0, a1); })())), 1000, 'addChild', 1, 1, 0));
T(() => deep(() => K(T(() => (() => { var a0 = 0.05; var a1 = (pick('vx.Scene', 5) || K(T(() => (() => { var a0 = 'fz'; var a1 = (pick('vx.Scene', 2) || K(T(() => (() => { var a0 = 16; var a1 = pick('vx.Scene', 5); return vx.TransitionScene.create(a0, a1); })()) || T(() => (() => { var a0 = 0.25; var a1 = pick('vx.Scene', 7); return vx.TransitionSlideInB.create(a0, a1); })()) || T(() => (() => { var a0 = {width: 100, height: -1}; return vx.Scene.createWithSize(a0); })()))); return vx.TransitionRotoZoom.create(a0, a1); })()) || T(() => (() => { var a0 = 100; var a1 = 'red.png'; return vx.TransitionFlipY.create(a0, a1); })()) || T(() => (() => { var a0 = {width: -1, height: 0}; return vx.Scene.createWithSize(a0); })()))); return vx.TransitionCrossFade.create(a0, a1); })()) || T(() => (() => { return new vx.TransitionCrossFade(); })())), 4000, 'addChild', 0, 1, 0));
// reentry
var d0 = delegate(4, null);
var r0 = K(T(() => (() => { var a0 = d0; var a1 = {width: 40, height: 40}; var a2 = d0; return vx.TableView.create(a0, a1, a2); })()) || T(() => (() => { return new vx.ScrollView(); })()) || T(() => (() => { var a0 = {width: 40, height: 40}; var a1 = (pick('vx.Node', 1) || K(T(() => (() => { var a0 = 100; var a1 = (pick('vx.Scene', 0) || K(T(() => (() => { var a0 = 0.25; var a1 = d0; return vx.TransitionMoveInL.create(a0, a1); })()) || T(() => (() => { var a0 = 'VXAnimate3DDisplayedNotification'; var a1 = d0; return vx.TransitionShrinkGrow.create(a0, a1); })()) || T(() => (() => { var a0 = 100; var a1 = pick('vx.Scene', 1); return vx.TransitionFadeTR.create(a0, a1); })()))); return vx.TransitionTurnOffTiles.create(a0, a1); })()) || T(() => (() => { var a0 = 2; var a1 = 'hot/'; return vx.TransitionCrossFade.create(a0, a1); })()) || T(() => (() => { var a0 = {width: 16, height: 8}; var a1 = {width: 40, height: 40}; var a2 = {width: 4, height: 0}; return vx.TableView.create(a0, a1, a2); })()))); return vx.ScrollView.create(a0, a1); })()));
T(() => { var r = r0; var a0 = {width: 8, height: 4}; return r.initWithViewSize(a0); });
T(() => { var r = r0; return r.init(); });
REC = r0;
T(() => r0.setDelegate(d0));
T(() => S.addChild(r0));
driveAll(r0, 6452411);
__fz.tick(2);
driveAll(r0, 6452411);
var d1 = delegate(8, null);
var r1 = K(T(() => (() => { var a0 = 'actions.json'; var a1 = 'sheet.plist'; var a2 = 1; return sp.SkeletonAnimation.create(a0, a1, a2); })()) || T(() => (() => { var a0 = 'arm'; var a1 = 'green.png'; return new sp.SkeletonAnimation(a0, a1); })()) || T(() => (() => { var a0 = 'hero.json'; var a1 = 'hero.atlas'; return sp.SkeletonAnimation.create(a0, a1); })()));
REC = r1;
T(() => r1.setTrackCompleteListener(d1, CBF([2, 0], 0)));
T(() => S.addChild(r1));
driveAll(r1, 1012521355);
__fz.tick(2);
driveAll(r1, 1012521355);
__fz.done();
