// The bone nodes of "vxs": bone trees under a skeleton, skins and skin groups, the debug rack, the
// several-form functions with their error texts, and subclasses. Runs after "frame_helpers.js".

var red = {r: 255, g: 0, b: 0, a: 255};
var green = {r: 0, g: 255, b: 0, a: 255};

function skin(colour, name) {
    var layer = vx.LayerColor.create(colour, 8, 8);
    layer.setName(name);
    return layer;
}

(function createAndDebugRack() {
    assertEq(vxs.BoneNode.create().getDebugDrawLength(), 50);
    assertEq(vxs.BoneNode.create(20).getDebugDrawLength(), 20, 'the length form');
    assertEq(vxs.BoneNode.create('15').getDebugDrawLength(), 15, 'a numeric string');
    [['long'], [1, 2]].forEach(function (args) {
        assertThrows(function () { vxs.BoneNode.create.apply(null, args); },
                     'js_vexel_studio_BoneNode_create : wrong number of arguments');
    });
    var bone = vxs.BoneNode.create();
    bone.setDebugDrawColor({r: 255, g: 0, b: 255, a: 255});
    assertEq(bone.getDebugDrawColor(), {r: 255, g: 0, b: 255, a: 255}, 'on the 0 to 255 scale');
    assertThrows(function () { bone.setDebugDrawColor('blue'); },
                 'js_vexel_studio_BoneNode_setDebugDrawColor : Error processing arguments');
    bone.setBlendFunc({src: 1, dst: 0});
    assertEq(bone.getBlendFunc(), {src: 1, dst: 0});
    assertEq(bone.isDebugDrawEnabled(), false);

    // A lone bone draws its rack: a dart from its anchor along x, 50 long and 20 wide at the base.
    bone.setDebugDrawEnabled(true);
    bone.setDebugDrawColor({r: 0, g: 0, b: 255, a: 255});
    bone.setPosition(4, 32);
    show(bone);
    assertEq(rgb(24, 32), [0, 0, 255], 'inside the rack');
    assertEq(rgb(24, 50), [0, 0, 0], 'beside it');
    bone.setDebugDrawEnabled(false);
    __bind.tick();
    assertEq(rgb(24, 32), [0, 0, 0], 'no rack once disabled');
})();

(function boneTrees() {
    var lone = vxs.BoneNode.create();
    assertEq(lone.getChildBones(), [], 'no child bones');
    assertEq(lone.getRootSkeletonNode(), null, 'outside any skeleton');
    assertThrows(function () { lone.getChildBones(1); }, 'js_vexel_studio_BoneNode_getChildBones : wrong number of arguments');
    assertThrows(function () { lone.getSkins(1); }, 'js_vexel_studio_BoneNode_getSkins : wrong number of arguments');
    assert(!/expecting/.test((function () { try { lone.getSkins(1); } catch (e) { return e.message; } })()),
           'without counts');

    var skeleton = vxs.SkeletonNode.create();
    var arm = vxs.BoneNode.create();
    arm.setName('arm');
    var hand = vxs.BoneNode.create();
    hand.setName('hand');
    skeleton.addChild(arm);
    arm.addChild(hand);
    assert(arm.getChildBones()[0] === hand, 'the same object');
    assertEq(skeleton.getAllSubBones().length, 2);
    var root = hand.getRootSkeletonNode();
    assert(root === skeleton && root instanceof vxs.SkeletonNode, 'the skeleton by its own class');
    assert(skeleton.getBoneNode('hand') === hand);
    assertEq(skeleton.getBoneNode('foot'), null, 'a name of no bone');
    assertThrows(function () { skeleton.getBoneNode(); },
                 'js_vexel_studio_SkeletonNode_getBoneNode : wrong number of arguments: 0, was expecting 1');
    var map = skeleton.getAllSubBonesMap();
    assertEq(Object.keys(map).sort(), ['arm', 'hand']);
    assert(map.arm === arm && map.hand === hand, 'bones are their script objects');
    var found = skeleton.getAllSubBones().filter(function (b) { return b instanceof vxs.SkeletonNode; });
    assertEq(found.length, 0, 'bones of the tree are BoneNodes');
})();

(function skinsAndSkinGroups() {
    var skeleton = vxs.SkeletonNode.create();
    var arm = vxs.BoneNode.create();
    arm.setName('arm');
    arm.setPosition(16, 16);
    skeleton.addChild(arm);
    var r = skin(red, 'red'), g = skin(green, 'green'), seven = skin(green, '7');
    arm.addSkin(r, true);
    arm.addSkin(g, false);
    arm.addSkin(seven, false, false);
    assertEq(arm.getSkins().length, 3, 'three skins');
    assert(arm.getVisibleSkins()[0] === r && arm.getVisibleSkins().length === 1);
    assertEq(arm.getAllSubSkins(), [], 'the skins of descendant bones only');
    assertEq(skeleton.getAllSubSkins().length, 3, 'the skins of its bones');

    show(skeleton);
    assertEq(rgb(20, 20), [255, 0, 0], 'the visible skin drawn at its bone');
    assertEq(rgb(30, 30), [0, 0, 0], 'only 8 wide');

    arm.displaySkin('green', true);
    assert(arm.getVisibleSkins()[0] === g && arm.getVisibleSkins().length === 1, 'by name, the others hidden');
    __bind.tick();
    assertEq(rgb(20, 20), [0, 255, 0]);
    arm.displaySkin(7, true);
    assert(arm.getVisibleSkins()[0] === seven, 'a number names the skin by its text');
    arm.displaySkin(null, true);
    assertEq(arm.getVisibleSkins(), [], 'null is the node form with no skin');
    arm.displaySkin(r, false);
    assert(arm.getVisibleSkins()[0] === r);

    skeleton.addSkinGroup('greens', {arm: 'green'});
    skeleton.changeSkins('greens');
    assert(arm.getVisibleSkins()[0] === g && arm.getVisibleSkins().length === 1, 'the group applied');
    skeleton.changeSkins({arm: 'red', hand: 5});
    assert(arm.getVisibleSkins()[0] === r, 'a map of bone names to skin names');
    skeleton.changeSkins({arm: 3});
    assert(arm.getVisibleSkins()[0] === r, 'values that are not strings are ignored');
    skeleton.changeSkins(undefined);
    skeleton.changeSkins('no such group');
    assert(arm.getVisibleSkins()[0] === r, 'an empty map and an unknown group change nothing');
    __bind.tick();
    assertEq(rgb(20, 20), [255, 0, 0]);

    [
        [function () { arm.addSkin(null, true); }, 'js_vexel_studio_BoneNode_addSkin : Error processing arguments'],
        [function () { arm.addSkin(1, true); }, 'js_vexel_studio_BoneNode_addSkin : wrong number of arguments'],
        [function () { arm.addSkin(r); }, 'js_vexel_studio_BoneNode_addSkin : wrong number of arguments'],
        [function () { arm.addSkin({}, true); }, 'Invalid Native Object'],
        [function () { arm.displaySkin(true, true); }, 'js_vexel_studio_BoneNode_displaySkin : wrong number of arguments'],
        [function () { arm.displaySkin(undefined, true); }, 'js_vexel_studio_BoneNode_displaySkin : wrong number of arguments'],
        [function () { arm.displaySkin('red'); }, 'js_vexel_studio_BoneNode_displaySkin : wrong number of arguments'],
        [function () { arm.displaySkin({}, true); }, 'Invalid Native Object'],
        [function () { skeleton.changeSkins(true); }, 'js_vexel_studio_SkeletonNode_changeSkins : wrong number of arguments'],
        [function () { skeleton.changeSkins(); }, 'js_vexel_studio_SkeletonNode_changeSkins : wrong number of arguments'],
        [function () { skeleton.addSkinGroup(null, {}); }, 'js_vexel_studio_SkeletonNode_addSkinGroup : Error processing arguments'],
        [function () { vxs.BoneNode.prototype.getSkins.call({}); }, 'js_vexel_studio_BoneNode_getSkins : Invalid Native Object'],
    ].forEach(function (row, i) { assertThrows(row[0], row[1], 'row ' + i); });
    assertEq(arm.getSkins().length, 3, 'refused calls add nothing');
})();

(function subclasses() {
    [vxs.BoneNode, vxs.SkeletonNode].forEach(function (Base) {
        assert(Base.extend === vx.Class.extend, 'extendable');
        var Sub = Base.extend({
            _ctor: function (tag) { this.tag = tag; }
        });
        var sub = new Sub('mine');
        assertEq(sub.tag, 'mine', '_ctor ran');
        assert(sub instanceof Base && sub instanceof vx.Node);
        sub.setDebugDrawLength(30);
        assertEq(sub.getDebugDrawLength(), 30);
        assertEq(sub.getChildBones(), []);
    });
    var plain = new vxs.SkeletonNode();
    assert(plain instanceof vxs.BoneNode, 'a skeleton is a bone');
    assertEq(plain.getAllSubBonesMap(), {});
    plain.setDebugDrawEnabled(true);
    show(plain);
    assertEq(rgb(10, 10), [0, 0, 0], 'a bare skeleton draws nothing and survives a frame');
})();

(function wideAndDeepTrees() {
    // Many child bones are found once each, in a walk linear in their number.
    var hub = vxs.BoneNode.create();
    for (var i = 0; i < 20000; ++i) hub.addChild(vxs.BoneNode.create());
    var all = hub.getAllSubBones();
    assertEq(all.length, 20000);
    assert(all[0] === hub.getChildBones()[19999], 'the last child first');

    // A chain of 20,000 bones (or as deep as a node tree takes them), built from the tip up, taken
    // in by a skeleton in a running scene, drawn, and let go.
    var top = vxs.BoneNode.create();
    var depth = 1;
    for (var level = 1; level < 20000; ++level) {
        var next = vxs.BoneNode.create();
        next.addChild(top);
        if (top.getParent() !== next) break;
        top = next;
        ++depth;
    }
    assert(depth >= 10000, 'deep: ' + depth);
    var skeleton = vxs.SkeletonNode.create();
    skeleton.addChild(top);
    if (top.getParent() !== skeleton) {
        // The skeleton is a level of its own: a chain as deep as a node tree takes no skeleton above.
        var below = top.getChildBones()[0];
        top.removeChild(below);
        top = below;
        --depth;
        skeleton.addChild(top);
    }
    assert(top.getParent() === skeleton, 'taken in');
    assertEq(skeleton.getAllSubBones().length, depth);
    skeleton.setDebugDrawEnabled(true);
    skeleton.visit();
    __bind.drain();
})();
