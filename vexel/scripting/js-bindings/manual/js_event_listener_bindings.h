#pragma once

// The "create" functions of the script classes of the event listeners: each makes the engine
// listener and gives its callbacks small forwarders to the host's event entries, which call the
// handlers of the listener's script object ("onTouchBegan", "onMouseDown", "_onKeyPressed" ...).

#include <jsapi.h>

bool js_EventListenerTouchOneByOne_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_EventListenerTouchAllAtOnce_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_EventListenerMouse_create(JSContext* cx, unsigned argc, JS::Value* vp);
bool js_EventListenerKeyboard_create(JSContext* cx, unsigned argc, JS::Value* vp);

// Defines "create" (read-only, permanent) on each listener class of the namespace object that
// exists there; false when a definition fails.
bool jsb_register_event_listener_creates(JSContext* cx, JS::HandleObject vx);
