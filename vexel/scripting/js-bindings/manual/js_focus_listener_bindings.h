#pragma once

// The "create" function of vx.EventListenerFocus: the engine listener, whose focus callback calls
// the host's focus entry, which calls "onFocusChanged" of the listener's script object.

#include <jsapi.h>

bool js_EventListenerFocus_create(JSContext* cx, unsigned argc, JS::Value* vp);
