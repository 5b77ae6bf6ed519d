// jsb.AudioEngine and jsb.AudioProfile: playing sounds by id with profiles, preload and finish
// callbacks, the argument forms, and what OpenAL Soft's wave output heard.

(function classes() {
    assertEq(typeof jsb.AudioEngine.play2d, 'function');
    assertEq(jsb.AudioEngine.play2d.length, 1);
    assertEq(jsb.AudioEngine.setFinishCallback.length, 2);
    assert(jsb.AudioEngine.lazyInit(), 'the engine starts');
})();

(function profiles() {
    var p = new jsb.AudioProfile();
    assertEq([p.name, p.maxInstances, p.minDelay], ['', 0, 0]);
    p.name = 'ui';
    p.maxInstances = 2;
    p.minDelay = 0.1;
    assertEq([p.name, p.maxInstances, p.minDelay], ['ui', 2, 0.1]);
    assertThrows(function () { p.minDelay = 'x'; },
                 'js_vexel_audioengine_AudioProfile_set_minDelay : Error processing new value');
    assertEq(p.minDelay, 0.1, 'kept');
    assertThrows(function () { p.name = {}; }, 'js_vexel_audioengine_AudioProfile_set_name : Error processing new value');
    assertThrows(function () { p.maxInstances = 'many'; },
                 'js_vexel_audioengine_AudioProfile_set_maxInstances : Error processing new value');
    var d = Object.getOwnPropertyDescriptor(jsb.AudioProfile.prototype, 'name');
    assert(d && d.enumerable && !d.configurable && typeof d.get === 'function', 'an accessor');
    var stray = Object.create(jsb.AudioProfile.prototype);
    assertThrows(function () { return stray.name; }, 'js_vexel_audioengine_AudioProfile_get_name : Invalid Native Object');
    assertThrows(function () { stray.minDelay = 1; },
                 'js_vexel_audioengine_AudioProfile_set_minDelay : Invalid Native Object');
    var made = null;
    jsb.AudioProfile.prototype._ctor = function (a) { made = a; };
    new jsb.AudioProfile('arg');
    delete jsb.AudioProfile.prototype._ctor;
    assertEq(made, 'arg');

    var def = jsb.AudioEngine.getDefaultProfile();
    assert(def instanceof jsb.AudioProfile);
    assert(jsb.AudioEngine.getDefaultProfile() === def, 'one object for the engine profile');
    assertEq(jsb.AudioEngine.getProfile('nobody'), null);
    assertEq(jsb.AudioEngine.getProfile(7), null, 'a number is a name');
})();

(function argumentForms() {
    assertThrows(function () { jsb.AudioEngine.play2d(); },
                 'js_vexel_audioengine_AudioEngine_play2d : wrong number of arguments');
    assertThrows(function () { jsb.AudioEngine.play2d('a', false, 1, null, 5); },
                 'js_vexel_audioengine_AudioEngine_play2d : wrong number of arguments');
    assertThrows(function () { jsb.AudioEngine.play2d('a', false, NaN); },
                 'js_vexel_audioengine_AudioEngine_play2d : Error processing arguments');
    assertThrows(function () { jsb.AudioEngine.play2d('a', false, 1, new vx.Node()); },
                 'js_vexel_audioengine_AudioEngine_play2d : Error processing arguments');
    assertThrows(function () { jsb.AudioEngine.play2d('a', false, 1, {}); }, 'Invalid Native Object');
    assertThrows(function () { jsb.AudioEngine.preload({}); },
                 'js_vexel_audioengine_AudioEngine_preload : wrong number of arguments');
    assertThrows(function () { jsb.AudioEngine.setVolume(1); },
                 'js_vexel_audioengine_AudioEngine_setVolume : wrong number of arguments');
    assertThrows(function () { jsb.AudioEngine.setVolume(NaN, 1); },
                 'js_vexel_audioengine_AudioEngine_setVolume : Error processing arguments');
    assertThrows(function () { jsb.AudioEngine.setFinishCallback('x', function () {}); },
                 'js_vexel_audioengine_AudioEngine_setFinishCallback : Error processing arguments');
    assertThrows(function () { jsb.AudioEngine.getProfile({}); },
                 'js_vexel_audioengine_AudioEngine_getProfile : wrong number of arguments');
    assertEq(jsb.AudioEngine.play2d('missing.wav'), -1);
    assertEq(jsb.AudioEngine.getState(12345), -1);
    assertEq(jsb.AudioEngine.getDuration(12345), -1);
    assertEq(jsb.AudioEngine.getCurrentTime(12345), 0);
    assertEq(jsb.AudioEngine.setCurrentTime(12345, 1), false);
    assertEq(jsb.AudioEngine.getVolume(12345), 0);
    assertEq(jsb.AudioEngine.isLoop(12345), false);
    assertEq(jsb.AudioEngine.getProfile(12345), null);
    assertEq(jsb.AudioEngine.setMaxAudioInstance(0), false);
    assertEq(jsb.AudioEngine.setMaxAudioInstance(25), false);
    assertEq(jsb.AudioEngine.setMaxAudioInstance(24), true);
    assertEq(jsb.AudioEngine.getMaxAudioInstance(), 24);
    jsb.AudioEngine.setFinishCallback(12345, function () { fail('never'); });
    jsb.AudioEngine.setFinishCallback(12345, null);
    jsb.AudioEngine.pause(12345);
    jsb.AudioEngine.resume(12345);
    jsb.AudioEngine.stop(12345);
    jsb.AudioEngine.setLoop(12345, 'yes');
    jsb.AudioEngine.uncache('missing.wav');
})();

(function preloadCallbacks() {
    var results = [];
    jsb.AudioEngine.preload('missing.wav', function (ok) { results.push(ok); });
    assertEq(results, [false], 'a missing file answers at once, inside the call');
    jsb.AudioEngine.preload('missing.wav', 3);
    jsb.AudioEngine.preload('missing.wav');
    var tone = __editor.tone('preload.wav', 440, 0.1);
    var self = null;
    jsb.AudioEngine.preload(tone, function (ok) { results.push(ok); self = this; });
    assert(__editor.pumpUntil(function () { return results.length === 2; }, 10), 'the load finishes');
    assertEq(results, [false, true]);
    assert(self === jsb.AudioEngine, 'called on the engine object');
    jsb.AudioEngine.preload(tone, function (ok) { results.push(ok); });
    assertEq(results, [false, true, true], 'a finished load answers at once');
})();

(function playProfilesAndFinishCallbacks() {
    var tone = __editor.tone('tone.wav', 660, 0.15);
    var p = new jsb.AudioProfile();
    p.name = 'limited';
    p.maxInstances = 1;
    var first = jsb.AudioEngine.play2d(tone, false, 1, p);
    assert(first >= 0, 'plays under the profile');
    assertEq(jsb.AudioEngine.play2d(tone, false, 1, p), -1, 'the profile refuses a second instance');
    var named = jsb.AudioEngine.getProfile('limited');
    assert(named instanceof jsb.AudioProfile && named.maxInstances === 1, "the engine's copy of the profile");
    assertEq(jsb.AudioEngine.getProfile(first), null, 'an id is read as a name');

    var finished = [];
    jsb.AudioEngine.setFinishCallback(first, function (id, path) { finished.push([id, path]); });
    var stopped = jsb.AudioEngine.play2d(tone, true);
    jsb.AudioEngine.setFinishCallback(stopped, function () { fail('a stopped sound does not finish'); });
    assert(__editor.pumpUntil(function () { return jsb.AudioEngine.getState(stopped) === 1; }, 10), 'playing');
    jsb.AudioEngine.stop(stopped);
    assert(__editor.pumpUntil(function () { return finished.length > 0; }, 10), 'the sound ends');
    assertEq(finished, [[first, tone]]);
    assert(Math.abs(__editor.heardFrequency() - 660) < 30, 'the tone was heard');
    assertEq(jsb.AudioEngine.getDefaultProfile().name, '', 'the default profile outlives the end');
})();
