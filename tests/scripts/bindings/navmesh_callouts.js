// What a move callback does to the mesh that is running it: the running scene takes another mesh
// and the script drops the first, agents leave or join, and the mesh's own update goes on over
// what it started with.

function agentNode(scene, x, z) {
    var node = new vx.Node();
    node.setPosition3D({x: x, y: 0, z: z});
    var agent = jsb.NavMeshAgent.create({radius: 0.5, maxSpeed: 4, maxAcceleration: 20});
    node.addComponent(agent);
    scene.addChild(node);
    return {node: node, agent: agent};
}

[1, 2, 5].forEach(function (count) {
    var scene = new vx.Scene();
    var first = jsb.NavMesh.create('mesh.bin', 'mesh.geom');
    var second = jsb.NavMesh.create('mesh.bin', 'mesh.geom');
    var keeper = new vx.Scene();
    keeper.retain();
    keeper.setNavMesh(second);
    scene.setNavMesh(first);
    var walkers = [];
    for (var i = 0; i < count; ++i) walkers.push(agentNode(scene, 2, 2 + i));
    __bind.runScene(scene);
    var swapped = 0;
    walkers.forEach(function (w) {
        w.agent.move({x: 8, y: 0, z: 2}, function () {
            if (first) {
                scene.setNavMesh(keeper.getNavMesh());
                first = null;
                ++swapped;
                __bind.gc();
            }
        });
    });
    __bind.tick(3);
    assertEq(swapped, 1, count + ' agents: swapped once');
    assert(scene.getNavMesh() === second, 'the scene runs the second mesh');
    __bind.tick(3);
    keeper.release();
});

// Agents that leave the mesh, or join it, from inside a move callback.
(function agentsLeaveAndJoinInsideACallback() {
    var scene = new vx.Scene();
    var mesh = jsb.NavMesh.create('mesh.bin', 'mesh.geom');
    scene.setNavMesh(mesh);
    var walkers = [];
    for (var i = 0; i < 5; ++i) walkers.push(agentNode(scene, 2, 2 + i));
    __bind.runScene(scene);
    var joined = [];
    var calls = 0;
    walkers[0].agent.move({x: 8, y: 0, z: 2}, function () {
        ++calls;
        if (calls !== 1) return;
        // Every other walker leaves, their nodes dropped; five more join.
        for (var i = 1; i < walkers.length; ++i) {
            walkers[i].node.removeFromParent();
            walkers[i] = null;
        }
        for (var j = 0; j < 5; ++j) joined.push(agentNode(scene, 3, 2 + j));
        __bind.gc();
    });
    walkers.slice(1).forEach(function (w) { w.agent.move({x: 8, y: 0, z: 6}); });
    __bind.tick(5);
    assert(calls >= 2, 'the first walker goes on: ' + calls);
    joined[0].agent.move({x: 8, y: 0, z: 2});
    __bind.tick(5);
})();
