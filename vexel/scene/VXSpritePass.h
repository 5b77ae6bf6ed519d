#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

#include "vexel/core/VXVector.h"

namespace vexel {

class BatchCommand;
class Camera;
class Mat4;
class Node;
class Renderer;
class Sprite;
class SpriteBatchNode;
class TextureAtlas;
struct V3F_C4B_T2F;

// The visit of a node's many children as one pass over its plain sprites (Sprite itself, without
// children or a physics body, drawing its quad in the frame's sprite batches): each one's
// transform, culling test, command and quad brought up to date at once, with the work shared out
// to the frame's workers (FrameWorkers) and each quad written, transformed, where the renderer
// batches it. A sprite it cannot finish off the main thread (one whose command changes this frame),
// and every other child, is left to its own visit on the main thread, in the children's order, so
// that what is queued and drawn is what visiting them one by one would queue and draw.
//
// A worker only reads the sprite's fields and writes its transform caches, culling result and
// command: it retains and releases nothing, and calls neither GL, the renderer's queue nor script.
class SpritePass {
public:
    // Fewer children than this are visited one by one: waking the workers would cost more than
    // sharing the work out gains.
    static constexpr ssize_t kMinimumChildren = 2048;

    // Visits nodes[index] onwards as Node::visitNodesFrom does, under the parent's model view and
    // visit flags; false, with nothing visited, where the pass does not apply (no renderer, a
    // render texture holding its visits, a 3D pass).
    static bool visitChildren(const Vector<Node*>& nodes, ssize_t index, Renderer* renderer,
                              const Mat4& parentTransform, uint32_t parentFlags);

    // What a sprite batch does before it draws (SpriteBatchNode::draw), for its many children: the
    // quad of each moved sprite placed in the batch's space and written in its atlas, as
    // Sprite::updateTransform does, shared out to the workers; a child the pass cannot place off the
    // main thread (one with children or a body, one whose quad lies outside the atlas's drawn quads,
    // any other node) is placed after, on the main thread, in the children's order. False, with
    // nothing placed, where the pass does not apply.
    // Where the batch's command (initialised, not yet added) would be the first the frame draws,
    // its quads are drawn ahead block by block as they are placed (Renderer::beginBatchAhead).
    static bool placeBatchChildren(SpriteBatchNode* batch, BatchCommand* command, Renderer* renderer,
                                   const Mat4& transform, uint32_t flags);

    // Off, every child is visited one by one (tests compare the two).
    static void setEnabled(bool enabled);
    static bool isEnabled();
    // The passes run (of both kinds) since the process started: tests tell from it that one ran.
    static uint64_t passesRun();

private:
    enum class Outcome : uint8_t { DrewQuad, DrewNothing, LeftToVisit };
    struct Frame;
    struct Results;

    static Outcome visitSprite(Sprite* sprite, const Frame& frame, V3F_C4B_T2F* quad, Results& results, size_t slot);
    static void visitChunk(const Frame& frame, Node* const* children, size_t first, size_t count, Results& results,
                           size_t chunk);
    // Places the sprite's quad in the atlas if it is dirty, adding what the write changed to the
    // atlas's tinted count; nothing is written for one the pass leaves to the main thread.
    enum class Placement : uint8_t { Rewritten, Unchanged, Left };
    static Placement placeSprite(Node* child, const SpriteBatchNode* batch, TextureAtlas* atlas, ssize_t drawnQuads,
                                 ssize_t* tintedChange);
};

} // namespace vexel
