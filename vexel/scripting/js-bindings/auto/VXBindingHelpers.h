#pragma once

// Native calls of the core tables that are more than one engine call: each is named in its table
// row as "@function" and receives the native of `this` first.

#include <cstdint>

namespace vexel {
class Mat4;
class Node;
class Renderer;
} // namespace vexel

// Visits or draws the node with the director's renderer; the renderer argument of the script form
// cannot name one.
void jsb_node_visit(vexel::Node* node, vexel::Renderer* ignored, const vexel::Mat4& parentTransform, uint32_t flags);
void jsb_node_draw(vexel::Node* node, vexel::Renderer* ignored, const vexel::Mat4& transform, uint32_t flags);
