#include "vexel/ui/VXScrollView.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXNumberUtils.h"
#include "vexel/core/VXScriptEngineProtocol.h"
#include "vexel/core/VXTouch.h"
#include "vexel/platform/VXDevice.h"
#include "vexel/platform/VXGLView.h"
#include "vexel/ui/VXScrollViewBar.h"

namespace vexel {
namespace ui {

namespace {

constexpr int kContainerZ = 1;
constexpr int kContainerTag = 1;
constexpr int kBarZ = 2;
// Move samples kept for the inertia estimate.
constexpr size_t kMaxSamples = 6;
// A release whose samples span this long or longer gets no inertia.
constexpr float kInertiaSampleLimit = 0.5f;
constexpr float kMaxInertiaSpeed = 2500.0f;
constexpr float kInertiaDeceleration = 700.0f;
// Extra ageing of an inertia scroll while the container is past an edge.
constexpr float kOutOfBoundsInertiaAgeing = 64.28571f;
constexpr float kBounceBackDuration = 1.0f;

float quartOut(float t)
{
    const float u = t - 1;
    return 1 - u * u * u * u;
}

float quintOut(float t)
{
    const float u = t - 1;
    return u * u * u * u * u + 1;
}

float clampSpeed(float v)
{
    return std::min(kMaxInertiaSpeed, std::max(-kMaxInertiaSpeed, v));
}

} // namespace

ScrollView::ScrollView()
{
    setTouchEnabled(true);
    setPropagateTouchEvents(false);
}

ScrollView::~ScrollView()
{
    _scrollViewEventListenerLink.set(nullptr);
    _scrollViewEventSelector = nullptr;
}

ScrollView* ScrollView::create()
{
    return createAutoreleased(new (std::nothrow) ScrollView(), [](ScrollView* s) { return s->init(); });
}

Ref* ScrollView::createInstance()
{
    return create();
}

bool ScrollView::init()
{
    if (!Layout::init()) return false;
    setClippingEnabled(true);
    _innerContainer->setTouchEnabled(false);
    if (_scrollBarEnabled) addScrollBars();
    return true;
}

void ScrollView::initRenderer()
{
    Layout::initRenderer();
    _innerContainer = Layout::create();
    _innerContainer->setColor(Color3B::WHITE);
    _innerContainer->setOpacity(255);
    _innerContainer->setCascadeColorEnabled(true);
    _innerContainer->setCascadeOpacityEnabled(true);
    _innerContainer->setLayoutType(Layout::getLayoutType());
    keepRenderer(_innerContainer);
    addProtectedChild(_innerContainer, kContainerZ, kContainerTag);
}

void ScrollView::onEnter()
{
    if (offerToScript(kNodeOnEnter)) return;
    Layout::onEnter();
    scheduleUpdate();
}

// The scheduler does not hold its targets: a listener may remove the view while a step moves it.
void ScrollView::update(float dt)
{
    CallOutScope hold(this);
    if (_inertiaScrolling) stepInertia(dt);
    else if (_autoScrolling) stepAutoScroll(dt);
}

void ScrollView::doLayout()
{
    _doLayoutDirty = false;
}

// ---- Sizes and the container

void ScrollView::onSizeChanged()
{
    Layout::onSizeChanged();
    _topBoundary = _contentSize.height;
    _rightBoundary = _contentSize.width;
    const Size& inner = _innerContainer->getContentSize();
    _innerContainer->setContentSize(
        Size(std::max(inner.width, _contentSize.width), std::max(inner.height, _contentSize.height)));
    setInnerContainerPosition(Vec2(0, _contentSize.height - _innerContainer->getContentSize().height));
}

void ScrollView::setInnerContainerSize(const Size& size)
{
    const Size old = _innerContainer->getContentSize();
    Size fitted(std::max(size.width, _contentSize.width), std::max(size.height, _contentSize.height));
    _innerContainer->setContentSize(fitted);
    const float dh = old.height - fitted.height;
    float dw = 0;
    if (_innerContainer->getRightBoundary() <= _contentSize.width) dw = old.width - fitted.width;
    if (dw != 0 || dh != 0) setInnerContainerPosition(_innerContainer->getPosition() + Vec2(dw, dh));

    Vec2 p = _innerContainer->getPosition();
    const Vec2& anchor = _innerContainer->getAnchorPoint();
    const Size& s = _innerContainer->getContentSize();
    if (_innerContainer->getLeftBoundary() > 0) p.x = anchor.x * s.width;
    if (_innerContainer->getRightBoundary() < _contentSize.width) p.x = _contentSize.width - (1 - anchor.x) * s.width;
    if (p.y > 0) p.y = anchor.y * s.height;
    if (_innerContainer->getTopBoundary() < _contentSize.height) p.y = _contentSize.height - (1 - anchor.y) * s.height;
    setInnerContainerPosition(p);
    notifyBars(Vec2::ZERO);
}

const Size& ScrollView::getInnerContainerSize() const
{
    return _innerContainer->getContentSize();
}

// A callback that moves the container from its news of a move (to keep it in bounds, say) is told
// of that move once more when it returns, not from inside itself again and again.
void ScrollView::setInnerContainerPosition(const Vec2& position)
{
    _innerContainer->setPosition(position);
    if (_tellingMove) {
        _movedWhileTelling = true;
        return;
    }
    CallOutScope hold(this);
    _tellingMove = true;
    _movedWhileTelling = true;
    for (int round = 0; round < 2 && _movedWhileTelling; ++round) {
        _movedWhileTelling = false;
        if (_eventCallback) _eventCallback(this, EventType::CONTAINER_MOVED);
        if (_vxsEventCallback) _vxsEventCallback(this, static_cast<int>(EventType::CONTAINER_MOVED));
    }
    _tellingMove = false;
    _movedWhileTelling = false;
}

const Vec2& ScrollView::getInnerContainerPosition() const
{
    return _innerContainer->getPosition();
}

// ---- Children go into the container

// The short forms go straight to the container: a list view's override of the long form keeps its
// own item list and must not see them.
void ScrollView::addChild(Node* child)
{
    if (!child) return;
    ScrollView::addChild(child, child->getLocalZOrder(), child->getTag());
}

void ScrollView::addChild(Node* child, int localZOrder)
{
    if (!child) return;
    ScrollView::addChild(child, localZOrder, child->getTag());
}

void ScrollView::addChild(Node* child, int localZOrder, int tag)
{
    _innerContainer->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name)
{
    _innerContainer->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup)
{
    _innerContainer->removeChild(child, cleanup);
}

void ScrollView::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
    _innerContainer->removeAllChildrenWithCleanup(cleanup);
}

Vector<Node*>& ScrollView::getChildren()
{
    return _innerContainer->getChildren();
}

const Vector<Node*>& ScrollView::getChildren() const
{
    return _innerContainer->getChildren();
}

ssize_t ScrollView::getChildrenCount() const
{
    return _innerContainer->getChildrenCount();
}

Node* ScrollView::getChildByTag(int tag) const
{
    return _innerContainer->getChildByTag(tag);
}

Node* ScrollView::getChildByName(const std::string& name) const
{
    return _innerContainer->getChildByName(name);
}

// The inner container is made by init: before it, the view keeps the type for it.
void ScrollView::setLayoutType(Type type)
{
    if (!_innerContainer) {
        Layout::setLayoutType(type);
        return;
    }
    _innerContainer->setLayoutType(type);
}

Layout::Type ScrollView::getLayoutType() const
{
    return _innerContainer ? _innerContainer->getLayoutType() : Layout::getLayoutType();
}

Widget* ScrollView::findNextFocusedWidget(FocusDirection direction, Widget* current)
{
    if (getLayoutType() == Type::VERTICAL || getLayoutType() == Type::HORIZONTAL) {
        return _innerContainer->findNextFocusedWidget(direction, current);
    }
    return Widget::findNextFocusedWidget(direction, current);
}

void ScrollView::setDirection(Direction direction)
{
    _direction = direction;
    if (_scrollBarEnabled) {
        removeScrollBars();
        addScrollBars();
    }
}

// ---- Bounds

Vec2 ScrollView::outOfBoundsAmount(const Vec2& addition) const
{
    Vec2 out;
    const float left = _innerContainer->getLeftBoundary() + addition.x;
    const float right = _innerContainer->getRightBoundary() + addition.x;
    if (left > _leftBoundary) out.x = _leftBoundary - left;
    else if (right < _rightBoundary) out.x = _rightBoundary - right;
    const float top = _innerContainer->getTopBoundary() + addition.y;
    const float bottom = _innerContainer->getBottomBoundary() + addition.y;
    if (top < _topBoundary) out.y = _topBoundary - top;
    else if (bottom > _bottomBoundary) out.y = _bottomBoundary - bottom;
    return out;
}

bool ScrollView::isOutOfBoundsHorizontally() const
{
    return _innerContainer->getLeftBoundary() > _leftBoundary || _innerContainer->getRightBoundary() < _rightBoundary;
}

bool ScrollView::isOutOfBoundsVertically() const
{
    return _innerContainer->getTopBoundary() < _topBoundary || _innerContainer->getBottomBoundary() > _bottomBoundary;
}

void ScrollView::moveInnerContainer(const Vec2& delta)
{
    moveInnerContainerTo(_innerContainer->getPosition() + delta);
}

void ScrollView::moveInnerContainerTo(const Vec2& position)
{
    CallOutScope hold(this);
    setInnerContainerPosition(position);
    notifyBars(outOfBoundsAmount(Vec2::ZERO));
}

void ScrollView::notifyBars(const Vec2& outOfBoundary)
{
    if (_verticalScrollBar) _verticalScrollBar->onScrolled(outOfBoundary);
    if (_horizontalScrollBar) _horizontalScrollBar->onScrolled(outOfBoundary);
}

// ---- Dragging

bool ScrollView::scrollChildren(float dx, float dy)
{
    CallOutScope hold(this);
    if (_direction == Direction::VERTICAL) dx = 0;
    if (_direction == Direction::HORIZONTAL) dy = 0;
    if (_bounceEnabled) {
        if (isOutOfBoundsHorizontally()) dx *= 0.5f;
        if (isOutOfBoundsVertically()) dy *= 0.5f;
    }
    bool top = false, bottom = false, left = false, right = false;
    if (dy > 0) {
        const float containerBottom = _innerContainer->getBottomBoundary();
        if (containerBottom + dy >= _bottomBoundary) {
            bottom = true;
            if (!_bounceEnabled) dy = _bottomBoundary - containerBottom;
        }
    } else if (dy < 0) {
        const float containerTop = _innerContainer->getTopBoundary();
        if (containerTop + dy <= _topBoundary) {
            top = true;
            if (!_bounceEnabled) dy = _topBoundary - containerTop;
        }
    }
    if (dx < 0) {
        const float containerRight = _innerContainer->getRightBoundary();
        if (containerRight + dx <= _rightBoundary) {
            right = true;
            if (!_bounceEnabled) dx = _rightBoundary - containerRight;
        }
    } else if (dx > 0) {
        const float containerLeft = _innerContainer->getLeftBoundary();
        if (containerLeft + dx >= _leftBoundary) {
            left = true;
            if (!_bounceEnabled) dx = _leftBoundary - containerLeft;
        }
    }
    moveInnerContainer(Vec2(dx, dy));
    if (dx != 0 || dy != 0) dispatchScrollEvent(EventType::SCROLLING);
    if (bottom) dispatchScrollEvent(EventType::SCROLL_TO_BOTTOM);
    if (top) dispatchScrollEvent(EventType::SCROLL_TO_TOP);
    if (left) dispatchScrollEvent(EventType::SCROLL_TO_LEFT);
    if (right) dispatchScrollEvent(EventType::SCROLL_TO_RIGHT);
    return !((top || bottom) && (left || right));
}

void ScrollView::stopScrolling()
{
    _inertiaScrolling = false;
    _autoScrolling = false;
    _bouncingBack = false;
}

void ScrollView::handlePressLogic(Touch* touch)
{
    (void)touch;
    stopScrolling();
    _inertiaPrevTouchTimestamp = currentTimeMillis();
    _inertiaTouchDisplacements.clear();
    _inertiaTouchTimeDeltas.clear();
    if (_verticalScrollBar) _verticalScrollBar->onTouchBegan();
    if (_horizontalScrollBar) _horizontalScrollBar->onTouchBegan();
}

void ScrollView::handleMoveLogic(Touch* touch)
{
    if (!_hittedByCamera) return;
    Vec3 current, previous;
    if (!hitTest(touch->getLocation(), _hittedByCamera, &current)) return;
    if (!hitTest(touch->getPreviousLocation(), _hittedByCamera, &previous)) return;
    const Vec2 delta(current.x - previous.x, current.y - previous.y);
    scrollChildren(delta.x, delta.y);
    while (_inertiaTouchDisplacements.size() > kMaxSamples - 1) {
        _inertiaTouchDisplacements.pop_front();
        _inertiaTouchTimeDeltas.pop_front();
    }
    _inertiaTouchDisplacements.push_back(delta);
    const int64_t now = currentTimeMillis();
    _inertiaTouchTimeDeltas.push_back(static_cast<float>(now - _inertiaPrevTouchTimestamp) / 1000.0f);
    _inertiaPrevTouchTimestamp = now;
}

void ScrollView::handleReleaseLogic(Touch* touch)
{
    (void)touch;
    startScrollAfterRelease();
    if (_verticalScrollBar) _verticalScrollBar->onTouchEnded();
    if (_horizontalScrollBar) _horizontalScrollBar->onTouchEnded();
}

void ScrollView::startScrollAfterRelease()
{
    if (!startBounceBackIfNeeded() && _inertiaScrollEnabled) startInertia();
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event)
{
    const bool taken = Layout::onTouchBegan(touch, event);
    if (!_isInterceptTouch && _hitted) handlePressLogic(touch);
    return taken;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event)
{
    if (passTouchMoved(touch, event)) handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event)
{
    if (passTouchEnded(touch, event)) handleReleaseLogic(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event)
{
    if (passTouchCancelled(touch, event)) handleReleaseLogic(touch);
}

float ScrollView::pointsToInches(const Vec2& points) const
{
    GLView* view = _director->getOpenGLView();
    const float sx = view ? view->getScaleX() : 1.0f;
    const float sy = view ? view->getScaleY() : 1.0f;
    const float dpi = static_cast<float>(std::max(1, Device::getDPI()));
    const float x = points.x * sx / dpi;
    const float y = points.y * sy / dpi;
    return std::sqrt(x * x + y * y);
}

void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch)
{
    if (!_touchEnabled) {
        Layout::interceptTouchEvent(event, sender, touch);
        return;
    }
    const Vec2 location = touch->getLocation();
    switch (event) {
    case TouchEventType::BEGAN:
        _isInterceptTouch = true;
        _touchBeganPosition = location;
        handlePressLogic(touch);
        break;
    case TouchEventType::MOVED: {
        _touchMovePosition = location;
        const Vec2 delta = sender->getTouchBeganPosition() - location;
        Vec2 offset;
        switch (_direction) {
        case Direction::VERTICAL: offset = Vec2(0, std::fabs(delta.y)); break;
        case Direction::HORIZONTAL: offset = Vec2(std::fabs(delta.x), 0); break;
        case Direction::BOTH: offset = delta; break;
        default: break;
        }
        if (pointsToInches(offset) > _childFocusCancelOffsetInInch) {
            sender->setHighlighted(false);
            handleMoveLogic(touch);
        }
        break;
    }
    case TouchEventType::ENDED:
    case TouchEventType::CANCELLED:
        _touchEndPosition = location;
        handleReleaseLogic(touch);
        if (sender->isSwallowTouches()) _isInterceptTouch = false;
        break;
    }
}

// ---- Inertia and auto scroll

void ScrollView::startInertia()
{
    if (_inertiaTouchTimeDeltas.empty()) return;
    float total = 0;
    for (float d : _inertiaTouchTimeDeltas) total += d;
    if (total <= 0 || total >= kInertiaSampleLimit) return;
    Vec2 sum;
    for (const Vec2& d : _inertiaTouchDisplacements) sum += d;
    sum = sum * 2;
    if (_direction == Direction::VERTICAL) sum.x = 0;
    if (_direction == Direction::HORIZONTAL) sum.y = 0;
    _inertiaInitiVelocity = Vec2(clampSpeed(sum.x / total), clampSpeed(sum.y / total));
    _inertiaScrolling = true;
    _inertiaScrollExpectedTime = _inertiaInitiVelocity.length() / kInertiaDeceleration;
    _inertiaScrollElapsedTime = 0;
}

void ScrollView::stepInertia(float dt)
{
    _inertiaScrollElapsedTime += dt;
    if (isOutOfBoundsHorizontally() || isOutOfBoundsVertically()) {
        _inertiaScrollElapsedTime += dt * kOutOfBoundsInertiaAgeing;
    }
    const float t = _inertiaScrollExpectedTime > 0 ? _inertiaScrollElapsedTime / _inertiaScrollExpectedTime : 1.0f;
    if (t >= 1) {
        _inertiaScrolling = false;
        startBounceBackIfNeeded();
        return;
    }
    const float f = 1 - quartOut(t);
    Vec2 displacement = _inertiaInitiVelocity * f * dt;
    if (!_bounceEnabled) {
        const Vec2 out = outOfBoundsAmount(displacement);
        if (out.x != 0 || out.y != 0) {
            displacement += out;
            _inertiaScrolling = false;
        }
    }
    moveInnerContainer(displacement);
}

void ScrollView::startAutoScrollTo(const Vec2& destination, float timeInSec, bool attenuated)
{
    _autoScrolling = true;
    _autoScrollTargetDelta = destination - _innerContainer->getPosition();
    _autoScrollAttenuate = attenuated;
    _autoScrollStartPosition = _innerContainer->getPosition();
    _autoScrollDuration = timeInSec;
    _autoScrollAccumulatedTime = 0;
}

bool ScrollView::startBounceBackIfNeeded()
{
    if (!_bounceEnabled) return false;
    const Vec2 out = outOfBoundsAmount(Vec2::ZERO);
    if (out.x == 0 && out.y == 0) return false;
    _bouncingBack = true;
    _autoScrolling = true;
    _autoScrollTargetDelta = out;
    _autoScrollAttenuate = true;
    _autoScrollStartPosition = _innerContainer->getPosition();
    _autoScrollDuration = kBounceBackDuration;
    _autoScrollAccumulatedTime = 0;
    return true;
}

void ScrollView::stepAutoScroll(float dt)
{
    _autoScrollAccumulatedTime += dt;
    float t = _autoScrollDuration > 0 ? _autoScrollAccumulatedTime / _autoScrollDuration : 1.0f;
    if (t >= 1) {
        moveInnerContainerTo(_autoScrollStartPosition + _autoScrollTargetDelta);
        _autoScrolling = false;
        _bouncingBack = false;
        return;
    }
    if (_autoScrollAttenuate) t = quintOut(t);
    const Vec2 delta = _autoScrollTargetDelta * t;
    moveInnerContainerTo(_autoScrollStartPosition + delta);
    if (!_bouncingBack) return;
    if (delta.x > 0) dispatchScrollEvent(EventType::BOUNCE_RIGHT);
    else if (delta.x < 0) dispatchScrollEvent(EventType::BOUNCE_LEFT);
    if (delta.y > 0) dispatchScrollEvent(EventType::BOUNCE_TOP);
    else if (delta.y < 0) dispatchScrollEvent(EventType::BOUNCE_BOTTOM);
}

// ---- Scroll-to and jump-to

ScrollView::Extents ScrollView::extents() const
{
    const Size& inner = _innerContainer->getContentSize();
    return Extents{_contentSize.width, _contentSize.height, inner.width, inner.height,
                   _innerContainer->getPositionX(), _innerContainer->getPositionY()};
}

void ScrollView::scrollToBottom(float timeInSec, bool attenuated)
{
    const Extents e = extents();
    startAutoScrollTo(Vec2(e.x, 0), timeInSec, attenuated);
}

void ScrollView::scrollToTop(float timeInSec, bool attenuated)
{
    const Extents e = extents();
    startAutoScrollTo(Vec2(e.x, e.H - e.h), timeInSec, attenuated);
}

void ScrollView::scrollToLeft(float timeInSec, bool attenuated)
{
    const Extents e = extents();
    startAutoScrollTo(Vec2(0, e.y), timeInSec, attenuated);
}

void ScrollView::scrollToRight(float timeInSec, bool attenuated)
{
    const Extents e = extents();
    startAutoScrollTo(Vec2(e.W - e.w, e.y), timeInSec, attenuated);
}

void ScrollView::scrollToTopLeft(float timeInSec, bool attenuated)
{
    if (_direction != Direction::BOTH) return;
    const Extents e = extents();
    startAutoScrollTo(Vec2(0, e.H - e.h), timeInSec, attenuated);
}

void ScrollView::scrollToTopRight(float timeInSec, bool attenuated)
{
    if (_direction != Direction::BOTH) return;
    const Extents e = extents();
    startAutoScrollTo(Vec2(e.W - e.w, e.H - e.h), timeInSec, attenuated);
}

void ScrollView::scrollToBottomLeft(float timeInSec, bool attenuated)
{
    if (_direction != Direction::BOTH) return;
    startAutoScrollTo(Vec2::ZERO, timeInSec, attenuated);
}

void ScrollView::scrollToBottomRight(float timeInSec, bool attenuated)
{
    if (_direction != Direction::BOTH) return;
    const Extents e = extents();
    startAutoScrollTo(Vec2(e.W - e.w, 0), timeInSec, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float timeInSec, bool attenuated)
{
    const Extents e = extents();
    startAutoScrollTo(Vec2(e.x, (e.H - e.h) + (e.H - e.h) * percent / -100), timeInSec, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated)
{
    const Extents e = extents();
    startAutoScrollTo(Vec2((e.w - e.W) * percent / -100, e.y), timeInSec, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float timeInSec, bool attenuated)
{
    if (_direction != Direction::BOTH) return;
    const Extents e = extents();
    startAutoScrollTo(Vec2((e.w - e.W) * percent.x / -100, (e.H - e.h) + (e.H - e.h) * percent.y / -100),
                      timeInSec, attenuated);
}

void ScrollView::jumpToPosition(const Vec2& destination)
{
    const Extents e = extents();
    float x = destination.x;
    float y = destination.y;
    if (y <= 0 && _direction != Direction::HORIZONTAL) y = std::max(y, e.H - e.h);
    if (x <= 0 && _direction != Direction::VERTICAL) x = std::max(x, e.W - e.w);
    moveInnerContainerTo(Vec2(x, y));
}

void ScrollView::jumpToBottom()
{
    const Extents e = extents();
    jumpToPosition(Vec2(e.x, 0));
}

void ScrollView::jumpToTop()
{
    const Extents e = extents();
    jumpToPosition(Vec2(e.x, e.H - e.h));
}

void ScrollView::jumpToLeft()
{
    const Extents e = extents();
    jumpToPosition(Vec2(0, e.y));
}

void ScrollView::jumpToRight()
{
    const Extents e = extents();
    jumpToPosition(Vec2(e.W - e.w, e.y));
}

void ScrollView::jumpToTopLeft()
{
    if (_direction != Direction::BOTH) return;
    const Extents e = extents();
    jumpToPosition(Vec2(0, e.H - e.h));
}

void ScrollView::jumpToTopRight()
{
    if (_direction != Direction::BOTH) return;
    const Extents e = extents();
    jumpToPosition(Vec2(e.W - e.w, e.H - e.h));
}

void ScrollView::jumpToBottomLeft()
{
    if (_direction != Direction::BOTH) return;
    jumpToPosition(Vec2::ZERO);
}

void ScrollView::jumpToBottomRight()
{
    if (_direction != Direction::BOTH) return;
    const Extents e = extents();
    jumpToPosition(Vec2(e.W - e.w, 0));
}

void ScrollView::jumpToPercentVertical(float percent)
{
    const Extents e = extents();
    jumpToPosition(Vec2(e.x, (e.H - e.h) + (e.H - e.h) * percent / -100));
}

void ScrollView::jumpToPercentHorizontal(float percent)
{
    const Extents e = extents();
    jumpToPosition(Vec2((e.w - e.W) * percent / -100, e.y));
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent)
{
    if (_direction != Direction::BOTH) return;
    const Extents e = extents();
    jumpToPosition(Vec2((e.w - e.W) * percent.x / -100, (e.H - e.h) + (e.H - e.h) * percent.y / -100));
}

// ---- Events

void ScrollView::addEventListener(Ref* target, ScrollViewSelector selector)
{
    _scrollViewEventListenerLink.set(target);
    _scrollViewEventSelector = selector;
}

void ScrollView::dispatchScrollEvent(EventType type)
{
    CallOutScope hold(this, _scrollViewEventListener);
    if (_scrollViewEventListener && _scrollViewEventSelector) {
        (_scrollViewEventListener->*_scrollViewEventSelector)(this, type);
    }
    if (_eventCallback) _eventCallback(this, type);
    if (_vxsEventCallback) _vxsEventCallback(this, static_cast<int>(type));
}

// ---- Scroll bars

void ScrollView::addScrollBars()
{
    if (_direction != Direction::HORIZONTAL && !_verticalScrollBar) {
        _verticalScrollBar = ScrollViewBar::create(this, ScrollViewBar::VERTICAL);
        if (_verticalScrollBar) keepRenderer(_verticalScrollBar);
        if (_verticalScrollBar) addProtectedChild(_verticalScrollBar, kBarZ);
    }
    if (_direction != Direction::VERTICAL && !_horizontalScrollBar) {
        _horizontalScrollBar = ScrollViewBar::create(this, ScrollViewBar::HORIZONTAL);
        if (_horizontalScrollBar) keepRenderer(_horizontalScrollBar);
        if (_horizontalScrollBar) addProtectedChild(_horizontalScrollBar, kBarZ);
    }
}

void ScrollView::removeScrollBars()
{
    if (_verticalScrollBar) {
        removeProtectedChild(_verticalScrollBar, true);
        dropRenderer(_verticalScrollBar);
        _verticalScrollBar = nullptr;
    }
    if (_horizontalScrollBar) {
        removeProtectedChild(_horizontalScrollBar, true);
        dropRenderer(_horizontalScrollBar);
        _horizontalScrollBar = nullptr;
    }
}

void ScrollView::setScrollBarEnabled(bool enabled)
{
    if (_scrollBarEnabled == enabled) return;
    if (_scrollBarEnabled) removeScrollBars();
    _scrollBarEnabled = enabled;
    if (_scrollBarEnabled) addScrollBars();
}

void ScrollView::setScrollBarPositionFromCorner(const Vec2& positionFromCorner)
{
    if (_direction != Direction::HORIZONTAL) setScrollBarPositionFromCornerForVertical(positionFromCorner);
    if (_direction != Direction::VERTICAL) setScrollBarPositionFromCornerForHorizontal(positionFromCorner);
}

void ScrollView::setScrollBarPositionFromCornerForVertical(const Vec2& positionFromCorner)
{
    if (_verticalScrollBar) _verticalScrollBar->setPositionFromCorner(positionFromCorner);
}

Vec2 ScrollView::getScrollBarPositionFromCornerForVertical() const
{
    return _verticalScrollBar ? _verticalScrollBar->getPositionFromCorner() : Vec2::ZERO;
}

void ScrollView::setScrollBarPositionFromCornerForHorizontal(const Vec2& positionFromCorner)
{
    if (_horizontalScrollBar) _horizontalScrollBar->setPositionFromCorner(positionFromCorner);
}

Vec2 ScrollView::getScrollBarPositionFromCornerForHorizontal() const
{
    return _horizontalScrollBar ? _horizontalScrollBar->getPositionFromCorner() : Vec2::ZERO;
}

void ScrollView::setScrollBarWidth(float width)
{
    if (_verticalScrollBar) _verticalScrollBar->setWidth(width);
    if (_horizontalScrollBar) _horizontalScrollBar->setWidth(width);
}

float ScrollView::getScrollBarWidth() const
{
    if (_verticalScrollBar) return _verticalScrollBar->getWidth();
    if (_horizontalScrollBar) return _horizontalScrollBar->getWidth();
    return 0;
}

void ScrollView::setScrollBarColor(const Color3B& color)
{
    if (_verticalScrollBar) _verticalScrollBar->setColor(color);
    if (_horizontalScrollBar) _horizontalScrollBar->setColor(color);
}

Color3B ScrollView::getScrollBarColor() const
{
    if (_verticalScrollBar) return _verticalScrollBar->getColor();
    if (_horizontalScrollBar) return _horizontalScrollBar->getColor();
    return Color3B::WHITE;
}

void ScrollView::setScrollBarOpacity(uint8_t opacity)
{
    if (_verticalScrollBar) _verticalScrollBar->setOpacity(opacity);
    if (_horizontalScrollBar) _horizontalScrollBar->setOpacity(opacity);
}

uint8_t ScrollView::getScrollBarOpacity() const
{
    if (_verticalScrollBar) return _verticalScrollBar->getOpacity();
    if (_horizontalScrollBar) return _horizontalScrollBar->getOpacity();
    return 255;
}

void ScrollView::setScrollBarAutoHideEnabled(bool enabled)
{
    if (_verticalScrollBar) _verticalScrollBar->setAutoHideEnabled(enabled);
    if (_horizontalScrollBar) _horizontalScrollBar->setAutoHideEnabled(enabled);
}

bool ScrollView::isScrollBarAutoHideEnabled() const
{
    if (_verticalScrollBar) return _verticalScrollBar->isAutoHideEnabled();
    if (_horizontalScrollBar) return _horizontalScrollBar->isAutoHideEnabled();
    return false;
}

void ScrollView::setScrollBarAutoHideTime(float seconds)
{
    if (_verticalScrollBar) _verticalScrollBar->setAutoHideTime(seconds);
    if (_horizontalScrollBar) _horizontalScrollBar->setAutoHideTime(seconds);
}

float ScrollView::getScrollBarAutoHideTime() const
{
    if (_verticalScrollBar) return _verticalScrollBar->getAutoHideTime();
    if (_horizontalScrollBar) return _horizontalScrollBar->getAutoHideTime();
    return 0;
}

// ---- Cloning

Widget* ScrollView::createCloneInstance()
{
    return ScrollView::create();
}

void ScrollView::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<ScrollView*>(widget);
    if (!model) return;
    Layout::copySpecialProperties(model);
    setDirection(model->_direction);
    setInnerContainerPosition(model->getInnerContainerPosition());
    setInnerContainerSize(model->getInnerContainerSize());
    _topBoundary = model->_topBoundary;
    _bottomBoundary = model->_bottomBoundary;
    _leftBoundary = model->_leftBoundary;
    _rightBoundary = model->_rightBoundary;
    _childFocusCancelOffsetInInch = model->_childFocusCancelOffsetInInch;
    _inertiaScrollEnabled = model->_inertiaScrollEnabled;
    _inertiaScrolling = model->_inertiaScrolling;
    _inertiaInitiVelocity = model->_inertiaInitiVelocity;
    _inertiaTouchDisplacements = model->_inertiaTouchDisplacements;
    _inertiaTouchTimeDeltas = model->_inertiaTouchTimeDeltas;
    _inertiaPrevTouchTimestamp = model->_inertiaPrevTouchTimestamp;
    _inertiaScrollExpectedTime = model->_inertiaScrollExpectedTime;
    _inertiaScrollElapsedTime = model->_inertiaScrollElapsedTime;
    _autoScrolling = model->_autoScrolling;
    _autoScrollAttenuate = model->_autoScrollAttenuate;
    _autoScrollStartPosition = model->_autoScrollStartPosition;
    _autoScrollTargetDelta = model->_autoScrollTargetDelta;
    _autoScrollDuration = model->_autoScrollDuration;
    _autoScrollAccumulatedTime = model->_autoScrollAccumulatedTime;
    _bounceEnabled = model->_bounceEnabled;
    _bouncingBack = model->_bouncingBack;
    _scrollViewEventListenerLink.set(model->_scrollViewEventListener);
    _scrollViewEventSelector = model->_scrollViewEventSelector;
    _eventCallback = model->_eventCallback;
    _vxsEventCallback = model->_vxsEventCallback;
    setScrollBarEnabled(model->_scrollBarEnabled);
    if (!_scrollBarEnabled) return;
    if (_direction == Direction::HORIZONTAL) {
        setScrollBarPositionFromCornerForHorizontal(model->getScrollBarPositionFromCornerForHorizontal());
    } else {
        setScrollBarPositionFromCornerForVertical(model->getScrollBarPositionFromCornerForVertical());
        if (_direction != Direction::VERTICAL) {
            setScrollBarPositionFromCornerForHorizontal(model->getScrollBarPositionFromCornerForHorizontal());
        }
    }
    setScrollBarWidth(model->getScrollBarWidth());
    setScrollBarColor(model->getScrollBarColor());
    setScrollBarAutoHideEnabled(model->isScrollBarAutoHideEnabled());
    setScrollBarAutoHideTime(model->getScrollBarAutoHideTime());
}

} // namespace ui
} // namespace vexel
