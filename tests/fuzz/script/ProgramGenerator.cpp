#include "tests/fuzz/script/ProgramGenerator.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

#include "tests/fuzz/script/ApiFamilies.h"
#include "tests/fuzz/script/FuzzRandom.h"

namespace vexel_fuzz {

namespace {

// One bound class, or a group of them used alike. In the statements, "@" is the object itself,
// "{tag}" another object that carries the tag, "CB" a callback that runs destructive operations,
// "W" the scene's 3D world and "S" the running scene.
struct Kind {
    const char* name;
    const char* family;
    std::vector<const char*> tags;
    std::vector<const char*> makes;
    std::vector<const char*> places;
    std::vector<const char*> links;
    std::vector<const char*> drives;
    std::vector<const char*> destroys;
};

const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> table = {
        {"node", "core", {"node"},
         {"new vx.Node()", "vx.Node.create()", "vx.Layer.create()"},
         {"S.addChild(@)", "{node}.addChild(@)", "S.addChild(@, 3)"},
         {"@.runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(CB)))",
          "@.scheduleOnce(CB, 0.02)", "@.schedule(CB, 0)", "@.setOnExitCallback(CB)", "@.setOnEnterCallback(CB)",
          "touchListener(@, CB)", "keyListener(@, CB)", "customListener(CB, @)",
          "@.runAction(vx.TargetedAction.create({node}, vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(CB))))",
          "@.runAction(vx.Speed.create(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(CB)), 2))",
          "@.runAction(vx.Follow.create({node}))", "scheduler().schedule(CB, @, 0, 3, 0, false, 'k')",
          "vx.Director.getInstance().getTextureCache().addImageAsync('green.png', CB)"},
         {"@.setPosition(32, 32)", "vx.Director.getInstance().getActionManager().resumeTarget(@)"},
         {}},
        {"sprite", "core", {"node"},
         {"vx.Sprite.create('red.png')", "new vx.Sprite('green.png')"},
         {"S.addChild(@)", "{node}.addChild(@)"},
         {"@.runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 4, y: 0}), vx.CallFunc.create(CB)))",
          "touchListener(@, CB)"},
         {"@.setPosition(30, 30)"},
         {"@.initWithFile('green.png')", "@.setTexture(null)"}},
        {"particles", "core", {"node"},
         {"vx.ParticleSystem.create({maxParticles: 12, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'})"},
         {"S.addChild(@)", "{node}.addChild(@)"},
         {"@.setAutoRemoveOnFinish(true)"},
         {"@.resetSystem()", "@.stopSystem()"},
         {"@.setTotalParticles(0)"}},
        {"widget", "ui", {"node", "widget"},
         {"vxui.Button.create('red.png')", "vxui.Layout.create()", "vxui.ScrollView.create()", "vxui.ListView.create()",
          "vxui.CheckBox.create('red.png', 'green.png')", "vxui.Slider.create()", "vxui.ImageView.create('red.png')"},
         {"S.addChild(@)", "{widget}.addChild(@)", "{node}.addChild(@)"},
         {"@.addTouchEventListener(CB)", "@.addTouchEventListener(CB, {})", "@.addClickEventListener(CB)",
          "@.addEventListener(CB)", "@.addEventListener(CB, {})", "callbacksComponent(@)"},
         {"place(@)", "tap(@)", "drag(@)"},
         {"@.setTouchEnabled(false)", "@.setEnabled(false)", "@.removeComponent('JSB_Callbacks')",
          "@.addTouchEventListener(null)"}},
        {"editbox", "ui", {"node", "widget", "editbox"},
         {"vxui.EditBox.create({width: 40, height: 16}, 'red.png')"},
         {"S.addChild(@)", "{widget}.addChild(@)"},
         {"@.setDelegate({editBoxEditingDidBegin: CB, editBoxTextChanged: CB, editBoxEditingDidEnd: CB, editBoxReturn: CB})",
          "@.setDelegate({editBoxEditingDidEnd: CB})", "@.setDelegate({editBoxReturn: CB})"},
         {"place(@)", "tap(@)", "__fz.type('ab')", "__fz.type('\\n')", "__fz.closeKeyboard()", "@.setString('x')"},
         {"@.setDelegate({})", "@.setDelegate({editBoxReturn: function () {}})", "@.removeComponent('JSB_Callbacks')",
          "@.initWithSizeAndBackgroundSprite({width: 30, height: 12}, 'green.png')"}},
        {"textfield", "ui", {"node", "widget", "textfield"},
         {"vxui.TextField.create('name', 'Arial', 12)", "new vxui.TextField()"},
         {"S.addChild(@)", "{widget}.addChild(@)"},
         {"@.addEventListener(CB)", "@.addEventListener(CB, {})"},
         {"place(@)", "@.attachWithIME()", "@.detachWithIME()", "tap(@)", "__fz.type('q')", "__fz.type('\\b')",
          "@.setMaxLengthEnabled(true)"},
         {"@.detachWithIME()", "@.attachWithIME()", "@.setString('')"}},
        {"extscroll", "ext", {"node", "extscroll"},
         {"vx.ScrollView.create({width: 40, height: 40})", "vx.ScrollView.create({width: 40, height: 40}, vx.Node.create())"},
         {"S.addChild(@)", "{node}.addChild(@)"},
         {"@.setDelegate({scrollViewDidScroll: CB, scrollViewDidZoom: CB})"},
         {"@.setContentOffset({x: 0, y: -5})", "@.setContentOffset({x: -3, y: 2}, true)", "drag(@)", "@.setZoomScale(2)"},
         {"@.setUserObject(null)", "@.setUserObject(vx.Node.create())", "@.setDelegate({})", "@.setContainer(vx.Node.create())"}},
        {"exttable", "ext", {"node", "extscroll", "exttable"},
         {"vx.TableView.create(dataSource(CB), {width: 40, height: 40})",
          "(function () { var t = new vx.TableView(); t._init(dataSource(CB), {width: 40, height: 40}); return t; })()"},
         {"S.addChild(@)", "{node}.addChild(@)"},
         {"@.setDelegate({tableCellTouched: CB, tableCellWillRecycle: CB, scrollViewDidScroll: CB})",
          "@.setDataSource(dataSource(CB))"},
         {"@.reloadData()", "@.setContentOffset({x: 0, y: -12})", "tap(@)", "drag(@)", "@.cellAtIndex(0)",
          "@.updateCellAtIndex(1)", "@.removeCellAtIndex(0)", "@.insertCellAtIndex(0)"},
         {"@.setUserObject(null)", "@.setUserObject(vx.Node.create())", "@.setDataSource({})", "@.setDelegate({})"}},
        {"control", "ext", {"node", "control"},
         {"vx.Control.create()", "vx.ControlButton.create('go', 'Arial', 12)",
          "vx.ControlSlider.create('red.png', 'green.png', 'red.png')", "new vx.Control()"},
         {"S.addChild(@)", "{node}.addChild(@)"},
         {"@.addTargetWithActionForControlEvents({}, CB, 511)", "@.addTargetWithActionForControlEvents(null, CB, 1)"},
         {"@.sendActionsForControlEvents(1)", "@.sendActionsForControlEvents(511)", "place(@)", "tap(@)", "drag(@)"},
         {"@.setUserObject(null)", "@.setUserObject(vx.Node.create())", "@.removeTargetWithActionForControlEvents({}, function () {}, 511)",
          "@.setEnabled(false)", "@.init()"}},
        {"armature", "studio", {"node", "armature"},
         {"vxs.Armature.create('hero')", "new vxs.Armature('hero')"},
         {"S.addChild(@)", "{node}.addChild(@)"},
         {"@.getAnimation().setMovementEventCallFunc(CB)", "@.getAnimation().setFrameEventCallFunc(CB, {})",
          "@.getAnimation().setMovementEventCallFunc(CB, {})"},
         {"@.getAnimation().play('walk')", "@.getAnimation().play('wave')", "@.getAnimation().playWithIndex(1)",
          "@.getAnimation().gotoAndPlay(4)", "@.update(0.1)", "@.getBone('arm').getDisplayManager().getCurrentDecorativeDisplay()",
          "@.getAnimation().getCurrentMovementID()", "@.getBone('arm').changeDisplayWithIndex(1, true)"},
         {"@.getBone('arm').getDisplayManager().initDisplayList(null)", "@.getBone('arm').removeDisplay(0)",
          "@.getBone('arm').removeDisplay(1)", "@.getBone('arm').getDisplayManager().init(vxs.Bone.create('other'))",
          "@.getBone('arm').getDisplayManager().setCurrentDecorativeDisplay(vxs.DecorativeDisplay.create())",
          "@.getBone('arm').addDisplay(vxs.Skin.create('red.png'), 0)", "@.getAnimation().setAnimationData(vxs.AnimationData.create())",
          "vxs.ArmatureDataManager.getInstance().removeAnimationData('hero')",
          "@.getAnimation().setAnimationData(vxs.ArmatureDataManager.getInstance().getAnimationData('hero'))",
          "@.init('hero')", "@.removeBone(@.getBone('arm'), true)", "@.getAnimation().stop()"}},
        {"timeline", "studio", {"timeline"},
         {"timeline({node}, false)", "timeline({node}, true)"},
         {"{actiontimeline}.addTimeline(@)", ""},
         {},
         {"@.gotoFrame(3)", "@.stepToFrame(6)", "@.getActionTimeline()", "@.getNode()"},
         {"@.setNode(null)", "@.removeFrame(@.getFrames()[0])", "{actiontimeline}.removeTimeline(@)", "@.release()",
          "@.setActionTimeline(null)"}},
        {"actiontimeline", "studio", {"actiontimeline"},
         {"actionTimeline(false)", "actionTimeline(true)"},
         {"{node}.runAction(@)", ""},
         {"@.setFrameEventCallFunc(CB)", "@.setLastFrameCallFunc(CB)", "@.addFrameEndCallFunc(2, 'end', CB)"},
         {"@.gotoFrameAndPlay(0, true)", "@.step(1 / 60)", "@.step(0.2)", "@.gotoFrameAndPause(5)", "@.setCurrentFrame(7)"},
         {"@.clearFrameEventCallFunc()", "@.release()", "@.removeTimeline(@.getTimelines()[0])",
          "@.clearFrameEndCallFuncs()", "@.setFrameEventCallFunc(function () {})"}},
        {"frame", "studio", {"frame"},
         {"keyframe('EventFrame', false)", "keyframe('EventFrame', true)", "keyframe('PositionFrame', true)",
          "keyframe('VisibleFrame', false)"},
         {"{timeline}.addFrame(@)", "@.setNode({node})"},
         {},
         {"@.getTimeline()", "@.getTimeline() && @.getTimeline().getActionTimeline()", "@.getNode()", "@.clone()"},
         {"@.setNode(null)", "@.release()", "@.setTimeline(null)"}},
        {"spine", "spine", {"node", "spine"},
         {"new sp.SkeletonAnimation('hero.json', 'hero.atlas')", "sp.SkeletonAnimation.create('hero.json', 'hero.atlas', 1)"},
         {"S.addChild(@)", "{node}.addChild(@)"},
         {"@.setEndListener(CB)", "@.setCompleteListener(CB)", "@.setEventListener(CB)", "@.setStartListener(CB)",
          "@.setTrackEndListener(@.getCurrent(0), CB)"},
         {"@.setAnimation(0, 'walk', true)", "@.setAnimation(0, 'idle', false)", "@.addAnimation(0, 'idle', false)",
          "@.update(0.3)", "@.update(1.5)", "@.clearTracks()", "@.clearTrack(0)", "@.setSkin('red')",
          "@.setAttachment('head', 'face')", "@.setMix('walk', 'idle', 0.2)", "@.setTimeScale(8)", "@.setToSetupPose()",
          "@.setDebugBonesEnabled(true)", "@.setDebugSlotsEnabled(true)", "@.updateWorldTransform()",
          "@.findBone('arm')", "@.getAttachment('head', 'face')"},
         {"@.initWithFile('hero.json', 'hero.atlas')", "@.clearTracks()", "@.clearTrack(0)", "@.setEndListener(null)",
          "@.setAnimation(0, 'walk', false)", "@.setSkin('missing')", "@.setAttachment('head', '')",
          "@.setAttachment('cape', 'missing')", "@.setTimeScale(-1)", "@.setMix('walk', 'missing', 1)",
          "@.setSlotsToSetupPose()", "@.setBonesToSetupPose()"}},
        {"cpspace", "cp", {"cpspace"},
         {"space()"},
         {""},
         {"@.addCollisionHandler(0, 0, CB, CB, CB, CB)", "@.addCollisionHandler(1, 2, CB, null, null, CB)",
          "@.addPostStepCallback(CB)", "cp.spaceAddCollisionHandler(@.getHandle(), 0, 0, CB, CB, null, null)"},
         {"@.step(1 / 60)", "steps(@, 8)", "@.bbQuery(cp.bBNew(-40, -40, 40, 40), 4294967295, 0, CB)",
          "@.eachBody(CB)", "@.pointQuery({x: 0, y: 2}, 4294967295, 0, CB)", "cp.spaceStep(@.getHandle(), 1 / 60)"},
         {"@.destroy()", "cp.spaceFree(@.getHandle())", "cp.spaceDestroy(@.getHandle())", "@.removeBody({cpbody})",
          "@.removeShape({cpshape})", "@.removeConstraint({cpjoint})", "@.addPostStepCallback(CB)",
          "@.setIterations(2147483647)", "cp.spaceInit(@.getHandle())", "@.removeCollisionHandler(0, 0)"}},
        {"cpbody", "cp", {"cpbody"},
         {"new cp.Body(1, cp.momentForCircle(1, 0, 4, {x: 0, y: 0}))", "new cp.Body(Infinity, Infinity)"},
         {"{cpspace}.addBody(@)", "{cpspace}.addBody(@)", ""},
         {},
         {"@.setPos({x: 0, y: 6})", "@.sleep()", "@.activate()", "cp.bodySleep(@.getHandle())",
          "@.applyImpulse({x: 1e30, y: 0}, {x: 0, y: 0})", "@.setVel({x: 1e300, y: 0})", "@.setPos({x: 1e300, y: 0})",
          "@.setAngVel(1e300)"},
         {"{cpspace}.removeBody(@)", "cp.bodyFree(@.getHandle())", "@.sleep()", "@.destroy()"}},
        {"cpshape", "cp", {"cpshape"},
         {"new cp.CircleShape({cpbody}, 4, {x: 0, y: 0})", "new cp.SegmentShape({cpspace}.getStaticBody(), {x: -40, y: 0}, {x: 40, y: 0}, 1)",
          "new cp.BoxShape({cpbody}, 4, 4)"},
         {"{cpspace}.addShape(@)"},
         {},
         {"@.setCollisionType(1)", "@.setCollisionType(2)", "@.setSensor(true)"},
         {"{cpspace}.removeShape(@)", "cp.shapeFree(@.getHandle())", "@.destroy()"}},
        {"cpjoint", "cp", {"cpjoint"},
         {"new cp.PinJoint({cpbody}, {cpbody}, {x: 0, y: 0}, {x: 0, y: 0})", "new cp.PivotJoint({cpbody}, {cpbody}, {x: 0, y: 0})",
          "new cp.GearJoint({cpbody}, {cpbody}, 0, 0)", "new cp.GrooveJoint({cpbody}, {cpbody}, {x: 0, y: 0}, {x: 0, y: 0}, {x: 0, y: 0})",
          "new cp.SlideJoint({cpbody}, {cpbody}, {x: 0, y: 0}, {x: 1, y: 0}, 0, 2)"},
         {"{cpspace}.addConstraint(@)"},
         {},
         {"@.setMaxForce(1e300)", "@.activateBodies()"},
         {"{cpspace}.removeConstraint(@)", "cp.constraintFree(@.getHandle())", "@.destroy()"}},
        {"physicssprite", "cp", {"node", "physicssprite"},
         {"vx.PhysicsSprite.create('red.png')"},
         {"S.addChild(@)"},
         {"@._setCPBody({cpbody}.getHandle())"},
         {"@.getCPBody()", "@.getPosition()"},
         {"@._setCPBody(cp.bodyNew(1, 1))"}},
        {"body3d", "physics3d", {"body3d"},
         {"body3d(1, 0, 3)", "body3d(0, 0, 0)", "body3d(1, 0.5, 5)"},
         {"W().addPhysics3DObject(@)", "W().addPhysics3DObject(@)", ""},
         {"@.setCollisionCallback(CB, null)", "@.setCollisionCallback(CB, {})"},
         {"W().stepSimulate(1 / 60)", "steps3d(10)", "@.applyImpulse({x: 0, y: 1e30, z: 0}, {x: 0, y: 0, z: 0})"},
         {"W().removePhysics3DObject(@)", "W().removeAllPhysics3DObjects()", "@.setActive(false)"}},
        {"component3d", "physics3d", {"component3d"},
         {"component3d({body3d})"},
         {""},
         {},
         {"@.syncNodeToPhysics()", "@.syncPhysicsToNode()"},
         {"@.getOwner().removeComponent(@)", "@.setEnabled(false)", "@.getOwner().removeFromParent()",
          "@.setPhysics3DObject(null)", "@.setEnabled(true)"}},
        {"joint3d", "physics3d", {"joint3d"},
         {"jsb.Physics3DPointToPointConstraint.create({body3d}, {body3d}, {x: 0, y: -1, z: 0}, {x: 0, y: 1, z: 0})",
          "jsb.Physics3DHingeConstraint.create({body3d}, {body3d}, {x: 0, y: -1, z: 0}, {x: 0, y: 1, z: 0}, {x: 0, y: 0, z: 1}, {x: 0, y: 0, z: 1})"},
         {"W().addPhysics3DConstraint(@)", "W().addPhysics3DConstraint(@, true)"},
         {},
         {"W().stepSimulate(1 / 60)"},
         {"W().removePhysics3DConstraint(@)", "W().removeAllPhysics3DConstraints()", "@.setEnabled(false)"}},
        {"parallax", "view", {"node", "parallax"},
         {"vx.ParallaxNode.create()"},
         {"S.addChild(@)", "{node}.addChild(@)"},
         {"@.addChild({node}, 1, {x: 0.5, y: 0.5}, {x: 2, y: 0})", "@.addChild(vx.Sprite.create('red.png'), 2, {x: 2, y: 1}, {x: 0, y: 3})"},
         {"@.setPosition(10, 4)", "__fz.tick(1)", "@.getParallaxArray()"},
         {"@.removeAllChildrenWithCleanup(true)", "@.removeAllChildren()"}},
        {"clipping", "view", {"node", "clipping"},
         {"vx.ClippingNode.create(vx.Sprite.create('red.png'))", "vx.ClippingNode.create()", "new vx.ClippingNode()"},
         {"S.addChild(@)", "{node}.addChild(@)"},
         {"@.setStencil({node})", "@.addChild(vx.Sprite.create('green.png'))"},
         {"@.setInverted(true)", "@.setAlphaThreshold(0.5)", "__fz.tick(1)"},
         {"@.setStencil(null)", "@.getStencil() && @.getStencil().removeFromParent()", "@.getStencil() && @.getStencil().release()",
          "@.init()"}},
        {"rendertexture", "view", {"node", "rendertexture"},
         {"vx.RenderTexture.create(16, 16)", "vx.RenderTexture.create(8, 8)"},
         {"S.addChild(@)", ""},
         {"@.saveToFile('rt.png', 0, true, CB)", "@.saveToFile('rt.jpg', true, CB)"},
         {"rtDraw(@, {node})", "@.begin()", "@.end()", "@.beginWithClear(1, 0, 0, 1)", "@.setAutoDraw(true)", "@.newImage()",
          "@.clear(0, 0, 0, 1)"},
         {"@.setSprite(null)", "@.setSprite(vx.Sprite.create('red.png'))", "@.initWithWidthAndHeight(4, 4, 2)",
          "@.getSprite() && @.getSprite().removeFromParent()"}},
        {"menu", "view", {"node", "menu"},
         {"menu(CB, false)", "menu(CB, true)"},
         {"S.addChild(@)", "{node}.addChild(@)"},
         {"@.getChildren()[0].setCallback(CB)"},
         {"tapItem(@)", "@.alignItemsVertically()", "@.setEnabled(true)", "@.getChildren()[0].activate()"},
         {"@.setEnabled(false)", "@.removeAllChildren()", "@.getChildren()[0].removeFromParent()", "@.getChildren()[0].setCallback(null)",
          "@.getChildren()[0].setEnabled(false)", "@.getChildren()[0].unselected()"}},
        {"custom", "view", {"custom"},
         {"vx.Director.getInstance().getEventDispatcher().addCustomListener('fz', CB)", "customListener(CB, {node})",
          "customListener(CB, null)"},
         {""},
         {},
         {"fire()", "@.setEnabled(true)"},
         {"dispatcher().removeEventListener(@)", "dispatcher().removeCustomListeners('fz')", "@.setEnabled(false)",
          "dispatcher().setEnabled(false)", "dispatcher().setEnabled(true)"}},
        {"scene", "view", {"node", "scene"},
         {"new vx.Scene()", "vx.Scene.create()"},
         {"vx.Director.getInstance().pushScene(@)", "vx.Director.getInstance().replaceScene(vx.TransitionFade.create(0.05, @))",
          "vx.Director.getInstance().replaceScene(@)", ""},
         {"@.setOnEnterCallback(CB)", "@.setOnExitCallback(CB)",
          "@.runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(CB)))"},
         {"vx.Director.getInstance().replaceScene(vx.TransitionCrossFade.create(0.05, @))",
          "vx.Director.getInstance().pushScene(vx.TransitionSlideInL.create(0.05, @))", "__fz.tick(2)"},
         {"vx.Director.getInstance().replaceScene(@)", "vx.Director.getInstance().replaceScene(S)", "@.removeAllChildren()",
          "@.cleanup()"}},
        {"pageview", "ui", {"node", "widget", "pageview"},
         {"pages(2)", "pages(3)"},
         {"S.addChild(@)", "{widget}.addChild(@)"},
         {"@.addEventListener(CB)", "@.getPage(0) && @.getPage(0).addTouchEventListener(CB)"},
         {"@.scrollToPage(1)", "@.setCurPageIndex(0)", "drag(@)", "__fz.tick(3)", "@.addPage(vxui.Layout.create())"},
         {"@.removePageAtIndex(0)", "@.removeAllPages()", "@.removePage(@.getPage(1))", "@.insertPage(vxui.Layout.create(), 0)"}},
        {"richtext", "ui", {"node", "widget", "richtext"},
         {"vxui.RichText.create()"},
         {"S.addChild(@)", "{widget}.addChild(@)"},
         {"@.pushBackElement(vxui.RichElementCustomNode.create(3, {r: 255, g: 255, b: 255}, 255, {node}))"},
         {"@.pushBackElement(vxui.RichElementText.create(1, {r: 255, g: 255, b: 255}, 255, 'hi', 'Arial', 10))",
          "@.pushBackElement(vxui.RichElementImage.create(2, {r: 255, g: 255, b: 255}, 255, 'red.png'))", "@.formatText()",
          "__fz.tick(1)"},
         {"@.removeElement(0)", "@.removeElement(1)", "@.removeAllChildren()"}},
        {"camera", "3d", {"node", "camera"},
         {"vx.Camera.createOrthographic(64, 64, 1, 100)", "vx.Camera.createPerspective(60, 1, 1, 100)"},
         {"S.addChild(@)", "{node}.addChild(@)"},
         {"@.runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(CB)))"},
         {"@.setCameraFlag(2)", "@.setCameraFlag(1)", "@.setDepth(3)", "__fz.tick(1)", "jsb.BillBoard.create('red.png') && S.addChild(jsb.BillBoard.create('red.png'))"},
         {"@.removeFromParent()", "@.setCameraFlag(4)"}},
        {"tilemap", "view", {"node", "tilemap"},
         {"tilemap()"},
         {"S.addChild(@)", "{node}.addChild(@)"},
         {"@.getLayer('ground').getTileAt({x: 1, y: 1}).runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(CB)))",
          "touchListener(@.getLayer('ground').getTileAt({x: 2, y: 0}), CB)"},
         {"@.getLayer('ground').getTileAt({x: 1, y: 2}).setPosition(3, 3)", "@.getLayer('ground').setTileGID(3, {x: 2, y: 2})",
          "@.getLayer('ground').getTileGIDAt({x: 3, y: 3})", "__fz.tick(1)", "@.getLayer('ground').getTileAt({x: 0, y: 0}).setVisible(false)"},
         {"@.getLayer('ground').removeTileAt({x: 1, y: 1})", "@.getLayer('ground').releaseMap()",
          "@.getLayer('ground').removeFromParent()", "@.getLayer('ground').getTileAt({x: 2, y: 0}).removeFromParent()",
          "@.getLayer('ground').setTileGID(0, {x: 1, y: 2})"}},
        {"sound", "audio", {"sound"},
         {"jsb.AudioEngine.play2d('beep.wav')", "jsb.AudioEngine.play2d('beep.wav', true, 0.5)",
          "jsb.AudioEngine.play2d('beep.wav', false, 1, jsb.AudioEngine.getDefaultProfile())"},
         {""},
         {"jsb.AudioEngine.setFinishCallback(@, CB)", "jsb.AudioEngine.preload('beep.wav', CB)"},
         {"wait(40)", "__fz.tick(2)", "jsb.AudioEngine.pause(@)", "jsb.AudioEngine.resume(@)",
          "jsb.AudioEngine.setCurrentTime(@, 0.01)", "jsb.AudioEngine.setLoop(@, false)", "jsb.AudioEngine.play2d('beep.wav')",
          "jsb.AudioEngine.pauseAll()", "jsb.AudioEngine.resumeAll()"},
         {"jsb.AudioEngine.stop(@)", "jsb.AudioEngine.stopAll()", "jsb.AudioEngine.uncache('beep.wav')",
          "jsb.AudioEngine.uncacheAll()", "jsb.AudioEngine.end()", "jsb.AudioEngine.setMaxAudioInstance(1)"}},
        {"sprite3d", "3d", {"node", "sprite3d"},
         {"jsb.Sprite3D.create('tri.obj')", "jsb.Sprite3D.create('tri.obj', 'red.png')", "new jsb.Sprite3D('tri.obj')"},
         {"S.addChild(@)", "{node}.addChild(@)"},
         {"jsb.Sprite3D.createAsync('tri.obj', 'red.png', CB, @, 1)",
          "@.runAction(vx.Sequence.create(vx.RotateBy.create(0.05, {x: 0, y: 30, z: 0}), vx.CallFunc.create(CB)))"},
         {"@.setTexture('red.png')", "@.setCullFaceEnabled(false)", "@.getMeshCount()", "@.setForce2DQueue(true)", "__fz.tick(1)"},
         {"@.initWithFile('tri.obj')", "@.removeAllAttachNode()", "jsb.Sprite3DCache.getInstance().removeAllSprite3DData()",
          "vx.Director.getInstance().getTextureCache().removeAllTextures()"}},
        {"label", "draw", {"node", "label"},
         {"vx.Label.createWithSystemFont('hi', 'Arial', 12)", "vx.Label.createWithCharMap('red.png', 2, 2, 48)",
          "(function () { var l = vx.Label.createWithCharMap('red.png', 2, 2, 48); l.setString('0123'); return l; })()"},
         {"S.addChild(@)", "{node}.addChild(@)"},
         {"@.getLetter(0) && @.getLetter(0).runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(CB)))",
          "touchListener(@, CB)"},
         {"@.setString('abc')", "@.setString('a\\nb')", "@.enableOutline({r: 255, g: 0, b: 0, a: 255}, 1)", "@.setDimensions(20, 20)",
          "@.getLetter(1)", "__fz.tick(1)", "@.setMaxLineWidth(4)", "@.enableShadow()"},
         {"@.setString('')", "@.getLetter(0) && @.getLetter(0).removeFromParent()", "@.removeAllChildrenWithCleanup(true)",
          "@.setSystemFontName('Other')", "@.getLetter(0) && @.getLetter(0).release()", "@.disableEffect()"}},
        {"drawnode", "draw", {"node", "drawnode"},
         {"new vx.DrawNode()", "vx.DrawNode.create()"},
         {"S.addChild(@)", "{node}.addChild(@)"},
         {"@.runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(CB)))"},
         {"@.drawDot({x: 3, y: 3}, 2, {r: 1, g: 0, b: 0, a: 1})", "@.drawSegment({x: 0, y: 0}, {x: 9, y: 9}, 1, {r: 0, g: 1, b: 0, a: 1})",
          "@.drawPoly([{x: 0, y: 0}, {x: 5, y: 0}, {x: 5, y: 5}], {r: 1, g: 1, b: 1, a: 1}, 1, {r: 1, g: 0, b: 0, a: 1})",
          "@.drawCircle({x: 4, y: 4}, 3, 0, 1000000, false, {r: 1, g: 1, b: 1, a: 1})", "__fz.tick(1)"},
         {"@.clear()", "@.drawPoints([], 0, 1, {r: 1, g: 1, b: 1, a: 1})", "@.drawPoly([], {r: 1, g: 1, b: 1, a: 1}, 1, {r: 1, g: 0, b: 0, a: 1})"}},
        {"progress", "draw", {"node", "progress"},
         {"vx.ProgressTimer.create(vx.Sprite.create('red.png'))", "new vx.ProgressTimer(vx.Sprite.create('green.png'))"},
         {"S.addChild(@)", "{node}.addChild(@)"},
         {"@.runAction(vx.Sequence.create(vx.ProgressTo.create(0.05, 100), vx.CallFunc.create(CB)))",
          "@.runAction(vx.Sequence.create(vx.ProgressFromTo.create(0.05, 0, 100), vx.CallFunc.create(CB)))"},
         {"@.setPercentage(50)", "@.setType(1)", "@.setType(0)", "@.setMidpoint({x: 0.5, y: 0.5})", "@.setReverseDirection(true)",
          "__fz.tick(1)", "@.getSprite()", "@.setBarChangeRate({x: 1, y: 0})"},
         {"@.setSprite(null)", "@.setSprite(vx.Sprite.create('green.png'))", "@.getSprite() && @.getSprite().release()", "@.setType(7)",
          "@.initWithSprite(vx.Sprite.create('red.png'))"}},
        {"streak", "draw", {"node", "streak"},
         {"vx.MotionStreak.create(0.1, 1, 4, {r: 255, g: 255, b: 255}, 'red.png')"},
         {"S.addChild(@)", "{node}.addChild(@)"},
         {"@.runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 9, y: 3}), vx.CallFunc.create(CB)))"},
         {"@.setPosition(20, 12)", "__fz.tick(2)", "@.tintWithColor({r: 0, g: 255, b: 0})", "@.setFastMode(true)"},
         {"@.reset()", "@.setTexture(null)", "@.initWithFade(0.1, 1, 4, {r: 255, g: 0, b: 0}, 'green.png')"}},
        {"spritebatch", "draw", {"node", "spritebatch"},
         {"vx.SpriteBatchNode.create('red.png')", "vx.SpriteBatchNode.create('red.png', 1)"},
         {"S.addChild(@)", "{node}.addChild(@)"},
         {"@.addChild(vx.Sprite.create('red.png'))", "@.addChild(vx.Sprite.create('green.png'))",
          "@.getChildren()[0] && @.getChildren()[0].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(CB)))",
          "@.addChild(vx.Sprite.create('red.png'), 2) || (@.getChildren()[0] && @.getChildren()[0].addChild(vx.Sprite.create('red.png')))"},
         {"@.getChildren()[0] && @.reorderChild(@.getChildren()[0], 5)", "__fz.tick(1)",
          "@.getChildren()[0] && @.getChildren()[0].setPosition(4, 4)", "@.increaseAtlasCapacity()", "@.addChild(vx.Sprite.create('red.png'))"},
         {"@.removeAllChildrenWithCleanup(true)", "@.removeChildAtIndex(0, true)",
          "@.setTexture(vx.Director.getInstance().getTextureCache().addImage('green.png'))",
          "@.getChildren()[0] && @.getChildren()[0].removeFromParent()", "@.initWithFile('red.png', 1)",
          "@.getChildren()[0] && @.getChildren()[0].setTexture(null)"}},
        {"particlebatch", "draw", {"node", "particlebatch"},
         {"vx.ParticleBatchNode.create('red.png')"},
         {"S.addChild(@)", "{node}.addChild(@)"},
         {"@.addChild(vx.ParticleSystem.create({maxParticles: 8, particleLifespan: 0.2, duration: 0.1, textureFileName: 'red.png'}))",
          "@.getChildren()[0] && @.getChildren()[0].setAutoRemoveOnFinish(true)"},
         {"__fz.tick(2)", "@.getChildren()[0] && @.getChildren()[0].resetSystem()", "@.disableParticle(0)",
          "@.addChild(vx.ParticleSystem.create({maxParticles: 4, particleLifespan: 0.1, duration: 0.1, textureFileName: 'red.png'}), 3)"},
         {"@.removeAllChildrenWithCleanup(true)", "@.removeChildAtIndex(0, true)",
          "@.setTexture(vx.Director.getInstance().getTextureCache().addImage('green.png'))",
          "@.getChildren()[0] && @.getChildren()[0].removeFromParent()", "@.getChildren()[0] && @.getChildren()[0].setTotalParticles(0)"}},
        {"xhr", "net", {"xhr"},
         {"xhr(CB)"},
         {""},
         {"@.onload = CB", "@.ontimeout = CB", "@.onabort = CB"},
         {"wait(20)", "__fz.tick(2)", "@.readyState", "@.getAllResponseHeaders()"},
         {"@.abort()", "@.onreadystatechange = null", "@.open('GET', 'http://127.0.0.1:9/again')", "@.send()"}},
        {"websocket", "net", {"websocket"},
         {"socket(CB)"},
         {""},
         {"@.onclose = CB", "@.onerror = CB"},
         {"wait(20)", "__fz.tick(2)", "@.send('x')", "@.readyState"},
         {"@.close()", "@.onerror = null", "@.onclose = null"}},
        {"hotupdate", "net", {"hotupdate"},
         {"hotUpdate(CB)"},
         {""},
         {"vx.Director.getInstance().getEventDispatcher().addEventListenerWithFixedPriority("
          "vx.EventListenerAssetsManager.create(@, CB), 2)"},
         {"@.update()", "@.checkUpdate()", "wait(20)", "__fz.tick(2)", "@.getState()",
          "@.getLocalManifest().getVersion()", "@.getRemoteManifest().isLoaded()"},
         {"@.update()", "@.checkUpdate()", "@.downloadFailedAssets()", "@.release()", "@.retain()",
          "vx.Director.getInstance().getEventDispatcher().removeListeners(8)",
          "vx.Director.getInstance().getEventDispatcher().removeAllListeners()"}},
        {"agent", "navmesh", {"agent", "navmesh"},
         {"agent()"},
         {""},
         {"@.move({x: 8, y: 0, z: 2}, CB)", "@.move({x: 3, y: 0, z: 8}, CB)"},
         {"__fz.tick(3)", "@.pause()", "@.resume()"},
         {"@.getOwner().removeComponent(@)", "@.getOwner().removeFromParent()", "@.stop()", "@.setEnabled(false)",
          "@.move({x: 2, y: 0, z: 2})"}},
        {"obstacle", "scenery", {"obstacle", "navmesh"},
         {"obstacle()"},
         {""},
         {},
         {"__fz.tick(3)", "@.getOwner().setPosition3D({x: 3, y: 0, z: 6})", "@.syncToObstacle()", "@.syncToNode()",
          "@.setSyncFlag(3)", "S.getNavMesh().setDebugDrawEnable(true)", "{agent}.move({x: 8, y: 0, z: 8})"},
         {"@.getOwner().removeComponent(@)", "@.getOwner().removeFromParent()", "S.getNavMesh().removeNavMeshObstacle(@)",
          "@.initWith(0, 0)", "@.initWith(3, 2)", "@.setEnabled(false)", "@.getOwner().addComponent(@)"}},
        // Kinds of the family "anim3d", which programs choose apart from the others (see chooseFamilies).
        {"animated", "anim3d", {"node", "animated"},
         {"animated()", "(function () { var s = jsb.Sprite3D.create('tri.obj'); s && s.addChild(animated()); return s; })()"},
         {"S.addChild(@)", "{node}.addChild(@)"},
         {"animate3d(@, CB, 0)", "animate3d(@, CB, 1)", "animate3d(@, CB, 2)", "keyFrameListener(CB, @)", "keyFrameListener(CB)",
          "animate3d(@.getChildren()[0] || @, CB, 2)"},
         {"__fz.tick(2)", "@._a && @._a.setSpeed(3)", "@._a && @._a.setWeight(0.5)", "@._a && @._a.setQuality(2)",
          "@.getChildByName('tip') && @.getChildByName('tip').setPosition3D({x: 1, y: 0, z: 0})",
          "@._a && @._a.setKeyFrameUserInfo(2, {tag: 'c'})", "@._a && @._a.update(0.5)", "@._a && @._a.step(0.25)"},
         {"@.getChildByName('tip') && @.getChildByName('tip').removeFromParent()",
          "@._a && @._a.init(jsb.Animation3D.create('rise.v3t'))", "@._a && @._a.init(jsb.Animation3D.create('wave.v3t'), 0, 0.5)",
          "@._a && @._a.setKeyFrameUserInfo(1, {})", "@._a && @._a.stop()", "@._a && @._a.startWithTarget(vx.Node.create())",
          "@._a && (@._a = null)", "@.getChildByName('tip') && @.getChildByName('tip').setName('other')",
          "@.addChild((function () { var t = vx.Node.create(); t.setName('tip'); return t; })())"}},
        {"particle3d", "anim3d", {"node", "particle3d"},
         {"jsb.PUParticleSystem3D.create('scripts/swarm.pu')", "jsb.PUParticleSystem3D.create('scripts/storm.pu')",
          "jsb.PUParticleSystem3D.create('scripts/sparks.pu')", "jsb.PUParticleSystem3D.create('scripts/fire.pu')",
          "jsb.PUParticleSystem3D.create('scripts/lightning.pu')"},
         {"S.addChild(@)", "{node}.addChild(@)"},
         {"@.startParticleSystem()", "@.runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(CB)))",
          "techniques(@)[0] && techniques(@)[0].runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(CB)))"},
         {"__fz.tick(3)", "@.startParticleSystem()", "@.pauseParticleSystem()", "@.resumeParticleSystem()", "@.forceUpdate(0.5)",
          "@.setParticleQuota(3)", "@.clone() && S.addChild(@.clone())", "techniques(@)[0] && techniques(@)[0].forceUpdate(0.2)",
          "@.setKeepLocal(true)", "@.getAliveParticleCount()", "@.setEmittedEmitterQuota(1)"},
         {"@.stopParticleSystem()", "@.initWithFilePath('scripts/sparks.pu')", "@.initWithFilePath('scripts/missing.pu')",
          "@.removeAllEmitter()", "@.removeAllListener()", "@.clearAllParticles()", "techniques(@)[0] && techniques(@)[0].removeFromParent()",
          "techniques(@)[0] && techniques(@)[0].removeAllEmitter()", "techniques(@)[0] && techniques(@)[0].initWithFilePath('scripts/fire.pu')",
          "@.removeAllChildren()", "@.setEnabled(false)", "techniques(@)[0] && techniques(@)[0].copyAttributesTo(@)",
          "@.setMaterialName('fire_flame')", "@.setParticleQuota(0)"}},
        // Kinds of the family "scenery", which programs choose apart from the others too.
        {"terrain", "scenery", {"node", "terrain"},
         {"terrain(0)", "terrain(1)", "(function () { var t = new jsb.Terrain(); t.initHeightMap('height17.png'); return t; })()"},
         {"S.addChild(@)", "{node}.addChild(@)", "{camera}.addChild(@)"},
         {"@.runAction(vx.Sequence.create(vx.DelayTime.create(0.02), vx.CallFunc.create(CB)))",
          "@.runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 3, y: 0}), vx.CallFunc.create(CB)))"},
         {"__fz.tick(2)", "@.getHeight(3, 3)", "@.getHeight({x: 40, y: -40})", "@.setDrawWire(true)", "@.setLODDistance(1, 2, 3)",
          "@.setSkirtHeightRatio(2)", "@.setLightDir({x: 0, y: -1, z: 0})", "@.getHeightData()", "@.setMaxDetailMapAmount(2)",
          "@.getIntersectionPoint({origin: {x: 2, y: 50, z: 2}, direction: {x: 0, y: -1, z: 0}})", "@.setIsEnableFrustumCull(false)",
          "@.convertToTerrainSpace({x: 1, y: 1})", "@.getNormal(2, 2)", "@.setScale(4)", "@.setCameraMask(2)"},
         {"@.initHeightMap('height17.png')", "@.resetHeightMap('height17.png')", "@.initHeightMap('missing.png')",
          "@.setLightMap('red.png')", "@.setAlphaMap(vx.Director.getInstance().getTextureCache().addImage('green.png'))",
          "@.setAlphaMap(null)", "@.initTextures()", "@.initProperties()", "@.reload()",
          "@.initWithTerrainData({heightMap: 'height17.png', alphaMap: '', chunkSize: {width: 4, height: 4}, mapHeight: 2, mapScale: 2}, 1)",
          "vx.Director.getInstance().getTextureCache().removeAllTextures()"}},
        {"skybox", "scenery", {"node", "skybox"},
         {"skybox()", "jsb.Skybox.create()", "new jsb.Skybox()"},
         {"S.addChild(@)", "{node}.addChild(@)", "{camera}.addChild(@)"},
         {"@.runAction(vx.Sequence.create(vx.RotateBy.create(0.05, {x: 0, y: 20, z: 0}), vx.CallFunc.create(CB)))"},
         {"__fz.tick(2)", "@.setTexture({cube})", "@.reload()", "@.setCameraMask(2)"},
         {"@.setTexture(null)", "@.init('red.png', 'red.png', 'green.png', 'green.png', 'red.png', 'missing.png')",
          "@.init.apply(@, kFaces)", "{cube} && {cube}.release()", "vx.Director.getInstance().getTextureCache().removeAllTextures()"}},
        {"cube", "scenery", {"cube"},
         {"cube()"},
         {"{skybox}.setTexture(@)", "{brush}.setTexture(@)", ""},
         {},
         {"@.reloadTexture()", "@.setTexParameters(0x2601, 0x2601, 0x812F, 0x812F)", "@.setTexParameters(0, 0, 0, 0)"},
         {"@.reloadTexture()"}},
        {"brush", "scenery", {"brush"},
         {"vx.CameraBackgroundBrush.createSkyboxBrush.apply(null, kFaces)", "vx.CameraBackgroundSkyBoxBrush.create()",
          "vx.CameraBackgroundBrush.createColorBrush({r: 0, g: 0, b: 1, a: 1}, 1)", "vx.CameraBackgroundBrush.createDepthBrush(0.5)"},
         {"{camera}.setBackgroundBrush(@)", "{camera}.setBackgroundBrush(@)", ""},
         {},
         {"__fz.tick(1)", "@.getBrushType()", "@.setTexture && @.setTexture({cube})", "@.init()"},
         {"{camera}.setBackgroundBrush(null)", "{camera}.setBackgroundBrush(vx.CameraBackgroundBrush.createNoneBrush())",
          "@.setTexture && @.setTexture(null)"}},
        {"camera", "scenery", {"node", "camera"},
         {"skyCamera()", "vx.Camera.createPerspective(60, 1, 1, 100)"},
         {"S.addChild(@)", "{node}.addChild(@)"},
         {"@.runAction(vx.Sequence.create(vx.MoveBy.create(0.05, {x: 0, y: 4}), vx.CallFunc.create(CB)))"},
         {"@.setCameraFlag(2)", "@.setDepth(2)", "__fz.tick(1)", "@.setPosition3D({x: 8, y: 12, z: 30})", "@.lookAt({x: 8, y: 0, z: 8})"},
         {"@.removeFromParent()", "@.setBackgroundBrush(null)", "@.setCameraFlag(4)"}},
        // The family "rawgl", chosen apart from the others: the script's own GL calls.
        {"glnode", "rawgl", {"node", "glnode"},
         {"glNode(CB, 0)", "glNode(CB, 3)", "glNode(null, 6)", "glNode(CB, 9)", "glNode(CB, 12)"},
         {"S.addChild(@)", "{node}.addChild(@)", "S.addChild(@, -1)", "{node}.addChild(@, 4)"},
         {"@.scheduleOnce(CB, 0.02)", "(function (g) { var d = g.draw; g.draw = function () { d.call(g); return (CB)(g); }; })(@)"},
         {"__fz.tick(1)", "glMess(0)", "glMess(1)", "glMess(2)", "glMess(3)", "glMess(4)", "glMess(6)", "glMess(9)",
          "glMess(10)", "glMess(11)", "glMess(13)", "@.setGlobalZOrder(-2)", "@.setLocalZOrder(7)", "@.setVisible(true)"},
         {"@.draw = null", "delete @.draw", "glMess(5)", "glMess(7)", "glMess(8)", "glMess(12)", "glMess(26)",
          "@.setVisible(false)"}},
    };
    return table;
}

// What a callback can do to any node.
const std::vector<const char*> kNodeDestroys = {
    "@.removeFromParent()", "@.removeFromParentAndCleanup(true)", "@.removeAllChildren()", "@.cleanup()",
    "@.setUserObject(null)", "@.setUserObject(vx.Node.create())", "@.release()", "@.stopAllActions()",
    "@.removeAllComponents()", "S.addChild(@)", "{node}.addChild(@)", "@.init()",
    "vx.Director.getInstance().getEventDispatcher().removeListeners(@)",
    "scheduler().unscheduleAllForTarget(@)", "scheduler().pauseTarget(@)",
    "vx.Director.getInstance().getActionManager().removeAllActionsFromTarget(@)",
    "vx.Director.getInstance().getActionManager().pauseTarget(@)", "@.runAction(vx.RemoveSelf.create())",
};

const std::vector<const char*> kAnyDestroys = {"@.release()", "letGo(@)", "hold(@)"};

// The tag of a "{tag}" at `at` (letters and digits only, so that "{x: 1}" is an object literal), with
// the index of its closing brace; empty when there is none.
std::string tagAt(const std::string& text, size_t at, size_t* end)
{
    if (text[at] != '{') return std::string();
    size_t i = at + 1;
    while (i < text.size() && std::isalnum(static_cast<unsigned char>(text[i]))) ++i;
    if (i == at + 1 || i >= text.size() || text[i] != '}') return std::string();
    *end = i;
    return text.substr(at + 1, i - at - 1);
}

bool hasTag(const Kind& kind, const std::string& tag)
{
    return std::find(kind.tags.begin(), kind.tags.end(), tag) != kind.tags.end();
}

class Writer {
public:
    explicit Writer(uint64_t seed) : _random(seed), _seed(seed) {}

    std::string program()
    {
        // The families over the whole interface come first, from numbers of their own; with one of
        // them, two programs in three leave out the kinds below.
        std::ostringstream familyBody;
        FamilyOutput families;
        families.body = &familyBody;
        writeApiFamilies(_seed, &families);
        Random alone(_seed ^ 0x2545f4914f6cdd1dull);
        const bool kinds = families.families.empty() || alone.below(100) < 35;
        if (kinds) {
            chooseFamilies();
            const int count = 4 + _random.below(9);
            for (int i = 0; i < count; ++i) make(pickKind());
            for (size_t i = 0; i < _objects.size(); ++i) {
                const int links = _random.below(3) + (kindOf(i).links.empty() ? 0 : 1);
                for (int l = 0; l < links && !kindOf(i).links.empty(); ++l) {
                    statement(expand(_random.pick(kindOf(i).links), static_cast<int>(i), 0));
                }
            }
            const int steps = 15 + _random.below(30);
            for (int s = 0; s < steps; ++s) drive();
        }
        _body << familyBody.str();
        _body << "__fz.done();\n";
        _uses3D = _uses3D || families.uses3D;

        std::ostringstream out;
        out << "// vexel-script-fuzz seed " << _seed;
        if (!families.families.empty()) {
            out << " (";
            for (size_t i = 0; i < families.families.size(); ++i) out << (i ? ", " : "") << families.families[i];
            out << ")";
        }
        out << "\n";
        out << "var S = new vx.Scene();\n";
        if (_uses3D) out << "T(() => S.initWithPhysics());\n";
        if (_usesNavMesh) out << "T(() => S.setNavMesh(jsb.NavMesh.create('mesh.bin', 'mesh.geom')));\n";
        out << "__fz.runScene(S);\n";
        out << "var o = [], n = [];\n";
        for (const std::string& f : _functions) out << f;
        out << _body.str();
        return out.str();
    }

private:
    const Kind& kindOf(size_t object) const { return kinds()[_objects[object]]; }

    void chooseFamilies()
    {
        static const std::vector<const char*> families = {"core", "ui", "ext", "studio", "spine", "cp", "physics3d", "navmesh",
                                                                "view", "3d", "audio", "draw", "net"};
        const int wanted = 1 + _random.below(3);
        while (static_cast<int>(_families.size()) < wanted) {
            const std::string family = _random.pick(families);
            if (std::find(_families.begin(), _families.end(), family) == _families.end()) _families.push_back(family);
        }
        // Callbacks act on nodes of the core too.
        if (_random.chance(50)) _families.push_back("core");
        // The families added late come from numbers of their own, so that the programs of every
        // seed without them stay as they were.
        Random late(_seed ^ 0x5bd1e9955bd1e995ull);
        if (late.below(100) < 30) _families.push_back("anim3d");
        Random later(_seed ^ 0x9e3779b97f4a7c15ull);
        if (later.below(100) < 25) _families.push_back("scenery");
        Random latest(_seed ^ 0xc2b2ae3d27d4eb4full);
        if (latest.below(100) < 25) _families.push_back("rawgl");
    }

    size_t pickKind()
    {
        std::vector<size_t> choices;
        for (size_t k = 0; k < kinds().size(); ++k) {
            if (std::find(_families.begin(), _families.end(), kinds()[k].family) != _families.end()) choices.push_back(k);
        }
        return _random.pick(choices);
    }

    // An object that carries the tag, made first when none does (now and then one more is made
    // anyway, so that joints find two bodies); -1 when no kind carries it.
    int ensure(const std::string& tag, int depth)
    {
        std::vector<int> found = objectsWith(tag);
        const bool another = depth == 0 && _random.chance(20);
        if (!found.empty() && !another) return _random.pick(found);
        std::vector<size_t> makers;
        for (size_t k = 0; k < kinds().size(); ++k) {
            if (hasTag(kinds()[k], tag)) makers.push_back(k);
        }
        if (makers.empty() || depth > 3) return found.empty() ? -1 : _random.pick(found);
        // A plain node for "node", the kind itself otherwise.
        return make(tag == "node" ? makers.front() : _random.pick(makers), depth + 1);
    }

    std::vector<int> objectsWith(const std::string& tag) const
    {
        std::vector<int> found;
        for (size_t i = 0; i < _objects.size(); ++i) {
            if (hasTag(kindOf(i), tag)) found.push_back(static_cast<int>(i));
        }
        return found;
    }

    int make(size_t kind, int depth = 0)
    {
        const Kind& k = kinds()[kind];
        if (k.family == std::string("physics3d")) _uses3D = true;
        if (hasTag(k, "navmesh")) _usesNavMesh = true;
        // The objects the statements name are made first.
        const std::string made = resolveForMaking(_random.pick(k.makes), depth);
        const int index = static_cast<int>(_objects.size());
        _objects.push_back(kind);
        _body << "o[" << index << "] = T(() => " << expand(made, index, 0) << ");\n";
        const std::string place = resolveForMaking(_random.pick(k.places), depth);
        if (!place.empty()) statement(expand(place, index, 0));
        if (!k.drives.empty() && _random.chance(40)) statement(expand(k.drives.front(), index, 0));
        return index;
    }

    // "{tag}" in a statement of making becomes an object that exists already, made when missing.
    std::string resolveForMaking(const std::string& text, int depth)
    {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            size_t end = 0;
            const std::string tag = tagAt(text, i, &end);
            if (!tag.empty()) {
                const int object = ensure(tag, depth);
                out += object < 0 ? "null" : "o[" + std::to_string(object) + "]";
                i = end;
            } else {
                out += text[i];
            }
        }
        return out;
    }

    // "@", "{tag}" (an existing object, or null) and "CB" (a new callback of destructive operations).
    std::string expand(const std::string& text, int self, int depth)
    {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            size_t end = 0;
            if (text[i] == '@') {
                out += "o[" + std::to_string(self) + "]";
            } else if (!tagAt(text, i, &end).empty()) {
                std::vector<int> found = objectsWith(tagAt(text, i, &end));
                out += found.empty() ? "null" : "o[" + std::to_string(_random.pick(found)) + "]";
                i = end;
            } else if (text.compare(i, 2, "CB") == 0) {
                out += callback(self, depth);
                i += 1;
            } else {
                out += text[i];
            }
        }
        return out;
    }

    std::string callback(int self, int depth)
    {
        if (depth > 2) return "function () { return true; }";
        const int id = static_cast<int>(_functions.size());
        _functions.emplace_back();
        std::ostringstream f;
        f << "function k" << id << "(a, b, c) {\n  if ((n[" << id << "] = (n[" << id << "] || 0) + 1) > 3) return true;\n";
        const int ops = 1 + _random.below(4);
        for (int i = 0; i < ops; ++i) f << "  " << destructiveOperation(self, depth) << "\n";
        f << "  return true;\n}\n";
        _functions[static_cast<size_t>(id)] = f.str();
        return "function (a, b, c) { return k" + std::to_string(id) + "(a, b, c); }";
    }

    std::string destructiveOperation(int self, int depth)
    {
        const int roll = _random.below(100);
        if (roll < 8) return "__fz.gc();";
        if (roll < 14) return "T(() => { a.removeFromParent(); });";
        const int target = _random.chance(45) ? self : _random.below(static_cast<int>(_objects.size()));
        const Kind& kind = kindOf(static_cast<size_t>(target));
        const int what = _random.below(100);
        if (what < 8) return "o[" + std::to_string(target) + "] = null;";
        if (what < 18 && depth < 2 && !kind.links.empty())
            return "T(() => " + expand(_random.pick(kind.links), target, depth + 1) + ");";
        if (what < 28) {
            // Platform input and frames never arrive inside a callback: only the script's own calls.
            std::vector<const char*> calls;
            for (const char* d : kind.drives) {
                const std::string text(d);
                if (text.find("__fz.") == std::string::npos && text.find("tap(") == std::string::npos && text.find("tapItem(") == std::string::npos &&
                    text.find("drag(") == std::string::npos)
                    calls.push_back(d);
            }
            if (!calls.empty()) return "T(() => " + expand(_random.pick(calls), target, depth + 1) + ");";
        }
        if (what < 55 && hasTag(kind, "node")) return "T(() => " + expand(_random.pick(kNodeDestroys), target, depth + 1) + ");";
        if (what < 62) return "T(() => " + expand(_random.pick(kAnyDestroys), target, depth + 1) + ");";
        if (!kind.destroys.empty()) return "T(() => " + expand(_random.pick(kind.destroys), target, depth + 1) + ");";
        return "T(() => " + expand(_random.pick(kAnyDestroys), target, depth + 1) + ");";
    }

    void drive()
    {
        const int roll = _random.below(100);
        if (roll < 28) {
            _body << "__fz.tick(" << 1 + _random.below(4) << ");\n";
        } else if (roll < 70) {
            const int object = _random.below(static_cast<int>(_objects.size()));
            const Kind& kind = kindOf(static_cast<size_t>(object));
            if (!kind.drives.empty()) statement(expand(_random.pick(kind.drives), object, 1));
        } else if (roll < 78) {
            static const std::vector<const char*> keys = {"__fz.type('z')", "__fz.type('\\n')", "__fz.type('\\b')",
                                                          "__fz.closeKeyboard()", "__fz.key(6)", "__fz.key(124)"};
            _body << _random.pick(keys) << ";\n";
        } else if (roll < 84) {
            _body << (_random.chance(50) ? "__fz.touch(0, 32, 32); __fz.touch(2, 32, 32);\n" : "__fz.gc();\n");
        } else {
            // Between frames, as a game's own code does it.
            const int object = _random.below(static_cast<int>(_objects.size()));
            const Kind& kind = kindOf(static_cast<size_t>(object));
            if (hasTag(kind, "node") && _random.chance(50))
                statement(expand(_random.pick(kNodeDestroys), object, 1));
            else if (!kind.destroys.empty())
                statement(expand(_random.pick(kind.destroys), object, 1));
        }
    }

    void statement(const std::string& text) { _body << "T(() => " << text << ");\n"; }

    Random _random;
    uint64_t _seed;
    std::vector<std::string> _families;
    std::vector<size_t> _objects;
    std::vector<std::string> _functions;
    std::ostringstream _body;
    bool _uses3D = false;
    bool _usesNavMesh = false;
};

} // namespace

std::string generateProgram(uint64_t seed)
{
    return Writer(seed).program();
}

} // namespace vexel_fuzz
