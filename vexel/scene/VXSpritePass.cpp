#include "vexel/scene/VXSpritePass.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "vexel/core/VXFrameWorkers.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureAtlas.h"
#include "vexel/renderer/VXVertexCopy.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteBatchNode.h"

namespace vexel {

namespace {

bool s_enabled = true;
uint64_t s_passesRun = 0;

// The children one chunk of the pass visits: enough that handing it out costs little beside it,
// few enough that the threads end the pass together.
constexpr size_t kChildrenPerChunk = 256;

// The children lie apart on the heap, each waiting on memory in turn unless its lines are asked
// for a few ahead: those the pass reads (the node's visited fields and the sprite's drawn ones).
constexpr size_t kPrefetchAhead = 6;

// Asks for the lines of a node's bytes [0, FirstEnd) and [SecondBegin, SecondEnd), to be written.
template <size_t FirstEnd, size_t SecondBegin, size_t SecondEnd>
inline void prefetchFieldsForWriting(const Node* node)
{
    const char* bytes = reinterpret_cast<const char*>(node);
#pragma GCC unroll 16
    for (size_t offset = 0; offset < FirstEnd; offset += 64) __builtin_prefetch(bytes + offset, 1);
    __builtin_prefetch(bytes + FirstEnd - 1, 1);
#pragma GCC unroll 16
    for (size_t offset = SecondBegin; offset < SecondEnd; offset += 64) __builtin_prefetch(bytes + offset, 1);
    __builtin_prefetch(bytes + SecondEnd - 1, 1);
}

inline void prefetchPassFields(const Node* node)
{
    prefetchFieldsForWriting<Node::VISIT_FIELDS_END, Node::VISIT_DRAW_FIELDS_BEGIN, Node::VISIT_DRAW_FIELDS_END>(node);
}

// A batch places sprites by their placement fields and batch fields, flags and quad.
inline void prefetchPlacementFields(const Node* node)
{
    prefetchFieldsForWriting<Node::PLACEMENT_FIELDS_END, Node::PLACEMENT_SPRITE_FIELDS_BEGIN,
                             Node::PLACEMENT_SPRITE_FIELDS_END>(node);
}

} // namespace

// What every sprite of the pass is visited under, read on the main thread before it starts.
struct SpritePass::Frame {
    const Mat4* parentTransform = nullptr;
    uint32_t parentFlags = 0;
    // The visiting camera's flag, which a node's camera mask must share to be drawn; every node
    // is drawn when no camera visits.
    bool anyCamera = true;
    unsigned short cameraFlag = 0;
    bool cameraCulls = false;
    const Renderer* renderer = nullptr;
};

// The pass's results, one entry per child (its outcome) and one per slot: slot i belongs to child i,
// and a chunk's drawn quads take its slots from its first on, in order.
struct SpritePass::Results {
    std::vector<Outcome> outcomes;
    std::vector<TrianglesCommand*> commands;
    std::vector<uint32_t> materialIDs;
    std::vector<uint8_t> untinted;
    // Per chunk: its drawn quads, and whether it left a child to the main thread.
    std::vector<size_t> drawn;
    std::vector<uint8_t> leftChildren;
    V3F_C4B_T2F* quads = nullptr;

    void prepare(size_t children, size_t chunks)
    {
        if (outcomes.size() < children) {
            outcomes.resize(children);
            commands.resize(children);
            materialIDs.resize(children);
            untinted.resize(children);
        }
        if (drawn.size() < chunks) {
            drawn.resize(chunks);
            leftChildren.resize(chunks);
        }
    }
};

void SpritePass::setEnabled(bool enabled) { s_enabled = enabled; }

bool SpritePass::isEnabled() { return s_enabled; }

uint64_t SpritePass::passesRun() { return s_passesRun; }

// Node::visit and Sprite::draw for one sprite, leaving out what does nothing for a sprite without
// children (the model-view stack's push and pop): everything that decides whether the pass may
// take the sprite is read before anything is written, so that one left to the main thread is
// visited there as if the pass had never met it.
SpritePass::Outcome SpritePass::visitSprite(Sprite* sprite, const Frame& frame, V3F_C4B_T2F* quad, Results& results,
                                            size_t slot)
{
    if (!sprite->_visible) return Outcome::DrewNothing;
    if (!sprite->_children.empty() || sprite->_physicsBody || sprite->_usingNormalizedPosition) {
        return Outcome::LeftToVisit;
    }
    const bool drawn = sprite->_texture && (frame.anyCamera || (frame.cameraFlag & sprite->_cameraMask) != 0);
    if (drawn && !sprite->drawsBatchedQuad()) return Outcome::LeftToVisit;
    const uint32_t flags = sprite->processParentFlags(*frame.parentTransform, frame.parentFlags);
    if (!drawn || !sprite->prepareDraw(*frame.renderer, sprite->_modelViewTransform, flags, frame.cameraCulls)) {
        return Outcome::DrewNothing;
    }
    results.commands[slot] = &sprite->_trianglesCommand;
    results.materialIDs[slot] = sprite->_trianglesCommand.getMaterialID();
    results.untinted[slot] = copyTransformedQuad(sprite->_polyInfo.triangles.verts, sprite->_modelViewTransform, quad);
    return Outcome::DrewQuad;
}

void SpritePass::visitChunk(const Frame& frame, Node* const* children, size_t first, size_t count, Results& results,
                            size_t chunk)
{
    const size_t end = std::min(first + kChildrenPerChunk, count);
    size_t slot = first;
    bool left = false;
    for (size_t i = first; i < end; ++i) {
        if (i + kPrefetchAhead < end) prefetchPassFields(children[i + kPrefetchAhead]);
        Node* child = children[i];
        Outcome outcome = Outcome::LeftToVisit;
        // Sprite itself only: a subclass may visit or draw otherwise.
        if (child && typeid(*child) == typeid(Sprite)) {
            outcome = visitSprite(static_cast<Sprite*>(child), frame, results.quads + 4 * slot, results, slot);
        }
        results.outcomes[i] = outcome;
        if (outcome == Outcome::DrewQuad) ++slot;
        if (outcome == Outcome::LeftToVisit) left = true;
    }
    results.drawn[chunk] = slot - first;
    results.leftChildren[chunk] = left;
}

bool SpritePass::visitChildren(const Vector<Node*>& nodes, ssize_t index, Renderer* renderer, const Mat4& parentTransform,
                               uint32_t parentFlags)
{
    if (!s_enabled || !renderer || Renderer::holdsVisits() || (parentFlags & FLAGS_RENDER_AS_3D) || index < 0 ||
        index >= nodes.size()) {
        return false;
    }
    const size_t count = size_t(nodes.size() - index);
    // One pass at a time: a child visited on the main thread visits its own children one by one.
    static Results results;
    V3F_C4B_T2F* quads = renderer->beginQuadStretch(count);
    if (!quads) return false;
    results.quads = quads;

    Frame frame;
    frame.parentTransform = &parentTransform;
    frame.parentFlags = parentFlags;
    if (Camera* camera = Camera::getVisitingCamera()) {
        frame.anyCamera = false;
        frame.cameraFlag = static_cast<unsigned short>(camera->getCameraFlag());
    }
    frame.cameraCulls = Sprite::cameraAsksCulling();
    frame.renderer = renderer;
    renderer->takeCullingView();
    ++s_passesRun;

    const size_t chunks = (count + kChildrenPerChunk - 1) / kChildrenPerChunk;
    results.prepare(count, chunks);
    Node* const* children = &*nodes.begin() + index;
    auto work = [&](size_t chunk) { visitChunk(frame, children, chunk * kChildrenPerChunk, count, results, chunk); };
    // The quads of chunks whose children the pass finished join the frame's batches as they are
    // done, while the workers go on (the first batches are drawn ahead meanwhile), up to the first
    // chunk with a child left to its own visit, which waits for the pass to end.
    auto addChunk = [&](size_t chunk) {
        const size_t first = chunk * kChildrenPerChunk;
        return !results.leftChildren[chunk] &&
               renderer->addStretchQuads(first, results.drawn[chunk], results.commands.data() + first,
                                         results.materialIDs.data() + first, results.untinted.data() + first);
    };
    const size_t added = FrameWorkers::runInOrder(chunks, work, addChunk);

    // The rest in the children's order: the drawn quads of each run of children the pass finished,
    // then a child it left, visited here. A visit may change the list (or the queue being added
    // to): the children from `resumeAt` on are then visited one by one from the list as it stands,
    // their transforms taken again.
    const ssize_t expectedSize = nodes.size();
    size_t resumeAt = count;
    for (size_t chunk = added; chunk < chunks && resumeAt == count; ++chunk) {
        const size_t first = chunk * kChildrenPerChunk;
        const size_t end = std::min(first + kChildrenPerChunk, count);
        // The first child (and its slot) whose quad is still to be added; a chunk's quads start
        // at its first slot, so a run of them never goes on into the next chunk.
        size_t runChild = first, runSlot = first, slot = first;
        const auto addRun = [&](size_t slotEnd) {
            if (renderer->addStretchQuads(runSlot, slotEnd - runSlot, results.commands.data() + runSlot,
                                          results.materialIDs.data() + runSlot, results.untinted.data() + runSlot)) {
                return true;
            }
            resumeAt = runChild;
            return false;
        };
        if (!results.leftChildren[chunk]) {
            addRun(first + results.drawn[chunk]);
            continue;
        }
        for (size_t i = first; i < end && resumeAt == count; ++i) {
            const Outcome outcome = results.outcomes[i];
            if (outcome == Outcome::DrewQuad) ++slot;
            if (outcome != Outcome::LeftToVisit || !addRun(slot)) continue;
            Node* child = children[i];
            if (child) child->visit(renderer, parentTransform, parentFlags);
            runChild = i + 1;
            runSlot = slot;
            if (nodes.size() != expectedSize || &*nodes.begin() + index != children || nodes.at(index + ssize_t(i)) != child) {
                resumeAt = i + 1;
            }
        }
        if (resumeAt == count) addRun(slot);
    }
    renderer->endQuadStretch();
    if (resumeAt < count) {
        for (ssize_t k = index + ssize_t(resumeAt); k < nodes.size(); ++k) {
            if (Node* node = nodes.at(k)) node->visit(renderer, parentTransform, parentFlags | FLAGS_TRANSFORM_DIRTY);
        }
    }
    return true;
}

SpritePass::Placement SpritePass::placeSprite(Node* child, const SpriteBatchNode* batch, TextureAtlas* atlas,
                                              ssize_t drawnQuads, ssize_t* tintedChange)
{
    if (!child || typeid(*child) != typeid(Sprite)) return Placement::Left;
    auto* sprite = static_cast<Sprite*>(child);
    if (!sprite->_children.empty() || sprite->_physicsBody || sprite->_batchNode != batch ||
        sprite->_textureAtlas != atlas || sprite->_atlasIndex < 0 || sprite->_atlasIndex >= drawnQuads) {
        return Placement::Left;
    }
    if (!sprite->isDirty()) return Placement::Unchanged;
    // Sprite::updateTransform for a child of the batch itself, with no children to build on it.
    if (!sprite->_visible) {
        sprite->hideQuad();
    } else {
        sprite->_shouldBeHidden = false;
        sprite->placeQuad(sprite->getNodeToParentTransform());
    }
    V3F_C4B_T2F_Quad& kept = atlas->quadsToRewrite()[sprite->_atlasIndex];
    *tintedChange += TextureAtlas::tinted(sprite->_quad) - TextureAtlas::tinted(kept);
    kept = sprite->_quad;
    sprite->_spriteRecursiveDirty = false;
    sprite->setDirty(false);
    return Placement::Rewritten;
}

bool SpritePass::placeBatchChildren(SpriteBatchNode* batch, BatchCommand* command, Renderer* renderer,
                                    const Mat4& transform, uint32_t flags)
{
    TextureAtlas* atlas = batch ? batch->getTextureAtlas() : nullptr;
    if (!s_enabled || !atlas || !atlas->quadsToRewrite()) return false;
    const Vector<Node*>& nodes = batch->getChildren();
    const size_t count = size_t(nodes.size());
    if (ssize_t(count) < kMinimumChildren) return false;
    ++s_passesRun;
    const size_t chunks = (count + kChildrenPerChunk - 1) / kChildrenPerChunk;
    static Results results;
    results.prepare(count, chunks);
    // Per chunk: what its writes changed in the atlas's tinted count, whether it wrote any, and
    // whether any quad it wrote is tinted and every child of it is the sprite of the quad of its
    // own index (so that its quads are drawn by the time its children are placed).
    struct ChunkPlacement {
        ssize_t tintedChange = 0;
        bool rewrote = false;
        bool wroteTinted = false;
        bool inOrder = true;
    };
    static std::vector<ChunkPlacement> placements;
    if (placements.size() < chunks) placements.resize(chunks);
    Node* const* children = &*nodes.begin();
    const ssize_t drawnQuads = atlas->getTotalQuads();
    auto work = [&](size_t chunk) {
        const size_t first = chunk * kChildrenPerChunk;
        const size_t end = std::min(first + kChildrenPerChunk, count);
        bool left = false;
        ChunkPlacement placed;
        for (size_t i = first; i < end; ++i) {
            if (i + kPrefetchAhead < end) prefetchPlacementFields(children[i + kPrefetchAhead]);
            const Placement placement = placeSprite(children[i], batch, atlas, drawnQuads, &placed.tintedChange);
            results.outcomes[i] = placement == Placement::Left ? Outcome::LeftToVisit : Outcome::DrewQuad;
            if (placement == Placement::Left) {
                left = true;
                placed.inOrder = false;
                continue;
            }
            const auto* sprite = static_cast<const Sprite*>(children[i]);
            placed.inOrder &= sprite->_atlasIndex == int64_t(i);
            if (placement == Placement::Rewritten) {
                placed.rewrote = true;
                placed.wroteTinted |= TextureAtlas::tinted(sprite->_quad) != 0;
            }
        }
        results.leftChildren[chunk] = left;
        placements[chunk] = placed;
    };
    // A batch drawn first in the frame has its quads drawn a block at a time, as soon as every
    // child of the block is placed, while the workers place the rest: up to the first block that
    // has a child left to the main thread or is not in atlas order, or whose quads none moved
    // (an unchanged batch draws from the buffer it has).
    const bool ahead = command && renderer && renderer->beginBatchAhead(*command);
    const bool wasOpaqueWhite = ahead && atlas->allQuadsOpaqueWhite();
    constexpr size_t kChunksPerBlock = size_t(SpriteBatchNode::MAX_QUADS) / kChildrenPerChunk;
    bool blockMoved = false, blockTinted = false;
    auto drawBlocks = [&](size_t chunk) {
        const ChunkPlacement& placed = placements[chunk];
        if (!ahead || results.leftChildren[chunk] || !placed.inOrder) return false;
        blockMoved |= placed.rewrote;
        blockTinted |= placed.wroteTinted;
        if ((chunk + 1) % kChunksPerBlock != 0 || size_t(drawnQuads) < (chunk + 1) * kChildrenPerChunk) return true;
        if (!blockMoved) return false;
        renderer->drawBatchAhead(command, ssize_t(kChunksPerBlock * kChildrenPerChunk), wasOpaqueWhite && !blockTinted);
        blockMoved = false;
        return true;
    };
    FrameWorkers::runInOrder(chunks, work, drawBlocks);
    ssize_t tintedChange = 0;
    bool anyRewritten = false;
    for (size_t chunk = 0; chunk < chunks; ++chunk) {
        tintedChange += placements[chunk].tintedChange;
        anyRewritten |= placements[chunk].rewrote;
    }
    if (anyRewritten) atlas->quadsRewritten(tintedChange);
    // What the sprites left place themselves, as the batch's own loop would have had them.
    for (size_t chunk = 0; chunk < chunks; ++chunk) {
        if (!results.leftChildren[chunk]) continue;
        const size_t end = std::min((chunk + 1) * kChildrenPerChunk, count);
        for (size_t i = chunk * kChildrenPerChunk; i < end; ++i) {
            if (results.outcomes[i] != Outcome::LeftToVisit || i >= size_t(nodes.size())) continue;
            Node* child = nodes.at(ssize_t(i));
            if (!child) continue;
            if (child->getPhysicsBody()) child->updateTransformFromPhysics(transform, flags);
            child->updateTransform();
        }
    }
    return true;
}

} // namespace vexel
