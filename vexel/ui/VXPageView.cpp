#include "vexel/ui/VXPageView.h"

#include <cmath>
#include <new>

#include "vexel/core/VXScriptEngineProtocol.h"
#include "vexel/core/VXTouch.h"

namespace vexel {
namespace ui {

namespace {

// Seconds of every page turn, whatever its length.
constexpr float kPageTurnTime = 0.2f;

} // namespace

PageView::PageView()
{
    setTouchEnabled(true);
}

PageView::~PageView()
{
    _pageViewEventListenerLink.set(nullptr);
    _pageViewEventSelector = nullptr;
    _pages.clear();
}

PageView* PageView::create()
{
    return createAutoreleased(new (std::nothrow) PageView(), [](PageView* p) { return p->init(); });
}

Ref* PageView::createInstance()
{
    return create();
}

bool PageView::init()
{
    if (!Layout::init()) return false;
    setClippingEnabled(true);
    return true;
}

void PageView::onEnter()
{
    if (offerToScript(kNodeOnEnter)) return;
    Layout::onEnter();
    scheduleUpdate();
}

// ---- Pages

void PageView::addWidgetToPage(Widget* widget, ssize_t pageIdx, bool forceCreate)
{
    if (!widget || pageIdx < 0) return;
    if (pageIdx < _pages.size()) {
        _pages.at(pageIdx)->addChild(widget);
        return;
    }
    if (!forceCreate) return;
    Layout* page = Layout::create();
    if (!page) return;
    page->setContentSize(_contentSize);
    page->addChild(widget);
    addPage(page);
}

// A page the view refuses as a child (the view itself, one of its parents, a page with a parent of
// its own) is not kept as a page.
void PageView::addPage(Layout* page)
{
    if (!page || _pages.contains(page)) return;
    const bool loose = !page->getParent();
    addChild(page);
    if (!loose || page->getParent() != this) return;
    _pages.pushBack(page);
    if (_curPageIdx == -1) _curPageIdx = 0;
    _doLayoutDirty = true;
}

void PageView::insertPage(Layout* page, int idx)
{
    if (!page || idx < 0 || _pages.contains(page)) return;
    if (idx >= _pages.size()) {
        addPage(page);
        return;
    }
    const bool loose = !page->getParent();
    addChild(page);
    if (!loose || page->getParent() != this) return;
    _pages.insert(idx, page);
    if (_curPageIdx == -1) _curPageIdx = 0;
    _doLayoutDirty = true;
}

void PageView::removePage(Layout* page)
{
    if (!page) return;
    page->retain();
    removeChild(page, true);
    _pages.eraseObject(page);
    page->release();
    if (_curPageIdx >= _pages.size()) _curPageIdx = _pages.size() - 1;
    updateBoundaryPages();
    _doLayoutDirty = true;
}

void PageView::removePageAtIndex(ssize_t index)
{
    if (Layout* page = getPage(index)) removePage(page);
}

void PageView::removeAllPages()
{
    for (Layout* page : Vector<Layout*>(_pages)) removeChild(page, true);
    _pages.clear();
    _curPageIdx = -1;
    updateBoundaryPages();
}

Layout* PageView::getPage(ssize_t index) const
{
    if (index < 0 || index >= _pages.size()) return nullptr;
    return _pages.at(index);
}

void PageView::setCurPageIndex(ssize_t index)
{
    if (index < 0 || index >= _pages.size()) return;
    _curPageIdx = index;
    _doLayoutDirty = true;
}

void PageView::setCustomScrollThreshold(float threshold)
{
    _customScrollThreshold = threshold;
    _usingCustomScrollThreshold = true;
}

// ---- Layout

void PageView::onSizeChanged()
{
    Layout::onSizeChanged();
    _rightBoundary = _direction == Direction::HORIZONTAL ? _contentSize.width : _contentSize.height;
    _doLayoutDirty = true;
}

void PageView::doLayout()
{
    if (!_doLayoutDirty) return;
    if (_pages.empty()) {
        _curPageIdx = -1;
    } else {
        if (_curPageIdx >= _pages.size()) _curPageIdx = _pages.size() - 1;
        _isAutoScrolling = false;
        for (ssize_t i = 0; i < _pages.size(); ++i) {
            const float steps = static_cast<float>(i - _curPageIdx);
            Vec2 position;
            if (_direction == Direction::HORIZONTAL) position = Vec2(_contentSize.width * steps, 0);
            else if (_direction == Direction::VERTICAL) position = Vec2(0, -_contentSize.height * steps);
            _pages.at(i)->setPosition(position);
        }
    }
    for (Layout* page : _pages) page->setContentSize(_contentSize);
    updateBoundaryPages();
    _doLayoutDirty = false;
}

// The boundary pages are not retained: every change of the page list names them again at once,
// since a turn in progress drags them before the next layout.
void PageView::updateBoundaryPages()
{
    _leftBoundaryChildLink.set(_pages.empty() ? nullptr : _pages.front());
    _rightBoundaryChildLink.set(_pages.empty() ? nullptr : _pages.back());
}

// ---- Dragging and turning

void PageView::movePages(const Vec2& offset)
{
    for (Layout* page : _pages) page->setPosition(page->getPosition() + offset);
}

bool PageView::dragPages(const Vec2& offset)
{
    if (_pages.empty() || !_leftBoundaryChild || !_rightBoundaryChild) return false;
    switch (_touchMoveDirection) {
    case TouchDirection::LEFT:
        if (_rightBoundaryChild->getRightBoundary() + offset.x <= _rightBoundary) {
            movePages(Vec2(_rightBoundary - _rightBoundaryChild->getRightBoundary(), 0));
            return false;
        }
        break;
    case TouchDirection::RIGHT:
        if (_leftBoundaryChild->getLeftBoundary() + offset.x >= _leftBoundary) {
            movePages(Vec2(_leftBoundary - _leftBoundaryChild->getLeftBoundary(), 0));
            return false;
        }
        break;
    case TouchDirection::UP:
        if (_rightBoundaryChild->getBottomBoundary() + offset.y >= _leftBoundary) {
            movePages(Vec2(0, _leftBoundary - _rightBoundaryChild->getBottomBoundary()));
            return false;
        }
        break;
    case TouchDirection::DOWN:
        if (_leftBoundaryChild->getTopBoundary() + offset.y <= _rightBoundary) {
            movePages(Vec2(0, _rightBoundary - _leftBoundaryChild->getTopBoundary()));
            return false;
        }
        break;
    }
    movePages(offset);
    return true;
}

void PageView::scrollToPage(ssize_t idx)
{
    Layout* page = getPage(idx);
    if (!page) return;
    _curPageIdx = idx;
    const Vec2& p = page->getPosition();
    if (_direction == Direction::HORIZONTAL) {
        _autoScrollDistance = -p.x;
        _autoScrollDirection = p.x >= 0 ? AutoScrollDirection::LEFT : AutoScrollDirection::RIGHT;
    } else if (_direction == Direction::VERTICAL) {
        _autoScrollDistance = -p.y;
        _autoScrollDirection = p.y >= 0 ? AutoScrollDirection::DOWN : AutoScrollDirection::UP;
    }
    _autoScrollSpeed = std::fabs(_autoScrollDistance) / kPageTurnTime;
    _isAutoScrolling = true;
}

// The scheduler does not hold its targets: the page-turning listener may remove the view.
void PageView::update(float dt)
{
    if (!_isAutoScrolling) return;
    CallOutScope hold(this);
    float step = _autoScrollSpeed * dt;
    float move = 0;
    switch (_autoScrollDirection) {
    case AutoScrollDirection::LEFT:
    case AutoScrollDirection::DOWN: {
        const float before = _autoScrollDistance;
        _autoScrollDistance += step;
        if (_autoScrollDistance >= 0) {
            step = -before;
            _autoScrollDistance = 0;
            _isAutoScrolling = false;
        }
        move = -step;
        break;
    }
    case AutoScrollDirection::RIGHT:
    case AutoScrollDirection::UP:
        if (_autoScrollDistance - step <= 0) {
            step = _autoScrollDistance;
            _autoScrollDistance = 0;
            _isAutoScrolling = false;
        } else {
            _autoScrollDistance -= step;
        }
        move = step;
        break;
    }
    dragPages(_direction == Direction::HORIZONTAL ? Vec2(move, 0) : Vec2(0, move));
    if (!_isAutoScrolling) pageTurningEvent();
}

void PageView::pageTurningEvent()
{
    CallOutScope hold(this, _pageViewEventListener);
    if (_pageViewEventListener && _pageViewEventSelector) {
        (_pageViewEventListener->*_pageViewEventSelector)(this, EventType::TURNING);
    }
    if (_eventCallback) _eventCallback(this, EventType::TURNING);
    if (_vxsEventCallback) _vxsEventCallback(this, static_cast<int>(EventType::TURNING));
}

void PageView::addEventListener(Ref* target, PageViewSelector selector)
{
    _pageViewEventListenerLink.set(target);
    _pageViewEventSelector = selector;
}

// ---- Touch

bool PageView::onTouchBegan(Touch* touch, Event* event)
{
    return Layout::onTouchBegan(touch, event);
}

void PageView::onTouchMoved(Touch* touch, Event* event)
{
    if (passTouchMoved(touch, event)) handleMoveLogic(touch);
}

void PageView::onTouchEnded(Touch* touch, Event* event)
{
    if (passTouchEnded(touch, event)) handleReleaseLogic(touch);
}

void PageView::onTouchCancelled(Touch* touch, Event* event)
{
    if (passTouchCancelled(touch, event)) handleReleaseLogic(touch);
}

void PageView::handleMoveLogic(Touch* touch)
{
    const Vec2 delta = touch->getLocation() - touch->getPreviousLocation();
    Vec2 offset;
    if (_direction == Direction::HORIZONTAL) {
        offset = Vec2(delta.x, 0);
        if (delta.x < 0) _touchMoveDirection = TouchDirection::LEFT;
        else if (delta.x > 0) _touchMoveDirection = TouchDirection::RIGHT;
    } else {
        offset = Vec2(0, delta.y);
        if (delta.y > 0) _touchMoveDirection = TouchDirection::UP;
        else if (delta.y < 0) _touchMoveDirection = TouchDirection::DOWN;
    }
    dragPages(offset);
}

void PageView::handleReleaseLogic(Touch* touch)
{
    (void)touch;
    Layout* current = getPage(_curPageIdx);
    if (_pages.empty() || !current) return;
    const Vec2 c = current->getPosition();
    const bool horizontal = _direction == Direction::HORIZONTAL;
    if (!horizontal && _direction != Direction::VERTICAL) return;
    const float along = horizontal ? c.x : c.y;
    float threshold = (horizontal ? _contentSize.width : _contentSize.height) / 2;
    if (_usingCustomScrollThreshold) threshold = _customScrollThreshold;
    else _customScrollThreshold = threshold;
    const bool hasNext = _curPageIdx < _pages.size() - 1;
    const Vec2 back = horizontal ? Vec2(c.x, 0) : Vec2(0, c.y);
    const bool towardsNext = horizontal ? along <= -threshold : along >= threshold;
    const bool towardsPrevious = horizontal ? along >= threshold : along <= -threshold;
    if (towardsNext) {
        if (hasNext) scrollToPage(_curPageIdx + 1);
        else dragPages(back);
    } else if (towardsPrevious) {
        if (_curPageIdx >= 1) scrollToPage(_curPageIdx - 1);
        else dragPages(back);
    } else {
        scrollToPage(_curPageIdx);
    }
}

void PageView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch)
{
    if (!_touchEnabled) {
        Layout::interceptTouchEvent(event, sender, touch);
        return;
    }
    const Vec2 location = touch->getLocation();
    switch (event) {
    case TouchEventType::BEGAN:
        _touchBeganPosition = location;
        _isInterceptTouch = true;
        break;
    case TouchEventType::MOVED: {
        float offset = 0;
        if (_direction == Direction::HORIZONTAL) offset = std::fabs(sender->getTouchBeganPosition().x - location.x);
        else if (_direction == Direction::VERTICAL) offset = std::fabs(sender->getTouchBeganPosition().y - location.y);
        _touchMovePosition = location;
        if (offset > _childFocusCancelOffset) {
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

// ---- Cloning

Widget* PageView::createCloneInstance()
{
    return PageView::create();
}

void PageView::copyClonedWidgetChildren(Widget* widget)
{
    auto* model = dynamic_cast<PageView*>(widget);
    if (!model) return;
    for (Layout* page : model->_pages) {
        if (auto* copy = dynamic_cast<Layout*>(page->clone())) addPage(copy);
    }
}

void PageView::copySpecialProperties(Widget* widget)
{
    auto* model = dynamic_cast<PageView*>(widget);
    if (!model) return;
    Layout::copySpecialProperties(model);
    _eventCallback = model->_eventCallback;
    _vxsEventCallback = model->_vxsEventCallback;
    _pageViewEventListenerLink.set(model->_pageViewEventListener);
    _pageViewEventSelector = model->_pageViewEventSelector;
    _usingCustomScrollThreshold = model->_usingCustomScrollThreshold;
    _customScrollThreshold = model->_customScrollThreshold;
    _direction = model->_direction;
}

} // namespace ui
} // namespace vexel
