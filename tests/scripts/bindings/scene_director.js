// vx.Scene, vx.GLView and vx.Director driving the real headless director.

var director = vx.Director.getInstance();

(function directorIsOneObjectOfClassDirector() {
    assert(director === vx.Director.getInstance(), 'the same script object every time');
    assertEq(Object.getPrototypeOf(director), vx.Director.prototype, 'the platform subclass has no class of its own');
    assertThrows(function () { vx.Director.getInstance(1); }, 'js_vexel_Director_getInstance : wrong number of arguments');
    assertEq(director.getRunningScene(), null, 'no scene ran yet');
    assertEq(director.init(), true, 'the running director stays as it is');
    assert(director.getScheduler() === director.getScheduler());
})();

(function scenesFromConstructorAndCreators() {
    var s = new vx.Scene();
    assert(s instanceof vx.Node, 'a scene is a node');
    assertEq(s.getContentSize(), {width: 0, height: 0});
    var sized = vx.Scene.createWithSize({width: 100, height: 50});
    assertEq(sized.getContentSize(), {width: 100, height: 50});
    assertThrows(function () { vx.Scene.create(1); }, 'js_vexel_Scene_create : wrong number of arguments');
    assertThrows(function () { vx.Scene.createWithSize(); }, 'js_vexel_Scene_createWithSize : wrong number of arguments');
    s.onProjectionChanged(null);
    assertEq(s.initWithSize({width: 3, height: 4}), true);
    s.render(null);
})();

(function theDirectorRunsAndReplacesScriptScenes() {
    var first = vx.Scene.create();
    var entered = [];
    first.setOnEnterCallback(function () { entered.push('first'); });
    director.runWithScene(first);
    __bind.tick(2);
    assert(director.getRunningScene() === first, 'the running scene is the script object');
    var second = vx.Scene.create();
    second.setOnEnterCallback(function () { entered.push('second'); });
    director.replaceScene(second);
    __bind.tick(2);
    assert(director.getRunningScene() === second);
    assertEq(entered, ['first', 'second']);
    assert(director.getTotalFrames() >= 4);
    ['runWithScene', 'pushScene', 'replaceScene', 'setOpenGLView', 'setScheduler', 'setActionManager',
     'setEventDispatcher'].forEach(function (name) {
        assertThrows(function () { director[name](null); }, 'js_vexel_Director_' + name + ' : Error processing arguments',
                     'the director never takes null');
    });
    assertThrows(function () { director.replaceScene(vx.Node.create()); }, 'Error processing arguments', 'a node is no scene');
    director.popToSceneStackLevel(-1);
    director.popToSceneStackLevel(5);
    __bind.tick(1);
    assert(director.getRunningScene() === second, 'levels outside the stack change nothing');
})();

(function pauseStopsTheScheduler() {
    var scheduler = director.getScheduler();
    var calls = [];
    director.pause();
    assertEq(director.isPaused(), true);
    scheduler.performFunctionInVexelThread(function () { calls.push(this === scheduler); });
    __bind.tick(2);
    assertEq(calls, [], 'a paused director does not update its scheduler');
    director.resume();
    __bind.tick(1);
    assertEq(calls, [true]);
})();

(function matrixStacks() {
    var m = director.getMatrix(0);
    assertEq(m.length, 16);
    director.pushMatrix(5);
    director.popMatrix(5);
    assertEq(director.getMatrix(5), director.getMatrix(0), 'an unknown stack reads the model-view stack');
    assertThrows(function () { director.loadMatrix(0, m.slice(0, 15)); }, 'array length error: 15, was expecting 16');
    var bad = m.slice();
    bad[3] = 'x';
    assertThrows(function () { director.loadMatrix(0, bad); }, 'not supported type in matrix');
    assertEq(director.getMatrix(0), m, 'a refused matrix leaves the stack');
    director.pushMatrix(0);
    var moved = m.slice();
    moved[12] = 5;
    director.loadMatrix(0, moved);
    assertEq(director.getMatrix(0)[12], 5);
    director.popMatrix(0);
    assertEq(director.getMatrix(0), m);
    var copy = director.getMatrix(0);
    copy[0] = 9;
    assertEq(director.getMatrix(0)[0], m[0], 'the array is a copy');
})();

(function windowMetricsAndTheView() {
    assertEq(director.getWinSize(), {width: 64, height: 64});
    var view = director.getOpenGLView();
    assert(view instanceof vx.GLView, 'a view subclass without a class of its own is a vx.GLView');
    assert(view === director.getOpenGLView());
    assertEq(view.getFrameSize(), {width: 64, height: 64});
    view.setDesignResolutionSize(0, 480, 2);
    assertEq(view.getDesignResolutionSize(), {width: 64, height: 64}, 'a zero side is ignored');
    assertEq(view.getGLContextAttrs === undefined, true, 'statics are on the class');
    assertEq(vx.GLView.getGLContextAttrs(), null);
    assertThrows(function () { vx.GLView.setGLContextAttrs({}); }, 'js_vexel_GLView_setGLContextAttrs : Error processing arguments');
    assertThrows(function () { vx.GLView.setGLContextAttrs(); }, 'js_vexel_GLView_setGLContextAttrs : wrong number of arguments');
    view.setViewName('main');
    assertEq(view.getViewName(), 'main');
    director.setClearColor({r: 255, g: 0, b: 0, a: 255});
    var p = director.convertToGL({x: 0, y: 0});
    assert(Math.abs(p.x) < 0.5 && Math.abs(p.y - 64) < 0.5, 'the top left corner in GL coordinates: ' + JSON.stringify(p));
    var back = director.convertToUI(p);
    assert(Math.abs(back.x) < 0.5 && Math.abs(back.y) < 0.5, 'and back');
})();
