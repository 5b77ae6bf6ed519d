#pragma once

// The generic "retain" and "release" methods of script classes whose natives are engine objects.

#include <jsapi.h>

// Retains the native of `this`.
bool js_vexel_retain(JSContext* cx, unsigned argc, JS::Value* vp);
// Gives up one reference taken by js_vexel_retain. A release without such a reference is ignored
// (logged): the other references belong to the engine, and dropping one would free the native
// under its owners.
bool js_vexel_release(JSContext* cx, unsigned argc, JS::Value* vp);
