#include "vexel/ui/VXCheckBox.h"

#include <new>

#include "vexel/scene/VXSprite.h"
#include "vexel/scene/VXSpriteFrame.h"

namespace vexel {
namespace ui {

namespace {

constexpr int kCheckBoxRendererZ = -1;
constexpr int kCheckBoxRendererTag = -1;

} // namespace

// ---- AbstractCheckButton

AbstractCheckButton::AbstractCheckButton()
{
    setTouchEnabled(true);
}

bool AbstractCheckButton::init()
{
    if (!Widget::init()) return false;
    setSelected(false);
    return true;
}

bool AbstractCheckButton::init(const std::string& backGround, const std::string& backGroundSelected,
                               const std::string& cross, const std::string& backGroundDisabled,
                               const std::string& frontCrossDisabled, TextureResType texType)
{
    if (!Widget::init()) return false;
    setSelected(false);
    loadTextures(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled, texType);
    return true;
}

void AbstractCheckButton::initRenderer()
{
    _backGroundBoxRenderer = Sprite::create();
    _backGroundSelectedBoxRenderer = Sprite::create();
    _frontCrossRenderer = Sprite::create();
    _backGroundBoxDisabledRenderer = Sprite::create();
    _frontCrossDisabledRenderer = Sprite::create();
    for (Sprite* renderer : {_backGroundBoxRenderer, _backGroundSelectedBoxRenderer, _frontCrossRenderer,
                             _backGroundBoxDisabledRenderer, _frontCrossDisabledRenderer}) {
        if (renderer) keepRenderer(renderer);
        if (renderer) addProtectedChild(renderer, kCheckBoxRendererZ, kCheckBoxRendererTag);
    }
}

void AbstractCheckButton::loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                                       const std::string& cross, const std::string& backGroundDisabled,
                                       const std::string& frontCrossDisabled, TextureResType texType)
{
    loadTextureBackGround(backGround, texType);
    loadTextureBackGroundSelected(backGroundSelected, texType);
    loadTextureFrontCross(cross, texType);
    loadTextureBackGroundDisabled(backGroundDisabled, texType);
    loadTextureFrontCrossDisabled(frontCrossDisabled, texType);
}

void AbstractCheckButton::loadTextureBackGround(const std::string& name, TextureResType texType)
{
    if (name.empty()) return;
    _backGroundTexType = texType;
    loadTextureInto(_backGroundBoxRenderer, name, texType);
    refreshColorAndOpacity();
    fitContentSizeToRenderer(_backGroundBoxRenderer->getContentSize());
    _backGroundBoxRendererAdaptDirty = true;
}

void AbstractCheckButton::loadTextureBackGroundSelected(const std::string& name, TextureResType texType)
{
    if (name.empty()) return;
    _backGroundSelectedTexType = texType;
    _isBackgroundSelectedTextureLoaded = true;
    loadTextureInto(_backGroundSelectedBoxRenderer, name, texType);
    refreshColorAndOpacity();
    _backGroundSelectedBoxRendererAdaptDirty = true;
}

void AbstractCheckButton::loadTextureFrontCross(const std::string& name, TextureResType texType)
{
    if (name.empty()) return;
    _frontCrossTexType = texType;
    loadTextureInto(_frontCrossRenderer, name, texType);
    refreshColorAndOpacity();
    _frontCrossRendererAdaptDirty = true;
}

void AbstractCheckButton::loadTextureBackGroundDisabled(const std::string& name, TextureResType texType)
{
    if (name.empty()) return;
    _backGroundDisabledTexType = texType;
    _isBackgroundDisabledTextureLoaded = true;
    loadTextureInto(_backGroundBoxDisabledRenderer, name, texType);
    refreshColorAndOpacity();
    _backGroundBoxDisabledRendererAdaptDirty = true;
}

void AbstractCheckButton::loadTextureFrontCrossDisabled(const std::string& name, TextureResType texType)
{
    if (name.empty()) return;
    _frontCrossDisabledTexType = texType;
    _isFrontCrossDisabledTextureLoaded = true;
    loadTextureInto(_frontCrossDisabledRenderer, name, texType);
    refreshColorAndOpacity();
    _frontCrossDisabledRendererAdaptDirty = true;
}

void AbstractCheckButton::setSelected(bool selected)
{
    if (selected == _isSelected) return;
    _isSelected = selected;
    if (_frontCrossRenderer) _frontCrossRenderer->setVisible(_isSelected);
}

Node* AbstractCheckButton::getVirtualRenderer()
{
    return _backGroundBoxRenderer;
}

Size AbstractCheckButton::getVirtualRendererSize() const
{
    return _backGroundBoxRenderer ? _backGroundBoxRenderer->getContentSize() : Size::ZERO;
}

void AbstractCheckButton::markAllDirty()
{
    _backGroundBoxRendererAdaptDirty = _backGroundSelectedBoxRendererAdaptDirty = _frontCrossRendererAdaptDirty =
        _backGroundBoxDisabledRendererAdaptDirty = _frontCrossDisabledRendererAdaptDirty = true;
}

void AbstractCheckButton::onSizeChanged()
{
    Widget::onSizeChanged();
    markAllDirty();
}

void AbstractCheckButton::fitRenderer(Sprite* renderer, float* scaleX, float* scaleY)
{
    if (!renderer) return;
    auto storeScale = [&](float x, float y) {
        if (scaleX) *scaleX = x;
        if (scaleY) *scaleY = y;
    };
    if (_ignoreSize) {
        renderer->setScale(1.0f);
        storeScale(1, 1);
    } else {
        const Size& textureSize = renderer->getContentSize();
        if (textureSize.width <= 0 || textureSize.height <= 0) {
            renderer->setScale(1.0f);
            storeScale(1, 1);
            return;
        }
        const float sx = _contentSize.width / textureSize.width;
        const float sy = _contentSize.height / textureSize.height;
        storeScale(sx, sy);
        renderer->setScaleX(sx);
        renderer->setScaleY(sy);
    }
    renderer->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
}

void AbstractCheckButton::adaptRenderers()
{
    if (_backGroundBoxRendererAdaptDirty) {
        fitRenderer(_backGroundBoxRenderer, &_backgroundTextureScaleX, &_backgroundTextureScaleY);
        _backGroundBoxRendererAdaptDirty = false;
    }
    if (_backGroundSelectedBoxRendererAdaptDirty) {
        fitRenderer(_backGroundSelectedBoxRenderer, nullptr, nullptr);
        _backGroundSelectedBoxRendererAdaptDirty = false;
    }
    if (_frontCrossRendererAdaptDirty) {
        fitRenderer(_frontCrossRenderer, nullptr, nullptr);
        _frontCrossRendererAdaptDirty = false;
    }
    if (_backGroundBoxDisabledRendererAdaptDirty) {
        fitRenderer(_backGroundBoxDisabledRenderer, nullptr, nullptr);
        _backGroundBoxDisabledRendererAdaptDirty = false;
    }
    if (_frontCrossDisabledRendererAdaptDirty) {
        fitRenderer(_frontCrossDisabledRenderer, nullptr, nullptr);
        _frontCrossDisabledRendererAdaptDirty = false;
    }
}

void AbstractCheckButton::onPressStateChangedToNormal()
{
    _backGroundBoxRenderer->setVisible(true);
    _backGroundSelectedBoxRenderer->setVisible(false);
    _backGroundBoxDisabledRenderer->setVisible(false);
    _frontCrossDisabledRenderer->setVisible(false);
    _backGroundBoxRenderer->setGLProgramState(getNormalProgramState());
    _frontCrossRenderer->setGLProgramState(getNormalProgramState());
    _backGroundBoxRenderer->setScale(_backgroundTextureScaleX, _backgroundTextureScaleY);
    _frontCrossRenderer->setScale(_backgroundTextureScaleX, _backgroundTextureScaleY);
    if (_isSelected) {
        _frontCrossRenderer->setVisible(true);
        _frontCrossRendererAdaptDirty = true;
    }
}

void AbstractCheckButton::onPressStateChangedToPressed()
{
    _backGroundBoxRenderer->setGLProgramState(getNormalProgramState());
    _frontCrossRenderer->setGLProgramState(getNormalProgramState());
    if (_isBackgroundSelectedTextureLoaded) {
        _backGroundBoxRenderer->setVisible(false);
        _backGroundSelectedBoxRenderer->setVisible(true);
        _backGroundBoxDisabledRenderer->setVisible(false);
        _frontCrossDisabledRenderer->setVisible(false);
        return;
    }
    const float sx = _backgroundTextureScaleX + _zoomScale;
    const float sy = _backgroundTextureScaleY + _zoomScale;
    _backGroundBoxRenderer->setScale(sx, sy);
    _frontCrossRenderer->setScale(sx, sy);
}

void AbstractCheckButton::onPressStateChangedToDisabled()
{
    if (_isBackgroundDisabledTextureLoaded && _isFrontCrossDisabledTextureLoaded) {
        _backGroundBoxRenderer->setVisible(false);
        _backGroundBoxDisabledRenderer->setVisible(true);
    } else {
        _backGroundBoxRenderer->setGLProgramState(getGrayProgramState());
        _frontCrossRenderer->setGLProgramState(getGrayProgramState());
    }
    _backGroundSelectedBoxRenderer->setVisible(false);
    _frontCrossRenderer->setVisible(false);
    _backGroundBoxRenderer->setScale(_backgroundTextureScaleX, _backgroundTextureScaleY);
    _frontCrossRenderer->setScale(_backgroundTextureScaleX, _backgroundTextureScaleY);
    if (_isSelected) {
        _frontCrossDisabledRenderer->setVisible(true);
        _frontCrossDisabledRendererAdaptDirty = true;
    }
}

void AbstractCheckButton::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<AbstractCheckButton*>(widget);
    if (!model) return;
    _backGroundBoxRenderer->setSpriteFrame(model->_backGroundBoxRenderer->getSpriteFrame());
    refreshColorAndOpacity();
    fitContentSizeToRenderer(_backGroundBoxRenderer->getContentSize());
    _backGroundBoxRendererAdaptDirty = true;
    struct Pair {
        Sprite* to;
        Sprite* from;
        bool* dirty;
    } pairs[] = {
        {_backGroundSelectedBoxRenderer, model->_backGroundSelectedBoxRenderer, &_backGroundSelectedBoxRendererAdaptDirty},
        {_frontCrossRenderer, model->_frontCrossRenderer, &_frontCrossRendererAdaptDirty},
        {_backGroundBoxDisabledRenderer, model->_backGroundBoxDisabledRenderer, &_backGroundBoxDisabledRendererAdaptDirty},
        {_frontCrossDisabledRenderer, model->_frontCrossDisabledRenderer, &_frontCrossDisabledRendererAdaptDirty},
    };
    for (const Pair& pair : pairs) {
        pair.to->setSpriteFrame(pair.from->getSpriteFrame());
        refreshColorAndOpacity();
        *pair.dirty = true;
    }
    setSelected(model->_isSelected);
    _zoomScale = model->_zoomScale;
    _backgroundTextureScaleX = model->_backgroundTextureScaleX;
    _backgroundTextureScaleY = model->_backgroundTextureScaleY;
    _isBackgroundSelectedTextureLoaded = model->_isBackgroundSelectedTextureLoaded;
    _isBackgroundDisabledTextureLoaded = model->_isBackgroundDisabledTextureLoaded;
    _isFrontCrossDisabledTextureLoaded = model->_isFrontCrossDisabledTextureLoaded;
}

// ---- CheckBox

CheckBox* CheckBox::create()
{
    return createAutoreleased(new (std::nothrow) CheckBox(), [](CheckBox* c) { return c->init(); });
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& backGroundSelected,
                           const std::string& cross, const std::string& backGroundDisabled,
                           const std::string& frontCrossDisabled, TextureResType texType)
{
    return createAutoreleased(new (std::nothrow) CheckBox(), [&](CheckBox* c) {
        return c->init(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled, texType);
    });
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& cross, TextureResType texType)
{
    return create(backGround, "", cross, "", "", texType);
}

Ref* CheckBox::createInstance()
{
    return create();
}

void CheckBox::addEventListener(Ref* target, SelectedEventSelector selector)
{
    _checkBoxEventListenerLink.set(target);
    _checkBoxEventSelector = selector;
}

void CheckBox::onTouchEnded(Touch* touch, Event* event)
{
    setSelected(!_isSelected);
    AbstractCheckButton::onTouchEnded(touch, event);
    sendSelectEvent(_isSelected);
}

void CheckBox::sendSelectEvent(bool selected)
{
    CallOutScope hold(this, _checkBoxEventListener);
    const EventType type = selected ? EventType::SELECTED : EventType::UNSELECTED;
    if (_checkBoxEventCallback) _checkBoxEventCallback(this, type);
    if (_vxsEventCallback) _vxsEventCallback(this, static_cast<int>(type));
    if (_checkBoxEventListener && _checkBoxEventSelector) (_checkBoxEventListener->*_checkBoxEventSelector)(this, type);
}

Widget* CheckBox::createCloneInstance()
{
    return CheckBox::create();
}

void CheckBox::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<CheckBox*>(widget);
    if (!model) return;
    AbstractCheckButton::copySpecialProperties(model);
    _checkBoxEventListenerLink.set(model->_checkBoxEventListener);
    _checkBoxEventSelector = model->_checkBoxEventSelector;
    _checkBoxEventCallback = model->_checkBoxEventCallback;
    _vxsEventCallback = model->_vxsEventCallback;
}

} // namespace ui
} // namespace vexel
