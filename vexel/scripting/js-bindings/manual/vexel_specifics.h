#pragma once

// The point functions of "vx" and the box, ray, matrix and quaternion functions of "vx.math".

#include <jsapi.h>

// Defines the point functions on the namespace object and creates its "math" object with the rest.
bool jsb_register_vexel_math(JSContext* cx, JS::HandleObject vx);
