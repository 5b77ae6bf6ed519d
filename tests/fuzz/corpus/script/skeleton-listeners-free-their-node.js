// Skeleton listeners that remove their node, initialise it again or clear its tracks while the
// animation state calls them.
var S = new vx.Scene();
__fz.runScene(S);
[
    ['setEndListener', function (node) { node.removeFromParent(); __fz.gc(); }, function (node) { node.setAnimation(0, 'idle', false); }],
    ['setEndListener', function (node) { node.initWithFile('hero.json', 'hero.atlas'); }, function (node) { node.clearTracks(); }],
    ['setEventListener', function (node) { node.initWithFile('hero.json', 'hero.atlas'); }, function (node) { node.update(0.6); }],
    ['setEventListener', function (node) { node.clearTrack(0); }, function (node) { node.update(0.6); }],
    ['setCompleteListener', function (node) { node.clearTracks(); node.removeFromParent(); __fz.gc(); }, function (node) { node.update(1.5); }],
].forEach(function (c) {
    var node = sp.SkeletonAnimation.create('hero.json', 'hero.atlas', 1);
    S.addChild(node);
    node.setAnimation(0, 'walk', true);
    node[c[0]](function () { c[1](node); });
    T(function () { c[2](node); });
    node = null;
    __fz.gc();
    __fz.tick(3);
});
__fz.done();
