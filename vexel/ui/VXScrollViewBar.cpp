#include "vexel/ui/VXScrollViewBar.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "vexel/core/VXScriptEngineProtocol.h"
#include "vexel/platform/VXImage.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/ui/VXScrollView.h"

namespace vexel {
namespace ui {

namespace {

constexpr int kCapWidth = 12;
constexpr int kCapHeight = 6;
// Alpha of the half-disc cap, row by row from the tip to the row that joins the body.
constexpr uint8_t kCapAlpha[kCapHeight][kCapWidth] = {
    {0, 0, 6, 110, 199, 243, 243, 199, 110, 6, 0, 0},
    {0, 27, 207, 255, 255, 255, 255, 255, 255, 207, 27, 0},
    {6, 207, 255, 255, 255, 255, 255, 255, 255, 255, 208, 7},
    {109, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 109},
    {199, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 199},
    {249, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 248},
};
const Color3B kDefaultColor(52, 65, 87);

// A sprite over a white image whose alpha is given row by row from the top; nearest filtering.
Sprite* whiteSprite(const uint8_t* alpha, int width, int height)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4, 255);
    for (int i = 0; i < width * height; ++i) pixels[static_cast<size_t>(i) * 4 + 3] = alpha ? alpha[i] : 255;
    auto* image = new (std::nothrow) Image();
    if (!image) return nullptr;
    Sprite* sprite = nullptr;
    if (image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), width, height, 8, false)) {
        auto* texture = new (std::nothrow) Texture2D();
        if (texture && texture->initWithImage(image)) {
            texture->setAliasTexParameters();
            sprite = Sprite::createWithTexture(texture);
        }
        if (texture) texture->release();
    }
    image->release();
    return sprite;
}

} // namespace

ScrollViewBar::ScrollViewBar(ScrollView* parent, int direction) : _parent(parent), _direction(direction)
{
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

ScrollViewBar* ScrollViewBar::create(ScrollView* parent, int direction)
{
    return createAutoreleased(new (std::nothrow) ScrollViewBar(parent, direction),
                              [](ScrollViewBar* b) { return b->init(); });
}

bool ScrollViewBar::init()
{
    if (!ProtectedNode::init()) return false;
    _upperHalfCircle = whiteSprite(&kCapAlpha[0][0], kCapWidth, kCapHeight);
    _body = whiteSprite(nullptr, kCapWidth, 1);
    if (!_upperHalfCircle || !_body) return false;
    _upperHalfCircle->setAnchorPoint(Vec2(0.5f, 0.0f));
    addProtectedChild(_upperHalfCircle);
    _lowerHalfCircle = Sprite::createWithTexture(_upperHalfCircle->getTexture(), _upperHalfCircle->getTextureRect(),
                                                 _upperHalfCircle->isTextureRectRotated());
    if (!_lowerHalfCircle) return false;
    _lowerHalfCircle->setScaleY(-1);
    _lowerHalfCircle->setAnchorPoint(Vec2(0.5f, 0.0f));
    addProtectedChild(_lowerHalfCircle);
    _body->setAnchorPoint(Vec2(0.5f, 0.0f));
    addProtectedChild(_body);
    for (Sprite* part : {_upperHalfCircle, _lowerHalfCircle, _body}) _parts.pushBack(part);
    setColor(kDefaultColor);
    if (_direction == HORIZONTAL) setRotation(90);
    if (_autoHideEnabled) ProtectedNode::setOpacity(0);
    return true;
}

void ScrollViewBar::onEnter()
{
    if (offerToScript(kNodeOnEnter)) return;
    ProtectedNode::onEnter();
    scheduleUpdate();
}

void ScrollViewBar::setPositionFromCorner(const Vec2& positionFromCorner)
{
    if (_direction == VERTICAL) {
        _marginFromBoundary = positionFromCorner.x;
        _marginForLength = positionFromCorner.y;
    } else {
        _marginForLength = positionFromCorner.x;
        _marginFromBoundary = positionFromCorner.y;
    }
}

Vec2 ScrollViewBar::getPositionFromCorner() const
{
    if (_direction == VERTICAL) return Vec2(_marginFromBoundary, _marginForLength);
    return Vec2(_marginForLength, _marginFromBoundary);
}

void ScrollViewBar::setWidth(float width)
{
    const float scale = width / _body->getContentSize().width;
    _body->setScaleX(scale);
    _upperHalfCircle->setScale(scale);
    _lowerHalfCircle->setScale(-scale);
}

float ScrollViewBar::getWidth() const
{
    return _body->getBoundingBox().size.width;
}

void ScrollViewBar::setAutoHideEnabled(bool enabled)
{
    _autoHideEnabled = enabled;
    ProtectedNode::setOpacity(_opacity);
}

void ScrollViewBar::onTouchBegan()
{
    if (!_autoHideEnabled) return;
    _touching = true;
}

void ScrollViewBar::onTouchEnded()
{
    if (!_autoHideEnabled) return;
    _touching = false;
    if (_autoHideRemainingTime <= 0) return;
    _autoHideRemainingTime = _autoHideTime;
}

void ScrollViewBar::update(float delta)
{
    if (!_autoHideEnabled || _autoHideRemainingTime <= 0 || _touching) return;
    _autoHideRemainingTime -= delta;
    if (_autoHideRemainingTime > _autoHideTime) return;
    _autoHideRemainingTime = std::max(0.0f, _autoHideRemainingTime);
    const float share = _autoHideTime > 0 ? _autoHideRemainingTime / _autoHideTime : 0.0f;
    ProtectedNode::setOpacity(static_cast<uint8_t>(share * _opacity));
}

void ScrollViewBar::onScrolled(const Vec2& outOfBoundary)
{
    if (_autoHideEnabled) {
        _autoHideRemainingTime = _autoHideTime;
        ProtectedNode::setOpacity(_opacity);
    }
    Layout* container = _parent ? _parent->getInnerContainer() : nullptr;
    float inner = 0, view = 0, out = 0, offset = 0;
    if (container && _direction == HORIZONTAL) {
        inner = container->getContentSize().width;
        view = _parent->getContentSize().width;
        out = outOfBoundary.x;
        offset = -container->getPositionX();
    } else if (container && _direction == VERTICAL) {
        inner = container->getContentSize().height;
        view = _parent->getContentSize().height;
        out = outOfBoundary.y;
        offset = -container->getPositionY();
    }

    float denominator = inner;
    if (out != 0) denominator += std::fabs(out) * 20;
    const float length = denominator > 0 ? view / denominator * std::fabs(view - 2 * _marginForLength) : 0.0f;
    updateLength(length);

    float travel = inner - view;
    if (out != 0) travel += std::fabs(out);
    const float ratio = travel == 0 ? 0.0f : std::min(1.0f, std::max(0.0f, offset / travel));
    const float along = _marginForLength + ratio * (view - length - 2 * _marginForLength);
    if (_direction == VERTICAL) {
        // A bar without a scroll view stands at the left edge.
        const float width = _parent ? _parent->getContentSize().width : 0.0f;
        setPosition(Vec2(width - _marginFromBoundary, along));
    } else if (_direction == HORIZONTAL) {
        setPosition(Vec2(along, _marginFromBoundary));
    }
}

void ScrollViewBar::updateLength(float length)
{
    const float bodyHeight = _body->getTextureRect().size.height;
    if (bodyHeight > 0) _body->setScaleY(length / bodyHeight);
    _upperHalfCircle->setPositionY(_body->getPositionY() + length);
}

} // namespace ui
} // namespace vexel
