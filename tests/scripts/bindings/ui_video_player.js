// vxui.VideoPlayer: its table, its events through addEventListener and what it refuses.

(function videoPlayers() {
    var player = vxui.VideoPlayer.create();
    assert(player instanceof vxui.Widget && player.__nativeObj === true, 'a widget');
    assertEq([vxui.VideoPlayer.extend, vxui.VideoPlayer.prototype.hasOwnProperty('ctor')], [undefined, false], 'not subclassable');
    assertThrows(function () { vxui.VideoPlayer.create(1); }, 'js_vexel_experimental_video_VideoPlayer_create : wrong number of arguments');
    player.setFileName('missing.mp4');
    assertEq(player.getFileName(), '', 'a file that is not there is not taken');
    player.setFileName('red.png');
    assert(/red\.png$/.test(player.getFileName()), 'the full path: ' + player.getFileName());
    player.setURL('http://127.0.0.1/clip.mp4');
    assertEq(player.getURL(), 'http://127.0.0.1/clip.mp4');
    player.setKeepAspectRatioEnabled('yes');
    player.setFullScreenEnabled(0);
    assertEq([player.isKeepAspectRatioEnabled(), player.isFullScreenEnabled()], [true, false]);
    assertThrows(function () { player.seekTo('abc'); }, 'js_vexel_experimental_video_VideoPlayer_seekTo : Error processing arguments');
    player.seekTo('12');
    var first = [], second = [];
    player.addEventListener(function (sender, code) { first.push(code); });
    player.addEventListener(function (sender, code) {
        assert(this === player && sender === player, 'the player is this and the sender');
        second.push(code);
    });
    player.onPlayEvent(0);
    assertEq([second, player.isPlaying()], [[0], true]);
    player.onPlayEvent(3);
    assertEq([first, second, player.isPlaying()], [[], [0, 3], false], 'only the second listener');
    assertThrows(function () { player.addEventListener(); }, 'Invalid number of arguments');
    player.addEventListener(function () { throw new Error('video listener failed'); });
    __bind.log(true);
    player.onPlayEvent(1);
    player.onPlayEvent(2);
    assertEq(__bind.log(true).split('video listener failed').length - 1, 2, 'reported each time');
    assertThrows(function () { vxui.VideoPlayer.prototype.play.call({}); }, 'Invalid Native Object');
})();

(function webViews() {
    assert(Object.getPrototypeOf(vxui.WebView.prototype) === vxui.Widget.prototype, 'a widget by name');
    var view = new vxui.WebView();
    var called = false;
    ['setOnShouldStartLoading', 'setOnDidFinishLoading', 'setOnDidFailLoading', 'setOnJSCallback'].forEach(function (name) {
        assertEq(view[name](function () { called = true; }), undefined, name);
        assertEq(vxui.WebView.prototype[name].call(5), undefined, name + ' on anything');
    });
    __bind.tick(2);
    assertEq(called, false, 'nothing is called back');
})();
