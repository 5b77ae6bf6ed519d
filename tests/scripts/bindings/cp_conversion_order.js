// A handle converted before an argument whose conversion runs script is taken again once every
// argument has converted: what the script freed meanwhile is refused, never used.

function freeing(free, value) {
    return {valueOf: function () { free(); garbageCollect(); return value; }};
}

(function aFreedHandleIsRefused() {
    var body = cp.bodyNew(1, 1);
    assertThrows(function () { cp.bodySetMass(body, freeing(function () { cp.bodyFree(body); }, 2)); },
                 'Unknown opaque handle');
    var space = cp.spaceNew();
    var shape = cp.circleShapeNew(cp.spaceGetStaticBody(space), 1, {x: 0, y: 0});
    assertThrows(function () {
        cp.shapeSetFriction(shape, freeing(function () { cp.shapeFree(shape); }, 0.5));
    }, 'Unknown opaque handle', 'shape');
    assertThrows(function () {
        cp.spaceSetGravity(space, {x: {valueOf: function () { cp.spaceFree(space); return 0; }}, y: 0});
    }, 'Unknown opaque handle', 'space');
    // An argument that runs no script keeps the handle it converted.
    var kept = cp.bodyNew(1, 1);
    cp.bodySetMass(kept, 3);
    assertEq(cp.bodyGetMass(kept), 3);
    cp.bodyFree(kept);
})();

(function anObjectOfAClassKeepsItsBody() {
    var body = new cp.Body(1, 1);
    body.setMass(freeing(function () {}, 4));
    assertEq(body.getMass(), 4, 'a valueOf that frees nothing changes nothing');
})();
