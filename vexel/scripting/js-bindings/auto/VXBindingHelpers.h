#pragma once

// Native calls of the core tables that are more than one engine call: each is named in its table
// row as "@function" and receives the native of `this` first.

#include <cstdint>

namespace vexel {
class AsyncTaskPool;
class Director;
class EventCustom;
class Mat4;
class Node;
class Renderer;
class Scene;
} // namespace vexel

// Visits or draws the node with the director's renderer; the renderer argument of the script form
// cannot name one.
void jsb_node_visit(vexel::Node* node, vexel::Renderer* ignored, const vexel::Mat4& parentTransform, uint32_t flags);
void jsb_node_draw(vexel::Node* node, vexel::Renderer* ignored, const vexel::Mat4& transform, uint32_t flags);

// Renders the scene with the director's renderer.
void jsb_scene_render(vexel::Scene* scene, vexel::Renderer* ignored);
void jsb_scene_onProjectionChanged(vexel::Scene* scene, vexel::EventCustom* ignored);

// The GL context attributes have no script form: never called with a real record.
void jsb_glview_setGLContextAttrs(const void* attributes);

// The running director is initialised once, by the engine: answers true and changes nothing.
bool jsb_director_init(vexel::Director* director);

// Clears a queue of the pool; a type outside its three queues is ignored with a log line.
void jsb_task_pool_stopTasks(vexel::AsyncTaskPool* pool, int type);
// Destroys the pool after dropping its script object's pair, so the object answers "Invalid Native
// Object" instead of reaching the deleted pool.
void jsb_task_pool_destroyInstance();
