// Hot update driven from script against the suite's HTTPS server on 127.0.0.1: the bundle's
// manifest lies in the writable folder under "bundle/", updates go to "hot/". A file that does not
// match the signed manifest is refused and the installed version stays.

var Code = {NO_LOCAL_MANIFEST: 0, NEW_VERSION_FOUND: 3, ALREADY_UP_TO_DATE: 4, PROGRESSION: 5, ASSET_UPDATED: 6,
            ERROR_UPDATING: 7, UPDATE_FINISHED: 8, UPDATE_FAILED: 9};
var writable = __ext.writable();
var bundleManifest = writable + 'bundle/project.manifest';
var files = vx.FileUtils.getInstance();
var dispatcher = vx.Director.getInstance().getEventDispatcher();

// assets: {key: [path, bytes]}
function manifestText(version, assets) {
    var listed = {};
    Object.keys(assets).forEach(function (key) {
        listed[key] = {path: assets[key][0], md5: __ext.md5(assets[key][1])};
    });
    return JSON.stringify({packageUrl: __ext.url('/files/'), remoteManifestUrl: __ext.url('/files/project.manifest'),
                           remoteVersionUrl: __ext.url('/files/version.manifest'), version: version,
                           assets: listed, searchPaths: []}, null, 2);
}

function serveVersion(version, assets) {
    __ext.serve('version.manifest', JSON.stringify({version: version}));
    __ext.serve('project.manifest', manifestText(version, assets), true);
    Object.keys(assets).forEach(function (key) { __ext.serve(assets[key][0], assets[key][1]); });
}

function ended(events) {
    return events.some(function (e) {
        return [Code.NO_LOCAL_MANIFEST, 1, 2, Code.ALREADY_UP_TO_DATE, Code.UPDATE_FINISHED, Code.UPDATE_FAILED].indexOf(e.code) >= 0;
    });
}

function codes(events) { return events.map(function (e) { return e.code; }); }

__ext.write('bundle/project.manifest', manifestText('1.0', {a: ['a.txt', 'a of version 1']}));
__ext.write('bundle/a.txt', 'a of version 1');

// The game keeps its manager; nothing else would hold it past the frame.
var am = __ext.keep(vx.AssetsManager.create(bundleManifest, 'hot/'));
var events = [];
var kept = null;
var listener = vx.EventListenerAssetsManager.create(am, function (event) {
    assert(this === vx.EventListenerAssetsManager, 'a listener from create calls with the class as this');
    assert(event instanceof vx.EventAssetsManager && event instanceof vx.EventCustom, 'an event object');
    assert(event.getAssetsManagerEx() === am, 'the manager\'s own script object');
    events.push({code: event.getEventCode(), asset: event.getAssetId(), percent: event.getPercentByFile()});
    kept = event;
});
dispatcher.addEventListenerWithFixedPriority(listener, 1);

(function theManagerAndItsLocalManifest() {
    assertEq([am.getState(), am.getStoragePath()], [0, writable + 'hot/']);
    var local = am.getLocalManifest();
    assert(local instanceof vx.Manifest && am.getLocalManifest() === local, 'one script object while it lives');
    assertEq([local.isLoaded(), local.getVersion(), local.getManifestFileUrl(), local.getPackageUrl()],
             [true, '1.0', __ext.url('/files/project.manifest'), __ext.url('/files/')]);
    assertEq(local.getSearchPaths(), [writable + 'bundle/'], 'no search paths: the manifest\'s folder alone');
    assertEq(am.getRemoteManifest().isLoaded(), false);
    assertThrows(function () { am.getState(1); },
                 'js_vexel_extension_AssetsManagerEx_getState : wrong number of arguments: 1, was expecting 0');
    assertThrows(function () { vx.AssetsManager.create(bundleManifest); },
                 'js_vexel_extension_AssetsManagerEx_create : wrong number of arguments');
})();

(function aTamperedFileIsRefusedAndTheOldOneKept() {
    serveVersion('2.0', {a: ['a.txt', 'a of version 2'], b: ['sub/b.txt', 'b is new']});
    __ext.serve('a.txt', 'tampered on the way');
    am.update();
    assert(__ext.pump(function () { return ended(events); }), 'the update ends: ' + JSON.stringify(events));
    var seen = codes(events);
    assert(seen.indexOf(Code.NEW_VERSION_FOUND) >= 0, 'a new version: ' + seen);
    assert(events.some(function (e) { return e.code === Code.ERROR_UPDATING && e.asset === 'a'; }), 'a is refused: ' + seen);
    assertEq(seen[seen.length - 1], Code.UPDATE_FAILED);
    assertEq(seen.indexOf(Code.UPDATE_FINISHED), -1);
    assertEq(am.getState(), 10, 'failed to update');
    assertEq([__ext.read('hot/a.txt'), __ext.read('hot/project.manifest')], [null, null], 'nothing tampered installed');
    files.purgeCachedEntries();
    assertEq(files.getStringFromFile('a.txt'), 'a of version 1', 'the old file is what the engine finds');
    assertEq(am.getRemoteManifest().getVersion(), '2.0');
})();

(function theFailedAssetsComeOnceTheServerHasThem() {
    __ext.serve('a.txt', 'a of version 2');
    events.length = 0;
    am.downloadFailedAssets();
    assert(__ext.pump(function () { return ended(events); }), 'ends: ' + JSON.stringify(events));
    var seen = codes(events);
    assertEq(seen[seen.length - 1], Code.UPDATE_FINISHED, 'finished: ' + seen);
    assertEq(am.getState(), 9, 'up to date');
    assertEq(__ext.read('hot/a.txt'), 'a of version 2');
    assertEq(__ext.read('hot/sub/b.txt'), 'b is new');
    files.purgeCachedEntries();
    assertEq(files.getStringFromFile('a.txt'), 'a of version 2', 'the update comes first now');
    assertEq(am.getLocalManifest().getVersion(), '2.0', 'the new version is the local one');
    assertThrows(function () { kept.getEventCode(); },
                 'js_vexel_extension_EventAssetsManagerEx_getEventCode : Invalid Native Object',
                 'an event lives only while it is dispatched');
    events.length = 0;
    am.checkUpdate();
    assertEq(codes(events), [Code.ALREADY_UP_TO_DATE]);
    dispatcher.removeListener(listener);
})();

(function listenerArguments() {
    var silent = vx.EventListenerAssetsManager.create(am, 5);
    assertEq(silent.checkAvailable(), false, 'no function: not available to the dispatcher');
    assert(vx.EventListenerAssetsManager.create(null, function () {}) instanceof vx.EventListenerAssetsManager,
           'a listener for no manager');
    assertThrows(function () { vx.EventListenerAssetsManager.create(undefined, function () {}); },
                 'js_vexel_extension_EventListenerAssetsManagerEx_create : Error processing arguments');
    assertThrows(function () { vx.EventListenerAssetsManager.create(am); },
                 'js_vexel_extension_EventListenerAssetsManagerEx_create : wrong number of arguments');
    assertThrows(function () { vx.EventListenerAssetsManager.create(vx.Node.create(), function () {}); },
                 'js_vexel_extension_EventListenerAssetsManagerEx_create : Error processing arguments', 'a node is no manager');
    assertThrows(function () { vx.EventListenerAssetsManager.create({}, function () {}); }, 'Invalid Native Object');
    var own = new vx.EventListenerAssetsManager();
    assertThrows(function () { own.init(am); },
                 'js_vexel_extension_EventListenerAssetsManagerEx_init : wrong number of arguments: 1, was expecting 2');
    var heard = [];
    assertEq(own.init(am, function (event) {
        assert(this === own, 'a listener from init calls with itself as this');
        heard.push(event.getEventCode());
    }), true);
    dispatcher.addEventListenerWithFixedPriority(own, 1);
    am.checkUpdate();
    assertEq(heard, [Code.ALREADY_UP_TO_DATE]);
    dispatcher.removeListener(own);
})();

(function eventsMadeByScripts() {
    var event = new vx.EventAssetsManager('made', null, 3);
    assertEq([event.getEventName(), event.getEventCode(), event.getPercent(), event.getPercentByFile(),
              event.getAssetId(), event.getMessage(), event.getCURLECode(), event.getCURLMCode(),
              event.getAssetsManagerEx()], ['made', 3, 0, 0, '', '', 0, 0, null]);
    var heard = [];
    dispatcher.addCustomListener('made', function (e) { heard.push(e.getEventCode()); });
    dispatcher.dispatchEvent(event);
    assertEq(heard, [3], 'a script event is dispatched like any custom event');
    assertThrows(function () { new vx.EventAssetsManager(); },
                 'js_vexel_extension_EventAssetsManagerEx_constructor : Error processing arguments');
    __bind.log(true);
    assertThrows(function () { new vx.EventAssetsManager('x', {}, 1); }, 'Invalid Native Object');
    assert(__bind.log().indexOf('Function: js_vexel_extension_EventAssetsManagerEx_constructor') >= 0);
    // The event holds on to its manager: nothing else keeps this one.
    var held = __ext.keep(new vx.EventAssetsManager('held', vx.AssetsManager.create(bundleManifest, 'other/'), 4));
    __bind.drain();
    __bind.gc();
    assertEq(held.getAssetsManagerEx().getStoragePath(), writable + 'other/');
})();

(function storageAndManifestPathsAreChecked() {
    ['', '.', './', writable + '.', '../outside/', writable + 'hot/../../'].forEach(function (path) {
        var refused = vx.AssetsManager.create(bundleManifest, path);
        assertEq(refused.getStoragePath(), '', 'refused storage: ' + path);
    });
    assertEq(vx.AssetsManager.create(bundleManifest, './plain//folder').getStoragePath(), writable + 'plain/folder/',
             'a folder below the writable path, written plainly');
    var rootless = new vx.AssetsManager(bundleManifest, writable);
    assertEq(rootless.getStoragePath(), '', 'never the writable folder itself');
    var heard = [];
    var l = vx.EventListenerAssetsManager.create(rootless, function (e) { heard.push(e.getEventCode()); });
    dispatcher.addEventListenerWithFixedPriority(l, 1);
    rootless.checkUpdate();
    assertEq(heard, [Code.NO_LOCAL_MANIFEST]);
    dispatcher.removeListener(l);
    __bind.log(true);
    var outside = vx.AssetsManager.create('/etc/hostname', 'elsewhere/');
    assertEq(outside.getLocalManifest().isLoaded(), false, 'a manifest outside the script\'s places is not read');
    assert(__bind.log().indexOf('scripts may not read the manifest "/etc/hostname"') >= 0);
    assertThrows(function () { new vx.AssetsManager(bundleManifest); },
                 'js_vexel_extension_AssetsManagerEx_constructor : Error processing arguments');
})();

(function aFolderThatHoldsOtherFilesLosesOnlyTheManagersOwn() {
    // "saves/" was not made by a manager: a newer bundle replaces the cached version without
    // taking the rest of the folder with it.
    __ext.write('saves/user.dat', 'the player\'s own');
    __ext.write('saves/old.txt', 'from the old update');
    __ext.write('saves/project.manifest', manifestText('0.5', {o: ['old.txt', 'from the old update']}));
    var manager = vx.AssetsManager.create(bundleManifest, 'saves/');
    assertEq(manager.getLocalManifest().getVersion(), '1.0', 'the bundle is newer');
    assertEq([__ext.read('saves/user.dat'), __ext.read('saves/old.txt'), __ext.read('saves/project.manifest')],
             ['the player\'s own', null, null]);
})();
