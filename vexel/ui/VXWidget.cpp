#include "vexel/ui/VXWidget.h"

#include <new>
#include <vector>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventFocus.h"
#include "vexel/core/VXEventListenerKeyboard.h"
#include "vexel/core/VXEventDispatcherOwnedTouches.h"
#include "vexel/core/VXEventListenerTouch.h"
#include "vexel/core/VXObjectFactory.h"
#include "vexel/core/VXScriptEngineProtocol.h"
#include "vexel/core/VXTouch.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/ui/VXButton.h"
#include "vexel/ui/VXCheckBox.h"
#include "vexel/ui/VXImageView.h"
#include "vexel/ui/VXLayout.h"
#include "vexel/ui/VXLayoutComponent.h"
#include "vexel/ui/VXListView.h"
#include "vexel/ui/VXLoadingBar.h"
#include "vexel/ui/VXPageView.h"
#include "vexel/ui/VXRadioButton.h"
#include "vexel/ui/VXScale9Sprite.h"
#include "vexel/ui/VXScrollView.h"
#include "vexel/ui/VXSlider.h"
#include "vexel/ui/VXText.h"
#include "vexel/ui/VXTextField.h"

namespace vexel {
namespace ui {

Widget* Widget::s_focusedWidget = nullptr;
Widget::FocusNavigationController* Widget::s_focusNavigationController = nullptr;

namespace {

// A share of a parent extent; 0 when the extent is not positive.
float shareOf(float value, float extent)
{
    return extent > 0 ? value / extent : 0.0f;
}

// The copies whose children are still to be copied while a clone is under way: a clone made inside
// it (a child's, an item's, a page's) copies the widget alone, and the outermost clone copies the
// children of each in a loop, so a tree of any depth is cloned without calls nested a level each.
struct PendingClone {
    Widget* copy;
    Widget* model;
};
std::vector<PendingClone>* s_pendingClones = nullptr;

} // namespace

// ---- Construction

Widget::Widget() = default;

Widget::~Widget()
{
    setTouchEnabled(false);
    if (s_focusedWidget == this) {
        delete s_focusNavigationController;
        s_focusNavigationController = nullptr;
        s_focusedWidget = nullptr;
    } else if (s_focusNavigationController && s_focusNavigationController->getTrackedWidget() == this) {
        s_focusNavigationController->setTrackedWidget(nullptr);
    }
    for (auto& entry : _layoutParameterDictionary) entry.second->release();
    _layoutParameterDictionary.clear();
}

Widget* Widget::create()
{
    return createAutoreleased(new (std::nothrow) Widget(), [](Widget* w) { return w->init(); });
}

bool Widget::init()
{
    if (!ProtectedNode::init()) return false;
    initRenderer();
    setBright(true);
    onFocusChanged = [this](Widget* lost, Widget* got) { onFocusChange(lost, got); };
    onNextFocusedWidget = nullptr;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    ignoreContentAdaptWithSize(true);
    return true;
}

// ---- Lifecycle and visit

void Widget::onEnter()
{
    if (offerToScript(kNodeOnEnter)) return;
    if (!_usingLayoutComponent) updateSizeAndPosition();
    ProtectedNode::onEnter();
}

void Widget::onExit()
{
    if (offerToScript(kNodeOnExit)) return;
    unscheduleUpdate();
    ProtectedNode::onExit();
}

void Widget::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible) return;
    adaptRenderers();
    ProtectedNode::visit(renderer, parentTransform, parentFlags);
}

// ---- Press state

void Widget::setEnabled(bool enabled)
{
    _enabled = enabled;
    setBright(enabled);
}

void Widget::setBright(bool bright)
{
    _bright = bright;
    if (_bright) {
        _brightStyle = BrightStyle::NONE;
        setBrightStyle(BrightStyle::NORMAL);
        return;
    }
    onPressStateChangedToDisabled();
}

void Widget::setBrightStyle(BrightStyle style)
{
    if (_brightStyle == style) return;
    _brightStyle = style;
    switch (_brightStyle) {
    case BrightStyle::NORMAL:
        onPressStateChangedToNormal();
        break;
    case BrightStyle::HIGHLIGHT:
        onPressStateChangedToPressed();
        break;
    default:
        break;
    }
}

void Widget::setHighlighted(bool highlighted)
{
    _highlight = highlighted;
    if (_bright) {
        setBrightStyle(highlighted ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

// ---- Touch listener

void Widget::setTouchEnabled(bool enabled)
{
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    if (_touchEnabled) {
        _touchListener = EventListenerTouchOneByOne::create();
        if (!_touchListener) {
            _touchEnabled = false;
            return;
        }
        _touchListener->retain();
        _touchListener->setSwallowTouches(true);
        forwardTouchesKeepingOwner(_touchListener, this);
        // A widget whose dispatcher was taken away (set to null) hears no touches.
        if (_eventDispatcher) _eventDispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
    } else {
        if (_eventDispatcher) _eventDispatcher->removeEventListener(_touchListener);
        VX_SAFE_RELEASE_NULL(_touchListener);
    }
}

void Widget::setSwallowTouches(bool swallow)
{
    if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

bool Widget::isSwallowTouches() const
{
    return _touchListener && _touchListener->isSwallowTouches();
}

// ---- Touch phases

bool Widget::isAncestorsEnabled() const
{
    for (const Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<const Widget*>(node)) return widget->isEnabled() && widget->isAncestorsEnabled();
    }
    return true;
}

bool Widget::isAncestorsVisible() const
{
    for (const Node* node = getParent(); node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool Widget::onTouchBegan(Touch* touch, Event* event)
{
    (void)event;
    _hitted = false;
    if (isVisible() && isEnabled() && isAncestorsEnabled() && isAncestorsVisible()) {
        _touchBeganPosition = touch->getLocation();
        Camera* camera = Camera::getVisitingCamera();
        if (hitTest(_touchBeganPosition, camera, nullptr)) {
            _hittedByCameraLink.set(camera);
            if (isClippingParentContainsPoint(_touchBeganPosition)) _hitted = true;
        }
    }
    if (!_hitted) return false;
    setHighlighted(true);
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    sendTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* event)
{
    (void)event;
    _touchMovePosition = touch->getLocation();
    setHighlighted(hitTest(_touchMovePosition, _hittedByCamera, nullptr));
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::MOVED, this, touch);
    sendTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event* event)
{
    (void)event;
    _touchEndPosition = touch->getLocation();
    if (_propagateTouchEvents) propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // Read after the propagation: a parent that took the touch over cleared the highlight.
    const bool highlighted = _highlight;
    setHighlighted(false);
    if (highlighted) releaseUpEvent();
    else cancelUpEvent();
}

void Widget::onTouchCancelled(Touch* touch, Event* event)
{
    (void)touch;
    (void)event;
    setHighlighted(false);
    cancelUpEvent();
}

void Widget::sendTouchEvent(TouchEventType type)
{
    CallOutScope hold(this, _touchEventListener);
    if (_touchEventCallback) _touchEventCallback(this, type);
    if (_touchEventListener && _touchEventSelector) (_touchEventListener->*_touchEventSelector)(this, type);
}

void Widget::releaseUpEvent()
{
    CallOutScope hold(this, _touchEventListener);
    if (_touchEventCallback) _touchEventCallback(this, TouchEventType::ENDED);
    if (_touchEventListener && _touchEventSelector) {
        (_touchEventListener->*_touchEventSelector)(this, TouchEventType::ENDED);
    }
    if (_clickEventCallback) _clickEventCallback(this);
}

void Widget::cancelUpEvent()
{
    sendTouchEvent(TouchEventType::CANCELLED);
}

void Widget::addTouchEventListener(Ref* target, TouchEventSelector selector)
{
    _touchEventListenerLink.set(target);
    _touchEventSelector = selector;
}

void Widget::propagateTouchEvent(TouchEventType event, Widget* sender, Touch* touch)
{
    Widget* parent = getParentWidget();
    if (!parent) return;
    parent->retain();
    parent->_hittedByCameraLink.set(_hittedByCamera);
    parent->interceptTouchEvent(event, sender, touch);
    parent->_hittedByCameraLink.set(nullptr);
    parent->release();
}

void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch)
{
    propagateTouchEvent(event, sender, touch);
}

bool Widget::hitTest(const Vec2& point, const Camera* camera, Vec3* p) const
{
    if (!camera) return false;
    const Rect rect(0, 0, _contentSize.width, _contentSize.height);
    return isScreenPointInRect(point, camera, getWorldToNodeTransform(), rect, p);
}

// Every clipping ancestor is tested through the camera that is dispatching this touch: the
// ancestors' own cameras are only set while an event propagates, so nested clipping layouts would
// otherwise refuse every touch.
bool Widget::isClippingParentContainsPoint(const Vec2& point)
{
    const Camera* camera = _hittedByCamera;
    Widget* current = this;
    while (current) {
        current->_affectByClipping = false;
        Layout* clippingParent = nullptr;
        for (Widget* parent = current->getParentWidget(); parent; parent = parent->getParentWidget()) {
            auto* layout = dynamic_cast<Layout*>(parent);
            if (layout && layout->isClippingEnabled()) {
                clippingParent = layout;
                break;
            }
        }
        if (!clippingParent) return true;
        current->_affectByClipping = true;
        if (!clippingParent->hitTest(point, camera, nullptr)) return false;
        current = clippingParent;
    }
    return true;
}

// ---- Flipping

void Widget::setScaleX(float scaleX)
{
    ProtectedNode::setScaleX(_flippedX ? -scaleX : scaleX);
}

void Widget::setScaleY(float scaleY)
{
    ProtectedNode::setScaleY(_flippedY ? -scaleY : scaleY);
}

void Widget::setScale(float scale)
{
    setScaleX(scale);
    setScaleY(scale);
    setScaleZ(scale);
}

void Widget::setScale(float scaleX, float scaleY)
{
    setScaleX(scaleX);
    setScaleY(scaleY);
}

float Widget::getScaleX() const
{
    const float scale = ProtectedNode::getScaleX();
    return _flippedX ? -scale : scale;
}

float Widget::getScaleY() const
{
    const float scale = ProtectedNode::getScaleY();
    return _flippedY ? -scale : scale;
}

float Widget::getScale() const
{
    return getScaleX();
}

void Widget::setFlippedX(bool flippedX)
{
    const float scale = getScaleX();
    _flippedX = flippedX;
    setScaleX(scale);
}

void Widget::setFlippedY(bool flippedY)
{
    const float scale = getScaleY();
    _flippedY = flippedY;
    setScaleY(scale);
}

// ---- Sizes

Widget* Widget::getParentWidget() const
{
    return dynamic_cast<Widget*>(_parent);
}

Size Widget::parentSize() const
{
    return _parent ? _parent->getContentSize() : Size::ZERO;
}

LayoutComponent* Widget::getOrCreateLayoutComponent()
{
    return LayoutComponent::bindLayoutComponent(this);
}

void Widget::setContentSize(const Size& contentSize)
{
    ProtectedNode::setContentSize(contentSize);
    _customSize = contentSize;
    if (!_unifySize && _ignoreSize) _contentSize = getVirtualRendererSize();
    if (!_usingLayoutComponent && _running) {
        const Size ps = parentSize();
        _sizePercent = Vec2(shareOf(_customSize.width, ps.width), shareOf(_customSize.height, ps.height));
    }
    onSizeChanged();
}

void Widget::setSizePercent(const Vec2& percent)
{
    if (_usingLayoutComponent) {
        if (LayoutComponent* component = getOrCreateLayoutComponent()) {
            component->setUsingPercentContentSize(true);
            component->setPercentContentSize(percent);
            component->refreshLayout();
        }
        return;
    }
    _sizePercent = percent;
    Size candidate = _customSize;
    if (_running) {
        const Size ps = parentSize();
        candidate = Size(ps.width * percent.x, ps.height * percent.y);
    }
    setContentSize(_ignoreSize ? getVirtualRendererSize() : candidate);
    _customSize = candidate;
}

void Widget::ignoreContentAdaptWithSize(bool ignore)
{
    if (_unifySize) {
        setContentSize(_customSize);
        return;
    }
    if (_ignoreSize == ignore) return;
    _ignoreSize = ignore;
    setContentSize(_ignoreSize ? getVirtualRendererSize() : _customSize);
}

void Widget::fitContentSizeToRenderer(const Size& rendererSize)
{
    setContentSize(_unifySize || _ignoreSize ? rendererSize : _customSize);
}

void Widget::onSizeChanged()
{
    // Each widget below takes its new size in calls nested a level: below where the native stack
    // runs short (a chain of widgets as deep as a node tree), they keep the size they had.
    if (_usingLayoutComponent || !nativeStackHasRoom()) return;
    for (Node* child : Vector<Node*>(_children)) {
        if (auto* widget = dynamic_cast<Widget*>(child)) widget->updateSizeAndPosition();
    }
}

void Widget::setSizeType(SizeType type)
{
    _sizeType = type;
    if (!_usingLayoutComponent) return;
    if (LayoutComponent* component = getOrCreateLayoutComponent()) {
        component->setUsingPercentContentSize(type == SizeType::PERCENT);
    }
}

const Vec2& Widget::getSizePercent()
{
    if (_usingLayoutComponent) {
        if (LayoutComponent* component = getOrCreateLayoutComponent()) _sizePercent = component->getPercentContentSize();
    }
    return _sizePercent;
}

// ---- Positions

void Widget::setPosition(const Vec2& position)
{
    if (!_usingLayoutComponent && _running) {
        if (Widget* parent = getParentWidget()) {
            const Size& ps = parent->getContentSize();
            if (ps.width > 0 && ps.height > 0) {
                _positionPercent = Vec2(position.x / ps.width, position.y / ps.height);
            } else {
                _positionPercent = Vec2::ZERO;
            }
        }
    }
    ProtectedNode::setPosition(position);
}

void Widget::setPositionPercent(const Vec2& percent)
{
    if (_usingLayoutComponent) {
        if (LayoutComponent* component = getOrCreateLayoutComponent()) {
            component->setPositionPercentX(percent.x);
            component->setPositionPercentY(percent.y);
            component->refreshLayout();
        }
        return;
    }
    _positionPercent = percent;
    if (!_running) return;
    if (Widget* parent = getParentWidget()) {
        const Size& ps = parent->getContentSize();
        setPosition(Vec2(ps.width * percent.x, ps.height * percent.y));
    }
}

void Widget::setPositionType(PositionType type)
{
    _positionType = type;
    if (!_usingLayoutComponent) return;
    if (LayoutComponent* component = getOrCreateLayoutComponent()) {
        component->setPositionPercentXEnabled(type != PositionType::ABSOLUTE);
        component->setPositionPercentYEnabled(type != PositionType::ABSOLUTE);
    }
}

const Vec2& Widget::getPositionPercent()
{
    if (_usingLayoutComponent) {
        if (LayoutComponent* component = getOrCreateLayoutComponent()) {
            _positionPercent = Vec2(component->getPositionPercentX(), component->getPositionPercentY());
        }
    }
    return _positionPercent;
}

// Without a parent the widget keeps its size and position.
void Widget::updateSizeAndPosition()
{
    if (!_parent) return;
    updateSizeAndPosition(_parent->getContentSize());
}

void Widget::updateSizeAndPosition(const Size& parentSize)
{
    switch (_sizeType) {
    case SizeType::ABSOLUTE:
        setContentSize(_ignoreSize ? getVirtualRendererSize() : _customSize);
        _sizePercent = Vec2(shareOf(_customSize.width, parentSize.width), shareOf(_customSize.height, parentSize.height));
        break;
    case SizeType::PERCENT: {
        const Size candidate(parentSize.width * _sizePercent.x, parentSize.height * _sizePercent.y);
        setContentSize(_ignoreSize ? getVirtualRendererSize() : candidate);
        _customSize = candidate;
        break;
    }
    }

    Vec2 position = getPosition();
    switch (_positionType) {
    case PositionType::ABSOLUTE:
        if (parentSize.width <= 0 || parentSize.height <= 0) {
            _positionPercent = Vec2::ZERO;
        } else {
            _positionPercent = Vec2(position.x / parentSize.width, position.y / parentSize.height);
        }
        break;
    case PositionType::PERCENT:
        position = Vec2(parentSize.width * _positionPercent.x, parentSize.height * _positionPercent.y);
        break;
    }
    setPosition(position);
}

float Widget::getLeftBoundary() const
{
    return getPosition().x - getAnchorPoint().x * _contentSize.width;
}

float Widget::getBottomBoundary() const
{
    return getPosition().y - getAnchorPoint().y * _contentSize.height;
}

float Widget::getRightBoundary() const
{
    return getLeftBoundary() + _contentSize.width;
}

float Widget::getTopBoundary() const
{
    return getBottomBoundary() + _contentSize.height;
}

Vec2 Widget::getWorldPosition() const
{
    return convertToWorldSpace(Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height));
}

// ---- Layout parameters

void Widget::setLayoutParameter(LayoutParameter* parameter)
{
    if (!parameter) return;
    const int type = static_cast<int>(parameter->getLayoutType());
    auto it = _layoutParameterDictionary.find(type);
    parameter->retain();
    if (it != _layoutParameterDictionary.end()) {
        it->second->release();
        it->second = parameter;
    } else {
        _layoutParameterDictionary.emplace(type, parameter);
    }
    _layoutParameterType = parameter->getLayoutType();
}

LayoutParameter* Widget::getLayoutParameter() const
{
    auto it = _layoutParameterDictionary.find(static_cast<int>(_layoutParameterType));
    return it == _layoutParameterDictionary.end() ? nullptr : it->second;
}

// ---- Colour and programs

void Widget::refreshColorAndOpacity()
{
    setColor(getColor());
    setOpacity(getOpacity());
}

GLProgramState* Widget::getNormalProgramState()
{
    return GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
}

GLProgramState* Widget::getGrayProgramState()
{
    return GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_UI_GRAY_SCALE);
}

// ---- Renderer textures

bool Widget::loadTextureInto(Scale9Sprite* renderer, const std::string& name, TextureResType texType)
{
    if (!renderer) return false;
    switch (texType) {
    case TextureResType::FILE:
        renderer->initWithFile(name);
        break;
    case TextureResType::SPRITE_FRAME:
        renderer->initWithSpriteFrameName(name);
        break;
    }
    return true;
}

bool Widget::loadTextureInto(Sprite* renderer, const std::string& name, TextureResType texType)
{
    if (!renderer) return false;
    switch (texType) {
    case TextureResType::FILE:
        renderer->setTexture(name);
        break;
    case TextureResType::SPRITE_FRAME:
        renderer->setSpriteFrame(name);
        break;
    }
    return true;
}

bool Widget::copyTextureInto(Scale9Sprite* renderer, Scale9Sprite* model)
{
    Sprite* sprite = model ? model->getSprite() : nullptr;
    if (!renderer || !sprite) return false;
    renderer->initWithSpriteFrame(sprite->getSpriteFrame());
    return true;
}

// ---- Cloning

Widget* Widget::clone()
{
    Widget* copy = createCloneInstance();
    if (!copy) return nullptr;
    copy->copyProperties(this);
    if (s_pendingClones) {
        copy->retain();
        retain();
        s_pendingClones->push_back({copy, this});
        return copy;
    }
    // Each parent's children are copied in one call, in their order, as the nested calls did.
    std::vector<PendingClone> pending;
    s_pendingClones = &pending;
    copy->copyClonedWidgetChildren(this);
    for (size_t i = 0; i < pending.size(); ++i) {
        const PendingClone next = pending[i];
        next.copy->copyClonedWidgetChildren(next.model);
        next.copy->release();
        next.model->release();
    }
    s_pendingClones = nullptr;
    return copy;
}

Widget* Widget::createCloneInstance()
{
    return Widget::create();
}

void Widget::copyClonedWidgetChildren(Widget* model)
{
    for (Node* child : model->getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            if (Widget* copy = widget->clone()) addChild(copy);
        }
    }
}

void Widget::copyProperties(Widget* model)
{
    if (!model) return;
    setEnabled(model->isEnabled());
    setVisible(model->isVisible());
    setBright(model->isBright());
    setTouchEnabled(model->isTouchEnabled());
    setLocalZOrder(model->getLocalZOrder());
    setTag(model->getTag());
    setName(model->getName());
    setActionTag(model->getActionTag());
    _ignoreSize = model->_ignoreSize;
    setContentSize(model->_contentSize);
    _customSize = model->_customSize;
    _sizeType = model->_sizeType;
    _sizePercent = model->_sizePercent;
    _positionType = model->_positionType;
    _positionPercent = model->_positionPercent;
    setPosition(model->getPosition());
    setAnchorPoint(model->getAnchorPoint());
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotation(model->getRotation());
    setRotationSkewX(model->getRotationSkewX());
    setRotationSkewY(model->getRotationSkewY());
    setFlippedX(model->isFlippedX());
    setFlippedY(model->isFlippedY());
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    _touchEventCallback = model->_touchEventCallback;
    _touchEventListenerLink.set(model->_touchEventListener);
    _touchEventSelector = model->_touchEventSelector;
    _clickEventCallback = model->_clickEventCallback;
    _focused = model->_focused;
    _focusEnabled = model->_focusEnabled;
    _propagateTouchEvents = model->_propagateTouchEvents;
    copySpecialProperties(model);
    for (auto& entry : model->_layoutParameterDictionary) {
        if (LayoutParameter* parameter = entry.second->clone()) setLayoutParameter(parameter);
    }
}

// ---- Focus

void Widget::setFocused(bool focus)
{
    _focused = focus;
    if (!focus) return;
    s_focusedWidget = this;
    if (s_focusNavigationController) s_focusNavigationController->setTrackedWidget(this);
}

void Widget::onFocusChange(Widget* widgetLostFocus, Widget* widgetGetFocus)
{
    if (widgetLostFocus) widgetLostFocus->setFocused(false);
    if (widgetGetFocus) widgetGetFocus->setFocused(true);
}

void Widget::dispatchFocusEvent(Widget* widgetLoseFocus, Widget* widgetGetFocus)
{
    if (widgetLoseFocus && !widgetLoseFocus->isFocused()) widgetLoseFocus = s_focusedWidget;
    if (widgetLoseFocus == widgetGetFocus) return;
    if (widgetGetFocus && widgetGetFocus->onFocusChanged) widgetGetFocus->onFocusChanged(widgetLoseFocus, widgetGetFocus);
    if (widgetLoseFocus && widgetLoseFocus->onFocusChanged) {
        widgetLoseFocus->onFocusChanged(widgetLoseFocus, widgetGetFocus);
    }
    EventFocus event(widgetLoseFocus, widgetGetFocus);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void Widget::requestFocus()
{
    if (this == s_focusedWidget) return;
    dispatchFocusEvent(s_focusedWidget, this);
}

Widget* Widget::getCurrentFocusedWidget()
{
    return s_focusedWidget;
}

Widget* Widget::findNextFocusedWidget(FocusDirection direction, Widget* current)
{
    if (onNextFocusedWidget && onNextFocusedWidget(direction)) {
        Widget* next = onNextFocusedWidget(direction);
        dispatchFocusEvent(this, next);
        return next;
    }
    auto* currentLayout = dynamic_cast<Layout*>(current);
    if (_focused || currentLayout) {
        if (auto* parentLayout = dynamic_cast<Layout*>(_parent)) {
            return parentLayout->findNextFocusedWidget(direction, current);
        }
        if (currentLayout) return currentLayout->findNextFocusedWidget(direction, current);
        return current;
    }
    return current;
}

void Widget::enableDpadNavigation(bool enable)
{
    if (enable) {
        if (!s_focusNavigationController) {
            s_focusNavigationController = new (std::nothrow) FocusNavigationController();
            if (!s_focusNavigationController) return;
            if (s_focusedWidget) s_focusNavigationController->setTrackedWidget(s_focusedWidget);
        }
        s_focusNavigationController->setNavigationEnabled(true);
        return;
    }
    delete s_focusNavigationController;
    s_focusNavigationController = nullptr;
}

Widget::FocusNavigationController::~FocusNavigationController()
{
    detachKeyboardListener();
}

void Widget::FocusNavigationController::setNavigationEnabled(bool enabled)
{
    // Enabled again after a director's reset dropped every listener (a restart): the keyboard
    // listener is attached anew.
    if (_navigationEnabled == enabled && (!enabled || (_keyboardListener && _keyboardListener->isRegistered()))) return;
    _navigationEnabled = enabled;
    if (enabled) attachKeyboardListener();
    else detachKeyboardListener();
}

void Widget::FocusNavigationController::attachKeyboardListener()
{
    if (_keyboardListener && _keyboardListener->isRegistered()) return;
    _keyboardListenerLink.set(EventListenerKeyboard::create());
    if (!_keyboardListener) return;
    _keyboardListener->onKeyReleased = [this](EventKeyboard::KeyCode keyCode, Event* event) {
        onNavigationKey(keyCode, event);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(_keyboardListener,
                                                                                    _keyboardPriority);
}

void Widget::FocusNavigationController::detachKeyboardListener()
{
    if (!_keyboardListener) return;
    if (Director* director = Director::getInstanceIfCreated()) {
        director->getEventDispatcher()->removeEventListener(_keyboardListener);
    }
    _keyboardListenerLink.set(nullptr);
}

void Widget::FocusNavigationController::onNavigationKey(EventKeyboard::KeyCode keyCode, Event* event)
{
    (void)event;
    if (!_navigationEnabled || !_trackedWidget) return;
    // The d-pad keys: left, right, up, down.
    static constexpr int kDpadLeft = 159;
    const int code = static_cast<int>(keyCode);
    if (code < kDpadLeft || code > kDpadLeft + 3) return;
    const auto direction = static_cast<FocusDirection>(code - kDpadLeft);
    _trackedWidgetLink.set(_trackedWidget->findNextFocusedWidget(direction, _trackedWidget));
}

} // namespace ui
} // namespace vexel

// ---- Class names for the object factory
//
// Kept in this file, which every user of a widget links in, so that the editor readers can make
// any widget class by name.

namespace vexel {
namespace ui {
namespace {

template <typename T>
Ref* createByName()
{
    return T::create();
}

const ObjectFactory::TInfo s_widgetClasses[] = {
    {"Layout", &Layout::createInstance},
    {"HBox", &createByName<HBox>},
    {"VBox", &createByName<VBox>},
    {"RelativeBox", &createByName<RelativeBox>},
    {"Button", &Button::createInstance},
    {"CheckBox", &CheckBox::createInstance},
    {"RadioButton", &RadioButton::createInstance},
    {"Slider", &Slider::createInstance},
    {"LoadingBar", &LoadingBar::createInstance},
    {"ImageView", &ImageView::createInstance},
    {"Text", &Text::createInstance},
    {"TextBMFont", &TextBMFont::createInstance},
    {"TextAtlas", &TextAtlas::createInstance},
    {"ScrollView", &ScrollView::createInstance},
    {"ListView", &ListView::createInstance},
    {"PageView", &PageView::createInstance},
    {"TextField", &TextField::createInstance},
};

} // namespace
} // namespace ui
} // namespace vexel
