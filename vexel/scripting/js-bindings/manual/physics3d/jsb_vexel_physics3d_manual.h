#pragma once

// The hand-written 3D physics bindings, run right after the generated 3D physics module: rigid-body
// descriptions, mesh and height-field shapes, the collision callback and ray casts, with the
// conversions and helpers that the generated module calls.

#include <jsapi.h>

#include <vector>

#include "vexel/math/VXVec3.h"
#include "vexel/physics3d/VXPhysics3DWorld.h"

namespace vexel {
class Physics3DComponent;
class Physics3DObject;
class Physics3DRigidBody;
class Physics3DShape;
class Ref;
struct Physics3DCollisionInfo;
struct Physics3DRigidBodyDes;
} // namespace vexel

void register_all_vexel_physics3d_manual(JSContext* cx, JS::HandleObject global);

// {mass, shape, localInertia, originalTransform, disableSleep}, every key optional: the keys present
// fill the description, the absent ones leave it. A shape is a live Physics3DShape (anything else
// gives none); an inertia that does not convert is (0, 0, 0); a transform that is no object is the
// identity. False, with the matrix conversion's error raised, only for a transform array that is
// not a matrix.
bool jsval_to_Physics3DRigidBodyDes(JSContext* cx, JS::HandleValue value, vexel::Physics3DRigidBodyDes* out);
// An array of {x, y, z}: an element that does not convert is (0, 0, 0). False for anything but an
// array (null is the empty list) and for arrays longer than the bound of point lists.
bool jsval_to_std_vector_Vec3(JSContext* cx, JS::HandleValue value, std::vector<vexel::Vec3>* out);

JS::Value Physics3DCollisionPoint_to_jsval(JSContext* cx, const vexel::Physics3DCollisionInfo& info, size_t index);
JS::Value Physics3DCollisionInfo_to_jsval(JSContext* cx, const vexel::Physics3DCollisionInfo& info);
JS::Value Physics3DHitResult_to_jsval(JSContext* cx, const vexel::Physics3DWorld::HitResult& hit);

// Helpers of the generated module's table rows.
bool jsb_physics3d_initConvexHull(vexel::Physics3DShape* shape, const std::vector<vexel::Vec3>& points, int count);
vexel::Physics3DShape* jsb_physics3d_createConvexHull(const std::vector<vexel::Vec3>& points, int count);
bool jsb_physics3d_initRigidBody(vexel::Physics3DRigidBody* body, vexel::Physics3DRigidBodyDes description);
vexel::Physics3DObject* jsb_physics3d_findPhysicsObject(vexel::Physics3DWorld* world, vexel::Ref* native);
vexel::Physics3DComponent* jsb_physics3d_newComponent();

bool js_vexel_PhysicsSprite3D_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_physics3d_Physics3DRigidBody_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_physics3d_Physics3dShape_createMesh(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_physics3d_Physics3dShape_createHeightfield(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_physics3d_Physics3dShape_initMesh(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_physics3d_Physics3dShape_initHeightfield(JSContext* cx, unsigned argc, JS::Value* vp);
bool jsb_vexel_Physics3DObject_setCollisionCallback(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_vexel_physics3d_Physics3DWorld_rayCast(JSContext* cx, unsigned argc, JS::Value* vp);

namespace jsb {
bool fromScript(JSContext* cx, JS::HandleValue v, vexel::Physics3DRigidBodyDes* out);
bool fromScript(JSContext* cx, JS::HandleValue v, std::vector<vexel::Vec3>* out);
} // namespace jsb
