// Sound callbacks that let go of what called them: a preload callback of a decoded file that
// uncaches it, finish callbacks that uncache, stop everything or end the engine, and a sound
// played once the engine has ended.
var S = new vx.Scene();
__fz.runScene(S);
var loaded = false;
jsb.AudioEngine.preload('beep.wav', function (ok) { loaded = ok; });
for (var i = 0; i < 50 && !loaded; ++i) { wait(10); __fz.tick(1); }
jsb.AudioEngine.preload('beep.wav', function () { jsb.AudioEngine.uncache('beep.wav'); });
[function () { jsb.AudioEngine.uncacheAll(); },
 function () { jsb.AudioEngine.stopAll(); jsb.AudioEngine.play2d('beep.wav'); },
 function () { jsb.AudioEngine.end(); }].forEach(function (f) {
    var ids = [jsb.AudioEngine.play2d('beep.wav'), jsb.AudioEngine.play2d('beep.wav')];
    ids.forEach(function (id) { jsb.AudioEngine.setFinishCallback(id, f); });
    for (var i = 0; i < 20; ++i) { wait(10); __fz.tick(1); }
});
jsb.AudioEngine.play2d('beep.wav');
wait(40);
__fz.tick(3);
__fz.done();
