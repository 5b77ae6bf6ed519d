// jsb.NavMesh, jsb.NavMeshAgent and jsb.NavMeshObstacle: classes, parameters, counts and refusals.

(function classes() {
    [['NavMeshObstacle', vx.Component], ['NavMeshAgent', vx.Component], ['NavMesh', null]].forEach(function (entry) {
        var parent = Object.getPrototypeOf(jsb[entry[0]].prototype);
        assert(parent === (entry[1] ? entry[1].prototype : Object.prototype), entry[0]);
        assertEq(jsb[entry[0]].prototype.__nativeObj, true);
    });
    var move = Object.getOwnPropertyDescriptor(jsb.NavMeshAgent.prototype, 'move');
    assertEq([typeof move.value, move.enumerable, move.configurable, move.value.length], ['function', true, false, 2]);
    assertEq(jsb.NavMeshAgent.getNavMeshAgentComponentName(), '___NavMeshAgentComponent___');
    assertEq(jsb.NavMeshObstacle.getNavMeshObstacleComponentName(), '___NavMeshObstacleComponent___');
    assertThrows(function () { jsb.NavMeshAgent.getNavMeshAgentComponentName(1); },
                 'js_vexel_navmesh_NavMeshAgent_getNavMeshAgentComponentName : wrong number of arguments');
    assertThrows(function () { jsb.NavMeshObstacle.getNavMeshObstacleComponentName(1); },
                 'js_vexel_navmesh_NavMeshObstacle_getNavMeshObstacleComponentName : wrong number of arguments');
})();

(function agentParameters() {
    var all = {radius: 1.5, height: 3, maxAcceleration: 4, maxSpeed: 5, collisionQueryRange: 6,
               pathOptimizationRange: 7, separationWeight: 8, updateFlags: 256, obstacleAvoidanceType: -1,
               queryFilterType: 2};
    var agent = jsb.NavMeshAgent.create(all);
    assert(agent instanceof jsb.NavMeshAgent && agent instanceof vx.Component, 'an agent');
    assertEq([agent.getRadius(), agent.getHeight(), agent.getMaxAcceleration(), agent.getMaxSpeed(),
              agent.getSeparationWeight(), agent.getObstacleAvoidanceType()], [1.5, 3, 4, 5, 8, 255],
             'each key, the bytes as their low 8 bits');
    // Keys that are absent keep the crowd's defaults.
    var partial = jsb.NavMeshAgent.create({maxSpeed: 9});
    assertEq([partial.getMaxSpeed(), partial.getRadius(), partial.getHeight()], [9, 0.6000000238418579, 2]);
    assertEq(jsb.NavMeshAgent.create({}).getObstacleAvoidanceType(), 3);
    assertThrows(function () { jsb.NavMeshAgent.create(5); }, 'js_vexel_navmesh_NavMeshAgent_create : Error processing arguments');
    assertThrows(function () { jsb.NavMeshAgent.create(); }, 'js_vexel_navmesh_NavMeshAgent_create : wrong number of arguments');
    assertThrows(function () { jsb.NavMeshAgent.create({}, {}); }, 'js_vexel_navmesh_NavMeshAgent_create : wrong number of arguments');

    agent.setObstacleAvoidanceType(258);
    assertEq(agent.getObstacleAvoidanceType(), 2, 'the low 8 bits');
    agent.setMaxSpeed(2);
    assertThrows(function () { agent.setMaxSpeed(NaN); }, 'js_vexel_navmesh_NavMeshAgent_setMaxSpeed : Error processing arguments');
    assertEq(agent.getMaxSpeed(), 2, 'unchanged');
    [0, 1, 2, 3, 77].forEach(function (flag) {
        agent.setSyncFlag(flag);
        assertEq(agent.getSyncFlag(), flag);
    });
    assertEq(agent.getCurrentOffMeshLinkData(), {startPosition: {x: 0, y: 0, z: 0}, endPosition: {x: 0, y: 0, z: 0}});
    assertEq([agent.isOnOffMeshLink(), agent.getVelocity(), agent.getCurrentVelocity()], [false, {x: 0, y: 0, z: 0}, {x: 0, y: 0, z: 0}]);
    assertThrows(function () { agent.setRadius(); }, 'js_vexel_navmesh_NavMeshAgent_setRadius : wrong number of arguments: 0, was expecting 1');
    assertThrows(function () { jsb.NavMeshAgent.prototype.setRadius.call({}, 1); }, 'js_vexel_navmesh_NavMeshAgent_setRadius : Invalid Native Object');
})();

(function moveRefusals() {
    var agent = jsb.NavMeshAgent.create({});
    assertThrows(function () { agent.move(); }, 'jsb_vexel_navmesh_NavMeshAgent_move : wrong number of arguments: 0, was expecting 1 or 2');
    assertThrows(function () { agent.move({x: 0, y: 0, z: 0}, null, 3); }, 'wrong number of arguments: 3, was expecting 1 or 2');
    assertThrows(function () { agent.move(5); }, 'jsb_vexel_navmesh_NavMeshAgent_move : Error processing arguments');
    __bind.log(true);
    var message = '';
    try { jsb.NavMeshAgent.prototype.move.call({}, {x: 0, y: 0, z: 0}); } catch (e) { message = e.message; }
    assertEq(message, 'Invalid Native Object', 'no function name in the message');
    assert(__bind.log(true).indexOf('jsb_vexel_navmesh_NavMeshAgent_move') >= 0, 'the log line names it');
    agent.move({x: 1, y: 0, z: 1});
})();

(function obstaclesAndMeshes() {
    var obstacle = jsb.NavMeshObstacle.create(1, 2);
    assert(obstacle instanceof jsb.NavMeshObstacle, 'an obstacle');
    assertEq([obstacle.getRadius(), obstacle.getHeight()], [1, 2]);
    assertThrows(function () { jsb.NavMeshObstacle.create(1); }, 'js_vexel_navmesh_NavMeshObstacle_create : wrong number of arguments');
    var made = new jsb.NavMeshObstacle();
    assertEq([made.getRadius(), made.initWith(3, 4), made.getRadius(), made.getHeight()], [0, true, 3, 4]);
    made.setSyncFlag(1);
    assertEq(made.getSyncFlag(), 1);

    assertEq(jsb.NavMesh.create('missing.bin', 'missing.geom'), null);
    var mesh = jsb.NavMesh.create('mesh.bin', 'mesh.geom');
    assert(mesh instanceof jsb.NavMesh, 'a mesh');
    assertEq(mesh.isDebugDrawEnabled(), false);
    mesh.setDebugDrawEnable(true);
    assertEq(mesh.isDebugDrawEnabled(), true);
    mesh.update(1 / 60);
    // The mesh takes only live agents, obstacles and renderers.
    ['addNavMeshAgent', 'removeNavMeshAgent', 'addNavMeshObstacle', 'removeNavMeshObstacle', 'debugDraw'].forEach(function (name) {
        assertThrows(function () { mesh[name](null); }, 'js_vexel_navmesh_NavMesh_' + name + ' : Error processing arguments', name);
    });
    assertThrows(function () { mesh.debugDraw({}); }, 'Invalid Native Object');
    assertThrows(function () { mesh.addNavMeshAgent(obstacle); }, 'js_vexel_navmesh_NavMesh_addNavMeshAgent : Error processing arguments');
    var unmade = new jsb.NavMesh();
    unmade.update(1 / 60);
    assertEq(unmade.isDebugDrawEnabled(), false);
})();
