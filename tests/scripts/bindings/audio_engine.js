// vx.AudioEngine: the simple audio engine's one script object, its argument forms and end.

(function oneScriptObjectWithVolumesThatClamp() {
    var audio = vx.AudioEngine.getInstance();
    assert(audio instanceof vx.AudioEngine);
    assert(vx.AudioEngine.getInstance() === audio, 'the same object on every call');
    audio.setMusicVolume('0.5');
    assertEq(audio.getMusicVolume(), 0.5, 'a numeric string is its number');
    audio.setEffectsVolume(3);
    assertEq(audio.getEffectsVolume(), 1, 'volumes clamp to 1');
    assertThrows(function () { audio.setMusicVolume('loud'); },
                 'js_vexel_SimpleAudioEngine_setBackgroundMusicVolume : Error processing arguments');
    assertEq(audio.getMusicVolume(), 0.5, 'unchanged by a failed call');
    assertEq(audio.isMusicPlaying(), false);
    assertEq(typeof audio.willPlayMusic(), 'boolean');
})();

(function argumentCountsAndConversions() {
    var audio = vx.AudioEngine.getInstance();
    assertThrows(function () { audio.playEffect('a', false, 1, 0, 1, 9); },
                 'js_vexel_SimpleAudioEngine_playEffect : wrong number of arguments: 6, was expecting 1');
    assertThrows(function () { audio.stopMusic(true, 1); },
                 'js_vexel_SimpleAudioEngine_stopBackgroundMusic : wrong number of arguments: 2, was expecting 0');
    assertThrows(function () { audio.preloadEffect(null); },
                 'js_vexel_SimpleAudioEngine_preloadEffect : Error processing arguments');
    assertThrows(function () { audio.playEffect('a', true, NaN); },
                 'js_vexel_SimpleAudioEngine_playEffect : Error processing arguments');
    assertThrows(function () { audio.pauseEffect(NaN); },
                 'js_vexel_SimpleAudioEngine_pauseEffect : Error processing arguments');
    // Missing files are the engine's business: each form still calls it and answers a number.
    [['missing.wav'], ['missing.wav', 1], ['missing.wav', 0, 1.5], ['missing.wav', 0, 1, -0.5],
     ['missing.wav', 0, 1, 0, 0.5]].forEach(function (args) {
        assertEq(typeof audio.playEffect.apply(audio, args), 'number', JSON.stringify(args));
    });
    audio.preloadEffect(42);
    audio.unloadEffect(42);
    audio.playMusic('missing.mp3');
    audio.playMusic('missing.mp3', 1);
    audio.pauseMusic();
    audio.resumeMusic();
    audio.rewindMusic();
    audio.stopMusic();
    audio.stopMusic(true);
    audio.preloadMusic('missing.mp3');
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.pauseEffect(1);
    audio.resumeEffect(1);
    audio.stopEffect(1);
    audio.stopAllEffects();
    assertEq(audio.playEffect.length, 1);
    assertEq(audio.stopMusic.length, 0);
})();

(function theClassAndItsPrototypeHaveNoEngine() {
    assertThrows(function () { vx.AudioEngine.prototype.getMusicVolume(); },
                 'js_vexel_SimpleAudioEngine_getBackgroundMusicVolume : Invalid Native Object');
    assertThrows(function () { vx.AudioEngine.getInstance(1); },
                 'js_vexel_SimpleAudioEngine_getInstance : wrong number of arguments');
    assertThrows(function () { vx.AudioEngine.end(1); }, 'js_vexel_SimpleAudioEngine_end : wrong number of arguments');
})();

(function anObjectKeptAcrossEndNeverReachesTheOldEngine() {
    var before = vx.AudioEngine.getInstance();
    vx.AudioEngine.end();
    assertThrows(function () { before.getMusicVolume(); },
                 'js_vexel_SimpleAudioEngine_getBackgroundMusicVolume : Invalid Native Object');
    var after = vx.AudioEngine.getInstance();
    assert(after !== before, 'a new engine, a new script object');
    assertEq(typeof after.getMusicVolume(), 'number');
    vx.AudioEngine.end();
})();
