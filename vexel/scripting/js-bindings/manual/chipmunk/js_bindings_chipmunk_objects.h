#pragma once

// The object interface of "cp": the conversions of its class methods, the objects made for
// results, and the hand-written natives that the class tables and the namespace name.

#include <jsapi.h>

#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_manual.h"
#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_registration.h"

// ---- Conversions ----
// An object of a "cp" class of the kind that stands for a live physics object; anything else fails
// with "Error converting jsval to object".
bool jsb_cp_to_body_object(JSContext* cx, JS::HandleValue value, cpBody** out);
bool jsb_cp_to_shape_object(JSContext* cx, JS::HandleValue value, cpShape** out);
bool jsb_cp_to_constraint_object(JSContext* cx, JS::HandleValue value, cpConstraint** out);
// `this` of a method: "Invalid jsthis object" for no object, "Invalid private object" for an object
// that stands for no live physics object of the kind.
bool jsb_cp_this_space(JSContext* cx, const JS::CallArgs& args, const char* wrapper, cpSpace** out);
bool jsb_cp_this_body(JSContext* cx, const JS::CallArgs& args, const char* wrapper, cpBody** out);
bool jsb_cp_this_shape(JSContext* cx, const JS::CallArgs& args, const char* wrapper, cpShape** out);
bool jsb_cp_this_constraint(JSContext* cx, const JS::CallArgs& args, const char* wrapper, cpConstraint** out);
bool jsb_cp_this_arbiter(JSContext* cx, const JS::CallArgs& args, const char* wrapper, cpArbiter** out);
bool jsb_cp_this_segment_info(JSContext* cx, const JS::CallArgs& args, const char* wrapper,
                              cpcompat::SegmentQueryInfo** out);

// ---- Results ----
// The object the handle table holds for the handle, else a new one of the class (flags 1); null
// for null.
JS::Value jsb_cp_object_for(JSContext* cx, void* handle, CPClass which);
JS::Value jsb_cp_body_object(JSContext* cx, cpBody* body);
JS::Value jsb_cp_shape_object(JSContext* cx, cpShape* shape);
JS::Value jsb_cp_space_object(JSContext* cx, cpSpace* space);
// New objects that own their records (flags 0); null for a miss.
JS::Value jsb_cp_segment_info_object(JSContext* cx, cpcompat::SegmentQueryInfo* info);
JS::Value jsb_cp_point_info_object(JSContext* cx, cpcompat::NearestPointQueryInfo* info);
// A constructor's result: a new object of the class that owns the physics object (flags 0).
bool jsb_cp_construct(JSContext* cx, JS::CallArgs& args, const char* className, void* handle);

// ---- Space membership, released with the space ----
void jsb_cp_unroot_members(cpSpace* space);
void jsb_cp_release_space_handlers(cpSpace* space);
// Whether the arbiter's handle is kept for the life of its space (the handles of function-form
// collision handlers): it then stays mapped after a call, converting only while the arbiter is live.
bool jsb_cp_keeps_arbiter_handle(void* arbiter);
// Arbiter objects in the handle table: a handler's own Arbiter object is not entered, so that a call
// neither enters nor looks up anything there; only other ways of making one (a nested handler call,
// "Base" or "setHandle" given an arbiter's handle) do, and are noted so that releases look.
void jsb_cp_note_arbiter_entry();
bool jsb_cp_arbiter_entries_made();
void jsb_cp_release_post_steps(cpSpace* space);
// Runs the post-step callbacks added while their space was not locked when its next step or query
// returns.
void jsb_cp_track_post_steps();
void jsb_cp_forget_user_data(void* body);
void jsb_cp_track_user_data();
size_t jsb_cp_handler_count();
// Traces the object-form handler records of a space (from the space's script object).
void jsb_cp_trace_space_handlers(JSTracer* trc, void* space);

// ---- Hand-written natives ----
#define JSB_CP_NATIVE(name) bool name(JSContext* cx, unsigned argc, JS::Value* vp);
JSB_CP_NATIVE(JSB_cpBase_constructor)
JSB_CP_NATIVE(JSB_cpBase_getHandle)
JSB_CP_NATIVE(JSB_cpBase_setHandle)
JSB_CP_NATIVE(JSB_cpBody_constructor)
JSB_CP_NATIVE(JSB_cpPolyShape_constructor)
JSB_CP_NATIVE(JSB_cpBody_getUserData)
JSB_CP_NATIVE(JSB_cpBody_setUserData)
JSB_CP_NATIVE(JSB_cpBodyGetUserData)
JSB_CP_NATIVE(JSB_cpBodySetUserData)
JSB_CP_NATIVE(JSB_cpAreaForPoly)
JSB_CP_NATIVE(JSB_cpMomentForPoly)
JSB_CP_NATIVE(JSB_cpCentroidForPoly)
JSB_CP_NATIVE(JSB_cpSpace_addBody)
JSB_CP_NATIVE(JSB_cpSpace_addShape)
JSB_CP_NATIVE(JSB_cpSpace_addStaticShape)
JSB_CP_NATIVE(JSB_cpSpace_addConstraint)
JSB_CP_NATIVE(JSB_cpSpace_removeBody)
JSB_CP_NATIVE(JSB_cpSpace_removeShape)
JSB_CP_NATIVE(JSB_cpSpace_removeStaticShape)
JSB_CP_NATIVE(JSB_cpSpace_removeConstraint)
JSB_CP_NATIVE(JSB_cpSpaceAddCollisionHandler)
JSB_CP_NATIVE(JSB_cpSpaceRemoveCollisionHandler)
JSB_CP_NATIVE(JSB_cpSpace_addCollisionHandler)
JSB_CP_NATIVE(JSB_cpSpace_setDefaultCollisionHandler)
JSB_CP_NATIVE(JSB_cpSpace_removeCollisionHandler)
JSB_CP_NATIVE(JSB_cpSpace_pointQuery)
JSB_CP_NATIVE(JSB_cpSpace_nearestPointQuery)
JSB_CP_NATIVE(JSB_cpSpace_segmentQuery)
JSB_CP_NATIVE(JSB_cpSpace_bbQuery)
JSB_CP_NATIVE(JSB_cpSpace_segmentQueryFirst)
JSB_CP_NATIVE(JSB_cpSpace_nearestPointQueryNearest)
JSB_CP_NATIVE(JSB_cpSpace_eachShape)
JSB_CP_NATIVE(JSB_cpSpace_eachBody)
JSB_CP_NATIVE(JSB_cpSpace_eachConstraint)
JSB_CP_NATIVE(JSB_cpBody_eachShape)
JSB_CP_NATIVE(JSB_cpBody_eachConstraint)
JSB_CP_NATIVE(JSB_cpBody_eachArbiter)
JSB_CP_NATIVE(JSB_cpSpace_addPostStepCallback)
JSB_CP_NATIVE(JSB_cpArbiterGetBodies)
JSB_CP_NATIVE(JSB_cpArbiterGetShapes)
JSB_CP_NATIVE(JSB_cpArbiter_getBodies)
JSB_CP_NATIVE(JSB_cpArbiter_getShapes)
JSB_CP_NATIVE(JSB_cpShape_active)
#undef JSB_CP_NATIVE

// The accessor properties of a class (null when it has none).
const JSPropertySpec* jsb_cp_properties(CPClass which);
