#include "extensions/gui/VXScrollView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "extensions/gui/VXControl.h"
#include "vexel/actions/VXActionInstant.h"
#include "vexel/actions/VXActionInterval.h"
#include "vexel/actions/VXActionTransform.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventDispatcherOwnedTouches.h"
#include "vexel/core/VXEventListenerTouch.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/core/VXTouch.h"
#include "vexel/platform/VXDevice.h"
#include "vexel/platform/VXGLView.h"
#include "vexel/renderer/VXRenderer.h"

namespace vexel {
namespace extension {

namespace {

constexpr float kDefaultViewSide = 200.0f;
constexpr size_t kReservedTouches = 15;
constexpr size_t kMaxTrackedTouches = 3;

} // namespace

ScrollView* ScrollView::create()
{
    return createAutoreleased(new (std::nothrow) ScrollView(), [](ScrollView* view) { return view->init(); });
}

ScrollView* ScrollView::create(Size size, Node* container)
{
    return createAutoreleased(new (std::nothrow) ScrollView(),
                              [&](ScrollView* view) { return view->initWithViewSize(size, container); });
}

ScrollView::~ScrollView()
{
    _touches.clear();
    assignRetained(_container, static_cast<Node*>(nullptr));
}

// Children added to the view go into the container, and its size is the container's: a node that
// the chain of containers leads back to from here would send them round for ever.
bool ScrollView::canContain(Node* container) const
{
    for (const Node* node = this; node; node = node->getParent()) {
        if (node == container) return false;
    }
    for (Node* node = container; node;) {
        auto* view = dynamic_cast<ScrollView*>(node);
        node = view ? view->_container : nullptr;
        if (node == this) return false;
    }
    return true;
}

bool ScrollView::init()
{
    return initWithViewSize(Size(kDefaultViewSide, kDefaultViewSide), nullptr);
}

bool ScrollView::initWithViewSize(Size size, Node* container)
{
    if (container && !canContain(container)) {
        log("ScrollView: a node cannot be the container of a view it holds or that holds it");
        return false;
    }
    if (!Layer::init()) return false;
    if (_container) removeChild(_container, true);
    assignRetained(_container, container ? container : static_cast<Node*>(Layer::create()));
    if (!_container) return false;
    if (!container) {
        _container->ignoreAnchorPointForPosition(false);
        _container->setAnchorPoint(Vec2::ZERO);
    }
    setViewSize(size);
    setTouchEnabled(true);
    _touches.reserve(kReservedTouches);
    _delegateLink.set(nullptr);
    _bounceable = true;
    _clippingToBounds = true;
    _direction = ScrollDirection::Both;
    _container->setPosition(Vec2::ZERO);
    _touchLength = 0;
    addChild(_container);
    _minScale = _maxScale = 1.0f;
    return true;
}

bool ScrollView::isNodeVisible(Node* node)
{
    if (!node) return false;
    const Vec2 offset = getContentOffset();
    const float scale = getZoomScale();
    if (scale == 0) return false;
    const Rect viewRect(-offset.x / scale, -offset.y / scale, _viewSize.width / scale, _viewSize.height / scale);
    return viewRect.intersectsRect(node->getBoundingBox());
}

void ScrollView::pause(Ref*)
{
    if (!_container) return;
    _container->pause();
    for (Node* child : _container->getChildren()) child->pause();
}

void ScrollView::resume(Ref*)
{
    if (!_container) return;
    for (Node* child : _container->getChildren()) child->resume();
    _container->resume();
}

void ScrollView::setTouchEnabled(bool enabled)
{
    if (_scrollTouchListener && _eventDispatcher) _eventDispatcher->removeEventListener(_scrollTouchListener);
    _scrollTouchListenerLink.set(nullptr);
    if (enabled) {
        auto* listener = EventListenerTouchOneByOne::create();
        forwardTouchesKeepingOwner(listener, this);
        if (_eventDispatcher) _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
        _scrollTouchListenerLink.set(listener);
    } else {
        _dragging = false;
        _touchMoved = false;
        _touches.clear();
    }
}

void ScrollView::setContentOffset(Vec2 offset, bool animated)
{
    if (!_container) return;
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    if (!_bounceable) {
        const Vec2 minOffset = minContainerOffset();
        const Vec2 maxOffset = maxContainerOffset();
        offset.x = std::max(minOffset.x, std::min(maxOffset.x, offset.x));
        offset.y = std::max(minOffset.y, std::min(maxOffset.y, offset.y));
    }
    _container->setPosition(offset);
    tellDelegate(false);
}

void ScrollView::tellDelegate(bool zoomed)
{
    constexpr unsigned kScrolled = 1, kZoomed = 2;
    if (!_delegate) return;
    if (_tellingDelegate) {
        _newsWhileTelling |= zoomed ? kZoomed : kScrolled;
        return;
    }
    CallOutScope hold(this, _delegateLink.ref());
    _tellingDelegate = true;
    unsigned news = zoomed ? kZoomed : kScrolled;
    for (int round = 0; round < 2 && news && _delegate; ++round) {
        _newsWhileTelling = 0;
        if (news & kZoomed) _delegate->scrollViewDidZoom(this);
        if ((news & kScrolled) && _delegate) _delegate->scrollViewDidScroll(this);
        news = _newsWhileTelling;
    }
    _tellingDelegate = false;
    _newsWhileTelling = 0;
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float duration)
{
    if (!_container) return;
    // The finishing call finds the scroll view through the container, which it outlives only
    // while it is still the container's parent.
    auto* finished = CallFuncN::create([](Node* container) {
        if (auto* view = dynamic_cast<ScrollView*>(container->getParent())) view->stoppedAnimatedScroll(container);
    });
    _container->runAction(Sequence::create(MoveTo::create(duration, offset), finished, nullptr));
    schedule(VX_SCHEDULE_SELECTOR(ScrollView::performedAnimatedScroll));
}

Vec2 ScrollView::getContentOffset()
{
    return _container ? _container->getPosition() : Vec2::ZERO;
}

void ScrollView::setZoomScale(float scale)
{
    if (!_container || _container->getScale() == scale) return;
    CallOutScope hold(this);
    Vec2 centre = _touchLength == 0 ? Vec2(_viewSize.width * 0.5f, _viewSize.height * 0.5f) : _touchPoint;
    centre = convertToWorldSpace(centre);
    const Vec2 oldCentre = _container->convertToNodeSpace(centre);
    _container->setScale(std::max(_minScale, std::min(_maxScale, scale)));
    const Vec2 newCentre = _container->convertToWorldSpace(oldCentre);
    const Vec2 offset = centre - newCentre;
    tellDelegate(true);
    // The delegate may have taken the container away.
    if (_container) setContentOffset(_container->getPosition() + offset);
}

float ScrollView::getZoomScale()
{
    return _container ? _container->getScale() : 1.0f;
}

void ScrollView::setZoomScale(float scale, bool animated)
{
    if (animated) setZoomScaleInDuration(scale, kAnimationDuration);
    else setZoomScale(scale);
}

void ScrollView::setZoomScaleInDuration(float scale, float duration)
{
    if (duration <= 0) {
        setZoomScale(scale);
        return;
    }
    if (_container && _container->getScale() != scale) {
        runAction(ActionTween::create(duration, "zoomScale", _container->getScale(), scale));
    }
}

void ScrollView::updateTweenAction(float value, const std::string&)
{
    setZoomScale(value);
}

void ScrollView::setViewSize(Size size)
{
    _viewSize = size;
    Layer::setContentSize(size);
}

void ScrollView::setContainer(Node* container)
{
    if (!container) return;
    if (!canContain(container)) {
        log("ScrollView: a node cannot be the container of a view it holds or that holds it");
        return;
    }
    // Held while the children go, in case it is among them; the view too, which one of them may be
    // all that holds.
    CallOutScope hold(this);
    container->retain();
    removeAllChildrenWithCleanup(true);
    _container = container;
    _container->ignoreAnchorPointForPosition(false);
    _container->setAnchorPoint(Vec2::ZERO);
    addChild(_container);
    setViewSize(_viewSize);
}

Rect ScrollView::getViewRect()
{
    Vec2 origin = convertToWorldSpace(Vec2::ZERO);
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    for (Node* parent = _parent; parent; parent = parent->getParent()) {
        scaleX *= parent->getScaleX();
        scaleY *= parent->getScaleY();
    }
    // A flipped ancestor turns the view around its origin.
    if (scaleX < 0) {
        origin.x += _viewSize.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0) {
        origin.y += _viewSize.height * scaleY;
        scaleY = -scaleY;
    }
    return Rect(origin.x, origin.y, _viewSize.width * scaleX, _viewSize.height * scaleY);
}

bool ScrollView::hasVisibleParents() const
{
    return ancestorsAreVisible(this);
}

void ScrollView::updateInset()
{
    if (!_container) return;
    _maxInset = maxContainerOffset();
    _maxInset = Vec2(_maxInset.x + _viewSize.width * kInsetRatio, _maxInset.y + _viewSize.height * kInsetRatio);
    _minInset = minContainerOffset();
    _minInset = Vec2(_minInset.x - _viewSize.width * kInsetRatio, _minInset.y - _viewSize.height * kInsetRatio);
}

Vec2 ScrollView::maxContainerOffset()
{
    if (!_container) return Vec2::ZERO;
    const Vec2 anchor = _container->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : _container->getAnchorPoint();
    const float width = _container->getContentSize().width * _container->getScaleX();
    const float height = _container->getContentSize().height * _container->getScaleY();
    return Vec2(anchor.x * width, anchor.y * height);
}

Vec2 ScrollView::minContainerOffset()
{
    if (!_container) return Vec2(_viewSize.width, _viewSize.height);
    const Vec2 anchor = _container->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : _container->getAnchorPoint();
    const float width = _container->getContentSize().width * _container->getScaleX();
    const float height = _container->getContentSize().height * _container->getScaleY();
    return Vec2(_viewSize.width - (1 - anchor.x) * width, _viewSize.height - (1 - anchor.y) * height);
}

void ScrollView::relocateContainer(bool animated)
{
    if (!_container) return;
    const Vec2 minOffset = minContainerOffset();
    const Vec2 maxOffset = maxContainerOffset();
    const Vec2 oldPoint = _container->getPosition();
    float x = oldPoint.x;
    float y = oldPoint.y;
    if (_direction == ScrollDirection::Both || _direction == ScrollDirection::Horizontal) {
        // The maximum wins: content narrower than the view sticks to the left.
        x = std::min(std::max(x, minOffset.x), maxOffset.x);
    }
    if (_direction == ScrollDirection::Both || _direction == ScrollDirection::Vertical) {
        // The minimum wins: content lower than the view sticks to the top.
        y = std::max(std::min(y, maxOffset.y), minOffset.y);
    }
    if (y != oldPoint.y || x != oldPoint.x) setContentOffset(Vec2(x, y), animated);
}

void ScrollView::deaccelerateScrolling(float)
{
    CallOutScope hold(this);
    if (_dragging || !_container) {
        unschedule(VX_SCHEDULE_SELECTOR(ScrollView::deaccelerateScrolling));
        return;
    }
    _container->setPosition(_container->getPosition() + _scrollDistance);
    const Vec2 maxLimit = _bounceable ? _maxInset : maxContainerOffset();
    const Vec2 minLimit = _bounceable ? _minInset : minContainerOffset();
    const float x = _container->getPositionX();
    const float y = _container->getPositionY();
    _scrollDistance = _scrollDistance * kDecelerationRate;
    setContentOffset(Vec2(x, y));

    const bool vertical = _direction == ScrollDirection::Both || _direction == ScrollDirection::Vertical;
    const bool horizontal = _direction == ScrollDirection::Both || _direction == ScrollDirection::Horizontal;
    if ((std::fabs(_scrollDistance.x) <= kStopDistance && std::fabs(_scrollDistance.y) <= kStopDistance) ||
        (vertical && (y >= maxLimit.y || y <= minLimit.y)) || (horizontal && (x >= maxLimit.x || x <= minLimit.x))) {
        unschedule(VX_SCHEDULE_SELECTOR(ScrollView::deaccelerateScrolling));
        relocateContainer(true);
    }
}

void ScrollView::performedAnimatedScroll(float)
{
    if (_dragging) {
        unschedule(VX_SCHEDULE_SELECTOR(ScrollView::performedAnimatedScroll));
        return;
    }
    tellDelegate(false);
}

void ScrollView::stoppedAnimatedScroll(Node*)
{
    unschedule(VX_SCHEDULE_SELECTOR(ScrollView::performedAnimatedScroll));
    tellDelegate(false);
}

void ScrollView::setContentSize(const Size& size)
{
    if (!_container) return;
    _container->setContentSize(size);
    updateInset();
}

const Size& ScrollView::getContentSize() const
{
    return _container ? _container->getContentSize() : Layer::getContentSize();
}

void ScrollView::addChild(Node* child, int localZOrder, int tag)
{
    if (!child) return;
    if (child == _container || !_container) Layer::addChild(child, localZOrder, tag);
    else _container->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!child) return;
    if (child == _container || !_container) Layer::addChild(child, localZOrder, name);
    else _container->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup)
{
    if (!child || child != _container) {
        Layer::removeChild(child, cleanup);
        return;
    }
    Node* container = _container;
    _container = nullptr;
    Layer::removeChild(container, cleanup);
    container->release();
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
    Node* container = _container;
    _container = nullptr;
    Layer::removeAllChildrenWithCleanup(cleanup);
    if (container) container->release();
}

void ScrollView::beforeDraw()
{
    _beforeDrawCommand.init(_globalZOrder);
    _beforeDrawCommand.func = [this]() { onBeforeDraw(); };
    _director->getRenderer()->addCommand(&_beforeDrawCommand);
}

void ScrollView::onBeforeDraw()
{
    if (!_clippingToBounds) return;
    GLView* glView = _director->getOpenGLView();
    if (!glView) return;
    _scissorRestored = false;
    const Rect frame = getViewRect();
    if (glView->isScissorEnabled()) {
        _scissorRestored = true;
        _parentScissorRect = glView->getScissorRect();
        // Only the overlap of both rectangles is drawn; without one the parent's scissor holds.
        if (frame.intersectsRect(_parentScissorRect)) {
            const float x = std::max(frame.getMinX(), _parentScissorRect.getMinX());
            const float y = std::max(frame.getMinY(), _parentScissorRect.getMinY());
            const float xx = std::min(frame.getMaxX(), _parentScissorRect.getMaxX());
            const float yy = std::min(frame.getMaxY(), _parentScissorRect.getMaxY());
            glView->setScissorInPoints(x, y, xx - x, yy - y);
        }
    } else {
        glEnable(GL_SCISSOR_TEST);
        glView->setScissorInPoints(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
    }
}

void ScrollView::afterDraw()
{
    _afterDrawCommand.init(_globalZOrder);
    _afterDrawCommand.func = [this]() { onAfterDraw(); };
    _director->getRenderer()->addCommand(&_afterDrawCommand);
}

void ScrollView::onAfterDraw()
{
    if (!_clippingToBounds) return;
    GLView* glView = _director->getOpenGLView();
    if (_scissorRestored && glView) {
        glView->setScissorInPoints(_parentScissorRect.origin.x, _parentScissorRect.origin.y,
                                   _parentScissorRect.size.width, _parentScissorRect.size.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void ScrollView::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!isVisible()) return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    _director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    _director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);

    beforeDraw();
    const bool visibleByCamera = isVisitableByVisitingCamera();
    sortAllChildren();
    const ssize_t i = visitNodesBehind(_children, renderer, flags);
    if (visibleByCamera) draw(renderer, _modelViewTransform, flags);
    visitNodesFrom(_children, i, renderer, flags);
    afterDraw();

    _director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

float ScrollView::distanceOf(const Vec2& a, const Vec2& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// A touch that ended while the listener was paused (the view out of the scene) never reached
// onTouchEnded; the dispatcher has dropped it from the listener's claimed touches, and the GL view
// has deleted it.
void ScrollView::dropTouchesNoLongerClaimed()
{
    if (_touches.empty()) return;
    if (!_scrollTouchListener) {
        _touches.clear();
    } else {
        const std::vector<Touch*>& claimed = _scrollTouchListener->getClaimedTouches();
        _touches.erase(std::remove_if(_touches.begin(), _touches.end(),
                                      [&claimed](Touch* t) {
                                          return std::find(claimed.begin(), claimed.end(), t) == claimed.end();
                                      }),
                       _touches.end());
    }
    if (_touches.empty()) {
        _dragging = false;
        _touchMoved = false;
    }
}

bool ScrollView::onTouchBegan(Touch* touch, Event*)
{
    if (!_container || !isVisible() || !hasVisibleParents()) return false;
    dropTouchesNoLongerClaimed();
    const Rect frame = getViewRect();
    if (_touches.size() >= kMaxTrackedTouches || _touchMoved || !frame.containsPoint(touch->getLocation())) {
        return false;
    }
    if (std::find(_touches.begin(), _touches.end(), touch) == _touches.end()) _touches.push_back(touch);

    if (_touches.size() == 1) {
        _touchPoint = convertTouchToNodeSpace(touch);
        _touchMoved = false;
        _dragging = true;
        _scrollDistance = Vec2::ZERO;
        _touchLength = 0;
    } else if (_touches.size() == 2) {
        const Vec2 first = convertTouchToNodeSpace(_touches[0]);
        const Vec2 second = convertTouchToNodeSpace(_touches[1]);
        _touchPoint = Vec2((first.x + second.x) / 2, (first.y + second.y) / 2);
        _touchLength = distanceOf(_container->convertTouchToNodeSpace(_touches[0]),
                                  _container->convertTouchToNodeSpace(_touches[1]));
        _dragging = false;
    }
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*)
{
    // A script may take the container away in the middle of a drag: nothing is left to move.
    if (!isVisible() || !_container) return;
    dropTouchesNoLongerClaimed();
    if (std::find(_touches.begin(), _touches.end(), touch) == _touches.end()) return;

    if (_touches.size() == 1 && _dragging) {
        const Vec2 newPoint = convertTouchToNodeSpace(_touches[0]);
        Vec2 moveDistance = newPoint - _touchPoint;
        const Vec2 minOffset = minContainerOffset();
        const Vec2 maxOffset = maxContainerOffset();
        const Vec2 position = _container->getPosition();
        const bool outsideX = position.x < minOffset.x || position.x > maxOffset.x;
        const bool outsideY = position.y < minOffset.y || position.y > maxOffset.y;
        float travel = 0;
        switch (_direction) {
        case ScrollDirection::Vertical:
            travel = moveDistance.y;
            if (outsideY) moveDistance.y *= kBounceBackFactor;
            break;
        case ScrollDirection::Horizontal:
            travel = moveDistance.x;
            if (outsideX) moveDistance.x *= kBounceBackFactor;
            break;
        default:
            travel = std::sqrt(moveDistance.x * moveDistance.x + moveDistance.y * moveDistance.y);
            if (outsideY) moveDistance.y *= kBounceBackFactor;
            if (outsideX) moveDistance.x *= kBounceBackFactor;
            break;
        }
        // The threshold is measured from where the touch began.
        if (!_touchMoved && std::fabs(pointsToInches(travel)) < kMoveInch) return;
        // The first accepted move only starts the drag, so the content does not jump.
        if (!_touchMoved) moveDistance = Vec2::ZERO;
        _touchPoint = newPoint;
        _touchMoved = true;
        if (_direction == ScrollDirection::Vertical) moveDistance.x = 0;
        else if (_direction == ScrollDirection::Horizontal) moveDistance.y = 0;
        _scrollDistance = moveDistance;
        setContentOffset(_container->getPosition() + moveDistance);
    } else if (_touches.size() == 2 && !_dragging) {
        const float length = distanceOf(_container->convertTouchToNodeSpace(_touches[0]),
                                        _container->convertTouchToNodeSpace(_touches[1]));
        if (_touchLength != 0) setZoomScale(getZoomScale() * length / _touchLength);
    }
}

void ScrollView::onTouchEnded(Touch* touch, Event*)
{
    if (!isVisible()) return;
    auto it = std::find(_touches.begin(), _touches.end(), touch);
    if (it != _touches.end()) {
        if (_touches.size() == 1 && _touchMoved) schedule(VX_SCHEDULE_SELECTOR(ScrollView::deaccelerateScrolling));
        _touches.erase(it);
    }
    if (_touches.empty()) {
        _dragging = false;
        _touchMoved = false;
    }
}

void ScrollView::onTouchCancelled(Touch* touch, Event*)
{
    if (!isVisible()) return;
    auto it = std::find(_touches.begin(), _touches.end(), touch);
    if (it != _touches.end()) _touches.erase(it);
    if (_touches.empty()) {
        _dragging = false;
        _touchMoved = false;
    }
}

float ScrollView::pointsToInches(float distance) const
{
    GLView* glView = _director ? _director->getOpenGLView() : nullptr;
    const float scale = glView ? (glView->getScaleX() + glView->getScaleY()) / 2 : 1.0f;
    const int dpi = Device::getDPI();
    return dpi > 0 ? distance * scale / static_cast<float>(dpi) : distance;
}

} // namespace extension
} // namespace vexel
