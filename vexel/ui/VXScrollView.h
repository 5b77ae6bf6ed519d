#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "vexel/core/VXRefLink.h"
#include "vexel/ui/VXLayout.h"

namespace vexel {
namespace ui {

class ScrollViewBar;

// Shows part of a larger inner container through its own clipped rectangle and moves it: by
// drags, by inertia after a flick, by bouncing back past an edge, and by the scroll-to (animated)
// and jump-to (immediate) operations. Children go into the container. It takes a touch over from
// a child widget once the finger has moved 7/160 inch along a scrolling axis.
class ScrollView : public Layout {
public:
    enum class Direction { NONE = 0, VERTICAL = 1, HORIZONTAL = 2, BOTH = 3 };
    enum class EventType {
        SCROLL_TO_TOP = 0,
        SCROLL_TO_BOTTOM = 1,
        SCROLL_TO_LEFT = 2,
        SCROLL_TO_RIGHT = 3,
        SCROLLING = 4,
        BOUNCE_TOP = 5,
        BOUNCE_BOTTOM = 6,
        BOUNCE_LEFT = 7,
        BOUNCE_RIGHT = 8,
        CONTAINER_MOVED = 9,
    };
    using ScrollViewCallback = std::function<void(Ref*, EventType)>;
    using ScrollViewSelector = void (Ref::*)(Ref*, EventType);

    static ScrollView* create();
    static Ref* createInstance();
    ~ScrollView() override;

    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    virtual void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }
    Layout* getInnerContainer() const { return _innerContainer; }
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { _inertiaScrollEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaScrollEnabled; }

    // Scroll-to (animated) and jump-to (immediate) operations.
    void scrollToBottom(float timeInSec, bool attenuated);
    void scrollToTop(float timeInSec, bool attenuated);
    void scrollToLeft(float timeInSec, bool attenuated);
    void scrollToRight(float timeInSec, bool attenuated);
    void scrollToTopLeft(float timeInSec, bool attenuated);
    void scrollToTopRight(float timeInSec, bool attenuated);
    void scrollToBottomLeft(float timeInSec, bool attenuated);
    void scrollToBottomRight(float timeInSec, bool attenuated);
    void scrollToPercentVertical(float percent, float timeInSec, bool attenuated);
    void scrollToPercentHorizontal(float percent, float timeInSec, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float timeInSec, bool attenuated);
    void jumpToBottom();
    void jumpToTop();
    void jumpToLeft();
    void jumpToRight();
    void jumpToTopLeft();
    void jumpToTopRight();
    void jumpToBottomLeft();
    void jumpToBottomRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);

    virtual void addEventListener(const ScrollViewCallback& callback) { _eventCallback = callback; }
    void addEventListener(Ref* target, ScrollViewSelector selector);

    // Scroll bars.
    void setScrollBarEnabled(bool enabled);
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }
    void setScrollBarPositionFromCorner(const Vec2& positionFromCorner);
    void setScrollBarPositionFromCornerForVertical(const Vec2& positionFromCorner);
    Vec2 getScrollBarPositionFromCornerForVertical() const;
    void setScrollBarPositionFromCornerForHorizontal(const Vec2& positionFromCorner);
    Vec2 getScrollBarPositionFromCornerForHorizontal() const;
    void setScrollBarWidth(float width);
    float getScrollBarWidth() const;
    void setScrollBarColor(const Color3B& color);
    Color3B getScrollBarColor() const;
    void setScrollBarOpacity(uint8_t opacity);
    uint8_t getScrollBarOpacity() const;
    void setScrollBarAutoHideEnabled(bool enabled);
    bool isScrollBarAutoHideEnabled() const;
    void setScrollBarAutoHideTime(float seconds);
    float getScrollBarAutoHideTime() const;
    ScrollViewBar* getVerticalScrollBar() const { return _verticalScrollBar; }
    ScrollViewBar* getHorizontalScrollBar() const { return _horizontalScrollBar; }

    bool isAutoScrolling() const { return _autoScrolling; }
    bool isInertiaScrolling() const { return _inertiaScrolling; }

    // Node, widget and layout, mostly forwarded to the inner container.
    std::string getDescription() const override { return "ScrollView"; }
    using Layout::addChild;
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    Vector<Node*>& getChildren() override;
    const Vector<Node*>& getChildren() const override;
    ssize_t getChildrenCount() const override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;
    Widget* findNextFocusedWidget(FocusDirection direction, Widget* current) override;
    void setLayoutType(Type type) override;
    Type getLayoutType() const override;
    void doLayout() override;

protected:
    ScrollView();

    void initRenderer() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    virtual void addScrollBars();
    virtual void removeScrollBars();
    virtual bool scrollChildren(float dx, float dy);
    virtual void startScrollAfterRelease();
    virtual void handlePressLogic(Touch* touch);
    virtual void handleMoveLogic(Touch* touch);
    virtual void handleReleaseLogic(Touch* touch);

    // The view's size (W, H), the container's size (w, h) and its position (x, y).
    struct Extents {
        float W, H, w, h, x, y;
    };
    Extents extents() const;
    Vec2 outOfBoundsAmount(const Vec2& addition) const;
    bool isOutOfBoundsHorizontally() const;
    bool isOutOfBoundsVertically() const;
    void moveInnerContainer(const Vec2& delta);
    void moveInnerContainerTo(const Vec2& position);
    void startInertia();
    void stepInertia(float dt);
    void startAutoScrollTo(const Vec2& destination, float timeInSec, bool attenuated);
    bool startBounceBackIfNeeded();
    void stepAutoScroll(float dt);
    void jumpToPosition(const Vec2& destination);
    void stopScrolling();
    float pointsToInches(const Vec2& points) const;
    void dispatchScrollEvent(EventType type);
    void notifyBars(const Vec2& outOfBoundary);

    Layout* _innerContainer = nullptr;
    Direction _direction = Direction::VERTICAL;
    float _topBoundary = 0.0f;
    float _bottomBoundary = 0.0f;
    float _leftBoundary = 0.0f;
    float _rightBoundary = 0.0f;
    // Inches a touch that began on a child must travel along a scrolling axis before the view
    // takes it over.
    float _childFocusCancelOffsetInInch = 7.0f / 160.0f;
    bool _inertiaScrollEnabled = true;
    bool _inertiaScrolling = false;
    Vec2 _inertiaInitiVelocity;
    std::deque<Vec2> _inertiaTouchDisplacements;
    std::deque<float> _inertiaTouchTimeDeltas;
    int64_t _inertiaPrevTouchTimestamp = 0;
    float _inertiaScrollExpectedTime = 0.0f;
    float _inertiaScrollElapsedTime = 0.0f;
    bool _autoScrolling = false;
    bool _autoScrollAttenuate = true;
    Vec2 _autoScrollStartPosition;
    Vec2 _autoScrollTargetDelta;
    float _autoScrollDuration = 0.0f;
    float _autoScrollAccumulatedTime = 0.0f;
    bool _bounceEnabled = false;
    bool _bouncingBack = false;
    bool _scrollBarEnabled = true;
    ScrollViewBar* _verticalScrollBar = nullptr;
    ScrollViewBar* _horizontalScrollBar = nullptr;
    // The target of the target-and-selector form: not retained, cleared when it dies.
    Ref* _scrollViewEventListener = nullptr;
    RefPointerLink<Ref> _scrollViewEventListenerLink{&_scrollViewEventListener};
    ScrollViewSelector _scrollViewEventSelector = nullptr;
    ScrollViewCallback _eventCallback;
    // The container's move is being told; a move its callbacks make meanwhile is told once more
    // when they return (see setInnerContainerPosition).
    bool _tellingMove = false;
    bool _movedWhileTelling = false;
};

} // namespace ui
} // namespace vexel
