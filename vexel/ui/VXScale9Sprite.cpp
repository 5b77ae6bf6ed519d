#include "vexel/ui/VXScale9Sprite.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXScriptEngineProtocol.h"
#include "vexel/math/VXAffineTransform.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteBatchNode.h"
#include "vexel/scene/VXSpriteFrame.h"
#include "vexel/scene/VXSpriteFrameCache.h"

namespace vexel {
namespace ui {

namespace {

// The rotation that turns a cell of a rotated frame into texture space: a quarter turn, in the
// single-precision value the atlas tools use.
constexpr float kQuarterTurn = 1.5707964f;

Rect intersectCell(const Rect& cell, const Rect& pixels)
{
    const float x = std::max(cell.origin.x, pixels.origin.x);
    const float y = std::max(cell.origin.y, pixels.origin.y);
    const float right = std::min(cell.origin.x + cell.size.width, pixels.origin.x + pixels.size.width);
    const float top = std::min(cell.origin.y + cell.size.height, pixels.origin.y + pixels.size.height);
    return Rect(x, y, std::max(0.0f, right - x), std::max(0.0f, top - y));
}

void adjust(Rect& r, float dx, float dy, float dw, float dh)
{
    r.origin.x += dx;
    r.origin.y += dy;
    r.size.width += dw;
    r.size.height += dh;
}

} // namespace

// ---- Creation

Scale9Sprite::Scale9Sprite()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Scale9Sprite::~Scale9Sprite()
{
    cleanupSlices();
    VX_SAFE_RELEASE_NULL(_scale9Image);
    _protectedChildren.clear();
}

Scale9Sprite* Scale9Sprite::create()
{
    return createAutoreleased(new (std::nothrow) Scale9Sprite(), [](Scale9Sprite* s) { return s->init(); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets)
{
    return createAutoreleased(new (std::nothrow) Scale9Sprite(),
                              [&](Scale9Sprite* s) { return s->initWithFile(file, rect, capInsets); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect)
{
    return createAutoreleased(new (std::nothrow) Scale9Sprite(),
                              [&](Scale9Sprite* s) { return s->initWithFile(file, rect); });
}

Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file)
{
    return createAutoreleased(new (std::nothrow) Scale9Sprite(),
                              [&](Scale9Sprite* s) { return s->initWithFile(capInsets, file); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file)
{
    return createAutoreleased(new (std::nothrow) Scale9Sprite(), [&](Scale9Sprite* s) { return s->initWithFile(file); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* spriteFrame, const Rect& capInsets)
{
    return createAutoreleased(new (std::nothrow) Scale9Sprite(),
                              [&](Scale9Sprite* s) { return s->initWithSpriteFrame(spriteFrame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* spriteFrame)
{
    return createAutoreleased(new (std::nothrow) Scale9Sprite(),
                              [&](Scale9Sprite* s) { return s->initWithSpriteFrame(spriteFrame); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets)
{
    return createAutoreleased(new (std::nothrow) Scale9Sprite(),
                              [&](Scale9Sprite* s) { return s->initWithSpriteFrameName(name, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name)
{
    Scale9Sprite* sprite = createAutoreleased(new (std::nothrow) Scale9Sprite(),
                                              [&](Scale9Sprite* s) { return s->initWithSpriteFrameName(name); });
    if (!sprite) log("Could not allocate Scale9Sprite()");
    return sprite;
}

// ---- Initialisers

bool Scale9Sprite::init()
{
    return init(nullptr, Rect::ZERO, Rect::ZERO);
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets)
{
    return init(Sprite::create(file), rect, capInsets);
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect)
{
    return initWithFile(file, rect, Rect::ZERO);
}

bool Scale9Sprite::initWithFile(const Rect& capInsets, const std::string& file)
{
    return initWithFile(file, Rect::ZERO, capInsets);
}

bool Scale9Sprite::initWithFile(const std::string& file)
{
    return initWithFile(file, Rect::ZERO, Rect::ZERO);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* spriteFrame, const Rect& capInsets)
{
    if (!spriteFrame) return false;
    Sprite* sprite = Sprite::createWithSpriteFrame(spriteFrame);
    return init(sprite, spriteFrame->getRect(), spriteFrame->isRotated(), spriteFrame->getOffset(),
                spriteFrame->getOriginalSize(), capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* spriteFrame)
{
    return initWithSpriteFrame(spriteFrame, Rect::ZERO);
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) return false;
    return initWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name)
{
    return initWithSpriteFrameName(name, Rect::ZERO);
}

bool Scale9Sprite::init(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets)
{
    return init(sprite, rect, rotated, Vec2::ZERO, rect.size, capInsets);
}

bool Scale9Sprite::init(Sprite* sprite, const Rect& rect, const Rect& capInsets)
{
    return init(sprite, rect, false, capInsets);
}

bool Scale9Sprite::init(Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize,
                        const Rect& capInsets)
{
    if (!sprite) return true;
    Rect insets = capInsets;
    Texture2D* texture = sprite->getTexture();
    if (texture && texture->hasNinePatchInfo()) {
        const Rect recorded = texture->getSpriteFrameCapInset(sprite->getSpriteFrame());
        if (!recorded.equals(Rect::ZERO)) {
            _isPatch9 = true;
            if (capInsets.equals(Rect::ZERO)) insets = recorded;
        }
    }
    updateWithSprite(sprite, rect, rotated, offset, originalSize, insets);
    return true;
}

bool Scale9Sprite::initWithSpriteBatch(SpriteBatchNode* batchNode, const Rect& rect, bool rotated,
                                       const Rect& capInsets)
{
    if (!batchNode) return false;
    return init(Sprite::createWithTexture(batchNode->getTexture()), rect, rotated, capInsets);
}

bool Scale9Sprite::initWithSpriteBatch(SpriteBatchNode* batchNode, const Rect& rect, const Rect& capInsets)
{
    return initWithSpriteBatch(batchNode, rect, false, capInsets);
}

// ---- Applying a sprite

bool Scale9Sprite::updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets)
{
    return updateWithSprite(sprite, rect, rotated, Vec2::ZERO, rect.size, capInsets);
}

bool Scale9Sprite::updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset,
                                    const Size& originalSize, const Rect& capInsets)
{
    // Only the first sprite is held (later ones give their frame): one above this node, or below it,
    // would draw, colour and mask it again through the edge without end, or twice over.
    if (sprite && !_scale9Image && !acceptsDrawEdgeTo(sprite, "Scale9Sprite::updateWithSprite", true)) return false;
    const uint8_t opacity = getOpacity();
    const Color3B color = getColor();

    cleanupSlices();
    clearProtectedChildren();

    if (sprite) {
        updateBlendFunc(sprite->getTexture());
        SpriteFrame* frame = sprite->getSpriteFrame();
        if (!frame) return false;
        if (!_scale9Image) {
            _scale9Image = sprite;
            _scale9Image->retain();
        } else if (sprite != _scale9Image) {
            _scale9Image->setSpriteFrame(frame);
        }
    } else {
        _blendFunc = BlendFunc::STRAIGHT_ALPHA;
    }
    if (!_scale9Image || !_scale9Image->getSpriteFrame()) return false;

    Rect r = rect;
    Size size = originalSize;
    _capInsets = capInsets;
    if (r.equals(Rect::ZERO)) {
        Texture2D* texture = _scale9Image->getTexture();
        r = Rect(Vec2::ZERO, texture ? texture->getContentSize() : Size::ZERO);
    }
    if (size.equals(Size::ZERO)) size = r.size;

    _spriteRect = r;
    _offset = offset;
    _spriteFrameRotated = rotated;
    _originalSize = size;
    _preferredSize = size;
    _capInsetsInternal = capInsets;

    if (_scale9Enabled) createSlices();
    applyBlendFunc();
    setState(_brightState);

    if (_isPatch9) size = Size(size.width - 2, size.height - 2);
    setContentSize(size);

    if (_spritesGenerated) {
        setOpacity(opacity);
        setColor(color);
    }
    _spritesGenerated = true;
    return true;
}

void Scale9Sprite::updateBlendFunc(Texture2D* texture)
{
    _blendFunc = texture && texture->hasPremultipliedAlpha() ? BlendFunc::PREMULTIPLIED_ALPHA
                                                               : BlendFunc::STRAIGHT_ALPHA;
}

// ---- Cutting and placing

void Scale9Sprite::createSlices()
{
    const float W = _originalSize.width;
    const float H = _originalSize.height;
    if (_capInsetsInternal.equals(Rect::ZERO)) _capInsetsInternal = Rect(W / 3, H / 3, W / 3, H / 3);
    const float l = _capInsetsInternal.origin.x;
    const float t = _capInsetsInternal.origin.y;
    const float cw = _capInsetsInternal.size.width;
    const float ch = _capInsetsInternal.size.height;

    const Vec2 offsetPosition(std::floor(_offset.x + (W - _spriteRect.size.width) * 0.5f),
                              std::floor(_offset.y + (H - _spriteRect.size.height) * 0.5f));
    Rect fullRect(_spriteRect.origin.x - offsetPosition.x, _spriteRect.origin.y - offsetPosition.y, W, H);
    if (_spriteFrameRotated) {
        fullRect.origin = Vec2(_spriteRect.origin.x - offsetPosition.y, _spriteRect.origin.y - offsetPosition.x);
    }

    std::array<Rect, SLOT_COUNT> cells = {
        Rect(0, 0, l, t),
        Rect(l, 0, cw, t),
        Rect(l + cw, 0, W - (l + cw), t),
        Rect(0, t, l, ch),
        Rect(l, t, cw, ch),
        Rect(l + cw, t, W - (l + cw), ch),
        Rect(0, t + ch, l, H - (t + ch)),
        Rect(l, t + ch, cw, H - (t + ch)),
        Rect(l + cw, t + ch, W - (l + cw), H - (t + ch)),
    };
    Rect nominalTopLeft = cells[TOP_LEFT];
    Rect nominalCentre = cells[CENTRE];
    Rect nominalBottomRight = cells[BOTTOM_RIGHT];

    const Rect pixelRect(offsetPosition.x, offsetPosition.y, _spriteRect.size.width, _spriteRect.size.height);
    if (l + cw <= W || t + ch <= H) {
        for (Rect& cell : cells) cell = intersectCell(cell, pixelRect);
    }

    auto toTexture = [&](Rect& cell) {
        if (!_spriteFrameRotated) {
            cell.origin.x += fullRect.origin.x;
            cell.origin.y += fullRect.origin.y;
            return;
        }
        AffineTransform transform = AffineTransformTranslate(
            AffineTransform::IDENTITY, fullRect.size.height + fullRect.origin.x, fullRect.origin.y);
        transform = AffineTransformRotate(transform, kQuarterTurn);
        cell.origin = RectApplyAffineTransform(cell, transform).origin;
    };
    for (Rect& cell : cells) toTexture(cell);
    toTexture(nominalTopLeft);
    toTexture(nominalCentre);
    toTexture(nominalBottomRight);

    _topLeftSize = nominalTopLeft.size;
    _centerSize = nominalCentre.size;
    _bottomRightSize = nominalBottomRight.size;
    if (_isPatch9) {
        _topLeftSize = Size(_topLeftSize.width - 1, _topLeftSize.height - 1);
        _bottomRightSize = Size(_bottomRightSize.width - 1, _bottomRightSize.height - 1);
    }

    const Rect& c = cells[CENTRE];
    const Rect& n = nominalCentre;
    if (!_spriteFrameRotated) {
        _centerOffset = Vec2((c.origin.x + c.size.width / 2) - (n.origin.x + n.size.width / 2),
                             (n.origin.y + n.size.height / 2) - (c.origin.y + c.size.height / 2));
    } else {
        _centerOffset = Vec2(-((n.origin.y + n.size.width / 2) - (c.origin.y + c.size.width / 2)),
                             (c.origin.x + c.size.height / 2) - (n.origin.x + n.size.height / 2));
    }

    if (_isPatch9) {
        // The one-pixel border of a nine-patch image lies outside every cell but the centre.
        if (!_spriteFrameRotated) {
            adjust(cells[TOP_LEFT], 1, 1, -1, -1);
            adjust(cells[TOP], 0, 1, 0, -1);
            adjust(cells[TOP_RIGHT], 0, 1, -1, -1);
            adjust(cells[LEFT], 1, 0, -1, 0);
            adjust(cells[RIGHT], 0, 0, -1, 0);
            adjust(cells[BOTTOM_LEFT], 1, 0, -1, -1);
            adjust(cells[BOTTOM], 0, 0, 0, -1);
            adjust(cells[BOTTOM_RIGHT], 0, 0, -1, -1);
        } else {
            adjust(cells[TOP_LEFT], 0, 1, -1, -1);
            adjust(cells[TOP], 0, 0, 0, -1);
            adjust(cells[TOP_RIGHT], 0, 0, -1, -1);
            adjust(cells[LEFT], 0, 1, -1, 0);
            adjust(cells[RIGHT], 0, 0, -1, 0);
            adjust(cells[BOTTOM_LEFT], 1, 1, -1, -1);
            adjust(cells[BOTTOM], 1, 0, 0, -1);
            adjust(cells[BOTTOM_RIGHT], 1, 0, -1, -1);
        }
    }

    Texture2D* texture = _scale9Image->getTexture();
    static constexpr Slot kCreationOrder[] = {CENTRE,      TOP, BOTTOM,      LEFT,        RIGHT,
                                              TOP_LEFT,    TOP_RIGHT,   BOTTOM_LEFT, BOTTOM_RIGHT};
    for (Slot slot : kCreationOrder) {
        const Rect& cell = cells[slot];
        if (!(cell.size.width > 0 && cell.size.height > 0)) continue;
        Sprite* slice = Sprite::createWithTexture(texture, cell, _spriteFrameRotated);
        if (!slice) continue;
        slice->retain();
        _slices[slot] = slice;
        _protectedChildren.pushBack(slice);
        _reorderProtectedChildDirty = true;
    }
}

void Scale9Sprite::updateSlicePositions()
{
    const Size size = _contentSize;
    // A centre cell without width or height cannot be stretched: the middle column or row then
    // keeps no extent and the corners meet.
    const float hs = _centerSize.width > 0
                         ? (size.width - _topLeftSize.width - _bottomRightSize.width) / _centerSize.width
                         : 0.0f;
    const float vs = _centerSize.height > 0
                         ? (size.height - _topLeftSize.height - _bottomRightSize.height) / _centerSize.height
                         : 0.0f;
    const float L = _topLeftSize.width;
    const float B = _bottomRightSize.height;
    const float RW = _centerSize.width * hs;
    const float RH = _centerSize.height * vs;
    const float ox = hs * _centerOffset.x;
    const float oy = vs * _centerOffset.y;

    auto place = [](Sprite* slice, const Vec2& anchor, const Vec2& position) -> Sprite* {
        if (!slice) return nullptr;
        slice->setAnchorPoint(anchor);
        slice->setPosition(position);
        return slice;
    };
    place(_slices[BOTTOM_LEFT], Vec2(1, 1), Vec2(L, B));
    place(_slices[BOTTOM_RIGHT], Vec2(0, 1), Vec2(L + RW, B));
    place(_slices[TOP_LEFT], Vec2(1, 0), Vec2(L, B + RH));
    place(_slices[TOP_RIGHT], Vec2(0, 0), Vec2(L + RW, B + RH));
    if (Sprite* s = place(_slices[LEFT], Vec2(1, 0.5f), Vec2(L, B + RH / 2 + oy))) s->setScaleY(vs);
    if (Sprite* s = place(_slices[RIGHT], Vec2(0, 0.5f), Vec2(L + RW, B + RH / 2 + oy))) s->setScaleY(vs);
    if (Sprite* s = place(_slices[TOP], Vec2(0.5f, 0), Vec2(L + RW / 2 + ox, B + RH))) s->setScaleX(hs);
    if (Sprite* s = place(_slices[BOTTOM], Vec2(0.5f, 1), Vec2(L + RW / 2 + ox, B))) s->setScaleX(hs);
    if (Sprite* s = place(_slices[CENTRE], Vec2(0.5f, 0.5f), Vec2(L + RW / 2 + ox, B + RH / 2 + oy))) {
        s->setScaleX(hs);
        s->setScaleY(vs);
    }
}

void Scale9Sprite::placeSourceSprite()
{
    if (!_scale9Image) return;
    const Vec2& anchor = _scale9Image->getAnchorPoint();
    _scale9Image->setPosition(Vec2(_contentSize.width * anchor.x, _contentSize.height * anchor.y));
}

void Scale9Sprite::sortAllProtectedChildren()
{
    if (_positionsAreDirty) {
        updateSlicePositions();
        placeSourceSprite();
        _positionsAreDirty = false;
    }
    if (_reorderProtectedChildDirty) {
        std::stable_sort(_protectedChildren.begin(), _protectedChildren.end(), [](const Node* a, const Node* b) {
            if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
            return a->getOrderOfArrival() < b->getOrderOfArrival();
        });
        _reorderProtectedChildDirty = false;
    }
}

void Scale9Sprite::cleanupSlices()
{
    for (Sprite*& slice : _slices) {
        if (slice && slice->isRunning()) slice->onExit();
        VX_SAFE_RELEASE_NULL(slice);
    }
}

void Scale9Sprite::clearProtectedChildren()
{
    _protectedChildren.clear();
}

// ---- Operations

void Scale9Sprite::setBlendFunc(const BlendFunc& blendFunc)
{
    _blendFunc = blendFunc;
    applyBlendFunc();
}

void Scale9Sprite::applyBlendFunc()
{
    if (_scale9Image) _scale9Image->setBlendFunc(_blendFunc);
    for (Sprite* slice : _slices) {
        if (slice) slice->setBlendFunc(_blendFunc);
    }
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* spriteFrame, const Rect& capInsets)
{
    if (!spriteFrame) {
        log("Scale9Sprite: no sprite frame to show");
        return;
    }
    Sprite* sprite = Sprite::createWithTexture(spriteFrame->getTexture());
    updateWithSprite(sprite, spriteFrame->getRect(), spriteFrame->isRotated(), spriteFrame->getOffset(),
                     spriteFrame->getOriginalSize(), capInsets);
    setInsetsFromCapInsets(capInsets);
}

void Scale9Sprite::setInsetsFromCapInsets(const Rect& capInsets)
{
    _insetLeft = capInsets.origin.x;
    _insetTop = capInsets.origin.y;
    _insetRight = _originalSize.width - _insetLeft - capInsets.size.width;
    _insetBottom = _originalSize.height - _insetTop - capInsets.size.height;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets)
{
    const Size contentSize = _contentSize;
    updateWithSprite(_scale9Image, _spriteRect, _spriteFrameRotated, _offset, _originalSize, capInsets);
    setInsetsFromCapInsets(capInsets);
    setContentSize(contentSize);
}

void Scale9Sprite::applyInsets()
{
    const bool any = _insetLeft != 0 || _insetTop != 0 || _insetRight != 0 || _insetBottom != 0;
    if (!any) {
        setCapInsets(Rect::ZERO);
        return;
    }
    setCapInsets(Rect(_insetLeft, _insetTop, _originalSize.width - _insetLeft - _insetRight,
                      _originalSize.height - _insetTop - _insetBottom));
}

void Scale9Sprite::setInsetLeft(float value)
{
    _insetLeft = value;
    applyInsets();
}

void Scale9Sprite::setInsetTop(float value)
{
    _insetTop = value;
    applyInsets();
}

void Scale9Sprite::setInsetRight(float value)
{
    _insetRight = value;
    applyInsets();
}

void Scale9Sprite::setInsetBottom(float value)
{
    _insetBottom = value;
    applyInsets();
}

void Scale9Sprite::setPreferredSize(const Size& size)
{
    setContentSize(size);
    _preferredSize = size;
}

void Scale9Sprite::setScale9Enabled(bool enabled)
{
    if (_scale9Enabled == enabled) return;
    _scale9Enabled = enabled;
    cleanupSlices();
    clearProtectedChildren();
    markTransformDirty();
    if (_scale9Enabled && _scale9Image) {
        updateWithSprite(_scale9Image, _spriteRect, _spriteFrameRotated, _offset, _originalSize, _capInsets);
    }
    _positionsAreDirty = true;
}

void Scale9Sprite::setState(State state)
{
    const char* name = nullptr;
    if (state == State::NORMAL) name = GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP;
    else if (state == State::GRAY) name = GLProgram::SHADER_UI_GRAY_SCALE;
    if (!name) return;
    GLProgramState* programState = GLProgramState::getOrCreateWithGLProgramName(name);
    if (programState) {
        if (_scale9Image) _scale9Image->setGLProgramState(programState);
        if (_scale9Enabled) {
            for (Node* child : _protectedChildren) child->setGLProgramState(programState);
        }
    }
    _brightState = state;
}

Scale9Sprite* Scale9Sprite::resizableSpriteWithCapInsets(const Rect& capInsets) const
{
    return createAutoreleased(new (std::nothrow) Scale9Sprite(), [&](Scale9Sprite* s) {
        return s->init(_scale9Image, _spriteRect, _spriteFrameRotated, _offset, _originalSize, capInsets);
    });
}

void Scale9Sprite::setFlippedX(bool flipped)
{
    const float scale = getScaleX();
    _flippedX = flipped;
    setScaleX(scale);
}

void Scale9Sprite::setFlippedY(bool flipped)
{
    const float scale = getScaleY();
    _flippedY = flipped;
    setScaleY(scale);
}

void Scale9Sprite::disableCascadeColor()
{
    for (Node* child : _children) child->updateDisplayedColor(Color3B::WHITE);
    for (Node* child : _protectedChildren) child->updateDisplayedColor(Color3B::WHITE);
    followSourceSprite([&](Sprite* sprite) { sprite->updateDisplayedColor(Color3B::WHITE); });
}

void Scale9Sprite::disableCascadeOpacity()
{
    _displayedOpacity = _realOpacity;
    for (Node* child : _children) child->updateDisplayedOpacity(255);
    for (Node* child : _protectedChildren) child->updateDisplayedOpacity(255);
}

// ---- Node

void Scale9Sprite::setScaleX(float scaleX)
{
    Node::setScaleX(_flippedX ? -scaleX : scaleX);
}

float Scale9Sprite::getScaleX() const
{
    return _flippedX ? -Node::getScaleX() : Node::getScaleX();
}

void Scale9Sprite::setScaleY(float scaleY)
{
    Node::setScaleY(_flippedY ? -scaleY : scaleY);
}

float Scale9Sprite::getScaleY() const
{
    return _flippedY ? -Node::getScaleY() : Node::getScaleY();
}

void Scale9Sprite::setScale(float scale)
{
    setScaleX(scale);
    setScaleY(scale);
    Node::setScaleZ(scale);
}

void Scale9Sprite::setScale(float scaleX, float scaleY)
{
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Scale9Sprite::setAnchorPoint(const Vec2& anchorPoint)
{
    Node::setAnchorPoint(anchorPoint);
    if (!_scale9Enabled && _scale9Image) {
        _scale9Image->setAnchorPoint(anchorPoint);
        _positionsAreDirty = true;
    }
}

void Scale9Sprite::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    _positionsAreDirty = true;
}

void Scale9Sprite::onEnter()
{
    if (offerToScript(kNodeOnEnter)) return;
    Node::onEnter();
    for (Node* child : Vector<Node*>(_protectedChildren)) child->onEnter();
}

void Scale9Sprite::onExit()
{
    if (offerToScript(kNodeOnExit)) return;
    Node::onExit();
    for (Node* child : Vector<Node*>(_protectedChildren)) child->onExit();
}

void Scale9Sprite::onEnterTransitionDidFinish()
{
    if (offerToScript(kNodeOnEnterTransitionDidFinish)) return;
    Node::onEnterTransitionDidFinish();
    for (Node* child : Vector<Node*>(_protectedChildren)) child->onEnterTransitionDidFinish();
}

void Scale9Sprite::onExitTransitionDidStart()
{
    if (offerToScript(kNodeOnExitTransitionDidStart)) return;
    Node::onExitTransitionDidStart();
    for (Node* child : Vector<Node*>(_protectedChildren)) child->onExitTransitionDidStart();
}

void Scale9Sprite::cleanup()
{
    if (offerToScript(kNodeOnCleanup)) return;
    Node::cleanup();
    for (Node* child : Vector<Node*>(_protectedChildren)) child->cleanup();
}

void Scale9Sprite::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible) return;

    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    _director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    _director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);

    sortAllChildren();
    sortAllProtectedChildren();

    const ssize_t i = visitNodesBehind(_children, renderer, flags);
    ssize_t j = 0;
    if (_scale9Enabled) {
        j = visitNodesBehind(_protectedChildren, renderer, flags);
    } else if (_scale9Image && _scale9Image->getLocalZOrder() < 0) {
        visitSourceSprite(renderer, flags);
    }

    if (isVisitableByVisitingCamera()) draw(renderer, _modelViewTransform, flags);

    if (_scale9Enabled) {
        visitNodesFrom(_protectedChildren, j, renderer, flags);
    } else if (_scale9Image && _scale9Image->getLocalZOrder() >= 0) {
        visitSourceSprite(renderer, flags);
    }
    visitNodesFrom(_children, i, renderer, flags);

    _director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

// The source sprite may have been given this node below it since it was set (by addChild): the
// draw and the cascades then follow the edge once, not again from inside it.
void Scale9Sprite::visitSourceSprite(Renderer* renderer, uint32_t flags)
{
    if (!_drawGuard.enter("Scale9Sprite")) return;
    _scale9Image->visit(renderer, _modelViewTransform, flags);
    _drawGuard.leave();
}

void Scale9Sprite::updateDisplayedOpacity(uint8_t parentOpacity)
{
    _displayedOpacity = static_cast<uint8_t>(static_cast<double>(_realOpacity) * parentOpacity / 255.0);
    updateColor();
    followSourceSprite([&](Sprite* sprite) { sprite->updateDisplayedOpacity(_displayedOpacity); });
    for (Node* child : _protectedChildren) child->updateDisplayedOpacity(_displayedOpacity);
    if (_cascadeOpacityEnabled) {
        for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
    }
}

void Scale9Sprite::updateDisplayedColor(const Color3B& parentColor)
{
    _displayedColor.r = static_cast<uint8_t>(static_cast<double>(_realColor.r) * parentColor.r / 255.0);
    _displayedColor.g = static_cast<uint8_t>(static_cast<double>(_realColor.g) * parentColor.g / 255.0);
    _displayedColor.b = static_cast<uint8_t>(static_cast<double>(_realColor.b) * parentColor.b / 255.0);
    updateColor();
    followSourceSprite([&](Sprite* sprite) { sprite->updateDisplayedColor(_displayedColor); });
    for (Node* child : _protectedChildren) child->updateDisplayedColor(_displayedColor);
    if (_cascadeColorEnabled) {
        for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
    }
}

void Scale9Sprite::setCameraMask(unsigned short mask, bool applyChildren)
{
    Node::setCameraMask(mask, applyChildren);
    followSourceSprite([&](Sprite* sprite) { sprite->setCameraMask(mask, applyChildren); });
    for (Node* child : _protectedChildren) child->setCameraMask(mask, true);
}

} // namespace ui
} // namespace vexel
