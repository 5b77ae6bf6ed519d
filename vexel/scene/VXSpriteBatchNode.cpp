#include "vexel/scene/VXSpriteBatchNode.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureAtlas.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpritePass.h"

namespace vexel {

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, ssize_t capacity)
{
    return createAutoreleased(new (std::nothrow) SpriteBatchNode(),
                              [&](SpriteBatchNode* b) { return b->initWithTexture(texture, capacity); });
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& fileImage, ssize_t capacity)
{
    return createAutoreleased(new (std::nothrow) SpriteBatchNode(),
                              [&](SpriteBatchNode* b) { return b->initWithFile(fileImage, capacity); });
}

SpriteBatchNode::~SpriteBatchNode()
{
    // Sprites handed over by hand outlive the batch: they must not keep its atlas.
    const std::vector<Sprite*> descendants = _descendants;
    for (Sprite* sprite : descendants) sprite->setBatchNode(nullptr);
    VX_SAFE_RELEASE(_textureAtlas);
}

bool SpriteBatchNode::init()
{
    Texture2D* texture = new (std::nothrow) Texture2D();
    if (!texture) return false;
    texture->autorelease();
    return initWithTexture(texture, 0);
}

bool SpriteBatchNode::initWithFile(const std::string& fileImage, ssize_t capacity)
{
    TextureCache* cache = _director->getTextureCache();
    Texture2D* texture = cache && !fileImage.empty() ? cache->addImage(fileImage) : nullptr;
    return initWithTexture(texture, capacity);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, ssize_t capacity)
{
    if (!texture) return false;
    if (capacity <= 0) capacity = DEFAULT_CAPACITY;
    _blendFunc = texture->hasPremultipliedAlpha() ? BlendFunc::PREMULTIPLIED_ALPHA : BlendFunc::STRAIGHT_ALPHA;
    TextureAtlas* atlas = new (std::nothrow) TextureAtlas();
    if (!atlas || !atlas->initWithTexture(texture, capacity)) {
        delete atlas;
        return false;
    }
    // Initialised again (by a script, say) with sprites in it: they move to the new atlas.
    replaceAtlas(atlas);
    atlas->release();
    updateBlendFunc();
    _children.reserve(capacity);
    _descendants.reserve(static_cast<size_t>(capacity));
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
    return true;
}

void SpriteBatchNode::updateBlendFunc()
{
    Texture2D* texture = getTexture();
    if (texture && !texture->hasPremultipliedAlpha()) {
        _blendFunc = BlendFunc::STRAIGHT_ALPHA;
        setOpacityModifyRGB(false);
    } else {
        _blendFunc = BlendFunc::PREMULTIPLIED_ALPHA;
        setOpacityModifyRGB(true);
    }
}

void SpriteBatchNode::setTextureAtlas(TextureAtlas* textureAtlas) { replaceAtlas(textureAtlas); }

void SpriteBatchNode::replaceAtlas(TextureAtlas* atlas)
{
    if (atlas == _textureAtlas) return;
    VX_SAFE_RETAIN(atlas);
    TextureAtlas* old = _textureAtlas;
    _textureAtlas = atlas;
    // The descendants' quads lie at their atlas indexes, which are their places in the list. One
    // that gets no room in the new atlas leaves the batch (it stays a child, and is not drawn).
    const ssize_t count = static_cast<ssize_t>(_descendants.size());
    ssize_t room = 0;
    if (atlas && count > 0) {
        atlas->removeAllQuads();
        if (atlas->getCapacity() < count && !atlas->resizeCapacity(count))
            log("SpriteBatchNode: can't grow the new atlas to the batch's %zd quads", count);
        room = std::min(count, atlas->getCapacity());
    }
    for (ssize_t i = 0; i < room; ++i) {
        Sprite* sprite = _descendants[static_cast<size_t>(i)];
        sprite->setTextureAtlas(atlas);
        sprite->setAtlasIndex(i);
        V3F_C4B_T2F_Quad quad = sprite->getQuad();
        atlas->insertQuad(&quad, i);
        sprite->setDirty(true);
    }
    for (ssize_t i = room; i < count; ++i) _descendants[static_cast<size_t>(i)]->setBatchNode(nullptr);
    _descendants.resize(static_cast<size_t>(room));
    VX_SAFE_RELEASE(old);
}

Texture2D* SpriteBatchNode::getTexture() const
{
    return _textureAtlas ? _textureAtlas->getTexture() : nullptr;
}

void SpriteBatchNode::setTexture(Texture2D* texture)
{
    if (!_textureAtlas) return;
    _textureAtlas->setTexture(texture);
    updateBlendFunc();
}

std::string SpriteBatchNode::getDescription() const
{
    char text[64];
    std::snprintf(text, sizeof(text), "<SpriteBatchNode | tag = %d>", _tag);
    return text;
}

// ---- Children

Sprite* SpriteBatchNode::acceptableChild(Node* child) const
{
    Sprite* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite || sprite->getTexture() != getTexture()) {
        log("SpriteBatchNode: children must be sprites of the batch's texture");
        return nullptr;
    }
    return sprite;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag)
{
    Sprite* sprite = acceptsChild(child) ? acceptableChild(child) : nullptr;
    if (!sprite) return;
    Node::addChild(sprite, zOrder, tag);
    // Refused as a child (it has a parent, or the tree is too deep), it takes no quad here either.
    if (sprite->getParent() == this) appendChild(sprite);
}

void SpriteBatchNode::addChild(Node* child, int zOrder, const std::string& name)
{
    Sprite* sprite = acceptsChild(child) ? acceptableChild(child) : nullptr;
    if (!sprite) return;
    Node::addChild(sprite, zOrder, name);
    if (sprite->getParent() == this) appendChild(sprite);
}

void SpriteBatchNode::increaseAtlasCapacity()
{
    if (!_textureAtlas) return;
    const ssize_t capacity = _textureAtlas->getCapacity();
    if (capacity >= MAX_QUADS) {
        log("SpriteBatchNode: the atlas is full at %zd quads", capacity);
        return;
    }
    const ssize_t quantity = std::min<ssize_t>((capacity * 4 + 4) / 3, MAX_QUADS);
    if (!_textureAtlas->resizeCapacity(quantity)) log("SpriteBatchNode: can't grow the atlas to %zd quads", quantity);
}

void SpriteBatchNode::appendChild(Sprite* sprite)
{
    // A node made without an initialiser has no atlas to hold the quad.
    if (!sprite || !_textureAtlas) {
        log("SpriteBatchNode: appendChild needs a sprite and an initialised batch node");
        return;
    }
    // The sprite, then its sprites at any depth through sprites, in order, in a loop: a batch's
    // sprites may nest deep. A sprite that takes no quad brings none of its own sprites.
    std::vector<Sprite*> stack{sprite};
    while (!stack.empty()) {
        Sprite* next = stack.back();
        stack.pop_back();
        if (!appendSprite(next)) continue;
        const Vector<Node*>& children = next->getChildren();
        for (ssize_t i = children.size() - 1; i >= 0; --i) {
            if (auto* childSprite = dynamic_cast<Sprite*>(children.at(i))) stack.push_back(childSprite);
        }
    }
}

bool SpriteBatchNode::appendSprite(Sprite* sprite)
{
    // Twice in the list, it would leave one entry behind when it goes.
    if (sprite->getBatchNode() == this &&
        std::find(_descendants.begin(), _descendants.end(), sprite) != _descendants.end()) {
        log("SpriteBatchNode: appendChild: the sprite is already in the batch");
        return false;
    }
    // Another batch lists it and forgets it only through the sprite's own link, which names one batch.
    if (sprite->getBatchNode() && sprite->getBatchNode() != this) {
        log("SpriteBatchNode: appendChild: the sprite belongs to another batch; remove it from there first");
        return false;
    }
    _reorderChildDirty = true;
    sprite->setBatchNode(this);
    sprite->setDirty(true);
    if (_textureAtlas->getTotalQuads() == _textureAtlas->getCapacity()) increaseAtlasCapacity();
    if (_textureAtlas->getTotalQuads() >= _textureAtlas->getCapacity()) {
        // No room: the sprite stays a child but owns no quad, so it is not drawn.
        sprite->setBatchNode(nullptr);
        return false;
    }
    _descendants.push_back(sprite);
    const ssize_t index = static_cast<ssize_t>(_descendants.size()) - 1;
    sprite->setAtlasIndex(index);
    V3F_C4B_T2F_Quad quad = sprite->getQuad();
    _textureAtlas->insertQuad(&quad, index);
    return true;
}

void SpriteBatchNode::removeSpriteFromAtlas(Sprite* sprite)
{
    if (!sprite) return;
    // The sprite, then its sprites at any depth through sprites, in a loop.
    std::vector<Sprite*> stack{sprite};
    while (!stack.empty()) {
        Sprite* next = stack.back();
        stack.pop_back();
        removeOneSpriteFromAtlas(next);
        const Vector<Node*>& children = next->getChildren();
        for (ssize_t i = children.size() - 1; i >= 0; --i) {
            if (auto* childSprite = dynamic_cast<Sprite*>(children.at(i))) stack.push_back(childSprite);
        }
    }
}

void SpriteBatchNode::removeOneSpriteFromAtlas(Sprite* sprite)
{
    // Only a sprite of this batch owns a quad here: one given the batch by hand owns none.
    auto it = std::find(_descendants.begin(), _descendants.end(), sprite);
    const ssize_t atlasIndex = static_cast<ssize_t>(sprite->getAtlasIndex());
    if (it != _descendants.end() && _textureAtlas && atlasIndex >= 0 && atlasIndex < _textureAtlas->getTotalQuads())
        _textureAtlas->removeQuadAtIndex(atlasIndex);
    sprite->setBatchNode(nullptr);

    if (it != _descendants.end()) {
        for (auto next = it + 1; next != _descendants.end(); ++next) {
            (*next)->setAtlasIndex((*next)->getAtlasIndex() - 1);
        }
        _descendants.erase(it);
    }
}

void SpriteBatchNode::removeChild(Node* child, bool cleanup)
{
    if (!child || child->getParent() != this) return;
    if (Sprite* sprite = dynamic_cast<Sprite*>(child)) removeSpriteFromAtlas(sprite);
    Node::removeChild(child, cleanup);
}

void SpriteBatchNode::removeChildAtIndex(ssize_t index, bool doCleanup)
{
    if (index < 0 || index >= _children.size()) return;
    removeChild(_children.at(index), doCleanup);
}

void SpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup)
{
    for (Sprite* sprite : _descendants) sprite->setBatchNode(nullptr);
    Node::removeAllChildrenWithCleanup(cleanup);
    _descendants.clear();
    if (_textureAtlas) _textureAtlas->removeAllQuads();
}

void SpriteBatchNode::reorderChild(Node* child, int zOrder)
{
    if (!child || zOrder == child->getLocalZOrder()) return;
    Node::reorderChild(child, zOrder);
}

// ---- Order

void SpriteBatchNode::sortAllChildren()
{
    if (!_reorderChildDirty) return;
    Node::sortAllChildren();
    if (!_children.empty()) {
        for (Node* child : _children) child->sortAllChildren();
        ssize_t index = 0;
        for (Node* child : _children) {
            if (Sprite* sprite = dynamic_cast<Sprite*>(child)) updateAtlasIndex(sprite, &index);
        }
    }
    _reorderChildDirty = false;
}

// Gives each sprite of the subtree the next atlas index in drawing order: its children with a
// negative Z, itself, the others. In a loop: a batch's sprites may nest deep.
void SpriteBatchNode::updateAtlasIndex(Sprite* sprite, ssize_t* curIndex)
{
    struct Frame {
        Sprite* sprite;
        ssize_t next;
        bool taken;
    };
    auto take = [this, curIndex](Frame& frame) {
        const ssize_t oldIndex = static_cast<ssize_t>(frame.sprite->getAtlasIndex());
        frame.sprite->setAtlasIndex(*curIndex);
        if (oldIndex != *curIndex) swap(oldIndex, *curIndex);
        ++*curIndex;
        frame.taken = true;
    };
    std::vector<Frame> stack;
    auto open = [&](Sprite* next) {
        stack.push_back({next, 0, false});
        Frame& frame = stack.back();
        const Vector<Node*>& children = next->getChildren();
        if (children.empty() || children.at(0)->getLocalZOrder() >= 0) take(frame);
    };
    open(sprite);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const Vector<Node*>& children = frame.sprite->getChildren();
        if (frame.next < children.size()) {
            auto* childSprite = dynamic_cast<Sprite*>(children.at(frame.next++));
            if (!childSprite) continue;
            if (!frame.taken && childSprite->getLocalZOrder() >= 0) take(frame);
            open(childSprite);
            continue;
        }
        if (!frame.taken) take(frame);
        stack.pop_back();
    }
}

void SpriteBatchNode::swap(ssize_t oldIndex, ssize_t newIndex)
{
    const ssize_t count = static_cast<ssize_t>(_descendants.size());
    if (!_textureAtlas || oldIndex < 0 || newIndex < 0 || oldIndex >= count || newIndex >= count) return;
    // The quads of an atlas that another batch shares (or a script emptied) may be fewer.
    const ssize_t quads = _textureAtlas->getTotalQuads();
    if (oldIndex < quads && newIndex < quads) {
        V3F_C4B_T2F_Quad* atlasQuads = _textureAtlas->getQuads();
        std::swap(atlasQuads[oldIndex], atlasQuads[newIndex]);
    }
    _descendants[static_cast<size_t>(newIndex)]->setAtlasIndex(oldIndex);
    std::swap(_descendants[static_cast<size_t>(oldIndex)], _descendants[static_cast<size_t>(newIndex)]);
}

ssize_t SpriteBatchNode::rebuildIndexInOrder(Sprite* parent, ssize_t index)
{
    return rebuildIndexInOrder(static_cast<Node*>(parent), index);
}

ssize_t SpriteBatchNode::rebuildIndexInOrder(Node* parent, ssize_t index)
{
    if (!parent) return index;
    // Sprites with a negative Z, the parent (unless it is this batch), the other sprites, at any
    // depth through sprites. In a loop: a batch's sprites may nest deep.
    struct Frame {
        Node* node;
        ssize_t next;
        bool behind;
    };
    std::vector<Frame> stack{{parent, 0, true}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const Vector<Node*>& children = frame.node->getChildren();
        if (frame.next < children.size()) {
            auto* sprite = dynamic_cast<Sprite*>(children.at(frame.next++));
            if (sprite && (sprite->getLocalZOrder() < 0) == frame.behind) stack.push_back({sprite, 0, true});
            continue;
        }
        if (frame.behind) {
            frame.behind = false;
            frame.next = 0;
            if (frame.node != this) {
                if (auto* sprite = dynamic_cast<Sprite*>(frame.node)) {
                    sprite->setAtlasIndex(index);
                    ++index;
                }
            }
            continue;
        }
        stack.pop_back();
    }
    return index;
}

ssize_t SpriteBatchNode::highestAtlasIndexInChild(Sprite* sprite)
{
    for (;;) {
        const Vector<Node*>& children = sprite->getChildren();
        Sprite* last = children.empty() ? nullptr : dynamic_cast<Sprite*>(children.back());
        if (!last) return static_cast<ssize_t>(sprite->getAtlasIndex());
        sprite = last;
    }
}

ssize_t SpriteBatchNode::lowestAtlasIndexInChild(Sprite* sprite)
{
    for (;;) {
        const Vector<Node*>& children = sprite->getChildren();
        Sprite* first = children.empty() ? nullptr : dynamic_cast<Sprite*>(children.at(0));
        if (!first) return static_cast<ssize_t>(sprite->getAtlasIndex());
        sprite = first;
    }
}

ssize_t SpriteBatchNode::atlasIndexForChild(Sprite* sprite, int z)
{
    Node* parent = sprite->getParent();
    if (!parent) return 0;
    const Vector<Node*>& siblings = parent->getChildren();
    const ssize_t i = siblings.getIndex(sprite);
    Sprite* previous = i > 0 ? dynamic_cast<Sprite*>(siblings.at(i - 1)) : nullptr;
    if (parent == this) {
        if (i <= 0) return 0;
        return previous ? highestAtlasIndexInChild(previous) + 1 : 0;
    }
    Sprite* parentSprite = dynamic_cast<Sprite*>(parent);
    if (!parentSprite) return 0;
    const ssize_t parentIndex = static_cast<ssize_t>(parentSprite->getAtlasIndex());
    if (i <= 0 || !previous) return z < 0 ? parentIndex : parentIndex + 1;
    if ((previous->getLocalZOrder() < 0) == (z < 0)) return highestAtlasIndexInChild(previous) + 1;
    return parentIndex + 1;
}

void SpriteBatchNode::insertQuadFromSprite(Sprite* sprite, ssize_t index)
{
    // A quad goes between existing ones or right after the last: any other index would leave a gap.
    if (!sprite || !_textureAtlas || index < 0 || index > _textureAtlas->getTotalQuads()) {
        log("SpriteBatchNode: insertQuadFromSprite can't place a quad at %zd", index);
        return;
    }
    while (index >= _textureAtlas->getCapacity() || _textureAtlas->getCapacity() == _textureAtlas->getTotalQuads()) {
        const ssize_t before = _textureAtlas->getCapacity();
        increaseAtlasCapacity();
        if (_textureAtlas->getCapacity() == before) return;
    }
    sprite->setBatchNode(this);
    sprite->setAtlasIndex(index);
    V3F_C4B_T2F_Quad quad = sprite->getQuad();
    _textureAtlas->insertQuad(&quad, index);
    sprite->setDirty(true);
    sprite->updateTransform();
}

SpriteBatchNode* SpriteBatchNode::addSpriteWithoutQuad(Sprite* child, int z, int tag)
{
    if (!child) return this;
    child->setAtlasIndex(z);
    auto it = std::find_if(_descendants.begin(), _descendants.end(),
                           [z](Sprite* s) { return s->getAtlasIndex() >= z; });
    _descendants.insert(it, child);
    Node::addChild(child, z, tag);
    _reorderChildDirty = false;
    return this;
}

// ---- Drawing

void SpriteBatchNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible) return;
    sortAllChildren();
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    if (!isVisitableByVisitingCamera()) return;
    _director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    _director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);
    draw(renderer, _modelViewTransform, flags);
    _director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

namespace {

// A large batch places sprites that lie far apart in memory, each reading a few cache lines of its
// own (its node's placement, its batch fields, flags and quad) and doing little with them: asking
// for those lines (Node::PLACEMENT_FIELDS_END and after) a few children ahead lets the reads
// overlap instead of each waiting on memory in turn.
constexpr ssize_t kPrefetchChildrenAhead = 6;

inline void prefetchPlacement(const Node* child)
{
    const char* bytes = reinterpret_cast<const char*>(child);
    // Unrolled: a loop would spend more on its own count than on the requests. A sprite starts on
    // malloc's 16-byte boundary rather than a line's, so each range's last bytes can lie on one line
    // past those the steps reach: that line is asked for too.
#pragma GCC unroll 16
    for (size_t offset = 0; offset < Node::PLACEMENT_FIELDS_END; offset += 64) __builtin_prefetch(bytes + offset);
    __builtin_prefetch(bytes + Node::PLACEMENT_FIELDS_END - 1);
#pragma GCC unroll 16
    for (size_t offset = Node::PLACEMENT_SPRITE_FIELDS_BEGIN; offset < Node::PLACEMENT_SPRITE_FIELDS_END; offset += 64) {
        __builtin_prefetch(bytes + offset);
    }
    __builtin_prefetch(bytes + Node::PLACEMENT_SPRITE_FIELDS_END - 1);
}

} // namespace

void SpriteBatchNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (!renderer || !_textureAtlas || _textureAtlas->getTotalQuads() == 0) return;
    _batchCommand.init(_globalZOrder, getGLProgram(), _blendFunc, _textureAtlas, transform, flags);
    const ssize_t count = SpritePass::placeBatchChildren(this, &_batchCommand, renderer, transform, flags) ? 0 : _children.size();
    for (ssize_t i = 0; i < count; ++i) {
        if (i + kPrefetchChildrenAhead < count) prefetchPlacement(_children.at(i + kPrefetchChildrenAhead));
        Node* child = _children.at(i);
        if (child->getPhysicsBody()) child->updateTransformFromPhysics(transform, flags);
        child->updateTransform();
    }
    renderer->addCommand(&_batchCommand);
}

} // namespace vexel
