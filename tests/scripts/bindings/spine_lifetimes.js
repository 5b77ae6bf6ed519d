// Skeleton listeners that free or remake what called them: the node is held, and so is its
// animation state, for as long as the call that runs the listener; a node that a listener removed
// goes once that call is over, and one that a listener loaded anew plays on with its new state.

// A skeleton in the running scene, which only the scene holds.
function shown() {
    var node = new sp.SkeletonAnimation('hero.json', 'hero.atlas');
    show(node);
    __bind.drain();
    return node;
}

function removes(node) { node.removeFromParent(); }
function reloads(node) { node.initWithFile('hero.json', 'hero.atlas'); }

(function listenersMayFreeOrRemakeTheirNode() {
    [
        // What the listener is, what it does, the call that runs it.
        ['end', removes, 'setAnimation', function (n) { n.setAnimation(0, 'idle', false); }],
        ['end', removes, 'clearTracks', function (n) { n.clearTracks(); }],
        ['end', removes, 'clearTrack', function (n) { n.clearTrack(0); }],
        ['end', reloads, 'setAnimation', function (n) { n.setAnimation(0, 'idle', false); }],
        ['end', reloads, 'clearTracks', function (n) { n.clearTracks(); }],
        ['end', reloads, 'clearTrack', function (n) { n.clearTrack(0); }],
        ['event', reloads, 'update', function (n) { n.update(0.6); }],
        ['complete', function (n) { reloads(n); n.clearTrack(0); }, 'update', function (n) { n.update(1.6); }],
        ['start', function (n) { n.clearTracks(); reloads(n); }, 'setAnimation', function (n) { n.setAnimation(0, 'idle', false); }],
    ].forEach(function (row) {
        var name = row[0] + ' listener ' + row[1].name + ' in ' + row[2];
        var node = shown();
        node.setAnimation(0, 'walk', false);
        var calls = 0;
        var setter = 'set' + row[0][0].toUpperCase() + row[0].slice(1) + 'Listener';
        node[setter](function () {
            if (calls++) return;
            row[1](node);
            __bind.gc();
        });
        row[3](node);
        assertEq(calls >= 1, true, name + ': called');
        if (row[1] === removes) {
            assert(!__isObjectValid(node), name + ': the node went once the call was over');
            return;
        }
        // The node plays on, with its new state when it was loaded anew.
        assertEq(node.getCurrent(0), null, name + ': the track ended');
        node.setAnimation(0, 'walk', true);
        node.update(0.6);
        assertEq(node.getCurrent(0).animation.name, 'walk', name);
        __bind.tick();
        node.removeFromParent();
    });
})();
