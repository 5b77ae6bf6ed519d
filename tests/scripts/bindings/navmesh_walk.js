// Agents walk on a scene's navigation mesh with a per-step callback; obstacles join the tile cache.

(function walks() {
    var scene = new vx.Scene();
    var mesh = jsb.NavMesh.create('mesh.bin', 'mesh.geom');
    scene.setNavMesh(mesh);
    assert(scene.getNavMesh() === mesh, 'the scene holds the mesh');
    var node = new vx.Node();
    node.setPosition3D({x: 2, y: 0, z: 2});
    var agent = jsb.NavMeshAgent.create({radius: 0.5, maxSpeed: 4, maxAcceleration: 20});
    node.addComponent(agent);
    scene.addChild(node);
    var blocker = new vx.Node();
    blocker.setPosition3D({x: 15, y: 0, z: 5});
    blocker.addComponent(jsb.NavMeshObstacle.create(1, 2));
    scene.addChild(blocker);
    __bind.runScene(scene);

    var calls = [];
    agent.move({x: 8, y: 0, z: 2}, function (who, elapsed) {
        calls.push([this === agent, who === agent, elapsed]);
    });
    for (var i = 0; i < 240 && node.getPosition3D().x < 7.5; ++i) __bind.tick(1);
    var p = node.getPosition3D();
    assert(p.x > 7 && Math.abs(p.z - 2) < 1, 'the node walked to its target: ' + JSON.stringify(p));
    assert(calls.length > 2, 'called in every step');
    assertEq([calls[0][0], calls[0][1]], [true, true], 'the agent as this and as the first argument');
    assert(calls[calls.length - 1][2] > calls[0][2], 'the time since the move grows');

    // A one-argument move drops the callback.
    var count = calls.length;
    agent.move({x: 3, y: 0, z: 2});
    __bind.tick(5);
    assertEq(calls.length, count, 'no more calls');

    // A callback that throws is reported, and the agent keeps moving.
    __bind.log(true);
    agent.move({x: 8, y: 0, z: 8}, function () { throw new Error('thrown by the walker'); });
    __bind.tick(3);
    assert(__bind.log(true).indexOf('thrown by the walker') >= 0, 'reported');
    __bind.tick(3);
})();
