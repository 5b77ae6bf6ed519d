// jsb.loadRemoteImg: a texture from the server, the cache's answer without the network, and the
// failures that still reach the callback.

// Frames until the answer came, for at most 30 s of the loopback server's time.
function waitFor(done) {
    var start = Date.now();
    while (!done() && Date.now() - start < 30000) __bind.tick();
    assert(done(), 'the callback came');
}

(function refusals() {
    assertThrows(function () { jsb.loadRemoteImg('x'); }, 'js_load_remote_image : wrong number of arguments');
    assertThrows(function () { jsb.loadRemoteImg({}, function () {}); }, 'js_load_remote_image : Error processing arguments');
    assertThrows(function () { jsb.loadRemoteImg('http://a/b', 5); }, 'js_load_remote_image : Error processing arguments');
})();

(function downloadedThenCached() {
    var url = __remote.base + '/files/red.png';
    var answers = [];
    jsb.loadRemoteImg(url, function (ok, texture) { answers.push([ok, texture]); });
    assertEq(answers.length, 0, 'never inside the call');
    waitFor(function () { return answers.length === 1; });
    assert(answers[0][0] === true && answers[0][1] instanceof vx.Texture2D, 'a texture');
    assertEq([answers[0][1].getPixelsWide(), answers[0][1].getPixelsHigh()], [8, 8]);
    var before = __remote.requests();
    jsb.loadRemoteImg(url, function (ok, texture) { answers.push([ok, texture]); });
    jsb.loadRemoteImg(url, function (ok, texture) { answers.push([ok, texture]); });
    waitFor(function () { return answers.length === 3; });
    assert(answers[1][1] === answers[0][1] && answers[2][1] === answers[0][1], 'the same texture object');
    var after = __remote.requests();
    assertEq(JSON.parse(after).requests.length, JSON.parse(before).requests.length + 1, 'only the stats request itself');
})();

(function failuresReachTheCallback() {
    var cases = [
        [__remote.base + '/files/page.txt', 2, 'a page that is no image: false, null'],
        [__remote.base + '/status/404', 1, 'not found: false'],
        [__remote.base + '/nolength/100', 1, 'no length announced: false'],
        [__remote.base + '/drop/5000', 1, 'a broken download: false'],
        ['file:///etc/hostname', 2, 'not http: refused'],
    ];
    cases.forEach(function (c) {
        var got = null;
        jsb.loadRemoteImg(c[0], function () { got = Array.prototype.slice.call(arguments); });
        waitFor(function () { return got !== null; });
        assertEq(got[0], false, c[2]);
        assertEq(got.length, c[1], c[2] + ' (argument count)');
        if (got.length === 2) assertEq(got[1], null, c[2]);
    });
})();
