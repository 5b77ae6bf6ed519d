#pragma once

#include <jsapi.h>

// The registration callback of the script object "gl": a new object on the global holding the GL
// functions.
void register_vexel_opengl(JSContext* cx, JS::HandleObject global);
