#include "vexel/ui/VXSlider.h"

#include <cmath>
#include <new>

#include "vexel/core/VXTouch.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteFrame.h"
#include "vexel/ui/VXHelper.h"
#include "vexel/ui/VXScale9Sprite.h"

namespace vexel {
namespace ui {

namespace {

constexpr int kSliderBarZ = -2;
constexpr int kSliderBallZ = -1;
constexpr int kSliderRendererTag = -1;

} // namespace

Slider::Slider()
{
    setTouchEnabled(true);
}

Slider::~Slider()
{
    _sliderEventListenerLink.set(nullptr);
    _sliderEventSelector = nullptr;
}

Slider* Slider::create()
{
    return createAutoreleased(new (std::nothrow) Slider(), [](Slider* s) { return s->init(); });
}

Slider* Slider::create(const std::string& barTextureName, const std::string& normalBallTextureName,
                       TextureResType texType)
{
    Slider* slider = create();
    if (!slider) return nullptr;
    slider->loadBarTexture(barTextureName, texType);
    slider->loadSlidBallTextureNormal(normalBallTextureName, texType);
    return slider;
}

Ref* Slider::createInstance()
{
    return create();
}

bool Slider::init()
{
    return Widget::init();
}

void Slider::initRenderer()
{
    _barRenderer = Scale9Sprite::create();
    _progressBarRenderer = Scale9Sprite::create();
    _barRenderer->setScale9Enabled(false);
    _progressBarRenderer->setScale9Enabled(false);
    _progressBarRenderer->setAnchorPoint(Vec2(0.0f, 0.5f));
    keepRenderer(_barRenderer);
    addProtectedChild(_barRenderer, kSliderBarZ, kSliderRendererTag);
    keepRenderer(_progressBarRenderer);
    addProtectedChild(_progressBarRenderer, kSliderBarZ, kSliderRendererTag);

    _slidBallNormalRenderer = Sprite::create();
    _slidBallPressedRenderer = Sprite::create();
    _slidBallPressedRenderer->setVisible(false);
    _slidBallDisabledRenderer = Sprite::create();
    _slidBallDisabledRenderer->setVisible(false);
    _slidBallRenderer = Node::create();
    _slidBallRenderer->addChild(_slidBallNormalRenderer);
    _slidBallRenderer->addChild(_slidBallPressedRenderer);
    _slidBallRenderer->addChild(_slidBallDisabledRenderer);
    for (Node* ball : {_slidBallNormalRenderer, _slidBallPressedRenderer, _slidBallDisabledRenderer}) keepRenderer(ball);
    _slidBallRenderer->setCascadeColorEnabled(true);
    _slidBallRenderer->setCascadeOpacityEnabled(true);
    keepRenderer(_slidBallRenderer);
    addProtectedChild(_slidBallRenderer, kSliderBallZ, kSliderRendererTag);
}

// ---- Images

void Slider::loadBarTexture(const std::string& fileName, TextureResType texType)
{
    if (fileName.empty()) return;
    _barTexType = texType;
    loadTextureInto(_barRenderer, fileName, texType);
    applyBarTexture();
}

void Slider::applyBarTexture()
{
    refreshColorAndOpacity();
    _barRendererAdaptDirty = true;
    _progressBarRendererDirty = true;
    fitContentSizeToRenderer(_barRenderer->getContentSize());
    _barTextureSize = _barRenderer->getContentSize();
}

void Slider::loadProgressBarTexture(const std::string& fileName, TextureResType texType)
{
    if (fileName.empty()) return;
    _progressBarTexType = texType;
    loadTextureInto(_progressBarRenderer, fileName, texType);
    applyProgressBarTexture();
}

void Slider::applyProgressBarTexture()
{
    refreshColorAndOpacity();
    _progressBarRenderer->setAnchorPoint(Vec2(0.0f, 0.5f));
    _progressBarTextureSize = _progressBarRenderer->getContentSize();
    _progressBarRendererDirty = true;
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                  TextureResType texType)
{
    loadSlidBallTextureNormal(normal, texType);
    loadSlidBallTexturePressed(pressed, texType);
    loadSlidBallTextureDisabled(disabled, texType);
}

void Slider::loadSlidBallTextureNormal(const std::string& normal, TextureResType texType)
{
    if (normal.empty()) return;
    _ballNTexType = texType;
    loadTextureInto(_slidBallNormalRenderer, normal, texType);
    refreshColorAndOpacity();
}

void Slider::loadSlidBallTexturePressed(const std::string& pressed, TextureResType texType)
{
    if (pressed.empty()) return;
    _ballPTexType = texType;
    _isSliderBallPressedTextureLoaded = true;
    loadTextureInto(_slidBallPressedRenderer, pressed, texType);
    refreshColorAndOpacity();
}

void Slider::loadSlidBallTextureDisabled(const std::string& disabled, TextureResType texType)
{
    if (disabled.empty()) return;
    _ballDTexType = texType;
    _isSliderBallDisabledTexturedLoaded = true;
    loadTextureInto(_slidBallDisabledRenderer, disabled, texType);
    refreshColorAndOpacity();
}

void Slider::setScale9Enabled(bool enabled)
{
    if (_scale9Enabled == enabled) return;
    _scale9Enabled = enabled;
    _barRenderer->setScale9Enabled(enabled);
    _progressBarRenderer->setScale9Enabled(enabled);
    if (_scale9Enabled) {
        const bool ignoreBefore = _ignoreSize;
        ignoreContentAdaptWithSize(false);
        _prevIgnoreSize = ignoreBefore;
    } else {
        ignoreContentAdaptWithSize(_prevIgnoreSize);
    }
    setCapInsetsBarRenderer(_capInsetsBarRenderer);
    setCapInsetProgressBarRebderer(_capInsetsProgressBarRenderer);
    _barRendererAdaptDirty = true;
    _progressBarRendererDirty = true;
}

void Slider::ignoreContentAdaptWithSize(bool ignore)
{
    if (_scale9Enabled && ignore) return;
    Widget::ignoreContentAdaptWithSize(ignore);
    _prevIgnoreSize = ignore;
}

void Slider::setCapInsets(const Rect& capInsets)
{
    setCapInsetsBarRenderer(capInsets);
    setCapInsetProgressBarRebderer(capInsets);
}

void Slider::setCapInsetsBarRenderer(const Rect& capInsets)
{
    _capInsetsBarRenderer = Helper::restrictCapInsetRect(capInsets, _barRenderer->getContentSize());
    if (_scale9Enabled) _barRenderer->setCapInsets(_capInsetsBarRenderer);
}

void Slider::setCapInsetProgressBarRebderer(const Rect& capInsets)
{
    _capInsetsProgressBarRenderer = Helper::restrictCapInsetRect(capInsets, _progressBarRenderer->getContentSize());
    if (_scale9Enabled) _progressBarRenderer->setCapInsets(_capInsetsProgressBarRenderer);
}

// ---- Percent

// A maximum of 0 or below leaves no range: the percent is 0 and the ball stays at the bar's start.
void Slider::setPercent(int percent)
{
    if (percent > _maxPercent) percent = _maxPercent;
    if (percent < 0) percent = 0;
    _percent = percent;
    const float ratio = _maxPercent > 0 ? static_cast<float>(static_cast<double>(percent) / _maxPercent) : 0.0f;
    const float distance = _barLength * ratio;
    _slidBallRenderer->setPosition(Vec2(distance, _contentSize.height / 2));
    if (_scale9Enabled) {
        _progressBarRenderer->setPreferredSize(Size(distance, _contentSize.height));
        return;
    }
    if (Sprite* sprite = _progressBarRenderer->getSprite()) {
        Rect rect = sprite->getTextureRect();
        rect.size.width = _progressBarTextureSize.width * ratio;
        sprite->setTextureRect(rect, sprite->isTextureRectRotated(), rect.size);
    }
}

// A bar of no length gives 0 rather than a division by zero.
float Slider::getPercentWithBallPos(const Vec2& point) const
{
    if (_barLength <= 0) return 0.0f;
    // The hit test leaves the point on the slider's plane also when it falls outside the slider.
    Vec3 local;
    Widget::hitTest(point, _hittedByCamera, &local);
    return local.x / _barLength * static_cast<float>(_maxPercent);
}

bool Slider::hitTest(const Vec2& point, const Camera* camera, Vec3* p) const
{
    (void)p;
    const Size& size = _slidBallNormalRenderer->getContentSize();
    return isScreenPointInRect(point, camera, _slidBallNormalRenderer->getWorldToNodeTransform(),
                               Rect(0, 0, size.width, size.height), nullptr);
}

// Truncated toward zero; a non-finite value counts as 0.
static int truncatedPercent(float value)
{
    if (!std::isfinite(value)) return 0;
    if (value > 2147483520.0f) return 2147483647;
    if (value < -2147483520.0f) return -2147483647;
    return static_cast<int>(value);
}

bool Slider::onTouchBegan(Touch* touch, Event* event)
{
    const bool taken = Widget::onTouchBegan(touch, event);
    if (_hitted) {
        setPercent(truncatedPercent(getPercentWithBallPos(_touchBeganPosition)));
        sendSliderEvent(EventType::SLIDBALL_DOWN);
    }
    return taken;
}

void Slider::onTouchMoved(Touch* touch, Event* event)
{
    (void)event;
    _touchMovePosition = touch->getLocation();
    setPercent(truncatedPercent(getPercentWithBallPos(_touchMovePosition)));
    sendSliderEvent(EventType::PERCENT_CHANGED);
}

void Slider::onTouchEnded(Touch* touch, Event* event)
{
    Widget::onTouchEnded(touch, event);
    sendSliderEvent(EventType::SLIDBALL_UP);
}

void Slider::onTouchCancelled(Touch* touch, Event* event)
{
    Widget::onTouchCancelled(touch, event);
    sendSliderEvent(EventType::SLIDBALL_CANCEL);
}

void Slider::addEventListener(Ref* target, PercentChangedSelector selector)
{
    _sliderEventListenerLink.set(target);
    _sliderEventSelector = selector;
}

void Slider::sendSliderEvent(EventType type)
{
    CallOutScope hold(this, _sliderEventListener);
    if (_sliderEventListener && _sliderEventSelector) {
        (_sliderEventListener->*_sliderEventSelector)(this, EventType::PERCENT_CHANGED);
    }
    if (_eventCallback) _eventCallback(this, type);
    if (_vxsEventCallback) _vxsEventCallback(this, static_cast<int>(EventType::PERCENT_CHANGED));
}

// ---- Fitting

Node* Slider::getVirtualRenderer()
{
    return _barRenderer;
}

Size Slider::getVirtualRendererSize() const
{
    return _barRenderer->getContentSize();
}

void Slider::onSizeChanged()
{
    Widget::onSizeChanged();
    _barRendererAdaptDirty = true;
    _progressBarRendererDirty = true;
}

void Slider::adaptRenderers()
{
    if (_barRendererAdaptDirty) {
        barRendererScaleChangedWithSize();
        _barRendererAdaptDirty = false;
    }
    if (_progressBarRendererDirty) {
        progressBarRendererScaleChangedWithSize();
        _progressBarRendererDirty = false;
    }
}

void Slider::barRendererScaleChangedWithSize()
{
    if (_unifySize) {
        _barLength = _contentSize.width;
        _barRenderer->setPreferredSize(_contentSize);
    } else if (_ignoreSize) {
        _barRenderer->setScale(1.0f);
        _barLength = _contentSize.width;
    } else {
        _barLength = _contentSize.width;
        if (_scale9Enabled) {
            _barRenderer->setPreferredSize(_contentSize);
        } else if (_barTextureSize.width <= 0 || _barTextureSize.height <= 0) {
            _barRenderer->setScale(1.0f);
        } else {
            _barRenderer->setScaleX(_contentSize.width / _barTextureSize.width);
            _barRenderer->setScaleY(_contentSize.height / _barTextureSize.height);
        }
    }
    _barRenderer->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
    setPercent(_percent);
}

void Slider::progressBarRendererScaleChangedWithSize()
{
    const bool emptyTexture = _progressBarTextureSize.width <= 0 || _progressBarTextureSize.height <= 0;
    if (_unifySize) {
        _progressBarRenderer->setPreferredSize(_contentSize);
    } else if (_ignoreSize) {
        if (!_scale9Enabled) {
            if (emptyTexture) {
                _progressBarRenderer->setScale(1.0f);
            } else {
                _progressBarRenderer->setScaleX(_contentSize.width / _progressBarTextureSize.width);
                _progressBarRenderer->setScaleY(_contentSize.height / _progressBarTextureSize.height);
            }
        }
    } else if (_scale9Enabled) {
        _progressBarRenderer->setPreferredSize(_contentSize);
        _progressBarRenderer->setScale(1.0f);
    } else {
        if (emptyTexture) {
            _progressBarRenderer->setScale(1.0f);
            return;
        }
        _progressBarRenderer->setScaleX(_contentSize.width / _progressBarTextureSize.width);
        _progressBarRenderer->setScaleY(_contentSize.height / _progressBarTextureSize.height);
    }
    _progressBarRenderer->setPosition(Vec2(0.0f, _contentSize.height / 2));
    setPercent(_percent);
}

// ---- Press states

void Slider::onPressStateChangedToNormal()
{
    _slidBallNormalRenderer->setVisible(true);
    _slidBallPressedRenderer->setVisible(false);
    _slidBallDisabledRenderer->setVisible(false);
    _slidBallNormalRenderer->setGLProgramState(getNormalProgramState());
    _slidBallNormalRenderer->setScale(_sliderBallNormalTextureScaleX, _sliderBallNormalTextureScaleY);
}

void Slider::onPressStateChangedToPressed()
{
    _slidBallNormalRenderer->setGLProgramState(getNormalProgramState());
    if (_isSliderBallPressedTextureLoaded) {
        _slidBallNormalRenderer->setVisible(false);
        _slidBallPressedRenderer->setVisible(true);
        _slidBallDisabledRenderer->setVisible(false);
        return;
    }
    _slidBallNormalRenderer->setScale(_sliderBallNormalTextureScaleX + _zoomScale,
                                      _sliderBallNormalTextureScaleY + _zoomScale);
}

void Slider::onPressStateChangedToDisabled()
{
    if (_isSliderBallDisabledTexturedLoaded) {
        _slidBallNormalRenderer->setVisible(false);
        _slidBallDisabledRenderer->setVisible(true);
    } else {
        _slidBallNormalRenderer->setGLProgramState(getGrayProgramState());
        _slidBallNormalRenderer->setVisible(true);
    }
    _slidBallNormalRenderer->setScale(_sliderBallNormalTextureScaleX, _sliderBallNormalTextureScaleY);
    _slidBallPressedRenderer->setVisible(false);
}

// ---- Cloning

Widget* Slider::createCloneInstance()
{
    return Slider::create();
}

void Slider::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<Slider*>(widget);
    if (!model) return;
    _prevIgnoreSize = model->_prevIgnoreSize;
    setScale9Enabled(model->_scale9Enabled);
    if (copyTextureInto(_barRenderer, model->_barRenderer)) applyBarTexture();
    if (copyTextureInto(_progressBarRenderer, model->_progressBarRenderer)) applyProgressBarTexture();
    _slidBallNormalRenderer->setSpriteFrame(model->_slidBallNormalRenderer->getSpriteFrame());
    refreshColorAndOpacity();
    _slidBallPressedRenderer->setSpriteFrame(model->_slidBallPressedRenderer->getSpriteFrame());
    refreshColorAndOpacity();
    _slidBallDisabledRenderer->setSpriteFrame(model->_slidBallDisabledRenderer->getSpriteFrame());
    refreshColorAndOpacity();
    setPercent(model->getPercent());
    _maxPercent = model->_maxPercent;
    _isSliderBallPressedTextureLoaded = model->_isSliderBallPressedTextureLoaded;
    _isSliderBallDisabledTexturedLoaded = model->_isSliderBallDisabledTexturedLoaded;
    _sliderEventListenerLink.set(model->_sliderEventListener);
    _sliderEventSelector = model->_sliderEventSelector;
    _eventCallback = model->_eventCallback;
    _vxsEventCallback = model->_vxsEventCallback;
}

} // namespace ui
} // namespace vexel
