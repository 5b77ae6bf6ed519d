#pragma once

#include <jsapi.h>

// "vx.PhysicsSprite" (a sprite that follows a Chipmunk body) and "vx.PhysicsDebugNode" (a draw node
// that draws a Chipmunk space), defined on the engine namespace "vx".
void jsb_register_physics_nodes(JSContext* cx, JS::HandleObject global);

// A body or space that is gone: the nodes pointed at it let go of it.
void jsb_release_physics_node_links(void* object);
