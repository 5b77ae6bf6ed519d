#pragma once

// The values of the Chipmunk bindings as scripts see them: a vector is an object {x, y}, a box
// {l, b, r, t}, a vertex list a flat array of numbers, and a physics object a handle (a two-element
// Uint32Array, see js_proxy_tables.h) that converts only while it names a live object of the kind
// the parameter wants. The failure path of every "cp" native is jsb_cp_fail.

#include <jsapi.h>

#include <chipmunk/chipmunk.h>

#include <cstdint>

#include "vexel/scripting/js-bindings/manual/chipmunk/js_bindings_chipmunk_adapter.h"
#include "vexel/scripting/js-bindings/manual/js_manual_conversions.h"

// Logs "jsb: ERROR: File %s: Line: %d, Function: %s" and the message, raises the message unless an
// exception is pending, and answers false.
bool jsb_cp_fail(JSContext* cx, const char* file, int line, const char* function, const char* message);

// ---- Values ----
// Numbers as they are, anything else through the language's number rules; fails only when that
// conversion throws (NaN and the infinities pass).
bool jsb_cp_to_float(JSContext* cx, JS::HandleValue value, cpFloat* out);
bool jsval_to_cpVect(JSContext* cx, JS::HandleValue value, cpVect* out);
bool jsval_to_cpBB(JSContext* cx, JS::HandleValue value, cpBB* out);
// A malloc'd buffer of count vectors that the caller frees; an empty array gives count 0.
bool jsval_to_array_of_cpvect(JSContext* cx, JS::HandleValue value, cpVect** verts, int* count);
// New plain objects with enumerable, permanent number properties; undefined when one cannot be made.
JS::Value cpVect_to_jsval(JSContext* cx, cpFloat x, cpFloat y);
JS::Value cpBB_to_jsval(JSContext* cx, cpFloat l, cpFloat b, cpFloat r, cpFloat t);
// A group or collision type: the 32-bit conversion, zero-extended.
bool jsb_cp_to_group(JSContext* cx, JS::HandleValue value, uintptr_t* out);

// ---- Handles of live objects ----
bool jsb_cp_to_handle(JSContext* cx, JS::HandleValue value, cpcompat::Kind kind, bool nullable, void** out);
bool jsb_cp_to_arbiter(JSContext* cx, JS::HandleValue value, cpArbiter** out);
bool jsb_cp_to_body(JSContext* cx, JS::HandleValue value, cpBody** out);
bool jsb_cp_to_body_or_null(JSContext* cx, JS::HandleValue value, cpBody** out);
bool jsb_cp_to_shape(JSContext* cx, JS::HandleValue value, cpShape** out);
bool jsb_cp_to_shape_or_null(JSContext* cx, JS::HandleValue value, cpShape** out);
// Also the memory that "shapeDestroy" and "spaceDestroy" leave, which only free and init take.
bool jsb_cp_to_shape_or_destroyed(JSContext* cx, JS::HandleValue value, cpShape** out);
bool jsb_cp_to_space(JSContext* cx, JS::HandleValue value, cpSpace** out);
bool jsb_cp_to_space_or_destroyed(JSContext* cx, JS::HandleValue value, cpSpace** out);
bool jsb_cp_to_constraint(JSContext* cx, JS::HandleValue value, cpConstraint** out);

// ---- Results ----
JS::Value jsb_cp_float_value(JSContext* cx, cpFloat value);
JS::Value jsb_cp_int_value(JSContext* cx, int32_t value);
// The low 32 bits, unsigned.
JS::Value jsb_cp_uint_value(JSContext* cx, uint64_t value);
JS::Value jsb_cp_vect_value(JSContext* cx, cpVect value);
JS::Value jsb_cp_bb_value(JSContext* cx, cpBB value);
// A new handle; [0, 0] for null.
JS::Value jsb_cp_handle_value(JSContext* cx, void* object);
JS::Value jsb_cp_handle_or_null(JSContext* cx, void* object);
