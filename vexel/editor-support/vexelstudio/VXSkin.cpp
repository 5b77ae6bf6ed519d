#include "vexel/editor-support/vexelstudio/VXSkin.h"

#include <cstdlib>
#if defined(__linux__)
#include <sys/mman.h>
#endif
#include <functional>
#include <new>
#include <queue>
#include <utility>
#include <vector>

#include "vexel/core/VXDirector.h"
#include "vexel/editor-support/vexelstudio/VXArmature.h"
#include "vexel/editor-support/vexelstudio/VXBone.h"
#include "vexel/math/VXAffineTransform.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureAtlas.h"
#include "vexel/scene/VXSpriteFrameCache.h"

namespace vexelstudio {
namespace {

constexpr float kRadiansToDegrees = 57.29578f;

#if defined(__SANITIZE_ADDRESS__)
#define VEXEL_SKIN_MEMORY_OF_ITS_OWN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VEXEL_SKIN_MEMORY_OF_ITS_OWN 1
#endif
#endif

// The blocks skins are made in: a skin's slot is whole cache lines, the first block holds a few
// hundred, the blocks after it 2 MiB each, on pages of that size where the system offers them: a
// bone pass over a crowd's thousands of skins then finds their addresses' translations in the
// processor's cache instead of walking the page tables every third skin.
// Freed slots are handed out again lowest first, so that skins made together stay in order.
// Blocks are kept for the skins made later. Under the address sanitizer every skin has memory of
// its own, so that a use after free is still caught.
class SkinSlots {
public:
    static constexpr std::size_t kSlot = (sizeof(Skin) + 63) / 64 * 64;
    static constexpr std::size_t kFirstBlockSlots = 256;
    static constexpr std::size_t kLargeBlockBytes = std::size_t(2) << 20;

    void* take(std::size_t size) noexcept
    {
#if defined(VEXEL_SKIN_MEMORY_OF_ITS_OWN)
        return ::operator new(size, std::nothrow);
#else
        if (size != sizeof(Skin)) return ::operator new(size, std::nothrow);
        if (!_free.empty()) {
            void* slot = _free.top();
            _free.pop();
            return slot;
        }
        if (_next == _end) {
            const bool large = _blocks++ > 0;
            const std::size_t bytes = large ? kLargeBlockBytes : kSlot * kFirstBlockSlots;
            auto* block = static_cast<char*>(std::aligned_alloc(large ? kLargeBlockBytes : 64, bytes));
            if (!block) return nullptr;
#if defined(MADV_HUGEPAGE)
            // Advice only: where it is not taken, the block has pages of the usual size.
            if (large) madvise(block, bytes, MADV_HUGEPAGE);
#endif
            _next = block;
            _end = block + bytes / kSlot * kSlot;
        }
        void* slot = _next;
        _next += kSlot;
        return slot;
#endif
    }

    void give(void* p, std::size_t size) noexcept
    {
        if (!p) return;
#if defined(VEXEL_SKIN_MEMORY_OF_ITS_OWN)
        (void)size;
        ::operator delete(p);
#else
        if (size != sizeof(Skin)) {
            ::operator delete(p);
            return;
        }
        _free.push(static_cast<char*>(p));
#endif
    }

private:
    std::priority_queue<char*, std::vector<char*>, std::greater<char*>> _free;
    char* _next = nullptr;
    char* _end = nullptr;
    std::size_t _blocks = 0;
};

// Never destroyed: skins are freed as late as the autorelease pools are emptied at exit.
SkinSlots& skinSlots()
{
    static auto* slots = new SkinSlots();
    return *slots;
}

} // namespace

void* Skin::operator new(std::size_t size)
{
    if (void* p = skinSlots().take(size)) return p;
    return ::operator new(size);
}

void* Skin::operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return skinSlots().take(size);
}

void Skin::operator delete(void* p, std::size_t size) noexcept
{
    skinSlots().give(p, size);
}

void Skin::operator delete(void* p, const std::nothrow_t&) noexcept
{
    skinSlots().give(p, sizeof(Skin));
}

Skin* Skin::create()
{
    return vexel::createAutoreleased(new (std::nothrow) Skin(), [](Skin* s) { return s->init(); });
}

Skin* Skin::create(const std::string& fileName)
{
    return vexel::createAutoreleased(new (std::nothrow) Skin(), [&fileName](Skin* s) { return s->initWithFile(fileName); });
}

Skin* Skin::createWithSpriteFrameName(const std::string& spriteFrameName)
{
    return vexel::createAutoreleased(new (std::nothrow) Skin(),
                                     [&spriteFrameName](Skin* s) { return s->initWithSpriteFrameName(spriteFrameName); });
}

bool Skin::initWithSpriteFrameName(const std::string& spriteFrameName)
{
    _displayName = spriteFrameName;
    vexel::SpriteFrame* frame = vexel::SpriteFrameCache::getInstance()->getSpriteFrameByName(spriteFrameName);
    return frame && initWithSpriteFrame(frame);
}

bool Skin::initWithFile(const std::string& fileName)
{
    const bool ok = vexel::Sprite::initWithFile(fileName);
    _displayName = fileName;
    return ok;
}

void Skin::setSkinData(const BaseData& data)
{
    if (_bone) _bone->poseChanged();
    _skinData.copy(&data);
    setScaleX(data.scaleX);
    setScaleY(data.scaleY);
    setRotationSkewX(data.skewX * kRadiansToDegrees);
    setRotationSkewY(data.skewY * -kRadiansToDegrees);
    setPosition(data.x, data.y);
    _skinTransform = vexel::Node::getNodeToParentTransform();
    updateArmatureTransform();
}

Skin::~Skin() = default;

void Skin::setBone(Bone* bone)
{
    if (bone == _bone) return;
    if (_bone) _bone->poseChanged();
    _boneLink.set(bone);
    if (_bone) _bone->poseChanged();
}

Armature* Skin::armature() const
{
    return _bone ? _bone->getArmature() : nullptr;
}

void Skin::updateArmatureTransform()
{
    _armatureTransform = _bone ? vexel::TransformConcat(_bone->getNodeToArmatureTransform(), _skinTransform)
                               : _skinTransform;
    _pendingBone = nullptr;
    unmark(kQuadCurrent | kPoseKnows);
}

bool Skin::hasPlanarPlacement() const
{
    // Columns 2 and 3 of a planar placement are those of the identity, and so are those of the
    // armature transform once placed: only the six planar entries change.
    const float* s = _skinTransform.m;
    const float* r = placement().m;
    for (int i : {2, 3, 6, 7, 8, 9, 11, 14})
        if (s[i] != 0 || r[i] != 0) return false;
    return s[10] == 1 && s[15] == 1 && r[10] == 1 && r[15] == 1;
}

void Skin::updateQuad()
{
    if (!marked(kQuadCurrent)) {
        if (!marked(kBoxCurrent)) readBox();
        const float* m = placement().m;
        writeCorners(_box, m[0], m[1], m[4], m[5], m[12], m[13]);
        mark(kQuadCurrent);
    }
    if (marked(kMayHaveAtlas) && _textureAtlas) _textureAtlas->updateQuad(&_quad, _atlasIndex);
}

void Skin::setVisible(bool visible)
{
    vexel::Sprite::setVisible(visible);
    boxChanged();
}

void Skin::setPositionZ(float positionZ)
{
    vexel::Sprite::setPositionZ(positionZ);
    boxChanged();
}

void Skin::setBatchNode(vexel::SpriteBatchNode* batchNode)
{
    // Leaving a batch writes the quad's corners from the rectangle.
    vexel::Sprite::setBatchNode(batchNode);
    noteAtlas();
    unmark(kQuadCurrent);
}

void Skin::setVertexRect(const vexel::Rect& rect)
{
    // A new rectangle comes with a new offset, which the sprite writes after this.
    vexel::Sprite::setVertexRect(rect);
    boxChanged();
}

void Skin::draw(vexel::Renderer* renderer, const vexel::Mat4&, uint32_t flags)
{
    if (!renderer || !_texture) return;
    // The vertices are in armature space already: the armature's visit loaded its matrix.
    const vexel::Mat4& modelView = _director ? _director->getMatrix(vexel::MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW)
                                             : vexel::Mat4();
    _quadCommand.init(_globalZOrder, _texture->getName(), getGLProgramState(), _blendFunc, &_quad, 1, modelView, flags);
    renderer->addCommand(&_quadCommand);
}

vexel::Mat4 Skin::getNodeToWorldTransform() const
{
    Armature* owner = armature();
    if (!owner) return placement();
    return vexel::TransformConcat(owner->getNodeToWorldTransform(), placement());
}

vexel::Mat4 Skin::getNodeToWorldTransformAR() const
{
    vexel::Mat4 displayTransform = placement();
    const vexel::Vec2 anchor = vexel::PointApplyTransform(_anchorPointInPoints, displayTransform);
    displayTransform.m[12] = anchor.x;
    displayTransform.m[13] = anchor.y;
    Armature* owner = armature();
    if (!owner) return displayTransform;
    return vexel::TransformConcat(owner->getNodeToWorldTransform(), displayTransform);
}

} // namespace vexelstudio
