#pragma once

// The hand-written navigation bindings, run right after the generated navigation module: the
// agent's move with its per-step script callback, and the conversions of the agent parameters and
// off-mesh link data that the generated module calls.

#include <jsapi.h>

namespace vexel {
struct NavMeshAgentParam;
struct OffMeshLinkData;
} // namespace vexel

void register_all_vexel_navmesh_manual(JSContext* cx, JS::HandleObject global);

// {radius, height, maxAcceleration, maxSpeed, collisionQueryRange, pathOptimizationRange,
// separationWeight, updateFlags, obstacleAvoidanceType, queryFilterType}: the keys present replace
// the record's values (the last three as their low 8 bits), the absent ones keep them. False, with
// the record untouched, for a value that is not an object or a key that does not convert.
bool jsval_to_NavMeshAgentParam(JSContext* cx, JS::HandleValue value, vexel::NavMeshAgentParam* out);
// {startPosition, endPosition}, both {x, y, z}; null when it cannot be made.
JS::Value OffMeshLinkData_to_jsval(JSContext* cx, const vexel::OffMeshLinkData& data);

bool jsb_vexel_navmesh_NavMeshAgent_move(JSContext* cx, unsigned argc, JS::Value* vp);

namespace jsb {
bool fromScript(JSContext* cx, JS::HandleValue v, vexel::NavMeshAgentParam* out);
JS::Value toScript(JSContext* cx, const vexel::OffMeshLinkData& data);
} // namespace jsb
